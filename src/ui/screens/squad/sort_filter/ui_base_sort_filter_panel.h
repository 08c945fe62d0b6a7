// A panel on which the player narrows and orders a list: a filter page and a sort page of option groups, a
// tab bar between them, and confirm and reset buttons. Both buttons publish the handler's result on the
// user interface's blackboard under "SortFilterResultsBlackboardKey", tell the listeners and close. The
// payload being edited survives closing, so the next opening shows the last choice.
#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/text/localized_string_ref.h"
#include "ui/screens/squad/sort_filter/sort_filter_options.h"

namespace orvo {

class Toggle;
class UISortFilterGroupItem;

class UIBaseSortFilterPanel : public UIPanel {
public:
    static constexpr const char* SortFilterResultsBlackboardKey = "SortFilterResultsBlackboardKey";

    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;

    /// Throws "SortFilterHandler is null!" or "SortFilterPayload is null!" without them.
    virtual void OnBtnConfirmClicked();
    virtual void OnBtnResetClicked();
    virtual void OnFilterToggleValueChanged(const std::shared_ptr<IFilterOption>& option, int index, bool isOn);
    virtual void OnSortOptionSelectedEvent(const std::any& key, SortDirection direction) = 0;
    /// A one-axis step between the tabs: negative left, positive right, zero nothing.
    void OnTabNavigate(float value);
    void SelectTab(int index);
    int ShownTab() const { return _toggleGroupIndex; }

    ISortFilterPayload* Payload() const { return _sortFilterPayload.get(); }

    /// Raised after confirm or reset has stored a result; dropped when the panel hides.
    Event<> OnSortFilterOptionsUpdatedEvent;

    // Authored.
    Ref<SceneObject> _filterContentHolder;
    Ref<SceneObject> _sortContentHolder;
    Ref<SceneObject> _btnConfirm;
    Ref<SceneObject> _btnReset;
    /// The filter tab and the sort tab.
    std::vector<Ref<Toggle>> _tabs;
    /// The filter page and the sort page.
    std::vector<Ref<SceneObject>> _categoryPanels;
    /// The content path of one group.
    std::string _sortFilterGroupItem;

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual void SetupFilterOptions() = 0;
    virtual void SetupSortOptions() = 0;
    UISortFilterGroupItem& SetupSortFilterGroupItem(SortFilterCategory category);
    void PublishAndClose(std::vector<std::string> result);

    std::unique_ptr<ISortFilterHandler<std::string>> _sortFilterHandler;
    std::unique_ptr<ISortFilterPayload> _sortFilterPayload;
    int _toggleGroupIndex = 0;

private:
    void OnTabChanged(int index, bool isOn);
    void ShowPage(SortFilterCategory category);

    CompositeDisposable _wiring;
    CompositeDisposable _groupWiring;

    ORVO_TYPE(UIBaseSortFilterPanel, UIPanel);
};

}  // namespace orvo
