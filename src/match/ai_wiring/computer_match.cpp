/*
 * Builds the computer's side of a match on demand and keeps it in step with the client's frames.
 * Install plants factories; the first one called builds a private scene holding the heat map,
 * loads the behaviour graphs and fills the shared context. Each footballer's bridge then adds heat
 * points and an agent to that scene, while views pass team control through to the AI. Frame moves
 * the heat points and then runs the scene. Teardown follows dependency order: computers, hooks,
 * bridges, context, and the scene last.
 */
#include "match/ai_wiring/computer_match.h"

#include <fmt/format.h>

#include "engine/behaviour/behaviour_graph.h"
#include "engine/behaviour/behaviour_graph_agent.h"
#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/net/network_runner.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "foundation/blackboard/blackboard.h"
#include "match/ai/heatmap/heat_point.h"
#include "match/ai/heatmap/heat_point_template.h"
#include "match/ai/heatmap/heatmap.h"
#include "match/ai/shared/live_ref.h"
#include "match/ai/teammates/teammate_controller.h"
#include "match/ai_wiring/computer_controllers.h"
#include "match/client/local_client_manager.h"
#include "match/control/shared/client_match_systems.h"
#include "match/core/field/field_boundaries.h"
#include "match/core/match/game_mode.h"

namespace orvo::ai {

namespace {

// Looked up through the client on each call, with null at any missing link, so callers need not
// hold on to a status.
const IMatchStatus* LocalMatchStatus() {
    ILocalClient* client = ClientMatchSystems::LocalClient;
    const IReadOnlyGameMode* mode = client != nullptr ? client->GameMode() : nullptr;
    return mode != nullptr ? mode->MatchStatus() : nullptr;
}

NetworkRunner* LocalRunner() {
    ILocalClient* client = ClientMatchSystems::LocalClient;
    return client != nullptr ? client->Runner() : nullptr;
}

}  // namespace

// ---- the client's gameplay events, as the AI reads them ----

class ComputerMatch::Relay : public IClientGameplayEvents {
public:
    // The AI listens to the relay's own events, so its subscriptions stay put when the source
    // changes. Binding the same source again changes nothing; a new one first drops the old
    // handles, otherwise events would arrive from both. Null leaves the relay silent.
    void Bind(orvo::IClientGameplayEvents* source) {
        if (source == _source)
            return;
        _listeners.clear();
        _source = source;
        if (source == nullptr)
            return;
        _listeners.push_back(source->PossessionChangedEvent.Subscribe(
            [this](const IReadOnlyBasePlayer* from, const IReadOnlyBasePlayer* to) { PossessionChangedEvent.Invoke(from, to); }));
        _listeners.push_back(source->ReadyForKickOffEvent.Subscribe([this](TeamSide s) { ReadyForKickOffEvent.Invoke(s); }));
        _listeners.push_back(source->WaitForKickOffEvent.Subscribe([this](TeamSide s) { WaitForKickOffEvent.Invoke(s); }));
        _listeners.push_back(source->BallEnteredGoalBoundsEvent.Subscribe(
            [this](TeamSide s, glm::vec3 p, const IReadOnlyBasePlayer* scorer) { BallEnteredGoalBoundsEvent.Invoke(s, p, scorer); }));
        _listeners.push_back(source->MatchCompleteEvent.Subscribe([this] { MatchCompleteEvent.Invoke(); }));
    }

private:
    orvo::IClientGameplayEvents* _source = nullptr;
    std::vector<Disposable> _listeners;
};

// ---- the team controller's view ----

TeamControllerView::TeamControllerView(orvo::TeamController& team) : _team(team) {
    // The handler captures this view, so the view must keep its address; the match holds each one
    // by unique_ptr for that reason.
    _switches = team.ControlledPlayerChanged.Subscribe(
        [this](const IReadOnlyBasePlayer* player) { ControlledPlayerChanged.Invoke(player); });
}

void TeamControllerView::OnPlayerAction(InputActionState phase, const IReadOnlyBasePlayer& player,
                                        InputActionName action, const InputActionData& data) {
    bool keeper = player.AsGoalKeeper() != nullptr;
    // Generic because the goalkeeper and outfield controllers are different types. A missing
    // controller raises nothing, and neither does a phase other than the three below.
    auto raise = [&](auto* controller) {
        if (controller == nullptr)
            return;
        if (phase == InputActionState::StartCharge)
            controller->InvokeActionStartEvent(action, data);
        else if (phase == InputActionState::Charging)
            controller->InvokeActionUpdateEvent(action, data);
        else if (phase == InputActionState::Execute)
            controller->InvokeActionExecuteEvent(action, data);
    };
    if (keeper)
        raise(_team.GoalkeeperController());
    else
        raise(_team.OutfieldController());
}

// ---- one footballer's teammate controller, as team control holds it ----

class ComputerMatch::MateBridge : public orvo::ITeamMateSoccerPlayerAIController {
public:
    // Needs the match's scene and heat map to exist already: MakeMate calls EnsureMatch before
    // constructing a bridge.
    MateBridge(ComputerMatch& match, const IReadOnlySoccerPlayer& footballer, HeatmapLayer layer,
               TeamControllerView& view)
        : _match(&match), _footballer(footballer), _layer(layer), _view(&view) {
        Scene& scene = *match._scene;
        std::string side = footballer.TeamSide() == TeamSide::Home ? "Home" : "Away";
        // The index is shifted by one for display, so a home footballer with index 0 gets "Home
        // Heat 1", "Home Target 1" and "Home AI Agent 1".
        std::string number = std::to_string(footballer.PlayerIndex() + 1);
        auto spawn = [&](const char* path, const std::string& name, HeatmapLayer target) {
            SceneObject& object =
                scene.AddRootObject(BuildHeatPoint(Content::Main(), path, name, target));
            object.GetTransform().SetPosition(footballer.Position());
            object.GetComponent<BaseHeatPoint>()->AttachTo(match._heatmap);
            return LiveRef<SceneObject>(&object);
        };
        // The first point carries the footballer's own heat layer, the second the layer team
        // control passed in. Both start where the footballer stands.
        _self = spawn(kFootballerHeatPointTemplate, side + " Heat " + number, footballer.SelfHeatLayer());
        _target = spawn(kTargetHeatPointTemplate, side + " Target " + number, layer);
        _agentObject = scene.CreateObject(side + " AI Agent " + number);
        auto& agent = _agentObject->AddComponent<BehaviourGraphAgent>();
        // The agent starts disabled; running a graph is left to EnableBehaviorTree, which goes
        // through the teammate controller.
        agent.SetEnabled(false);
        // Made last because it is given the target point's transform and the agent, which must
        // both exist first.
        _mate = std::make_unique<TeamMateSoccerPlayerAIController>(footballer, match._heatmap, layer,
                                                                   _target.Get()->GetTransform(), view, &agent,
                                                                   match._context);
        match._mates.push_back(this);
    }
    ~MateBridge() override {
        // The controller goes before the scene objects it was given. After Detach the match
        // pointer is null, so the rest is skipped and the objects are left to the match's scene.
        _mate.reset();
        if (_match != nullptr) {
            std::erase(_match->_mates, this);
            for (SceneObject* o : {_self.Get(), _target.Get(), _agentObject.Get()})
                if (o != nullptr)
                    _match->_scenes.Destroy(*o);
        }
    }
    /// The computer match goes first: its scene takes the objects, and this controller steers nobody.
    void Detach() {
        // Releases the controller while its heat point and agent still exist. The null match then
        // stops Think and keeps the destructor away from a match that has gone.
        _mate.reset();
        _match = nullptr;
    }

    const IReadOnlySoccerPlayer& Footballer() const override { return _footballer; }
    void SetAIState(bool active) override {
        // Kept here as well, so IsAIActive can answer without a controller.
        _active = active;
        if (_mate)
            _mate->SetAIState(active);
    }
    bool IsAIActive() const override { return _active; }
    void Think() override {
        if (_match == nullptr || !_mate)
            return;
        // Whichever bridge thinks first in a frame runs the shared step; for the others this call
        // returns at once.
        _match->Frame();
        _mate->Think();
    }
    PlayerInputData GetSoccerPlayerInputData() override {
        PlayerInputData input{};
        WriteSoccerPlayerInputData(input);
        return input;
    }
    void WriteSoccerPlayerInputData(PlayerInputData& slot) override {
        if (_mate)
            _mate->GetSoccerPlayerInputData(slot);  // it starts from an empty record
        else
            slot = PlayerInputData{};
    }
    void SetTargetPosition(glm::vec3 position, bool immediate) override {
        if (_mate)
            _mate->SetTargetPosition(position, immediate);
    }
    HeatmapLayer TargetHeatmapLayer() const override { return _layer; }
    void SetIsClosestToStrayBall(bool closest) override {
        if (_mate)
            _mate->SetIsClosestToStrayBall(closest);
        // The dormant local state machine reads the chaser from the team blackboard.
        Blackboard* board = _view != nullptr ? _view->GetTeamBlackboard() : nullptr;
        if (board == nullptr)
            return;
        const IReadOnlySoccerPlayer* chaser = nullptr;
        // The key changes hands correctly in either call order. If A holds it and B becomes
        // closest, B may write itself first, and A's later false call sees B there and leaves it.
        // If A is told first, it removes the key and B then sets it. A missing key leaves the
        // chaser null.
        board->TryGetValue(orvo::TeamController::STRAY_BALL_CHASER_KEY, chaser);
        if (closest && chaser != &_footballer)
            board->SetValue(orvo::TeamController::STRAY_BALL_CHASER_KEY, &_footballer);
        else if (!closest && chaser == &_footballer)
            board->Remove(orvo::TeamController::STRAY_BALL_CHASER_KEY);
    }

    // The team controller's roles and places reach the teammate controller.
    void SetBehaviorTreeGraph(const std::shared_ptr<BehaviourGraph>& graph) override {
        if (_mate)
            _mate->SetBehaviorTreeGraph(graph);
    }
    void EnableBehaviorTree(bool enable) override {
        if (_mate)
            _mate->EnableBehaviorTree(enable);
    }
    std::uint64_t GraphChangeCount() const override { return _mate ? _mate->GraphChangeCount() : 0; }
    void ClearMovementValues() override {
        if (_mate)
            _mate->ClearMovementValues();
    }
    // Without a controller the lane reads as -1, and the queries around it likewise fall back to
    // zero or null.
    int LaneIndex() const override { return _mate ? _mate->LaneIndex() : -1; }
    void SetLaneIndex(int lane) override {
        if (_mate)
            _mate->SetLaneIndex(lane);
    }
    const IReadOnlySoccerPlayer* SoccerPlayerMarkTarget() const override {
        return _mate ? _mate->SoccerPlayerMarkTarget() : nullptr;
    }
    void SetMarkTarget(const IReadOnlySoccerPlayer* opponent) override {
        if (_mate)
            _mate->SetMarkTarget(opponent);
    }
    void SetTargetHintPosition(glm::vec3 position) override {
        if (_mate)
            _mate->SetTargetHintPosition(position);
    }

    // Moves only the footballer's own point. The target point's transform was handed to the
    // teammate controller, so it is left alone here.
    void Follow() {
        if (SceneObject* self = _self.Get())
            self->GetTransform().SetPosition(_footballer.Position());
    }
    TeamMateSoccerPlayerAIController* Mate() const { return _mate.get(); }
    TeamControllerView* View() const { return _view; }

private:
    // Null once detached, which Think and the destructor test for.
    ComputerMatch* _match;
    const IReadOnlySoccerPlayer& _footballer;
    HeatmapLayer _layer;
    TeamControllerView* _view;
    bool _active = true;
    LiveRef<SceneObject> _self, _target;  // the heat points: Follow moves one every frame
    Ref<SceneObject> _agentObject;
    std::unique_ptr<TeamMateSoccerPlayerAIController> _mate;
};

// ---- the match ----

ComputerMatch::ComputerMatch() : ComputerMatch(Options{}) {}

// Only the relay is made here; the scene, heat map and graphs wait for EnsureMatch, when the
// client's services are needed.
ComputerMatch::ComputerMatch(Options options) : _options(options), _events(std::make_unique<Relay>()) {}

ComputerMatch::~ComputerMatch() {
    // A match ended early may still have its controllers in a scene this frame: their computers use this
    // match's views, context and difficulties, so they go first.
    for (auto& outfield : _outfields)
        if (AIDirectSoccerPlayerController* controller = outfield.Get())
            controller->ReleaseMatch();
    for (auto& keeper : _keepers)
        if (AIDirectGoalkeeperController* controller = keeper.Get())
            controller->ReleaseMatch();
    // These hooks capture this match, so they must not outlast it. The human hook is cleared only
    // when Install had set it.
    if (LocalClientManager* client = _client.Get()) {
        client->makeComputerTeamController = nullptr;
        if (_options.computerOnBothSides)
            client->makeHumanTeamController = nullptr;
    }
    orvo::TeamController::teamMateFactory = _previousFactory;
    // The bridges belong to the team controllers and may live on, so each is cut loose rather than
    // deleted. Detach leaves the list untouched, which keeps this loop valid.
    for (MateBridge* mate : _mates)
        mate->Detach();
    _mates.clear();
    // A context that something else has since made current is left in place.
    if (AIMatchContext::Current() == &_context)
        AIMatchContext::SetCurrent(nullptr);
    // Comes last because the teammate controllers released above were using objects in this scene.
    _scenes.UnloadAll();
}

void ComputerMatch::Install(LocalClientManager& client) {
    _client = Ref<LocalClientManager>(&client);
    client.makeComputerTeamController = [this](SceneObject& object) -> orvo::TeamController& { return MakeComputerTeam(object); };
    // Both hooks share one function, so each side gets its own pair of direct controllers and its
    // own difficulty.
    if (_options.computerOnBothSides)
        client.makeHumanTeamController = client.makeComputerTeamController;
    // Saved before the slot is overwritten, so the destructor can put it back.
    _previousFactory = orvo::TeamController::teamMateFactory;
    orvo::TeamController::teamMateFactory = [this](const IReadOnlySoccerPlayer& footballer, HeatmapLayer layer,
                                                    orvo::ITeamController& team) { return MakeMate(footballer, layer, team); };
}

// Called from each path that makes a team, a view or a bridge, so the order in which the client
// uses its hooks does not matter. Only the first call builds anything.
void ComputerMatch::EnsureMatch() {
    if (_matchReady)
        return;
    _matchReady = true;
    _scene = &_scenes.CreateScene("ComputerMatch");
    SceneObject& heatmapObject = _scene->AddRootObject(Content::Main().BuildTemplate(kHeatmapTemplate));
    _heatmap = heatmapObject.GetComponent<Heatmap>();
    if (_heatmap == nullptr)
        throw ContentError(fmt::format("{}: the template holds no heat map", kHeatmapTemplate));
    // The field is set before Initialize, so the heat map has it while it sets itself up.
    _heatmap->SetField(&_field);
    _heatmap->Initialize();
    _heatmap->SetDebugLayer(_options.debugLayers);
    HeatmapLocator::SetCurrent(_heatmap);
    _events->Bind(ClientMatchSystems::ClientGameplayEvents);
    // The locator, field and match status are taken once, at this moment. The three functions
    // below look their source up on each call instead, so they follow a status or runner that
    // appears later.
    _context.locator = ClientMatchSystems::PlayingFieldLocator;
    _context.field = &FieldBoundaries::Get();
    _context.heatmap = _heatmap;
    _context.events = _events.get();
    _context.matchStatus = LocalMatchStatus();
    _context.isInOpenPlay = [] {
        const IMatchStatus* status = LocalMatchStatus();
        MatchStateName state = status != nullptr ? status->MatchState() : MatchStateName::None;
        // Open play covers both the Running and FTUE states. With no status the state is None, so
        // the answer is false.
        return state == MatchStateName::Running || state == MatchStateName::FTUE;
    };
    _context.isRunnerRunning = [] {
        NetworkRunner* runner = LocalRunner();
        return runner != nullptr && runner->IsRunning();
    };
    _context.runnerDeltaTime = [] {
        NetworkRunner* runner = LocalRunner();
        // Without a runner no time passes for the AI.
        return runner != nullptr ? runner->DeltaTime() : 0.0f;
    };
    // Made current only after the services above are filled in; the game mode is added later by
    // FollowGameMode.
    AIMatchContext::SetCurrent(&_context);
    _defenderBehaviour = Content::Main().LoadSettings<BehaviourGraph>("Behaviour/DefenderBehaviour");
    _midfieldBehaviour = Content::Main().LoadSettings<BehaviourGraph>("Behaviour/MidfielderBehaviour");
    _attackerBehaviour = Content::Main().LoadSettings<BehaviourGraph>("Behaviour/AttackerBehaviour");
}

void ComputerMatch::FollowGameMode() {
    // When no game mode is found, the context keeps the one it had.
    if (MPGameMode* mode = MPGameMode::Of(LocalRunner()))
        _context.gameMode = mode;
}

TeamControllerView& ComputerMatch::ViewOf(orvo::TeamController& team) {
    // Views are matched by the controller's address, so a team gets one view and its graphs are
    // set once. The returned reference stays valid as the list grows, because the list holds
    // pointers.
    for (auto& view : _views)
        if (&view->Controller() == &team)
            return *view;
    EnsureMatch();  // the graphs are loaded
    team.SetBehaviours(_defenderBehaviour, _midfieldBehaviour, _attackerBehaviour);  // it hands them out by role
    _views.push_back(std::make_unique<TeamControllerView>(team));
    return *_views.back();
}

orvo::TeamController& ComputerMatch::MakeComputerTeam(SceneObject& object) {
    EnsureMatch();
    auto& outfield = object.AddComponent<AIDirectSoccerPlayerController>();
    auto& keeper = object.AddComponent<AIDirectGoalkeeperController>();
    auto& team = object.AddComponent<orvo::TeamController>();
    // The team is given both controllers here, and they are configured below before the team is
    // returned. The order matters, since their Initialize throws when no match has been set.
    team.SetDirectControllers(&outfield, &keeper);
    // Each side blends its own difficulty, so each gets its own copy of the authored points.
    _difficulties.push_back(std::make_unique<AIUserDifficulty>());
    _difficulties.back()->_difficultyPoints =
        Content::Main().LoadSettings<AIUserDifficulty>("AI/AIUserDifficulty")->_difficultyPoints;
    outfield.Configure(*this, *_difficulties.back());
    keeper.Configure(*this);
    // Recorded so the destructor can release the computers of controllers that are still alive.
    _outfields.emplace_back(&outfield);
    _keepers.emplace_back(&keeper);
    return team;
}

std::unique_ptr<orvo::ITeamMateSoccerPlayerAIController> ComputerMatch::MakeMate(const IReadOnlySoccerPlayer& footballer,
                                                                           HeatmapLayer layer,
                                                                           orvo::ITeamController& team) {
    EnsureMatch();
    // A view wraps the concrete team controller, so another implementation of the interface cannot
    // be served.
    auto* controller = dynamic_cast<orvo::TeamController*>(&team);
    if (controller == nullptr)
        throw std::logic_error("The teammate controllers need team control's team controller.");
    return std::make_unique<MateBridge>(*this, footballer, layer, ViewOf(*controller));
}

AITeamData ComputerMatch::TeamDataOf(TeamSide side) const {
    LocalClientManager* client = _client.Get();
    if (client == nullptr)
        return {};
    // A side other than Away reads the home team's settings.
    return (side == TeamSide::Away ? client->Data().awayTeam : client->Data().homeTeam).AITeamData;
}

std::vector<TeamMateSoccerPlayerAIController*> ComputerMatch::TeamMates(TeamSide side) const {
    std::vector<TeamMateSoccerPlayerAIController*> found;
    for (const auto& view : _views) {
        if (view->Controller().Side() != side)
            continue;
        for (const auto& mate : view->Controller().TeamMates()) {
            auto* bridge = dynamic_cast<MateBridge*>(mate.get());
            // The null is pushed on purpose: skipping it would shift later entries, and a position
            // would no longer match its footballer's index.
            found.push_back(bridge != nullptr ? bridge->Mate() : nullptr);
        }
    }
    return found;
}

void ComputerMatch::SteeringTeamMates(TeamSide side, std::vector<TeamMateSoccerPlayerAIController*>& mates) const {
    mates.clear();
    // Reads the match's own list of bridges, so the result has no null gaps and its positions are
    // not footballer indices.
    for (const MateBridge* bridge : _mates)
        if (TeamMateSoccerPlayerAIController* mate = bridge->Mate();
            mate != nullptr && bridge->View() != nullptr && bridge->View()->Controller().Side() == side)
            mates.push_back(mate);
}

void ComputerMatch::Frame() {
    if (!_matchReady)
        return;
    std::int64_t frame = Clock::Main().FrameCount();
    if (frame == _lastFrame)
        return;
    // Stamped before the work, so a call back into Frame from a graph or controller during the
    // updates returns at once.
    _lastFrame = frame;
    // Footballers' points move before the scene runs, so its updates see this frame's positions.
    for (MateBridge* mate : _mates)
        mate->Follow();
    _scenes.RunStarts();
    _scenes.RunUpdates();
    _scenes.RunLateUpdates();
    // Objects marked for destruction are removed after the three passes have finished.
    _scenes.FlushDestroyed();
}

}  // namespace orvo::ai
