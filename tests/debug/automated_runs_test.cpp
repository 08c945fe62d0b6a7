// The automated runs' steps and runners over a small world of named objects under a virtual clock: what
// each step finds, calls and reports, the build server's messages, and how a run ends.
#include <gtest/gtest.h>

#include <thread>

#include "debug/automation/automated_runs.h"
#include "debug/automation/reflection_helper.h"
#include "engine/core/clock.h"
#include "engine/core/exception_log.h"
#include "engine/core/routine.h"
#include "engine/core/scheduler.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {

// Holds an action that is registered on the base class, so a step can look for the behaviour by
// the base's name on an object that carries the derived class. `closes` shows how often the call
// arrived.
class ProbePanelBase : public Behaviour {
public:
    void OnCloseButtonClicked() { ++closes; }
    int closes = 0;
    ORVO_TYPE(ProbePanelBase, Behaviour);
};

// Its methods each stand for one way a call by name can go: with arguments, with an exception,
// with the object destroyed on the way, and with a method that is not registered.
class ProbePanel : public ProbePanelBase {
public:
    // Keeps both arguments in one text, so a test sees that they arrived in order and with their
    // types: "UIShop" and false give "UIShop keeping".
    void Open(std::string screen, bool clear) { opened = screen + (clear ? " clearing" : " keeping"); }
    void Explode() { throw std::runtime_error("the panel broke"); }
    void CloseForGood() { SceneManager::Main().Destroy(GetSceneObject()); }
    // Left out of the registration below on purpose of the lookup test: it exists in C++, and a
    // step that asks for it by name still reports that it is not found.
    void NotAnAction() {}
    std::string opened;
    ORVO_TYPE(ProbePanel, ProbePanelBase);
};

// A step finds methods by these strings, so a name here has to match what the steps pass, and
// renaming the C++ method alone does not change it.
ORVO_REGISTER(ProbePanelBase) {
    type.Method("OnCloseButtonClicked", &ProbePanelBase::OnCloseButtonClicked);
}
ORVO_REGISTER(ProbePanel) {
    type.Method("Open", &ProbePanel::Open).Method("Explode", &ProbePanel::Explode);
    type.Method("CloseForGood", &ProbePanel::CloseForGood);
}

namespace {

class AutomatedRunsTest : public ::testing::Test {
public:
    // The steps reach clock, scheduler and scenes through the global main instances, so these are
    // set before the first scene is made. The reporter's output goes into `messages` and not to
    // the console.
    AutomatedRunsTest() {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        SceneManager::SetMain(&scenes);
        scenes.CreateScene("Runs");
        TeamCityReporter::SetOutput([this](const std::string& message) { messages.push_back(message); });
    }
    // Routines stop first, while the objects and the scheduler they may be waiting on still exist.
    // The reporter's output captures this fixture and is detached before the fixture goes. The
    // scenes are unloaded while they are still the main ones, and the globals are cleared before
    // the members behind them are destroyed.
    ~AutomatedRunsTest() override {
        routines.StopAll();
        TeamCityReporter::SetOutput(nullptr);
        scenes.UnloadAll();
        SceneManager::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    // One engine frame by hand. The clock moves first, so that whatever the scheduler wakes sees
    // the new time, and destroyed objects are flushed last, after the updates and the end-of-frame
    // work have run.
    void Frame(double seconds = 0.1) {
        clock.BeginFrame(seconds);
        scheduler.RunFrameStart();
        scenes.RunStarts();
        scenes.RunUpdates();
        scenes.RunLateUpdates();
        scheduler.RunEndOfFrame();
        scenes.FlushDestroyed();
    }
    /// Frames until `done` holds, at most `limitSeconds` of virtual time.
    void RunUntil(const std::function<bool()>& done, double limitSeconds = 600) {
        // The condition is tested before each frame, so one that already holds costs no time.
        // Reaching the limit is not reported; the caller has to check what it waited for. The
        // default of 600 seconds is about 6000 frames.
        for (double t = 0; t < limitSeconds && !done(); t += 0.1)
            Frame();
    }

    ProbePanel& AddPanel(const std::string& name, SceneObject* parent = nullptr) {
        Ref<SceneObject> object = scenes.CreateObject(name);
        if (parent != nullptr)
            object->SetParent(parent);
        return object->AddComponent<ProbePanel>();
    }

    /// Runs one step to its end: its result, or the failure's type and text.
    struct Outcome {
        // Empty in two cases: the step threw, and then `failure` has the text, or it ended without
        // a result, as a pause does.
        std::optional<TestResult> result;
        std::string failure;
        bool timedOut = false;
        double seconds = 0;
    };
    // Starts the step as a routine and runs frames until it ends. Failures are caught inside the
    // routine and handed over in the Outcome, so they neither leave the scheduler nor end the
    // test.
    Outcome RunStep(ITestStep& step) {
        Outcome outcome;
        bool done = false;
        const double start = clock.RealTime();
        // The coroutine uses the lambda's captures each time it resumes, so the lambda needs a
        // name that lives until the frames below are done; a temporary would be gone at the first
        // suspension.
        auto body = [&]() -> Task<> {
            // Handlers are tried in order, so the time-out comes before the general exception; the
            // other way round `timedOut` would not be set.
            try {
                outcome.result = co_await step.Run();
            } catch (const TestTimeoutError& error) {
                outcome.failure = error.what();
                outcome.timedOut = true;
            } catch (const std::exception& error) {
                outcome.failure = error.what();
            }
            // Placed after the handlers so that a step that fails also ends the wait; otherwise
            // the frames would run on to the limit.
            done = true;
        };
        routines.Start(body());
        RunUntil([&] { return done; });
        // Virtual time in frames of 0.1 seconds, so a measured length can be off by a frame or
        // two. The tests therefore allow 0.25.
        outcome.seconds = clock.RealTime() - start;
        return outcome;
    }

    // The scheduler is given the clock's address, so the clock is declared before it and destroyed
    // after it. The routines come after all three and go before them.
    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager scenes;
    RoutineSet routines;
    std::vector<std::string> messages;
};

TEST_F(AutomatedRunsTest, EachStepFindsCallsOrFailsByNames) {
    ProbePanel& panel = AddPanel("UIPanelUnderTest");
    Ref<SceneObject> parent = scenes.CreateObject("Parent");
    AddPanel("OnlyTheChildHasIt", parent.Get());  // a behaviour on a child does not count
    struct Case {
        std::shared_ptr<ITestStep> step;
        std::string expected;  // the result's text, or the failure's
        bool error;
    };
    // The behaviour may be named by its base class or with its namespace. The missing method, the
    // throwing method and the missing behaviour each have their own text, and the last two cases
    // show that both an object without the behaviour and an unknown behaviour name give the same
    // one.
    const std::vector<Case> cases = {
        {std::make_shared<WaitUntilGameObjectFoundTestStep>("UIPanelUnderTest", 3),
         "Success finding - WaitUntilGameObjectFound : UIPanelUnderTest", false},
        {std::make_shared<ComponentMethodTestStep>("UIPanelUnderTest", "ProbePanelBase",
                                                   "OnCloseButtonClicked"),
         "Success calling - OnCloseButtonClicked : UIPanelUnderTest", false},
        {std::make_shared<ComponentMethodTestStep>("UIPanelUnderTest", "orvo::ProbePanel", "Open",
                                                   std::vector<std::any>{std::string("UIShop"), false}),
         "Success calling - Open : UIPanelUnderTest", false},
        {std::make_shared<ComponentMethodTestStep>("UIPanelUnderTest", "ProbePanel", "NotAnAction"),
         "Error calling - Error finding method - NotAnAction : UIPanelUnderTest", true},
        {std::make_shared<ComponentMethodTestStep>("UIPanelUnderTest", "ProbePanel", "Explode"),
         "the panel broke", true},
        {std::make_shared<ComponentMethodTestStep>("Parent", "ProbePanel", "OnCloseButtonClicked"),
         "Behaviour with name not found: OnCloseButtonClicked : Parent", true},
        {std::make_shared<ComponentMethodTestStep>("UIPanelUnderTest", "Label", "OnCloseButtonClicked"),
         "Behaviour with name not found: OnCloseButtonClicked : UIPanelUnderTest", true},
    };
    for (const Case& c : cases) {
        Outcome outcome = RunStep(*c.step);
        // A step can report an error as a result or by throwing; the text and the error flag are
        // taken from whichever came, so the table need not tell them apart.
        const std::string text = outcome.result ? outcome.result->ResultMessage : outcome.failure;
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(outcome.result ? outcome.result->Type == ResultType::Error : !outcome.failure.empty(),
                  c.error)
            << c.expected;
    }
    // Two more cases name OnCloseButtonClicked, but on an object or a behaviour where it must not
    // be found, so the count stays at 1.
    EXPECT_EQ(panel.closes, 1);
    EXPECT_EQ(panel.opened, "UIShop keeping");
}

TEST_F(AutomatedRunsTest, AMissingObjectTimesOutOrIsSkippedAfterItsWholeLimit) {
    WaitUntilGameObjectFoundTestStep required("UIHomeScreen(Clone)", 20);
    Outcome timedOut = RunStep(required);
    EXPECT_TRUE(timedOut.timedOut);
    EXPECT_EQ(timedOut.failure,
              "Test Timeout: GameObject 'UIHomeScreen(Clone)' was not found within 20 seconds.");
    EXPECT_NEAR(timedOut.seconds, 20, 0.25);

    // The last two arguments are the limit of 5 seconds and the flag that makes the step optional.
    // With it a missing object ends in a success that says it was skipped, and only after the full
    // 5 seconds.
    ComponentMethodTestStep optional("UIBootWelcomeScreen(Clone)", "UIPanel", "OnCloseButtonClicked", {}, 5,
                                     true);
    Outcome skipped = RunStep(optional);
    ASSERT_TRUE(skipped.result);
    EXPECT_EQ(skipped.result->ResultMessage,
              "Success (skipped optional) - OnCloseButtonClicked : UIBootWelcomeScreen(Clone)");
    EXPECT_GE(skipped.seconds, 5);

    // An object that shows up later is found in its frame; an inactive one is not there.
    ProbePanel& late = AddPanel("Late");
    late.GetSceneObject().SetActive(false);
    WaitUntilGameObjectFoundTestStep wait("Late", 10);
    // This lambda captures nothing and takes the step as a parameter, which is kept with the
    // coroutine, so the temporary may go at once. The step itself has to live on while the routine
    // waits.
    routines.Start([](ITestStep& step) -> Task<> { co_await step.Run(); }(wait));
    // 20 frames are 2 of the 10 seconds, with the object present but inactive throughout.
    for (int i = 0; i < 20; ++i)
        Frame();
    late.GetSceneObject().SetActive(true);
    // Runs the same step once more now that the object is active; it is this second run whose
    // result is checked.
    Outcome found = RunStep(wait);
    EXPECT_TRUE(found.result && found.result->Type == ResultType::Success);
}

TEST_F(AutomatedRunsTest, AnActionThatDestroysItsOwnObjectLeavesTheRunSafe) {
    AddPanel("UIShop(Clone)");
    // The method destroys the object that the step has just called, so the step must build its
    // result without going back to that behaviour.
    ComponentMethodTestStep close("UIShop(Clone)", "ProbePanel", "CloseForGood");
    Outcome outcome = RunStep(close);
    ASSERT_TRUE(outcome.result);
    EXPECT_EQ(outcome.result->Type, ResultType::Success);
    // The destruction is complete after this frame's flush, and the search by name finds nothing
    // from then on.
    Frame();
    EXPECT_EQ(scenes.Find("UIShop(Clone)"), nullptr);
}

TEST_F(AutomatedRunsTest, APauseOfNoSecondsTakesNoFrame) {
    DelayTestStep pause(0);
    // Run is called without a routine and without frames, so it has to be complete on return. A
    // pause that waited even one frame would still be open here.
    Task<std::optional<TestResult>> task = pause.Run();
    EXPECT_TRUE(task.IsCompleted());
    DelayTestStep twoSeconds(2);
    Outcome outcome = RunStep(twoSeconds);
    EXPECT_FALSE(outcome.result);
    EXPECT_NEAR(outcome.seconds, 2, 0.25);
}

// In the last case each of the two bars is doubled, which makes four, and the quote becomes a bar
// and a quote: five bars and the quote. Escaping the quote before the bars would double its bar as
// well and give six.
TEST(TeamCityReporterTest, EscapesEachSpecialCharacterOnce) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},         {"plain text", "plain text"}, {"a|b", "a||b"},   {"it's", "it|'s"},
        {"[x]", "|[x|]"}, {"one\ntwo\r", "one|ntwo|r"}, {"||'", "|||||'"},
    };
    for (const auto& [value, escaped] : cases)
        EXPECT_EQ(TeamCityReporter::EscapeValue(value), escaped) << value;
}

TEST_F(AutomatedRunsTest, ASmokeRunReportsEachStepAndEndsWithItsStatus) {
    AddPanel("UIHomeScreen(Clone)");
    TestGroupDefinition group;
    group.TestGroupName = "Visit menus, start game";
    // Three steps, but the pause in the middle reports nothing, so the expected messages hold two
    // pairs and the closing status.
    group.Append({std::make_shared<ComponentMethodTestStep>("UIHomeScreen(Clone)", "ProbePanelBase",
                                                            "OnCloseButtonClicked"),
                  std::make_shared<DelayTestStep>(1),
                  std::make_shared<WaitUntilGameObjectFoundTestStep>("UIHomeScreen(Clone)", 5)});
    // Empty until the run calls quit, so a run that never ends is told apart from one that ends
    // with 0.
    std::optional<int> exitCode;
    // The flag on the command line is enough to start the run: it is under way as soon as the
    // constructor returns.
    SmokeTestSystem smoke({.commandLine = {"orvo", "-runSmokeTests"},
                           .quit = [&](int code) { exitCode = code; },
                           .smokeGroup = group});
    EXPECT_TRUE(smoke.IsRunningTest());
    RunUntil([&] { return exitCode.has_value(); });
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(smoke.IsRunningTest());
    const std::vector<std::string> expected = {
        "##teamcity[testStarted name='OnCloseButtonClicked : UIHomeScreen(Clone)']\r\n\r\n",
        "##teamcity[testFinished name='OnCloseButtonClicked : UIHomeScreen(Clone)']\r\n\r\n",
        "##teamcity[testStarted name='WaitUntilGameObjectFound : UIHomeScreen(Clone)']\r\n\r\n",
        "##teamcity[testFinished name='WaitUntilGameObjectFound : UIHomeScreen(Clone)']\r\n\r\n",
        "##teamcity[buildStatus text='Smoke Tests succeeded']",
    };
    // Compared whole, so a missing, extra or reordered message fails. Step messages end in two
    // line breaks, the closing status in none.
    EXPECT_EQ(messages, expected);
}

TEST_F(AutomatedRunsTest, ASmokeRunFailsOnATimeOutAFailedStepOrAnExceptionLoggedAnywhere) {
    AddPanel("UIHomeScreen(Clone)");
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<ITestStep>> steps;
        bool logFromAnotherThread;
        std::string failedLine;
        std::size_t stepsRun;  // testStarted lines
    };
    auto close = [] {
        return std::make_shared<ComponentMethodTestStep>("UIHomeScreen(Clone)", "ProbePanel",
                                                         "OnCloseButtonClicked");
    };
    // After a time-out the second step is not started, so there is one testStarted line. After a
    // step that throws the run goes on, so there are two. In the last case the pause writes no
    // line and the one counted belongs to the step after it; the exception came from no step, so
    // its message has the group's name.
    const std::vector<Case> cases = {
        {"time-out stops the run",
         {std::make_shared<WaitUntilGameObjectFoundTestStep>("UIPostMatch(Clone)", 3), close()},
         false,
         "##teamcity[testFailed name='WaitUntilGameObjectFound : UIPostMatch(Clone)' message='Test Timeout: "
         "GameObject |'UIPostMatch(Clone)|' was not found within 3 seconds.']",
         1},
        {"a failed step, the run goes on",
         {std::make_shared<ComponentMethodTestStep>("UIHomeScreen(Clone)", "ProbePanel", "Explode"), close()},
         false,
         "##teamcity[testFailed name='Explode : UIHomeScreen(Clone)' message='the panel broke']",
         2},
        {"an exception in the log",
         {std::make_shared<DelayTestStep>(1), close()},
         true,
         "##teamcity[testFailed name='Smoke' message='std::runtime_error: disk on fire']",
         1},
    };
    for (const Case& c : cases) {
        // The messages are collected by the fixture, so those of the case before are dropped
        // first.
        messages.clear();
        TestGroupDefinition group;
        group.TestGroupName = "Smoke";
        group.Append(c.steps);
        std::optional<int> exitCode;
        SmokeTestSystem smoke({.commandLine = {"-runSmokeTests"},
                               .quit = [&](int code) { exitCode = code; },
                               .smokeGroup = group});
        if (c.logFromAnotherThread) {
            // Logged once the run has started and before its first frame. The thread is joined at
            // once, so the exception is in the log when frames begin, yet it comes from a thread
            // other than the run's.
            std::thread([] {
                Log::Exception("test", std::make_exception_ptr(std::runtime_error("disk on fire")));
            }).join();
        }
        RunUntil([&] { return exitCode.has_value(); });
        // A run that started and failed ends with -1; a load run that could not be set up ends
        // with 1, as the test below shows.
        EXPECT_EQ(exitCode, -1) << c.name;
        EXPECT_NE(std::find(messages.begin(), messages.end(), c.failedLine), messages.end()) << c.name;
        EXPECT_EQ(messages.back(), "##teamcity[buildStatus text='Smoke Tests failed']") << c.name;
        EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                                [](const std::string& m) { return m.starts_with("##teamcity[testStarted"); }),
                  static_cast<std::ptrdiff_t>(c.stepsRun))
            << c.name;
    }
}

TEST(LoadRunGroupTest, TheNumberOfGamesComesFromTheEnvironment) {
    // Taken from the shipped steps and then pinned to 5 and 25, so a change to either list is
    // noticed here and not as a puzzling total further down.
    const std::size_t startUpAndMenus =
        CommonTestSteps::GetPastStartupToHomeScreen().size() + CommonTestSteps::VisitMenus().size();
    EXPECT_EQ(startUpAndMenus, 5u + 25u);
    struct Case {
        std::optional<std::string> value;
        std::optional<std::size_t> steps;  // none: refused, the run ends with 1
    };
    // Unset gives 30 + 12 = 42 steps. "3" gives 30 + 12 + 2 * 13 = 68, because the later games
    // each need their own press of play. Zero and a negative number leave the 30 steps without a
    // game. The whole text has to be a number, so "3 " is refused, and an empty value is refused
    // although a missing one means one game.
    const std::vector<Case> cases = {
        {std::nullopt, startUpAndMenus + 12},  // one game, its play already pressed by the menu visit
        {"3", startUpAndMenus + 12 + 2 * 13},
        {"0", startUpAndMenus},
        {"-2", startUpAndMenus},
        {"three", std::nullopt},
        {"3 ", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<int> exitCode;
        // An empty command line keeps this system from starting by itself, so CreateTests can be
        // called by hand and a refusal seen as the exception it throws.
        LoadTestSystem load({.commandLine = {},
                             .quit = [&](int code) { exitCode = code; },
                             .readLoadTestNumGames = [&] { return c.value; }});
        if (!c.steps) {
            EXPECT_THROW(load.CreateTests(), std::invalid_argument) << *c.value;
            // The same value with the start flag: here the refusal does not leave the constructor
            // as an exception but ends the run through quit, with 1.
            LoadTestSystem started({.commandLine = {"-runLoadTests"},
                                    .quit = [&](int code) { exitCode = code; },
                                    .readLoadTestNumGames = [&] { return c.value; }});
            EXPECT_EQ(exitCode, 1);
            EXPECT_FALSE(started.IsRunningTest());
            continue;
        }
        load.CreateTests();
        EXPECT_EQ(load.Group().Flatten().size(), *c.steps) << c.value.value_or("unset");
        EXPECT_FALSE(exitCode);
    }
}

TEST(SmokeRunGroupTest, TheShippedGroupWalksStartUpMenusAndOneMatch) {
    TestGroupDefinition group = CommonTestSteps::SmokeGroup();
    std::vector<std::string> names;
    for (const std::shared_ptr<ITestStep>& step : group.Flatten()) {
        // Steps without this interface, such as pauses, have no name to report and are left out,
        // so the counts below are of reported steps only.
        if (auto* reporting = dynamic_cast<ITeamCityReportingStep*>(step.get()))
            names.push_back(reporting->TestDetailsString());
    }
    // Start-up has indexes 0 to 3, the menus 4 to 16 and the match 17 and 18. The menu visit thus
    // ends with the press of play at 16, which is why the first game of a load run needs one step
    // fewer.
    ASSERT_EQ(names.size(), 4u + 13u + 2u);
    EXPECT_EQ(names[1], "OnCloseButtonClicked : UIBootWelcomeScreen(Clone)");
    EXPECT_EQ(names[3], "WaitUntilGameObjectFound : UIHomeScreen(Clone)");
    EXPECT_EQ(names[16], "OnPlayButtonClicked : UIHomeScreen(Clone)");
    EXPECT_EQ(names.back(), "WaitUntilGameObjectFound : UIPostMatch(Clone)");
}

}  // namespace
}  // namespace orvo
