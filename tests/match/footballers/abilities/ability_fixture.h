// Footballers with abilities on a single-player runner: a match stand-in that records what the abilities
// ask of it, a ball that takes the abilities' moves, two small teams and a playing field in open play.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/net/network_runner.h"
#include "match/core/fake_players.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/core/gameplay/user_input_cache.h"
#include "match/core/shared/match_records.h"
#include "match/core/shared/player_team.h"
#include "match/core/shared/possession.h"
#include "match/footballers/abilities/ability_effects.h"
#include "match/footballers/abilities/ability_match.h"
#include "match/footballers/abilities/brute_charge.h"
#include "match/footballers/abilities/magnetizer.h"
#include "match/footballers/abilities/meteor_shot.h"
#include "match/footballers/abilities/through_ball.h"
#include "match/footballers/abilities/tornado_roulette.h"
#include "match/footballers/action_states/action_state_behaviour.h"
#include "match/footballers/footballer_fixture.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shared/tackle_stun_data.h"

namespace orvo::abilitytest {

/// A pass state the test can make refuse.
class AbilityTestPassState : public MPSoccerPlayerActionStateBehaviour {
public:
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::Pass; }
    // The state being left plays no part: entry is allowed until a test sets `refuse`.
    bool CanEnter(orvo::ActionStateKey fromState) override { return !refuse; }
    bool refuse = false;
    ORVO_TYPE(AbilityTestPassState, MPSoccerPlayerActionStateBehaviour);
};

/// A side of the match as the footballers look it up.
class AbilityTestTeam : public NetworkBehaviour, public matchtest::FakeTeam, public IMPTeam {
public:
    std::int32_t PlayerCount() const override { return static_cast<std::int32_t>(players.size()); }
    bool IsLocalHumanTeam() const override { return localHuman; }
    bool IsHumanTeam() const override { return localHuman; }
    PlayerRef OwningUser() const override {
        return Runner() != nullptr ? Runner()->LocalPlayer() : PlayerRef{};
    }
    const IReadOnlyBasePlayer* ControlledPlayer() const override { return controlled; }

    bool localHuman = false;
    const IReadOnlyBasePlayer* controlled = nullptr;
    // Raw pointers in spawn order. A footballer's place here must equal his player index, because
    // TestMatch::Footballer looks him up by it; removing or reordering entries breaks that.
    std::vector<MPSoccerPlayer*> players;
    ORVO_TYPE(AbilityTestTeam, NetworkBehaviour);
};

/// Feeds each footballer the input of its side and index.
class AbilityInputCache : public MPUserInputCache {
public:
    bool TryGetPlayerInputData(const IReadOnlyBasePlayer& player, PlayerInputData& data) const override {
        auto found = inputs.find({player.TeamSide(), player.PlayerIndex()});
        // No entry means idle input, not missing input: the caller still gets true and a default
        // record, so nothing from an earlier tick lingers in `data`.
        data = found != inputs.end() ? found->second : PlayerInputData{};
        return true;
    }
    // Keyed by side and index rather than by pointer, so a test can write {TeamSide::Home, 0}
    // directly.
    std::map<std::pair<TeamSide, std::int32_t>, PlayerInputData> inputs;
    ORVO_TYPE(AbilityInputCache, MPUserInputCache);
};

/// The ball as the abilities move it: each move is recorded and takes the state it names.
class TestBall : public IAbilityBall, public IPossessableBall {
public:
    BallState GetState() const override { return state; }
    glm::vec3 Position() const override { return position; }
    // No scene object stands behind this ball; code that asks for its transform gets null, and
    // Position() is the place to read from.
    Transform* BallTransform() const override { return nullptr; }
    MPBasePlayer* Owner() const override { return owner; }
    const MPBasePlayer* PassTarget() const override { return passTarget; }
    bool TryActivateMagnet(MPSoccerPlayer& footballer, float magnetTime) override;
    void StartThroughBall(MPSoccerPlayer& passer, MPSoccerPlayer& receiver, glm::vec3 destination,
                          float passTime) override;
    void StartTornadoCollect(MPSoccerPlayer& summoner, glm::vec3 centre, float collectTime, glm::vec3 fling,
                             float flingSpeed, float radius, float duration, float height) override;
    NetworkBehaviourID BallId() const override { return NetworkBehaviourID{999, 0}; }
    void SetOwner(MPBasePlayer* player, BallState newState) override;
    /// Gives the ball to `player` the way the match does.
    void GiveTo(MPBasePlayer& player);
    void Drop(BallState newState = BallState::Idle);

    BallState state = BallState::Idle;
    glm::vec3 position{0, 0.11f, 0};
    MPBasePlayer* owner = nullptr;
    const MPBasePlayer* passTarget = nullptr;
    // Stays at -1 until a magnet is accepted; a refused one leaves it untouched, so a test can
    // tell the two apart.
    float magnetTime = -1;
    glm::vec3 throughDestination{0};
    float throughPassTime = -1;
    glm::vec3 tornadoCentre{0}, fling{0};
    int tornadoCollects = 0;
};

// One entry per PerformTackle call, in call order. The stun is held by value, so it outlasts the
// caller's object; the pointers do not own the footballers.
struct TackleCall {
    MPSoccerPlayer* tackler;
    MPSoccerPlayer* target;
    TackleStunData stun;
};

/// Records what the abilities ask of the match; tackles always succeed (the tackler is told, the target
/// is stunned).
class TestMatch : public IAbilityMatch {
public:
    IAbilityBall* Ball() const override { return ball; }
    MatchStateName MatchState() const override { return state; }
    std::int32_t PlayerCount(TeamSide side) const override;
    MPSoccerPlayer* Footballer(TeamSide side, std::int32_t index) const override;
    MPSoccerPlayer* ClosestTeamMateToDirection(const MPSoccerPlayer& passer, glm::vec3 aim) const override;
    // Home attacks towards +x and Away towards -x. Footballers of both sides spawn facing +x, so
    // an Away one placed between the goals starts with his back to his target.
    glm::vec3 OpposingGoalPosition(TeamSide side) const override {
        return side == TeamSide::Home ? glm::vec3(20, 0, 0) : glm::vec3(-20, 0, 0);
    }
    void NotifyAbilityTriggered(MPSoccerPlayer& footballer, AbilityEnum ability) override {
        triggered.push_back(ability);
    }
    bool PerformTackle(MPSoccerPlayer& tackler, MPSoccerPlayer& target, const TackleStunData& stun) override;
    void MarkPassingTarget(MPSoccerPlayer& passer, MPSoccerPlayer* receiver) override {
        // A null receiver clears the mark but still adds to `marks`, so the counter gives the
        // number of calls and not of marked team-mates.
        marked = receiver;
        ++marks;
    }
    bool StartShot(MPSoccerPlayer& shooter, const ShotData& shot, AssignableShots*) override {
        // The shot is accepted and noted, nothing more: the ball keeps its owner, state and
        // position, so a test that needs it moved has to do so itself.
        shots.push_back(shot);
        return true;
    }
    glm::vec3 CalculateShotTarget(const MPSoccerPlayer&, glm::vec2 d, float charge) const override {
        // Just d.y comes through, as z: d = (0.5, -2) gives (20, 1, -2) for either side and any
        // charge.
        return {20, 1, d.y};
    }
    float AwesomeShotMaxTiming(const MPSoccerPlayer&) const override { return 0.8f; }
    float CommonShotMaxTiming(const MPSoccerPlayer&) const override { return 0.6f; }

    TestBall* ball = nullptr;
    // Tests write this to pause play. It starts as Running, the state in which the cooldowns fill.
    MatchStateName state = MatchStateName::Running;
    std::map<TeamSide, AbilityTestTeam*> teams;
    std::vector<AbilityEnum> triggered;
    std::vector<TackleCall> tackles;
    MPSoccerPlayer* marked = nullptr;
    int marks = 0;
    std::vector<ShotData> shots;
};

using footballertest::OpenPlayField;

// AddTo is static, so its address fits the plain function pointer RegisterFootballer takes. The
// ability is added before its effect.
template <typename TAbility, typename TEffect>
struct Kit {
    static void AddTo(NetworkObject& object) {
        object.AddBehaviour<TAbility>();
        object.AddBehaviour<TEffect>();
    }
};
struct BruteChargeKit : Kit<BruteCharge, BruteChargeFX> {
    // The key names the prefab in the global table, so each kit needs one of its own; a shared key
    // would make two kits claim the same prefab.
    static constexpr const char* key = "Test/BruteChargeFootballer";
};
struct MagnetizerKit : Kit<Magnetizer, MagnetizerFX> {
    static constexpr const char* key = "Test/MagnetizerFootballer";
};
struct MeteorShotKit : Kit<MeteorShot, MeteorShotFX> {
    static constexpr const char* key = "Test/MeteorShotFootballer";
};
struct ThroughBallKit : Kit<ThroughBall, ThroughBallFX> {
    static constexpr const char* key = "Test/ThroughBallFootballer";
};
struct TornadoKit : Kit<TornadoRoulette, TornadoRouletteFX> {
    static constexpr const char* key = "Test/TornadoFootballer";
};

// gtest builds a new instance for each test, so recorders, teams and input start empty, while the
// clock and the prefab table are shared by the whole process. Spawn first, then Step; a newly
// spawned ability is not ready until its cooldown has been filled.
class AbilityTest : public ::testing::Test {
protected:
    AbilityTest();
    ~AbilityTest() override;

    /// Spawns a footballer of `side` at `position` facing +x with the ability and effect of kit T.
    template <typename T>
    MPSoccerPlayer& Spawn(TeamSide side, glm::vec3 position, std::int32_t skill = 0);
    MPSoccerPlayer& SpawnPlain(TeamSide side, glm::vec3 position);
    template <typename T>
    T& AbilityOf(MPSoccerPlayer& player) const {
        // The footballer must come from the kit that adds T, since the component found is
        // dereferenced at once.
        return *player.GetSceneObject().GetComponent<T>();
    }
    void Step(int ticks = 1);
    float Time() const { return runner->SimulationTime(); }
    /// Runs the ability's cooldown to full.
    void FillCooldown(MPSoccerPlayer& player);
    /// The footballer's Ability action for the coming ticks (None clears it).
    void Press(MPSoccerPlayer& player, InputActionState state, InputActionData data = {});

    // Declared first and so destroyed last, after ball and match are gone, which is why the
    // destructor body must call Shutdown while they still exist.
    std::shared_ptr<NetworkRunner> runner = std::make_shared<NetworkRunner>();
    std::shared_ptr<SoccerPlayerGlobalStats> stats = std::make_shared<SoccerPlayerGlobalStats>();
    OpenPlayField field;
    TestBall ball;
    TestMatch match;
    std::shared_ptr<AbilityInputCache> cache = std::make_shared<AbilityInputCache>();
    AbilityTestTeam* home = nullptr;
    AbilityTestTeam* away = nullptr;

private:
    MPSoccerPlayer& SpawnWith(const NetworkPrefabRef& prefab, TeamSide side, glm::vec3 position,
                              std::int32_t skill);
    static NetworkPrefabRef RegisterFootballer(const char* key, void (*addAbility)(NetworkObject&));
};

template <typename T>
MPSoccerPlayer& AbilityTest::Spawn(TeamSide side, glm::vec3 position, std::int32_t skill) {
    // The static is separate for each T and set on the first Spawn<T> of the process; later
    // spawns, in later tests too, reuse that registration. The team and plain prefabs are instead
    // registered again by each fixture's constructor.
    static const NetworkPrefabRef prefab = RegisterFootballer(T::key, &T::AddTo);
    return SpawnWith(prefab, side, position, skill);
}

}  // namespace orvo::abilitytest
