// A row of tabs spawned from one template into an exclusive group. Changes are reported by index; a tab
// switched on by code turns the others off silently, so only the chosen tab reports. Concrete tab bars
// derive from it and name their tabs.
#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class IDataModel;
class ToggleGroup;
class UIHeaderToggle;

class UIBaseToggleGroup : public Behaviour {
public:
    /// Spawns `numOfTogglesToSpawn` tabs (after dropping any earlier ones), each knowing its index.
    virtual void Initialize(IDataModel* dataModel, int numOfTogglesToSpawn);
    /// Unwires and destroys the spawned tabs.
    virtual void Deinitialize();
    /// Switches the first tab on, with notice.
    virtual void ShowUI();
    virtual void UpdateUI() {}

    void SetToggleIsOn(int index, bool isOn = true, bool toNotify = true);
    void SetToggleIsOn(UIHeaderToggle* toggle, bool isOn = true, bool toNotify = true);
    void SetToggleBreadcrumbStatus(int index, bool isShowBreadcrumb);

    const std::vector<Ref<UIHeaderToggle>>& Toggles() const { return _toggles; }
    UIHeaderToggle* ToggleAt(int index) const;

    /// (index, isOn) of a tab of the group.
    Event<int, bool> OnToggleValueChangedEvent;

    glm::vec2 _preferredToggleSize{226, 70};
    Ref<ToggleGroup> _toggleGroup;
    Ref<UIHeaderToggle> _baseToggle;
    bool _shouldSetLastIsOnToggleOnEnable = false;

protected:
    virtual void OnToggleChanged(int toggleIndex, bool isOn);
    void OnEnable() override;
    void OnDestroy() override;

    IDataModel* _dataModel = nullptr;
    Ref<UIHeaderToggle> _toggleLastSetIsOn;
    std::vector<Ref<UIHeaderToggle>> _toggles;

private:
    std::vector<Disposable> _toggleWiring;

    ORVO_TYPE(UIBaseToggleGroup, Behaviour);
};

}  // namespace orvo
