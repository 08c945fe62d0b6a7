// What commands do to the player's holdings: grant items, take payments, hand out instance ids, and rebuild
// the generated parts of the data (shop, challenges, league rewards).
#pragma once
#include <string>
#include <vector>

#include "metagame/model/commands/model_command.h"

namespace orvo::Inventory {

/// Adds the item by what its record is: a currency (up to its MaxLimit), a footballer's shards, a footballer,
/// a cosmetic or profile item (unlocked), a gacha box (pending, with a new instance id). With `unviewed` the
/// item also waits for the rewards screen. Throws ModelCommandError for an id no record names.
void Grant(CommandContext& context, const Item& item, bool unviewed);
void GrantAll(CommandContext& context, const std::vector<Item>& items, bool unviewed);
/// Takes `cost`; throws "Attempting to pay when there are insufficient items for paying" when the player
/// lacks any of it, before taking anything.
void Pay(CommandContext& context, const std::vector<Item>& cost);
/// A new id unique within this player's data: prefix + "_" + a counter.
std::string NewInstanceId(CommandContext& context, const std::string& prefix);
/// A number from the text, the same on every machine: seeds the choices commands make.
std::uint64_t StableHash(std::string_view text);
/// A seed for a draw both the client and the server make: from the player, `purpose` and the period of
/// `periodTicks` the command runs in, never from the moment itself.
std::uint64_t SharedSeed(const CommandContext& context, std::string_view purpose, std::int64_t periodTicks);

/// Rebuilds every partition of the store and stamps the refresh time.
void RebuildShop(CommandContext& context);
/// Draws the packages of one partition anew.
void RebuildPartition(CommandContext& context, const std::string& partitionId);
/// Draws anew every sub-partition that lists the package.
void RebuildSubPartitionsListing(CommandContext& context, const std::string& packageId);

/// Fills the daily list when its refresh date has come, and adds the season's newly unlocked sets.
void RefreshChallenges(CommandContext& context);
/// The player's stored record of a season, created when missing.
UserPBPData& PBPDataFor(CommandContext& context, const std::string& seasonId);
/// Lists as acquirable every trophy-road reward of the current season the trophy count has reached.
void UpdateAcquirableLeagueRewards(CommandContext& context);

}  // namespace orvo::Inventory
