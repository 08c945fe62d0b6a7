// The meta game's enumerations. Values are stored in saves and sent to the server: never renumber them.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/type_info.h"
#include "match/core/shared/match_enums.h"

namespace orvo {

// None holds 0, so a table indexed directly by rarity needs six slots, 0 to 5, while a loop over
// the real rarities runs from 1 to kContentRarityMaxCount. That constant repeats Mythic's 5 by
// hand: a rarity added above Mythic has to raise it too.
enum class ContentRarity : std::int32_t {
    None = 0,
    Common = 1,
    Rare = 2,
    Epic = 3,
    Legendary = 4,
    Mythic = 5
};
// The list repeats the enumerators by name, so a new one goes both in the enum and here. EnumName
// below takes its text from the type's registered information.
ORVO_ENUM(ContentRarity, None, Common, Rare, Epic, Legendary, Mythic)
/// The highest rarity's value.
inline constexpr int kContentRarityMaxCount = 5;

// There is no None here: a zero-initialised value reads as LeagueTrophyRoad, so an unknown source
// can't be told from that one.
enum class ContentSourceType : std::int32_t {
    LeagueTrophyRoad = 0,
    DailyChallenges = 1,
    SeasonPass = 2,
    Shop = 3,
    PlayerProfile = 4,
};
ORVO_ENUM(ContentSourceType, LeagueTrophyRoad, DailyChallenges, SeasonPass, Shop, PlayerProfile)

/// A footballer's type is the one the match plays it as.
using PlayerType = GameplayPlayerType;

/// A footballer's ability is one of the match's.
using CharacterAbility = AbilityEnum;

// None is 0, so a zero-initialised country names no real one. New countries take the next free
// number, since the existing ones are stored.
enum class CharacterCountry : std::int32_t {
    None = 0,
    England = 1,
    Spain = 2,
    Germany = 3,
    France = 4,
    Italy = 5,
    Portugal = 6,
    Netherlands = 7,
    Brazil = 8,
    Argentina = 9,
    Japan = 10,
    Korea = 11,
    Nigeria = 12,
    Mexico = 13,
    USA = 14,
    Sweden = 15,
    Norway = 16,
    Denmark = 17,
    Iceland = 18,
};
ORVO_ENUM(CharacterCountry, None, England, Spain, Germany, France, Italy, Portugal, Netherlands, Brazil,
          Argentina, Japan, Korea, Nigeria, Mexico, USA, Sweden, Norway, Denmark, Iceland)

enum class TrophyRoadLeagueTier : std::int32_t {
    Wooden = 0,
    Iron = 1,
    Bronze = 2,
    Silver = 3,
    Gold = 4,
    Platinum = 5,
    Diamond = 6,
    Master = 7,
    Champion = 8,
};
ORVO_ENUM(TrophyRoadLeagueTier, Wooden, Iron, Bronze, Silver, Gold, Platinum, Diamond, Master, Champion)

enum class ValidateTeamResult : std::int32_t {
    // OK is the only success, and every other value names one reason for refusal. A single value
    // is held, so a team with two faults can report just one of them.
    OK = 0,
    InvalidNumberOfPlayers = 1,
    EmptyGoalKeeperId = 2,
    LockedFootballer = 3,
    GoalKeeperOntoFootballerSlot = 4,
    LockedGoalkeeper = 5,
    NonGoalKeeperOntoGoalkeeperSlot = 6,
    NotEnoughTeamPoints = 7,
    DuplicateFootballer = 8,
};
ORVO_ENUM(ValidateTeamResult, OK, InvalidNumberOfPlayers, EmptyGoalKeeperId, LockedFootballer,
          GoalKeeperOntoFootballerSlot, LockedGoalkeeper, NonGoalKeeperOntoGoalkeeperSlot,
          NotEnoughTeamPoints, DuplicateFootballer)

enum class ChallengeType : std::int32_t { Daily = 0, Seasonal = 1 };
ORVO_ENUM(ChallengeType, Daily, Seasonal)

enum class ShopPartitionType : std::int32_t {
    Featured = 0,
    DailyDeals = 1,
    LootBoxes = 2,
    Cosmetics = 3,
    Resources = 4
};
ORVO_ENUM(ShopPartitionType, Featured, DailyDeals, LootBoxes, Cosmetics, Resources)

enum class ShopPackageVisualType : std::int32_t {
    Grid = 0,
    OfferMedium = 1,
    OfferLarge = 2,
    OfferXtraLarge = 3,
    CharacterShards = 4,
};
ORVO_ENUM(ShopPackageVisualType, Grid, OfferMedium, OfferLarge, OfferXtraLarge, CharacterShards)

enum class MatchResultRewardGainItemType : std::int32_t {
    Victory = 0,
    Draw = 1,
    Lose = 2,
    Goal = 3,
    Margin = 4
};
ORVO_ENUM(MatchResultRewardGainItemType, Victory, Draw, Lose, Goal, Margin)

enum class GoalExplosionPositioningType : std::int32_t {
    BallPosition = 0,
    BallPositionGround = 1,
    Static = 2
};
ORVO_ENUM(GoalExplosionPositioningType, BallPosition, BallPositionGround, Static)

enum class PlayerEndMatchOutcome : std::int32_t { MyVictory = 0, MyDefeat = 1, Draw = 2 };
// The numbers don't line up with MatchResultRewardGainItemType: Draw is 2 here and 1 there.
// Converting one to the other takes a mapping by name, as a plain cast would turn MyDefeat (1)
// into Draw and Draw (2) into Lose.
ORVO_ENUM(PlayerEndMatchOutcome, MyVictory, MyDefeat, Draw)

/// The enumerator's name ("Epic"); the number for a value without one.
template <typename E>
std::string EnumName(E value) {
    // Any enumeration is widened to 64 bits for the lookup, which gives an empty name when no
    // enumerator has that value.
    std::string_view name = TypeInfoOf<E>().EnumeratorName(static_cast<std::int64_t>(value));
    // ContentRarity 3 gives "Epic", while 9 has no enumerator and gives "9". The result is an
    // owning string, so it doesn't depend on the storage behind the view.
    return name.empty() ? std::to_string(static_cast<std::int64_t>(value)) : std::string(name);
}

}  // namespace orvo
