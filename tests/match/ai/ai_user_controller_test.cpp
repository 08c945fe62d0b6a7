// The computer opponent's controller: initialisation, the state chosen from possession, switching, the
// kick-off routine, pauses and the input it writes.
#include <gtest/gtest.h>

#include "ai_match_fixture.h"
#include "match/ai/opponent/ai_user_controller.h"

namespace orvo::ai::testing {
namespace {

/// The computer plays Away; its controlled footballer is Away(0).
struct ControllerFixture : AIMatchFixture {
    // Built from the base fixture's difficulty, which exists by then because bases are constructed
    // before members.
    AIUserSoccerPlayerController controller{difficulty};

    ControllerFixture() { controller.Initialize(awayController, context, AITeamData{0.5f}); }
    LocalAIUserStates State() { return controller.StateMachine()->GetCurrentState(); }
    // Reads the first player's slot, which carries the input of Away(0). After a switch to Away(1)
    // the action arrives in the second slot instead, so such tests read TeamInputData directly.
    PlayerInputData Poll() {
        TeamInputData input;
        controller.PopulateTeamInputData(input);
        return input.Player1InputData;
    }
    // The frame runs before the controller's two updates, so both see the new time. Nothing here
    // polls, so an executed action stays in the accumulator until a test writes it out.
    void Tick(int frames = 1, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            Frame(seconds);
            controller.Update();
            controller.LateUpdate();
        }
    }
};

TEST(AIUserController, InitialisationRunsIdleWithExactlyOnePossessionListener) {
    ControllerFixture f;
    EXPECT_EQ(f.State(), LocalAIUserStates::Idle);
    // A second listener would handle each possession change twice, so the count has to be exactly
    // one.
    EXPECT_EQ(f.events.PossessionChangedEvent.ListenerCount(), 1u);
    EXPECT_TRUE(f.controller.Accumulator().InputData().HasFlag(PlayerInputFlags::IsSelected));
    EXPECT_EQ(f.controller.ControlledPlayer(), &f.Away(0));
}

TEST(AIUserController, PossessionChoosesTheStateAndRestartsTheReactionTimer) {
    ControllerFixture f;
    // No Tick follows this or the later changes of owner: the state is chosen inside the
    // possession event itself.
    f.GiveBall(&f.Away(0));
    EXPECT_EQ(f.State(), LocalAIUserStates::Attack);
    EXPECT_GE(f.controller.ReactionTimer(), f.settings->_globalPossessionChangedReactionCooldownMin);
    EXPECT_LE(f.controller.ReactionTimer(), f.settings->_globalPossessionChangedReactionCooldownMax);

    // A pass between two computer footballers keeps Attack but restarts the timer.
    f.controller.SetReactionTimer(0);
    f.GiveBall(&f.Away(1));
    EXPECT_EQ(f.State(), LocalAIUserStates::Attack);
    EXPECT_GT(f.controller.ReactionTimer(), 0);
    // Changing or re-entering states must not add listeners, so the count is still one.
    EXPECT_EQ(f.events.PossessionChangedEvent.ListenerCount(), 1u);

    f.GiveBall(&f.Home(2));
    EXPECT_EQ(f.State(), LocalAIUserStates::Defend);
    f.GiveBall(nullptr);  // a shot or a loose ball
    EXPECT_EQ(f.State(), LocalAIUserStates::Idle);
}

TEST(AIUserController, GameModeOverrideIgnoresPossession) {
    ControllerFixture f;
    // Entering this state drops the possession listener, which is why the timer zeroed below stays
    // at zero when the ball changes hands.
    f.controller.SetState(LocalAIUserStates::GameModeOverride);
    EXPECT_EQ(f.events.PossessionChangedEvent.ListenerCount(), 0u);
    f.controller.SetReactionTimer(0);
    f.GiveBall(&f.Away(0));
    EXPECT_EQ(f.State(), LocalAIUserStates::GameModeOverride);
    EXPECT_EQ(f.controller.ReactionTimer(), 0);
    // Asking for the choice directly is refused too, so the override does not depend on the
    // missing listener alone.
    f.controller.SetStateFromPossession();
    EXPECT_EQ(f.State(), LocalAIUserStates::GameModeOverride);
    // A classic match supplies no behaviour: the first update returns to Idle.
    f.Tick();
    EXPECT_EQ(f.State(), LocalAIUserStates::Idle);
}

TEST(AIUserController, SwitchesToTheNearestFootballerOnlyPastTheToleranceAndOutsideTheCooldown) {
    ControllerFixture f;
    // The tolerance is in squared metres and compared strictly: 100 - 81 = 19 is not more than 19,
    // so the first call keeps Away(0).
    f.settings->_toleranceDistanceSqrToChangeNearestFootballer = 19;
    f.Away(0).position = glm::vec3(10, 0, 0);
    // Away(0) is 10 m away (100 m²); Away(1) at 9 m (81 m²) is exactly the tolerance closer: no switch.
    f.Away(1).position = glm::vec3(9, 0, 0);
    f.controller.UpdateSwitchToClosestFootballer(glm::vec3(0));
    EXPECT_EQ(f.controller.ControlledPlayer(), &f.Away(0));

    // Now 4 m² against 100 m², a gain of 96, is well past the tolerance of 19. The switch also
    // starts the cooldown.
    f.Away(1).position = glm::vec3(2, 0, 0);
    f.controller.UpdateSwitchToClosestFootballer(glm::vec3(0));
    EXPECT_EQ(f.controller.ControlledPlayer(), &f.Away(1));
    EXPECT_FLOAT_EQ(f.controller.SwitchPlayerCooldownTimer(), f.settings->_timeToSwitchPlayerCooldown);

    f.Away(2).position = glm::vec3(0.1f, 0, 0);
    f.controller.UpdateSwitchToClosestFootballer(glm::vec3(0));
    EXPECT_EQ(f.controller.ControlledPlayer(), &f.Away(1)) << "no switch while the cooldown runs";
}

// A switch asked for after an execution and before the next poll waits for that poll: the action is written
// once, for the footballer who made it, and the switch then goes ahead.
TEST(AIUserController, ASwitchWaitsUntilAnExecutedActionHasBeenWritten) {
    ControllerFixture f;
    // With no cooldown and no tolerance, a nearer footballer is enough to cause a switch, so only
    // a pending action can hold one back.
    f.settings->_timeToSwitchPlayerCooldown = 0;
    f.settings->_toleranceDistanceSqrToChangeNearestFootballer = 0;
    f.Away(0).position = glm::vec3(10, 0, 0);
    f.Away(1).position = glm::vec3(1, 0, 0);
    // A charge that is still running does not block the switch. It is dropped with the old
    // footballer, so it cannot carry over to the new one.
    f.controller.StartTackleCharge();
    f.controller.UpdateSwitchToClosestFootballer(glm::vec3(0));
    EXPECT_EQ(f.controller.ControlledPlayer(), &f.Away(1)) << "a charge still switches and is reset";
    EXPECT_EQ(f.controller.Accumulator().ActionName(), InputActionName::None);

    // Away(0) is now the nearer one, 0.25 m² against 1 m² for Away(1), so without the unwritten
    // tackle the next call would switch back.
    f.Away(0).position = glm::vec3(0.5f, 0, 0);
    f.controller.ExecuteTackle();
    f.controller.UpdateSwitchToClosestFootballer(glm::vec3(0));
    EXPECT_EQ(f.controller.ControlledPlayer(), &f.Away(1));
    TeamInputData input;
    f.controller.PopulateTeamInputData(input);
    // The second slot belongs to Away(1), who made the tackle. Had the switch gone first, the
    // action would have been credited to the wrong footballer.
    EXPECT_EQ(input.Player2InputData.ActionName, InputActionName::Tackle);
    EXPECT_EQ(input.Player2InputData.ActionState, InputActionState::Execute);
    f.controller.UpdateSwitchToClosestFootballer(glm::vec3(0));
    EXPECT_EQ(f.controller.ControlledPlayer(), &f.Away(0)) << "the switch goes ahead after the poll";
}

TEST(AIUserController, KickOffPassLeavesOneSecondAfterTheFootballerFirstHasTheBall) {
    ControllerFixture f;
    f.openPlay = false;
    f.events.ReadyForKickOffEvent.Invoke(TeamSide::Away);
    // Half a second passes without the ball, and none of it counts towards the one-second wait.
    f.Tick(30);  // the footballer does not have the ball yet: the routine keeps polling
    EXPECT_TRUE(f.controller.IsKickOffPending());
    f.GiveBall(&f.Away(0));
    f.Tick(1, 0.25);  // finds the ball
    // The wait starts on the frame that finds the ball. These three frames bring it to 0.75 s, and
    // the next one reaches 1 s. Steps of 0.25 add up exactly in binary, so the boundary is not
    // blurred by rounding.
    f.Tick(3, 0.25);
    EXPECT_EQ(f.controller.Accumulator().ActionName(), InputActionName::None);
    f.Tick(1, 0.25);
    EXPECT_EQ(f.controller.Accumulator().ActionName(), InputActionName::Pass);
    EXPECT_EQ(f.controller.Accumulator().ActionState(), InputActionState::Execute);
    // The pass goes towards negative x, the side of the home goal that Away attacks.
    EXPECT_EQ(f.controller.Accumulator().ActionDataRawInput(), glm::vec2(-1, 0));
    EXPECT_FALSE(f.controller.IsKickOffPending());
}

TEST(AIUserController, AfterAGoalItStandsStillAndDecidesNothingUntilTheNextKickOffSetUp) {
    ControllerFixture f;
    // Gives it a movement first, so that the zero magnitude after the goal shows an actual stop.
    f.controller.UpdateMovementValues(MovementData(glm::vec3(1, 0, 0), 1));
    f.events.BallEnteredGoalBoundsEvent.Invoke(TeamSide::Home, glm::vec3(20, 0, 0), nullptr);
    EXPECT_TRUE(f.controller.IsInputPaused());
    EXPECT_EQ(f.controller.Accumulator().MovementMagnitude(), 0);
    f.Tick(10);
    EXPECT_EQ(f.State(), LocalAIUserStates::Idle) << "Idle would have switched to Move if updated";
    // The set-up event lifts the pause, and one update is then enough for Idle to start chasing
    // the free ball.
    f.events.WaitForKickOffEvent.Invoke(TeamSide::Home);
    EXPECT_FALSE(f.controller.IsInputPaused());
    f.Tick();
    EXPECT_EQ(f.State(), LocalAIUserStates::Move);
}

TEST(AIUserController, AnExecutedActionIsSeenInExactlyOneWrittenInput) {
    ControllerFixture f;
    f.controller.ExecuteSkill(glm::vec2(1, 0));
    PlayerInputData first = f.Poll();
    // The first poll clears the action but not the whole input: the selected flag has to survive,
    // or the footballer would drop out of control after each action.
    PlayerInputData second = f.Poll();
    EXPECT_EQ(first.ActionName, InputActionName::Skill);
    EXPECT_EQ(first.ActionState, InputActionState::Execute);
    EXPECT_EQ(second.ActionName, InputActionName::None);
    EXPECT_TRUE(second.HasFlag(PlayerInputFlags::IsSelected));
    EXPECT_EQ(f.awayController.actions.back(), InputActionState::Execute);
}

TEST(AIUserController, ARefusedExecutionCancelsTheRunningCharge) {
    ControllerFixture f;
    f.controller.StartTackleCharge();
    // The mismatch discards both actions: the skill is not performed and the tackle charge does
    // not go on, which leaves None.
    f.controller.ExecuteSkill(glm::vec2(1, 0));  // a different action is being charged
    EXPECT_EQ(f.controller.Accumulator().ActionName(), InputActionName::None);
}

TEST(AIUserController, ChargedShotCarriesTheMeasuredChargeTime) {
    ControllerFixture f;
    f.controller.StartShootCharge(glm::vec2(0.5f, 0));
    // Only frames pass here, without controller updates, so the charge time has to come from the
    // clock and not from counting updates. Thirty frames make about 0.5 s.
    for (int i = 0; i < 30; ++i) {
        f.Frame();
    }
    f.controller.ExecuteShoot(glm::vec2(0.5f, 0));
    const PlayerInputData& input = f.controller.Accumulator().InputData();
    EXPECT_EQ(input.ActionState, InputActionState::Execute);
    EXPECT_NEAR(input.ActionData.ActionVector.y, 0.5f, 1e-3f) << "the fake encodes the charge time in y";
}

TEST(AIUserController, MatchCompleteStopsTheMachine) {
    ControllerFixture f;
    // The end of the match both removes the possession listener and pauses input, so a later
    // change of owner cannot wake the controller.
    f.events.MatchCompleteEvent.Invoke();
    EXPECT_EQ(f.events.PossessionChangedEvent.ListenerCount(), 0u);
    EXPECT_TRUE(f.controller.IsInputPaused());
}

}  // namespace
}  // namespace orvo::ai::testing
