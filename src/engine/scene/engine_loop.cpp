/*
 * Drives the program one frame at a time: a frame advances the clock, then runs hooks, scheduler
 * work and scene passes in a fixed order. Run repeats this until a quit is requested or a frame
 * limit is reached; the teardown is a separate call to Quit. Hooks live in two sorted lists and
 * are taken out through the handle returned when they were added.
 */
#include "engine/scene/engine_loop.h"

#include "engine/core/log.h"
#include "engine/scene/application.h"

namespace orvo {

EngineLoop::EngineLoop(SceneManager& scenes, Clock& clock, Scheduler& scheduler)
    : _scenes(scenes), _clock(clock), _scheduler(scheduler) {}

EngineLoop::EngineLoop() : EngineLoop(SceneManager::Main(), Clock::Main(), Scheduler::Main()) {}

Disposable EngineLoop::AddHook(std::vector<Hook>& hooks, std::function<void()> hook, int order) {
    auto function = std::make_shared<std::function<void()>>(std::move(hook));
    Hook entry{order, _nextHook++, function};
    // Sequence numbers grow with each hook, so a new one goes after those of equal order: with
    // orders 0, 0, 5 a new 0 lands at index 2.
    auto at = std::upper_bound(hooks.begin(), hooks.end(), entry, [](const Hook& a, const Hook& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    hooks.insert(at, entry);
    std::weak_ptr<std::function<void()>> weak = function;
    return Disposable([&hooks, weak] {
        // The handle holds the function weakly: once the list's entries are gone with the loop,
        // the lock fails and `hooks` is not touched.
        if (auto locked = weak.lock()) {
            std::erase_if(hooks, [&](const Hook& h) { return h.function == locked; });
        }
    });
}

Disposable EngineLoop::AddFrameStartHook(std::function<void()> hook) {
    return AddHook(_frameStartHooks, std::move(hook), 0);
}

Disposable EngineLoop::AddRenderHook(std::function<void()> hook, int order) {
    return AddHook(_renderHooks, std::move(hook), order);
}

void EngineLoop::RunHooks(std::vector<Hook>& hooks, const char* kind) {
    std::vector<Hook> snapshot = hooks;  // a hook may add or remove hooks
    for (const Hook& hook : snapshot) {
        try {
            (*hook.function)();
        } catch (const std::exception& error) {
            Log::Error("loop", "A {} hook failed: {}: {}", kind, DemangledName(typeid(error)), error.what());
        }
    }
}

void EngineLoop::SetFixedDelta(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        throw std::invalid_argument("The frame delta must be a positive number of seconds.");
    }
    _fixedDelta = seconds;
}

double EngineLoop::NextDelta() {
    if (_clock.GetMode() == Clock::Mode::Virtual) {
        return _fixedDelta;
    }
    auto now = std::chrono::steady_clock::now();
    // The first measured frame has no earlier time to compare with, so its delta is 0.
    double delta = _lastFrame ? std::chrono::duration<double>(now - *_lastFrame).count() : 0.0;
    _lastFrame = now;
    return delta;
}

void EngineLoop::Start(const std::string& firstScene) {
    Application::RunStartHooks(AppStartPhase::BeforeFirstSceneLoad);
    _scenes.LoadScene(firstScene, LoadSceneMode::Single);
    Application::RunStartHooks(AppStartPhase::AfterFirstSceneLoad);
}

void EngineLoop::RunFrame() {
    _clock.BeginFrame(NextDelta());
    RunHooks(_frameStartHooks, "frame-start");
    _scheduler.RunFrameStart();
    _scenes.RunStarts();
    _scenes.RunUpdates();
    _scenes.RunLateUpdates();
    RunHooks(_renderHooks, "render");
    _scheduler.RunEndOfFrame();
    _scenes.FlushDestroyed();
    ++_framesRun;
}

std::int64_t EngineLoop::Run(std::optional<std::int64_t> maxFrames) {
    std::int64_t frames = 0;
    // The request is tested between frames, so a frame in progress finishes; a limit of 0 runs
    // none.
    while (!_quitRequested && (!maxFrames || frames < *maxFrames)) {
        RunFrame();
        ++frames;
    }
    return frames;
}

void EngineLoop::Quit() {
    if (_quit) {
        return;
    }
    // Set before the callbacks, so that a Quit called from one of them returns at once. Behaviours
    // are told while their scenes still exist; unloading comes last.
    _quit = true;
    _scenes.QuitBehaviours();
    Application::Quitting().Invoke();
    _scenes.UnloadAll();
}

}  // namespace orvo
