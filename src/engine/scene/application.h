// Process-wide hooks of the running game: start-up phases around the first scene, and the quit notice.
#pragma once
#include <functional>

#include "engine/core/event.h"
#include "engine/core/type_info.h"

namespace orvo {

enum class AppStartPhase { BeforeFirstSceneLoad, AfterFirstSceneLoad };

class Application {
public:
    /// Always true: there is no authoring mode.
    static bool IsPlaying() { return true; }

    /// Raised once when the game quits, after every behaviour's OnApplicationQuit and before the scenes go.
    static Event<>& Quitting();

    /// True when the game is paused or sent to the background, false when it comes back; raised by the
    /// platform layer, only on a change.
    static Event<bool>& PauseChanged();
    static void NotifyPause(bool paused);
    static bool IsPaused();

    /// Registers `hook` to run in `phase` of every start (see ORVO_APP_START). Returns true, for static use.
    static bool RegisterStartHook(AppStartPhase phase, std::function<void()> hook);
    static void RunStartHooks(AppStartPhase phase);
};

}  // namespace orvo

/// At namespace scope in a .cpp: `ORVO_APP_START(AfterFirstSceneLoad, &MyType::OnApplicationStart);`
#define ORVO_APP_START(PHASE, FUNCTION)                      \
    static const bool ORVO_CONCAT(orvoAppStart_, __LINE__) = \
        ::orvo::Application::RegisterStartHook(::orvo::AppStartPhase::PHASE, FUNCTION)
