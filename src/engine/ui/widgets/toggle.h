// A selectable that flips on and off when clicked, tapped or submitted, showing its mark while on. In a
// group, turning one on turns the others off.
#pragma once
#include "engine/core/event.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/toggle_group.h"

namespace orvo {

enum class ToggleTransition { None, Fade };
ORVO_ENUM(ToggleTransition, None, Fade)

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    /// The mark shown while on.
    Ref<Graphic> graphic;
    /// Raised with the new value whenever it changes with notification.
    Event<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    /// Changes the value and raises onValueChanged when it changed.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit(BaseEventData& event) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool sendCallback);
    void InternalToggle();
    void PlayEffect(bool instant);
    void Register(ToggleGroup* group, bool notify);

    bool _isOn = false;
    Ref<ToggleGroup> _group;
    Ref<ToggleGroup> _registeredIn;

    ORVO_TYPE(Toggle, Selectable);
};

}  // namespace orvo
