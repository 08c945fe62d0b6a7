// The bench's sort-and-filter screen: filters by archetype and rarity, one sort key with a direction, and
// a reset to the default (no filter, rarest first). The controls keep the player's last choice between
// openings.
#pragma once
#include <map>

#include "ui/screens/squad/sort_filter/squad_select_sort_filter_handler.h"
#include "ui/screens/squad/sort_filter/ui_base_sort_filter_panel.h"

namespace orvo {

class UISquadSelectSortFilterPanel : public UIBaseSortFilterPanel {
public:
    UISquadSelectSortFilterPanel();

    std::string GetPanelName() const override { return "UISquadSelectSortFilter"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void OnBtnResetClicked() override;
    void OnSortOptionSelectedEvent(const std::any& key, SortDirection direction) override;
    void ResetPayloadToDefault();
    void ResetUI();

    UISortFilterGroupItem* FilterGroup(SquadSelectFilterKeys key) const;
    UISortFilterGroupItem* SortGroup(SquadSelectSortKeys key) const;
    SquadSelectSortFilterHandler* Handler() const;

    // Authored.
    // Each by the enumerator's name ("Type", "Power", "Epic", "Finisher").
    std::map<std::string, LocalizedStringRef> _filterLabelLocalizedStrings;
    std::map<std::string, LocalizedStringRef> _sortLabelLocalizedStrings;
    std::map<std::string, LocalizedStringRef> _rarityLocalizedStrings;
    std::map<std::string, LocalizedStringRef> _playerTypeLocalizedStrings;

protected:
    void SetupFilterOptions() override;
    void SetupSortOptions() override;

private:
    std::vector<std::string> UnlockedFootballerIds() const;

    std::vector<std::string> _cachedSoccerPlayerIds;
    std::map<SquadSelectFilterKeys, Ref<UISortFilterGroupItem>> _filterGroups;
    std::map<SquadSelectSortKeys, Ref<UISortFilterGroupItem>> _sortGroups;

    ORVO_TYPE(UISquadSelectSortFilterPanel, UIBaseSortFilterPanel);
};

}  // namespace orvo
