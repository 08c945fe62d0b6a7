// The frame loop. One frame, in this order:
//   Clock::BeginFrame -> frame-start hooks (platform events) -> Scheduler::RunFrameStart -> Start of new
//   behaviours -> Update by rank -> LateUpdate by rank -> render hooks -> Scheduler::RunEndOfFrame ->
//   deferred destruction.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/disposable.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_manager.h"

namespace orvo {

class EngineLoop {
public:
    /// Runs on the given world, clock and scheduler (not owned; they outlive the loop).
    EngineLoop(SceneManager& scenes, Clock& clock, Scheduler& scheduler);
    /// On the main manager, clock and scheduler.
    EngineLoop();

    /// Every frame, before the scheduler and the updates: the platform pumps its events here.
    [[nodiscard]] Disposable AddFrameStartHook(std::function<void()> hook);
    /// Every frame after LateUpdate, in ascending `order` and then in the order added: drawing.
    [[nodiscard]] Disposable AddRenderHook(std::function<void()> hook, int order = 0);

    /// The frame delta given to a virtual clock (seconds); a real clock measures its own.
    void SetFixedDelta(double seconds);
    double FixedDelta() const { return _fixedDelta; }

    /// Start-up: the before-first-scene hooks, the first scene (single), then the after-first-scene hooks.
    void Start(const std::string& firstScene);
    void RunFrame();
    /// Frames until Quit is requested, or `maxFrames` have run. Returns the number of frames run.
    std::int64_t Run(std::optional<std::int64_t> maxFrames = std::nullopt);
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    /// OnApplicationQuit for every behaviour, Application::Quitting, then every scene is destroyed.
    void Quit();

    std::int64_t FramesRun() const { return _framesRun; }

private:
    struct Hook {
        int order;
        std::uint64_t sequence;
        std::shared_ptr<std::function<void()>> function;  // null once removed
    };

    Disposable AddHook(std::vector<Hook>& hooks, std::function<void()> hook, int order);
    static void RunHooks(std::vector<Hook>& hooks, const char* kind);
    double NextDelta();

    SceneManager& _scenes;
    Clock& _clock;
    Scheduler& _scheduler;
    std::vector<Hook> _frameStartHooks;
    std::vector<Hook> _renderHooks;
    std::uint64_t _nextHook = 0;
    double _fixedDelta = 1.0 / 60.0;
    std::optional<std::chrono::steady_clock::time_point> _lastFrame;
    bool _quitRequested = false;
    bool _quit = false;
    std::int64_t _framesRun = 0;
};

}  // namespace orvo
