/*
 * Fills a stats panel for one footballer: UpdateUI looks up the character, its config and its
 * stats at the current and the next level, then hands each pair of numbers to a row. A row works
 * out and shows its own gain, and forwards presses on its name through an event. The panel
 * subscribes to those events anew on each update and answers a press by placing tooltip data on
 * the blackboard and opening the tooltip panel. Stat enum values serve both as row index and as
 * index into the value lists, so those orders must agree.
 */
#include "ui/screens/squad/cards/ui_character_info_stats.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/character_configs.h"
#include "engine/ui/rect_transform.h"
#include "foundation/blackboard/blackboard.h"
#include "engine/ui/ui_geometry.h"
#include "ui/framework/icons/icon_helper.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/profile/tooltips.h"
#include "ui/portraits/ui_footballer_portrait.h"
#include "ui/screens/squad/cards/character_visual_data.h"
#include "ui/screens/squad/sort_filter/squad_select_sort_filter_handler.h"

namespace orvo {

ORVO_REGISTER(UICharacterStatsItem) {
    type.Field("btnHeaderLabel", &UICharacterStatsItem::_btnHeaderLabel)
        .Field("header", &UICharacterStatsItem::_headerLocalizeStringEvent)
        .Field("textValue", &UICharacterStatsItem::_textValue)
        .Field("textValueIncrement", &UICharacterStatsItem::_textValueIncrement);
}
ORVO_REGISTER(UICharacterInfoStats) {
    type.Field("characterCountryVisualDataList", &UICharacterInfoStats::_characterCountryVisualDataList)
        .Field("iconFootballer", &UICharacterInfoStats::_iconFootballer)
        .Field("portrait", &UICharacterInfoStats::_portrait)
        .Field("iconFlags", &UICharacterInfoStats::_iconFlags)
        .Field("textLevel", &UICharacterInfoStats::_textLevel)
        .Field("isShowStatsTooltip", &UICharacterInfoStats::_isShowStatsTooltip)
        .Field("overallStatItem", &UICharacterInfoStats::_overallStatItem)
        .Field("statsItems", &UICharacterInfoStats::_statsItems)
        .Field("defaultColor", &UICharacterInfoStats::_defaultColor)
        .Field("highlightColor", &UICharacterInfoStats::_highlightColor)
        .Field("defaultStatFontMaterial", &UICharacterInfoStats::_defaultStatFontMaterial)
        .Field("highlightedStatFontMaterial", &UICharacterInfoStats::_highlightedStatFontMaterial)
        .Field("footballerStatsHeaders", &UICharacterInfoStats::_footballerStatsHeaderLocalizedStrings)
        .Field("goalkeeperStatsHeaders", &UICharacterInfoStats::_goalkeeperStatsHeaderLocalizedStrings)
        .Field("footballerStatsTooltips", &UICharacterInfoStats::_footballerStatsTooltipLocalizedStrings)
        .Field("goalkeeperStatsTooltips", &UICharacterInfoStats::_goalkeeperStatsTooltipLocalizedStrings);
}

// Shows the row and stores the value and gain, so ShownValue and ShownGain answer even where the
// labels are not set.
void UICharacterStatsItem::ShowUI(const LocalizedStringRef& header, bool isMaxLevel, int currentStats,
                                  int nextLevelStats) {
    GetSceneObject().SetActive(true);
    if (_headerLocalizeStringEvent) {
        // An empty header hides the name label instead of showing a stale name.
        _headerLocalizeStringEvent->GetSceneObject().SetActive(!header.IsEmpty());
        if (!header.IsEmpty())
            header.ApplyTo(*_headerLocalizeStringEvent);
    }
    _value = currentStats;
    if (_textValue)
        _textValue->SetText(std::to_string(currentStats));
    // At the maximum level nextLevelStats is ignored, so callers may pass anything there.
    const int gain = isMaxLevel ? 0 : nextLevelStats - currentStats;
    // Only a rise is shown: 70 to 74 gives 4 and the text "+4", while 70 to 68 gives 0 and hides
    // the increment label.
    _gain = gain > 0 ? gain : 0;
    if (_textValueIncrement) {
        _textValueIncrement->GetSceneObject().SetActive(_gain > 0);
        _textValueIncrement->SetText("+" + std::to_string(_gain));
    }
}

void UICharacterStatsItem::Awake() {
    // The press is passed on as an event, so the row needs no knowledge of which stat it shows.
    if (_btnHeaderLabel)
        _headerClick = UIClickWiring::Wire(*_btnHeaderLabel, [this] { OnHeaderLabelClickedEvent.Invoke(); });
}

void UICharacterStatsItem::OnDestroy() { _headerClick.Dispose(); }

void UICharacterStatsItem::UpdateStatsValueFontMaterial(const std::string& newMaterial) {
    if (_textValue && !newMaterial.empty())
        _textValue->SetFont(newMaterial);
}

void UICharacterStatsItem::HideUI() { GetSceneObject().SetActive(false); }

void UICharacterStatsItem::UpdateStatsValueColor(Color color) {
    if (_textValue)
        _textValue->color = color;
}

namespace {

// The order must follow FootballerStats: UpdateUI reads element i for the stat whose value is i.
// Reordering here would put numbers under the wrong names.
std::vector<int> OutfieldValues(const CharacterStats& s) { return {s.Attack, s.Speed, s.Pass, s.Defence, s.Skill}; }
// Follows GoalkeeperStats in the same way. It has four entries, so a goalkeeper leaves a fifth row
// unfilled.
std::vector<int> GoalkeeperValues(const CharacterStats& s) { return {s.Diving, s.Recovery, s.Handling, s.Passing}; }

}  // namespace

// Can be called again for another character: rows are hidden and their subscriptions dropped
// before they are refilled. Icon, portrait, flags and level are written before the row count is
// checked, so an exception there leaves them already changed.
void UICharacterInfoStats::UpdateUI(IDataModel& dataModel, const std::string& characterId, bool showUpgrades) {
    _showUpgrades = showUpgrades;
    auto model = dataModel.Current();
    const UserCharacterData& character = PlayerFootballer(*model, characterId);
    auto config = model->Configs().Get<CharacterConfig>(characterId);
    auto upgrades = model->Configs().Get<CharacterUpgradeCostConfig>(config->CharacterUpgradeId);
    if (_iconFootballer)
        _iconFootballer->SetIconAndForget(IconHelper::GetIconId(characterId, 0));
    if (_portrait)
        _portrait->Show(characterId, config->Type == PlayerType::GoalKeeper);
    // Flag i shows country i and the spare icons are hidden. With three icons and one country,
    // icon 0 shows and icons 1 and 2 go dark; countries beyond the number of icons are not shown.
    for (std::size_t i = 0; i < _iconFlags.size(); ++i) {
        if (!_iconFlags[i])
            continue;
        const bool shown = i < config->CharacterCountry.size();
        _iconFlags[i]->GetSceneObject().SetActive(shown);
        if (shown && _characterCountryVisualDataList)
            _iconFlags[i]->SetIconAndForget(_characterCountryVisualDataList->Get(config->CharacterCountry[i]).IconAssetName);
    }
    if (_textLevel)
        _textLevel->SetText(std::to_string(character.Level));

    // A character not yet unlocked shows its level 1 stats, whatever level is stored for it.
    const int level = character.IsUnlocked ? character.Level : 1;
    const CharacterStats& row = FootballerStatsAtLevel(*model, characterId, level);
    // The maximum is the level of the last entry in the upgrade cost table. If that entry is level
    // 10, a level 10 character is at the maximum and a level 9 one is not; an empty table never
    // counts as the maximum.
    const bool isMaxLevel = !upgrades->UpgradeCostTable.empty() && upgrades->UpgradeCostTable.back().Level == level;
    // Both header maps are checked whichever kind of player is shown, so a panel with four rows
    // and five outfield headers fails for goalkeepers as well.
    if (_statsItems.size() < _footballerStatsHeaderLocalizedStrings.size() ||
        _statsItems.size() < _goalkeeperStatsHeaderLocalizedStrings.size())
        throw std::runtime_error("Number of stats header localize string events does not match the required headers count!");
    // At the maximum the current row stands in for the next, so no level beyond the last upgrade
    // is looked up.
    const CharacterStats& next = isMaxLevel ? row : FootballerStatsAtLevel(*model, characterId, level + 1);
    const bool goalkeeper = config->Type == PlayerType::GoalKeeper;
    auto total = [goalkeeper](const CharacterStats& s) { return goalkeeper ? GoalkeeperRating(s) : OutfieldRating(s); };
    if (_overallStatItem)
        _overallStatItem->ShowUI({}, isMaxLevel, total(row), total(next));
    // Old subscriptions go before new ones are made; otherwise a second update would leave each
    // name with two handlers, the older one for the previous player's stat.
    _rowClicks.clear();
    for (const Ref<UICharacterStatsItem>& item : _statsItems) {
        if (!item)
            continue;
        // Rows start hidden and only those that fill reaches come back, which clears a leftover
        // fifth row when switching from an outfield player to a goalkeeper.
        item->HideUI();
        item->CleanUpEvents();
    }
    // Remembered for OnStatsLabelClicked, which runs later and has to choose the matching tooltip
    // map.
    _showingGoalkeeper = goalkeeper;
    const std::vector<int> current = goalkeeper ? GoalkeeperValues(row) : OutfieldValues(row);
    const std::vector<int> following = goalkeeper ? GoalkeeperValues(next) : OutfieldValues(next);
    auto fill = [&](int stat, const std::string& name, const LocalizedStringRef& header) {
        // A stat without a row is skipped quietly, as the list may hold unset entries.
        if (stat >= static_cast<int>(_statsItems.size()) || !_statsItems[static_cast<std::size_t>(stat)])
            return;
        UICharacterStatsItem& item = *_statsItems[static_cast<std::size_t>(stat)];
        const auto index = static_cast<std::size_t>(stat);
        item.ShowUI(header, isMaxLevel, current[index], isMaxLevel ? 0 : following[index]);
        if (_isShowStatsTooltip) {
            // The handler keeps its own copies of the name and the row reference, because fill's
            // arguments are gone by the time of a press; the reference is tested again then.
            Ref<UICharacterStatsItem> row = _statsItems[index];
            // The tooltip points at the name that was pressed (the whole row when it has no name button).
            _rowClicks.push_back(item.OnHeaderLabelClickedEvent.Subscribe(*this, [this, name, row] {
                if (row)
                    OnStatsLabelClicked(name, row->_btnHeaderLabel ? *row->_btnHeaderLabel : row->GetSceneObject());
            }));
        }
    };
    auto headerOf = [](const std::map<std::string, LocalizedStringRef>& headers, const std::string& name) {
        auto found = headers.find(name);
        return found != headers.end() ? found->second : LocalizedStringRef();
    };
    if (goalkeeper) {
        // A stat without a header entry is not filled, so its row stays hidden.
        for (GoalkeeperStats stat : {GoalkeeperStats::Diving, GoalkeeperStats::Recovery, GoalkeeperStats::Handling,
                                     GoalkeeperStats::Passing})
            if (_goalkeeperStatsHeaderLocalizedStrings.count(EnumName(stat)))
                fill(static_cast<int>(stat), EnumName(stat),
                     headerOf(_goalkeeperStatsHeaderLocalizedStrings, EnumName(stat)));
    } else {
        for (FootballerStats stat : {FootballerStats::Attack, FootballerStats::Speed, FootballerStats::Pass,
                                     FootballerStats::Defence, FootballerStats::Skill})
            if (_footballerStatsHeaderLocalizedStrings.count(EnumName(stat)))
                fill(static_cast<int>(stat), EnumName(stat),
                     headerOf(_footballerStatsHeaderLocalizedStrings, EnumName(stat)));
    }
    // The highest stat, a later one winning a tie.
    std::size_t highest = 0;
    // For 70, 82, 75, 82, 60 the index moves to 1, stays there at 75, moves to 3 on the equal 82
    // and ends at 3, so Defence is highlighted.
    for (std::size_t i = 1; i < current.size(); ++i) {
        if (current[i] >= current[highest])
            highest = i;
    }
    // Covers every row, not just the filled ones, so a highlight from the previous player is taken
    // off.
    for (std::size_t i = 0; i < _statsItems.size(); ++i) {
        if (!_statsItems[i])
            continue;
        _statsItems[i]->SetHighlighted(i == highest);
        _statsItems[i]->UpdateStatsValueColor(i == highest ? _highlightColor : _defaultColor);
        _statsItems[i]->UpdateStatsValueFontMaterial(i == highest ? _highlightedStatFontMaterial
                                                                  : _defaultStatFontMaterial);
    }
}

void UICharacterInfoStats::OnStatsLabelClicked(const std::string& stat, const SceneObject& row) {
    const auto& tooltips =
        _showingGoalkeeper ? _goalkeeperStatsTooltipLocalizedStrings : _footballerStatsTooltipLocalizedStrings;
    auto found = tooltips.find(stat);
    // Missing and empty texts are treated alike, and the throw comes before anything is put on the
    // blackboard.
    if (found == tooltips.end() || found->second.IsEmpty())
        throw std::runtime_error("Tooltip info for " + stat + " is not found!");
    UIBaseTooltip::UITooltipData data;
    // Without a RectTransform the position keeps its default.
    if (const RectTransform* rect = row.GetComponent<RectTransform>())
        data.WorldPosition = glm::vec3(UiGeometry::PivotPosition(*rect), 0);
    data.Orientation = UIBaseTooltip::TooltipOrientation::TopLeft;
    data.BodyText = found->second;
    auto manager = UIManager::Instance();
    if (!manager)
        return;
    // The data is stored before the panel is opened, so it is already there when the panel looks
    // for it.
    manager->GetBlackboard().SetValue(UIBaseTooltip::TooltipInfo, data);
    manager->OpenUIPanel("UITextTooltip");
}

}  // namespace orvo
