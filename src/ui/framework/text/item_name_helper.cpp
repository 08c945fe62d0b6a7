/*
 * Turns configuration records into text-table references, and remaining times into a pattern with
 * its arguments. The name lookup keeps no state and tests one record type after another. The timer
 * helper reuses its own argument arrays and returns a pointer into them, so a Formatted must not
 * outlive the helper that made it.
 */
#include "ui/framework/text/item_name_helper.h"

#include "engine/ui/localized_label.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/configs/progression_configs.h"

namespace orvo {

LocalizedStringRef ItemNameHelper::GetItemNameLocalizedString(const ConfigEntityBase* entity, int amount) {
    if (entity == nullptr)
        return {};
    // The first matching cast wins, so a type derived from another one tested here has to be
    // tested before its base.
    if (auto* character = dynamic_cast<const CharacterConfig*>(entity))
        return {"Characters", character->CharacterNameLocalizedTextId};
    // All shards share one fixed entry; nothing is read from the record.
    if (dynamic_cast<const CharacterShardsConfig*>(entity) != nullptr)
        return {"Characters", "Footballer_Shards_Name"};
    if (auto* celebration = dynamic_cast<const GoalCelebrationConfig*>(entity))
        return {"GoalCelebration", celebration->DisplayNameLocalizedTextId};
    if (auto* explosion = dynamic_cast<const GoalExplosionConfig*>(entity))
        return {"GoalExplosion", explosion->DisplayNameLocalizedTextId};
    if (auto* pitch = dynamic_cast<const PitchConfig*>(entity))
        return {"Pitch", pitch->PitchNameLocalizedTextId};
    if (auto* title = dynamic_cast<const PlayerTitleConfig*>(entity))
        return {"Profile", title->LocalizedTitleId};
    if (auto* avatar = dynamic_cast<const PlayerAvatarConfig*>(entity))
        return {"Profile", avatar->DisplayNameLocalizedTextId};
    if (auto* currency = dynamic_cast<const CurrencyConfig*>(entity)) {
        // An amount of 2 takes the plural, while 1, 0 and negative amounts take the singular.
        const std::string& id =
            amount > 1 ? currency->PluralDisplayNameLocalizedTextId : currency->SingularDisplayNameLocalizedTextId;
        if (id.empty())
            return {};
        return {"Common", id};
    }
    if (auto* skin = dynamic_cast<const CharacterSkinConfig*>(entity))
        return {"CharacterSkins", skin->SkinNameLocalizedTextId};
    return {};
}

TimerHelper::Formatted TimerHelper::FormatTimeSpan(std::chrono::milliseconds timeLeft) {
    using namespace std::chrono;
    // Component values as a time span gives them: truncated toward zero.
    const std::int64_t totalSeconds = duration_cast<seconds>(timeLeft).count();
    // For example, 90061 seconds split into 1 day, 1 hour, 1 minute and 1 second; the day pattern
    // shows the first three and drops the second.
    const std::int64_t days = totalSeconds / 86400;
    const std::int64_t hours = totalSeconds / 3600 % 24;
    const std::int64_t minutes = totalSeconds / 60 % 60;
    const std::int64_t secondsPart = totalSeconds % 60;
    if (timeLeft >= std::chrono::hours(24)) {
        _days = {days, hours, minutes};
        return {"DateTime_DayHourMin", &_days};
    }
    if (timeLeft >= std::chrono::hours(1)) {
        // Below a day the undivided hour count is at most 23, so it equals the hours component.
        _hours = {totalSeconds / 3600, minutes, secondsPart};
        return {"DateTime_HourMinSec", &_hours};
    }
    if (timeLeft >= std::chrono::minutes(1)) {
        _minutes = {totalSeconds / 60, secondsPart};
        return {"DateTime_MinSec", &_minutes};
    }
    // Times under a minute end up here, negative ones included: 999 ms gives 0, and -5 s is raised
    // from -5 to 0.
    _seconds = {std::max<std::int64_t>(secondsPart, 0)};
    return {"DateTime_Sec", &_seconds};
}

void TimerHelper::ApplyTimeTextLocalizedString(LocalizedLabel& text, std::chrono::milliseconds timeLeft) {
    Formatted formatted = FormatTimeSpan(timeLeft);
    // Every return path of FormatTimeSpan sets the pointer, so it can be dereferenced without a
    // check.
    text.SetEntry(DateTimeTable, formatted.entry, *formatted.arguments);
    text.RefreshString();
}

}  // namespace orvo
