/*
 * Keeps a list of teammate AIs whose position in the list equals the footballer's index, and
 * routes input, targets and marks through that index. Initialize builds the list and picks the
 * first footballer to steer. After that two paths run: the input poll makes the teammates think
 * and then fills the slots, while the network tick deals out roles and the chaser mark that later
 * thinking reads. Both paths share the controlled player, which changes through SetControlled so
 * that its cast forms stay in step. ReleaseMatch or OnDestroy ends the ticking.
 */
#include "match/control/team/team_controller.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "foundation/collections/key_name.h"

#include "engine/net/network_runner.h"
#include "engine/scene/scene_object.h"
#include "match/control/shared/client_match_systems.h"

namespace orvo {

ORVO_REGISTER(TeamController) {}

// Lets the runner drive the controller without the controller being a network object itself. The
// back pointer is nulled when the controller lets go, so a ticker that is still held elsewhere
// does nothing when called.
class TeamController::Ticker : public SimulationBehaviour {
public:
    explicit Ticker(TeamController& owner) : _owner(&owner) {}
    void FixedUpdateNetwork() override {
        if (_owner != nullptr)
            _owner->FixedUpdateNetwork();
    }
    TeamController* _owner;
};

// Cuts the back pointer without touching the runner; taking the ticker off the runner is left to
// OnDestroy and ReleaseMatch.
TeamController::~TeamController() {
    if (_ticker)
        _ticker->_owner = nullptr;
}

void TeamController::SetDirectControllers(DirectSoccerPlayerController* outfield, DirectGoalkeeperController* goalkeeper) {
    _directSoccerPlayerController = outfield;
    _directGoalkeeperController = goalkeeper;
}

void TeamController::Initialize(TeamSide teamSide, const ITeamManager& teamManager, Blackboard* teamBlackboard,
                                NetworkRunner* runner) {
    _teamBlackboard = teamBlackboard;
    _teamManager = &teamManager;
    _teamSide = teamSide;
    _team = teamManager.GetITeam(teamSide);
    // A configuration set before this call is kept; otherwise the shared settings are used.
    if (!positioning)
        positioning = TeamPositioningSettings::Get();
    // The direct controllers are handed this controller when its side, team and blackboard are
    // set, but before the new teammates are made below.
    if (_directSoccerPlayerController != nullptr)
        _directSoccerPlayerController->Initialize(*this);
    if (_directGoalkeeperController != nullptr)
        _directGoalkeeperController->Initialize(*this);
    for (int i = 0; i < 4; ++i) {
        // Home takes bits 24 to 27 and any other side bits 28 to 31, so the two groups never
        // overlap. Away with i = 3 gives bit 31, the sign bit of the 32-bit value, which is why
        // the shift is done on an unsigned 1.
        int bit = (teamSide == TeamSide::Home ? 24 : 28) + i;
        _heatmapTargetLayers[i] = static_cast<HeatmapLayer>(static_cast<std::int32_t>(1u << bit));
    }
    ClearRoleLists();  // they point into the teammate controllers
    _teamMateAIControllers.clear();
    _mateFootballers.clear();
    _chaserSent = false;
    int count = _team != nullptr ? _team->PlayerCount() : 0;
    for (int i = 0; i < count; ++i) {
        const IReadOnlySoccerPlayer* footballer = _team->GetSoccerPlayer(i);
        if (footballer == nullptr) {
            // A footballer that offers no view cannot be steered: its slot stays all zeros.
            Log::Warning("Match", "Team {} has no footballer view at index {}; nobody steers it", KeyName(teamSide), i);
            // The empty entry keeps later teammates at their own index: without it, footballer 2
            // would land in slot 1 and steer the wrong one. Code that walks the list therefore has
            // to test for null.
            _teamMateAIControllers.emplace_back();
            continue;
        }
        // Four layers exist per side, so footballers from index 3 onwards share the last one.
        HeatmapLayer layer = _heatmapTargetLayers[std::min(i, 3)];
        std::unique_ptr<ITeamMateSoccerPlayerAIController> mate =
            teamMateFactory ? teamMateFactory(*footballer, layer, *this)
                            : std::make_unique<ChaseBallTeamMate>(*footballer, layer);
        // A controlled player may remain from an earlier Initialize. Its new AI has to start
        // switched off here, because the switch below returns early when the player is unchanged.
        mate->SetAIState(footballer != _controlledPlayer);
        _teamMateAIControllers.push_back(std::move(mate));
    }
    RememberMateFootballers();
    // Listeners of the change run inside this call, so it comes after the teammates are complete.
    // A team with no footballers hands over to nobody.
    TrySetControlledPlayer(count > 0 ? _team->GetSoccerPlayer(0) : nullptr);
    _subscriptions.clear();
    // Forwards a direct controller's event to the team's event of the same kind. The target is
    // captured by reference, which works because the targets passed below are members of this
    // controller.
    auto subscribe = [this](PlayerActionEvent& from, PlayerActionEvent& to) {
        _subscriptions.push_back(from.Subscribe(
            [&to](const IReadOnlyBasePlayer& player, InputActionName name, const InputActionData& data) {
                if (to.ListenerCount() > 0)
                    to.Invoke(player, name, data);
            }));
    };
    if (_directSoccerPlayerController != nullptr) {
        subscribe(_directSoccerPlayerController->ActionStart, PlayerStartAction);
        subscribe(_directSoccerPlayerController->ActionUpdate, PlayerUpdateAction);
        subscribe(_directSoccerPlayerController->ActionExecute, PlayerExecuteAction);
    }
    if (_directGoalkeeperController != nullptr) {
        subscribe(_directGoalkeeperController->ActionStart, PlayerStartAction);
        subscribe(_directGoalkeeperController->ActionUpdate, PlayerUpdateAction);
        subscribe(_directGoalkeeperController->ActionExecute, PlayerExecuteAction);
    }
    _runner = runner;
    if (runner != nullptr) {
        _ticker = std::make_shared<Ticker>(*this);
        runner->AddGlobal(_ticker);
    }
}

// Null stands in for an empty slot, so this list has the same length and indexes as the teammates.
void TeamController::RememberMateFootballers() {
    _mateFootballers.clear();
    for (const auto& mate : _teamMateAIControllers)
        _mateFootballers.push_back(mate ? &mate->Footballer() : nullptr);
}

void TeamController::OnDestroy() {
    _subscriptions.clear();
    if (_ticker) {
        _ticker->_owner = nullptr;
        if (_runner != nullptr && _runner->IsRunning())
            _runner->RemoveGlobal(*_ticker);
        _ticker.reset();
    }
}

bool TeamController::TrySetControlledPlayer(const IReadOnlyBasePlayer* player) {
    if (player == _controlledPlayer)
        return true;
    // Finds the teammate AI through the footballer's own index. A goalkeeper has no outfield form,
    // so it arrives here as null and no AI is switched for it.
    auto mateOf = [this](const IReadOnlySoccerPlayer* p) -> ITeamMateSoccerPlayerAIController* {
        if (p == nullptr)
            return nullptr;
        int index = p->PlayerIndex();
        return index >= 0 && index < static_cast<int>(_teamMateAIControllers.size()) ? _teamMateAIControllers[index].get()
                                                                                       : nullptr;  // may be none
    };
    if (ITeamMateSoccerPlayerAIController* old = mateOf(_controlledFootballer))
        old->SetAIState(true);
    SetControlled(player);
    const IReadOnlySoccerPlayer* footballer = _controlledFootballer;  // a listener may switch again
    ControlledPlayerChanged.Invoke(player);
    if (ITeamMateSoccerPlayerAIController* mate = mateOf(footballer))
        mate->SetAIState(false);
    return true;
}

// The one place that writes the three pointers. Setting them together keeps the input poll from
// pairing a new player with the old one's footballer or goalkeeper form.
void TeamController::SetControlled(const IReadOnlyBasePlayer* player) {
    _controlledPlayer = player;
    _controlledFootballer = player != nullptr ? player->AsSoccerPlayer() : nullptr;
    _controlledGoalkeeper = player != nullptr ? player->AsGoalKeeper() : nullptr;
}

// Lets go in dependency order: first the ticker, then the role lists that point into the
// teammates, then the teammates. The controlled player is cleared directly because
// TrySetControlledPlayer would ask the old footballer for its index. Listeners hear of the change
// only if somebody was controlled.
void TeamController::ReleaseMatch() {
    if (_ticker) {
        _ticker->_owner = nullptr;
        if (_runner != nullptr && _runner->IsRunning())
            _runner->RemoveGlobal(*_ticker);
        _ticker.reset();
    }
    _runner = nullptr;  // the runner may go before this controller's scene object does
    ClearRoleLists();
    _teamMateAIControllers.clear();
    _mateFootballers.clear();
    _chaserSent = false;
    _team = nullptr;
    _teamManager = nullptr;
    if (_controlledPlayer != nullptr) {
        SetControlled(nullptr);  // not read: it went with the runner's objects
        ControlledPlayerChanged.Invoke(nullptr);
    }
}

bool TeamController::TryGetTeamInputData(TeamInputData& data) {
    // Cleared first because the filling step leaves slots without a writer untouched.
    data = TeamInputData{};
    FillClearedTeamInputData(data);
    return true;
}

void TeamController::FillClearedTeamInputData(TeamInputData& data) {
    // Stays -1 when a goalkeeper or nobody is steered, so no index matches and every teammate
    // present thinks.
    int c = -1;
    if (_controlledFootballer != nullptr)
        c = _controlledFootballer->PlayerIndex();
    // Thinking is a pass of its own, so the teammates have all decided before any input is
    // written. With footballer 2 of four steered, 0, 1 and 3 think.
    for (int i = 0; i < static_cast<int>(_teamMateAIControllers.size()); ++i)
        if (i != c && _teamMateAIControllers[i])
            _teamMateAIControllers[i]->Think();
    if (_controlledGoalkeeper != nullptr && _directGoalkeeperController != nullptr &&
        _directGoalkeeperController->IsInitialized())
        _directGoalkeeperController->PopulateTeamInputData(data);
    for (int i = 0; i < static_cast<int>(_teamMateAIControllers.size()); ++i) {
        if (i == c && _directSoccerPlayerController != nullptr && _directSoccerPlayerController->IsInitialized() &&
            _controlledPlayer != nullptr)
            _directSoccerPlayerController->PopulateTeamInputData(data);
        else if (PlayerInputData* slot = data.Slot(i); slot != nullptr && _teamMateAIControllers[i])
            _teamMateAIControllers[i]->WriteSoccerPlayerInputData(*slot);
    }
}

void TeamController::SetTargetPosition(int idx, glm::vec3 position) {
    if (idx >= 0 && idx < static_cast<int>(_teamMateAIControllers.size()) && _teamMateAIControllers[idx])
        _teamMateAIControllers[idx]->SetTargetPosition(position, false);
}

HeatmapLayer TeamController::GetTargetHeatmapLayer(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(_teamMateAIControllers.size()) || !_teamMateAIControllers[idx])
        return HeatmapLayer{};
    return _teamMateAIControllers[idx]->TargetHeatmapLayer();
}

// Draws evenly, then moves a draw of the excluded footballer to a neighbour by coin toss. With
// four teammates and 0 excluded, a draw of 0 becomes 1 or 3, so those come up 3 times in 8 each
// and 2 comes up 2 in 8. The result is null when there are no teammates or the chosen slot is
// empty.
const IReadOnlySoccerPlayer* TeamController::GetRandomPlayer(const IReadOnlySoccerPlayer* excludedPlayer) const {
    int n = static_cast<int>(_teamMateAIControllers.size());
    if (n == 0)
        return nullptr;
    int e = excludedPlayer != nullptr ? excludedPlayer->PlayerIndex() : -1;
    int k = Random::Main().Range(n);
    if (k == e) {
        if (Random::Main().Range(2) != 0)
            k = (e + 1) % n;
        else
            k = e == 0 ? n - 1 : e - 1;
    }
    return _teamMateAIControllers[k] ? &_teamMateAIControllers[k]->Footballer() : nullptr;
}

bool TeamController::TryGetAIUserSoccerPlayerController(IAIUserController*& controller) const {
    controller = _directSoccerPlayerController != nullptr ? _directSoccerPlayerController->AsAIUserController() : nullptr;
    return controller != nullptr;
}

bool TeamController::IsMatchRunning() const {
    ILocalClient* client = ClientMatchSystems::LocalClient;
    if (client == nullptr || !client->IsFusionRunningAndUserSpawned())
        return false;
    const IReadOnlyGameMode* mode = client->GameMode();  // looked up once: it finds the user's game mode
    const IMatchStatus* status = mode != nullptr ? mode->MatchStatus() : nullptr;
    return status != nullptr && status->MatchState() == MatchStateName::Running;
}

void TeamController::FixedUpdateNetwork() {
    if (!IsMatchRunning())
        return;
    UpdateArchetypeDistribution();
    UpdateStrayBallChaser();
    if (runPositioningPass)
        StateMachineUpdate();
}

void TeamController::SetBTClosest(const IReadOnlySoccerPlayer* player) {
    // The flag is needed beside the pointer because null is itself a mark that can be sent: after
    // the teammates are remade, a first null must still reach them.
    if (_chaserSent && player == _sentChaser)
        return;  // every teammate already holds this mark
    _chaserSent = true;
    _sentChaser = player;
    for (auto& mate : _teamMateAIControllers)
        if (mate)
            mate->SetIsClosestToStrayBall(player != nullptr && &mate->Footballer() == player);
}

void TeamController::UpdateStrayBallChaser() {
    IClientPlayingFieldLocator* locator = client::MatchSystems::PlayingFieldLocator();
    const IReadOnlySoccerBall* ball = locator != nullptr ? locator->GetSoccerBall() : nullptr;
    // Without a ball or team the last mark stays as it was.
    if (ball == nullptr || _team == nullptr)
        return;
    BallState state = ball->GetState();
    if (ball->HasOwner() || ball->GetPassingTarget() != nullptr || state == BallState::MagnetPass ||
        state == BallState::TornadoCollect || state == BallState::TornadoSpin) {
        // An owned, passed or specially moving ball is not loose, so nobody keeps the mark.
        SetBTClosest(nullptr);
        return;
    }
    float distance = 0;
    const IReadOnlySoccerPlayer* nearest =
        _team->GetNearestPlayer(ball->Position(), distance, _controlledFootballer,
                                ActionStateKey::Stunned, std::numeric_limits<float>::max());
    // When the search finds nobody, the previous chaser keeps the mark.
    if (nearest != nullptr)
        SetBTClosest(nearest);
}

void ChaseBallTeamMate::Think() {
    // Reset first, so every early return below leaves the footballer standing still.
    _input = PlayerInputData{};
    if (!_active)
        return;
    std::optional<glm::vec3> goal = _target;
    // The ball replaces the assigned place while chasing. The place itself is kept, so losing the
    // mark sends the footballer back to it.
    if (_chaser) {
        IClientPlayingFieldLocator* locator = client::MatchSystems::PlayingFieldLocator();
        const IReadOnlySoccerBall* ball = locator != nullptr ? locator->GetSoccerBall() : nullptr;
        goal = ball != nullptr ? std::optional(ball->Position()) : std::nullopt;
    }
    if (!goal)
        return;
    glm::vec3 to = *goal - _footballer.Position();
    // Height is dropped, so a ball in the air is chased to the spot beneath it.
    glm::vec2 flat(to.x, to.z);
    float length = glm::length(flat);
    // Both arrival distances are above zero, so this also keeps the division below from dividing
    // by zero.
    if (length < (_chaser ? kChaseArrival : kPlaceArrival))
        return;
    _input.MovementDirection = flat / length;
    // Speed eases off near the goal: 1.5 m from its place gives 1.5 / 3 = 0.5, while a chaser runs
    // at full strength until 1 m from the ball.
    _input.MovementMagnitude = std::min(1.0f, length / (_chaser ? 1.0f : kPlaceEaseDistance));
}

}  // namespace orvo
