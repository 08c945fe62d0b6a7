/*
 * Holds the player's pending choice in a payload and keeps the filter and sort controls in step
 * with it. Initialize builds the handler and the payload, fills the payload from the handler's
 * defaults and then brings the controls in line. The handler supplies the filter and sort options;
 * each key becomes a group widget, remembered under that key so that later calls can find it.
 * Picking a sort writes to the payload and clears the other sort groups, while a reset runs the
 * other way, from payload to controls. The unlocked footballer ids are cached and compared again
 * at each showing.
 */
#include "ui/screens/squad/panels/ui_squad_select_sort_filter_panel.h"

#include "metagame/client/data_model/data_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/squad/sort_filter/ui_sort_filter_group_item.h"

namespace orvo {

ORVO_REGISTER(UISquadSelectSortFilterPanel) {
    type.Field("filterLabels", &UISquadSelectSortFilterPanel::_filterLabelLocalizedStrings)
        .Field("sortLabels", &UISquadSelectSortFilterPanel::_sortLabelLocalizedStrings)
        .Field("rarityLabels", &UISquadSelectSortFilterPanel::_rarityLocalizedStrings)
        .Field("playerTypeLabels", &UISquadSelectSortFilterPanel::_playerTypeLocalizedStrings);
}

namespace {
// A name without an authored label gives an empty reference instead of an exception, so a new
// enumerator does not stop the rest of the panel from being built.
LocalizedStringRef Label(const std::map<std::string, LocalizedStringRef>& labels, const std::string& name) {
    auto found = labels.find(name);
    return found != labels.end() ? found->second : LocalizedStringRef();
}
}  // namespace

UISquadSelectSortFilterPanel::UISquadSelectSortFilterPanel() { m_PanelType = PanelType::PopupWindow; }

// The cast is unchecked and holds because Initialize stores exactly this handler type. Call it
// after Initialize, since the callers dereference the result without a test.
SquadSelectSortFilterHandler* UISquadSelectSortFilterPanel::Handler() const {
    return static_cast<SquadSelectSortFilterHandler*>(_sortFilterHandler.get());
}

std::vector<std::string> UISquadSelectSortFilterPanel::UnlockedFootballerIds() const {
    std::vector<std::string> ids;
    for (const UserCharacterData& character : m_DataModel->Current()->GetUserData().CharactersData) {
        if (character.IsUnlocked)
            ids.push_back(character.Id);
    }
    return ids;
}

void UISquadSelectSortFilterPanel::Initialize(IDataModel* dataModel) {
    m_DataModel = dataModel;
    _cachedSoccerPlayerIds = UnlockedFootballerIds();
    // The handler and the payload have to exist before the calls below: ResetPayloadToDefault uses
    // both, and the two setup methods read their options from the handler.
    _sortFilterHandler = std::make_unique<SquadSelectSortFilterHandler>(*dataModel, _cachedSoccerPlayerIds,
                                                                        UIManager::Instance()->GetBlackboard());
    _sortFilterPayload = std::make_unique<SquadSelectPayload>();
    ResetPayloadToDefault();
    UIBaseSortFilterPanel::Initialize(dataModel);
    // Runs last because it works on the groups that the setup methods record; with empty maps it
    // would change nothing.
    ResetUI();
}

void UISquadSelectSortFilterPanel::SetupFilterOptions() {
    for (const auto& [key, options] : Handler()->FilterOptions()) {
        // Copies the option pointers into a list of the interface type, which is what the group
        // widget takes.
        std::vector<std::shared_ptr<IFilterOption>> generic(options.begin(), options.end());
        UISortFilterGroupItem& group = SetupSortFilterGroupItem(SortFilterCategory::Filter);
        const LocalizedStringRef title = Label(_filterLabelLocalizedStrings, EnumName(key));
        // Type takes the archetype labels and any other key the rarity labels, so a further filter
        // key would need its own branch here.
        if (key == SquadSelectFilterKeys::Type)
            group.InitializeFilterOptions<SquadSelectFilterKeys, PlayerType>(title, generic, _playerTypeLocalizedStrings);
        else
            group.InitializeFilterOptions<SquadSelectFilterKeys, ContentRarity>(title, generic, _rarityLocalizedStrings);
        _filterGroups[key] = Ref<UISortFilterGroupItem>(&group);
    }
}

void UISquadSelectSortFilterPanel::SetupSortOptions() {
    for (const SquadSelectSortOption& option : Handler()->SortOptions()) {
        UISortFilterGroupItem& group = SetupSortFilterGroupItem(SortFilterCategory::Sort);
        const LocalizedStringRef title = Label(_sortLabelLocalizedStrings, EnumName(option.Key));
        group.InitializeSortOptions(title, option);
        _sortGroups[option.Key] = Ref<UISortFilterGroupItem>(&group);
    }
}

UISortFilterGroupItem* UISquadSelectSortFilterPanel::FilterGroup(SquadSelectFilterKeys key) const {
    auto found = _filterGroups.find(key);
    return found != _filterGroups.end() ? found->second.Get() : nullptr;
}

UISortFilterGroupItem* UISquadSelectSortFilterPanel::SortGroup(SquadSelectSortKeys key) const {
    auto found = _sortGroups.find(key);
    return found != _sortGroups.end() ? found->second.Get() : nullptr;
}

void UISquadSelectSortFilterPanel::ResetPayloadToDefault() {
    // Clears first, since the defaults would otherwise be added to the filters already chosen.
    _sortFilterPayload->ClearPayload();
    const SquadSelectPayload& defaults = Handler()->DefaultSortFilterPayload();
    _sortFilterPayload->SetSortOption(defaults.GetSortOption());
    for (const auto& filter : defaults.GetFilters())
        _sortFilterPayload->AddFilterOption(filter);
}

// Turns the toggles off in a group that narrows nothing: either no filter is set at all, or the
// chosen options number as many as the group's toggles. With four rarity toggles, four chosen
// options clear the group, while two leave it as it stands.
void UISquadSelectSortFilterPanel::ResetUI() {
    const auto& filters = _sortFilterPayload->GetFilters();
    std::map<SquadSelectFilterKeys, int> chosen;
    for (const auto& filter : filters) {
        if (auto* option = dynamic_cast<const SquadSelectFilterOption*>(filter.get()))
            ++chosen[option->Key];
    }
    for (const auto& [key, group] : _filterGroups) {
        if (!group)
            continue;
        if (filters.empty() || chosen[key] == group->TogglesCount()) {
            group->SetAllTogglesIsOn(false, false);
            group->SetSelectAllToggleIsOn(false, false);
        }
    }
    // The direction's numeric value doubles as the toggle index, so the order of SortDirection
    // must match the order of the toggles in a sort group.
    if (auto* sort = dynamic_cast<const SquadSelectSortOption*>(_sortFilterPayload->GetSortOption()))
        if (UISortFilterGroupItem* group = SortGroup(sort->Key))
            group->SetToggleIsOn(static_cast<int>(sort->Direction), true, true);
}

void UISquadSelectSortFilterPanel::OnSortOptionSelectedEvent(const std::any& key, SortDirection direction) {
    // The pointer form of any_cast gives null for a key of another type, so such an event is
    // ignored instead of throwing. One sort is active across all groups, which is why the others
    // have their toggles cleared.
    const SquadSelectSortKeys* chosen = std::any_cast<SquadSelectSortKeys>(&key);
    if (chosen == nullptr)
        return;
    for (const auto& [sortKey, group] : _sortGroups) {
        if (sortKey == *chosen) {
            SquadSelectSortOption option;
            option.Key = sortKey;
            option.Direction = direction;
            _sortFilterPayload->SetSortOption(&option);
        } else if (group) {
            group->SetAllTogglesIsOn(false, false);
        }
    }
}

void UISquadSelectSortFilterPanel::ShowUI() {
    UIBaseSortFilterPanel::ShowUI();
    std::vector<std::string> unlocked = UnlockedFootballerIds();
    // Counts are compared, not ids: with 12 cached, 13 unlocked footballers refresh the handler's
    // list and 12 leave it alone.
    if (unlocked.size() > _cachedSoccerPlayerIds.size()) {
        _cachedSoccerPlayerIds = std::move(unlocked);
        Handler()->UpdateItemList(_cachedSoccerPlayerIds);
    }
}

void UISquadSelectSortFilterPanel::OnBtnResetClicked() {
    // The payload comes first because ResetUI picks the sort toggle from it.
    ResetPayloadToDefault();
    ResetUI();
    UIBaseSortFilterPanel::OnBtnResetClicked();
}

}  // namespace orvo
