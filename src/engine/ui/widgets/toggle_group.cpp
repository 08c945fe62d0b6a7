/*
 * Holds plain pointers to its registered toggles and turns the others off when one goes on.
 * Toggles enter and leave the list through Toggle::Register as they are enabled, disabled or
 * moved. Calls run both ways: Toggle::Set calls NotifyToggleOn, which calls Set(false) on the
 * rest.
 */
#include "engine/ui/widgets/toggle_group.h"

#include <algorithm>

#include "engine/ui/widgets/toggle.h"

namespace orvo {

ORVO_REGISTER(ToggleGroup) {
    type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
        .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnEnable() {
    EnsureValidState();
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Toggle::Register may repeat for the same group, so a toggle already listed keeps its single
    // place.
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end())
        _toggles.push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase(_toggles, &toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Set may run listeners that change _toggles, so the loop walks a copy of references.
    std::vector<Ref<Toggle>> others;
    for (Toggle* other : _toggles)
        if (other != &toggle)
            others.emplace_back(other);
    for (const Ref<Toggle>& other : others) {
        if (Toggle* live = other.Get())  // a listener may destroy the rest
            live->Set(false, sendCallback);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* toggle : _toggles)
        if (toggle->IsOn())
            on.push_back(toggle);
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool allowed = allowSwitchOff;
    // Without this, Set would turn the last toggle straight back on.
    allowSwitchOff = true;
    std::vector<Ref<Toggle>> toggles(_toggles.begin(), _toggles.end());
    for (const Ref<Toggle>& toggle : toggles)
        if (Toggle* live = toggle.Get())
            live->Set(false, sendCallback);
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && !AnyTogglesOn() && !_toggles.empty()) {
        _toggles.front()->SetIsOn(true);
        NotifyToggleOn(*_toggles.front());
    }
    auto on = ActiveToggles();
    // Registration order decides: with the second and fourth on, index 0 is the second, and the
    // fourth goes off.
    for (std::size_t i = 1; i < on.size(); ++i)
        on[i]->SetIsOn(false);
}

}  // namespace orvo
