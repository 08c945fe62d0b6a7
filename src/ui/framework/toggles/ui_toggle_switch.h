// The on/off switch of the settings pages: each change plays the clip of the new value. Hidden mid-clip, it
// shows the clip's final pose when seen again.
#pragma once
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class ClipAnimation;
class Toggle;

class UIToggleSwitch : public Behaviour {
public:
    /// Sets the value with notice: the clip plays and the event is raised only when it changes.
    void SetToggleStatus(bool isOn);
    bool IsOn() const;

    Event<bool> OnToggleValueChangedEvent;

    Ref<Toggle> _toggle;
    Ref<ClipAnimation> _animation;
    std::string _toggleOnClip = "ToggleOn";
    std::string _toggleOffClip = "ToggleOff";

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnToggleChanged(bool isOn);
    Disposable _toggleChanged;

    ORVO_TYPE(UIToggleSwitch, Behaviour);
};

}  // namespace orvo
