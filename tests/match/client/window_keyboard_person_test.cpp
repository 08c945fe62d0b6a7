// A scripted person plays the home side of the window's match on its keyboard and mouse (the events queued
// as the window's own), against the computer at its easiest on the shipped tuning, and scores within one
// match: his keys and drags take the path a person's take, through the bindings to the host.
#include "window_match_fixture.h"

#include "match/ai_wiring/computer_match.h"
#include "match/ai_wiring/scripted_keyboard.h"

namespace orvo::window_test {
namespace {

TEST_F(WindowMatchTest, AScriptedPersonOnTheKeyboardAndMouseScoresAgainstTheEasiestComputer) {
    ai::ComputerMatch computer;                  // outlives the match's frames (see the end)
    computer.Install(*match->Match().Client());  // before the first frame sets the client up
    ASSERT_TRUE(KickOffWithTheMouse());
    ASSERT_TRUE(match->Input().CurrentControlScheme() == "Keyboard&Mouse");
    ai::KeyboardPerson person(window->Id(), {640, 360});
    auto homeGoals = [&] { return match->Match().Peer().Score().HomeScore; };
    const bool scored = RunUntil(
        [&] {
            person.Frame(State() == ClientMatchStateName::Running, clock.Time());
            return homeGoals() > 0 || match->IsDone();
        },
        60 * 70);
    EXPECT_TRUE(scored && homeGoals() > 0) << "no goal from " << person.ShotsTaken() << " shots";
    EXPECT_GT(person.ShotsTaken(), 0);
    match.reset();  // the computer's controllers go with the match, before the computer
    Frame();
}

}  // namespace
}  // namespace orvo::window_test
