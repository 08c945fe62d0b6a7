#include "ui/framework/input/proxy_selectable.h"

#include "engine/core/scheduler.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"

namespace orvo {

ORVO_REGISTER(ProxySelectable) {
    type.Field("forwardTo", &ProxySelectable::_forwardToSelectable);
}

void ProxySelectable::Start() {
    Selectable* target = _forwardToSelectable.Get();
    if (target == nullptr)
        return;
    // Replaces the target's whole navigation, once: a target set after Start keeps its own.
    Navigation explicitNavigation;
    explicitNavigation.mode = NavigationMode::Explicit;
    explicitNavigation.selectOnUp = Ref<Selectable>(FindSelectableOnUp());
    explicitNavigation.selectOnDown = Ref<Selectable>(FindSelectableOnDown());
    target->navigation = explicitNavigation;
}

void ProxySelectable::OnSelect(BaseEventData& event) {
    Selectable::OnSelect(event);
    Selectable* target = _forwardToSelectable.Get();
    if (target == nullptr)
        return;
    target->OnSelect(event);
    UiEventSystem* events = UiEventSystem::Current();
    if (events == nullptr || !events->IsActiveAndEnabled())
        return;
    Ref<SceneObject> forwardTo(&target->GetSceneObject());
    // The reference is a parameter, not a capture, because the temporary lambda is gone before the
    // coroutine resumes. It is checked again since the target may be destroyed within that frame.
    events->StartRoutine([](Ref<SceneObject> object) -> Task<> {
        co_await Scheduler::NextFrame();
        if (object)
            UiEventSystem::SelectObject(object.Get());
    }(forwardTo));
}

void ProxySelectable::OnDeselect(BaseEventData& event) {
    Selectable::OnDeselect(event);
    if (Selectable* target = _forwardToSelectable.Get())
        target->OnDeselect(event);
}

}  // namespace orvo
