/*
 * Turns polled match state into events. Initialize supplies the runner and the manager; from then
 * on each network tick compares first the ball, then the local user's figures and footballers,
 * with the values kept from the tick before, raises an event for a difference and stores the new
 * values. The Notify methods bypass this comparison and raise their event at once. Listeners run
 * synchronously inside these calls and may change what is being compared, so the order of reading,
 * raising and storing matters throughout.
 */
#include "match/client/client_event_manager.h"

#include "engine/net/network_runner.h"
#include "match/client/local_client_manager.h"
#include "match/core/bridge/gameplay_result.h"
#include "match/core/shared/match_records.h"

namespace orvo {

ORVO_REGISTER(MPClientEventManager) {}

void MPClientEventManager::BaseUserStats::Reset() {
    SuccessfulTackles = SuccessfulPasses = SkillMoves = AbilitiesUsed = TacklesReceived = KnockOuts = 0;
    Footballers = {};
    OtherFootballers.clear();
}

void MPClientEventManager::BaseUserStats::Update(const IMPTeamMatchStats::TeamFigures& figures) {
    // Uses the same conversion as `rose` in UserEvents. If the two differed, a stored count could
    // stay below the figure and raise its event on every tick.
    auto at = [&](MatchResultType type) { return static_cast<std::int32_t>(figures[static_cast<std::size_t>(type)]); };
    SuccessfulTackles = at(MatchResultType::SuccessfulTackles);
    SuccessfulPasses = at(MatchResultType::SuccessfulPasses);
    SkillMoves = at(MatchResultType::SkillsTriggerTotalCount);
    AbilitiesUsed = at(MatchResultType::AbilitiesTriggerTotalCount);
    TacklesReceived = at(MatchResultType::TotalTacklesReceived);
    KnockOuts = at(MatchResultType::TotalKnockOuts);
}

MPClientEventManager::MPClientEventManager() {
    // The newest object takes over both global slots; the destructor clears a slot only if it
    // still points here, so an older object dying late doesn't remove its successor.
    _instance = this;
    _isBallInGoalBoundaries = false;
    ClientMatchSystems::ClientGameplayEvents = this;
    _baseUserStats.Reset();
}

MPClientEventManager::~MPClientEventManager() {
    if (_instance == this)
        _instance = nullptr;
    if (ClientMatchSystems::ClientGameplayEvents == this)
        ClientMatchSystems::ClientGameplayEvents = nullptr;
}

// Both are borrowed and must outlive the ticks. Before this call FixedUpdateNetwork does nothing
// and TryGetPlayerFromID answers null.
void MPClientEventManager::Initialize(NetworkRunner& runner, LocalClientManager& manager) {
    _runner = &runner;
    _manager = &manager;
}

const IReadOnlyBasePlayer* MPClientEventManager::TryGetPlayerFromID(NetworkBehaviourID id) const {
    if (_runner == nullptr || id.IsNone())
        return nullptr;
    // Also null when the behaviour found is not a footballer, so listeners that receive a scorer
    // must accept null.
    return dynamic_cast<const IReadOnlyBasePlayer*>(_runner->FindBehaviour(id));
}

void MPClientEventManager::FixedUpdateNetwork() {
    // BallEvents and UserEvents use _manager without testing it and rely on this gate.
    if (_manager == nullptr || !_manager->IsFusionRunningAndUserSpawned())
        return;
    BallEvents();
    UserEvents();
}

void MPClientEventManager::BallEvents() {
    IClientPlayingFieldLocator* locator = client::MatchSystems::PlayingFieldLocator();
    if (_soccerBall == nullptr) {
        _soccerBall = locator != nullptr ? locator->GetSoccerBall() : nullptr;
        if (_soccerBall == nullptr) {
            _soccerBallState = BallState::Idle;
            return;
        }
        // The first sight of the ball only sets the baseline. An owner or state it already has
        // raises no event, since nothing was seen to change.
        _soccerBallOwner = _soccerBall->Owner();
        _soccerBallState = _soccerBall->GetState();
    }
    const IReadOnlyBasePlayer* owner = _soccerBall->Owner();
    if (owner != _soccerBallOwner) {
        // Copied because the member is overwritten before the listeners run; they get both the old
        // and the new owner, and either may be null.
        const IReadOnlyBasePlayer* previous = _soccerBallOwner;
        _soccerBallOwner = owner;
        PossessionChangedEvent.Invoke(previous, owner);
    }
    BallState state = _soccerBall->GetState();
    // Raised on entering Shot, not while it lasts, and ahead of BallStateChangedEvent. If the shot
    // data isn't available on that tick, the event is skipped and not tried again, because the
    // state is stored below.
    if (state == BallState::Shot && _soccerBallState != BallState::Shot) {
        ShotData shot;
        if (_soccerBall->TryGetShotInfo(shot))
            ShotTakenEvent.Invoke(shot);
    }
    if (_soccerBallState != state) {
        BallStateChangedEvent.Invoke(_soccerBallState, state);
        _soccerBallState = state;
    }
    const IMatchStatus* status = _manager->MatchStatus();
    // Goal bounds matter only while a goal is being shown. Clearing the flag in every other state
    // lets the next goal raise its event again.
    if (status == nullptr || status->MatchState() != MatchStateName::GoalScored) {
        _isBallInGoalBoundaries = false;
        return;
    }
    const IReadOnlyGoal* home = locator->GetFriendlyGoal(TeamSide::Home);
    const IReadOnlyGoal* away = locator->GetFriendlyGoal(TeamSide::Away);
    if (home == nullptr || away == nullptr)
        return;
    glm::vec3 position = _soccerBall->Position();
    bool inside = home->IsPositionInGoalBounds(position) || away->IsPositionInGoalBounds(position);
    // Only a crossing counts. A ball resting in the goal raises one event; one that leaves and
    // comes back during the same GoalScored state raises a second.
    if (inside == _isBallInGoalBoundaries)
        return;
    _isBallInGoalBoundaries = inside;
    if (inside) {
        const GoalScoredData& goal = status->LastGoalScoredData();
        BallEnteredGoalBoundsEvent.Invoke(goal.ScoringTeam, position, TryGetPlayerFromID(goal.ScoringPlayer));
    }
}

void MPClientEventManager::UserEvents() {
    const IBaseUser* user = _manager->User();
    if (user == nullptr)
        return;
    const IMPTeamMatchStats* stats = user->TeamMatchStats();
    // One read of the figures for the comparisons; the update reads again only when an event was raised, as
    // its listener may have booked more.
    const IMPTeamMatchStats::TeamFigures figures = stats != nullptr ? stats->Figures() : IMPTeamMatchStats::TeamFigures{};
    bool raised = false;
    // A rise of any size gives one event: with 2 seen and 5 now, it is raised once and the
    // baseline moves to 5. A lower figure raises nothing. Without statistics the answer is false.
    auto rose = [&](std::int32_t seen, MatchResultType type) {
        return stats != nullptr && seen < static_cast<std::int32_t>(figures[static_cast<std::size_t>(type)]);
    };
    const bool tackled = rose(_baseUserStats.TacklesReceived, MatchResultType::TotalTacklesReceived);
    const bool knockedOut = rose(_baseUserStats.KnockOuts, MatchResultType::TotalKnockOuts);
    // The controlled footballer as it is before any listener runs, asked only when an event carries it.
    const IReadOnlyBasePlayer* controlled = nullptr;
    if (tackled || knockedOut) {
        ITeamController* controller = _manager->GetTeamController(user->LocalTeamSide());
        controlled = controller != nullptr ? controller->ControlledPlayer() : nullptr;
    }
    // Events in this method go through here so that `raised` is set; invoking one directly would
    // leave the final update with figures from before its listeners ran.
    auto raise = [&](const auto& event, const auto&... args) {
        raised = true;
        event.Invoke(args...);
    };
    if (stats != nullptr) {
        if (rose(_baseUserStats.SuccessfulTackles, MatchResultType::SuccessfulTackles))
            raise(SuccessfulTackleEvent, *user);
        if (rose(_baseUserStats.SuccessfulPasses, MatchResultType::SuccessfulPasses))
            raise(SuccessfulPassEvent, *user);
        if (rose(_baseUserStats.SkillMoves, MatchResultType::SkillsTriggerTotalCount))
            raise(SkillPerformedEvent, *user);
        if (rose(_baseUserStats.AbilitiesUsed, MatchResultType::AbilitiesTriggerTotalCount))
            raise(AbilityPerformedEvent, *user);
        if (tackled)
            raise(PlayerReceivedTackleEvent, controlled);
        if (knockedOut)
            raise(PlayerKnockedOutEvent, controlled);
    }
    const ITeamManager* teams = user->TeamManager();
    const IReadOnlyTeam* team = teams != nullptr ? teams->GetITeam(user->LocalTeamSide()) : nullptr;
    if (team != nullptr) {
        // Counted once: a footballer gone during a listener is answered as null and skipped.
        const int count = std::min(team->PlayerCount(), 4);
        for (int i = 0; i < count; ++i) {
            const IReadOnlySoccerPlayer* footballer = team->GetSoccerPlayer(i);
            // The stored flags of a skipped footballer stay as they were, so a cooldown that ends
            // meanwhile is still reported when he is back.
            if (footballer == nullptr)
                continue;
            // Keyed by the footballer's own index, not by `i`, so his history follows him if the
            // team's order changes. The reference stays valid during the loop, as neither the
            // array nor a map moves its elements.
            BaseUserStats::PerFootballer& seenOf = _baseUserStats.Of(footballer->PlayerIndex());
            std::array<bool, 3>& flags = seenOf.cooldowns;
            const IReadOnlyAbility* ability = footballer->Ability();
            // No ability reads as a full ratio, so such a footballer stores false below and has no
            // cooldown to finish.
            float abilityRatio = ability != nullptr ? ability->GetCooldownRatio() : 1.0f;
            bool skill = footballer->IsSkillInCooldown();
            bool tackle = footballer->IsSlideTackleCoolingDown();
            bool notified = false;
            // The flag is last tick's state. A ratio going from 0.8 to 1 finds it true and raises
            // once; storing false then keeps later ticks quiet. A footballer seen for the first
            // time has false flags, so he isn't announced as ready.
            if (flags[0] && abilityRatio >= 1) {
                raise(AbilityReadyEvent, *footballer);
                skill = footballer->IsSkillInCooldown();  // a listener may have changed it
                tackle = footballer->IsSlideTackleCoolingDown();
            }
            if (flags[1] && !skill) {
                raise(SkillReadyEvent, *footballer);
                notified = true;
            }
            // After AbilityReadyEvent `tackle` is already fresh, so another read is needed only if
            // SkillReadyEvent was just raised.
            if (flags[2] && !(notified ? footballer->IsSlideTackleCoolingDown() : tackle)) {
                raise(TackleReadyEvent, *footballer);
                notified = true;
            }
            if (notified) {  // what the flags keep is read after the listeners, as they may change it
                skill = footballer->IsSkillInCooldown();
                tackle = footballer->IsSlideTackleCoolingDown();
            }
            // abilityRatio is still the value from before the listeners. An ability cooldown that
            // one of them starts is recorded on the next tick, if it is still running.
            flags = {abilityRatio < 1, skill, tackle};
            InputActionName& seen = seenOf.actionName;
            InputActionName charging = footballer->ChargingActionName();
            // Compares with the last action, so holding Shoot for many ticks raises one event, and
            // Shoot, None, Shoot raises two. Other actions are only recorded, which is what makes
            // the next Shoot count as new.
            if (charging != seen) {
                if (charging == InputActionName::Shoot)
                    raise(StartChargeShotEvent, *footballer);
                seen = charging;
            }
        }
    }
    // Whatever a listener books during this tick joins the baseline without an event of its own:
    // seen 2, read 3, booked up to 4 ends at 4 after one event. Without statistics the old counts
    // stay for the next comparison.
    if (stats != nullptr)
        _baseUserStats.Update(raised ? stats->Figures() : figures);
}

void MPClientEventManager::NotifyMatchComplete() {
    MatchCompleteEvent.Invoke();
}

// The scorer is looked up at the time of the call, so an id that is none or no longer found
// reaches the listeners as null; the scoring team is passed on regardless.
void MPClientEventManager::NotifyGoalScoredMatchStateChanged(TeamSide scoringTeam, NetworkBehaviourID scorer) {
    GoalScoredMatchStateEvent.Invoke(scoringTeam, TryGetPlayerFromID(scorer));
}

void MPClientEventManager::NotifyGoalCelebrate(TeamSide scoringTeam, NetworkBehaviourID scorer) {
    GoalCelebrationEvent.Invoke(scoringTeam, TryGetPlayerFromID(scorer));
}

// This and the relays below keep no state and filter nothing: calling one twice raises its event
// twice, so the caller must call once per step of the match flow.
void MPClientEventManager::NotifyEnteredWaitForKickoff(TeamSide kickOffSide) {
    WaitForKickOffEvent.Invoke(kickOffSide);
}

void MPClientEventManager::NotifyReadyForKickoff(TeamSide kickOffSide) {
    ReadyForKickOffEvent.Invoke(kickOffSide);
}

void MPClientEventManager::NotifyKickOff(bool isFirstKickOff, TeamSide kickOffSide) {
    KickOffEvent.Invoke(isFirstKickOff, kickOffSide);
}

void MPClientEventManager::NotifyMatchSetupComplete(TeamSide firstKickOffSide, bool isTutorial) {
    MatchSetupCompleteEvent.Invoke(firstKickOffSide, isTutorial);
}

}  // namespace orvo
