// Turns a device configuration notice (rotation, resize, fold) into a screen-size event once the new size
// has settled, a few frames later.
#pragma once
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/scene/behaviour.h"
#include "foundation/display/locked_event.h"

namespace orvo {

class SceneManager;

/// Lives on the object "AndroidConfigBridge", which survives scene loads; a second bridge removes its own
/// object. The notice arrives through OnAndroidConfigurationChanged, addressed to that object by name.
class AndroidConfigBridge : public Behaviour {
public:
    static constexpr const char* ObjectName = "AndroidConfigBridge";

    /// Raised after a refresh that found a new screen size (pixels). Both events may be subscribed to and
    /// unsubscribed from on any thread; they are raised on the main thread.
    static LockedEvent<int, int>& ScreenSizeChanged();
    /// Raised on every configuration notice, before the deferred refresh.
    static LockedEvent<>& AndroidConfigurationChanged();

    /// Puts a bridge on the object of that name in `scenes` (the main manager when null), making the object
    /// when there is none. Runs at start, before the first scene loads.
    static void Boostrap(SceneManager* scenes = nullptr);
    /// Refreshes the live bridge now; nothing without one.
    static void ForceRefresh();
    static AndroidConfigBridge* Instance();

    /// The notice's argument is ignored. A burst of notices gives one refresh, three frames after the last.
    void OnAndroidConfigurationChanged(const std::string& ignored);
    /// Reads the screen size; a new one is stored and reported with "Display Configuration Changed!".
    void RefreshNow();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Task<> DeferredRefresh();
    Task<> RefreshAfterFrames();

    static Ref<AndroidConfigBridge> _instance;

    int _lastWidth = 0;
    int _lastHeight = 0;
    Routine _pendingRefresh;

    ORVO_TYPE(AndroidConfigBridge, Behaviour);
};

}  // namespace orvo
