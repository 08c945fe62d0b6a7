// A scripted person plays the home side through the gameplay input against the computer at its easiest, on
// the shipped tuning, and scores within one match: at the match's own frame rate, and on a window that shows
// only a few frames a second (a loaded machine), where he sees the match and lets go of a shot only on the
// frames he gets.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "match/ai_wiring/computer_match_run.h"
#include "match/ai_wiring/scripted_person.h"
#include "match/client/local_match.h"
#include "match/control/gameplay/gameplay_player_input.h"

namespace orvo::ai {
namespace {

/// The match's frames (60 a second) between two of the person's.
class PersonAgainstTheComputer : public ::testing::TestWithParam<int> {};

TEST_P(PersonAgainstTheComputer, AScriptedPersonScoresAgainstTheEasiestComputerWithinOneMatch) {
    const int pace = GetParam();
    auto inputObject = SceneObject::MakeDetached("PersonInput");
    auto& input = inputObject->AddComponent<GameplayPlayerInput>();
    ComputerMatchRun run(
        {.homeDifficulty = 0, .awayDifficulty = 0, .length = 180, .seed = 10, .person = &input});
    ScriptedPerson person(input);
    long frame = 0;
    auto homeGoals = [&] {
        const IMatchStatus* status = run.Match().Client()->MatchStatus();
        return status != nullptr ? status->MatchScore().HomeScore : 0;
    };
    run.RunUntil(
        [&] {
            if (run.IsRunning() && frame++ % pace == 0)
                person.Play(run.SimulatedSeconds());
            return homeGoals() > 0 || run.Match().IsDone();
        },
        240);
    EXPECT_GE(homeGoals(), 1) << "no goal in " << run.SimulatedSeconds() << " s from " << person.ShotsTaken()
                              << " shots, playing every " << pace << " frames";
}

INSTANTIATE_TEST_SUITE_P(FramesBetweenHisOwn, PersonAgainstTheComputer, ::testing::Values(1, 6, 9));

}  // namespace
}  // namespace orvo::ai
