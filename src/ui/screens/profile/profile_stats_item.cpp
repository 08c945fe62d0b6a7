/*
 * Shows one player statistic as an icon, a name and a localized value. Initialize finds the record
 * of the wanted statistic and sets the icon once, then calls UpdateUI, which can be called again
 * with a newer model to refresh the name and value. ValueText picks the text for the value and
 * falls back to the "no stat" string where there is nothing to show.
 */
#include "ui/screens/profile/profile_stats_item.h"

#include <algorithm>
#include <cstdio>

#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/progression_configs.h"
#include "metagame/model/queries/meta_game_model.h"

namespace orvo {

ORVO_REGISTER(UIProfileStatsItem) {
    type.Field("statType", &UIProfileStatsItem::_statType)
        .Field("statIcon", &UIProfileStatsItem::_statIcon)
        .Field("statName", &UIProfileStatsItem::_statNameStringEvent)
        .Field("statValue", &UIProfileStatsItem::_statValueStringEvent)
        .Field("noStatString", &UIProfileStatsItem::_textNoStatLocalizedString)
        .Field("quantityString", &UIProfileStatsItem::_textQuantityLocalizedString);
}

namespace {

// The pattern is taken by value, so the authored string keeps its own arguments.
LocalizedStringRef WithQuantity(LocalizedStringRef pattern, std::int64_t quantity) {
    pattern.Arguments = {quantity};
    return pattern;
}

}  // namespace

void UIProfileStatsItem::Initialize(IDataModel* dataModel, PlayerStatType targetStat) {
    _dataModel = dataModel;
    _targetStat = targetStat;
    // Cleared first, so an item reused for a statistic without a record does not keep the old name
    // record.
    _config.reset();
    MetaModelSnapshot model = dataModel->Current();
    // The first record of the type wins; with none, icon and name are left untouched while the
    // value is still shown.
    for (const auto& config : model->Configs().GetAll<PlayerStatConfig>()) {
        if (config->StatType == targetStat) {
            _config = config;
            break;
        }
    }
    if (_config && _statIcon)
        _statIcon->SetIconAndForget(_config->IconAssetName);
    UpdateUI(*model);
}

LocalizedStringRef UIProfileStatsItem::ValueText(const IReadMetaGameModel& model, PlayerStatType stat) const {
    const UserData& user = model.GetUserData();
    switch (stat) {
        case PlayerStatType::WinCount:
            return WithQuantity(_textQuantityLocalizedString, user.TotalWins);
        case PlayerStatType::WinRate: {
            // Without a match played there is no rate, and the division by zero is avoided; the
            // "no stat" text is shown.
            if (user.TotalMatches <= 0)
                break;
            // 2 wins in 3 matches give 66.67, passed on as text so that the two decimals are kept.
            const float rate = static_cast<float>(user.TotalWins) / static_cast<float>(user.TotalMatches) * 100.0f;
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", static_cast<double>(rate));
            return {_statsTableReference, _winRateValueTableReference, {std::string(text)}};
        }
        case PlayerStatType::CurrentLeague:
            // A tier without a record ends the loop and falls through to the "no stat" text.
            for (const auto& tier : model.Configs().GetAll<LeagueTierConfig>()) {
                if (tier->LeagueTier == user.LeagueData.CurrentLeagueTier)
                    return {_leaguesTableReference, tier->LocalizedTierNameId};
            }
            break;
        case PlayerStatType::LeagueTrophies:
            return WithQuantity(_textQuantityLocalizedString, user.LeagueData.CurrentTrophyCount);
        case PlayerStatType::UnlockedCharacters:
            // Counts the unlocked characters only, as the data can also hold locked ones.
            return WithQuantity(_textQuantityLocalizedString,
                                std::count_if(user.CharactersData.begin(), user.CharactersData.end(),
                                              [](const UserCharacterData& c) { return c.IsUnlocked; }));
    }
    return _textNoStatLocalizedString;
}

void UIProfileStatsItem::UpdateUI(const IReadMetaGameModel& model) {
    if (_statNameStringEvent && _config)
        _statNameStringEvent->SetEntry(_statsTableReference, _config->LocalizedStatNameId);
    if (_statValueStringEvent)
        ValueText(model, _targetStat).ApplyTo(*_statValueStringEvent);
}

}  // namespace orvo
