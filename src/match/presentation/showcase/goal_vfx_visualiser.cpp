/*
 * Runs a timed showcase as one coroutine: load a stadium, wait, spawn the effect, wait, then the
 * same for a second stadium. Start makes the optional camera and launches the routine, which
 * awaits each load and unload before its next step. Scenes are found again by the name taken from
 * their path, so loading and unloading must derive it in the same way. Quit closes the run by
 * unloading the second stadium and then the showcase's own scene.
 */
#include "match/presentation/showcase/goal_vfx_visualiser.h"

#include <filesystem>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(GoalVFXVisualiser) {
    type.Field("cameraPrefab", &GoalVFXVisualiser::cameraPrefab)
        .Field("vfxPrefab", &GoalVFXVisualiser::vfxPrefab)
        .Field("sceneDuration", &GoalVFXVisualiser::sceneDuration)
        .Field("vfxDelay", &GoalVFXVisualiser::vfxDelay)
        .Field("vfxOffset", &GoalVFXVisualiser::vfxOffset)
        .Field("vfxRotation", &GoalVFXVisualiser::vfxRotation);
}

namespace {
constexpr const char* kLog = "GoalVFXVisualiser";
}

// Only the last extension is dropped: "A/B/Stadium_X.unity" gives "Stadium_X".
std::string GoalVFXVisualiser::SceneNameOf(const std::string& scenePath) {
    return std::filesystem::path(scenePath).stem().string();
}

void GoalVFXVisualiser::Start() {
    if (!cameraPrefab.empty())
        Content::Main().Instantiate(cameraPrefab, nullptr, Manager());
    StartRoutine(RunSequence());
}

// With the default delays each stadium stays 2 + 4 = 6 seconds after its load. A load that fails
// is logged inside LoadSceneAdditive and does not stop the sequence, so the waits and the effect
// still follow.
Task<> GoalVFXVisualiser::RunSequence() {
    co_await LoadSceneAdditive(SceneAPath);
    co_await Scheduler::Seconds(vfxDelay);
    SpawnVFX();
    co_await Scheduler::Seconds(sceneDuration);
    // The first stadium is gone before the second is requested, so the two are not loaded
    // together.
    co_await UnloadScene(SceneAPath);
    co_await LoadSceneAdditive(SceneBPath);
    co_await Scheduler::Seconds(vfxDelay);
    SpawnVFX();
    co_await Scheduler::Seconds(sceneDuration);
    Quit();
}

// The path is taken by value, so the coroutine holds its own copy while it is suspended.
Task<> GoalVFXVisualiser::LoadSceneAdditive(std::string scenePath) {
    if (scenePath.empty()) {
        Log::Error(kLog, "GoalVFXVisualiser: Scene path is empty.");
        co_return;
    }
    const std::string name = SceneNameOf(scenePath);
    SceneManager& scenes = *Manager();
    Ref<Scene> loaded;
    // The exception is caught here so that it does not reach RunSequence, which would end before
    // Quit.
    try {
        loaded = co_await scenes.LoadSceneAsync(name, LoadSceneMode::Additive);
    } catch (const std::exception& error) {
        Log::Error(kLog, "GoalVFXVisualiser: Failed to load scene '{}'. ({})", name, error.what());
        co_return;
    }
    if (Scene* scene = loaded.Get())
        scenes.SetActiveScene(*scene);
}

// A scene that is not loaded, for instance after a failed load, leaves nothing to await.
Task<> GoalVFXVisualiser::UnloadScene(std::string scenePath) {
    SceneManager& scenes = *Manager();
    if (Scene* scene = scenes.GetScene(SceneNameOf(scenePath)))
        co_await scenes.UnloadSceneAsync(*scene);
}

void GoalVFXVisualiser::SpawnVFX() {
    if (vfxPrefab.empty())
        return;
    Ref<SceneObject> effect = Content::Main().Instantiate(vfxPrefab, nullptr, Manager());
    if (SceneObject* made = effect.Get()) {
        // The rotation is kept as Euler angles in degrees, while glm builds the quaternion from
        // radians. The counter goes up only when an object was really made.
        made->GetTransform().SetPositionAndRotation(vfxOffset, glm::quat(glm::radians(vfxRotation)));
        ++_effectsFired;
    }
}

// The showcase ends itself: its own scene and the stadium it loaded go, nothing else.
void GoalVFXVisualiser::Quit() {
    // The showcase's own scene is unloaded last because it holds this very component; the stadium
    // has to be looked up and released before that.
    _finished = true;
    SceneManager& scenes = *Manager();
    if (Scene* stadium = scenes.GetScene(SceneNameOf(SceneBPath)))
        scenes.UnloadScene(*stadium);
    if (Scene* own = GetSceneObject().GetScene())
        scenes.UnloadScene(*own);
}

}  // namespace orvo
