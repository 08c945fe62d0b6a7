/*
 * Walks a group of test steps as a coroutine and ends the application with an exit code drawn from
 * the results. Each system starts a run from its constructor when its switch is on the command
 * line, or later through a static call that goes by way of _instance. WalkSteps feeds the reporter
 * and calls a hook before and after each step: the smoke run uses them to pass on logged
 * exceptions and to report to the build server, the load run to count steps and log failures.
 */
#include "debug/automation/automated_runs.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/exception_log.h"
#include "engine/core/log.h"
#include "engine/core/printable_text.h"

namespace orvo {
namespace {

void Quit(const std::function<void(int)>& quit, int exitCode) {
    Log::Info("automation", "The automated run ends the application with exit code {}", exitCode);
    // Calling an empty std::function throws std::bad_function_call, hence the test.
    if (quit)
        quit(exitCode);
}

/// Unregisters the exception listener however the run ends, a stopped routine included.
struct ExceptionListenerGuard {
    int id;
    ~ExceptionListenerGuard() { Log::RemoveExceptionListener(id); }
};

}  // namespace

namespace AutomatedRuns {

// The arguments are references held across suspensions and must outlive the walk. Both runs await
// it in the same expression that creates the hooks, which keeps those temporaries alive until it
// ends.
Task<> WalkSteps(const TestGroupDefinition& group, TestStepResultReporter& reporter,
                 const std::function<void(ITestStep&)>& beforeStep,
                 const std::function<void(ITestStep&, const std::string&)>& afterStep) {
    for (const TestGroupDefinition::Block& block : group.Steps) {
        // A block of steps A, B with repeat 2 runs A, B, A, B; a repeat of 0 runs nothing.
        for (std::int64_t round = 0; round < block.repeat; ++round) {
            for (const std::shared_ptr<ITestStep>& step : block.steps) {
                if (beforeStep)
                    beforeStep(*step);
                std::optional<TestResult> result;
                std::string failure;
                bool timedOut = false;
                try {
                    result = co_await step->Run();
                } catch (const TestTimeoutError& error) {
                    failure = error.what();
                    timedOut = true;
                } catch (const std::exception& error) {
                    // An exception without text still needs a failure message, because an empty
                    // one means success to the code below and to afterStep.
                    failure = *error.what() != '\0' ? error.what() : "the step failed";
                }
                if (result) {
                    // The message is copied out before the result is moved into the reporter.
                    if (result->Type == ResultType::Error)
                        failure = result->ResultMessage;
                    reporter.AddResult(std::move(*result), true);
                } else if (!failure.empty()) {
                    reporter.AddResult(failure, ResultType::Error, true);
                }
                if (afterStep)
                    afterStep(*step, failure);
                // Tested only now, so that a time-out is recorded and seen by afterStep before the
                // remaining steps, rounds and blocks are dropped.
                if (timedOut)
                    co_return;
            }
        }
    }
}

}  // namespace AutomatedRuns

// ---- the smoke run

SmokeTestSystem::SmokeTestSystem(AutomatedRunOptions options) : _options(std::move(options)) {
    // The group and _instance are set before the command line is searched, since a matching switch
    // starts a run over this group.
    _testGroupDefinition = _options.smokeGroup ? *_options.smokeGroup : CommonTestSteps::SmokeGroup();
    _instance = this;
    for (const std::string& argument : _options.commandLine) {
        if (argument == kSwitch)
            RunSmokeTestsWithReporter(std::make_shared<TestStepResultReporter>());
    }
}

SmokeTestSystem::~SmokeTestSystem() {
    // The running coroutine uses this object's members, so it is stopped before any of them is
    // destroyed.
    _routines.StopAll();
    // A system created later may have taken over _instance; its registration is left alone.
    if (_instance == this)
        _instance = nullptr;
}

void SmokeTestSystem::RunSmokeTestsWithReporter(std::shared_ptr<TestStepResultReporter> reporter) {
    _routines.Start(RunSmokeTests(std::move(reporter)));
}

void SmokeTestSystem::RunSmokeTestsManually(const std::function<void(int)>& quitWithoutSystem) {
    Log::Info("automation", "Running smoke tests...");
    if (_instance == nullptr) {
        Log::Error("automation", "Failed running smoke tests...");
        Quit(quitWithoutSystem, -1);
        return;
    }
    // From here the run ends through the system's own _options.quit; quitWithoutSystem is not
    // used.
    _instance->RunSmokeTestsWithReporter(std::make_shared<TestStepResultReporter>());
}

void SmokeTestSystem::DrainLoggedExceptions() {
    std::vector<LoggedException> logged;
    {
        std::lock_guard lock(*_loggedMutex);
        // Swapping keeps the lock short and leaves the reporting below outside it, so an exception
        // logged while reporting can still be queued instead of blocking on this mutex.
        logged.swap(*_logged);
    }
    for (const LoggedException& entry : logged) {
        _errorsReported = true;
        TeamCityReporter::TestFailed(_testGroupDefinition.TestGroupName, entry.message);
        if (_resultReporter) {
            _resultReporter->AddResult("Smoke test exception: " + _testGroupDefinition.TestGroupName + " : " +
                                           entry.message + " : " + entry.stackTrace,
                                       ResultType::Error, true);
        }
    }
}

Task<> SmokeTestSystem::RunSmokeTests(std::shared_ptr<TestStepResultReporter> reporter) {
    // The listener runs on whatever thread logs; it only queues, the run takes the entries in between
    // steps, so the reporter is touched from this thread alone.
    ExceptionListenerGuard listener{Log::AddExceptionListener(
        [mutex = _loggedMutex, logged = _logged](std::string_view message, std::string_view stackTrace) {
            // The listener holds its own shares of the mutex and the queue instead of `this`, so a
            // call under way on another thread keeps both alive even if the system goes away.
            std::lock_guard lock(*mutex);
            logged->push_back({std::string(message), std::string(stackTrace)});
        })};
    _resultReporter = reporter;
    _isRunningTest = true;
    co_await AutomatedRuns::WalkSteps(
        _testGroupDefinition, *reporter,
        [this](ITestStep& step) {
            // Done before the scope changes, so that what the previous step logged is reported
            // ahead of the next test.
            DrainLoggedExceptions();
            // A step without this interface leaves the previous scope open, and its failure is
            // reported under that test's name.
            if (auto* reporting = dynamic_cast<ITeamCityReportingStep*>(&step)) {
                // Assignment alone would construct the new scope before destroying the old one;
                // the reset keeps the two from overlapping.
                _currentScope.reset();
                _currentScope = std::make_unique<TeamCityTestScope>(reporting->TestDetailsString());
            }
        },
        [this](ITestStep&, const std::string& failure) {
            if (!failure.empty() && _currentScope)
                TeamCityReporter::TestFailed(_currentScope->Name(), failure);
        });
    // No further beforeStep follows the last step, so its logged exceptions are collected here.
    DrainLoggedExceptions();
    if (reporter->HasErrorsReported())
        _errorsReported = true;
    _currentScope.reset();
    _resultReporter.reset();
    reporter->LogResults();
    // Cleared before the quit function runs, which therefore sees IsRunningTest() as false.
    _isRunningTest = false;
    ProcessAllSmokeTestsFinished();
}

void SmokeTestSystem::ProcessAllSmokeTestsFinished() {
    const char* status = _errorsReported ? "Smoke Tests failed" : "Smoke Tests succeeded";
    TeamCityReporter::BuildStatus(status);
    Log::Info("automation", "{}", status);
    Quit(_options.quit, _errorsReported ? -1 : 0);
}

// ---- the load run

LoadTestSystem::LoadTestSystem(AutomatedRunOptions options) : _options(std::move(options)) {
    _instance = this;
    for (const std::string& argument : _options.commandLine) {
        if (argument == kSwitch)
            StartRun();
    }
}

LoadTestSystem::~LoadTestSystem() {
    _routines.StopAll();
    if (_instance == this)
        _instance = nullptr;
}

void LoadTestSystem::CreateTests() {
    std::optional<std::string> text;
    // A supplied reader replaces the environment altogether: when it returns none, the count stays
    // 1 and the variable is not consulted.
    if (_options.readLoadTestNumGames) {
        text = _options.readLoadTestNumGames();
    } else if (const char* value = std::getenv("LOAD_TEST_NUM_GAMES")) {
        text = value;
    }
    std::int64_t games = 1;
    if (text) {
        const char* end = text->data() + text->size();
        auto [last, error] = std::from_chars(text->data(), end, games);
        // The whole text must be consumed: "12" gives 12, while "12x" stops at the x and is
        // refused, as are a leading space and a number too large for 64 bits.
        if (text->empty() || error != std::errc{} || last != end) {
            throw std::invalid_argument("LOAD_TEST_NUM_GAMES must be a whole number of games, not " +
                                        QuotedText(*text));
        }
    }
    // Assigned only after the number was accepted, so a throw leaves the earlier group unchanged.
    _testGroupDefinition = CommonTestSteps::LoadGroup(games);
}

void LoadTestSystem::StartRun() {
    // The constructor calls this too, and an exception let through there would abort the system's
    // construction.
    try {
        CreateTests();
    } catch (const std::invalid_argument& error) {
        Log::Error("automation", "The load run cannot start: {}", error.what());
        Quit(_options.quit, 1);
        return;
    }
    RunLoadTestsWithReporter(std::make_shared<TestStepResultReporter>());
}

void LoadTestSystem::RunLoadTestsWithReporter(std::shared_ptr<TestStepResultReporter> reporter) {
    // Walks the group as it stands; a caller that does not come through StartRun has to call
    // CreateTests first.
    _routines.Start(RunLoadTests(std::move(reporter)));
}

void LoadTestSystem::RunLoadTestsManually(const std::function<void(int)>& quitWithoutSystem) {
    if (_instance == nullptr) {
        Quit(quitWithoutSystem, -1);
        return;
    }
    // Going through StartRun reads the number of games anew for each manual run.
    _instance->StartRun();
}

Task<> LoadTestSystem::RunLoadTests(std::shared_ptr<TestStepResultReporter> reporter) {
    _isRunningTest = true;
    // The load run reports to no build server; a failed step is at least named in the log.
    int step = 0;
    // The count rises before each step and includes repeats, so the log numbers steps from 1: in a
    // block of three steps, the second step of the second round is step 5.
    co_await AutomatedRuns::WalkSteps(
        _testGroupDefinition, *reporter, [&step](ITestStep&) { ++step; },
        [&step](ITestStep& failed, const std::string& failure) {
            if (failure.empty())
                return;
            auto* named = dynamic_cast<ITeamCityReportingStep*>(&failed);
            Log::Warning("automation", "Load run step {} ({}) failed: {}", step,
                         named != nullptr ? named->TestDetailsString() : "a pause", failure);
        });
    Log::Info("automation", "The load run walked {} steps", step);
    reporter->LogResults();
    _isRunningTest = false;
    const bool failed = reporter->HasErrorsReported();
    Log::Info("automation", "Load tests {}", failed ? "failed" : "succeeded");
    // A failed run gives 1, the same code as a bad number of games; -1 is left for a manual start
    // without a system.
    Quit(_options.quit, failed ? 1 : 0);
}

}  // namespace orvo
