// Every test program's guard against tests that lean on each other. The program keeps the player's files
// (preferences, saves, logs) in a home folder of its own inside ORVO_HOME, since the test runner starts
// every test as its own process beside the others and all of them are given the same ORVO_HOME. Each test
// begins with the process's random source seeded the same, so a test draws the same numbers alone, in a
// shuffled whole run and after any other test; and a test that leaves the process's clock, random source or
// scheduler injected (a pointer to its own object, gone once it ends) fails, naming what it left, and the
// process's own is put back so the tests after it run as they would alone.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"

namespace orvo::testing {
namespace {

/// The seed every test begins with: one for all, so that neither a test's place in a shuffled run nor its
/// name decides what it draws. A test that wants other numbers seeds again itself.
constexpr std::uint32_t kTestSeed = 20260101;

constexpr std::string_view kRunPrefix = "run-";

/// Removes the folders that programs which have ended left in `shared`: a program's files may be written
/// after its last test, by the objects the process destroys as it exits.
void RemoveEndedRuns(const std::filesystem::path& shared) {
    std::error_code error;  // other programs remove folders here meanwhile: no error stops the sweep
    for (std::filesystem::directory_iterator at(shared, error), end; !error && at != end; at.increment(error)) {
        const std::filesystem::directory_entry& entry = *at;
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kRunPrefix))
            continue;
        char* rest = nullptr;
        const long pid = std::strtol(name.c_str() + kRunPrefix.size(), &rest, 10);
        if (rest == nullptr || *rest != '\0' || pid <= 0 || pid == ::getpid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
}

/// Points ORVO_HOME at a fresh folder of this process's own inside the one it was given.
void UseOwnHome() {
    const char* given = std::getenv("ORVO_HOME");
    if (given == nullptr || *given == '\0')
        return;
    const std::filesystem::path shared(given);
    RemoveEndedRuns(shared);
    const std::filesystem::path own = shared / (std::string(kRunPrefix) + std::to_string(::getpid()));
    std::error_code ignored;
    std::filesystem::remove_all(own, ignored);  // a folder an ended program of the same number left
    std::filesystem::create_directories(own, ignored);
    ::setenv("ORVO_HOME", own.c_str(), 1);
}

class Isolation : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        UseOwnHome();
        _clock = &Clock::Main();
        _random = &Random::Main();
        _scheduler = &Scheduler::Main();
    }

    void OnTestStart(const ::testing::TestInfo&) override {
        Random::Seed(kTestSeed);
    }

    // Listeners hear a test's end before the result printer (which was added first) does, so a failure
    // added here is the test's own and is printed with it.
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::string left;
        if (&Clock::Main() != _clock) {
            left += " Clock::SetMain";
            Clock::SetMain(nullptr);
        }
        if (&Random::Main() != _random) {
            left += " Random::SetMain";
            Random::SetMain(nullptr);
        }
        if (&Scheduler::Main() != _scheduler) {
            left += " Scheduler::SetMain";
            Scheduler::SetMain(nullptr);
        }
        if (!left.empty()) {
            ADD_FAILURE() << "The test ended with the process's own object still replaced by" << left
                          << ": restore it (a guard object, or SetMain(nullptr) in TearDown).";
        }
    }

private:
    const Clock* _clock = nullptr;
    const Random* _random = nullptr;
    const Scheduler* _scheduler = nullptr;
};

const bool g_installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new Isolation);
    return true;
}();

}  // namespace
}  // namespace orvo::testing
