/*
 * Builds a bar of toggles by copying a prototype, switches the chosen one on and forwards the
 * toggles' changes as its own event. Initialize discards the earlier toggles before it spawns,
 * wires and indexes new ones; ShowUI then chooses the first. Listeners run inside these calls and
 * may destroy the bar, so the notifying code holds a KeepAlive.
 */
#include "ui/framework/toggles/ui_base_toggle_group.h"

#include <fmt/format.h>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets/toggle_group.h"
#include "ui/framework/toggles/ui_header_toggle.h"

namespace orvo {

ORVO_REGISTER(UIBaseToggleGroup) {
    type.Field("preferredToggleSize", &UIBaseToggleGroup::_preferredToggleSize)
        .Field("toggleGroup", &UIBaseToggleGroup::_toggleGroup)
        .Field("baseToggle", &UIBaseToggleGroup::_baseToggle)
        .Field("setLastOnToggleOnEnable", &UIBaseToggleGroup::_shouldSetLastIsOnToggleOnEnable);
}

void UIBaseToggleGroup::Initialize(IDataModel* dataModel, int numOfTogglesToSpawn) {
    _dataModel = dataModel;
    // Makes a repeated Initialize replace the old toggles. It also runs ahead of the prototype
    // check, so a missing prototype leaves an empty bar.
    Deinitialize();
    UIHeaderToggle* prototype = _baseToggle.Get();
    SceneManager* manager = GetSceneObject().Manager();
    if (prototype == nullptr || manager == nullptr)
        return;
    SceneObject* parent = _toggleGroup ? &_toggleGroup->GetSceneObject() : &GetSceneObject();
    for (int i = 0; i < numOfTogglesToSpawn; ++i) {
        Ref<SceneObject> spawned = manager->Instantiate(prototype->GetSceneObject(), parent);
        spawned->SetName(fmt::format("{} {}", prototype->GetSceneObject().GetName(), i));
        // Activated explicitly, so an inactive prototype still yields active copies.
        spawned->SetActive(true);
        UIHeaderToggle* toggle = spawned->GetComponent<UIHeaderToggle>();
        if (toggle == nullptr)
            continue;
        // Subscribed before the toggle's own Initialize, so a change raised in there is already
        // forwarded.
        _toggleWiring.push_back(toggle->OnToggleValueChangedEvent.Subscribe(
            [this](int index, bool isOn) { OnToggleChanged(index, isOn); }));
        toggle->Initialize(i, _toggleGroup.Get());
        _toggles.emplace_back(toggle);
    }
}

void UIBaseToggleGroup::Deinitialize() {
    // The wiring goes first, so that deactivating the toggles below forwards no changes to
    // listeners.
    for (Disposable& wiring : _toggleWiring)
        wiring.Dispose();
    _toggleWiring.clear();
    SceneManager* manager = GetSceneObject().Manager();
    for (const Ref<UIHeaderToggle>& toggle : _toggles) {
        if (!toggle || manager == nullptr)
            continue;
        toggle->GetSceneObject().SetActive(false);  // out of the group now; gone at the frame's end
        manager->Destroy(toggle->GetSceneObject());
    }
    _toggles.clear();
    // Forgotten as well, so OnEnable cannot choose a toggle of the discarded set.
    _toggleLastSetIsOn = {};
}

void UIBaseToggleGroup::ShowUI() {
    SetToggleIsOn(0, true, true);
}

void UIBaseToggleGroup::OnToggleChanged(int toggleIndex, bool isOn) {
    auto keep = KeepAlive();
    OnToggleValueChangedEvent.Invoke(toggleIndex, isOn);
}

UIHeaderToggle* UIBaseToggleGroup::ToggleAt(int index) const {
    // Callers get null for an index outside the bar and do nothing, so ShowUI on an empty bar has
    // no effect.
    if (index < 0 || index >= static_cast<int>(_toggles.size()))
        return nullptr;
    return _toggles[static_cast<std::size_t>(index)].Get();
}

void UIBaseToggleGroup::SetToggleIsOn(int index, bool isOn, bool toNotify) {
    if (UIHeaderToggle* toggle = ToggleAt(index))
        SetToggleIsOn(toggle, isOn, toNotify);
}

void UIBaseToggleGroup::SetToggleIsOn(UIHeaderToggle* toggle, bool isOn, bool toNotify) {
    if (toggle == nullptr)
        return;
    Ref<ToggleGroup> group = _toggleGroup;
    // The group's setting is saved and lifted, because the loop below switches all toggles off for
    // a moment, which a group that demands one active toggle would not permit.
    const bool allowedOff = group && group->allowSwitchOff;
    if (group)
        group->allowSwitchOff = true;
    for (const Ref<UIHeaderToggle>& each : _toggles) {
        // Silent, so listeners hear only about the chosen toggle, which is itself switched off
        // here first.
        if (each)
            each->SetToggle(false, false);
    }
    // Taken before the listeners run, since they may destroy the toggle and leave the raw pointer
    // dangling.
    Ref<UIHeaderToggle> chosen(toggle);
    auto keep = KeepAlive();  // the chosen tab's listeners may tear the bar down
    toggle->SetToggle(isOn, toNotify);
    // A listener destroyed the bar, so neither its fields nor the group's setting are touched any
    // more.
    if (IsDestroyed())
        return;
    _toggleLastSetIsOn = chosen;
    if (group)
        group->allowSwitchOff = allowedOff;
}

void UIBaseToggleGroup::SetToggleBreadcrumbStatus(int index, bool isShowBreadcrumb) {
    if (UIHeaderToggle* toggle = ToggleAt(index))
        toggle->SetBreadcrumbStatus(isShowBreadcrumb, true);
}

void UIBaseToggleGroup::OnEnable() {
    Behaviour::OnEnable();
    // Notifies as a fresh choice would, so listeners can bring their content back in step after a
    // re-enable.
    if (_shouldSetLastIsOnToggleOnEnable && _toggleLastSetIsOn)
        SetToggleIsOn(_toggleLastSetIsOn.Get(), true, true);
}

void UIBaseToggleGroup::OnDestroy() {
    Deinitialize();
    Behaviour::OnDestroy();
}

}  // namespace orvo
