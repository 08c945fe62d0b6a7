/*
 * Watches the screen size through one live bridge object and tells listeners when it changes. A
 * notice raises the plain event at once and starts a deferred refresh, which compares the current
 * size with the stored one and raises the size event only on a difference. Awake claims the shared
 * instance and records the first size, so ForceRefresh does nothing until it has run.
 */
#include "foundation/display/android_config_bridge.h"

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/platform/screen.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {

Ref<AndroidConfigBridge> AndroidConfigBridge::_instance;

ORVO_REGISTER(AndroidConfigBridge) {
    type.Method("OnAndroidConfigurationChanged", &AndroidConfigBridge::OnAndroidConfigurationChanged);
}

ORVO_APP_START(BeforeFirstSceneLoad, [] { AndroidConfigBridge::Boostrap(); });

LockedEvent<int, int>& AndroidConfigBridge::ScreenSizeChanged() {
    static LockedEvent<int, int> event;
    return event;
}

LockedEvent<>& AndroidConfigBridge::AndroidConfigurationChanged() {
    static LockedEvent<> event;
    return event;
}

AndroidConfigBridge* AndroidConfigBridge::Instance() {
    return _instance.Get();
}

void AndroidConfigBridge::Boostrap(SceneManager* scenes) {
    SceneManager& manager = scenes ? *scenes : SceneManager::Main();
    SceneObject* object = manager.Find(ObjectName);
    if (!object) {
        Ref<SceneObject> created = manager.CreateObject(ObjectName);
        created->AddComponent<AndroidConfigBridge>();
        manager.DontDestroyOnLoad(*created);
    } else if (!object->GetComponent<AndroidConfigBridge>()) {
        object->AddComponent<AndroidConfigBridge>();
    }
}

void AndroidConfigBridge::ForceRefresh() {
    if (AndroidConfigBridge* bridge = Instance()) {
        bridge->RefreshNow();
    }
}

void AndroidConfigBridge::Awake() {
    // A second bridge returns before touching the instance, and OnDestroy clears the instance only
    // for its holder, so removing the duplicate leaves the first one live.
    if (AndroidConfigBridge* live = Instance(); live && live != this) {
        Manager()->Destroy(GetSceneObject());
        return;
    }
    _instance = this;
    GetSceneObject().SetName(ObjectName);
    Manager()->DontDestroyOnLoad(GetSceneObject());
    _lastWidth = Screen::Width();
    _lastHeight = Screen::Height();
}

void AndroidConfigBridge::OnDestroy() {
    if (Instance() == this) {
        _instance = nullptr;
    }
}

void AndroidConfigBridge::OnAndroidConfigurationChanged(const std::string&) {
    AndroidConfigurationChanged().Invoke();
    StartRoutine(DeferredRefresh());
}

Task<> AndroidConfigBridge::DeferredRefresh() {
    // The earlier wait is stopped before its handle is overwritten; otherwise each notice of a
    // burst would go on to run its own refresh.
    _pendingRefresh.Stop();
    _pendingRefresh = StartRoutine(RefreshAfterFrames());
    co_await Scheduler::Until([routine = _pendingRefresh] { return !routine.IsRunning(); });
}

Task<> AndroidConfigBridge::RefreshAfterFrames() {
    co_await Scheduler::NextFrame();
    co_await Scheduler::EndOfFrame();
    co_await Scheduler::NextFrame();
    RefreshNow();
}

void AndroidConfigBridge::RefreshNow() {
    int width = Screen::Width();
    int height = Screen::Height();
    if (width == _lastWidth && height == _lastHeight) {
        return;
    }
    // The new size is stored before the event is raised, so a listener that calls ForceRefresh
    // finds equal sizes and returns instead of raising it again. Going from 1080x1920 to 1920x1080
    // changes both values but gives one event.
    _lastWidth = width;
    _lastHeight = height;
    ScreenSizeChanged().Invoke(width, height);
    Log::Info("display", "Display Configuration Changed!");
}

}  // namespace orvo
