// One titled group of option toggles on a sort-and-filter panel: a filter group (independent toggles and a
// select-all toggle) or a sort group (an ascending and a descending toggle, exactly one lit).
#pragma once
#include <any>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/widgets/toggle.h"
#include "metagame/model/data/meta_enums.h"
#include "ui/framework/text/localized_string_ref.h"
#include "ui/screens/squad/sort_filter/sort_filter_options.h"

namespace orvo {

class LocalizedLabel;
class Toggle;

class UISortFilterGroupItem : public Behaviour {
public:
    /// One toggle per option of key type TKey, in order, each named from `texts` by the option's value
    /// when it has an entry.
    template <typename TKey, typename TValue>
    void InitializeFilterOptions(const LocalizedStringRef& title, const std::vector<std::shared_ptr<IFilterOption>>& options,
                                 const std::map<std::string, LocalizedStringRef>& texts);
    /// An ascending and a descending toggle for the option's key.
    template <typename TKey>
    void InitializeSortOptions(const LocalizedStringRef& title, const SortOption<TKey>& sortOption);

    void ShowUI(int toggleIndex = 0);
    void SetAllTogglesIsOn(bool isOn, bool isNotify = true);
    void SetSelectAllToggleIsOn(bool isOn, bool isNotify = true);
    void SetToggleIsOn(int index, bool isOn, bool isNotify);
    bool IsToggleOn(int index) const;
    bool IsSelectAllOn() const;
    int TogglesCount() const { return static_cast<int>(_toggles.size()); }
    /// The option's toggle; null outside the list.
    Toggle* ToggleAt(int index) const {
        return index >= 0 && index < TogglesCount() ? _toggles[static_cast<std::size_t>(index)].Get() : nullptr;
    }
    const std::any& GroupKey() const { return _groupItemEnumType; }

    Event<std::shared_ptr<IFilterOption>, int, bool> OnFilterOptionSelectedEvent;
    Event<std::any, SortDirection> OnSortOptionSelectedEvent;

    // Authored.
    Ref<SceneObject> _content;
    /// The content path of one option's toggle.
    std::string _headerToggle;
    Ref<Toggle> _toggleSelectAll;
    Ref<LocalizedLabel> _title;
    /// By the direction's name: "Ascending", "Descending".
    std::map<std::string, LocalizedStringRef> _sortDirectionLabels;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BeginSetup(const LocalizedStringRef& title, bool isFilter);
    Toggle& SpawnToggle(const LocalizedStringRef* text);
    void OnFilterToggleChanged(int index, bool isOn);
    void OnSortToggleChanged(int index, bool isOn);
    void OnSelectAllChanged(bool isOn);
    void AddFilterToggle(std::shared_ptr<IFilterOption> option, int index, const LocalizedStringRef* text);

    std::vector<Ref<Toggle>> _toggles;
    std::vector<std::shared_ptr<IFilterOption>> _filterOptions;  // by toggle
    std::vector<SortDirection> _sortDirections;                  // by toggle
    std::any _groupItemEnumType;
    CompositeDisposable _toggleSubscriptions;
    Disposable _selectAllSubscription;

    ORVO_TYPE(UISortFilterGroupItem, Behaviour);
};

template <typename TKey, typename TValue>
void UISortFilterGroupItem::InitializeFilterOptions(const LocalizedStringRef& title,
                                                    const std::vector<std::shared_ptr<IFilterOption>>& options,
                                                    const std::map<std::string, LocalizedStringRef>& texts) {
    BeginSetup(title, true);
    for (std::size_t i = 0; i < options.size(); ++i) {
        auto* option = dynamic_cast<const FilterOption<TKey>*>(options[i].get());
        if (option == nullptr)
            continue;
        _groupItemEnumType = option->Key;
        const LocalizedStringRef* text = nullptr;
        if (const TValue* value = std::any_cast<TValue>(&option->Value))
            if (auto found = texts.find(EnumName(*value)); found != texts.end())
                text = &found->second;
        AddFilterToggle(options[i], static_cast<int>(i), text);
    }
    SetAllTogglesIsOn(false, false);
}

template <typename TKey>
void UISortFilterGroupItem::InitializeSortOptions(const LocalizedStringRef& title, const SortOption<TKey>& sortOption) {
    BeginSetup(title, false);
    _groupItemEnumType = sortOption.Key;
    for (SortDirection direction : {SortDirection::Ascending, SortDirection::Descending}) {
        auto label = _sortDirectionLabels.find(EnumName(direction));
        if (label == _sortDirectionLabels.end())
            throw std::runtime_error("The sort group has no label for the direction " + EnumName(direction) + ".");
        Toggle& toggle = SpawnToggle(&label->second);
        const int index = static_cast<int>(_toggles.size()) - 1;
        _sortDirections.push_back(direction);
        _toggleSubscriptions.Add(toggle.onValueChanged.Subscribe([this, index](bool on) { OnSortToggleChanged(index, on); }));
    }
    SetAllTogglesIsOn(false, false);
}

}  // namespace orvo
