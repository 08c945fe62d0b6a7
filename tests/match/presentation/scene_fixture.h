// A scene with a virtual clock for the presentation's components, and objects made to order.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo::presentationtest {

/// Frames of `seconds` each through the clock, the waits and every behaviour pass, as the frame loop runs them.
inline void RunFrames(Clock& clock, Scheduler& scheduler, SceneManager& manager, int count, double seconds) {
    for (int i = 0; i < count; ++i) {
        clock.BeginFrame(seconds);
        scheduler.RunFrameStart();
        manager.RunStarts();
        manager.RunUpdates();
        manager.RunLateUpdates();
        scheduler.RunEndOfFrame();
        manager.FlushDestroyed();
    }
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        SceneManager::SetMain(&manager);
        scene = &manager.CreateScene("Presentation");
    }
    void TearDown() override {
        manager.Quit();
        SceneManager::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }
    void Frames(int count, double seconds = 1.0 / 60) { RunFrames(clock, scheduler, manager, count, seconds); }
    SceneObject& Object(const char* name, SceneObject* parent = nullptr) { return *scene->CreateObject(name, parent).Get(); }
    template <typename T>
    T& Add(const char* name, SceneObject* parent = nullptr) {
        return Object(name, parent).AddComponent<T>();
    }

    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager manager;
    Scene* scene = nullptr;
};

}  // namespace orvo::presentationtest
