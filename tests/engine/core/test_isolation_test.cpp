// The test programs' own guard (tests/support/test_isolation.cpp), seen from outside: this program runs
// itself on the cases below, which do something only in such a run, and reads what it printed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"

namespace orvo {
namespace {

// A status of -1 means that the command could not be started or did not exit normally, for
// instance because a signal ended it.
struct ChildRun {
    int status = -1;
    std::string output;
};

// Only the presence of this variable counts, not its value.
constexpr const char* kCasesEnvironment = "ORVO_ISOLATION_CASES";

/// This program again, on `filter`, with its cases on, in the order the cases are written.
ChildRun RunThisProgram(const std::string& filter) {
    // Resolved here, in this process: inside the command the link would name the shell that reads
    // it.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    // The quotes keep a path with spaces in one piece, and the redirection puts error output into
    // the same pipe, so the output holds both streams.
    const std::string command =
        std::string(kCasesEnvironment) + "=1 '" + program + "' --gtest_filter='" + filter + "' 2>&1";
    ChildRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    // A line longer than the buffer arrives in pieces, which the appending joins again.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        run.output += buffer;
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not an exit code; the code inside it has a meaning only after
    // a normal exit.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Returns the printed numbers as text, in printing order: "draw 17" gives "17".
std::vector<std::string> Draws(const std::string& output) {
    static const std::regex draw("draw ([0-9]+)");
    std::vector<std::string> found;
    for (std::sregex_iterator at(output.begin(), output.end(), draw), end; at != end; ++at)
        found.push_back((*at)[1]);
    return found;
}

// The cases the program runs itself on; skipped in any other run.
#define SKIP_UNLESS_ASKED_FOR()                              \
    if (std::getenv(kCasesEnvironment) == nullptr)           \
        GTEST_SKIP() << "run by the isolation tests only"

TEST(TestIsolationCases, LeavesTheClockReplaced) {
    SKIP_UNLESS_ASKED_FOR();
    static Clock own(Clock::Mode::Virtual);  // outlives the test, so the next case may still read it
    Clock::SetMain(&own);
}

TEST(TestIsolationCases, LeavesTheSchedulerReplaced) {
    SKIP_UNLESS_ASKED_FOR();
    static Scheduler own;
    Scheduler::SetMain(&own);
}

// Runs after the two cases above. A Clock left replaced would show here as Virtual instead of
// Real.
TEST(TestIsolationCases, FindsTheProcesssOwn) {
    SKIP_UNLESS_ASKED_FOR();
    EXPECT_EQ(Clock::Main().GetMode(), Clock::Mode::Real);
    Scheduler* injected = &Scheduler::Main();
    // Setting null makes Main() fall back to the process's own scheduler. If the address is the
    // same before and after, no replacement was in place.
    Scheduler::SetMain(nullptr);
    EXPECT_EQ(injected, &Scheduler::Main());
}

TEST(TestIsolationCases, DrawsMany) {
    SKIP_UNLESS_ASKED_FOR();
    for (int i = 0; i < 1000; ++i)
        Random::Main().NextUInt();
    // This is draw number 1001; were the generator's state carried over, the next case would print
    // number 1002 instead of its usual first number.
    std::printf("draw %u\n", Random::Main().NextUInt());
}

TEST(TestIsolationCases, DrawsOnce) {
    SKIP_UNLESS_ASKED_FOR();
    std::printf("draw %u\n", Random::Main().NextUInt());
}

TEST(TestIsolation, ATestThatLeavesAProcessWideObjectReplacedFailsAndTheNextFindsTheOwn) {
    const ChildRun run = RunThisProgram(
        "TestIsolationCases.LeavesTheClockReplaced:TestIsolationCases.LeavesTheSchedulerReplaced:"
        "TestIsolationCases.FindsTheProcesssOwn");
    // GoogleTest exits with 1 when a test fails, and here the first two cases are meant to.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("replaced by Clock::SetMain"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("replaced by Scheduler::SetMain"), std::string::npos) << run.output;
    // The opening bracket after the name belongs to the timing on a case's own result line, which
    // the closing summary of failures does not print.
    EXPECT_NE(run.output.find("[  FAILED  ] TestIsolationCases.LeavesTheClockReplaced ("),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("[       OK ] TestIsolationCases.FindsTheProcesssOwn ("), std::string::npos)
        << run.output;
}

TEST(TestIsolation, EveryTestDrawsTheSameNumbersWhateverRanBefore) {
    const ChildRun alone = RunThisProgram("TestIsolationCases.DrawsOnce");
    const ChildRun after = RunThisProgram("TestIsolationCases.DrawsMany:TestIsolationCases.DrawsOnce");
    ASSERT_EQ(alone.status, 0) << alone.output;
    ASSERT_EQ(after.status, 0) << after.output;
    const std::vector<std::string> first = Draws(alone.output);
    const std::vector<std::string> second = Draws(after.output);
    ASSERT_EQ(first.size(), 1u) << alone.output;
    // The filter selects both cases, and each prints one draw; the second belongs to DrawsOnce.
    ASSERT_EQ(second.size(), 2u) << after.output;
    EXPECT_EQ(second[1], first[0]) << "the draw after a test that drew a thousand numbers";
}

TEST(TestIsolation, EachProgramKeepsItsPlayerFilesInAHomeOfItsOwn) {
    const char* home = std::getenv("ORVO_HOME");
    if (home == nullptr)
        GTEST_SKIP() << "run without ORVO_HOME: the program's files go where the player's would";
    const std::filesystem::path own(home);
    // The process id in the name keeps programs that run at the same time apart: process 4312
    // expects a directory called run-4312.
    EXPECT_EQ(own.filename().string(), "run-" + std::to_string(::getpid()));
    EXPECT_TRUE(std::filesystem::is_directory(own));
}

}  // namespace
}  // namespace orvo
