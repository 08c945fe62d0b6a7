// A small match for the computer opponent's tests: two teams of plain footballers that hold whatever the test
// sets, a ball, two goals, a locator, a team controller and the client events, over a real heat map, under a
// virtual clock and a seeded random source.
#pragma once
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "foundation/blackboard/blackboard.h"
#include "match/ai/settings/ai_user_difficulty.h"
#include "match/ai/shared/ai_match_services.h"
#include "match/core/field/field_boundaries.h"
#include "match/core/shared/network_input.h"
#include "match/footballers/shooting/archetype_stats.h"
#include "match/footballers/shared/player_stats.h"
#include "match/footballers/shared/soccer_player_global_stats.h"
#include "heatmap_fixture.h"

namespace orvo::ai::testing {

// Stands in for an ability whose type and readiness a test sets directly. Usable and active are
// independent flags, and the cooldown always reads zero, so nothing changes as the clock advances.
class FakeAbility : public IReadOnlyAbility {
public:
    AbilityEnum type = AbilityEnum::NoAbility;
    bool usable = true;
    bool active = false;
    AbilityEnum AbilityType() const override { return type; }
    Sprite* ButtonIcon() const override { return nullptr; }
    std::string AbilityLocalizedId() const override { return {}; }
    bool CanUseAbility() const override { return usable; }
    bool IsAbilityActive() const override { return active; }
    float GetCooldownRemainingDuration() const override { return 0; }
    float GetCooldownRatio() const override { return 0; }
    // Returns the direction unchanged in RawInput, so a test can see which direction the caller
    // chose. Fields not set here keep their defaults.
    InputActionData CalculateInputActionData(glm::vec2 direction) const override {
        InputActionData data;
        data.RawInput = direction;
        data.ActionVector = glm::vec3(direction, 0);
        return data;
    }
};

// The part shared by footballers and keepers. The interface is a virtual base, so a class that
// also derives from a more specific player interface holds a single IReadOnlyBasePlayer and
// converts to it without ambiguity.
class FakeBase : public virtual IReadOnlyBasePlayer {
public:
    const IReadOnlyTeam* team = nullptr;
    // Needs the namespace in front because the TeamSide() method hides the type's name inside this
    // class. The same holds for the other qualified types here.
    orvo::TeamSide side = orvo::TeamSide::Home;
    int index = 0;
    glm::vec3 position{0};
    glm::vec3 forward{1, 0, 0};
    // A plain flag, not worked out from the ball. GiveBall keeps it in step with the ball's owner;
    // setting the owner directly would leave the two disagreeing.
    bool possession = false;
    ActionStateKey state = ActionStateKey::Move;
    orvo::NetworkBehaviourID id;

    const IReadOnlyTeam* Team() const override { return team; }
    orvo::TeamSide TeamSide() const override { return side; }
    std::int32_t PlayerIndex() const override { return index; }
    orvo::NetworkBehaviourID NetworkBehaviourID() const override { return id; }
    GameplayPlayerType PlayerType() const override { return GameplayPlayerType::Finisher; }
    glm::vec3 Position() const override { return position; }
    glm::vec3 Forward() const override { return forward; }
    Transform* GetBallTransform() const override { return nullptr; }
    bool HasPossession() const override { return possession; }
    // Stays AI even for the footballer a team lists as controlled, so code that needs to know who
    // is controlled must ask the team.
    orvo::ControlState ControlState() const override { return orvo::ControlState::AI; }
    ActionStateKey GetCurrentActionStateKey() const override { return state; }
};

// A footballer whose permissions are nearly all granted, so that a refusal in a test comes from
// the code under test. The exceptions a test can switch are the fields: activity, the two
// cooldowns, the ability and the pass and lob targets.
class FakeFootballer : public FakeBase, public IReadOnlySoccerPlayer {
public:
    SoccerPlayerGlobalStats globalStats;
    MPSoccerPlayerStats stats;
    orvo::ArchetypeStats archetype;
    // Written through SetUseLayers, so a test can read back which layers the computer chose.
    HeatmapLayer useLayers = HeatmapLayer::None;
    HeatmapLayer selfLayer = HeatmapLayer::None;
    // Not owned: the ability must outlive its use by the footballer. Null means that HasAbility
    // answers false.
    FakeAbility* ability = nullptr;
    bool chargingTackle = false;
    // Clearing it also makes CanReceivePass false and hides the footballer from the team's
    // searches, apart from the one-footballer shortcut in GetNearestPlayer.
    bool active = true;
    bool tackleCooling = false;
    bool skillCooling = false;
    float maxTackleDistance = 3;
    float slideDuration = 0.5f;
    const IReadOnlySoccerPlayer* passTarget = nullptr;
    bool lobTarget = false;
    float stunnedFor = 0;  // the practice match's knock-down and slide timers
    float tackleFor = 0;
    std::pair<glm::vec2, float> lobInput{glm::vec2(0), 0.0f};

    const SoccerPlayerGlobalStats& GlobalStats() const override { return globalStats; }
    const MPSoccerPlayerStats& Stats() const override { return stats; }
    bool IsChargingTackle() const override { return chargingTackle; }
    Transform* CenterVFXContainer() const override { return nullptr; }
    Transform* BottomVFXContainer() const override { return nullptr; }
    const IReadOnlySoccerPlayer* MarkingPlayer() const override { return nullptr; }
    HeatmapLayer SelfHeatLayer() const override { return selfLayer; }
    HeatmapLayer UseLayers() const override { return useLayers; }
    void SetUseLayers(HeatmapLayer layers) override { useLayers = layers; }
    const IReadOnlyAbility* Ability() const override { return ability; }
    bool HasAbility() const override { return ability != nullptr; }
    // The four shot timings rise in order, 0.2, 0.5, 0.8 and 0.99, so a charge time falls into one
    // clear band.
    float GetWeakShotMaxTiming() const override { return 0.2f; }
    float GetCommonShotMaxTiming() const override { return 0.5f; }
    float GetAwesomeShotMaxTiming() const override { return 0.8f; }
    float GetAutoShotTiming() const override { return 0.99f; }
    const orvo::ArchetypeStats& ArchetypeStats() const override { return archetype; }
    InputActionName ChargingActionName() const override { return InputActionName::None; }
    float ChargingTime() const override { return 0; }
    float MaxTackleDistance() const override { return maxTackleDistance; }
    bool IsActive() const override { return active; }
    bool IsReceivingBall() const override { return false; }
    bool CanClearBall() const override { return true; }
    bool CanPass() const override { return true; }
    bool CanStartPassCharge() const override { return true; }
    bool CanSlideTackle() const override { return true; }
    bool CanShoot() const override { return true; }
    bool CanStartShotCharge() const override { return true; }
    bool CanPerformAbility() const override { return true; }
    glm::vec3 GetVelocity() const override { return glm::vec3(0); }
    bool IsSlideTackleCoolingDown() const override { return tackleCooling; }
    float GetSlideTackleCooldownRemainingDuration() const override { return 0; }
    float GetSlideTackleCooldownRatio() const override { return 0; }
    float CalculateSlideTackleDuration() const override { return slideDuration; }
    /// The aim point encodes the direction and the charge time, so tests can read both back.
    glm::vec3 CalculateShotTarget(glm::vec2 direction, float time) const override {
        // A direction of (0.5, 0) charged for 0.25 gives (0.5, 0.25, 0): y holds the time and is
        // not a height.
        return glm::vec3(direction.x, time, direction.y);
    }
    // Gives the preset target whatever the direction and charge, and leaves both optional outputs
    // as the caller passed them.
    const IReadOnlySoccerPlayer* CalculatePassingTarget(glm::vec2, float, std::optional<float>&,
                                                        std::optional<float>&) const override {
        return passTarget;
    }
    float CalculatePassSpeed(PassType, bool, float) const override { return 10; }
    bool CanSkill() const override { return true; }
    bool IsSkillInCooldown() const override { return skillCooling; }
    float GetSkillCooldownRemainingDuration() const override { return 0; }
    float GetSkillCooldownRatio() const override { return 0; }
    bool IsLobPassTargetPlayer() const override { return lobTarget; }
    bool CanReceivePass() const override { return active; }
    std::pair<glm::vec2, float> GetLobPassDestinationInput() const override { return lobInput; }
    orvo::PassType GetPassType(float) const override { return PassType::Normal; }
};

// A keeper that may always pass or clear but never finds a target itself, so any target in a
// keeper test was picked by the controller.
class FakeKeeper : public FakeBase, public IReadOnlyGoalKeeper {
public:
    bool CanPass() const override { return true; }
    bool CanClearBall() const override { return true; }
    const IReadOnlySoccerPlayer* CalculatePassingTarget(glm::vec2) const override { return nullptr; }
};

// Squared distance over all three axes; (3, 0, 4) from the origin gives 25. It orders points as
// the true distance does without a square root, but a limit has to be squared before the two are
// compared.
inline float DistSq(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d);
}

// Answers the team queries by scanning the footballers in index order from their present
// positions, with nothing cached, so a test may move them between calls. Searches by distance
// compare squared values.
class FakeTeam : public IReadOnlyTeam {
public:
    orvo::TeamSide side = orvo::TeamSide::Home;
    // Borrowed pointers; the match fixture owns the footballers. A footballer's place here must
    // equal its index, since lookups use the place.
    std::vector<FakeFootballer*> players;
    FakeKeeper* keeper = nullptr;
    // Typed as the base player because the goalkeeper can be the controlled one too.
    const IReadOnlyBasePlayer* controlled = nullptr;

    orvo::TeamSide TeamSide() const override { return side; }
    std::int32_t PlayerCount() const override { return static_cast<std::int32_t>(players.size()); }
    glm::vec4 PrimaryColor() const override { return {}; }
    glm::vec4 SecondaryColor() const override { return {}; }
    glm::vec4 TertiaryColor() const override { return {}; }
    bool IsLocalHumanTeam() const override { return false; }
    PlayerRef OwningUser() const override { return {}; }
    const IReadOnlyBasePlayer* ControlledPlayer() const override { return controlled; }
    const IReadOnlyGoalKeeper* Goalkeeper() const override { return keeper; }
    // Any index outside the list gives null, including the -1 that the fixture assigns to keepers.
    const IReadOnlySoccerPlayer* GetSoccerPlayer(std::int32_t i) const override {
        return i >= 0 && i < PlayerCount() ? players[i] : nullptr;
    }
    bool TryGetSoccerPlayer(std::int32_t i, const IReadOnlySoccerPlayer*& player) const override {
        // The output is overwritten on failure too, with null.
        player = GetSoccerPlayer(i);
        return player != nullptr;
    }
    const IReadOnlySoccerPlayer* GetPlayerClosestToDirection(glm::vec3, glm::vec3, float&,
                                                             const IReadOnlySoccerPlayer*) const override {
        return nullptr;
    }
    // True when all bits of the player's state lie inside the mask: state 01 with mask 11 is
    // excluded, state 100 is not. An empty mask excludes nobody, which needs its own test because
    // a state of None would otherwise match it.
    static bool Excluded(const IReadOnlyBasePlayer& p, ActionStateKey exclude) {
        return exclude != ActionStateKey::None && (p.GetCurrentActionStateKey() & ~exclude) == ActionStateKey::None;
    }
    const IReadOnlySoccerPlayer* GetNearestPlayer(glm::vec3 position, float& nearestDist,
                                                  const IReadOnlySoccerPlayer* excludePlayer, ActionStateKey exclude,
                                                  float maxX) const override {
        // Keeps this huge value when nobody qualifies, so a caller can tell from the distance as
        // well as from the null result.
        nearestDist = std::numeric_limits<float>::max();
        // A team of one returns its footballer before the filters run, even if inactive or
        // excluded, and the distance stays at the maximum.
        if (players.size() == 1) {
            return players[0];
        }
        const IReadOnlySoccerPlayer* best = nullptr;
        for (FakeFootballer* p : players) {
            // Only the size of maxX counts, not its sign: a limit of -8 drops footballers at x = 9
            // and at x = -9 alike.
            if (!p->active || p == excludePlayer || Excluded(*p, exclude) || std::abs(p->position.x) > std::abs(maxX)) {
                continue;
            }
            float d = DistSq(p->position, position);
            // The strict comparison lets the lower index win a tie.
            if (d < nearestDist) {
                // The caller receives the square: a footballer 3 m away reports 9.
                nearestDist = d;
                best = p;
            }
        }
        return best;
    }
    /// Goal-side: between the team's own goal (negative x for Home) and the position along x.
    const IReadOnlySoccerPlayer* GetNearestGoalsidePlayer(glm::vec3 position, const IReadOnlySoccerPlayer* excludePlayer,
                                                          ActionStateKey exclude) const override {
        const IReadOnlySoccerPlayer* best = nullptr;
        float bestDist = std::numeric_limits<float>::max();
        for (FakeFootballer* p : players) {
            // Strict on both sides, so a footballer level with the position does not count as
            // goal-side.
            bool goalSide = side == orvo::TeamSide::Home ? p->position.x < position.x : p->position.x > position.x;
            if (!p->active || p == excludePlayer || Excluded(*p, exclude) || !goalSide) {
                continue;
            }
            // Ties go to the lower index. There is no shortcut for a team of one here, so the
            // result is null if nobody passes the filters.
            if (float d = DistSq(p->position, position); d < bestDist) {
                bestDist = d;
                best = p;
            }
        }
        return best;
    }
    const IReadOnlySoccerPlayer* GetFurthestAttackingPlayer(const IReadOnlySoccerPlayer* excludePlayer,
                                                            ActionStateKey exclude) const override {
        const IReadOnlySoccerPlayer* best = nullptr;
        for (FakeFootballer* p : players) {
            if (!p->active || p == excludePlayer || Excluded(*p, exclude)) {
                continue;
            }
            // The null test comes first so that the first candidate is accepted without reading a
            // position through a null pointer. Later ones must be strictly further on, towards
            // positive x for Home and negative x for Away.
            bool further = best == nullptr || (side == orvo::TeamSide::Home ? p->position.x > best->Position().x
                                                                              : p->position.x < best->Position().x);
            if (further) {
                best = p;
            }
        }
        return best;
    }
    void GetPlayersInRadius(std::vector<const IReadOnlySoccerPlayer*>& out, glm::vec3 centre,
                            float radius) const override {
        // Drops earlier contents, so callers can reuse one vector.
        out.clear();
        for (FakeFootballer* p : players) {
            // A footballer exactly on the circle is included, and the results stay in index order,
            // not sorted by distance.
            if (p->active && DistSq(p->position, centre) <= radius * radius) {
                out.push_back(p);
            }
        }
    }
    // Does nothing, so the vector keeps whatever the caller had in it.
    void GetPlayersInRange(std::vector<const IReadOnlySoccerPlayer*>&, glm::vec3, float, float) const override {}
    void GetPlayersInNearestOrder(std::vector<const IReadOnlySoccerPlayer*>& out, glm::vec3 centre, float range,
                                  std::optional<ActionStateKey> exclude) const override {
        out.clear();
        for (FakeFootballer* p : players) {
            // Strict, unlike GetPlayersInRadius: with a range of 5, a footballer exactly 5 m away
            // is left out.
            if (p->active && DistSq(p->position, centre) < range * range &&
                !(exclude.has_value() && Excluded(*p, *exclude))) {
                out.push_back(p);
            }
        }
        // Sorting is not stable, so tests should not rely on the order of footballers at equal
        // distances.
        std::sort(out.begin(), out.end(), [centre](auto* a, auto* b) {
            return DistSq(a->Position(), centre) < DistSq(b->Position(), centre);
        });
    }
    bool DoesTeamPossessBall() const override { return false; }
    // Ignores the ray and its limits. A test sets the flag on the team that should be in the way.
    bool HasPlayerBlockingRaycast(const Ray&, float, float) const override { return blocking; }
    bool blocking = false;
};

// A ball that is either held or free. While it has an owner, its position and state are derived
// from that owner; the stored values show again once the owner is null.
class FakeBall : public IReadOnlySoccerBall {
public:
    const IReadOnlyBasePlayer* owner = nullptr;
    BallState state = BallState::Idle;
    glm::vec3 position{0};
    // Feeds both GetPassingTarget and IsPassingTarget, so the two answers always agree.
    const IReadOnlySoccerPlayer* passTarget = nullptr;
    orvo::NetworkBehaviourID id;
    // Borrowed, and null at first. It must point to pass data before PassData() is called, because
    // that method dereferences it.
    MPPassData* passData = nullptr;

    const IReadOnlyBasePlayer* Owner() const override { return owner; }
    const IReadOnlyBasePlayer* PreviousOwner() const override { return nullptr; }
    // Follows the holder without any update step: moving a footballer who has the ball moves the
    // ball as well.
    glm::vec3 Position() const override { return owner != nullptr ? owner->Position() : position; }
    bool IsActiveAndEnabled() const override { return true; }
    orvo::NetworkBehaviourID NetworkBehaviourID() const override { return id; }
    float BounceDampenMult() const override { return 1; }
    float PassHorizontalFriction() const override { return 0; }
    bool HasOwner() const override { return owner != nullptr; }
    // An owner overrides the stored state, so a test of a loose, passed or shot ball has to leave
    // the ball without an owner.
    BallState GetState() const override { return owner != nullptr ? BallState::Possessed : state; }
    float GetSpeed() const override { return 0; }
    glm::vec3 GetVelocity() const override { return glm::vec3(0); }
    float GetRadius() const override { return 0.11f; }
    bool IsYValueOnGroundForBall(float) const override { return true; }
    float GetCollectionRadius() const override { return 0.5f; }
    // Reports no shot and leaves the output untouched.
    bool TryGetShotInfo(ShotData&) const override { return false; }
    const IReadOnlySoccerPlayer* GetPassingTarget() const override { return passTarget; }
    glm::vec3 GetPassDestination() const override { return glm::vec3(0); }
    const MPPassData& PassData() const override { return *passData; }
    orvo::PassReceiveType PassReceiveType() const override { return {}; }
    float GetRemainingKickTime(float) const override { return 0; }
    // Compares identity, not index or id. With no target set it is false for every footballer.
    bool IsPassingTarget(const IReadOnlySoccerPlayer& p) const override { return passTarget == &p; }
};

class FakeGoal : public IReadOnlyGoal {
public:
    orvo::TeamSide side = orvo::TeamSide::Home;
    float lineX = -20;  // the goal line; the goal's depth lies behind it
    glm::vec3 Position() const override { return glm::vec3(lineX, 0, 0); }
    // The bounds reach one metre to either side of the line: -21 to -19 for the Home goal at -20.
    float MinX() const override { return lineX - 1; }
    float MaxX() const override { return lineX + 1; }
    glm::vec3 GetWorldPositionInGoalBounds(glm::vec3 p) const override { return p; }
    bool IsPositionInGoalBounds(glm::vec3) const override { return false; }
    bool IsWithinGoalYBounds(glm::vec3) const override { return false; }
    bool IsWithinGoalXBounds(glm::vec3) const override { return false; }
    bool IsWithinGoalZBounds(glm::vec3) const override { return false; }
    // Measures to the nearer of the two bounds, so from x = 0 a goal at -20 is 19 away. Between
    // the bounds the result is not zero: on the line itself it is 1.
    float CalculateXDistance(float x) const override { return std::min(std::abs(x - MinX()), std::abs(x - MaxX())); }
    glm::vec3 GetClosestPosition(glm::vec3 p) const override {
        // Moves the point onto the goal line at ground level and limits z to the mouth: (0, 1, 6)
        // becomes (-20, 0, 2.5) for the Home goal.
        return glm::vec3(lineX, 0, std::clamp(p.z, -2.5f, 2.5f));
    }
    // Always the centre of the goal line, whoever shoots and however they aim.
    glm::vec3 GetShotTarget(const IReadOnlySoccerPlayer&, glm::vec2, float) const override { return Position(); }
    Transform* StaticVFXTransform() const override { return nullptr; }
    Transform* DynamicVFXTransform() const override { return nullptr; }
    Transform* CameraLookatTargetTransform() const override { return nullptr; }
    orvo::TeamSide TeamSide() const override { return side; }
};

// Resolves a side to its team or goal through borrowed pointers that the fixture fills in. A
// pointer left null is passed on as null.
class FakeLocator : public ISharedPlayingFieldLocator {
public:
    FakeTeam* home = nullptr;
    FakeTeam* away = nullptr;
    FakeGoal* homeGoal = nullptr;
    FakeGoal* awayGoal = nullptr;
    FakeBall* ball = nullptr;

    const IReadOnlyGoal* GetFriendlyGoal(TeamSide s) const override { return s == TeamSide::Home ? homeGoal : awayGoal; }
    const IReadOnlyTeam* GetTeam(TeamSide s) const override { return s == TeamSide::Home ? home : away; }
    // The goal a side attacks, which is the one the other side defends.
    const IReadOnlyGoal* GetOppositionGoal(TeamSide s) const override { return s == TeamSide::Home ? awayGoal : homeGoal; }
    const IReadOnlyTeam* GetOppositionTeam(TeamSide s) const override { return s == TeamSide::Home ? away : home; }
    const IReadOnlySoccerBall* GetSoccerBall() const override { return ball; }
    // Reads the ball's owner, so it follows GiveBall at once and is null for a free ball.
    const IReadOnlyBasePlayer* GetPlayerInPossession() const override { return ball != nullptr ? ball->owner : nullptr; }
    const IReadOnlySoccerPlayer* GetDeepestPlayer(TeamSide) const override { return nullptr; }
    TeamSide GetOppositionSide(TeamSide s) const override { return s == TeamSide::Home ? TeamSide::Away : TeamSide::Home; }
};

// Carries out control changes on the fake team and logs what the computer asks for, so tests can
// check requests without a real controller. The team pointer must be set before use.
class FakeTeamController : public ITeamController {
public:
    FakeTeam* team = nullptr;
    Blackboard blackboard;
    // Every accepted request in call order; a repeated index adds a second entry and does not
    // replace the first.
    std::vector<std::pair<int, glm::vec3>> targets;
    int randomIndex = 0;
    std::vector<InputActionState> actions;

    const IReadOnlyTeam* Team() const override { return team; }
    bool TrySetControlledPlayer(const IReadOnlyBasePlayer* player) override {
        // Choosing the present player succeeds without an event, so listeners hear of real changes
        // only.
        if (team->controlled == player) {
            return true;
        }
        // Stored before the event is raised, so a listener that asks for the controlled player
        // gets the new one.
        team->controlled = player;
        ControlledPlayerChanged.Invoke(player);
        return true;
    }
    const IReadOnlyBasePlayer* ControlledPlayer() const override { return team->controlled; }
    Blackboard* GetTeamBlackboard() override { return &blackboard; }
    // Not random: the test picks the result through randomIndex. If that footballer is excluded
    // the next index is taken, wrapping round, so index 3 of 4 leads to 0. A team of one still
    // returns its only footballer.
    const IReadOnlySoccerPlayer* GetRandomPlayer(const IReadOnlySoccerPlayer* excluded) override {
        const IReadOnlySoccerPlayer* p = team->GetSoccerPlayer(randomIndex);
        return p == excluded ? team->GetSoccerPlayer((randomIndex + 1) % team->PlayerCount()) : p;
    }
    void SetTargetPosition(int index, glm::vec3 position) override {
        // Negative indices, such as a keeper's -1, are not recorded.
        if (index >= 0) {
            targets.emplace_back(index, position);
        }
    }
    HeatmapLayer GetTargetHeatmapLayer(int index) const override {
        HeatmapLayer first = team->side == TeamSide::Away ? HeatmapLayer::AwayP1Target : HeatmapLayer::HomeP1Target;
        // Shifts the side's first target layer by the index, so index 2 gives the first layer
        // moved two bits up. This relies on each side's target layers being consecutive bits. A
        // negative index has no layer.
        return index < 0 ? HeatmapLayer::None
                         : static_cast<HeatmapLayer>(static_cast<std::uint32_t>(first) << index);
    }
    void OnPlayerAction(InputActionState phase, const IReadOnlyBasePlayer&, InputActionName,
                        const InputActionData&) override {
        // Keeps the phase alone; the player, action name and data are dropped.
        actions.push_back(phase);
    }
};

/// Settings every test can reason about: curves given plain values, chances at 0 or 1 where it matters.
inline std::shared_ptr<AIUserSettings> MakeTestSettings() {
    // A new object on each call, so a test can alter its settings without affecting another.
    auto s = std::make_shared<AIUserSettings>();
    // Equal values at both ends make a flat line, here 1 at every input, so the result does not
    // depend on where it is sampled.
    s->_tackleChanceCurve = AnimationCurve::Linear(0, 1, 1, 1);
    s->_tackleCooldownCurve = AnimationCurve::Linear(0, 1, 1, 1);
    s->_shootingDirectionInputX = AnimationCurve::Linear(0, 0.5f, 1, 0.5f);
    s->_shootingDirectionInputY = AnimationCurve::Linear(0, 0, 1, 0);
    // Every shot is charged to one half, whatever the input.
    s->_shootingChargePercentage = AnimationCurve::Linear(0, 0.5f, 1, 0.5f);
    s->_moveInputMultiplierCurve = AnimationCurve::Linear(0, 1, 1, 1);
    s->_meteorShotChanceCurve = AnimationCurve::Linear(0, 1, 1, 1);
    s->_tornadoChanceCurve = AnimationCurve::Linear(0, 1, 1, 1);
    // The one sloping curve: it returns its input between 0 and 1.
    s->_shootBuildupFromCurve = AnimationCurve::Linear(0, 0, 1, 1);
    return s;
}

/// Two teams of `perSide` footballers (Home at negative x, Away at positive x), a ball at the centre, a
/// 40 × 24 heat map, a virtual clock at 60 frames a second and a seeded random source.
struct AIMatchFixture {
    // Advances only through Frame, so timing does not depend on the speed of the machine.
    Clock clock{Clock::Mode::Virtual};
    // The fixed seed gives every fixture the same sequence of draws.
    Random random{1234};
    HeatmapFixture heat{glm::vec2(40, 24)};
    FieldBoundaries field;
    FakeTeam home, away;
    FakeGoal homeGoal, awayGoal;
    FakeKeeper homeKeeper, awayKeeper;
    // Owns the footballers. Each is allocated on its own, so the raw pointers held by the teams
    // stay valid while this vector grows.
    std::vector<std::unique_ptr<FakeFootballer>> footballers;
    FakeBall ball;
    FakeLocator locator;
    FakeTeamController homeController, awayController;
    IClientGameplayEvents events;
    std::shared_ptr<AIUserSettings> settings = MakeTestSettings();
    AIUserDifficulty difficulty;
    // Read through the context's callback at each query, so a test can stop and resume play at any
    // moment.
    bool openPlay = true;
    AIMatchContext context;

    explicit AIMatchFixture(int perSide = 4) {
        // The main clock and random source are global, so only one fixture should be alive at a
        // time; a second would replace them and clear them when it ends.
        Clock::SetMain(&clock);
        Random::SetMain(&random);
        heat.map.Initialize();
        home.side = TeamSide::Home;
        away.side = TeamSide::Away;
        homeGoal.side = TeamSide::Home;
        homeGoal.lineX = -20;
        awayGoal.side = TeamSide::Away;
        awayGoal.lineX = 20;
        for (FakeKeeper* k : {&homeKeeper, &awayKeeper}) {
            bool isHome = k == &homeKeeper;
            k->side = isHome ? TeamSide::Home : TeamSide::Away;
            k->team = isHome ? &home : &away;
            // Outside the range of footballer indices, so a lookup by this index finds nobody.
            k->index = -1;
            // One metre in front of the keeper's own goal line at -20 or 20.
            k->position = glm::vec3(isHome ? -19 : 19, 0, 0);
            k->id._objectId = isHome ? 90 : 91;
        }
        home.keeper = &homeKeeper;
        away.keeper = &awayKeeper;
        for (int s = 0; s < 2; ++s) {
            FakeTeam& team = s == 0 ? home : away;
            for (int i = 0; i < perSide; ++i) {
                auto p = std::make_unique<FakeFootballer>();
                p->team = &team;
                p->side = team.side;
                p->index = i;
                // Footballers are spread diagonally, and the teams mirror each other in x. Index 1
                // stands at (-7, 0, -2) for Home and (7, 0, -2) for Away.
                p->position = glm::vec3((s == 0 ? -1.0f : 1.0f) * (4.0f + 3.0f * i), 0, -6.0f + 4.0f * i);
                // Each team faces the goal it attacks.
                p->forward = glm::vec3(s == 0 ? 1 : -1, 0, 0);
                // Relies on each side's footballer layers being consecutive bits, starting at its
                // P1 layer.
                p->selfLayer = static_cast<HeatmapLayer>(static_cast<int>(s == 0 ? HeatmapLayer::HomeP1 : HeatmapLayer::AwayP1) << i);
                // Home gets 10, 11, 12 and so on, Away 20 onwards. More than ten a side would make
                // ids repeat; 90, 91 and 99 belong to the keepers and the ball.
                p->id._objectId = static_cast<std::uint32_t>(10 * (s + 1) + i);
                // The raw pointer has to be taken before the move below, which leaves p empty.
                team.players.push_back(p.get());
                footballers.push_back(std::move(p));
            }
        }
        // The first footballer of each team starts as the controlled one; a fixture with no
        // footballers has none.
        home.controlled = home.players.empty() ? nullptr : home.players[0];
        away.controlled = away.players.empty() ? nullptr : away.players[0];
        ball.id._objectId = 99;
        locator.home = &home;
        locator.away = &away;
        locator.homeGoal = &homeGoal;
        locator.awayGoal = &awayGoal;
        locator.ball = &ball;
        homeController.team = &home;
        awayController.team = &away;
        // Shares the settings object, so changes a test makes through the settings member reach
        // the difficulty too.
        difficulty._difficultyPoints.push_back({0, settings});
        context.locator = &locator;
        context.field = &field;
        context.heatmap = &heat.map;
        context.events = &events;
        // Captures the fixture by address, and the context and locator also point to its members.
        // A copy would still refer to the first fixture, which is why copying is deleted.
        context.isInOpenPlay = [this] { return openPlay; };
        // Begins a first frame, so a test starts with the clock already running.
        Frame();
    }
    ~AIMatchFixture() {
        // The global pointers must be cleared here, because the clock and random source they refer
        // to are destroyed with the fixture.
        Clock::SetMain(nullptr);
        Random::SetMain(nullptr);
    }
    AIMatchFixture(const AIMatchFixture&) = delete;
    AIMatchFixture& operator=(const AIMatchFixture&) = delete;

    // The index is not checked, so it must be below the number of footballers a side.
    FakeFootballer& Home(int i) { return *home.players[i]; }
    FakeFootballer& Away(int i) { return *away.players[i]; }
    void Frame(double seconds = 1.0 / 60.0) { clock.BeginFrame(seconds); }
    /// Gives the ball to `owner` (null: free at `position`) and raises the possession event.
    void GiveBall(FakeBase* owner, glm::vec3 position = glm::vec3(0)) {
        // Read before the owner is overwritten, since the event reports both the old and the new
        // holder.
        const IReadOnlyBasePlayer* previous = ball.owner;
        for (auto& p : footballers) {
            // Clearing everyone first, keepers included, leaves at most one holder whoever had the
            // ball before.
            p->possession = false;
        }
        homeKeeper.possession = awayKeeper.possession = false;
        ball.owner = owner;
        // Stored even when there is an owner, but visible only once the ball is free.
        ball.position = position;
        if (owner != nullptr) {
            owner->possession = true;
        }
        // Raised last, so listeners see the flags and the owner already in agreement. It is raised
        // even if the same player keeps the ball.
        events.PossessionChangedEvent.Invoke(previous, owner);
    }
};

}  // namespace orvo::ai::testing
