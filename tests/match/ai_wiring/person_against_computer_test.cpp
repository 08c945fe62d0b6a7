// A scripted person plays the home side through the gameplay input against the computer at its easiest, on
// the shipped tuning, and scores within one match.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "match/ai_wiring/computer_match_run.h"
#include "match/ai_wiring/scripted_person.h"
#include "match/client/local_match.h"
#include "match/control/gameplay/gameplay_player_input.h"

namespace orvo::ai {
namespace {

TEST(PersonAgainstTheComputer, AScriptedPersonScoresAgainstTheEasiestComputerWithinOneMatch) {
    auto inputObject = SceneObject::MakeDetached("PersonInput");
    auto& input = inputObject->AddComponent<GameplayPlayerInput>();
    ComputerMatchRun run(
        {.homeDifficulty = 0, .awayDifficulty = 0, .length = 180, .seed = 10, .person = &input});
    ScriptedPerson person(input);
    auto homeGoals = [&] {
        const IMatchStatus* status = run.Match().Client()->MatchStatus();
        return status != nullptr ? status->MatchScore().HomeScore : 0;
    };
    run.RunUntil(
        [&] {
            if (run.IsRunning())
                person.Play(run.SimulatedSeconds());
            return homeGoals() > 0 || run.Match().IsDone();
        },
        240);
    EXPECT_GE(homeGoals(), 1) << "no goal in " << run.SimulatedSeconds() << " s from " << person.ShotsTaken()
                              << " shots";
}

}  // namespace
}  // namespace orvo::ai
