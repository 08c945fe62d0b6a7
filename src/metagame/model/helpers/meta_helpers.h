// Small helpers over the model: date texts of the configuration, display ids, item rarities, a new player's
// data.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "foundation/configs/config_source.h"
#include "metagame/model/data/user_data.h"

namespace orvo {

class IReadMetaGameModel;

namespace DateTimeHelper {
/// A configuration date text ("2026-03-01", "2026-03-01T12:00:00", "...Z", "...+02:00"; a blank may stand for
/// the "T") as universal time; a text without a zone is taken as universal time. Throws std::invalid_argument
/// naming the text when it is not a date.
DateTime StringToUTCDateTime(std::string_view text);
/// `time` plus whole seconds.
DateTime AddSeconds(DateTime time, std::int64_t seconds);
}  // namespace DateTimeHelper

namespace PlayerTypeHelper {
/// "Footballer_" + the type's name + "_Name".
std::string GetNameLocalizedTextId(PlayerType playerType);
}  // namespace PlayerTypeHelper

namespace ItemRarityHelper {
/// The rarity of a footballer, of shards (through their footballer), of a pitch, a goal explosion or a goal
/// celebration; None for anything else or nothing.
ContentRarity GetRarityFromEntity(const IReadMetaGameModel& model, const IConfigEntity* entity);
ContentRarity GetRarityFromItem(const IReadMetaGameModel& model, const Item& item);
}  // namespace ItemRarityHelper

/// Builds the data of a player who has never played.
class InitialUserDataFactory {
public:
    explicit InitialUserDataFactory(std::shared_ptr<const IConfigSource> configs)
        : _configs(std::move(configs)) {}

    /// Every footballer and cosmetic listed (locked unless a starting item or the default squad has it), the
    /// starting items, the default squads, empty league and shop data. `now` is the creation date.
    UserData CreateInitial(const std::string& userId, DateTime now) const;

private:
    std::shared_ptr<const IConfigSource> _configs;
};

}  // namespace orvo
