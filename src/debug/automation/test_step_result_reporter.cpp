/*
 * Keeps a run's results in the order they were added and raises an error flag when an Error result
 * is logged, not when it is added. A result added without immediate logging therefore counts in
 * HasErrorsReported only after LogResults.
 */
#include "debug/automation/test_step_result_reporter.h"

namespace orvo {

void TestStepResultReporter::AddResult(TestResult result, bool logImmediately) {
    _testResults.push_back(std::move(result));
    if (logImmediately)
        LogResult(_testResults.back());
}

void TestStepResultReporter::AddResult(std::string resultMessage, ResultType resultType,
                                       bool logImmediately) {
    AddResult(TestResult{std::move(resultMessage), resultType}, logImmediately);
}

void TestStepResultReporter::LogResult(const TestResult& result) {
    if (result.Type == ResultType::Error)
        _hasErrorsReported = true;
}

void TestStepResultReporter::LogResults() {
    for (const TestResult& result : _testResults)
        LogResult(result);
}

}  // namespace orvo
