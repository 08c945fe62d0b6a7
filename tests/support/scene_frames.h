// A virtual clock, a scheduler and a scene manager set as the main ones for a test's life, and frames
// stepped as the game steps them, undrawn: scheduler, starts, updates, late updates, end of frame and the
// deferred destructions.
#pragma once
#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_manager.h"

namespace orvo::testing {

struct SceneFrames {
    SceneFrames() {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        SceneManager::SetMain(&scenes);
    }
    ~SceneFrames() {
        scenes.UnloadAll();
        SceneManager::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }
    SceneFrames(const SceneFrames&) = delete;
    SceneFrames& operator=(const SceneFrames&) = delete;

    void Frames(int count = 1, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            clock.BeginFrame(seconds);
            scheduler.RunFrameStart();
            scenes.RunStarts();
            scenes.RunUpdates();
            scenes.RunLateUpdates();
            scheduler.RunEndOfFrame();
            scenes.FlushDestroyed();
        }
    }

    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager scenes;
};

}  // namespace orvo::testing
