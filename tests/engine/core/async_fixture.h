// A virtual clock, a private scheduler and a captured log, injected for one test.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"

namespace orvo::testing {

class AsyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        Log::SetListener([this](LogLevel level, std::string_view category, std::string_view message) {
            if (level == LogLevel::Error) {
                errors.emplace_back(message);
            }
        });
    }

    void TearDown() override {
        Log::SetListener(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    /// One frame as the frame loop runs it, `seconds` after the previous.
    void RunFrame(double seconds = 1.0 / 60) {
        clock.BeginFrame(seconds);
        scheduler.RunFrameStart();
        scheduler.RunEndOfFrame();
    }

    void RunFrames(int count, double seconds = 1.0 / 60) {
        for (int i = 0; i < count; ++i) {
            RunFrame(seconds);
        }
    }

    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    std::vector<std::string> errors;
};

/// Counts its own destruction: shows that a coroutine frame's locals were destroyed.
struct DestroyCounter {
    explicit DestroyCounter(int& count) : _count(&count) {}
    DestroyCounter(const DestroyCounter&) = delete;
    ~DestroyCounter() { ++*_count; }
    int* _count;
};

}  // namespace orvo::testing
