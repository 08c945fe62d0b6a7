// The networked ball on a host with real footballers: two teams, footballers that run on a fixed stick,
// a goalkeeper stand-in that saves and gathers, and the match events the ball raises, recorded.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/net/loopback_transport.h"
#include "engine/net/network_runner.h"
#include "engine/scene/scene_manager.h"
#include "match/ball/network/soccer_ball_logic.h"
#include "match/ball/presentation/ball_fx.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/core/match/soccer_ball.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shooting/save_rules.h"

namespace orvo::balltest {

/// A side as the ball reads it: its footballers, by index.
class TestTeam : public NetworkBehaviour, public IReadOnlyTeam {
public:
    orvo::TeamSide TeamSide() const override { return _side.Get(); }
    std::int32_t PlayerCount() const override { return static_cast<std::int32_t>(players.size()); }
    glm::vec4 PrimaryColor() const override { return {}; }
    glm::vec4 SecondaryColor() const override { return {}; }
    glm::vec4 TertiaryColor() const override { return {}; }
    bool IsLocalHumanTeam() const override { return false; }
    PlayerRef OwningUser() const override { return PlayerRef::None(); }
    const IReadOnlyBasePlayer* ControlledPlayer() const override { return nullptr; }
    const IReadOnlyGoalKeeper* Goalkeeper() const override { return nullptr; }
    const IReadOnlySoccerPlayer* GetSoccerPlayer(std::int32_t index) const override;
    bool TryGetSoccerPlayer(std::int32_t index, const IReadOnlySoccerPlayer*& player) const override {
        player = GetSoccerPlayer(index);
        return player != nullptr;
    }
    const IReadOnlySoccerPlayer* GetPlayerClosestToDirection(glm::vec3, glm::vec3, float&,
                                                             const IReadOnlySoccerPlayer*) const override {
        return nullptr;
    }
    const IReadOnlySoccerPlayer* GetNearestPlayer(glm::vec3 position, float& nearestDist,
                                                  const IReadOnlySoccerPlayer* excludePlayer, ActionStateKey,
                                                  float) const override;
    const IReadOnlySoccerPlayer* GetNearestGoalsidePlayer(glm::vec3, const IReadOnlySoccerPlayer*,
                                                          ActionStateKey) const override {
        return nullptr;
    }
    const IReadOnlySoccerPlayer* GetFurthestAttackingPlayer(const IReadOnlySoccerPlayer*,
                                                            ActionStateKey) const override {
        return nullptr;
    }
    void GetPlayersInRadius(std::vector<const IReadOnlySoccerPlayer*>&, glm::vec3, float) const override {}
    void GetPlayersInRange(std::vector<const IReadOnlySoccerPlayer*>&, glm::vec3, float,
                           float) const override {}
    void GetPlayersInNearestOrder(std::vector<const IReadOnlySoccerPlayer*>&, glm::vec3, float,
                                  std::optional<ActionStateKey>) const override {}
    bool DoesTeamPossessBall() const override { return false; }
    bool HasPlayerBlockingRaycast(const Ray&, float, float) const override { return false; }

    void SetSide(orvo::TeamSide side) { _side = side; }
    std::vector<MPSoccerPlayer*> players;

private:
    Networked<orvo::TeamSide> _side;
    ORVO_TYPE(TestTeam, NetworkBehaviour);
};

/// A goalkeeper as the ball needs one: catches the shot it is marked for, or parries it.
class TestKeeper : public MPBasePlayer, public ISavingGoalkeeper {
public:
    orvo::ControlState ControlState() const override { return ControlState::AI; }
    ActionStateKey GetCurrentActionStateKey() const override { return ActionStateKey::Move; }
    bool IsInputPaused() const override { return false; }
    void ResetPlayer() override {}
    void OnActionComplete(ActionStateKey) override {}
    void PerformSave(MPSoccerBall& ball) override;
    float CollectionTimeMult() const override { return 0.8f; }

    SaveOutcome outcome = SaveOutcome::Catch;
    int saves = 0;
    ORVO_TYPE(TestKeeper, MPBasePlayer);
};

/// What the ball told the match.
class RecordingEvents : public IBallMatchEvents {
public:
    struct Goal {
        TeamSide side;
        const IReadOnlyBasePlayer* scorer;
        bool accidental;
    };
    bool NotifyGoalScored(TeamSide side, const IReadOnlyBasePlayer* scorer, bool accidental) override {
        goals.push_back({side, scorer, accidental});
        return goalsCount;
    }
    void NotifyPassAttempted(const PassData& pass) override { passes.push_back(pass); }
    void NotifyPassCompleted(const IReadOnlyBasePlayer*, bool success) override {
        completions.push_back(success);
    }
    void NotifyShotTaken(const ShotData&) override { ++shots; }
    void OnPossessionChanged(const IReadOnlyBasePlayer*, const IReadOnlyBasePlayer*) override {
        ++possessionChanges;
    }
    void OnBallWallBounce() override { ++wallBounces; }
    void OnBlockedShot(const IReadOnlyBasePlayer&) override { ++blockedShots; }

    bool goalsCount = true;
    std::vector<Goal> goals;
    std::vector<PassData> passes;
    std::vector<bool> completions;
    int shots = 0, possessionChanges = 0, wallBounces = 0, blockedShots = 0;
};

/// A shot kind with fixed physics.
class FixedShotType : public IShotType {
public:
    explicit FixedShotType(ShotPhysicsData physics) : _physics(physics) {}
    float ShotDuration() const override { return 0; }
    float ShotRotatePlayerDuration() const override { return 0; }
    bool IsValid(const ShotData&) const override { return true; }
    void ConfigureShotAnimation(ShotData&) override {}
    void GetAnimationConfig(const ShotData&, ShotAnimationConfig&) const override {}
    glm::vec3 GetPerceivedShotTarget(const ShotData& shot) const override { return shot.shotDestination; }
    ShotPhysicsData GetShotPhysicsData(const ShotData&) const override { return _physics; }
    bool ShouldRotateCharacter() const override { return false; }

private:
    ShotPhysicsData _physics;
};

/// Feeds every footballer the stick set for it.
class StickCache : public MPUserInputCache {
public:
    bool TryGetPlayerInputData(const IReadOnlyBasePlayer& player, PlayerInputData& data) const override;
    void Set(const IReadOnlyBasePlayer& player, glm::vec2 direction, float magnitude);
    std::map<const IReadOnlyBasePlayer*, PlayerInputData> inputs;
    ORVO_TYPE(StickCache, MPUserInputCache);
};

class OpenField : public IGameplayPlayingField {
public:
    bool IsInOpenPlay() const override { return true; }
    bool IsWaitingForKickOffPass() const override { return false; }
    bool IsDefending(const IReadOnlyBasePlayer&) const override { return false; }
};

/// The field's own player area.
class FieldPlayerBoundaries : public IPlayerBoundaries {
public:
    bool IsWithinPlayerBoundaries(glm::vec3 p) const override;
    glm::vec3 GetPositionWithinPlayerBoundaries(glm::vec3 p) const override;
};

class BallScenario : public ::testing::Test {
protected:
    /// `withClient`: a host and a client over the in-process link; otherwise a single-player runner.
    /// `inScene`: the host spawns into a scene whose physics it steps before each update's ticks, so the
    /// ball's pick-up trigger reports real contacts.
    explicit BallScenario(bool withClient = false, bool inScene = false);
    ~BallScenario() override;

    void Ticks(int n);
    /// Ticks until `done` holds or `limit` ticks have run; the ticks it took.
    template <typename F>
    int TicksUntil(F done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Ticks(1);
            if (done())
                return i;
        }
        return -1;
    }
    float Now() const { return host->SimulationTime(); }
    MPSoccerPlayer& Footballer(TeamSide side, glm::vec3 position);
    TestKeeper& Keeper(TeamSide side, glm::vec3 position);
    /// Gives the ball to `player` at his feet.
    void GiveBall(MPBasePlayer& player);
    /// A footballer's pick-up contact, as the physics step reports it.
    void Touch(MPBasePlayer& player);
    SoccerBallLogic& Logic() const { return *SoccerBallLogic::Of(*ball); }

    SceneManager scenes;
    std::shared_ptr<NetworkRunner> host = std::make_shared<NetworkRunner>();
    std::shared_ptr<NetworkRunner> client;
    std::shared_ptr<StickCache> sticks = std::make_shared<StickCache>();
    std::shared_ptr<SoccerPlayerGlobalStats> stats = std::make_shared<SoccerPlayerGlobalStats>();
    OpenField field;
    FieldPlayerBoundaries bounds;
    TestTeam* home = nullptr;
    TestTeam* away = nullptr;
    MPSoccerBall* ball = nullptr;
    RecordingEvents* events = nullptr;
    glm::vec3 spawn{0, 0.11f, 0};
};

}  // namespace orvo::balltest
