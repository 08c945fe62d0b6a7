/*
 * Classifies reward ids and orders them for the rewards screen, keeping no state of its own: the
 * caller passes in the list and the configuration. MergeUnviewed and then SortForDisplay build the
 * list the screen steps through, and NextStep picks the stage for an index into it. SortRewards
 * prepares the summary's separate, grouped list.
 */
#include "ui/screens/match/rewards_flow.h"

#include <algorithm>
#include <climits>

#include "foundation/configs/config_source.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/configs/progression_configs.h"

namespace orvo::RewardsFlow {

namespace {

bool IsCosmeticMarker(const std::string& id) {
    return id.find("Emote") != std::string::npos || id.find("Skin") != std::string::npos;
}

std::shared_ptr<IConfigEntity> EntityOf(const std::string& id, const IConfigSource& configs) {
    try {
        return configs.GetEntity(id);
    } catch (const std::exception&) {
        return nullptr;  // an id the configuration lacks is neither a footballer nor a box
    }
}

}  // namespace

bool IsRewardFootballer(const std::string& id, const IConfigSource& configs) {
    return !IsCosmeticMarker(id) &&
           std::dynamic_pointer_cast<CharacterConfig>(EntityOf(id, configs)) != nullptr;
}

bool IsGachaBox(const std::string& id, const IConfigSource& configs) {
    return !IsCosmeticMarker(id) &&
           std::dynamic_pointer_cast<GachaBoxConfig>(EntityOf(id, configs)) != nullptr;
}

std::vector<Item> MergeUnviewed(std::optional<std::vector<Item>> displayList,
                                const std::vector<Item>& unviewed) {
    // No list at all means a fresh start; a list that is present but empty still goes through the
    // merge.
    if (!displayList)
        return unviewed;
    for (const Item& item : unviewed) {
        auto same = std::find_if(displayList->begin(), displayList->end(),
                                 [&](const Item& shown) { return shown.Id == item.Id; });
        // The amount is replaced, not added: an item shown with 5 and unviewed with 8 ends at 8,
        // not 13.
        if (same != displayList->end())
            same->Amount = item.Amount;
        else
            displayList->push_back(item);
    }
    return std::move(*displayList);
}

void SortForDisplay(std::vector<Item>& list, const IConfigSource& configs) {
    std::stable_sort(list.begin(), list.end(), [&](const Item& a, const Item& b) {
        const bool fa = IsRewardFootballer(a.Id, configs), fb = IsRewardFootballer(b.Id, configs);
        if (fa != fb)
            return fa;
        return a.Id < b.Id;
    });
}

// Relies on the footballers being sorted to the front: the first other item ends the reveals, so a
// footballer behind it would appear in the summary only.
Step NextStep(const std::vector<Item>& list, std::size_t index, const IConfigSource& configs) {
    if (index < list.size() && IsRewardFootballer(list[index].Id, configs))
        return Step::Reveal;
    return Step::Summary;
}

std::vector<Item> SortRewards(const std::vector<Item>& rewards, const IConfigSource& configs) {
    std::vector<Item> grouped;
    for (const Item& item : rewards) {
        auto same =
            std::find_if(grouped.begin(), grouped.end(), [&](const Item& g) { return g.Id == item.Id; });
        if (same != grouped.end())
            same->Amount += item.Amount;
        else
            grouped.push_back(item);
    }
    // Items whose config has no display priority, or that have no config, get INT_MAX and so sort
    // last, in order of first appearance.
    auto priority = [&](const Item& item) {
        auto unlockable = std::dynamic_pointer_cast<UnlockableContentConfig>(EntityOf(item.Id, configs));
        return unlockable != nullptr ? unlockable->DisplayPriority : INT_MAX;
    };
    std::stable_sort(grouped.begin(), grouped.end(),
                     [&](const Item& a, const Item& b) { return priority(a) < priority(b); });
    std::erase_if(grouped, [](const Item& item) { return item.Id == "Xp"; });
    return grouped;
}

}  // namespace orvo::RewardsFlow
