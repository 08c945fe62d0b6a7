/*
 * Builds the step lists that the automated runs play; nothing is executed here. Small factories
 * turn names and time limits into step objects, the sequence functions string those into vectors,
 * and the group functions append the vectors as blocks with a repeat count. Each sequence relies
 * on the screen the one before it left: startup ends at the home screen, and the menu visit begins
 * there and ends by pressing play, so what follows it must expect a match to be starting.
 */
#include "debug/automation/common_test_steps.h"

namespace orvo {

void TestGroupDefinition::Append(std::vector<std::shared_ptr<ITestStep>> steps, std::int64_t repeat) {
    // A count of 0 or less, or an empty list, adds no block, so callers may pass a computed count
    // as it is.
    if (repeat > 0 && !steps.empty())
        Steps.push_back(Block{std::move(steps), repeat});
}

// Copies pointers, not steps: a block of 13 steps repeated 3 times gives 39 entries over 13
// objects. One step object may run many times, so a step must keep nothing from one run to the
// next.
std::vector<std::shared_ptr<ITestStep>> TestGroupDefinition::Flatten() const {
    std::vector<std::shared_ptr<ITestStep>> all;
    for (const Block& block : Steps) {
        for (std::int64_t i = 0; i < block.repeat; ++i)
            all.insert(all.end(), block.steps.begin(), block.steps.end());
    }
    return all;
}

namespace CommonTestSteps {
namespace {

// The limit is the number of seconds the step waits for its object. Being optional turns only that
// timeout into a success; a missing behaviour or method still fails the step.
std::shared_ptr<ITestStep> Action(std::string object, std::string type, std::string action, int limit = 10,
                                  bool optional = false, std::vector<std::any> arguments = {}) {
    return std::make_shared<ComponentMethodTestStep>(std::move(object), std::move(type), std::move(action),
                                                     std::move(arguments), limit, optional);
}

std::shared_ptr<ITestStep> Wait(std::string object, int limit) {
    return std::make_shared<WaitUntilGameObjectFoundTestStep>(std::move(object), limit);
}

std::shared_ptr<ITestStep> Pause(int seconds) {
    return std::make_shared<DelayTestStep>(seconds);
}

// The name is wrapped in std::string because std::any keeps the exact type it is given: a bare
// const char* would be stored as a pointer.
std::shared_ptr<ITestStep> OpenPanel(const char* screen) {
    // The panel manager sits on the user interface's root object.
    return Action("UIRoot", "UIManager", "OpenUIPanel", 10, false, {std::string(screen), false});
}

}  // namespace

// When none of the three optional popups shows up, their limits add up to 35 seconds (10 + 20 + 5)
// before the wait for the home screen starts its own 20.
std::vector<std::shared_ptr<ITestStep>> GetPastStartupToHomeScreen() {
    return {
        // The consent question is the boot scene's own popup, named as its template.
        Action("UIUserDataConsentCollection", "UIUserDataConsentCollection", "RejectAll", 10, true),
        // The welcome screen is made as every screen is, under its screen name.
        Action("UIBootWelcomeScreen(Clone)", "UIPanel", "OnCloseButtonClicked", 20, true),
        Action("UIContentUpdateAndFTUECheck(Clone)", "UIPanel", "OnCancelStartGameplayFTUE", 5, true),
        Wait("UIHomeScreen(Clone)", 20),
        Pause(5),
    };
}

std::vector<std::shared_ptr<ITestStep>> VisitMenus() {
    std::vector<std::shared_ptr<ITestStep>> actions = {
        Action("UIHomeScreen(Clone)", "UIPanel", "OnBtnProfileClicked"),
        Action("UIFullProfilePanel(Clone)", "UIPanel", "OnCloseButtonClicked"),
        OpenPanel("UISquadSelect"),
        Action("UISquadSelect(Clone)", "UIPanel", "OnCloseButtonClicked"),
        OpenPanel("UIDailyChallenges"),
        Action("UIDailyChallenges(Clone)", "UIPanel", "OnCloseButtonClicked"),
        Action("UIHomeScreen(Clone)", "HomeScreenPanel", "OnBtnLeagueClicked"),
        Action("UITrophyRoad(Clone)", "UIPanel", "OnCloseButtonClicked"),
        Action("UIHomeScreen(Clone)", "HomeScreenPanel", "OnSeasonPassButtonClicked"),
        Action("UISeasonPass(Clone)", "UIPanel", "OnCloseButtonClicked"),
        OpenPanel("UIShop"),
        Action("UIShop(Clone)", "UIPanel", "OnCloseButtonClicked"),
        Action("UIHomeScreen(Clone)", "HomeScreenPanel", "OnPlayButtonClicked"),
    };
    std::vector<std::shared_ptr<ITestStep>> steps;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // Pauses go between actions but not after the last, so the 13 actions give 25 steps and
        // the press on play ends the list.
        if (i > 0)
            steps.push_back(Pause(2));
        steps.push_back(actions[i]);
    }
    return steps;
}

// Ends where the next game can begin, so that the block can repeat: after the confirm and a
// 4-second pause, the next press on play waits up to 10 more seconds for the home screen.
std::vector<std::shared_ptr<ITestStep>> PlayOneGame(bool pressPlay) {
    std::vector<std::shared_ptr<ITestStep>> steps;
    if (pressPlay)
        steps.push_back(Action("UIHomeScreen(Clone)", "HomeScreenPanel", "OnPlayButtonClicked"));
    std::vector<std::shared_ptr<ITestStep>> rest = {
        Wait("UIPostMatch(Clone)", 300),
        Pause(2),
        Action("UIPostMatch(Clone)", "PostMatchPanel", "OnBtnNextClicked"),
        Wait("UIPostMatchXP", 2),
        Pause(2),
        Action("UIPostMatchXP", "UIPostMatchResultsXP", "OnNextBtnClicked"),
        Wait("UIRewardScreenSummary", 10),
        Pause(2),
        // However many rewards still pop in, a skip shows them all and brings up the confirm.
        Action("UIRewardScreenSummary", "UIRewardsSummaryBehaviour", "OnBtnSkipClicked"),
        Pause(1),
        Action("UIRewardScreenSummary", "UIRewardsSummaryBehaviour", "OnBtnConfirmClicked"),
        Pause(4),
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
}

TestGroupDefinition SmokeGroup() {
    TestGroupDefinition group;
    group.TestGroupName = "Visit menus, start game";
    group.Append(GetPastStartupToHomeScreen());
    group.Append(VisitMenus());
    group.Append({Wait("UIGameplay", 45), Wait("UIPostMatch(Clone)", 300)});
    return group;
}

TestGroupDefinition FirstStartGroup() {
    TestGroupDefinition group;
    group.TestGroupName = "First start to home";
    // Only the consent is optional here. The welcome must appear within 30 seconds, or the step
    // times out instead of being skipped.
    group.Append({
        Action("UIUserDataConsentCollection", "UIUserDataConsentCollection", "RejectAll", 10, true),
        // A new player: the welcome, then the tutorial match, left from its menu as a player would.
        Action("UIBootWelcomeScreen(Clone)", "UIPanel", "OnCloseButtonClicked", 30),
        Wait("UIPlayingFieldFTUE(Clone)", 60),
        Pause(2),
        Action("UIPlayingFieldFTUE(Clone)", "UIPlayingFieldFTUE", "OnBtnMenuClicked", 10),
        Action("UIGameSettingsSidePanelFTUE(Clone)", "UIGameSettingsSidePanel", "OnBtnQuitMatchClicked", 10),
        Wait("UIHomeScreen(Clone)", 60),
        Pause(2),
    });
    return group;
}

std::optional<TestGroupDefinition> SmokeGroupOf(const std::vector<std::string>& commandLine) {
    // The bound i + 1 keeps the look at the following argument inside the list, so an empty
    // command line or a trailing -smokeGroup matches nothing.
    for (std::size_t i = 0; i + 1 < commandLine.size(); ++i) {
        if (commandLine[i] == "-smokeGroup" && commandLine[i + 1] == "FirstStart")
            return FirstStartGroup();
    }
    return std::nullopt;
}

TestGroupDefinition LoadGroup(std::int64_t games) {
    TestGroupDefinition group;
    group.TestGroupName = "Playing game";
    group.Append(GetPastStartupToHomeScreen());
    group.Append(VisitMenus());
    // The menu visit ends by pressing play: that press starts the first game, so pressing again would
    // start a second search over the first.
    if (games > 0)
        group.Append(PlayOneGame(false));
    // With 3 games, the menu's press starts the first and this block runs twice; with 1 game the
    // count is 0 and Append drops the block.
    group.Append(PlayOneGame(true), games - 1);
    return group;
}

}  // namespace CommonTestSteps
}  // namespace orvo
