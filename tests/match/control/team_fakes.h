// Plain stand-ins for the match views team control reads: footballers, a goalkeeper, teams, the ball and
// the client slots, each a record of fields the test sets.
#pragma once
#include <limits>
#include <memory>
#include <vector>

#include "match/control/gameplay/gameplay_input_manager.h"
#include "match/control/shared/client_match_systems.h"
#include "match/footballers/shared/player_stats.h"
#include "match/footballers/shared/soccer_player_global_stats.h"
#include "match/footballers/shooting/archetype_stats.h"

namespace orvo::controltest {

// Supplies fake footballers, keepers, teams and a ball whose public fields a test sets and whose
// interface methods read those fields back. FakeClient holds two teams and the ball, and puts
// itself into the static slots of ClientMatchSystems, where the code under test can look them up.
// Each team creates its footballers and gives them and its keeper a pointer back to itself, so a
// team must stay where it was built. The team's searches for the nearest or best aligned
// footballer are computed from positions and flags, while many other methods return a fixed value.
// Pointers set by a test are borrowed and must outlive their use.
class FakeTeam;

class FakeFootballer : public IReadOnlySoccerPlayer {
public:
    // Set by FakeTeam's constructor. A footballer built alone keeps null here, and Team() then
    // returns null.
    FakeTeam* team = nullptr;
    // The type is written with its namespace because the method TeamSide() hides the plain name
    // inside this class.
    orvo::TeamSide side = orvo::TeamSide::Home;
    int index = 0;
    std::uint32_t id = 0;
    // Footballers all start at the origin facing +x, so a test has to spread them out before a
    // search by distance or angle can tell them apart.
    glm::vec3 position{0}, forward{1, 0, 0};
    // `stunned` and `active` also decide whether the team's searches consider this footballer.
    bool possession = false, receiving = false, stunned = false, active = true;
    bool canPass = false, canShoot = false, canClear = false, canTackle = true, canSkill = false, canAbility = false;
    bool canShotCharge = false, canPassCharge = false;
    SoccerPlayerGlobalStats globalStats{};
    MPSoccerPlayerStats stats{};
    orvo::ArchetypeStats archetype{};
    // A ratio of 1 means ready and anything below it means cooling down. The time left is a
    // separate field that does not follow the ratio, so a test that needs both sets both.
    float skillCooldownRatio = 1, skillCooldownLeft = 0, tackleCooldownRatio = 1, tackleCooldownLeft = 0;
    bool tackling = false;
    const IReadOnlyAbility* ability = nullptr;

    // Only declared here: turning a FakeTeam* into an IReadOnlyTeam* needs the complete class,
    // which comes further down.
    const IReadOnlyTeam* Team() const override;
    orvo::TeamSide TeamSide() const override { return side; }
    std::int32_t PlayerIndex() const override { return index; }
    // FakeTeamManager's footballers get 1 to 4 and 11 to 14, clear of the 99 a keeper gives and
    // the 500 of the ball.
    orvo::NetworkBehaviourID NetworkBehaviourID() const override { return {id, 0}; }
    GameplayPlayerType PlayerType() const override { return GameplayPlayerType::Finisher; }
    glm::vec3 Position() const override { return position; }
    glm::vec3 Forward() const override { return forward; }
    Transform* GetBallTransform() const override { return nullptr; }
    bool HasPossession() const override { return possession; }
    orvo::ControlState ControlState() const override { return orvo::ControlState::Player; }
    ActionStateKey GetCurrentActionStateKey() const override {
        // Stunned wins over tackling when both flags are set, and Move is the answer when neither
        // is.
        return stunned ? ActionStateKey::Stunned : tackling ? ActionStateKey::Tackle : ActionStateKey::Move;
    }
    const SoccerPlayerGlobalStats& GlobalStats() const override { return globalStats; }
    const MPSoccerPlayerStats& Stats() const override { return stats; }
    bool IsChargingTackle() const override { return false; }
    Transform* CenterVFXContainer() const override { return nullptr; }
    Transform* BottomVFXContainer() const override { return nullptr; }
    const IReadOnlySoccerPlayer* MarkingPlayer() const override { return nullptr; }
    HeatmapLayer SelfHeatLayer() const override { return {}; }
    HeatmapLayer UseLayers() const override { return {}; }
    // The value is dropped, so UseLayers() still returns its empty default afterwards.
    void SetUseLayers(HeatmapLayer) override {}
    const IReadOnlyAbility* Ability() const override { return ability; }
    // Derived from the pointer, so it cannot disagree with Ability().
    bool HasAbility() const override { return ability != nullptr; }
    float GetWeakShotMaxTiming() const override { return 0; }
    float GetCommonShotMaxTiming() const override { return 0; }
    float GetAwesomeShotMaxTiming() const override { return 0; }
    float GetAutoShotTiming() const override { return 0; }
    const orvo::ArchetypeStats& ArchetypeStats() const override { return archetype; }
    InputActionName ChargingActionName() const override { return InputActionName::None; }
    float ChargingTime() const override { return 0; }
    float MaxTackleDistance() const override { return 0; }
    bool IsActive() const override { return active; }
    bool IsReceivingBall() const override { return receiving; }
    bool CanClearBall() const override { return canClear; }
    bool CanPass() const override { return canPass; }
    bool CanStartPassCharge() const override { return canPassCharge; }
    bool CanSlideTackle() const override { return canTackle; }
    bool CanShoot() const override { return canShoot; }
    bool CanStartShotCharge() const override { return canShotCharge; }
    bool CanPerformAbility() const override { return canAbility; }
    glm::vec3 GetVelocity() const override { return glm::vec3(0); }
    // A ratio of 0.4 reports a running cooldown, a ratio of 1 reports none, whatever the remaining
    // time says.
    bool IsSlideTackleCoolingDown() const override { return tackleCooldownRatio < 1; }
    float GetSlideTackleCooldownRemainingDuration() const override { return tackleCooldownLeft; }
    float GetSlideTackleCooldownRatio() const override { return tackleCooldownRatio; }
    float CalculateSlideTackleDuration() const override { return 0; }
    // Packs the arguments into the result so that a test can see what was passed in: direction
    // (0.5, -1) with time 0.25 gives (0.5, 0.25, -1).
    glm::vec3 CalculateShotTarget(glm::vec2 direction, float time) const override {
        return glm::vec3(direction.x, time, direction.y);
    }
    // Returns the target chosen by the test, whatever the direction and charge. The two optional
    // outputs are left as the caller had them.
    const IReadOnlySoccerPlayer* CalculatePassingTarget(glm::vec2, float, std::optional<float>&,
                                                        std::optional<float>&) const override {
        return passTarget;
    }
    const IReadOnlySoccerPlayer* passTarget = nullptr;
    float CalculatePassSpeed(PassType, bool, float) const override { return 0; }
    bool CanSkill() const override { return canSkill; }
    bool IsSkillInCooldown() const override { return skillCooldownRatio < 1; }
    float GetSkillCooldownRemainingDuration() const override { return skillCooldownLeft; }
    float GetSkillCooldownRatio() const override { return skillCooldownRatio; }
    bool IsLobPassTargetPlayer() const override { return false; }
    bool CanReceivePass() const override { return true; }
    std::pair<glm::vec2, float> GetLobPassDestinationInput() const override { return {glm::vec2(0), 0}; }
    orvo::PassType GetPassType(float) const override { return PassType::Normal; }
};

// Unlike a footballer, a keeper may pass and clear from the start, and its action state is fixed
// at Move, so it cannot be stunned.
class FakeKeeper : public IReadOnlyGoalKeeper {
public:
    FakeTeam* team = nullptr;
    orvo::TeamSide side = orvo::TeamSide::Home;
    // FakeTeam sets the keeper's side but not its place, so this default holds for home and away
    // until a test moves it.
    glm::vec3 position{-14, 0, 0};
    bool possession = false, canPass = true, canClear = true;
    const IReadOnlySoccerPlayer* passTarget = nullptr;

    const IReadOnlyTeam* Team() const override;
    orvo::TeamSide TeamSide() const override { return side; }
    // Lies outside the footballers' indices, so GetSoccerPlayer(-1) finds nobody.
    std::int32_t PlayerIndex() const override { return -1; }
    orvo::NetworkBehaviourID NetworkBehaviourID() const override { return {99, 0}; }
    GameplayPlayerType PlayerType() const override { return GameplayPlayerType::GoalKeeper; }
    glm::vec3 Position() const override { return position; }
    glm::vec3 Forward() const override { return glm::vec3(1, 0, 0); }
    Transform* GetBallTransform() const override { return nullptr; }
    bool HasPossession() const override { return possession; }
    orvo::ControlState ControlState() const override { return orvo::ControlState::Player; }
    ActionStateKey GetCurrentActionStateKey() const override { return ActionStateKey::Move; }
    bool CanPass() const override { return canPass; }
    bool CanClearBall() const override { return canClear; }
    const IReadOnlySoccerPlayer* CalculatePassingTarget(glm::vec2) const override { return passTarget; }
};

/// The team's searches as the match core defines them, over its footballers.
class FakeTeam : public IReadOnlyTeam {
public:
    orvo::TeamSide side = orvo::TeamSide::Home;
    // Each footballer has its own allocation, so pointers handed out stay valid even if the vector
    // grows.
    std::vector<std::unique_ptr<FakeFootballer>> players;
    FakeKeeper keeper;

    // Numbers the footballers in order: a count of 4 with a first id of 11 gives indices 0 to 3
    // and ids 11 to 14.
    FakeTeam(orvo::TeamSide teamSide, int count, std::uint32_t firstId) : side(teamSide) {
        keeper.team = this;
        keeper.side = teamSide;
        for (int i = 0; i < count; ++i) {
            auto player = std::make_unique<FakeFootballer>();
            player->team = this;
            player->side = teamSide;
            player->index = i;
            player->id = firstId + i;
            // The one global stat given a value of its own; the others keep their initial values.
            player->globalStats.SwapDelay = 0.5f;
            players.push_back(std::move(player));
        }
    }
    // Gives tests a footballer they can change. The index is not checked, unlike in
    // GetSoccerPlayer.
    FakeFootballer& operator[](int i) { return *players[i]; }

    orvo::TeamSide TeamSide() const override { return side; }
    std::int32_t PlayerCount() const override { return static_cast<std::int32_t>(players.size()); }
    glm::vec4 PrimaryColor() const override { return glm::vec4(1); }
    glm::vec4 SecondaryColor() const override { return glm::vec4(1); }
    glm::vec4 TertiaryColor() const override { return glm::vec4(1); }
    // True for both sides, so it does not tell home from away.
    bool IsLocalHumanTeam() const override { return true; }
    PlayerRef OwningUser() const override { return {}; }
    // Stays null even when a test picks a controlled player, because that choice is kept in
    // FakeClient::controlled.
    const IReadOnlyBasePlayer* ControlledPlayer() const override { return nullptr; }
    const IReadOnlyGoalKeeper* Goalkeeper() const override { return &keeper; }
    const IReadOnlySoccerPlayer* GetSoccerPlayer(std::int32_t i) const override {
        // An index below zero or past the end gives null, which TryGetSoccerPlayer turns into
        // false while also setting its output to null.
        return i >= 0 && i < PlayerCount() ? players[i].get() : nullptr;
    }
    bool TryGetSoccerPlayer(std::int32_t i, const IReadOnlySoccerPlayer*& player) const override {
        player = GetSoccerPlayer(i);
        return player != nullptr;
    }
    // Finds the footballer whose bearing from `start` is closest to `dir`, and reports that angle
    // in degrees. Height counts, since all three axes enter the products. On a tie the earlier
    // footballer stays.
    const IReadOnlySoccerPlayer* GetPlayerClosestToDirection(glm::vec3 start, glm::vec3 dir, float& smallest,
                                                             const IReadOnlySoccerPlayer* ignore) const override {
        const IReadOnlySoccerPlayer* best = nullptr;
        // The caller sees this largest float when nobody qualifies.
        smallest = std::numeric_limits<float>::max();
        if (players.size() < 2)
            return nullptr;
        for (const auto& p : players) {
            if (p.get() == ignore || !p->active || p->stunned)
                continue;
            glm::vec3 to = p->position - start;
            // The product of the two lengths. From the origin along (1, 0, 0), a footballer at (3,
            // 0, 3) has a dot product of 3 and a `d` of about 4.243; the ratio 0.707 gives 45
            // degrees.
            float d = std::sqrt(glm::dot(to, to) * glm::dot(dir, dir));
            // With a footballer standing on `start`, or a zero `dir`, there is no angle to
            // measure; it counts as 0, a perfect match, and the division by zero is avoided. The
            // clamp keeps rounding from pushing the ratio past 1, where acos would return NaN.
            float angle = d < 1e-7f ? 0 : std::acos(std::clamp(glm::dot(to, dir) / d, -1.0f, 1.0f)) * 57.29578f;
            if (angle < smallest) {
                smallest = angle;
                best = p.get();
            }
        }
        return best;
    }
    // Compares squared distances and hands back the square in `nearest`: a footballer 3 and 4
    // units away on two axes gives 25, not 5. The action state and the last number are ignored. If
    // nobody qualifies, the result is null and `nearest` stays at the largest float.
    const IReadOnlySoccerPlayer* GetNearestPlayer(glm::vec3 position, float& nearest, const IReadOnlySoccerPlayer* exclude,
                                                  ActionStateKey, float) const override {
        const IReadOnlySoccerPlayer* best = nullptr;
        nearest = std::numeric_limits<float>::max();
        for (const auto& p : players) {
            if (p.get() == exclude || !p->active || p->stunned)
                continue;
            glm::vec3 to = p->position - position;
            if (glm::dot(to, to) < nearest) {
                nearest = glm::dot(to, to);
                best = p.get();
            }
        }
        return best;
    }
    // The fixed answer of the method below, which looks at none of its arguments.
    const IReadOnlySoccerPlayer* goalSide = nullptr;
    const IReadOnlySoccerPlayer* GetNearestGoalsidePlayer(glm::vec3, const IReadOnlySoccerPlayer*,
                                                          ActionStateKey) const override {
        return goalSide;
    }
    const IReadOnlySoccerPlayer* GetFurthestAttackingPlayer(const IReadOnlySoccerPlayer*, ActionStateKey) const override {
        return nullptr;
    }
    // This and the next method leave the caller's list as it is, so they find nobody.
    void GetPlayersInRadius(std::vector<const IReadOnlySoccerPlayer*>&, glm::vec3, float) const override {}
    void GetPlayersInRange(std::vector<const IReadOnlySoccerPlayer*>&, glm::vec3, float, float) const override {}
    // Appends to `out` without clearing it and then sorts the whole list, so entries already there
    // are mixed in. The range is strict: a footballer exactly at `range` is left out. Unlike the
    // searches above, it does not look at `active`.
    void GetPlayersInNearestOrder(std::vector<const IReadOnlySoccerPlayer*>& out, glm::vec3 center, float range,
                                  std::optional<ActionStateKey>) const override {
        for (const auto& p : players)
            if (!p->stunned && glm::distance(p->position, center) < range)
                out.push_back(p.get());
        // Footballers at equal distance may come out in either order, since std::sort is not
        // stable.
        std::sort(out.begin(), out.end(), [&](auto* a, auto* b) {
            return glm::distance(a->Position(), center) < glm::distance(b->Position(), center);
        });
    }
    // Stands alone: neither the ball's owner nor a footballer's `possession` flag changes it.
    bool possessesBall = false;
    bool DoesTeamPossessBall() const override { return possessesBall; }
    bool HasPlayerBlockingRaycast(const Ray&, float, float) const override { return false; }
};

// The team class is complete from here on, so the pointer converts. `inline` lets several test
// sources include this header without a clash of definitions at link time.
inline const IReadOnlyTeam* FakeFootballer::Team() const { return team; }
inline const IReadOnlyTeam* FakeKeeper::Team() const { return team; }

class FakeBall : public IReadOnlySoccerBall {
public:
    const IReadOnlyBasePlayer* owner = nullptr;
    // Independent of `owner`, so giving the ball an owner leaves the state at Idle until the test
    // changes it.
    BallState state = BallState::Idle;
    glm::vec3 position{0}, velocity{0};
    const IReadOnlySoccerPlayer* passTarget = nullptr;

    const IReadOnlyBasePlayer* Owner() const override { return owner; }
    const IReadOnlyBasePlayer* PreviousOwner() const override { return nullptr; }
    glm::vec3 Position() const override { return position; }
    bool IsActiveAndEnabled() const override { return true; }
    orvo::NetworkBehaviourID NetworkBehaviourID() const override { return {500, 0}; }
    float BounceDampenMult() const override { return 0; }
    float PassHorizontalFriction() const override { return 0; }
    bool HasOwner() const override { return owner != nullptr; }
    BallState GetState() const override { return state; }
    // Follows the velocity: (3, 0, 4) gives 5.
    float GetSpeed() const override { return glm::length(velocity); }
    glm::vec3 GetVelocity() const override { return velocity; }
    float GetRadius() const override { return 0.11f; }
    bool IsYValueOnGroundForBall(float) const override { return true; }
    float GetCollectionRadius() const override { return 0.5f; }
    bool TryGetShotInfo(ShotData&) const override { return false; }
    const IReadOnlySoccerPlayer* GetPassingTarget() const override { return passTarget; }
    glm::vec3 GetPassDestination() const override { return glm::vec3(0); }
    // The method must return a reference and there is no record to refer to, so a call ends in an
    // exception.
    const MPPassData& PassData() const override { throw std::logic_error("no pass data"); }
    orvo::PassReceiveType PassReceiveType() const override { return PassReceiveType::Ground; }
    float GetRemainingKickTime(float) const override { return 0; }
    // Compares addresses, so it is false for every footballer while no target is set.
    bool IsPassingTarget(const IReadOnlySoccerPlayer& p) const override { return &p == passTarget; }
};

class FakeTeamManager : public ITeamManager {
public:
    FakeTeam home{TeamSide::Home, 4, 1}, away{TeamSide::Away, 4, 11};
    TeamSide KickOffSide() const override { return TeamSide::Home; }
    const IReadOnlyTeam* GetITeam(TeamSide side) const override {
        // Any side other than Home gets the away team, which is why TryGetITeam can report success
        // each time.
        return side == TeamSide::Home ? static_cast<const IReadOnlyTeam*>(&home) : &away;
    }
    bool TryGetITeam(TeamSide side, const IReadOnlyTeam*& team) const override {
        team = GetITeam(side);
        return true;
    }
    bool AreTeamsInitialized() const override { return true; }
};

/// The client slots filled with the fakes for one test; cleared again on destruction.
class FakeClient : public ILocalClient, public IClientPlayingFieldLocator, public IClientPlayingField,
                   public IClientGameplayEvents {
public:
    FakeTeamManager teams;
    FakeBall ball;
    bool running = true;
    bool waitingForKickOffPass = false;
    // Null until the test supplies a manager; this class neither creates nor deletes it.
    IGameplayInputManager* input = nullptr;
    const IReadOnlyBasePlayer* controlled = nullptr;

    // All four slots point at this one object, each through a different interface. Only one
    // FakeClient should live at a time: a second takes over the slots, and destroying either one
    // empties them.
    FakeClient() {
        ClientMatchSystems::LocalClient = this;
        ClientMatchSystems::PlayingFieldLocator = this;
        ClientMatchSystems::PlayingField = this;
        ClientMatchSystems::ClientGameplayEvents = this;
    }
    ~FakeClient() override {
        ClientMatchSystems::LocalClient = nullptr;
        ClientMatchSystems::PlayingFieldLocator = nullptr;
        ClientMatchSystems::PlayingField = nullptr;
        ClientMatchSystems::ClientGameplayEvents = nullptr;
    }

    bool IsFusionRunningAndUserSpawned() const override { return running; }
    NetworkRunner* Runner() const override { return nullptr; }
    const IReadOnlyGameMode* GameMode() const override { return nullptr; }
    IGameplayInputManager* GameplayInput() const override { return input; }

    const IReadOnlyGoal* GetFriendlyGoal(TeamSide) const override { return nullptr; }
    const IReadOnlyTeam* GetTeam(TeamSide side) const override { return teams.GetITeam(side); }
    const IReadOnlyGoal* GetOppositionGoal(TeamSide) const override { return nullptr; }
    // Swaps the side before the lookup, so asking for Home returns the away team.
    const IReadOnlyTeam* GetOppositionTeam(TeamSide side) const override {
        return teams.GetITeam(side == TeamSide::Home ? TeamSide::Away : TeamSide::Home);
    }
    const IReadOnlySoccerBall* GetSoccerBall() const override { return &ball; }
    // Read from the ball's owner. The `possession` flags of the footballers are separate, so a
    // test that needs both views to agree sets both.
    const IReadOnlyBasePlayer* GetPlayerInPossession() const override { return ball.owner; }
    const IReadOnlySoccerPlayer* GetDeepestPlayer(TeamSide) const override { return nullptr; }
    TeamSide GetOppositionSide(TeamSide side) const override { return side == TeamSide::Home ? TeamSide::Away : TeamSide::Home; }
    const IReadOnlyBasePlayer* GetLocalControlledPlayer() const override { return controlled; }
    const PlayerMatchStats& GetMatchStats(TeamSide) const override { throw std::logic_error("no stats"); }
    bool IsWaitingForKickOffPass() const override { return waitingForKickOffPass; }
};

}  // namespace orvo::controltest
