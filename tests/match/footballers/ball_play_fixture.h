// Two small teams of footballers, a ball that flies straight and is taken on touch, and the match's rules
// of passing and tackling, on a single-player host under a virtual clock: enough of a match to play passes,
// slides and first-time shots through the footballers' own input handling.
#pragma once
#include <gtest/gtest.h>

#include <map>

#include "match/ball/rules/gameplay_utils_passing.h"
#include "match/ball/rules/gameplay_utils_tackling.h"
#include "match/core/fake_players.h"
#include "match/core/shared/player_team.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/core/match/soccer_ball.h"
#include "match/core/shared/possession.h"
#include "match/footballers/action_states/action_state_machine.h"
#include "match/footballers/footballer_fixture.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shooting/archetype_stats.h"
#include "match/footballers/shooting/match_ball.h"

namespace orvo::footballertest {

class PitchBall;

/// A team as the footballers see it: a networked object listing its footballers.
class PitchTeam : public NetworkBehaviour, public matchtest::FakeTeam, public IMPTeam {
public:
    std::vector<MPSoccerPlayer*> players;
    bool human = false;  // a person plays this side
    bool IsHumanTeam() const override { return human; }
    std::int32_t PlayerCount() const override { return static_cast<std::int32_t>(players.size()); }
    const IReadOnlySoccerPlayer* GetSoccerPlayer(std::int32_t i) const override {
        return i >= 0 && i < PlayerCount() ? players[static_cast<std::size_t>(i)] : nullptr;
    }
    bool TryGetSoccerPlayer(std::int32_t i, const IReadOnlySoccerPlayer*& p) const override {
        p = GetSoccerPlayer(i);
        return p != nullptr;
    }
    void GetPlayersInRadius(std::vector<const IReadOnlySoccerPlayer*>& out, glm::vec3 centre,
                            float radius) const override;
    /// The nearest listed footballer not excluded and in no excluded state (no limit on x).
    const IReadOnlySoccerPlayer* GetNearestPlayer(glm::vec3 position, float& nearestDistSq,
                                                  const IReadOnlySoccerPlayer* exclude,
                                                  ActionStateKey excludeStates,
                                                  float maxXPosition) const override;
    ORVO_TYPE(PitchTeam, NetworkBehaviour);
};

/// A ball that flies in a straight line at its kick's velocity; the pass target takes it within the
/// collection radius, anyone takes a loose one, and a slide touches whoever is within a metre.
class PitchBall : public NetworkBehaviour,
                  public IPossessableBall,
                  public IMatchBall,
                  public IReadOnlySoccerBall {
public:
    // IPossessableBall
    orvo::NetworkBehaviourID BallId() const override { return Id(); }
    void SetOwner(MPBasePlayer* player, BallState state) override;
    // IMatchBall
    const IReadOnlySoccerBall& View() const override { return *this; }
    IPossessableBall& Possessable() override { return *this; }
    void StartShot(const ShotData& shot, const IShotType& shotType) override;
    void MarkShotForSave(MPGoalkeeper&, const GoalkeeperSaveData&) override {}
    glm::vec3 GetShotDestinationAtX(float, float& timeTilX) const override {
        timeTilX = 0;
        return passDestination;
    }
    void GoalkeeperTackleCollectBall(MPGoalkeeper&, float) override {}
    bool TryGoalkeeperCollectIdleBall(MPGoalkeeper&, float, float, glm::vec3&, float&) override {
        return false;
    }
    float GetTotalPassTime() const override { return passTime; }
    void OnGoalScored(TeamSide) override {}
    void StartPass(MPBasePlayer& passer, MPSoccerPlayer& receiver, float speed, bool charged) override;
    void StartWallBounce(MPBasePlayer& passer, MPSoccerPlayer& receiver, float speed,
                         std::optional<float> xWall, std::optional<float> zWall) override;
    void StartLobPass(MPBasePlayer& kicker, glm::vec3 direction, float speed) override;
    void ReceivePhysicsKick(MPBasePlayer& kicker, glm::vec3 velocity) override;
    // IReadOnlySoccerBall
    const IReadOnlyBasePlayer* Owner() const override { return owner; }
    const IReadOnlyBasePlayer* PreviousOwner() const override { return previousOwner; }
    glm::vec3 Position() const override { return position; }
    bool IsActiveAndEnabled() const override { return true; }
    orvo::NetworkBehaviourID NetworkBehaviourID() const override { return Id(); }
    float BounceDampenMult() const override { return 0.5f; }
    float PassHorizontalFriction() const override { return friction; }
    bool HasOwner() const override { return owner != nullptr; }
    BallState GetState() const override { return state; }
    float GetSpeed() const override { return glm::length(velocity); }
    glm::vec3 GetVelocity() const override { return velocity; }
    float GetRadius() const override { return 0.11f; }
    bool IsYValueOnGroundForBall(float y) const override { return y <= 0.112f; }
    float GetCollectionRadius() const override { return 0.5f; }
    bool TryGetShotInfo(ShotData&) const override { return false; }
    const IReadOnlySoccerPlayer* GetPassingTarget() const override { return passTarget; }
    glm::vec3 GetPassDestination() const override { return passDestination; }
    /// The pass as the last StartPass kicked it.
    const MPPassData& PassData() const override {
        pass.IsCreated = passes > 0;
        pass.PassStartedTimestamp = kickTime;
        pass.TotalPassTime = passTime;
        return pass;
    }
    orvo::PassReceiveType PassReceiveType() const override { return PassReceiveType::Ground; }
    float GetRemainingKickTime(float now) const override { return kickTime + passTime - now; }
    bool IsPassingTarget(const IReadOnlySoccerPlayer& p) const override {
        return state == BallState::Pass && passTarget == &p;
    }

    void FixedUpdateNetwork() override;

    MPBasePlayer* owner = nullptr;
    MPBasePlayer* previousOwner = nullptr;
    MPSoccerPlayer* passTarget = nullptr;
    BallState state = BallState::Idle;
    glm::vec3 position{0, 0.11f, 0};
    glm::vec3 velocity{0};
    glm::vec3 passDestination{0};
    float kickTime = 0, passTime = 0;
    mutable MPPassData pass;
    int passes = 0, kicks = 0, shots = 0;
    float friction = 0;  // m/s² slowing a rolling pass; none unless a test needs the wall-pass solution
    float shotAt = -1;
    std::optional<float> lastXWall, lastZWall;
    float takenAt = -1;  // simulation time of the last change of owner to a player
    std::vector<MPSoccerPlayer*> footballers;

    ORVO_TYPE(PitchBall, NetworkBehaviour);
};

class PitchLocator : public IGameplayPlayingFieldLocator {
public:
    const orvo::SoccerPlayerGlobalStats& SoccerPlayerGlobalStats() const override { return *stats; }
    glm::vec3 GetBallPosition() const override { return ball != nullptr ? ball->position : glm::vec3(0); }
    bool IsGoalSide(const IReadOnlyBasePlayer&) const override { return false; }
    const IReadOnlyGoal* GetFriendlyGoal(TeamSide) const override { return nullptr; }
    const IReadOnlyTeam* GetTeam(TeamSide side) const override {
        return side == TeamSide::Home ? home : away;
    }
    const IReadOnlyGoal* GetOppositionGoal(TeamSide) const override { return nullptr; }
    const IReadOnlyTeam* GetOppositionTeam(TeamSide side) const override {
        return side == TeamSide::Home ? away : home;
    }
    const IReadOnlySoccerBall* GetSoccerBall() const override { return ball; }
    const IReadOnlyBasePlayer* GetPlayerInPossession() const override {
        return ball != nullptr ? ball->owner : nullptr;
    }
    const IReadOnlySoccerPlayer* GetDeepestPlayer(TeamSide) const override { return nullptr; }
    TeamSide GetOppositionSide(TeamSide side) const override {
        return side == TeamSide::Home ? TeamSide::Away : TeamSide::Home;
    }
    std::shared_ptr<orvo::SoccerPlayerGlobalStats> stats;
    PitchTeam* home = nullptr;
    PitchTeam* away = nullptr;
    PitchBall* ball = nullptr;
};

/// Each footballer's input, set by the test.
class PerPlayerInputCache : public MPUserInputCache {
public:
    bool TryGetPlayerInputData(const IReadOnlyBasePlayer& player, PlayerInputData& data) const override {
        auto found = inputs.find(&player);
        data = found != inputs.end() ? found->second : PlayerInputData{};
        return true;
    }
    std::map<const IReadOnlyBasePlayer*, PlayerInputData> inputs;
    ORVO_TYPE(PerPlayerInputCache, MPUserInputCache);
};

/// One of a footballer's states, by key, as its own type.
template <typename T>
T& StateOf(MPSoccerPlayer& player, ActionStateKey key) {
    MPActionStateBehaviour* state = nullptr;
    EXPECT_TRUE(player.StateMachine().TryGetState(key, state));
    return dynamic_cast<T&>(*state);
}

class BallPlayTest : public ::testing::Test {
protected:
    /// A single-player host unless told otherwise (a dedicated server has no window and no local player).
    explicit BallPlayTest(GameMode mode = GameMode::Single);
    ~BallPlayTest() override;

    /// A footballer of `side` at `position` facing +x.
    MPSoccerPlayer& Add(TeamSide side, glm::vec3 position, float defence = 50);
    void Step(int ticks = 1);
    /// Steps until `done` holds, at most `maxTicks`; true when it did.
    bool StepUntil(const std::function<bool()>& done, int maxTicks = 300);
    float Time() const { return runner->SimulationTime(); }
    PlayerInputData& Input(const MPSoccerPlayer& player) { return cache->inputs[&player]; }
    /// An action input of one tick.
    void Act(const MPSoccerPlayer& player, InputActionName action, InputActionState state,
             NetworkBehaviourID target = {}, glm::vec3 actionVector = glm::vec3(0), float held = 0.05f);
    void Give(MPSoccerPlayer& player);
    void Stick(const MPSoccerPlayer& player, glm::vec2 direction, float magnitude);

    std::shared_ptr<NetworkRunner> runner = std::make_shared<NetworkRunner>();
    std::shared_ptr<SoccerPlayerGlobalStats> stats = std::make_shared<SoccerPlayerGlobalStats>();
    std::shared_ptr<PerPlayerInputCache> cache = std::make_shared<PerPlayerInputCache>();
    FieldBoundaries field;
    GameplayUtilsPassing passingRules{field,
                                      [this] { return static_cast<const IReadOnlySoccerBall*>(ball); }};
    GameplayUtilsTackling tacklingRules;
    PitchLocator locator;
    OpenPlayField openPlay;
    BoxBoundaries bounds;
    PitchTeam* home = nullptr;
    PitchTeam* away = nullptr;
    PitchBall* ball = nullptr;
    std::shared_ptr<const ArchetypeStats> archetype;
};

}  // namespace orvo::footballertest
