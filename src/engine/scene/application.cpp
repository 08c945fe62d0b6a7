/*
 * Keeps process-wide state for start-up hooks, the quit event and pausing. Hooks gather in one
 * list per phase and run in registration order when RunStartHooks is called for that phase.
 */
#include "engine/scene/application.h"

#include "engine/core/log.h"
#include "engine/core/type_info.h"

namespace orvo {

namespace {
// Function-local lists are constructed on first use, so ORVO_APP_START can register during static
// initialisation of another .cpp, whatever the order.
std::vector<std::function<void()>>& Hooks(AppStartPhase phase) {
    static std::vector<std::function<void()>> before;
    static std::vector<std::function<void()>> after;
    return phase == AppStartPhase::BeforeFirstSceneLoad ? before : after;
}
}  // namespace

Event<>& Application::Quitting() {
    static Event<> quitting;
    return quitting;
}

namespace {
bool g_paused = false;
}

Event<bool>& Application::PauseChanged() {
    static Event<bool> changed;
    return changed;
}

void Application::NotifyPause(bool paused) {
    if (paused == g_paused) {
        return;
    }
    // Stored before the event, so listeners that call IsPaused see the new state.
    g_paused = paused;
    PauseChanged().Invoke(paused);
}

bool Application::IsPaused() { return g_paused; }

bool Application::RegisterStartHook(AppStartPhase phase, std::function<void()> hook) {
    Hooks(phase).push_back(std::move(hook));
    return true;
}

void Application::RunStartHooks(AppStartPhase phase) {
    // Iterates a copy: a hook may register another without invalidating the loop, and the newcomer
    // waits for the next run of that phase.
    std::vector<std::function<void()>> hooks = Hooks(phase);
    for (const auto& hook : hooks) {
        try {
            hook();
        } catch (const std::exception& error) {
            Log::Error("app", "A start-up hook failed: {}: {}", DemangledName(typeid(error)), error.what());
        }
    }
}

}  // namespace orvo
