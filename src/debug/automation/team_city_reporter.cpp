/*
 * Formats build-server messages and sends each through one locked write, to standard output or to
 * a replacement function. Names and texts pass through EscapeValue first, so they cannot end a
 * quoted value early. TeamCityTestScope pairs the start and finish messages of a test around its
 * own lifetime.
 */
#include "debug/automation/team_city_reporter.h"

#include <cstdio>
#include <mutex>

namespace orvo {
namespace {

std::mutex& OutputMutex() {
    static std::mutex mutex;
    return mutex;
}

// Callers must hold OutputMutex while they use the returned function object, since SetOutput may
// replace it from another thread.
std::function<void(const std::string&)>& Output() {
    static std::function<void(const std::string&)> output;
    return output;
}

void Write(const std::string& message) {
    // The lock is held while the replacement function runs, and the mutex is not recursive: that
    // function must not report or call SetOutput itself.
    std::lock_guard lock(OutputMutex());
    if (Output()) {
        Output()(message);
        return;
    }
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed at once so that a message does not wait in the buffer while a long step runs.
    std::fflush(stdout);
}

}  // namespace

namespace TeamCityReporter {

std::string EscapeValue(std::string_view value) {
    std::string escaped;
    escaped.reserve(value.size());
    // A single pass over the input never escapes the bars it has added: "a|b]" becomes "a||b|]".
    for (char c : value) {
        switch (c) {
            case '|':
                escaped += "||";
                break;
            case '\'':
                escaped += "|'";
                break;
            case '\n':
                escaped += "|n";
                break;
            case '\r':
                escaped += "|r";
                break;
            case '[':
                escaped += "|[";
                break;
            case ']':
                escaped += "|]";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

void TestStarted(std::string_view name) {
    Write("##teamcity[testStarted name='" + EscapeValue(name) + "']\r\n\r\n");
}

void TestFinished(std::string_view name) {
    Write("##teamcity[testFinished name='" + EscapeValue(name) + "']\r\n\r\n");
}

void TestFailed(std::string_view name, std::string_view message) {
    Write("##teamcity[testFailed name='" + EscapeValue(name) + "' message='" + EscapeValue(message) + "']");
}

void BuildStatus(std::string_view text) {
    Write("##teamcity[buildStatus text='" + EscapeValue(text) + "']");
}

void SetOutput(std::function<void(const std::string&)> write) {
    std::lock_guard lock(OutputMutex());
    Output() = std::move(write);
}

}  // namespace TeamCityReporter

TeamCityTestScope::TeamCityTestScope(std::string testDetailsString)
    : _testDetailsString(std::move(testDetailsString)) {
    TeamCityReporter::TestStarted(_testDetailsString);
}

TeamCityTestScope::~TeamCityTestScope() {
    Dispose();
}

void TeamCityTestScope::Dispose() {
    if (!_open)
        return;
    // Closed before reporting, so an explicit Dispose followed by the destructor sends one finish
    // message.
    _open = false;
    TeamCityReporter::TestFinished(_testDetailsString);
}

}  // namespace orvo
