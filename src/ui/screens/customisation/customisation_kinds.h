// The kinds of customisation the player owns and equips: where the player's record of each item lives,
// what the footballer, the active squad or the profile wears of it, and how its rows are ordered. Boots are
// shown but not owned: every configured pair is a locked, already seen record.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "metagame/model/data/meta_enums.h"

namespace orvo {

class IReadMetaGameModel;
struct ConfigEntityBase;
struct SquadData;
struct UserCharacterData;

enum class CustomisationKind { Pitch, GoalExplosion, GoalCelebration, Skin, Avatar, Banner, Title, Shoes };

/// The player's record of one item.
struct CustomisationRecord {
    std::string Id;
    bool IsUnlocked = false;
    bool IsSeen = false;
};

/// The record of `id` (letter case ignored); none when the player has no such item.
std::optional<CustomisationRecord> FindCustomisationRecord(const IReadMetaGameModel& model, CustomisationKind kind,
                                                           const std::string& id);
/// Every record of the kind, in the model's order.
std::vector<CustomisationRecord> CustomisationRecords(const IReadMetaGameModel& model, CustomisationKind kind);
/// The configuration record of `id`; null when there is none of the kind's class.
std::shared_ptr<ConfigEntityBase> FindCustomisationConfig(const IReadMetaGameModel& model, CustomisationKind kind,
                                                          const std::string& id);
/// The configured rarity; Common for kinds without one.
ContentRarity CustomisationRarity(const ConfigEntityBase& config);

/// What a list throws for a row without a record, and an item for an id without one (the id follows).
std::string MissingRecordMessage(CustomisationKind kind, const std::string& id, bool fromList);

/// The squad at the player's active index; null without one.
const SquadData* ActiveSquad(const IReadMetaGameModel& model);
/// The player's footballer of that id (letter case ignored); null without one.
const UserCharacterData* FindUserCharacter(const IReadMetaGameModel& model, const std::string& id);
/// What is worn now: the active squad's pitch or goal explosion, the profile's avatar, banner or title, or
/// the footballer's celebration or skin. Empty when there is no squad or footballer.
std::string EquippedCustomisationId(const IReadMetaGameModel& model, CustomisationKind kind,
                                    const std::string& targetCharacterId = {});

/// The ids in list order: unlocked first, then (for kinds ordered by rarity) Common to Mythic, ties in the
/// model's order. Goal celebrations leave out the own-goal celebration; skins and boots keep only
/// `targetCharacterId`'s. Throws for a goal explosion, celebration or skin without its configuration record.
std::vector<std::string> OrderedCustomisationIds(const IReadMetaGameModel& model, CustomisationKind kind,
                                                 const std::string& targetCharacterId = {});

inline constexpr const char* OwnGoalCelebrationId = "GoalCelebration_OwnGoal";

}  // namespace orvo
