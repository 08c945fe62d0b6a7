// The shop's two rows of tabs over one small base: a group makes its tabs from a template, numbers them
// from 0, keeps one on and tells which turned on or off. The partition tabs hide empty partitions and mark
// those with new or free packages; the sub-partition tabs follow the shown partition's rows.
#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/widgets/toggle.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class IDataModel;
class LocalizedLabel;
class UIBreadcrumb;

/// One tab: its toggle, its header text and its breadcrumb.
class ShopTab : public Behaviour {
public:
    void Initialize(int index, ToggleGroup* group);
    void UpdateToggleHeaderName(const LocalizedStringRef& header);
    /// Shows the breadcrumb (with its "!" when asked) or hides it.
    void SetBreadcrumbStatus(bool show, bool showExclamationMark);
    bool IsBreadcrumbShown() const;
    int Index() const { return _index; }
    Toggle* GetToggle() const { return _toggle.Get(); }
    Event<int, bool>& OnToggleValueChangedEvent() { return _changed; }

    Ref<Toggle> _toggle;
    Ref<LocalizedLabel> _header;
    Ref<UIBreadcrumb> _breadcrumb;

protected:
    void OnDestroy() override;

private:
    int _index = -1;
    Disposable _listening;
    Event<int, bool> _changed;
    ORVO_TYPE(ShopTab, Behaviour);
};

class ShopTabGroup : public Behaviour {
public:
    static constexpr const char* _shopTableID = "Shop";

    /// Makes `numOfTogglesToSpawn` tabs from the template under the group, numbered from 0.
    virtual void Initialize(IDataModel* dataModel, int numOfTogglesToSpawn);
    /// Forgets and destroys the tabs.
    virtual void Deinitialize();
    /// Turns tab 0 on, telling the listeners.
    virtual void ShowUI();
    /// Turns every tab off silently, then the indexed one to `isOn`, telling the listeners only when asked.
    void SetToggleIsOn(int index, bool isOn = true, bool toNotify = true);
    void SetToggleBreadcrumbStatus(int index, bool show);
    const std::vector<Ref<ShopTab>>& Toggles() const { return _toggles; }
    ShopTab* TabAt(int index) const;
    /// The tab that is on, or -1.
    int SelectedIndex() const;
    Event<int, bool>& OnToggleValueChangedEvent() { return _changed; }

    /// The tab copied for each tab; kept inactive in the layout.
    Ref<ShopTab> _toggleTemplate;
    /// Where the tabs are made; this object when not set.
    Ref<SceneObject> _toggleParent;
    Ref<ToggleGroup> _toggleGroup;
    glm::vec2 _preferredSize{226, 70};

protected:
    void OnDestroy() override;
    void ShowTab(int index, bool shown);
    IDataModel* _dataModel = nullptr;

private:
    std::vector<Ref<ShopTab>> _toggles;
    std::vector<Disposable> _tabListeners;
    Event<int, bool> _changed;
    ORVO_TYPE(ShopTabGroup, Behaviour);
};

/// One tab per partition of the player's shop, in the partition list's order.
class UIShopPartitionToggleGroup : public ShopTabGroup {
public:
    void Initialize(IDataModel* dataModel, int numOfTogglesToSpawn) override;
    /// Shows the tabs of partitions that hold packages, each with a breadcrumb while one of its packages
    /// is unseen or free (store packages count only while the store has their product).
    void RefreshToggles();

private:
    ORVO_TYPE(UIShopPartitionToggleGroup, ShopTabGroup);
};

/// One tab per sub-partition of the partition the page shows, read from the blackboard.
class UIShopSubPartitionToggleGroup : public ShopTabGroup {
public:
    static constexpr const char* ShopCurrentPartitionBlackboardKey = "ShopCurrentPartitionBlackboardKey";

    void Initialize(IDataModel* dataModel, int numOfTogglesToSpawn) override;

private:
    ORVO_TYPE(UIShopSubPartitionToggleGroup, ShopTabGroup);
};

}  // namespace orvo
