// The debug menu's computer switches in the real match: with tackling and shooting switched off the computer
// still plays but never tackles or shoots; with both sides switched off nobody passes after the kick-off.
#include <gtest/gtest.h>

#include "foundation/logging/debug_switches.h"
#include "match/ai_wiring/computer_match_run.h"

namespace orvo::ai {
namespace {

struct Switches final : IDebugMatchSwitches {
    bool home = true, away = true, tackle = true, shoot = true;
    bool ComputerPlaysSide(int side) const override { return side == 0 ? home : away; }
    bool CanAITackle() const override { return tackle; }
    bool CanAIShoot() const override { return shoot; }
};

class DebugSwitchesInTheRealMatch : public ::testing::Test {
protected:
    DebugSwitchesInTheRealMatch() { DebugSwitches::SetMatch(&switches); }
    ~DebugSwitchesInTheRealMatch() override { DebugSwitches::SetMatch(nullptr); }
    Switches switches;
};

TEST_F(DebugSwitchesInTheRealMatch, WithoutTacklingAndShootingTheComputerPassesButNeverTacklesOrShoots) {
    switches.tackle = false;
    switches.shoot = false;
    ComputerMatchRun run({.length = 90, .seed = 8});
    ASSERT_TRUE(run.RunUntil([&] { return run.IsRunning(); }, 30));
    run.RunUntil([] { return false; }, 45);  // with the switches on, this seed tackles and shoots by then
    EXPECT_GE(run.Counts().passes, 2) << "the computer still plays";
    EXPECT_EQ(run.Counts().tackles, 0);
    EXPECT_EQ(run.Counts().ballShots, 0);
}

TEST_F(DebugSwitchesInTheRealMatch, WithBothSidesSwitchedOffNobodyPassesAfterTheKickOff) {
    switches.home = false;
    switches.away = false;
    ComputerMatchRun run({.length = 90, .seed = 8});
    ASSERT_TRUE(run.RunUntil([&] { return run.IsRunning(); }, 30));
    run.RunUntil([] { return false; }, 30);
    EXPECT_LE(run.Counts().passes, 1);
    EXPECT_EQ(run.Counts().ballShots, 0);
}

}  // namespace
}  // namespace orvo::ai
