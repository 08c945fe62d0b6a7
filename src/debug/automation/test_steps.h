// The steps of the automated runs: wait until an object of a given name is there, call a named action of
// one of its behaviours, pause. An action is reached only through names: the object's, one of its
// behaviour's type names (its own or a base's), and a method that type registered for calls by name, so a
// run presses exactly what a button would and the screens carry no hooks for it.
#pragma once
#include <any>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/task.h"

namespace orvo {

class Behaviour;
class SceneManager;
class SceneObject;

enum class ResultType { Success = 0, Error = 1 };

struct TestResult {
    std::string ResultMessage;
    ResultType Type = ResultType::Success;
};

/// A wait that ran out of time; the runs treat it as fatal.
class TestTimeoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Any other failure of a step; the runs record it and go on.
class TestStepError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ITestStep {
public:
    virtual ~ITestStep() = default;
    /// Runs the step on the main thread; a pause yields no result.
    virtual Task<std::optional<TestResult>> Run() = 0;
};

/// A step that names itself for the build server: the runs open one build-server test per such step.
class ITeamCityReportingStep {
public:
    virtual ~ITeamCityReportingStep() = default;
    virtual std::string TestDetailsString() const = 0;
};

class WaitUntilGameObjectFoundTestStep : public ITestStep, public ITeamCityReportingStep {
public:
    WaitUntilGameObjectFoundTestStep(std::string objectName, int timeOutSeconds = 10,
                                     bool skipOnTimeout = false);

    Task<std::optional<TestResult>> Run() override;
    std::string TestDetailsString() const override;

    /// Completes in the first frame where an active object named `objectName` is in a loaded scene of
    /// the main scene manager; throws TestTimeoutError once `timeoutSeconds` of real time have passed.
    static Task<> WaitUntilGameObjectFound(std::string objectName, double timeoutSeconds);

    int timeOutSeconds = 10;
    std::string gameObjectName;
    bool skipOnTimeout = false;

protected:
    /// The wait with the optional skip: a result when the step is over (skipped), none when found.
    Task<std::optional<TestResult>> WaitForObject();
    /// The object again, by name; TestStepError when it went away in between.
    SceneObject& LookUpObject() const;
};

class ComponentMethodTestStep : public WaitUntilGameObjectFoundTestStep {
public:
    ComponentMethodTestStep(std::string objectName, std::string componentTypeName, std::string methodName,
                            std::vector<std::any> parameters = {}, int timeOutSeconds = 10,
                            bool skipOnTimeout = false);

    Task<std::optional<TestResult>> Run() override;
    std::string TestDetailsString() const override;

    /// The first behaviour on `object` itself (not its children), in its own order, whose type or a base
    /// of it is named `componentTypeName`; null when there is none.
    static Behaviour* FindNamedBehaviour(SceneObject& object, const std::string& componentTypeName);

    std::string componentTypeName;
    std::string methodName;
    std::vector<std::any> parameters;
};

class DelayTestStep : public ITestStep {
public:
    explicit DelayTestStep(int delayNextStepSeconds) : delayNextStepSeconds(delayNextStepSeconds) {}
    Task<std::optional<TestResult>> Run() override;

    int delayNextStepSeconds = 0;
};

}  // namespace orvo
