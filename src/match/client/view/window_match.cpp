#include "match/client/view/window_match.h"

#include <fmt/format.h>

#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/input/player_input.h"
#include "engine/net/network_runner.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/material_description.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "foundation/collections/key_name.h"
#include "match/client/diagnostics/input_bindings_panel.h"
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
    HeadlessMatchOptions match = options.networked.value_or(HeadlessMatchOptions{});
    if (!options.networked)
        match.gameplayData = options.gameplayData ? *options.gameplayData
                                                  : MakeDemoGameplayData(GameMode::Single, options.localUserId);
    match.script = MatchScript::Parse(fmt::format("length {}\nkickoff {}\n{}", options.lengthSeconds, options.kickOffSeconds, options.extraScript));
    match.ftueTracking = options.ftueTracking;
    match.spawnScene = _scene;  // the footballers and the ball are drawn, animated and collide in this scene
    _match = std::make_unique<LocalMatch>(std::move(match));
    _scene->AddRootObject(_match->ClientObject());

    SceneObject& inputObject = *_scene->CreateObject("PlayerInput", _match->ClientObject().get()).Get();
    _playerInput = &inputObject.AddComponent<PlayerInput>();
    std::shared_ptr<InputActionAsset> actions = InputActionAsset::Load(Content::Main().Root() / "input/orvo_controls.yaml");
    if (!options.bindingOverridesJson.empty()) {
        try {
            actions->LoadBindingOverridesFromJson(options.bindingOverridesJson);
        } catch (const InputAssetError& error) {
            Log::Error("match", "The saved bindings are not used: {}", error.what());
        }
    }
    _playerInput->SetActions(actions);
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
    if (options.showInputBindings) {
        try {
            _bindings = &ShowInputBindingsPanel(*_scene, *_playerInput);
        } catch (const ContentError& error) {
            Log::Warning("match", "The input bindings are not shown: {}", error.what());  // a debug aid only
        }
    }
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
    if (_bindings != nullptr)
        _bindings->input = nullptr;
    _match->Stop();
    if (_scene != nullptr)
        _scenes.UnloadScene(*_scene);
}

void MatchDriver::Update() {
    if (match == nullptr)
        return;
    // A frame that comes seconds after the last while the match runs (a loaded machine, a long load) is what
    // loses a peer's link: it is named in the log.
    const Clock& clock = Clock::Main();
    const NetworkRunner* runner = match->Runner();
    if (auto gap = _stalls.Frame(clock.FrameCount(), clock.RealTime(), runner != nullptr && runner->IsRunning()))
        Log::Warning("Match", "The match's frames stalled for {:.1f} s", *gap);
    match->Frame(Clock::Main().DeltaTime(), false);  // the controllers' late steps run in the scene
}

namespace {

// What no kit, line or pitch uses: the ball in match yellow, the person's ring in magenta, soft shadows.
constexpr glm::vec4 BallColor{1.0f, 0.84f, 0.1f, 1};
constexpr glm::vec4 RingColor{1.0f, 0.2f, 0.85f, 1};
constexpr glm::vec4 ShadowColor{0.02f, 0.04f, 0.02f, 0.38f};
constexpr float kBallLook = 0.44f;  // metres across: a little larger than the ball, so it reads on a phone
constexpr float kMarkHeight = 0.06f;  // marks on the grass lie just over its tallest tufts

glm::vec3 PositionOf(NetworkObject* object) {
    return object != nullptr ? object->GetSceneObject().GetTransform().Position() : glm::vec3(0);
}

/// A flat ring in the xz plane facing +y, `inner` to `outer` metres from its centre.
std::shared_ptr<Mesh> Ring(float inner, float outer, int segments = 40) {
    auto mesh = std::make_shared<Mesh>("Ring");
    std::vector<glm::vec3> positions, normals;
    std::vector<std::uint32_t> indices;
    for (int i = 0; i <= segments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 d(std::cos(a), 0, std::sin(a));
        positions.push_back(d * inner);
        positions.push_back(d * outer);
        normals.insert(normals.end(), 2, glm::vec3(0, 1, 0));
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        const std::uint32_t k = i * 2;
        indices.insert(indices.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
    }
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetIndices(std::move(indices));
    return mesh;
}

MaterialDescription Flat(glm::vec4 color, bool lit = false) {
    MaterialDescription material;
    material.shader = lit ? "Orvo/Lit" : "Orvo/Unlit";
    material.color = Color(color.x, color.y, color.z, color.w);
    material.cull = CullMode::Off;  // flat marks seen from above, whichever way they were wound
    if (color.w < 1)
        material.blend = BlendMode::Alpha;
    return material;
}

}  // namespace

SceneObject& MatchStandInView::Shape(const std::string& key, const std::shared_ptr<Mesh>& mesh,
                                     const MaterialDescription& material) {
    if (SceneObject* existing = _shapes[key].Get())
        return *existing;
    SceneObject& object = *GetSceneObject().GetScene()->CreateObject("StandIn " + key).Get();
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetSharedMaterial(material.Build());
    _shapes[key] = Ref<SceneObject>(&object);
    return object;
}

void MatchStandInView::LateUpdate() {
    NetworkRunner* runner = match != nullptr ? match->Runner() : nullptr;
    MPGameMode* mode = MPGameMode::Of(runner);
    if (mode == nullptr || mode->Teams() == nullptr)
        return;
    static const std::shared_ptr<Mesh> shadow = Meshes::Cylinder(0.5f, 0.01f, 20);
    // The footballers draw their own figures in their kits; under each, a soft contact shadow.
    for (TeamSide side : {TeamSide::Home, TeamSide::Away}) {
        MPTeam* team = mode->Teams()->Team(side);
        if (team == nullptr)
            continue;
        for (std::int32_t i = 0; i <= team->PlayerCount(); ++i) {
            NetworkObject* body = i < team->PlayerCount() ? team->FootballerObject(i) : team->GoalkeeperObject();
            if (body == nullptr)
                continue;
            SceneObject& mark = Shape(fmt::format("{} shadow {}", KeyName(side), i), shadow, Flat(ShadowColor));
            // A footballer put away (the tutorial parks those it does not use) casts none.
            const bool shown = body->GetSceneObject().IsActiveInHierarchy();
            if (mark.IsActiveSelf() != shown)
                mark.SetActive(shown);
            mark.GetTransform().SetPosition(PositionOf(body) * glm::vec3(1, 0, 1) + glm::vec3(0, kMarkHeight, 0));
        }
    }
    if (MPSoccerBall* ball = MPSoccerBall::Of(runner)) {
        static const std::shared_ptr<Mesh> sphere = Meshes::Sphere(kBallLook * 0.5f, 20, 12);
        const glm::vec3 at = ball->Position() + glm::vec3(0, 0.04f, 0);
        Shape("ball", sphere, Flat(BallColor, true)).GetTransform().SetPosition(at);
        // Its shadow on the grass shrinks and fades as it rises, so a lob's height reads from above.
        const float height = std::max(at.y - kBallLook * 0.5f, 0.0f);
        const float size = kBallLook * 1.1f / (1 + height * 0.35f);
        Transform& ground = Shape("ball shadow", shadow, Flat(ShadowColor * glm::vec4(1, 1, 1, 1.3f))).GetTransform();
        ground.SetPosition(glm::vec3(at.x, kMarkHeight + 0.002f, at.z));
        ground.SetLocalScale(glm::vec3(size, 1, size));
    }
    static const std::shared_ptr<Mesh> ring = Ring(0.62f, 0.78f);
    SceneObject& marker = Shape("controlled", ring, Flat(RingColor));
    const IReadOnlyBasePlayer* controlled = match->Client() != nullptr ? match->Client()->GetLocalControlledPlayer() : nullptr;
    marker.SetActive(controlled != nullptr);
    if (controlled != nullptr)
        marker.GetTransform().SetPosition(controlled->Position() * glm::vec3(1, 0, 1) + glm::vec3(0, kMarkHeight + 0.004f, 0));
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
