// Two small widgets templates bind in the editor: a hint box that closes itself with its close button, and
// a toggle group that keeps exactly one toggle of its children on and reports changes by index.
#pragma once
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Toggle;
class ToggleGroup;

class UIHintPopup : public Behaviour {
public:
    void SetVisible(bool visible);
    void OnCloseButtonClick() { SetVisible(false); }
    Ref<SceneObject> _closeButton;

private:
    Disposable _click;
    ORVO_TYPE(UIHintPopup, Behaviour);
};

class UIToggleGroup : public Behaviour {
public:
    int ToggleCount() const { return static_cast<int>(_listToggles.size()); }
    /// Switches the others off silently and this one on, notifying its listeners when `toNotify`.
    void SetToggleIsOn(Toggle* toggle, bool toNotify);
    void SetToggleIsOn(int index, bool toNotify);
    /// Lists every toggle among the descendants, inactive ones included, in hierarchy order; once.
    void Init();
    void OnToggleValueChanged(int index, bool isOn) { ToggleValueChangedEvent.Invoke(index, isOn); }
    Event<int, bool> ToggleValueChangedEvent;

    Ref<ToggleGroup> _toggleGroup;
    Ref<Toggle> _optToggleDefault;
    bool _shouldSetLastIsOnToggleOnEnable = false;

protected:
    void OnEnable() override;

private:
    bool _isInit = false;
    Ref<Toggle> _toggleLastSetIsOn;
    std::vector<Ref<Toggle>> _listToggles;
    std::vector<Disposable> _subscriptions;
    ORVO_TYPE(UIToggleGroup, Behaviour);
};

}  // namespace orvo
