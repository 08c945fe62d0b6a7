// A single-player match shown in the game's window until the screens, the match camera and the
// footballers' own visuals exist: the local match driven from the frame loop, the person's input
// through the action map "Player", plain stand-in shapes for the pitch's players and ball, and a camera
// that follows the controlled footballer (the ball while nobody is controlled). The scene's on-screen
// controls are the gameplay input's touch source.
#pragma once
#include <map>
#include <memory>
#include <optional>

#include "engine/scene/behaviour.h"
#include "match/client/local_match.h"
#include "match/client/view/frame_stall_watch.h"

namespace orvo {

class FollowCamera;
class GameplayPlayerInput;
class MatchDriver;
class MatchStandInView;
class InputBindingsPanel;
class NetworkStatsPanel;
class PlayerInput;
class Mesh;
struct MaterialDescription;
class Scene;
class SceneManager;
class TouchInputSource;

struct WindowMatchOptions {
    float lengthSeconds = 120;
    /// Seconds the host waits before it takes a kick-off nobody took.
    float kickOffSeconds = 4;
    std::string localUserId = "home-user";
    /// More lines of the match script (scripted goals, for example).
    std::string extraScript;
    /// Whether the scene's on-screen controls show while the person may play (a touch screen's device).
    bool touchControls = false;
    /// A diagnostic: the network statistics panel over the match.
    bool showNetworkStats = false;
    /// A diagnostic: the person's input bindings over the match.
    bool showInputBindings = false;
    /// The match's set-up as the front end made it; the demonstration squads when none.
    std::optional<GameplayData> gameplayData;
    /// The player's tutorial progress, for a tutorial match.
    std::shared_ptr<IFTUEProgressionTracking> ftueTracking;
    /// The player's own bindings (the binding overrides the settings saved as JSON); empty for the shipped ones.
    std::string bindingOverridesJson;
    /// A match over the network to join or host instead of the single-player one: its record and where its
    /// peers meet (the length, kick-off and script lines above still apply on a hosting peer).
    std::optional<HeadlessMatchOptions> networked;
};

class WindowMatch {
public:
    /// Loads the match scene into `scenes` and starts the match; the frame loop then plays it.
    WindowMatch(SceneManager& scenes, WindowMatchOptions options = {});
    ~WindowMatch();
    WindowMatch(const WindowMatch&) = delete;
    WindowMatch& operator=(const WindowMatch&) = delete;

    LocalMatch& Match() { return *_match; }
    Scene& GetScene() { return *_scene; }
    PlayerInput& Input() { return *_playerInput; }
    GameplayPlayerInput& GameplayInput() { return *_gameplayPlayerInput; }
    /// The on-screen controls of the scene; null when the scene has none.
    TouchInputSource* TouchInput() const { return _touchInput; }
    bool IsDone() const { return _match->IsDone(); }
    /// The input bindings panel, when the options asked for it.
    InputBindingsPanel* BindingsPanel() const { return _bindings; }

private:
    SceneManager& _scenes;
    Scene* _scene = nullptr;
    std::unique_ptr<LocalMatch> _match;
    PlayerInput* _playerInput = nullptr;
    GameplayPlayerInput* _gameplayPlayerInput = nullptr;
    TouchInputSource* _touchInput = nullptr;
    MatchDriver* _driver = nullptr;
    MatchStandInView* _view = nullptr;
    FollowCamera* _camera = nullptr;
    NetworkStatsPanel* _networkStats = nullptr;
    InputBindingsPanel* _bindings = nullptr;
};

/// Runs the match's frame from the frame loop: after the player's input is read, before the late steps.
class MatchDriver : public Behaviour {
public:
    LocalMatch* match = nullptr;
    int ExecutionOrder() const override { return -40; }

protected:
    void Update() override;

private:
    FrameStallWatch _stalls;

    ORVO_TYPE(MatchDriver, Behaviour);
};

/// Plain shapes standing in for the footballers, goalkeepers and ball, placed where the match has them.
class MatchStandInView : public Behaviour {
public:
    LocalMatch* match = nullptr;

protected:
    void LateUpdate() override;

private:
    /// The stand-in named `key`, made on first use.
    SceneObject& Shape(const std::string& key, const std::shared_ptr<Mesh>& mesh, const MaterialDescription& material);
    std::map<std::string, Ref<SceneObject>> _shapes;

    ORVO_TYPE(MatchStandInView, Behaviour);
};

/// Keeps the camera behind and above the controlled footballer, easing towards it.
class FollowCamera : public Behaviour {
public:
    LocalMatch* match = nullptr;
    glm::vec3 offset{0, 13, -14};
    float followSpeed = 4;  // per second
    int ExecutionOrder() const override { return 100; }

protected:
    void LateUpdate() override;

private:
    std::optional<glm::vec3> _focus;

    ORVO_TYPE(FollowCamera, Behaviour);
};

}  // namespace orvo
