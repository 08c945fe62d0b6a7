// Service messages for the build server on standard output: one test per step of the smoke run, and the
// run's status. Each message is one write; writers on several threads never interleave.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace orvo {

namespace TeamCityReporter {

/// "|" first, then "'", line feed, carriage return, "[" and "]", each behind a "|".
std::string EscapeValue(std::string_view value);

void TestStarted(std::string_view name);
void TestFinished(std::string_view name);
void TestFailed(std::string_view name, std::string_view message);
void BuildStatus(std::string_view text);

/// Where the messages go: standard output unless a test says otherwise (null restores it).
void SetOutput(std::function<void(const std::string&)> write);

}  // namespace TeamCityReporter

/// One open build-server test: started when made, finished when disposed (or destroyed).
class TeamCityTestScope {
public:
    explicit TeamCityTestScope(std::string testDetailsString);
    ~TeamCityTestScope();
    TeamCityTestScope(const TeamCityTestScope&) = delete;
    TeamCityTestScope& operator=(const TeamCityTestScope&) = delete;

    const std::string& Name() const { return _testDetailsString; }
    void Dispose();

private:
    std::string _testDetailsString;
    bool _open = true;
};

}  // namespace orvo
