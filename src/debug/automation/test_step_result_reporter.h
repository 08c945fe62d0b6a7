// The results of one automated run: the run decides pass or fail from the list alone. Used from the main
// thread only; what other threads report reaches it through the run.
#pragma once
#include <string>
#include <vector>

#include "debug/automation/test_steps.h"

namespace orvo {

class ITestStepResultReporter {
public:
    virtual ~ITestStepResultReporter() = default;
    virtual void AddResult(TestResult result, bool logImmediately) = 0;
    virtual void AddResult(std::string resultMessage, ResultType resultType, bool logImmediately) = 0;
    virtual void LogResult(const TestResult& result) = 0;
    virtual void LogResults() = 0;
    virtual bool HasErrorsReported() const = 0;
};

class TestStepResultReporter : public ITestStepResultReporter {
public:
    void AddResult(TestResult result, bool logImmediately) override;
    void AddResult(std::string resultMessage, ResultType resultType, bool logImmediately) override;
    void LogResult(const TestResult& result) override;
    void LogResults() override;
    bool HasErrorsReported() const override { return _hasErrorsReported; }

    const std::vector<TestResult>& Results() const { return _testResults; }

private:
    std::vector<TestResult> _testResults;
    bool _hasErrorsReported = false;
};

}  // namespace orvo
