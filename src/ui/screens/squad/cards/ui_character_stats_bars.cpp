/*
 * Shows a footballer's stats as five bars plus an overall bar, with the next level's value as a
 * second fill. Outfield players and goalkeepers share the same bars: UpdateUI relabels them for
 * the player type and puts the stats into a common bar order, so the drawing code needs no cases
 * of its own. SetUIBarHelper then draws each bar from a current value, a next value and a maximum.
 * It reads _showUpgrades, which UpdateUI therefore sets first.
 */
#include "ui/screens/squad/cards/ui_character_stats_bars.h"

#include "engine/ui/localized_label.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/character_configs.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "ui/screens/squad/sort_filter/squad_select_sort_filter_handler.h"

namespace orvo {

ORVO_REGISTER(UICharacterStatsBars) {
    type.Field("statValue", &UICharacterStatsBars::_statValue)
        .Field("statValueWithIncrement", &UICharacterStatsBars::_statValueWithIncrement)
        .Field("overallStatBar", &UICharacterStatsBars::_overallStatBar)
        .Field("attackDivingStatBar", &UICharacterStatsBars::_attackDivingStatBar)
        .Field("speedHandlingStatBar", &UICharacterStatsBars::_speedHandlingStatBar)
        .Field("passStatBar", &UICharacterStatsBars::_passStatBar)
        .Field("defenceRecoveryStatBar", &UICharacterStatsBars::_defenceRecoveryStatBar)
        .Field("skillHealthStatBar", &UICharacterStatsBars::_skillHealthStatBar)
        .Field("attackDivingText", &UICharacterStatsBars::_attackDivingText)
        .Field("speedHandlingText", &UICharacterStatsBars::_speedHandlingText)
        .Field("defenceRecoveryText", &UICharacterStatsBars::_defenceRecoveryText)
        .Field("skillHealthText", &UICharacterStatsBars::_skillHealthText)
        .Field("attackString", &UICharacterStatsBars::_attackString)
        .Field("divingString", &UICharacterStatsBars::_divingString)
        .Field("speedString", &UICharacterStatsBars::_speedString)
        .Field("handlingString", &UICharacterStatsBars::_handlingString)
        .Field("passString", &UICharacterStatsBars::_passString)
        .Field("defenceString", &UICharacterStatsBars::_defenceString)
        .Field("recoveryString", &UICharacterStatsBars::_recoveryString)
        .Field("skillString", &UICharacterStatsBars::_skillString)
        .Field("healthString", &UICharacterStatsBars::_healthString);
}

namespace {

void SetLabel(LocalizedLabel* label, const LocalizedStringRef& text) {
    if (label)
        text.ApplyTo(*label);
}

// One value per bar by position, which lets both player types go through the same six calls in
// UpdateUI.
struct BarValues {
    int first, second, third, fourth, fifth;
    // A plain sum: 70, 82, 75, 64 and 59 give 350, to be measured against MaxOverallValue rather
    // than MaxStatValue.
    int Total() const { return first + second + third + fourth + fifth; }
};

// In bar order: attack/diving, speed/handling, pass, defence/recovery, skill/health.
BarValues Outfield(const CharacterStats& s) { return {s.Attack, s.Speed, s.Pass, s.Defence, s.Skill}; }
// Bar order differs from the order of GoalkeeperStats: Handling comes second and Recovery fourth,
// to match the labels set in UpdateUI. Health takes the fifth bar and counts towards the total.
BarValues Goalkeeper(const CharacterStats& s) { return {s.Diving, s.Handling, s.Passing, s.Recovery, s.Health}; }

}  // namespace

// Relabels on each call, since the same bars may have shown the other player type before.
void UICharacterStatsBars::UpdateUI(IDataModel& metaGameModel, const std::string& characterId, bool showUpgrades) {
    _showUpgrades = showUpgrades;
    auto model = metaGameModel.Current();
    const UserCharacterData& character = PlayerFootballer(*model, characterId);
    auto config = model->Configs().Get<CharacterConfig>(characterId);
    auto upgrades = model->Configs().Get<CharacterUpgradeCostConfig>(config->CharacterUpgradeId);
    const CharacterStats& row = FootballerStatsAtLevel(*model, characterId, character.Level);
    // The last entry of the upgrade cost table marks the highest level; with an empty table the
    // character is never taken to be at the maximum.
    const bool isMaxLevel =
        !upgrades->UpgradeCostTable.empty() && upgrades->UpgradeCostTable.back().Level == character.Level;
    // Reusing the current row at the maximum avoids looking up a level past the last upgrade.
    const CharacterStats& nextRow = isMaxLevel ? row : FootballerStatsAtLevel(*model, characterId, character.Level + 1);

    const bool goalkeeper = config->Type == PlayerType::GoalKeeper;
    // These labels must stay in step with the order in Outfield and Goalkeeper; changing one side
    // alone would name a bar after another stat. The pass bar gets no label in either branch.
    if (goalkeeper) {
        SetLabel(_attackDivingText.Get(), _divingString);
        SetLabel(_speedHandlingText.Get(), _handlingString);
        SetLabel(_defenceRecoveryText.Get(), _recoveryString);
        SetLabel(_skillHealthText.Get(), _healthString);
    } else {
        SetLabel(_attackDivingText.Get(), _attackString);
        SetLabel(_speedHandlingText.Get(), _speedString);
        SetLabel(_defenceRecoveryText.Get(), _defenceString);
        SetLabel(_skillHealthText.Get(), _skillString);
    }
    const BarValues now = goalkeeper ? Goalkeeper(row) : Outfield(row);
    const BarValues next = goalkeeper ? Goalkeeper(nextRow) : Outfield(nextRow);
    SetUIBarHelper(_attackDivingStatBar.Get(), isMaxLevel, now.first, next.first, MaxStatValue);
    SetUIBarHelper(_speedHandlingStatBar.Get(), isMaxLevel, now.second, next.second, MaxStatValue);
    SetUIBarHelper(_passStatBar.Get(), isMaxLevel, now.third, next.third, MaxStatValue);
    SetUIBarHelper(_defenceRecoveryStatBar.Get(), isMaxLevel, now.fourth, next.fourth, MaxStatValue);
    SetUIBarHelper(_skillHealthStatBar.Get(), isMaxLevel, now.fifth, next.fifth, MaxStatValue);
    SetUIBarHelper(_overallStatBar.Get(), isMaxLevel, now.Total(), next.Total(), MaxOverallValue);
}

// Expects a maximum above zero, as it divides by it. A null bar is skipped, so a layout may leave
// some out.
void UICharacterStatsBars::SetUIBarHelper(UISliderBar* bar, bool isMaxLevel, int current, int next, int maximum) {
    if (!bar)
        return;
    const auto value = [](const LocalizedStringRef& text, std::vector<FormatArgument> arguments) {
        // Works on a copy, so the authored text keeps its own arguments and can serve all six
        // bars.
        LocalizedStringRef shown = text;
        shown.Arguments = std::move(arguments);
        return shown;
    };
    // Both sides are cast before dividing, because integer division would give 0 for every value
    // below the maximum.
    bar->SetUIBarFill(static_cast<float>(current) / static_cast<float>(maximum));
    // At the maximum there is no next level, so the increment is switched off even when upgrades
    // are to be shown.
    if (isMaxLevel) {
        bar->SetUIBarIncrementFillActive(false);
        bar->SetUIBarText(value(_statValue, {std::int64_t{current}}));
        return;
    }
    // Set in both cases, so a bar that showed an increment earlier loses it once upgrades are
    // turned off.
    bar->SetUIBarIncrementFillActive(_showUpgrades);
    if (_showUpgrades) {
        bar->SetUIBarText(value(_statValueWithIncrement, {std::int64_t{current}, std::int64_t{next - current}}));
        // The second fill takes the whole next value, while the text takes the difference. With 60
        // now, 66 next and a maximum of 100, the fills are 0.6 and 0.66 and the text receives 60
        // and 6.
        bar->SetUIBarIncrementFill(static_cast<float>(next) / static_cast<float>(maximum));
    } else {
        bar->SetUIBarText(value(_statValue, {std::int64_t{current}}));
    }
}

}  // namespace orvo
