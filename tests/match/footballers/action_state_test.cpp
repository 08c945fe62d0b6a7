/*
 * Drives a footballer's action state machine through the shared fixture: a test requests states
 * with SetState, moves the simulation with Step, then reads the current key and the timestamps
 * kept by the state objects. Entry rules or a cooldown can refuse an unforced request, while a
 * forced one skips those rules but still needs a state object for its key. Entry values travel in
 * records such as StunnedActionStateData, passed by pointer with the request. The order of
 * SetState and Step matters, because requests made without a step between them share one tick and
 * its time.
 */
#include "match/footballers/footballer_fixture.h"

namespace orvo::footballertest {
namespace {

using ActionStateMachineTest = FootballerTest;

TEST_F(ActionStateMachineTest, TheFirstStateIsActiveAfterInitialisationWithoutAnEntryStep) {
    EXPECT_EQ(Player().GetCurrentActionStateKey(), ActionStateKey::Move);
    EXPECT_EQ(Player().StateMachine().StateMachine()->Name(), "PlayerActions");
}

TEST_F(ActionStateMachineTest, EachStateIsFoundByItsOwnKeyAndNoOtherKeyFindsOne) {
    // Builds a key from raw bits, so the table can also hold values such as bit 31 alone or every
    // bit set.
    const auto key = [](std::uint32_t bits) { return static_cast<ActionStateKey>(bits); };
    struct Case {
        ActionStateKey key;
        bool found;
    };
    // Keys are bit values and can be combined, but a state is found by its whole key: Move | Pass
    // shares a bit with two states and must still find neither.
    const Case cases[] = {
        {ActionStateKey::Move, true},      {ActionStateKey::Pass, true},       {ActionStateKey::Skill, true},
        {ActionStateKey::Stunned, true},   {ActionStateKey::Recover, true},    {ActionStateKey::GoalScored, true},
        {ActionStateKey::Tackle, false},   {ActionStateKey::Dive, false},      {ActionStateKey::KickClear, false},
        {ActionStateKey::None, false},     {ActionStateKey::Move | ActionStateKey::Pass, false},
        {key(1u << 31), false},            {key(0xFFFFFFFFu), false},
    };
    // Gives each lookup a non-null pointer to start from. Had it started as null, a miss that left
    // the pointer untouched would go unnoticed.
    MPActionStateBehaviour* move = &State<MPActionState_Move>(ActionStateKey::Move);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c.key));
        MPActionStateBehaviour* state = move;  // a miss clears it
        EXPECT_EQ(Player().StateMachine().TryGetState(c.key, state), c.found);
        if (c.found) {
            // ASSERT rather than EXPECT, because the next line dereferences the pointer.
            ASSERT_NE(state, nullptr);
            EXPECT_EQ(state->ActionStateKey(), c.key);
        } else {
            EXPECT_EQ(state, nullptr);
        }
    }
}

TEST_F(ActionStateMachineTest, ACooldownRefusesAnUnforcedEntryInTheTickTheStateWasLeftEvenWhenZero) {
    auto& stunned = State<MPActionState_Stunned>(ActionStateKey::Stunned);
    // Precondition of the test: with a cooldown of zero, the refusal below can only come from the
    // strict comparison in the exit tick.
    ASSERT_EQ(stunned.Cooldown(), 0.0f);
    StunnedActionStateData stun(nullptr, Stun(2, {1, 0, 0}, 3));
    ASSERT_TRUE(Player().SetState(ActionStateKey::Stunned, &stun));
    Step();
    // Forced, because an unforced Move does not leave a stun.
    ASSERT_TRUE(Player().SetState(ActionStateKey::Move, nullptr, true));
    EXPECT_EQ(stunned.ActionFinishedTimestamp(), Time());
    EXPECT_FALSE(Player().SetState(ActionStateKey::Stunned, &stun));  // same tick: 0 < 0 is false
    Step();
    EXPECT_TRUE(Player().SetState(ActionStateKey::Stunned, &stun));

    // A real cooldown counts from the state's exit, strictly.
    auto& cooling = State<CoolingState>(ActionStateKey::Skill);
    ASSERT_TRUE(Player().SetState(ActionStateKey::Skill, nullptr, true));
    Step();
    ASSERT_TRUE(Player().SetState(ActionStateKey::Move, nullptr, true));
    // With 60 ticks a second this is 30: the state still cools 29 ticks after its exit and no
    // longer does after 31, so the two steps lie on either side of the limit.
    const int cooldownTicks = static_cast<int>(0.5f / runner->DeltaTime());
    Step(cooldownTicks - 1);
    EXPECT_TRUE(cooling.IsStateInCooldown());
    EXPECT_FALSE(Player().SetState(ActionStateKey::Skill));
    EXPECT_GT(cooling.GetCooldownRemainingDuration(), 0.0f);
    Step(2);
    EXPECT_FALSE(cooling.IsStateInCooldown());
    // Read later than the end of the cooldown, the ratio stays at 1 and does not grow with the
    // elapsed time.
    EXPECT_FLOAT_EQ(cooling.GetCooldownRatio(), 1.0f);
    EXPECT_FALSE(Player().IsSkillInCooldown());  // the footballer's query reads the same state
    EXPECT_FALSE(Player().IsSlideTackleCoolingDown());  // no slide state: never cooling down
    EXPECT_FLOAT_EQ(Player().GetSlideTackleCooldownRatio(), 1.0f);
    EXPECT_TRUE(Player().SetState(ActionStateKey::Skill));
}

TEST_F(ActionStateMachineTest, ForcedRequestsSkipTheEntryRulesThatUnforcedOnesMustPass) {
    // Recover only follows a stun; Move never follows one unforced.
    EXPECT_FALSE(Player().SetState(ActionStateKey::Recover));
    EXPECT_EQ(Player().GetCurrentActionStateKey(), ActionStateKey::Move);
    EXPECT_TRUE(Player().SetState(ActionStateKey::Recover, nullptr, true));
    EXPECT_EQ(Player().GetCurrentActionStateKey(), ActionStateKey::Recover);

    Step();
    StunnedActionStateData stun(Player().CurrentState(), Stun(2, {1, 0, 0}, 3));
    ASSERT_TRUE(Player().SetState(ActionStateKey::Stunned, &stun));
    Step();
    EXPECT_FALSE(Player().SetState(ActionStateKey::Move));  // the kick-off's Move leaves a stun alone
    EXPECT_EQ(Player().GetCurrentActionStateKey(), ActionStateKey::Stunned);
    Player().ResetPlayer();  // a reset forces Move
    EXPECT_EQ(Player().GetCurrentActionStateKey(), ActionStateKey::Move);
    // Force skips the entry rules but cannot supply a state: no object answers to Dive, so the
    // request throws, where TryGetState would just report a miss.
    EXPECT_THROW(Player().SetState(ActionStateKey::Dive, nullptr, true), std::out_of_range);
}

TEST_F(ActionStateMachineTest, ARequestForTheActiveStateRefreshesItWithoutLeavingOrEnteringIt) {
    auto& stunned = State<MPActionState_Stunned>(ActionStateKey::Stunned);
    StunnedActionStateData first(nullptr, Stun(1, {1, 0, 0}, 3));
    ASSERT_TRUE(Player().SetState(ActionStateKey::Stunned, &first));
    // Entry time and change tick are kept to show that the refresh moves neither of them.
    const float entered = stunned.ActionStartedTimestamp();
    const std::int32_t changeTick = Player().StateMachine().StateMachine()->StateChangeTick();
    Step(10);
    // Every value differs from the first record, so a value left over from it cannot pass for a
    // new one.
    StunnedActionStateData second(Player().CurrentState(), Stun(3, {0, 0, 1}, 5));
    EXPECT_TRUE(Player().SetState(ActionStateKey::Stunned, &second));
    EXPECT_EQ(stunned.ActionStartedTimestamp(), entered);  // the new duration counts from the first entry
    EXPECT_EQ(stunned.Duration(), 3.0f);
    EXPECT_EQ(Player().StateMachine().StateMachine()->StateChangeTick(), changeTick);
    EXPECT_EQ(stunned.ActionFinishedTimestamp(), 0.0f);  // never left

    // A forced request without a record reaches the typed state with a plain record: its values stay.
    EXPECT_TRUE(Player().SetState(ActionStateKey::Stunned, nullptr, true));
    EXPECT_EQ(stunned.Duration(), 3.0f);
}

TEST_F(ActionStateMachineTest, ANestedRequestThrowsAndAFailedEntryStepDoesNotBlockLaterRequests) {
    // Written out by hand because EXPECT_THROW checks the type alone, and the message matters here
    // too. The state under Pass makes a request of its own during its entry, and the error of that
    // inner call comes out through the outer one.
    try {
        Player().SetState(ActionStateKey::Pass, nullptr, true);
        FAIL() << "a nested SetState must throw";
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Error: Trying to switch states whilst already transitioning");
    }
    // The flag has to be cleared on the throwing path as well. If it stayed set, every later
    // request would be taken for a nested one.
    EXPECT_FALSE(Player().StateMachine().IsTransitioning());
    EXPECT_EQ(Player().GetCurrentActionStateKey(), ActionStateKey::Move);

    // Makes the same state fail with an ordinary exception, which covers an entry step that breaks
    // for reasons outside the machine.
    State<NestingState>(ActionStateKey::Pass).throwPlainly = true;
    EXPECT_THROW(Player().SetState(ActionStateKey::Pass, nullptr, true), std::runtime_error);
    EXPECT_TRUE(Player().SetState(ActionStateKey::Recover, nullptr, true));
}

TEST_F(ActionStateMachineTest, TimedStatesEndStrictlyAfterTheirDurationAndStunRunsIntoRecoverThenMove) {
    // Set before the first request, so that the Recover reached later lasts as long as the stun
    // and stunTicks serves for both.
    stats->RecoverDuration = 0.5f;
    // The first and last numbers add up to the length of the state: 0.25 + 0.25 = 0.5 s.
    StunnedActionStateData stun(nullptr, Stun(0.25f, {1, 0, 0}, 3, 0.25f));
    ASSERT_TRUE(Player().SetState(ActionStateKey::Stunned, &stun));
    const int stunTicks = static_cast<int>(0.5f / runner->DeltaTime());
    Step(stunTicks);  // exactly the duration: not yet over
    EXPECT_EQ(Player().GetCurrentActionStateKey(), ActionStateKey::Stunned);
    Step(2);
    EXPECT_EQ(Player().GetCurrentActionStateKey(), ActionStateKey::Recover);
    EXPECT_FALSE(State<MPActionState_Recover>(ActionStateKey::Recover).CanMove());
    Step(stunTicks + 2);
    EXPECT_EQ(Player().GetCurrentActionStateKey(), ActionStateKey::Move);

    // Without a duration a state never ends by itself.
    ASSERT_TRUE(Player().SetState(ActionStateKey::Skill, nullptr, true));
    Step(120);
    EXPECT_EQ(Player().GetCurrentActionStateKey(), ActionStateKey::Skill);
}

TEST_F(ActionStateMachineTest, APredictedClientEffectStopsAfterOneSecondWithoutTheHostsEntry) {
    auto& cooling = State<CoolingState>(ActionStateKey::Skill);
    // Called directly, without SetState, so the effect starts as a prediction that no host entry
    // backs yet.
    cooling.OnClientStateEnter();
    cooling.OnClientStateEnter();  // once per entry
    EXPECT_EQ(cooling.started, 1);
    const int secondTicks = static_cast<int>(1.0f / runner->DeltaTime());
    // At 60 ticks a second the checks fall at 58 and 61 ticks, just before and just after the
    // one-second limit.
    Step(secondTicks - 2);
    EXPECT_TRUE(cooling.ClientHasEnteredState());
    EXPECT_EQ(cooling.stopped, 0);
    Step(3);
    EXPECT_FALSE(cooling.ClientHasEnteredState());
    EXPECT_EQ(cooling.stopped, 1);

    // Confirmed by the host in time: the effect runs on until the state's exit is shown.
    cooling.OnClientStateEnter();
    Step();
    ASSERT_TRUE(Player().SetState(ActionStateKey::Skill, nullptr, true));
    // Twice the limit, so an effect still treated as unconfirmed would have stopped by now. The
    // host's entry must not start it again either, hence started stays at 2.
    Step(2 * secondTicks);
    EXPECT_EQ(cooling.started, 2);
    EXPECT_EQ(cooling.stopped, 1);
    EXPECT_TRUE(cooling.ServerHasEnteredState());
    ASSERT_TRUE(Player().SetState(ActionStateKey::Move, nullptr, true));
    Step();
    EXPECT_EQ(cooling.stopped, 2);
    EXPECT_FALSE(cooling.ClientHasEnteredState());
}

TEST_F(ActionStateMachineTest, TheCooldownRatioHasNoZeroOverZero) {
    auto& stunned = State<MPActionState_Stunned>(ActionStateKey::Stunned);
    StunnedActionStateData stun(nullptr, Stun(1, {1, 0, 0}, 3));
    ASSERT_TRUE(Player().SetState(ActionStateKey::Stunned, &stun));
    Step();
    ASSERT_TRUE(Player().SetState(ActionStateKey::Move, nullptr, true));
    // Elapsed time and cooldown are both zero here. A plain division would give NaN, which equals
    // nothing and would fail this check.
    EXPECT_EQ(stunned.GetCooldownRatio(), 0.0f);  // left this very tick, no cooldown
    Step();
    // One tick over a zero cooldown counts as finished and gives 1, not infinity.
    EXPECT_EQ(stunned.GetCooldownRatio(), 1.0f);
}

TEST_F(ActionStateMachineTest, EntriesPlayTheirAnimationAndLayerWhenRendered) {
    StunnedActionStateData stun(nullptr, Stun(1, {1, 0, 0}, 3));
    ASSERT_TRUE(Player().SetState(ActionStateKey::Stunned, &stun));
    // SetState alone does not play the animation; it is shown when the step renders the entry.
    Step();
    EXPECT_EQ(Player().LastAnimation(), PlayerAnimationStates::Stunned);
    // Ends the stun without stepping through its full second, so that Recover's entry comes next.
    Player().OnActionComplete(ActionStateKey::Stunned);
    Step();
    EXPECT_EQ(Player().LastAnimation(), PlayerAnimationStates::Stunned_Recover);

    GoalScoredActionStateData goal(Player().CurrentState(), Player().TeamSide(), &Player());
    // Brings the footballer back to Move, from which the unforced GoalScored request is accepted.
    Player().ResetPlayer();
    Step();
    ASSERT_TRUE(Player().SetState(ActionStateKey::GoalScored, &goal));
    Step();
    EXPECT_EQ(Player().LastAnimation(), PlayerAnimationStates::Celebrate);
}

}  // namespace
}  // namespace orvo::footballertest
