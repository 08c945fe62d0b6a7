/*
 * Drives an input accumulator through charging, executing, cancelling and resetting, with a
 * hand-moved clock in place of real time. The fixture subscribes to the three action events and
 * logs them as text, so a test can check both the state left behind and exactly which events were
 * raised. Moving the clock and then calling Update stands for a tick. The last test copies the
 * gathered input into a team's record.
 */
#include <gtest/gtest.h>

#include "fake_players.h"
#include "match/core/shared/input_accumulator.h"
#include "match/core/shared/unscaled_time.h"

namespace orvo {
namespace {

class InputAccumulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock reads the fixture's own field, so a test sets elapsed time exactly by adding
        // to it.
        UnscaledTime::SetSource([this] { return now; });
        _subscriptions.push_back(accumulator.ActionBeginCharging.Subscribe(
            [this](InputActionName n, const InputActionData&) { events.push_back("begin " + Name(n)); }));
        _subscriptions.push_back(accumulator.ActionUpdateCharging.Subscribe(
            [this](InputActionName n, const InputActionData&) { events.push_back("update " + Name(n)); }));
        _subscriptions.push_back(
            accumulator.ActionExecuted.Subscribe([this](InputActionName n, const InputActionData& d) {
                events.push_back("execute " + Name(n));
                executedTime = d.Time;
            }));
    }
    // The source captured this fixture, so it must be removed before the fixture is destroyed, or
    // a later reading would go through a dangling pointer.
    void TearDown() override { UnscaledTime::SetSource(nullptr); }
    static std::string Name(InputActionName n) {
        return std::string(TypeInfoOf<InputActionName>().EnumeratorName(static_cast<int>(n)));
    }

    double now = 100;
    InputAccumulator accumulator;
    // Declared after the accumulator, so the subscriptions are destroyed before the object they
    // came from.
    std::vector<Disposable> _subscriptions;
    std::vector<std::string> events;
    // Starts at -1 so that a tap's time of 0 can be told from no execution at all.
    float executedTime = -1;
};

TEST_F(InputAccumulatorTest, ChargeThenExecuteKeepsTheStartTime) {
    EXPECT_TRUE(accumulator.BeginCharge(InputActionName::Shoot, glm::vec2(1, 0)));
    // While a charge is open a second begin is refused, for the same action as well as for
    // another, and the start time stays at 100.
    EXPECT_FALSE(accumulator.BeginCharge(InputActionName::Shoot));
    EXPECT_FALSE(accumulator.BeginCharge(InputActionName::Pass));
    EXPECT_EQ(accumulator.ActionState(), InputActionState::StartCharge);
    now += 0.5;
    accumulator.Update(0);
    EXPECT_EQ(accumulator.ActionState(), InputActionState::Charging);  // StartCharge is sent once
    EXPECT_FLOAT_EQ(accumulator.InputData().ActionData.Time, 0.5f);
    // Calls that name an action other than the one being charged are refused and leave the charge
    // running.
    EXPECT_FALSE(accumulator.Execute(InputActionName::Pass));
    EXPECT_FALSE(accumulator.UpdateActionData(InputActionName::Pass, {}, {}));
    now += 0.25;
    EXPECT_FLOAT_EQ(accumulator.TryGetActionChargeTime(InputActionName::Shoot), 0.75f);
    EXPECT_EQ(accumulator.TryGetActionChargeTime(InputActionName::Pass), 0.0f);
    EXPECT_TRUE(accumulator.Execute(InputActionName::Shoot));
    // Measured from the begin at 100 to the execute at 100.75, not from the last Update at 100.5.
    EXPECT_FLOAT_EQ(executedTime, 0.75f);
    accumulator.Update(0);
    EXPECT_EQ(accumulator.ActionName(), InputActionName::None);  // the next tick carries no action
    EXPECT_EQ(accumulator.ActionState(), InputActionState::None);
    // Neither the refused calls nor Update itself raised an event.
    EXPECT_EQ(events, (std::vector<std::string>{"begin Shoot", "execute Shoot"}));
}

TEST_F(InputAccumulatorTest, UpdateWithoutAnActionStartsTheClockOnly) {
    // With no action open the call is accepted and its data kept, yet the action name stays None.
    EXPECT_TRUE(accumulator.UpdateActionData(InputActionName::Pass, {0, 1}, {1, 0, 0}));
    EXPECT_EQ(accumulator.ActionName(), InputActionName::None);
    EXPECT_EQ(events, std::vector<std::string>{"update Pass"});
    // Sets the target alone; the raw input from the call before survives.
    EXPECT_TRUE(accumulator.UpdateActionTarget(InputActionName::Pass, {4, 0}));
    EXPECT_EQ(accumulator.ActionDataRawInput(), glm::vec2(0, 1));
    EXPECT_EQ(accumulator.ActionDataTargetId(), (NetworkBehaviourID{4, 0}));
}

TEST_F(InputAccumulatorTest, ATapExecutesWithoutACharge) {
    EXPECT_TRUE(accumulator.Execute(InputActionName::Tackle));
    EXPECT_EQ(executedTime, 0.0f);
    accumulator.CancelAction();
    EXPECT_EQ(accumulator.ActionState(), InputActionState::None);
    EXPECT_EQ(events.size(), 1u);  // cancelling raises nothing
}

TEST_F(InputAccumulatorTest, WritesItsSlotAndResets) {
    accumulator.SetMovementMagnitude(0.7f);
    TeamInputData team{};
    accumulator.TrySetPlayerInputData(matchtest::FakePlayer(TeamSide::Home, 1), team);
    // Slots count from 0 while the field names count from 1, so index 1 lands in Player2InputData.
    EXPECT_FLOAT_EQ(team.Player2InputData.MovementMagnitude, 0.7f);
    accumulator.TrySetPlayerInputData(matchtest::FakeGoalkeeper(TeamSide::Home, -1), team);
    EXPECT_FLOAT_EQ(team.GoalkeeperInputData.MovementMagnitude, 0.7f);
    TeamInputData untouched{};
    // Index 5 is past the four footballer slots, so nothing may be written; comparing bytes covers
    // the whole record.
    accumulator.TrySetPlayerInputData(matchtest::FakePlayer(TeamSide::Home, 5), untouched);
    const TeamInputData zero{};
    EXPECT_EQ(std::memcmp(&untouched, &zero, sizeof zero), 0);
    accumulator.Reset();
    EXPECT_EQ(accumulator.MovementMagnitude(), 0.0f);
    // Reset does not bring the flags to zero: IsSelected stays set.
    EXPECT_EQ(accumulator.Flags(), static_cast<std::uint32_t>(PlayerInputFlags::IsSelected));
}

}  // namespace
}  // namespace orvo
