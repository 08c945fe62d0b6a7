// The step sequences of the automated runs, by the names of the screens' objects and their actions.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "debug/automation/test_steps.h"

namespace orvo {

/// A run's steps in order: blocks of steps, each played `repeat` times, so that a load run of many
/// games holds one game's steps, not all of them.
struct TestGroupDefinition {
    struct Block {
        std::vector<std::shared_ptr<ITestStep>> steps;
        std::int64_t repeat = 1;
    };
    std::string TestGroupName = "empty_name";
    std::vector<Block> Steps;

    void Append(std::vector<std::shared_ptr<ITestStep>> steps, std::int64_t repeat = 1);
    /// Every step in run order, for tests and listings (a block repeated N times appears N times).
    std::vector<std::shared_ptr<ITestStep>> Flatten() const;
};

namespace CommonTestSteps {

/// Past consent, welcome and the tutorial offer (each optional) to the home screen, then a pause.
std::vector<std::shared_ptr<ITestStep>> GetPastStartupToHomeScreen();
/// Profile, squad, daily challenges, trophy road, season pass and shop, each opened and closed with a
/// pause between actions; the last step presses play.
std::vector<std::shared_ptr<ITestStep>> VisitMenus();
/// One game of the load run: play (unless the menu visit just pressed it), the post-match screens, back.
std::vector<std::shared_ptr<ITestStep>> PlayOneGame(bool pressPlay);

TestGroupDefinition SmokeGroup();
/// A new player's first start: consent, the welcome, the tutorial match's first screen, left through its
/// menu, and home.
TestGroupDefinition FirstStartGroup();
/// The smoke run's steps named by "-smokeGroup NAME" ("FirstStart"); none: the shipped smoke group.
std::optional<TestGroupDefinition> SmokeGroupOf(const std::vector<std::string>& commandLine);
/// `games` of 0 or less plays none.
TestGroupDefinition LoadGroup(std::int64_t games);

}  // namespace CommonTestSteps
}  // namespace orvo
