// The order in which the rewards screen shows what the player was granted: every pending gacha box first,
// then each new footballer on its own, then one summary of everything; and the summary's grouping.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "metagame/model/data/meta_records.h"

namespace orvo {

class IConfigSource;

namespace RewardsFlow {

/// Whether a reward is a footballer (ids naming emotes or skins never are).
bool IsRewardFootballer(const std::string& id, const IConfigSource& configs);
bool IsGachaBox(const std::string& id, const IConfigSource& configs);

/// The display list on a fresh start is the unviewed rewards; on a return from a box or a reveal the
/// unviewed rewards update it: an id it holds takes the new amount, a new id is appended.
std::vector<Item> MergeUnviewed(std::optional<std::vector<Item>> displayList,
                                const std::vector<Item>& unviewed);
/// Footballers first, then by id; stable.
void SortForDisplay(std::vector<Item>& list, const IConfigSource& configs);

enum class Step { Reveal, Summary };
/// What comes at `index` of the sorted list: a footballer there is revealed on its own (the last of
/// several too); anything else, or the end of the list, goes to the summary.
Step NextStep(const std::vector<Item>& list, std::size_t index, const IConfigSource& configs);

/// One item per id with the amounts summed, in order of display priority (lowest first, stable), without
/// the XP, which flies to its bar instead.
std::vector<Item> SortRewards(const std::vector<Item>& rewards, const IConfigSource& configs);

}  // namespace RewardsFlow

}  // namespace orvo
