/*
 * Builds rows of tabs from a template and turns toggle changes into one event per row. A change
 * travels from the Toggle to its ShopTab, which adds its index, and from there to the group's own
 * event, where the screen listens. Initialize appends tabs, so Deinitialize has to come before
 * another Initialize, or positions and tab numbers stop matching. The partition row also reads the
 * model for headers, visibility and breadcrumbs, while the sub-partition row takes its headers
 * from the partition found on the blackboard.
 */
#include "ui/screens/shop/shop_tabs.h"

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/toggle.h"
#include "engine/ui/widgets/toggle_group.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/shop_configs.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "ui/screens/shop/shop_helper.h"

namespace orvo {

ORVO_REGISTER(ShopTab) {
    type.Field("toggle", &ShopTab::_toggle).Field("header", &ShopTab::_header).Field("breadcrumb", &ShopTab::_breadcrumb);
}
ORVO_REGISTER(ShopTabGroup) {
    type.Field("toggleTemplate", &ShopTabGroup::_toggleTemplate)
        .Field("toggleParent", &ShopTabGroup::_toggleParent)
        .Field("toggleGroup", &ShopTabGroup::_toggleGroup)
        .Field("preferredSize", &ShopTabGroup::_preferredSize);
}
ORVO_REGISTER(UIShopPartitionToggleGroup) {}
ORVO_REGISTER(UIShopSubPartitionToggleGroup) {}

void ShopTab::Initialize(int index, ToggleGroup* group) {
    _index = index;
    // A toggle set in the layout wins; otherwise the one on the tab's own object is used. A tab
    // with neither cannot work, so it throws.
    if (!_toggle) {
        _toggle = Ref<Toggle>(GetSceneObject().GetComponent<Toggle>());
    }
    if (!_toggle) {
        throw std::logic_error("The shop tab " + GetSceneObject().GetName() + " has no toggle.");
    }
    _toggle->SetGroup(group);
    // Subscribed after joining the group, so a change caused by joining is not passed on.
    _listening = _toggle->onValueChanged.Subscribe(*this, [this](bool isOn) { _changed.Invoke(_index, isOn); });
}

void ShopTab::UpdateToggleHeaderName(const LocalizedStringRef& header) {
    if (_header) {
        header.ApplyTo(*_header);
    }
}

// The breadcrumb is optional: a tab laid out without one ignores the call, and IsBreadcrumbShown
// then answers false.
void ShopTab::SetBreadcrumbStatus(bool show, bool showExclamationMark) {
    if (!_breadcrumb) {
        return;
    }
    if (show) {
        _breadcrumb->ShowUI(showExclamationMark);
    } else {
        _breadcrumb->HideUI();
    }
}

bool ShopTab::IsBreadcrumbShown() const {
    return _breadcrumb && _breadcrumb->_objBreadcrumb && _breadcrumb->_objBreadcrumb->IsActiveSelf();
}

void ShopTab::OnDestroy() {
    _listening.Dispose();
    _changed.Clear();
    Behaviour::OnDestroy();
}

// Throws without a template, before anything is spawned. A count of zero or less makes no tabs,
// and ShowUI then does nothing.
void ShopTabGroup::Initialize(IDataModel* dataModel, int numOfTogglesToSpawn) {
    _dataModel = dataModel;
    if (!_toggleTemplate) {
        throw std::logic_error("The tab group " + GetSceneObject().GetName() + " has no tab template.");
    }
    SceneObject& parent = _toggleParent ? *_toggleParent : GetSceneObject();
    SceneManager& scenes = GetSceneObject().Manager() != nullptr ? *GetSceneObject().Manager() : SceneManager::Main();
    for (int i = 0; i < numOfTogglesToSpawn; ++i) {
        Ref<SceneObject> copy = scenes.Instantiate(_toggleTemplate->GetSceneObject(), &parent);
        // A template named "Tab" gives Tab0, Tab1 and so on.
        copy->SetName(_toggleTemplate->GetSceneObject().GetName() + std::to_string(i));
        copy->SetActive(true);
        Ref<ShopTab> tab(copy->GetComponent<ShopTab>());
        tab->Initialize(i, _toggleGroup.Get());
        // A copy can start on because its template was. It is turned off silently, leaving the
        // first choice to ShowUI or SetToggleIsOn.
        if (tab->GetToggle()->IsOn()) {
            tab->GetToggle()->SetIsOnWithoutNotify(false);
        }
        if (auto* layout = copy->GetComponent<LayoutElement>()) {
            layout->preferredWidth = _preferredSize.x;
            layout->preferredHeight = _preferredSize.y;
        }
        if (auto* rect = copy->GetComponent<RectTransform>()) {
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, _preferredSize.x);
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, _preferredSize.y);
        }
        _tabListeners.push_back(tab->OnToggleValueChangedEvent().Subscribe(
            [this](int index, bool isOn) { _changed.Invoke(index, isOn); }));
        // TabAt finds tabs by their place in this list, so the place has to equal the index given
        // to the tab above.
        _toggles.push_back(tab);
    }
}

// Takes the row down so that Initialize can build a new one. Subscribers to the group's own event
// stay and will hear the next set of tabs; OnDestroy is what clears them.
void ShopTabGroup::Deinitialize() {
    // Goes first, before leaving the toggle group or being hidden can change a toggle.
    _tabListeners.clear();
    for (Ref<ShopTab>& tab : _toggles) {
        if (tab) {
            if (Toggle* toggle = tab->GetToggle()) {
                toggle->SetGroup(nullptr);
            }
            // Hidden before the manager is looked up, so a tab whose object has no manager still
            // leaves the screen.
            tab->GetSceneObject().SetActive(false);
            if (SceneManager* scenes = tab->GetSceneObject().Manager()) {
                scenes->Destroy(tab->GetSceneObject());
            }
        }
    }
    _toggles.clear();
}

void ShopTabGroup::ShowUI() {
    if (!_toggles.empty()) {
        SetToggleIsOn(0, true, true);
    }
}

// Null outside the list, so the -1 that SelectedIndex gives for "none" can be passed straight in.
ShopTab* ShopTabGroup::TabAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_toggles.size())) {
        return nullptr;
    }
    return _toggles[static_cast<std::size_t>(index)].Get();
}

int ShopTabGroup::SelectedIndex() const {
    for (const Ref<ShopTab>& tab : _toggles) {
        if (tab && tab->GetToggle() && tab->GetToggle()->IsOn()) {
            return tab->Index();
        }
    }
    return -1;
}

// With tab 0 on, SetToggleIsOn(2) turns 0 off silently and then 2 on, so listeners hear (2, true)
// but get no (0, false) from the sweep. An index without a tab returns before the sweep and leaves
// the current choice alone.
void ShopTabGroup::SetToggleIsOn(int index, bool isOn, bool toNotify) {
    ShopTab* chosen = TabAt(index);
    if (chosen == nullptr) {
        return;
    }
    for (const Ref<ShopTab>& tab : _toggles) {
        if (tab && tab->GetToggle()) {
            tab->GetToggle()->SetIsOnWithoutNotify(false);
        }
    }
    if (toNotify) {
        // Also the usual path for isOn false: the sweep has already turned the tab off, so setting
        // it again would be no change, and (index, false) is raised directly.
        if (chosen->GetToggle()->IsOn() == isOn) {
            // The group kept it on (it may not be switched off): the listeners still hear of the choice.
            _changed.Invoke(index, isOn);
        } else {
            chosen->GetToggle()->SetIsOn(isOn);
        }
    } else {
        chosen->GetToggle()->SetIsOnWithoutNotify(isOn);
    }
}

void ShopTabGroup::SetToggleBreadcrumbStatus(int index, bool show) {
    if (ShopTab* tab = TabAt(index)) {
        tab->SetBreadcrumbStatus(show, true);
    }
}

void ShopTabGroup::ShowTab(int index, bool shown) {
    if (ShopTab* tab = TabAt(index)) {
        tab->GetSceneObject().SetActive(shown);
    }
}

void ShopTabGroup::OnDestroy() {
    _tabListeners.clear();
    _changed.Clear();
    Behaviour::OnDestroy();
}

// The data model must not be null, as it is read right after the base has made the tabs. Headers
// are set once here; visibility and breadcrumbs are worked out again by each RefreshToggles.
void UIShopPartitionToggleGroup::Initialize(IDataModel* dataModel, int numOfTogglesToSpawn) {
    ShopTabGroup::Initialize(dataModel, numOfTogglesToSpawn);
    MetaModelSnapshot model = dataModel->Current();
    const auto& partitions = model->GetUserData().ShopData.ShopPartitionData;
    for (std::size_t i = 0; i < partitions.size(); ++i) {
        ShopTab* tab = TabAt(static_cast<int>(i));
        if (tab == nullptr) {
            break;  // a partition list that grew after the shop was made has no tab for its new entries
        }
        auto config = model->GetShopPartitionConfig(partitions[i].Id);
        tab->UpdateToggleHeaderName(LocalizedStringRef(_shopTableID, config->LocalizedNameId));
        ShowTab(static_cast<int>(i), model->DoesShopPartitionDataContainPackages(partitions[i].Id));
    }
    // Needs the _dataModel stored by the base Initialize; this is what sets the first breadcrumbs.
    RefreshToggles();
}

// Does nothing before Initialize. It makes no tabs: with 4 tabs and 5 partitions the loop stops at
// index 4.
void UIShopPartitionToggleGroup::RefreshToggles() {
    if (_dataModel == nullptr) {
        return;
    }
    // Held for the whole pass, so every tab is judged by the same snapshot.
    MetaModelSnapshot model = _dataModel->Current();
    const auto& partitions = model->GetUserData().ShopData.ShopPartitionData;
    for (std::size_t i = 0; i < partitions.size(); ++i) {
        const int index = static_cast<int>(i);
        if (TabAt(index) == nullptr) {
            break;
        }
        const bool has = model->DoesShopPartitionDataContainPackages(partitions[i].Id);
        ShowTab(index, has);
        if (!has) {
            continue;  // its breadcrumb stays as it was
        }
        bool isNew = false;
        for (const auto& sub : partitions[i].ShopSubPartitions) {
            for (const std::string& id : sub.PackageIds) {
                auto config = model->GetShopPackageConfig(id);
                const ShopPackageData& data = model->GetShopPackageData(id);
                // A package without a product id skips the store check. One whose product the
                // store lacks cannot mark the tab, even when unseen or free.
                if (!config->IapProductConfigId.empty() && !UIShopHelper::DoesShopPackageIAPItemExist(*_dataModel, *config)) {
                    continue;
                }
                // A paid package stops counting once seen, while a free one keeps the mark on
                // after it was seen.
                if (!data.IsSeen || data.IsFreeItem) {
                    isNew = true;
                    break;
                }
            }
            // The break above leaves just the package loop; this one ends the search through the
            // sub-partitions too.
            if (isNew) {
                break;
            }
        }
        TabAt(index)->SetBreadcrumbStatus(isNew, true);
    }
}

// The partition must be on the blackboard before this runs. Without it, or without a UI manager,
// the tabs are still made but keep the template's header. Nothing reads the blackboard again
// later, so showing another partition takes Deinitialize and a new Initialize.
void UIShopSubPartitionToggleGroup::Initialize(IDataModel* dataModel, int numOfTogglesToSpawn) {
    ShopTabGroup::Initialize(dataModel, numOfTogglesToSpawn);
    Ref<UIManager> manager = UIManager::Instance();
    ShopPartitionData partition;
    if (!manager || !manager->GetBlackboard().TryGetValue(ShopCurrentPartitionBlackboardKey, partition)) {
        return;
    }
    MetaModelSnapshot model = dataModel->Current();
    for (std::size_t i = 0; i < partition.ShopSubPartitions.size(); ++i) {
        ShopTab* tab = TabAt(static_cast<int>(i));
        if (tab == nullptr) {
            break;
        }
        auto config = model->GetShopSubPartitionConfig(partition.ShopSubPartitions[i].Id);
        tab->UpdateToggleHeaderName(LocalizedStringRef(_shopTableID, config->LocalizedNameId));
    }
}

}  // namespace orvo
