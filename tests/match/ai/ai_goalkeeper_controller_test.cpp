// The computer goalkeeper's distribution: the wait, the retreat test, the charge and the release.
#include <gtest/gtest.h>

#include "ai_match_fixture.h"
#include "match/ai/opponent/ai_goalkeeper_controller.h"

namespace orvo::ai::testing {
namespace {

/// The computer keeps the Away goal; Home's controlled footballer is the human's.
struct KeeperFixture : AIMatchFixture {
    // Destroyed before the base's controllers and events, since members of a derived struct go
    // first.
    AIUserGoalkeepeerController keeper;

    explicit KeeperFixture(int perSide = 4) : AIMatchFixture(perSide) {
        // Equal limits leave the random wait one possible value, so the tests can name exact
        // times.
        keeper._minWaitTime = keeper._maxWaitTime = 1.0f;
        keeper.Initialize(awayController, context);
        for (int i = 0; i < away.PlayerCount(); ++i) {
            // For four footballers z runs -6, -2, 2, 6. Home gets the same z values at x = -5,
            // outside the keeper's half, so nobody delays the charge by default.
            Away(i).position = glm::vec3(10, 0, -6 + 4.0f * i);
        }
        for (int i = 0; i < home.PlayerCount(); ++i) {
            Home(i).position = glm::vec3(-5, 0, -6 + 4.0f * i);
        }
    }
    // Possession has to be set before LateUpdate, which is where the controller gets its chance to
    // take up the keeper.
    void GainBall() {
        GiveBall(&awayKeeper);
        keeper.LateUpdate();
    }
    /// Frames of 0.1 s until `seconds` have passed since the keeper gained control.
    void RunTo(double seconds) {
        // Ten additions of 0.1 give 0.9999999999999999, not 1. Without the tolerance RunTo(1.0)
        // would run an eleventh frame.
        while (elapsed + 1e-9 < seconds) {
            // The clock moves before Update so that the controller sees the new time.
            Frame(0.1);
            elapsed += 0.1;
            keeper.Update();
        }
    }
    // Runs on across RunTo calls and is not reset by GainBall, so each target is a running total:
    // RunTo(0.9) after RunTo(0.7) adds two frames.
    double elapsed = 0;
};

TEST(AIUserGoalkeeper, ChargesAtSevenTenthsAndReleasesAtOneSecond) {
    KeeperFixture f;
    f.GainBall();
    ASSERT_EQ(f.keeper.ControlledGoalkeeper(), &f.awayKeeper);
    EXPECT_FLOAT_EQ(f.keeper.Timer(), 1.0f);
    f.RunTo(0.6);
    EXPECT_EQ(f.keeper.Accumulator().ActionName(), InputActionName::None);
    f.RunTo(0.7);
    EXPECT_EQ(f.keeper.Accumulator().ActionName(), InputActionName::Pass);
    EXPECT_EQ(f.keeper.Accumulator().ActionState(), InputActionState::StartCharge);
    f.RunTo(0.9);
    EXPECT_FALSE(f.keeper.HasPassed());
    f.RunTo(1.0);
    EXPECT_TRUE(f.keeper.HasPassed());
    EXPECT_EQ(f.keeper.Accumulator().ActionState(), InputActionState::Execute);
    EXPECT_EQ(f.keeper.Accumulator().ActionDataTargetId(), NetworkBehaviourID::None()) << "released without a target";
    TeamInputData input;
    f.keeper.PopulateTeamInputData(input);
    EXPECT_EQ(input.GoalkeeperInputData.ActionName, InputActionName::Pass);
    // The fake team controller logs each reported phase, so its last entry shows that the release
    // was announced as well as stored.
    EXPECT_EQ(f.awayController.actions.back(), InputActionState::Execute);
}

TEST(AIUserGoalkeeper, AComputerFootballerInItsHalfDelaysTheChargeButTheHumansDoesNot) {
    KeeperFixture f;
    // Positive x is the Away half. Home's controlled footballer is Home(0) by default, so Home(1)
    // counts as a computer footballer.
    f.Home(1).position = glm::vec3(6.5f, 0, 0);
    f.GainBall();
    // Well past both 0.7 and 1.0, which shows that the charge is held back and not merely late.
    f.RunTo(1.5);
    EXPECT_EQ(f.keeper.Accumulator().ActionName(), InputActionName::None);
    f.home.controlled = &f.Home(1);  // now it is the human's footballer
    f.RunTo(1.6);
    EXPECT_EQ(f.keeper.Accumulator().ActionName(), InputActionName::Pass);
}

TEST(AIUserGoalkeeper, WithoutActiveTeammatesItAimsStraightUpThePitch) {
    for (TeamSide side : {TeamSide::Home, TeamSide::Away}) {
        KeeperFixture f;
        for (int i = 0; i < 4; ++i) {
            f.Away(i).active = f.Home(i).active = false;
        }
        // The fixture's own controller is bound to Away, so a separate one is needed to test both
        // sides. Being declared after the fixture, it is destroyed before the objects it was
        // initialised with.
        AIUserGoalkeepeerController keeper;
        FakeTeamController& team = side == TeamSide::Home ? f.homeController : f.awayController;
        keeper.Initialize(team, f.context);
        f.GiveBall(side == TeamSide::Home ? &f.homeKeeper : &f.awayKeeper);
        keeper.LateUpdate();
        InputActionData data;
        ASSERT_TRUE(keeper.TryGetPassInputActionData(data));
        // Home plays towards positive x and Away towards negative x.
        float x = side == TeamSide::Home ? 1.0f : -1.0f;
        EXPECT_EQ(data.RawInput, glm::vec2(x, 0));
        EXPECT_EQ(data.ActionVector, glm::vec3(x, 0, 0));
        EXPECT_EQ(data.TargetId, NetworkBehaviourID::None());
    }
}

TEST(AIUserGoalkeeper, OfTwoEquallyRatedTeammatesTheLowerIndexIsChosen) {
    KeeperFixture f(2);
    f.Away(0).position = glm::vec3(15, 0, 3);
    f.Away(1).position = glm::vec3(15, 0, -3);
    // The teammates mirror each other about z = 0: each is 5 m from the keeper at (19, 0, 0) and
    // about 15.3 m from this nearest opponent, so only the index can separate them.
    f.Home(0).position = glm::vec3(0, 0, 0);
    f.GainBall();
    InputActionData data;
    ASSERT_TRUE(f.keeper.TryGetPassInputActionData(data));
    EXPECT_EQ(data.TargetId, f.Away(0).NetworkBehaviourID());
    // With a target named, the vector stays zero; the aim is carried by the id alone.
    EXPECT_EQ(data.ActionVector, glm::vec3(0));
}

TEST(AIUserGoalkeeper, RegainingControlDrawsANewWaitAndAllowsANewPass) {
    KeeperFixture f;
    f.GainBall();
    f.RunTo(1.0);
    ASSERT_TRUE(f.keeper.HasPassed());
    // The fake raises its change event only for a different player, and that event makes the
    // controller let go of the keeper.
    f.awayController.TrySetControlledPlayer(&f.Away(0));
    EXPECT_EQ(f.keeper.ControlledGoalkeeper(), nullptr);
    f.GainBall();
    EXPECT_FALSE(f.keeper.HasPassed());
    EXPECT_FLOAT_EQ(f.keeper.Timer(), 1.0f);
}

TEST(AIUserGoalkeeper, MatchCompleteDisablesIt) {
    KeeperFixture f;
    f.GainBall();
    f.events.MatchCompleteEvent.Invoke();
    // Runs past the charge and release times, so a controller that was still working would have
    // acted.
    f.RunTo(2.0);
    EXPECT_FALSE(f.keeper.IsEnabled());
    EXPECT_EQ(f.keeper.Accumulator().ActionName(), InputActionName::None);
}

}  // namespace
}  // namespace orvo::ai::testing
