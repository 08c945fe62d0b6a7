// Keeps at most one of its toggles on; unless switching off is allowed, exactly one once any is.
#pragma once
#include <vector>

#include "engine/scene/behaviour.h"

namespace orvo {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    /// Whether the on toggle may be turned off, leaving none on.
    bool allowSwitchOff = false;

    /// Turns every other toggle off, hearing it (`sendCallback`) or not.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    bool AnyTogglesOn() const;
    /// The toggles that are on, in registration order.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    /// Turns every toggle off, switching off allowed for the while.
    void SetAllTogglesOff(bool sendCallback = true);
    /// With switching off forbidden and none on, the first toggle goes on; of several on, the first stays.
    void EnsureValidState();
    const std::vector<Toggle*>& Toggles() const { return _toggles; }

protected:
    void Start() override;
    void OnEnable() override;

private:
    std::vector<Toggle*> _toggles;

    ORVO_TYPE(ToggleGroup, Behaviour);
};

}  // namespace orvo
