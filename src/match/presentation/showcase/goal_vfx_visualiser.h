// A stand-alone look at the goal effect in two stadiums: each is loaded beside the showcase, the effect
// fires in it after a delay, and it goes again; at the end the showcase unloads its own scene (and only
// that), so a showcase opened from somewhere else never ends what opened it.
#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class GoalVFXVisualiser : public Behaviour {
public:
    static constexpr const char* SceneAPath =
        "Assets/Content/Environments/Stadiums/baseGame/Miami/Scene/Stadium_Miami_Left_XL.unity";
    static constexpr const char* SceneBPath =
        "Assets/Content/Environments/Stadiums/baseGame/Favela/Scene/Stadium_Favela_Left_XL.unity";

    /// A path's scene name: its file name without the extension.
    static std::string SceneNameOf(const std::string& scenePath);
    bool IsFinished() const { return _finished; }
    int EffectsFired() const { return _effectsFired; }

    std::string cameraPrefab;  // a template; empty: none
    std::string vfxPrefab;     // the goal effect's template
    float sceneDuration = 4;   // seconds a stadium stays after its effect
    float vfxDelay = 2;        // seconds from a stadium's load to its effect
    glm::vec3 vfxOffset{-20, 1, 0};
    glm::vec3 vfxRotation{0};  // degrees

protected:
    void Start() override;

private:
    Task<> RunSequence();
    Task<> LoadSceneAdditive(std::string scenePath);
    Task<> UnloadScene(std::string scenePath);
    void SpawnVFX();
    void Quit();

    bool _finished = false;
    int _effectsFired = 0;

    ORVO_TYPE(GoalVFXVisualiser, Behaviour);
};

}  // namespace orvo
