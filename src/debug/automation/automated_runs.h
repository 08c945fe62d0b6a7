// The automated runs for a build server: started by "-runSmokeTests" or "-runLoadTests" on the command
// line, they walk the real game through its screens by the steps of common_test_steps.h, one after
// another, and end the application with an exit code. The smoke run reports each step to the build server.
//
//   SmokeTestSystem smoke({.commandLine = CommandLine::Arguments(), .quit = quitWithCode});
//   LoadTestSystem load({...});   // both before the boot screens appear
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "debug/automation/common_test_steps.h"
#include "debug/automation/team_city_reporter.h"
#include "debug/automation/test_step_result_reporter.h"
#include "engine/core/routine.h"

namespace orvo {

class ISmokeTestSystem {
public:
    virtual ~ISmokeTestSystem() = default;
    virtual bool IsRunningTest() const = 0;
};

struct AutomatedRunOptions {
    std::vector<std::string> commandLine;
    /// Ends the application with the exit code; a run without it only logs the code.
    std::function<void(int exitCode)> quit;
    /// Reads "LOAD_TEST_NUM_GAMES" (none when unset); the process environment's when empty.
    std::function<std::optional<std::string>()> readLoadTestNumGames;
    /// The smoke run's steps; the shipped group when empty (a test walks its own).
    std::optional<TestGroupDefinition> smokeGroup;
};

class SmokeTestSystem : public ISmokeTestSystem {
public:
    static constexpr const char* kSwitch = "-runSmokeTests";

    explicit SmokeTestSystem(AutomatedRunOptions options);
    ~SmokeTestSystem() override;

    static SmokeTestSystem* Instance() { return _instance; }
    bool IsRunningTest() const override { return _isRunningTest; }
    const TestGroupDefinition& Group() const { return _testGroupDefinition; }

    void RunSmokeTestsWithReporter(std::shared_ptr<TestStepResultReporter> reporter);
    /// Starts a run on the system there is; without one, ends the application with -1.
    static void RunSmokeTestsManually(const std::function<void(int)>& quitWithoutSystem = {});

private:
    Task<> RunSmokeTests(std::shared_ptr<TestStepResultReporter> reporter);
    void DrainLoggedExceptions();
    void ProcessAllSmokeTestsFinished();

    static inline SmokeTestSystem* _instance = nullptr;
    AutomatedRunOptions _options;
    TestGroupDefinition _testGroupDefinition;
    bool _isRunningTest = false;
    bool _errorsReported = false;
    std::shared_ptr<TestStepResultReporter> _resultReporter;
    std::unique_ptr<TeamCityTestScope> _currentScope;
    // Exceptions logged on any thread, taken to the main thread between steps.
    struct LoggedException {
        std::string message;
        std::string stackTrace;
    };
    std::shared_ptr<std::mutex> _loggedMutex = std::make_shared<std::mutex>();
    std::shared_ptr<std::vector<LoggedException>> _logged = std::make_shared<std::vector<LoggedException>>();
    RoutineSet _routines;
};

class LoadTestSystem : public ISmokeTestSystem {
public:
    static constexpr const char* kSwitch = "-runLoadTests";

    explicit LoadTestSystem(AutomatedRunOptions options);
    ~LoadTestSystem() override;

    static LoadTestSystem* Instance() { return _instance; }
    bool IsRunningTest() const override { return _isRunningTest; }
    const TestGroupDefinition& Group() const { return _testGroupDefinition; }

    /// Reads the number of games ("LOAD_TEST_NUM_GAMES", 1 when unset) and builds the group; a value
    /// that is not a whole number throws std::invalid_argument naming it.
    void CreateTests();
    void RunLoadTestsWithReporter(std::shared_ptr<TestStepResultReporter> reporter);
    static void RunLoadTestsManually(const std::function<void(int)>& quitWithoutSystem = {});

private:
    Task<> RunLoadTests(std::shared_ptr<TestStepResultReporter> reporter);
    /// Builds the group and starts the run; a bad number of games ends the application with 1.
    void StartRun();

    static inline LoadTestSystem* _instance = nullptr;
    AutomatedRunOptions _options;
    TestGroupDefinition _testGroupDefinition;
    bool _isRunningTest = false;
    RoutineSet _routines;
};

namespace AutomatedRuns {
/// Runs every step of `group` in order, adding results to `reporter`. A time-out ends the walk; any other
/// failure is recorded and the walk goes on. `beforeStep` sees each step first, `afterStep` after it ran
/// (the failure text, empty when it succeeded).
Task<> WalkSteps(const TestGroupDefinition& group, TestStepResultReporter& reporter,
                 const std::function<void(ITestStep&)>& beforeStep,
                 const std::function<void(ITestStep&, const std::string& failure)>& afterStep);
}  // namespace AutomatedRuns

}  // namespace orvo
