// A scene world on a virtual clock for tests of behaviours: frames run on demand, 60 per second.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/scene/engine_loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo::testing {

class FrameFixture : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, and the loop takes the other three, so
    // it has to stay the last of them.
    FrameFixture() : _clock(Clock::Mode::Virtual), _scheduler(&_clock), _loop(_scenes, _clock, _scheduler) {
        Clock::SetMain(&_clock);
        Scheduler::SetMain(&_scheduler);
        SceneManager::SetMain(&_scenes);
        _loop.SetFixedDelta(1.0 / 60.0);
    }
    ~FrameFixture() override {
        // Quitting comes first, so that whatever it runs still finds the main scenes, scheduler
        // and clock.
        _scenes.Quit();
        SceneManager::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i)
            _loop.RunFrame();
    }
    // Rounds to the nearest frame, so a product just under a whole number loses none: 1.9 s gives
    // 114 frames.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    SceneObject& MakeObject(const std::string& name, SceneObject* parent = nullptr) {
        // A child is created in its parent's scene, which need not be the one the manager would
        // pick.
        if (parent != nullptr)
            return *parent->GetScene()->CreateObject(name, parent);
        return *_scenes.CreateObject(name);
    }

    Clock _clock;
    Scheduler _scheduler;
    SceneManager _scenes;
    EngineLoop _loop;
};

}  // namespace orvo::testing
