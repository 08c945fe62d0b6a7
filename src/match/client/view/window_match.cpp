#include "match/client/view/window_match.h"

#include <fmt/format.h>

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/input/player_input.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/material_description.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "foundation/collections/key_name.h"
#include "match/client/diagnostics/network_stats_panel.h"
#include "match/control/gameplay/gameplay_input_manager.h"
#include "match/control/gameplay/gameplay_player_input.h"
#include "match/control/touch/touch_controls_choice.h"
#include "match/control/touch/touch_input_source.h"
#include "match/core/match/game_mode.h"
#include "match/core/match/soccer_ball.h"
#include "match/core/match/team_manager.h"

namespace orvo {

ORVO_REGISTER(MatchDriver) {}
ORVO_REGISTER(MatchStandInView) {}
ORVO_REGISTER(FollowCamera) {
    type.Field("offset", &FollowCamera::offset).Field("followSpeed", &FollowCamera::followSpeed);
}

WindowMatch::WindowMatch(SceneManager& scenes, WindowMatchOptions options) : _scenes(scenes) {
    _scene = &scenes.LoadScene("Match", LoadSceneMode::Additive);
    scenes.SetActiveScene(*_scene);
    HeadlessMatchOptions match;
    match.gameplayData = MakeDemoGameplayData(GameMode::Single, options.localUserId);
    match.script = MatchScript::Parse(fmt::format("length {}\nkickoff {}\n{}", options.lengthSeconds, options.kickOffSeconds, options.extraScript));
    match.spawnScene = _scene;  // the footballers and the ball are drawn, animated and collide in this scene
    _match = std::make_unique<LocalMatch>(std::move(match));
    _scene->AddRootObject(_match->ClientObject());

    SceneObject& inputObject = *_scene->CreateObject("PlayerInput", _match->ClientObject().get()).Get();
    _playerInput = &inputObject.AddComponent<PlayerInput>();
    _playerInput->SetActions(InputActionAsset::Load(Content::Main().Root() / "input/orvo_controls.yaml"));
    _playerInput->SwitchCurrentControlScheme("Keyboard&Mouse");
    _gameplayPlayerInput = &inputObject.AddComponent<GameplayPlayerInput>();
    _gameplayPlayerInput->SetPlayerInput(_playerInput);
    _gameplayPlayerInput->BindActions();
    _match->Input().SetPlayerInput(_gameplayPlayerInput);
    // The on-screen controls show on a device with a touch screen, or when the person asks for them.
    const bool touchControls = ShouldShowTouchControls(InputDeviceSummary::Of(InputSystem::Main()), options.touchControls);
    for (const auto& root : _scene->RootObjects())
        if (auto* touch = root->GetComponentInChildren<TouchInputSource>(true); touch != nullptr && touchControls) {
            _touchInput = touch;
            _match->Input().SetTouchInputSource(touch);
        }

    SceneObject& driver = *_scene->CreateObject("MatchDriver").Get();
    _driver = &driver.AddComponent<MatchDriver>();
    _driver->match = _match.get();
    _view = &driver.AddComponent<MatchStandInView>();
    _view->match = _match.get();
    if (Camera* camera = Camera::Main()) {
        _camera = &camera->GetSceneObject().AddComponent<FollowCamera>();
        _camera->match = _match.get();
    }
    if (options.showNetworkStats)
        _networkStats = &ShowNetworkStatsPanel(*_scene, *_match);
    _match->Start();
}

WindowMatch::~WindowMatch() {
    // The scene goes at the end of a frame; its behaviours must not reach the match after this.
    _driver->match = nullptr;
    _view->match = nullptr;
    if (_camera != nullptr)
        _camera->match = nullptr;
    if (_networkStats != nullptr)
        _networkStats->match = nullptr;
    _match->Stop();
    if (_scene != nullptr)
        _scenes.UnloadScene(*_scene);
}

void MatchDriver::Update() {
    if (match != nullptr)
        match->Frame(Clock::Main().DeltaTime(), false);  // the controllers' late steps run in the scene
}

namespace {

constexpr glm::vec4 HomeColor{0.16f, 0.38f, 0.86f, 1}, AwayColor{0.86f, 0.2f, 0.16f, 1};
constexpr glm::vec4 HomeKeeperColor{0.2f, 0.7f, 0.9f, 1}, AwayKeeperColor{0.95f, 0.6f, 0.1f, 1};

glm::vec3 PositionOf(NetworkObject* object) {
    return object != nullptr ? object->GetSceneObject().GetTransform().Position() : glm::vec3(0);
}

}  // namespace

SceneObject& MatchStandInView::Shape(const std::string& key, const char* shape, glm::vec3 size, glm::vec4 color) {
    if (SceneObject* existing = _shapes[key].Get())
        return *existing;
    SceneObject& object = *GetSceneObject().GetScene()->CreateObject("StandIn " + key).Get();
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(MeshRenderer::MakeShape(shape, size));
    MaterialDescription material;
    material.color = Color(color.x, color.y, color.z, color.w);
    renderer.SetSharedMaterial(material.Build());
    _shapes[key] = Ref<SceneObject>(&object);
    return object;
}

void MatchStandInView::LateUpdate() {
    NetworkRunner* runner = match != nullptr ? match->Runner() : nullptr;
    MPGameMode* mode = MPGameMode::Of(runner);
    if (mode == nullptr || mode->Teams() == nullptr)
        return;
    for (TeamSide side : {TeamSide::Home, TeamSide::Away}) {
        MPTeam* team = mode->Teams()->Team(side);
        if (team == nullptr)
            continue;
        // The footballers draw their own figures; a disc in the side's colour under each tells the sides apart.
        bool home = side == TeamSide::Home;
        for (std::int32_t i = 0; i < team->PlayerCount(); ++i)
            Shape(fmt::format("{} {}", KeyName(side), i), "Cylinder", {0.9f, 0.02f, 0.9f}, home ? HomeColor : AwayColor)
                .GetTransform()
                .SetPosition(PositionOf(team->FootballerObject(i)) + glm::vec3(0, 0.015f, 0));
        if (NetworkObject* keeper = team->GoalkeeperObject())
            Shape(fmt::format("{} keeper", KeyName(side)), "Cylinder", {0.9f, 0.02f, 0.9f},
                  home ? HomeKeeperColor : AwayKeeperColor)
                .GetTransform()
                .SetPosition(PositionOf(keeper) + glm::vec3(0, 0.015f, 0));
    }
    if (MPSoccerBall* ball = MPSoccerBall::Of(runner))
        Shape("ball", "Sphere", glm::vec3(0.3f), {1, 1, 1, 1}).GetTransform().SetPosition(ball->Position() + glm::vec3(0, 0.04f, 0));
    SceneObject& ring = Shape("controlled", "Cylinder", {1.3f, 0.04f, 1.3f}, {1, 0.9f, 0.1f, 1});
    const IReadOnlyBasePlayer* controlled = match->Client() != nullptr ? match->Client()->GetLocalControlledPlayer() : nullptr;
    ring.SetActive(controlled != nullptr);
    if (controlled != nullptr)
        ring.GetTransform().SetPosition(controlled->Position() + glm::vec3(0, 0.03f, 0));
}

void FollowCamera::LateUpdate() {
    if (match == nullptr)
        return;
    glm::vec3 target(0);
    const IReadOnlyBasePlayer* controlled = match->Client() != nullptr ? match->Client()->GetLocalControlledPlayer() : nullptr;
    if (controlled != nullptr)
        target = controlled->Position();
    else if (MPSoccerBall* ball = MPSoccerBall::Of(match->Runner()))
        target = ball->Position();
    float t = std::clamp(followSpeed * Clock::Main().DeltaTime(), 0.0f, 1.0f);
    _focus = _focus ? glm::mix(*_focus, target, t) : target;
    Transform& transform = GetSceneObject().GetTransform();
    transform.SetPosition(*_focus + offset);
    transform.LookAt(*_focus);
}

}  // namespace orvo
