// A host with no window: the away goalkeeper from the content's template and a home shooter, two teams,
// the goals and a scripted ball standing in for the match's ball, in a scene whose frame loop advances
// the animators.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/net/network_runner.h"
#include "engine/scene/engine_loop.h"
#include "match/core/fake_players.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/core/gameplay/user_input_cache.h"
#include "match/core/shared/possession.h"
#include "match/footballers/goalkeeper/goalkeeper.h"
#include "match/footballers/shooting/archetype_stats.h"
#include "match/footballers/shooting/match_ball.h"
#include "match/footballers/shooting/soccer_player_shoot.h"

namespace orvo::keepertest {

/// A goal on the x = `x` line: |z| < 3 and below the bar.
class TestGoal : public IReadOnlyGoal {
public:
    // TeamSide names the side that defends this goal; the locator returns it for that side as the
    // friendly goal.
    explicit TestGoal(float x, orvo::TeamSide side) : _x(x), _side(side) {}
    glm::vec3 Position() const override { return {_x, 0, 0}; }
    float MinX() const override { return _x; }
    float MaxX() const override { return _x; }
    glm::vec3 GetWorldPositionInGoalBounds(glm::vec3 p) const override { return p; }
    // Both limits are strict and x is ignored, so (20, 1, 0) is inside while (20, 1, 9) is outside
    // because |9| is not below 3. There is no lower limit on y.
    bool IsPositionInGoalBounds(glm::vec3 p) const override { return std::abs(p.z) < 3 && p.y < 2.2f; }
    bool IsWithinGoalYBounds(glm::vec3 p) const override { return p.y < 2.2f; }
    // Accepts any x, because this goal has no depth: MinX and MaxX are the same line.
    bool IsWithinGoalXBounds(glm::vec3) const override { return true; }
    bool IsWithinGoalZBounds(glm::vec3 p) const override { return std::abs(p.z) < 3; }
    float CalculateXDistance(float x) const override { return std::abs(x - _x); }
    glm::vec3 GetClosestPosition(glm::vec3 p) const override { return {_x, p.y, p.z}; }
    // Ignores the shooter, the aim and the last argument and gives the centre of the goal line at
    // ground level. Tests that need another target pass the point to StartShot themselves.
    glm::vec3 GetShotTarget(const IReadOnlySoccerPlayer&, glm::vec2, float) const override {
        return Position();
    }
    Transform* StaticVFXTransform() const override { return nullptr; }
    Transform* DynamicVFXTransform() const override { return nullptr; }
    Transform* CameraLookatTargetTransform() const override { return nullptr; }
    orvo::TeamSide TeamSide() const override { return _side; }

private:
    float _x;
    orvo::TeamSide _side;
};

/// A side on the network with its goalkeeper and the footballers it lists.
class TestTeam : public NetworkBehaviour, public matchtest::FakeTeam {
public:
    const IReadOnlyGoalKeeper* Goalkeeper() const override { return goalkeeper; }
    std::int32_t PlayerCount() const override { return static_cast<std::int32_t>(players.size()); }
    // The range test comes before the cast, because a negative index cast to size_t would become a
    // huge one. With two players, indices 0 and 1 give a footballer, while -1 and 2 give null.
    const IReadOnlySoccerPlayer* GetSoccerPlayer(std::int32_t i) const override {
        return i >= 0 && i < PlayerCount() ? players[static_cast<std::size_t>(i)] : nullptr;
    }
    // Writes the out parameter on failure as well, so a caller holding an old pointer finds null
    // there. A null entry stored in the list also counts as not found.
    bool TryGetSoccerPlayer(std::int32_t i, const IReadOnlySoccerPlayer*& player) const override {
        player = GetSoccerPlayer(i);
        return player != nullptr;
    }
    // Borrowed pointers, here and in the list below: the team deletes none of them, so the
    // footballers must outlive their use through it.
    const IReadOnlyGoalKeeper* goalkeeper = nullptr;
    std::vector<const IReadOnlySoccerPlayer*> players;
    ORVO_TYPE(TestTeam, NetworkBehaviour);
};

/// The match's ball as far as shots and goalkeepers ask of it: a shot flies in a straight line from its
/// start to its target in `shotTime` seconds; each call is recorded.
class ScriptedBall : public IReadOnlySoccerBall, public IMatchBall, public IPossessableBall {
public:
    // IReadOnlySoccerBall
    const IReadOnlyBasePlayer* Owner() const override { return owner; }
    const IReadOnlyBasePlayer* PreviousOwner() const override { return previousOwner; }
    glm::vec3 Position() const override { return position; }
    bool IsActiveAndEnabled() const override { return true; }
    // Forwards to BallId(), so the read-only view and the possession interface identify the ball
    // by the same id.
    orvo::NetworkBehaviourID NetworkBehaviourID() const override { return BallId(); }
    // The parry test relies on this value: it expects the parried ball to leave at half the shot's
    // speed.
    float BounceDampenMult() const override { return 0.5f; }
    float PassHorizontalFriction() const override { return 0; }
    bool HasOwner() const override { return owner != nullptr; }
    BallState GetState() const override { return state; }
    float GetSpeed() const override { return glm::length(velocity); }
    glm::vec3 GetVelocity() const override { return velocity; }
    float GetRadius() const override { return 0.11f; }
    // The limit lies just above the radius of 0.11, so a ball resting at y = 0.11 counts as
    // grounded without an exact float comparison.
    bool IsYValueOnGroundForBall(float y) const override { return y <= 0.112f; }
    float GetCollectionRadius() const override { return 0.5f; }
    bool TryGetShotInfo(ShotData& shot) const override;
    const IReadOnlySoccerPlayer* GetPassingTarget() const override { return nullptr; }
    glm::vec3 GetPassDestination() const override { return glm::vec3(0); }
    const MPPassData& PassData() const override;
    orvo::PassReceiveType PassReceiveType() const override { return orvo::PassReceiveType::Ground; }
    float GetRemainingKickTime(float) const override { return 0; }
    bool IsPassingTarget(const IReadOnlySoccerPlayer&) const override { return false; }

    // IMatchBall
    const IReadOnlySoccerBall& View() const override { return *this; }
    IPossessableBall& Possessable() override { return *this; }
    void StartShot(const ShotData& shot, const IShotType& shotType) override;
    void MarkShotForSave(MPGoalkeeper& goalkeeper, const GoalkeeperSaveData& save) override;
    glm::vec3 GetShotDestinationAtX(float x, float& timeTilX) const override;
    void ReceivePhysicsKick(MPBasePlayer& kicker, glm::vec3 kick) override;
    void StartPass(MPBasePlayer& passer, MPSoccerPlayer& receiver, float speed, bool charged) override;
    // Recorded as an ordinary uncharged pass; the two optional values are dropped, so a test
    // cannot observe them here.
    void StartWallBounce(MPBasePlayer& passer, MPSoccerPlayer& receiver, float speed, std::optional<float>,
                         std::optional<float>) override {
        StartPass(passer, receiver, speed, false);
    }
    void StartLobPass(MPBasePlayer& kicker, glm::vec3 direction, float speed) override;
    void GoalkeeperTackleCollectBall(MPGoalkeeper& goalkeeper, float collectionTime) override;
    // Refuses each time and leaves both out parameters untouched, so a caller must not read them
    // after false.
    bool TryGoalkeeperCollectIdleBall(MPGoalkeeper&, float, float, glm::vec3&, float&) override {
        return false;
    }
    float GetTotalPassTime() const override { return 0; }
    void OnGoalScored(TeamSide scoringSide) override { goals.push_back(scoringSide); }

    // IPossessableBall
    orvo::NetworkBehaviourID BallId() const override { return {4242, 0}; }
    void SetOwner(MPBasePlayer* player, BallState stateWithoutOwner) override;

    /// The host's ball tick: a shot ends at its completion time with the marked save or a goal.
    void Tick(float now);

    // Null means a loose ball. HasOwner() is derived from this pointer, so the two cannot
    // disagree.
    MPBasePlayer* owner = nullptr;
    MPBasePlayer* previousOwner = nullptr;
    // Starts at a height equal to the radius, which IsYValueOnGroundForBall accepts.
    glm::vec3 position{0, 0.11f, 0};
    glm::vec3 velocity{0};
    BallState state = BallState::Idle;
    float now = 0;
    // Sets the shot's speed through its duration: a displacement of 14.5 along x in 1 s is 14.5
    // per second. It must stay above zero, because the parry test divides by it.
    float shotTime = 1;  // seconds a shot takes to its target

    // The optionals from here on are empty until the matching call is recorded, which is how tests
    // tell a ball still held from one that has left.
    std::optional<ShotData> shot;
    glm::vec3 shotStart{0};
    // completeTime is a point in simulation time, not a duration; subtract Time() to get what
    // remains.
    float kickTime = 0, completeTime = 0;
    MPGoalkeeper* savingGoalkeeper = nullptr;
    std::optional<GoalkeeperSaveData> markedSave;
    std::optional<glm::vec3> physicsKick;
    std::optional<float> passSpeed, lobSpeed;
    glm::vec3 lobDirection{0};
    std::vector<TeamSide> goals;
    std::vector<SaveOutcome> saves;
};

// Stands in for a player's input with one value that a test overwrites between frames. The same
// input is returned on each request until then, so a press meant for one tick has to be cleared by
// the test.
class FixedInput : public MPUserInputCache {
public:
    // Ignores which player asks and reports success even for a default input. "No action"
    // therefore arrives as data that names nothing, not as a failed lookup.
    bool TryGetPlayerInputData(const IReadOnlyBasePlayer&, PlayerInputData& data) const override {
        data = input;
        return true;
    }
    PlayerInputData input;
    ORVO_TYPE(FixedInput, MPUserInputCache);
};

// Answers the footballers' questions about goals, teams and the ball. Opposition lookups flip the
// side and reuse the friendly lookup, so a change to GetFriendlyGoal or GetTeam carries over to
// both.
class TestLocator : public IGameplayPlayingFieldLocator {
public:
    const IReadOnlyGoal* GetFriendlyGoal(TeamSide side) const override;
    const IReadOnlyTeam* GetTeam(TeamSide side) const override;
    const IReadOnlyGoal* GetOppositionGoal(TeamSide side) const override {
        return GetFriendlyGoal(GetOppositionSide(side));
    }
    const IReadOnlyTeam* GetOppositionTeam(TeamSide side) const override {
        return GetTeam(GetOppositionSide(side));
    }
    const IReadOnlySoccerBall* GetSoccerBall() const override { return ball; }
    // Dereferences the ball without a check, as GetBallPosition() does, so `ball` must be set
    // before a footballer asks. The result is null while the ball is loose.
    const IReadOnlyBasePlayer* GetPlayerInPossession() const override { return ball->Owner(); }
    const IReadOnlySoccerPlayer* GetDeepestPlayer(TeamSide) const override { return nullptr; }
    // Whatever is not Home maps to Home, so a side that is neither team is treated like Away.
    TeamSide GetOppositionSide(TeamSide side) const override {
        return side == TeamSide::Home ? TeamSide::Away : TeamSide::Home;
    }
    // Needs `stats` to be set first; an empty pointer is dereferenced here.
    const orvo::SoccerPlayerGlobalStats& SoccerPlayerGlobalStats() const override { return *stats; }
    glm::vec3 GetBallPosition() const override { return ball->Position(); }
    bool IsGoalSide(const IReadOnlyBasePlayer&) const override { return true; }

    ScriptedBall* ball = nullptr;
    TestTeam* home = nullptr;
    TestTeam* away = nullptr;
    // The goals stand 40 apart on the x axis with midfield at 0. The home shooter attacks the away
    // goal, which is why the tests aim at x = 20 and the keeper throws and clears towards negative
    // x.
    TestGoal homeGoal{-20, TeamSide::Home};
    TestGoal awayGoal{20, TeamSide::Away};
    std::shared_ptr<orvo::SoccerPlayerGlobalStats> stats;
};

// GoogleTest builds a fresh fixture for each test and each parameter row, so tuning values, inputs
// and recorded calls changed in one test do not reach the next.
class KeeperMatchTest : public ::testing::Test {
protected:
    KeeperMatchTest();
    ~KeeperMatchTest() override;

    /// One frame: the runner's ticks, then the frame loop (animators), then the ball.
    void Frame(int frames = 1);
    /// Frames until `done` holds, at most `maxFrames`; whether it held.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 600);
    // Simulation time, which moves in whole ticks. Durations measured with it need a tolerance of
    // a few ticks.
    float Time() const { return runner->SimulationTime(); }

    MPGoalkeeper& Keeper() const { return *keeper; }
    MPSoccerPlayer& Shooter() const { return *shooter; }
    MPSoccerPlayerShoot& Shoot() const { return *shoot; }
    /// Hands the ball to the keeper, in Move.
    void GiveKeeperTheBall();

    // Declared before the scheduler, which keeps its address. Members are built in this order and
    // destroyed in reverse, so the clock exists for the scheduler's whole life; swapping the two
    // lines would break that.
    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager scenes;
    std::unique_ptr<EngineLoop> loop;
    std::shared_ptr<NetworkRunner> runner = std::make_shared<NetworkRunner>();
    // Held by shared_ptr so that a test can still edit the tuning, including the shooter's and the
    // archetype below, after the constructor has run. Such edits belong before the action that
    // reads them.
    std::shared_ptr<MPGoalkeeperGlobalStats> keeperTuning = std::make_shared<MPGoalkeeperGlobalStats>();
    std::shared_ptr<SoccerPlayerGlobalStats> shooterTuning = std::make_shared<SoccerPlayerGlobalStats>();
    std::shared_ptr<ArchetypeStats> archetype = std::make_shared<ArchetypeStats>();
    ScriptedBall ball;
    TestLocator locator;
    // Each footballer has a cache of his own, so scripting the keeper's input does not press
    // anything for the shooter.
    std::shared_ptr<FixedInput> keeperInput = std::make_shared<FixedInput>();
    std::shared_ptr<FixedInput> shooterInput = std::make_shared<FixedInput>();
    // Non-owning pointers. Keeper(), Shooter() and Shoot() dereference them unchecked, so they
    // have to be set before a test body runs.
    MPGoalkeeper* keeper = nullptr;
    MPSoccerPlayer* shooter = nullptr;
    MPSoccerPlayerShoot* shoot = nullptr;
    TestTeam* home = nullptr;
    TestTeam* away = nullptr;
};

}  // namespace orvo::keepertest
