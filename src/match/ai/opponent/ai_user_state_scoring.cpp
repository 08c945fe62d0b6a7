/*
 * Plays the computer opponent by scores, with one state for attacking and one for defending. On
 * each update a state rates its possible actions from positions, charge times and settings, lets
 * ScoringHelper pick one from the table and carries it out through the controller. A shot,
 * clearance or tackle takes two actions, start and release, joined by a charging flag that also
 * changes how other actions score. Both states listen for possession changes while active, and
 * leaving them lets go of a held shot or tackle.
 */
#include "match/ai/opponent/ai_user_state_scoring.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "match/ai/movement/heatmap_movement.h"
#include "match/ai/opponent/ai_user_state_attack.h"
#include "match/ai/settings/i_ai_user_settings.h"
#include "match/core/field/field_boundaries.h"

namespace orvo::ai {

namespace {

// Deadlines and charge start times are points on this clock, whereas the ability interval holds
// seconds left and is counted down by DeltaTime.
double Now() { return Clock::Main().RealTime(); }
float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Reports a free line when there are no opponents to ask. Two equal points would make the division
// 0 / 0, so they get a zero direction instead.
bool HasNoBlocker(const IReadOnlyTeam* opponents, glm::vec3 from, glm::vec3 to) {
    glm::vec3 delta = to - from;
    float length = glm::length(delta);
    Ray ray{from, length > 0 ? delta / length : glm::vec3(0.0f)};
    return opponents == nullptr || !opponents->HasPlayerBlockingRaycast(ray, length, 1.0f);
}

// Drops the height and maps world x and z to x and y: from the origin to (3, 5, 4) gives (0.6,
// 0.8). Points that almost coincide on the ground give a zero vector, which avoids dividing by
// zero.
glm::vec2 NormalisedPlanar(glm::vec3 from, glm::vec3 to) {
    glm::vec2 d(to.x - from.x, to.z - from.z);
    float length = glm::length(d);
    return length > 0.00001f ? d / length : glm::vec2(0.0f);
}

/// The shared ability score of both states: 0 while the interval runs (which it shortens by the frame).
float AbilityScore(const AbilityContext& match, const IReadOnlySoccerPlayer* player, const IAIUserSettings* settings,
                   float& intervalTimer, glm::vec2& direction) {
    // The call that takes the timer past zero still returns 0: 0.01 left and a 0.016 frame give
    // -0.006, and the next call scores. Call it once per frame, as each call takes off a whole
    // frame.
    if (intervalTimer > 0) {
        intervalTimer -= Clock::Main().DeltaTime();
        return 0.0f;
    }
    if (player == nullptr || settings == nullptr || !player->HasAbility() || player->Ability() == nullptr ||
        !player->CanPerformAbility() || !player->Ability()->CanUseAbility()) {
        return 0.0f;
    }
    return AbilitiesHelper::GetAbilityScoring(match, *player->Ability(), *player, *settings, direction);
}

}  // namespace

// ---- Attacking ----

void AIUser_State_Attack_Scoring::Init(const std::shared_ptr<StateMachineData>& data) {
    LocalAIUserState::Init(data);
    _aiUserController = _aiUserData != nullptr ? _aiUserData->AIUserController : nullptr;
}

void AIUser_State_Attack_Scoring::OnEnter() {
    AddPossessionListener();
    _decisionCooldownTimer = Now() + _aiUserData->AIUserSettings->StartAttackReaction();
    _abilityIntervalTimer = 0;
}

void AIUser_State_Attack_Scoring::OnExit() {
    RemovePossessionListener();
    // The state object outlives the visit, so a flag left set would zero StartShoot, passes and
    // skill on the next entry.
    if (_isChargingShot) {
        ExecuteShootRelease();
    }
}

void AIUser_State_Attack_Scoring::Update() {
    if (_aiUserData == nullptr || _aiUserController == nullptr) {
        return;
    }
    if (_decisionCooldownTimer < Now()) {
        ExecuteMove();
    }
    _decisionCooldownTimer = Now() + _aiUserData->AIUserSettings->AttackDecisionCooldown();
    Execute(ScoringHelper::SelectActionFromScores(*_aiUserData->AIUserSettings, BuildScores()));
}

float AIUser_State_Attack_Scoring::UseAbilityScore() {
    return AbilityScore(Abilities(), _aiUserController->ControlledPlayer(), _aiUserData->AIUserSettings,
                        _abilityIntervalTimer, _abilityDir);
}

ScoreTable AIUser_State_Attack_Scoring::BuildScores() {
    const IAIUserSettings& s = *_aiUserData->AIUserSettings;
    const IReadOnlySoccerPlayer* c = _aiUserController->ControlledPlayer();
    const ISharedPlayingFieldLocator* locator = Locator();
    bool charging = _isChargingShot || _isChargingClearBall;
    double now = Now();
    ScoreTable table;
    table.Set(ScoringActions::MoveToGoal, s.AttackMoveScore());
    float startShoot = 0;
    if (!charging && c != nullptr) {
        FieldRect area = Field().GetGoalAreaBoundaries(MySide() == TeamSide::Home ? TeamSide::Away : TeamSide::Home);
        // t is 1 at the line g and falls linearly to 0 at x = 0: with g at -40, a footballer at x
        // = -30 gets 1 - 10 / 40 = 0.75. One at x = 20 gets -0.5, which goes to the curve
        // unclamped.
        float g = area.x + area.width;
        float t = g != 0 ? 1.0f - std::fabs(g - c->Position().x) / std::fabs(g) : 0.0f;
        startShoot = s.ShootBuildupFromCurve(t);
    }
    table.Set(ScoringActions::StartShoot, startShoot);
    float releaseShoot = 0;
    if (_isChargingShot && !_isChargingClearBall) {
        // Grows from 0 to 1 between the two release times: with 0.2 and 0.6 seconds, a shot held
        // for 0.5 scores 0.3 / 0.4 = 0.75. The two times must differ, or this divides by zero.
        releaseShoot = Clamp01(static_cast<float>(now - _shootBuildupStartTime - s.ShootReleaseMinTime()) /
                               (s.ShootReleaseMaxTime() - s.ShootReleaseMinTime()));
    }
    table.Set(ScoringActions::ReleaseShoot, releaseShoot);

    float reactOpp = 0;
    float reactTackle = 0;
    const IReadOnlyTeam* opponents = _aiUserData->OpponentTeam;
    const IReadOnlyBasePlayer* oppControlled = opponents != nullptr ? opponents->ControlledPlayer() : nullptr;
    const IReadOnlySoccerPlayer* o = oppControlled != nullptr ? oppControlled->AsSoccerPlayer() : nullptr;
    if (o != nullptr && c != nullptr) {
        reactTackle = o->IsChargingTackle() || o->GetCurrentActionStateKey() == ActionStateKey::Tackle ? 1.0f : 0.0f;
        float reactDistance = s.OpponentReactDistance();
        // Nearness runs from 0 at reactDistance to 1 at contact: 1 away with a distance of 4 gives
        // 0.75. ClearBallReleaseReactScore is already multiplied in, so that setting weighs on
        // passing and skill as well.
        reactOpp = Clamp01((reactDistance - glm::distance(c->Position(), o->Position())) / reactDistance) *
                   s.ClearBallReleaseReactScore();
    }
    // Without pressure this is 0, which rules out passing. With weights 0.6 and 0.5, a tackling
    // opponent and reactOpp at 0.4 give 0.6 + 0.2 = 0.8.
    float basePass =
        charging ? 0.0f : Clamp01(s.PassTackleReactScore() * reactTackle + s.PassOpponentProximityScore() * reactOpp);
    const IReadOnlyGoal* goal = locator != nullptr ? locator->GetOppositionGoal(MySide()) : nullptr;
    const IReadOnlyTeam* mine = _aiUserData->MyTeam;
    // There are four pass keys, so a fifth player must not be reached: PassToP1 + 4 is no pass
    // key.
    int count = mine != nullptr ? std::min(mine->PlayerCount(), 4) : 0;
    for (int i = 0; i < count; ++i) {
        const IReadOnlySoccerPlayer* p = mine->GetSoccerPlayer(i);
        float score = 0;
        if (p != c && basePass > 0 && p != nullptr && c != nullptr && !charging) {
            // The home side attacks toward smaller x, so a team-mate is ahead of it when its x is
            // lower; for the away side it is the reverse.
            bool ahead = MySide() == TeamSide::Home ? p->Position().x < c->Position().x
                                                    : p->Position().x > c->Position().x;
            float toPlayer = ahead ? s.PassToAheadTeammateScore() : 0.0f;
            if (HasNoBlocker(opponents, c->Position(), p->Position())) {
                toPlayer += s.PassToTeammateLineOfSight();
            }
            if (goal != nullptr && HasNoBlocker(opponents, p->Position(), goal->Position())) {
                toPlayer += s.PassToTeammateLineOfSightGoal();
            }
            // The bonuses are capped at 1 but the sum is not: basePass 0.8 with bonuses 0.3 + 0.4
            // + 0.5 gives 0.8 + 1 = 1.8, so a well placed receiver can outscore actions limited to
            // 1.
            score = basePass + Clamp01(toPlayer);
        }
        // Relies on the four pass keys having consecutive values; Execute subtracts PassToP1 again
        // to get the index.
        table.Set(static_cast<ScoringActions>(static_cast<int>(ScoringActions::PassToP1) + i), score);
    }
    float skill = 0;
    if (!charging && c != nullptr && !c->IsSkillInCooldown() && c->GetCurrentActionStateKey() != ActionStateKey::Skill) {
        skill = Clamp01(s.SkillTackleReactScore() * reactTackle + s.SkillOpponentProximityScore() * reactOpp);
    }
    table.Set(ScoringActions::Skill, skill);
    float startClear = 0;
    if (!_isChargingShot && c != nullptr) {
        float e = Field().GetGoalAreaBoundaries(MySide()).x;
        float d = std::fabs(e - c->Position().x);
        // The factor is 1 at the line e and 0 from DistToClearBall on: 4 away with a limit of 10
        // gives 0.6. Only the distance along x counts.
        startClear = Clamp01((s.DistToClearBall() - d) / s.DistToClearBall()) * s.StartClearBallScore();
    }
    table.Set(ScoringActions::StartClear, startClear);
    float releaseClear = 0;
    if (_isChargingClearBall) {
        // Holding time and pressure add up: with limits of 0.3 and 0.8 seconds, 0.55 held gives
        // 0.5, and an opponent close by raises it. The inner clamp stops at 0, so pressure can
        // prompt a release before the minimum time.
        releaseClear =
            Clamp01(Clamp01(static_cast<float>(now - _clearBallStartChargeTime - s.ClearBallReleaseMinTime()) /
                            (s.ClearBallReleaseMaxTime() - s.ClearBallReleaseMinTime())) +
                    s.ClearBallReleaseReactScore() * reactOpp);
    }
    table.Set(ScoringActions::ReleaseClear, releaseClear);
    table.Set(ScoringActions::UseAbility, UseAbilityScore());
    return table;
}

void AIUser_State_Attack_Scoring::Execute(ScoringActions action) {
    switch (action) {
        case ScoringActions::UseAbility:
            // The interval restarts only when the ability is chosen, so losing to another action
            // costs no waiting time.
            _abilityIntervalTimer = _aiUserData->AIUserSettings->AbilityAttemptInterval();
            _aiUserController->ExecuteAbility(_abilityDir);
            break;
        case ScoringActions::MoveToGoal: ExecuteMove(); break;
        case ScoringActions::StartShoot: ExecuteShootBuildup(); break;
        case ScoringActions::ReleaseShoot: ExecuteShootRelease(); break;
        case ScoringActions::PassToP1:
        case ScoringActions::PassToP2:
        case ScoringActions::PassToP3:
        case ScoringActions::PassToP4:
            ExecutePassToPlayer(static_cast<int>(action) - static_cast<int>(ScoringActions::PassToP1));
            break;
        case ScoringActions::Skill: ExecuteSkill(); break;
        case ScoringActions::StartClear: ExecuteClearBallCharge(); break;
        case ScoringActions::ReleaseClear: ExecuteClearBallRelease(); break;
        default: break;
    }
}

void AIUser_State_Attack_Scoring::ExecuteMove() {
    const IReadOnlySoccerPlayer* c = _aiUserController->ControlledPlayer();
    const ISharedPlayingFieldLocator* locator = Locator();
    const IReadOnlyGoal* goal = locator != nullptr ? locator->GetOppositionGoal(MySide()) : nullptr;
    if (c == nullptr || goal == nullptr) {
        return;
    }
    glm::vec3 target = Field().ClampOutsideGoalArea(goal->GetClosestPosition(c->Position()));
    HeatmapLayer sideLayers = HeatmapLayer::GoalKeeper | HeatmapLayer::Border |
                              (MySide() == TeamSide::Home ? HeatmapLayer::ToAwayGoal : HeatmapLayer::ToHomeGoal);
    // Near the target the footballer heeds the layers of both teams and drifts to the heatmap's
    // low point; further out it heeds only the opponents' layers and steers at the target. Its own
    // heat layer is left out, as its own heat would otherwise sway it.
    if (glm::distance(target, c->Position()) <= _aiUserData->AIUserSettings->ShootBuildupMinDist()) {
        SetUseLayers(*c, PlayerLayersWithout(kHomePlayerLayers | kAwayPlayerLayers, c->SelfHeatLayer()) | sideLayers);
        _aiUserController->MoveToHeatmapLowPoint(1.0f);
    } else {
        HeatmapLayer others = MySide() == TeamSide::Home ? kAwayPlayerLayers : kHomePlayerLayers;
        SetUseLayers(*c, PlayerLayersWithout(others, c->SelfHeatLayer()) | sideLayers);
        if (_aiUserData->Heatmap != nullptr) {
            _aiUserController->UpdateMovementValues(LocalSoccerAIStateUtils::DirectedMovement(
                *c, *_aiUserData->Heatmap, target, _aiUserData->AIUserSettings->DirectedMovementAvoidance(), 1.0f));
        }
    }
}

void AIUser_State_Attack_Scoring::ExecuteShootBuildup() {
    _isChargingShot = true;
    // x and y get separate random draws, and the release draws again, so the direction given there
    // can differ from this one.
    float x = _aiUserData->AIUserSettings->ShootingDirectionInputX(Random::Main().Value());
    float y = _aiUserData->AIUserSettings->ShootingDirectionInputY(Random::Main().Value());
    _aiUserController->StartShootCharge({x, y});
    _shootBuildupStartTime = static_cast<float>(Now());
}

void AIUser_State_Attack_Scoring::ExecuteShootRelease() {
    // Cleared before the controller is called, so an OnExit that runs inside that call does not
    // release the shot a second time.
    _isChargingShot = false;
    float x = _aiUserData->AIUserSettings->ShootingDirectionInputX(Random::Main().Value());
    float y = _aiUserData->AIUserSettings->ShootingDirectionInputY(Random::Main().Value());
    _aiUserController->ExecuteShoot({x, y});
}

void AIUser_State_Attack_Scoring::ExecutePassToPlayer(int index) {
    const IReadOnlySoccerPlayer* c = _aiUserController->ControlledPlayer();
    const IReadOnlySoccerPlayer* p = _aiUserData->MyTeam != nullptr ? _aiUserData->MyTeam->GetSoccerPlayer(index)
                                                                     : nullptr;
    if (c == nullptr || p == nullptr) {
        return;
    }
    _aiUserController->ExecutePass(NormalisedPlanar(c->Position(), p->Position()));
}

void AIUser_State_Attack_Scoring::ExecuteSkill() {
    const IReadOnlySoccerPlayer* c = _aiUserController->ControlledPlayer();
    if (c != nullptr) {
        glm::vec3 f = c->Forward();
        _aiUserController->ExecuteSkill({f.x, f.y});
    }
}

void AIUser_State_Attack_Scoring::ExecuteClearBallCharge() {
    const IReadOnlySoccerPlayer* c = _aiUserController->ControlledPlayer();
    const ISharedPlayingFieldLocator* locator = Locator();
    const IReadOnlyGoal* goal = locator != nullptr ? locator->GetOppositionGoal(MySide()) : nullptr;
    _isChargingClearBall = true;
    _clearBallStartChargeTime = static_cast<float>(Now());
    // Fixed for the whole charge: the release reuses this direction even if the footballer has
    // moved since. Without a footballer or goal it is zero.
    _clearBallDir = c != nullptr && goal != nullptr ? NormalisedPlanar(c->Position(), goal->Position()) : glm::vec2(0);
    _aiUserController->StartClearBallCharge(_clearBallDir);
}

void AIUser_State_Attack_Scoring::ExecuteClearBallRelease() {
    _isChargingClearBall = false;
    _aiUserController->ExecuteClearBall(_clearBallDir);
}

// ---- Defending ----

void AIUser_State_Defend_Scoring::Init(const std::shared_ptr<StateMachineData>& data) {
    LocalAIUserState::Init(data);
    _aiUserController = _aiUserData != nullptr ? _aiUserData->AIUserController : nullptr;
}

void AIUser_State_Defend_Scoring::OnEnter() {
    AddPossessionListener();
    _playerSwitchListener.Dispose();
    if (_aiUserData->TeamController != nullptr) {
        // The callback captures this, so the subscription has to end before the state does. OnExit
        // disposes of it, and the Dispose above covers an entry that had no exit before it.
        _playerSwitchListener = _aiUserData->TeamController->ControlledPlayerChanged.Subscribe(
            [this](const IReadOnlyBasePlayer* player) { OnPlayerSwitch(player); });
    }
    _decisionCooldownTimer = 0;
    _abilityIntervalTimer = 0;
}

void AIUser_State_Defend_Scoring::OnExit() {
    RemovePossessionListener();
    _playerSwitchListener.Dispose();
    if (_isChargingTackle) {
        ExecuteTackleRelease();
    }
}

void AIUser_State_Defend_Scoring::OnPlayerSwitch(const IReadOnlyBasePlayer*) {
    // A switch at 10.0 with a delay of 0.4 blocks StartTackle until 10.4, and a further switch
    // sets the deadline anew.
    _switchTackleTime = Now() + _aiUserData->AIUserSettings->SwitchTackleDelay();
}

void AIUser_State_Defend_Scoring::Update() {
    if (_aiUserData == nullptr || _aiUserController == nullptr) {
        return;
    }
    if (_decisionCooldownTimer < Now()) {
        ExecuteMove();
    }
    _decisionCooldownTimer = Now() + _aiUserData->AIUserSettings->DefendDecisionCooldown();
    Execute(ScoringHelper::SelectActionFromScores(*_aiUserData->AIUserSettings, BuildScores()));
}

// While this ability is active, BuildScores offers no new tackle or switch, and ExecuteMove runs
// at the holder through the Move state.
bool AIUser_State_Defend_Scoring::IsChargingRunActive() const {
    const IReadOnlySoccerPlayer* c = _aiUserController->ControlledPlayer();
    const IReadOnlyAbility* ability = c != nullptr ? c->Ability() : nullptr;
    return ability != nullptr && ability->AbilityType() == AbilityEnum::BruteCharge && ability->IsAbilityActive();
}

bool AIUser_State_Defend_Scoring::IsTackleCooldownOver() const {
    const IReadOnlySoccerPlayer* c = _aiUserController->ControlledPlayer();
    return Now() >= _switchTackleTime && (c == nullptr || !c->IsSlideTackleCoolingDown());
}

float AIUser_State_Defend_Scoring::UseAbilityScore() {
    return AbilityScore(Abilities(), _aiUserController->ControlledPlayer(), _aiUserData->AIUserSettings,
                        _abilityIntervalTimer, _abilityDir);
}

ScoreTable AIUser_State_Defend_Scoring::BuildScores() {
    const IAIUserSettings& s = *_aiUserData->AIUserSettings;
    const IReadOnlySoccerPlayer* c = _aiUserController->ControlledPlayer();
    const ISharedPlayingFieldLocator* locator = Locator();
    const IReadOnlyBasePlayer* h = locator != nullptr ? locator->GetPlayerInPossession() : nullptr;
    bool holderIsKeeper = h != nullptr && h->AsGoalKeeper() != nullptr;
    // 0 here also means that one of the two is missing, so each use of d has to test c and h
    // first.
    float d = c != nullptr && h != nullptr ? glm::distance(c->Position(), h->Position()) : 0.0f;
    bool run = IsChargingRunActive();
    ScoreTable table;
    table.Set(ScoringActions::MoveToTackle, holderIsKeeper ? 1.0f : s.DefendMoveScore());
    float startTackle = 0;
    if (IsTackleCooldownOver() && !_isChargingTackle) {
        float ideal = Random::Main().Range(s.TackleBuildupMinDist(), s.TackleBuildupMaxDist());
        float w = s.TackleBuildupRange();
        if (c != nullptr && h != nullptr && !run && !holderIsKeeper) {
            float x = ideal - d;
            // A parabola with its peak of 1 at the ideal distance. With ideal 3 and range 2, d =
            // 3.5 gives 1 - 2 * 0.25 / 2 = 0.75, and d = 4.5 gives -1.25, cut to 0. Closer than
            // ideal, DefendMoveScore is the floor: d = 1 gives -3, so the floor is used.
            float score = 1.0f - 2.0f * x * x / w;
            if (x < 0 && score < 0) {
                startTackle = 0;
            } else if (x > 0) {
                startTackle = std::max(score, s.DefendMoveScore());
            } else {
                startTackle = score;
            }
        }
    }
    table.Set(ScoringActions::StartTackle, startTackle);
    float releaseTackle = 0;
    if (_isChargingTackle) {
        float ideal = Random::Main().Range(s.TackleReleaseMinDist(), s.TackleReleaseMaxDist());
        if (c != nullptr && h != nullptr) {
            // One half at the ideal distance, rising as the holder gets closer: ideal 2 and range
            // 1 give 1 at d = 1.5 and 0 at d = 2.5.
            releaseTackle = Clamp01((ideal - d) / s.TackleReleaseRange() + 0.5f);
        }
    }
    table.Set(ScoringActions::ReleaseTackle, releaseTackle);
    float baseSwitch = 0;
    if (!_isChargingTackle && c != nullptr && h != nullptr && !run) {
        // Another footballer is considered only when this one's tackle is cooling down or the
        // holder is further away than HangoutMaxDist.
        baseSwitch = c->IsSlideTackleCoolingDown() || d * d > s.HangoutMaxDist() * s.HangoutMaxDist() ? 1.0f : 0.0f;
    }
    const IReadOnlyTeam* mine = _aiUserData->MyTeam;
    int count = mine != nullptr ? std::min(mine->PlayerCount(), 4) : 0;
    for (int i = 0; i < count; ++i) {
        const IReadOnlySoccerPlayer* p = mine->GetSoccerPlayer(i);
        float score = 0;
        if (p != c && baseSwitch > 0 && p != nullptr && !_isChargingTackle && !p->IsChargingTackle() &&
            !p->IsSlideTackleCoolingDown() && h != nullptr) {
            // One half at HangoutMaxDist from the holder, reaching 1 or 0 after 1.5 either way:
            // with a limit of 6, distances of 4.5, 6 and 7.5 give 1, 0.5 and 0.
            score = baseSwitch * Clamp01((s.HangoutMaxDist() - glm::distance(p->Position(), h->Position())) / 3.0f + 0.5f);
        }
        table.Set(static_cast<ScoringActions>(static_cast<int>(ScoringActions::SwitchToP1) + i), score);
    }
    table.Set(ScoringActions::UseAbility, UseAbilityScore());
    return table;
}

void AIUser_State_Defend_Scoring::Execute(ScoringActions action) {
    switch (action) {
        case ScoringActions::MoveToTackle: ExecuteMove(); break;
        case ScoringActions::StartTackle: ExecuteTackleBuildup(); break;
        case ScoringActions::ReleaseTackle: ExecuteTackleRelease(); break;
        case ScoringActions::SwitchToP1:
        case ScoringActions::SwitchToP2:
        case ScoringActions::SwitchToP3:
        case ScoringActions::SwitchToP4:
            ExecuteSwitchPlayer(static_cast<int>(action) - static_cast<int>(ScoringActions::SwitchToP1));
            break;
        case ScoringActions::UseAbility:
            _abilityIntervalTimer = _aiUserData->AIUserSettings->AbilityAttemptInterval();
            _aiUserController->ExecuteAbility(_abilityDir);
            break;
        default: break;
    }
}

void AIUser_State_Defend_Scoring::ExecuteMove() {
    const IReadOnlySoccerPlayer* c = _aiUserController->ControlledPlayer();
    if (c == nullptr) {
        return;
    }
    const ISharedPlayingFieldLocator* locator = Locator();
    const IReadOnlyBasePlayer* h = locator != nullptr ? locator->GetPlayerInPossession() : nullptr;
    ITeamController* team = _aiUserData->TeamController;
    HeatmapLayer targetLayers = team->GetTargetHeatmapLayer(c->PlayerIndex()) | HeatmapLayer::Border;
    if (h == nullptr) {
        SetUseLayers(*c, targetLayers);
        _aiUserController->MoveToHeatmapLowPoint(1.0f);
        return;
    }
    if (h != nullptr && h->AsGoalKeeper() != nullptr) {
        SetUseLayers(*c, PlayerLayersWithout(kHomePlayerLayers | kAwayPlayerLayers, c->SelfHeatLayer()) |
                             HeatmapLayer::Defence | HeatmapLayer::Border);
        _aiUserController->MoveToHeatmapLowPoint(1.0f);
        return;
    }
    if (IsChargingRunActive()) {
        glm::vec3 target = Field().GetPositionInBallBoundaries(h->Position());
        team->SetTargetPosition(c->PlayerIndex(), target);
        SetUseLayers(*c, targetLayers);
        // Move prefers SoccerBall to MoveTarget, so it has to be null here, and the time must be
        // set before SetState because Move reads it on entry. The target is a snapshot: Move does
        // not follow the holder.
        _aiUserData->SoccerBall = nullptr;
        _aiUserData->MoveTarget = target;
        _aiUserData->MoveTime = 0.8f;
        _aiUserData->MoveReachDist = 0.25f;
        _aiUserData->MoveInputMul = 1.0f;
        SetState(LocalAIUserStates::Move, true, true);
        return;
    }
    const IAIUserSettings& s = *_aiUserData->AIUserSettings;
    // Picks a random offset on a ring around the holder and keeps it until the refresh time: draws
    // of 0.25 and 0.5 with distances 2 to 4 give a quarter turn and length 3, about (0, 0, 3). As
    // the offset is stored and not the point, the spot moves with the holder.
    if (_hangoutRefreshCooldown < Now()) {
        float theta = Random::Main().Value() * 6.2831855f;
        float length = s.HangoutMinDist() + Random::Main().Value() * (s.HangoutMaxDist() - s.HangoutMinDist());
        _hangoutDir = glm::vec3(std::cos(theta) * length, 0.0f, std::sin(theta) * length);
        _hangoutRefreshCooldown = Now() + s.HangoutRefreshTime();
        _canDirectedMove = true;
    }
    // A charging footballer goes straight for the holder instead of the offset spot.
    glm::vec3 target = Field().GetPositionInBallBoundaries(_isChargingTackle ? h->Position() : h->Position() + _hangoutDir);
    team->SetTargetPosition(c->PlayerIndex(), target);
    SetUseLayers(*c, targetLayers);
    // Once the target is within TackleBuildupMinDist, directed movement stays off until the next
    // refresh, even if the holder moves away. This keeps the footballer from flipping between two
    // ways of moving at the border.
    if (glm::distance(target, c->Position()) > s.TackleBuildupMinDist() && _canDirectedMove &&
        _aiUserData->Heatmap != nullptr) {
        _aiUserController->UpdateMovementValues(LocalSoccerAIStateUtils::DirectedMovement(
            *c, *_aiUserData->Heatmap, target, s.DirectedMovementAvoidance(), 1.0f));
    } else {
        _aiUserController->MoveToHeatmapLowPoint(1.0f);
        _canDirectedMove = false;
    }
}

void AIUser_State_Defend_Scoring::ExecuteTackleBuildup() {
    _isChargingTackle = true;
    _aiUserController->StartTackleCharge();
}

void AIUser_State_Defend_Scoring::ExecuteTackleRelease() {
    // The flag goes down first for the same reason as with the shot: OnExit releases a tackle that
    // is still marked as charging.
    _isChargingTackle = false;
    _aiUserController->ExecuteTackle();
}

void AIUser_State_Defend_Scoring::ExecuteSwitchPlayer(int index) {
    // The charge is let go first, so the flag does not carry over to the footballer that takes
    // over.
    if (_isChargingTackle) {
        ExecuteTackleRelease();
    }
    const IReadOnlySoccerPlayer* p = _aiUserData->MyTeam != nullptr ? _aiUserData->MyTeam->GetSoccerPlayer(index)
                                                                     : nullptr;
    if (p != nullptr) {
        // The controller gets a position, not a player: it is asked for the footballer closest to
        // the spot where p stands.
        _aiUserController->UpdateSwitchToClosestFootballer(p->Position());
    }
}

}  // namespace orvo::ai
