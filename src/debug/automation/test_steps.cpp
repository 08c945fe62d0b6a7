/*
 * Runs the steps as coroutines: each finds its scene object by name, frame by frame against a
 * real-time deadline, and then acts on it. WaitForObject passes on three outcomes: an empty
 * optional when the object was found, a success result when an optional step timed out, and an
 * exception when a required one did. Both object steps then look the object up again before using
 * it, and the method step goes on from there to a behaviour and a registered method.
 */
#include "debug/automation/test_steps.h"

#include <fmt/format.h>

#include "debug/automation/reflection_helper.h"
#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_manager.h"

namespace orvo {

WaitUntilGameObjectFoundTestStep::WaitUntilGameObjectFoundTestStep(std::string objectName, int timeOutSeconds,
                                                                   bool skipOnTimeout)
    : timeOutSeconds(timeOutSeconds), gameObjectName(std::move(objectName)), skipOnTimeout(skipOnTimeout) {}

std::string WaitUntilGameObjectFoundTestStep::TestDetailsString() const {
    return "WaitUntilGameObjectFound : " + gameObjectName;
}

// The name is taken by value because the coroutine outlives the call that starts it; a reference
// could dangle after the first suspension.
Task<> WaitUntilGameObjectFoundTestStep::WaitUntilGameObjectFound(std::string objectName,
                                                                  double timeoutSeconds) {
    const double deadline = Clock::Main().RealTime() + timeoutSeconds;
    // The object is looked for before the deadline is checked, so one that appears in the very
    // frame the time runs out still counts, and a timeout of 0 still gets one look.
    while (SceneManager::Main().Find(objectName) == nullptr) {
        if (Clock::Main().RealTime() >= deadline) {
            throw TestTimeoutError(
                fmt::format("Test Timeout: GameObject '{}' was not found within {} seconds.", objectName,
                            timeoutSeconds));
        }
        co_await Scheduler::NextFrame();
    }
}

Task<std::optional<TestResult>> WaitUntilGameObjectFoundTestStep::WaitForObject() {
    try {
        co_await WaitUntilGameObjectFound(gameObjectName, timeOutSeconds);
    } catch (const TestTimeoutError&) {
        if (!skipOnTimeout)
            throw;
        co_return TestResult{"Success (skipped optional) - " + TestDetailsString(), ResultType::Success};
    }
    co_return std::nullopt;
}

SceneObject& WaitUntilGameObjectFoundTestStep::LookUpObject() const {
    SceneObject* object = SceneManager::Main().Find(gameObjectName);
    if (object == nullptr)
        throw TestStepError("could not find named GameObject: " + TestDetailsString());
    return *object;
}

Task<std::optional<TestResult>> WaitUntilGameObjectFoundTestStep::Run() {
    if (std::optional<TestResult> skipped = co_await WaitForObject())
        co_return skipped;
    LookUpObject();
    co_return TestResult{"Success finding - " + TestDetailsString(), ResultType::Success};
}

ComponentMethodTestStep::ComponentMethodTestStep(std::string objectName, std::string componentTypeName,
                                                 std::string methodName, std::vector<std::any> parameters,
                                                 int timeOutSeconds, bool skipOnTimeout)
    : WaitUntilGameObjectFoundTestStep(std::move(objectName), timeOutSeconds, skipOnTimeout),
      componentTypeName(std::move(componentTypeName)),
      methodName(std::move(methodName)),
      parameters(std::move(parameters)) {}

// The base's messages call this override too, so a skipped step names its method, as in "RejectAll
// : UIUserDataConsentCollection".
std::string ComponentMethodTestStep::TestDetailsString() const {
    return methodName + " : " + gameObjectName;
}

Behaviour* ComponentMethodTestStep::FindNamedBehaviour(SceneObject& object,
                                                       const std::string& componentTypeName) {
    for (Behaviour* behaviour : object.GetComponents<Behaviour>()) {
        if (ReflectionHelper::IsTypeOrSubclass(&behaviour->GetType(), componentTypeName))
            return behaviour;
    }
    return nullptr;
}

Task<std::optional<TestResult>> ComponentMethodTestStep::Run() {
    if (std::optional<TestResult> skipped = co_await WaitForObject())
        co_return skipped;
    SceneObject& object = LookUpObject();
    Behaviour* behaviour = FindNamedBehaviour(object, componentTypeName);
    if (behaviour == nullptr)
        throw TestStepError("Behaviour with name not found: " + TestDetailsString());
    // The behaviour stays alive through its own action, even one that destroys its object.
    std::shared_ptr<Object> keepAlive = behaviour->shared_from_this();
    // An unregistered method yields an Error result, whereas a missing object or behaviour throws
    // TestStepError. What the method itself throws leaves Run unchanged.
    if (!ReflectionHelper::CallPrivateMethod(*behaviour, methodName, parameters))
        co_return TestResult{"Error calling - Error finding method - " + TestDetailsString(),
                             ResultType::Error};
    co_return TestResult{"Success calling - " + TestDetailsString(), ResultType::Success};
}

Task<std::optional<TestResult>> DelayTestStep::Run() {
    // A delay of 0 or less waits for nothing. The empty optional below tells the caller that there
    // is no result to record.
    if (delayNextStepSeconds > 0)
        co_await Scheduler::RealSeconds(delayNextStepSeconds);
    co_return std::nullopt;
}

}  // namespace orvo
