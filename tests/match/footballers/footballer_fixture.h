// A footballer on a single-player runner, with the test states the action-state tests need, a playing
// field in open play and a rectangle of player boundaries.
#pragma once
#include <gtest/gtest.h>

#include "engine/net/network_runner.h"
#include "engine/net/state_machine/network_state_machine.h"
#include "match/footballers/action_states/action_state_machine.h"
#include "match/footballers/action_states/movement_states.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/player/soccer_player_movement.h"
#include "match/core/field/gameplay_match_systems.h"

namespace orvo::footballertest {

/// A timed state with a cooldown, counting its client effects.
class CoolingState : public MPSoccerPlayerActionStateBehaviour {
public:
    // Borrows the Skill key, which no other state on the test prefab uses, so a test can enter
    // this state through the ordinary state machine.
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::Skill; }
    // The base class is set up first. The two fields are read here and nowhere else in this class,
    // so changing them later does not alter a state that is already initialised.
    void Initialize() override {
        MPSoccerPlayerActionStateBehaviour::Initialize();
        SetCooldown(cooldown);
        SetDuration(duration);
    }
    void OnStartClientFX() override { ++started; }
    void OnStopClientFX() override { ++stopped; }
    float cooldown = 0.5f;
    float duration = -1;
    // Counts rather than flags, so that an effect started or stopped twice is noticed.
    int started = 0, stopped = 0;
    ORVO_TYPE(CoolingState, MPSoccerPlayerActionStateBehaviour);
};

/// Its entry step asks for another state, or throws.
class NestingState : public MPSoccerPlayerActionStateBehaviour {
public:
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::Pass; }
    // Runs in the middle of a state change. It either throws, and then never asks for Move, or
    // asks for Move while the change to this state is still going on.
    void OnPreEnterState(const ActionStateData&) override {
        if (throwPlainly)
            throw std::runtime_error("entry step failed");
        Player().SetState(ActionStateKey::Move, nullptr, true);
    }
    bool throwPlainly = false;
    ORVO_TYPE(NestingState, MPSoccerPlayerActionStateBehaviour);
};

// Play can be stopped through openPlay, and the next question asked of the field already sees it.
// The kick-off and defending answers stay false, so neither can influence a test.
class OpenPlayField : public IGameplayPlayingField {
public:
    bool IsInOpenPlay() const override { return openPlay; }
    bool IsWaitingForKickOffPass() const override { return false; }
    bool IsDefending(const IReadOnlyBasePlayer&) const override { return false; }
    bool openPlay = true;
};

/// |x| <= halfLength, |z| <= halfWidth.
class BoxBoundaries : public IPlayerBoundaries {
public:
    // The edges belong to the field: x = 10 is inside with the default size.
    bool IsWithinPlayerBoundaries(glm::vec3 p) const override {
        return std::abs(p.x) <= halfLength && std::abs(p.z) <= halfWidth;
    }
    // Clamps x and z separately and leaves the height alone, so (12, 1, -7) becomes (10, 1, -5).
    glm::vec3 GetPositionWithinPlayerBoundaries(glm::vec3 p) const override {
        return {std::clamp(p.x, -halfLength, halfLength), p.y, std::clamp(p.z, -halfWidth, halfWidth)};
    }
    // Neither half may be negative, because std::clamp requires that its lower bound is not above
    // the upper one.
    float halfLength = 10, halfWidth = 5;
};

/// Feeds the footballer a fixed stick.
class FixedInputCache : public MPUserInputCache {
public:
    // Ignores which footballer is asking and always has an answer. The same input is thus repeated
    // each tick until the test replaces it.
    bool TryGetPlayerInputData(const IReadOnlyBasePlayer&, PlayerInputData& data) const override {
        data = input;
        return true;
    }
    PlayerInputData input;
    ORVO_TYPE(FixedInputCache, MPUserInputCache);
};

// The global field and boundary pointers lead into this object, so they hold just as long as one
// test runs. Derived tests reach the footballer through Player and drive him with SetStick and
// Step.
class FootballerTest : public ::testing::Test {
protected:
    FootballerTest();
    ~FootballerTest() override;

    void Step(int ticks = 1);
    float Time() const { return runner->SimulationTime(); }
    MPSoccerPlayer& Player() const { return *player; }
    // Finds a state by key and returns it as its concrete type. A T that does not fit the state
    // registered under that key makes the cast throw std::bad_cast.
    template <typename T>
    T& State(orvo::ActionStateKey key) const {
        MPActionStateBehaviour* state = nullptr;
        EXPECT_TRUE(player->StateMachine().TryGetState(key, state));
        return dynamic_cast<T&>(*state);
    }
    void SetStick(glm::vec2 direction, float magnitude);
    static TackleStunData Stun(float duration, glm::vec3 direction, float speed, float delay = 0);

    std::shared_ptr<NetworkRunner> runner = std::make_shared<NetworkRunner>();
    std::shared_ptr<SoccerPlayerGlobalStats> stats = std::make_shared<SoccerPlayerGlobalStats>();
    OpenPlayField field;
    BoxBoundaries bounds;
    // The footballer's input component is given a plain pointer to this, so the fixture has to
    // keep it alive until the runner has shut down.
    std::shared_ptr<FixedInputCache> cache = std::make_shared<FixedInputCache>();
    // Filled in by the constructor from the spawned object, so it is not deleted here and must not
    // be used after the shutdown.
    MPSoccerPlayer* player = nullptr;
};

}  // namespace orvo::footballertest
