/*
 * Carries out the commands that claim rewards and advance the player: gacha boxes, collections,
 * league, footballer and player levels, season pass and challenges. Most follow one pattern: check
 * the claim against the model, change the data through Inventory, and record the claim so it
 * cannot be repeated. Granted items also wait in UnviewedRewards until Cmd_CompleteViewReward
 * removes them. Refusals throw, apart from Cmd_AcquirePBPRewards, which returns quietly.
 */
#include <algorithm>
#include <random>

#include "metagame/model/commands/commands.h"
#include "metagame/model/commands/inventory.h"
#include "metagame/model/helpers/text_helpers.h"

namespace orvo {

using TextHelpers::Contains;
using TextHelpers::EqualsIgnoringCase;
namespace {

// Removes every occurrence and does nothing when the id is absent.
void Remove(std::vector<std::string>& list, const std::string& id) {
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

}  // namespace

void Cmd_ClaimGachaBoxRewards::Execute(CommandContext& context) const {
    auto& pending = context.Data().RewardsData.PendingGachas;
    auto it = std::find_if(pending.begin(), pending.end(),
                           [&](const auto& g) { return g.InstanceId == InstanceId; });
    if (it == pending.end()) {
        throw ModelCommandError("There is no pending gacha with Instance ID " + InstanceId + ".");
    }
    auto box = context.Model.Find<GachaBoxConfig>(it->Item.Id);
    if (box == nullptr) {
        throw ModelCommandError("Attempting to get an invalid Gacha Box of id " + it->Item.Id + ".");
    }
    // Taken out after both checks, so opening the same instance a second time is refused. The
    // iterator is invalid from here on.
    pending.erase(it);
    Inventory::Grant(context, Item("Coin", box->Coins), true);
    // The box's footballers: those of at most its rarity, each drop shards of one of them, or, by the box's
    // chance and once a box, one the player does not have yet.
    std::vector<std::string> shards;
    std::vector<std::string> newcomers;
    for (const auto& config : context.Model.Configs().GetAll<CharacterShardsConfig>()) {
        auto character = context.Model.Find<CharacterConfig>(config->CharacterId);
        if (character == nullptr || character->Rarity > box->Rarity) {
            continue;
        }
        shards.push_back(config->Id);
        const UserCharacterData* owned = context.Model.FindCharacter(character->Id);
        // Two shards records may name the same footballer; listing the footballer once keeps the
        // newcomer pick even.
        if ((owned == nullptr || !owned->IsUnlocked) &&
            std::find(newcomers.begin(), newcomers.end(), character->Id) == newcomers.end()) {
            newcomers.push_back(character->Id);
        }
    }
    // Only the keeper of the data draws the contents, from a seed no player can predict; the client's own
    // copy draws at random and takes the server's contents at its next sync.
    std::uint64_t seed = context.Authority != nullptr
                             ? context.Authority->SecretSeed("gacha/" + InstanceId)
                             : (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    // Advances the shared seed and returns a number from 0 to bound - 1; bound must not be 0. The
    // number and order of calls decide the contents, so an extra call would change every later
    // drop from the same seed.
    auto next = [&seed](std::size_t bound) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::size_t>((seed >> 33) % bound);
    };
    const std::size_t chance = static_cast<std::size_t>(std::clamp(box->NewFootballerChance, 0, 100));
    bool newcomerDrawn = false;
    // Without any eligible shards there are no drops, and the box gives its coins alone.
    for (int drop = 0; drop < box->FootballerDrops && !shards.empty(); ++drop) {
        // With a chance of 30, rolls 0 to 29 bring a newcomer and 30 to 99 bring shards. The roll
        // comes last in the condition, so no number is used up once a newcomer has been drawn or
        // when there are none to draw.
        if (!newcomerDrawn && !newcomers.empty() && next(100) < chance) {
            newcomerDrawn = true;
            Inventory::Grant(context, Item(newcomers[next(newcomers.size())], 1), true);
            continue;
        }
        Inventory::Grant(context, Item(shards[next(shards.size())], box->ShardsPerDrop), true);
    }
}

// The items were added to the holdings when granted; this clears them from the waiting list. One
// entry is removed per listed item, so the same item listed twice needs two matching entries.
void Cmd_CompleteViewReward::Execute(CommandContext& context) const {
    auto& unviewed = context.Data().RewardsData.UnviewedRewards;
    for (const Item& item : Rewards) {
        auto it = std::find(unviewed.begin(), unviewed.end(), item);
        if (it == unviewed.end()) {
            throw ModelCommandError(
                "Attempting to claim an item that has already been claimed or don't exist.");
        }
        unviewed.erase(it);
    }
}

void Cmd_ClaimCollectionReward::Execute(CommandContext& context) const {
    if (!context.Model.CanClaimCollectionReward(CollectionId, RewardId)) {
        throw ModelCommandError("Attempting to claim the collection reward " + RewardId + " of " +
                                CollectionId + " when it is not allowed!");
    }
    // The collection's whole reward list is granted; RewardId serves for the check above and the
    // record below.
    Inventory::GrantAll(
        context, context.Model.Configs().Get<FootballerCollectionConfig>(CollectionId)->Rewards.Rewards,
        true);
    context.Data().CollectionData.ClaimedRewardIds.push_back(RewardId);
}

void Cmd_SaveUserHasViewedSeasonEndLeagueData::Execute(CommandContext& context) const {
    context.Data().LeagueData.UserHasViewedSeasonEnd = true;
}

void Cmd_UpgradePlayerLeagueTier::Execute(CommandContext& context) const {
    if (!context.Model.CanUpgradeLeagueRank()) {
        throw ModelCommandError("Attempting to upgrade Player League Tier when it's not allowed!");
    }
    UserLeagueData& league = context.Data().LeagueData;
    // The tier is set straight from the trophy count, so one command can pass over several tiers.
    league.CurrentLeagueTier =
        context.Model.CalculateLeagueRankFromTrophyCount(league.CurrentTrophyCount).first->LeagueTier;
}

void Cmd_AcquireLeagueRewards::Execute(CommandContext& context) const {
    auto road = context.Model.GetCurrentSeasonTrophyRoadConfig();
    UserLeagueData& league = context.Data().LeagueData;
    for (const std::string& id : RewardIds) {
        // Checked one by one as they are taken, so an id listed twice is refused rather than paid twice.
        if (!context.Model.CanAcquireSeasonReward(id)) {
            throw ModelCommandError("Cannot Acquire League Reward for : " + id);
        }
        for (const TrophyRoadRewardsConfig& reward : road->TrophyRoadRewards) {
            if (reward.Id == id) {
                Inventory::GrantAll(context, reward.Rewards, true);
            }
        }
        // The id moves from one list to the other. UpdateAcquirableLeagueRewards looks at both, so
        // a reward taken here is not offered again.
        Remove(league.CanAcquireRewardIds, id);
        if (!Contains(league.AcquiredRewardIds, id)) {
            league.AcquiredRewardIds.push_back(id);
        }
    }
}

void Cmd_SaveViewedTrophyLeagueData::Execute(CommandContext& context) const {
    UserLeagueData& league = context.Data().LeagueData;
    league.UserViewedTrophyCount = league.CurrentTrophyCount;
}

// The cost is the row of the level being reached: a footballer at level 4 pays the row for level
// 5. Payment comes before the level is raised, and a refusal by Pay stops the command there.
void Cmd_UpgradeCharacterLevel::Execute(CommandContext& context) const {
    const MetaGameModel& model = context.Model;
    if (!model.CanUpgradeCharacter(CharacterId)) {
        throw ModelCommandError("Attempting to upgrade character " + CharacterId +
                                " when it is not allowed!");
    }
    const int level = model.FindCharacter(CharacterId)->Level;
    const UpgradeLevelCostConfig* row = model.GetUpgradeCost(CharacterId, level + 1);
    if (row == nullptr) {
        throw ModelCommandError("Attempting to retrieve a cost config for " + CharacterId +
                                " that does not exist!");
    }
    // Copied because the shards are added to it, and the configuration must stay unchanged. A base
    // cost of 500 coins with a ShardsCost of 20 becomes two items paid together.
    std::vector<Item> cost = row->BaseCost;
    if (row->ShardsCost > 0) {
        cost.emplace_back(model.GetShardsItemId(CharacterId), row->ShardsCost);
    }
    Inventory::Pay(context, cost);
    for (UserCharacterData& character : context.Data().CharactersData) {
        if (character.Id == CharacterId) {
            ++character.Level;
        }
    }
    context.Send("CurrencySpend", {{"ItemID", CharacterId}, {"TransactionType", "CharacterUpgrade"}});
    // The level was read before the increase, so level + 1 is the level just reached.
    context.Send("CharacterUpgrade", {{"CharacterId", CharacterId}, {"Level", std::to_string(level + 1)}});
}

// Climbs as many levels as the experience allows and grants the rewards of each. The requirement
// is compared with the full Xp amount, which is not spent. At level 3 with 250 Xp and requirements
// of 100, 200 and 300 for levels 4 to 6, the player ends at level 5 with the rewards of 4 and 5.
void Cmd_UpgradePlayerLevel::Execute(CommandContext& context) const {
    const MetaGameModel& model = context.Model;
    if (!model.CanUpgradePlayerLevel()) {
        throw ModelCommandError("Attempting to upgrade player level when it is not allowed!");
    }
    const int old = context.Data().ProfileData.Level;
    // Read once before the loop, so Xp among the level rewards does not count towards further
    // levels in this run.
    const int xp = model.GetCurrencyAmountByType("Xp");
    int level = old;
    // A missing record for the next number ends the climb, which makes the last consecutive record
    // the highest level.
    while (auto next = model.Find<PlayerLevelConfig>("PlayerLevelConfig_" + std::to_string(level + 1))) {
        if (xp < next->TotalXpRequired) {
            break;
        }
        ++level;
        Inventory::GrantAll(context, next->Rewards, true);
    }
    context.Data().ProfileData.Level = level;
    context.Send("PlayerLevelUp", {{"OldLevel", std::to_string(old)}, {"NewLevel", std::to_string(level)}});
}

void Cmd_AcquirePBPRewards::Execute(CommandContext& context) const {
    if (!context.Model.CanAcquirePBPReward(ConfigId, RewardId)) {
        return;  // already acquired or not reached: skipped without a word
    }
    auto season = context.Model.Configs().Get<PBPSystemConfig>(ConfigId);
    for (const auto& step : context.Model.GetSeasonPassTrackItems(*season)) {
        // The free and paid rewards of a step have their own ids; the search stops at the first
        // match, so one side is granted per command.
        for (const MetagameReward* side : {&step->FreeRewards, &step->PaidRewards}) {
            if (side->RewardUID == RewardId) {
                Inventory::GrantAll(context, side->Rewards, true);
                // The record is made when the player has none for this season yet.
                Inventory::PBPDataFor(context, ConfigId).AcquiredRewardIds.push_back(side->RewardUID);
                return;
            }
        }
    }
}

void Cmd_ActivateEnrollmentPBPData::Execute(CommandContext& context) const {
    Inventory::PBPDataFor(context, ConfigId).Enrolled = true;
}

void Cmd_ActivatePaidTrackPBPData::Execute(CommandContext& context) const {
    // On the client Authority is null, so its copy sets the flag without the purchase check; the
    // run at the keeper of the data makes that check.
    UserPBPData& pbp = Inventory::PBPDataFor(context, ConfigId);
    // The paid track costs real money: only a validated purchase opens it.
    if (context.Authority != nullptr && !context.Authority->HoldsPaidTrack(ConfigId)) {
        throw ModelCommandError("The paid track of " + ConfigId +
                                " is granted only after a validated purchase.");
    }
    pbp.HasPaidTrack = true;
}

void Cmd_SaveViewedPBPUserData::Execute(CommandContext& context) const {
    UserPBPData& data = Inventory::PBPDataFor(context, ConfigId);
    data.UserViewedPointsCount = data.CurrentPointsCount;
}

// A claimed seasonal challenge stays in the list and its instance id is noted in the season's
// record, which is what refuses a second claim. Erasing it would shift the positions that
// Cmd_AutoCompleteSeasonChallengeSet uses to find a set.
void Cmd_ClaimSeasonChallenge::Execute(CommandContext& context) const {
    auto& list = context.Data().ChallengeData.Challenges;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) {
        return c.Type == ChallengeType::Seasonal && c.InstanceId == InstanceId;
    });
    auto season = context.Model.GetCurrentSeasonPassConfig();
    if (it == list.end() || season == nullptr) {
        throw ModelCommandError("Attempting to get an invalid Season Challenge Data of ID " + InstanceId +
                                ".");
    }
    if (!it->IsCompleted()) {
        throw ModelCommandError("Attempting to claim an incomplete Season Challenge of ID " + InstanceId +
                                "!");
    }
    UserPBPData& pbp = Inventory::PBPDataFor(context, season->Id);
    if (Contains(pbp.ClaimedChallengesInstanceIDs, InstanceId)) {
        throw ModelCommandError("Attempting to claim the Season Challenge of ID " + InstanceId + " twice!");
    }
    pbp.ClaimedChallengesInstanceIDs.push_back(InstanceId);
    const std::string configId = it->ConfigId;
    Inventory::GrantAll(context, context.Model.GetSeasonPassChallengeRewardsConfig(configId)->Rewards, true);
    context.Send("ChallengeClaimed", {{"ChallengeId", configId}, {"Type", "Seasonal"}});
}

// Takes gems to fill the progress of one set. The challenges become complete but not claimed;
// their rewards still come through Cmd_ClaimSeasonChallenge.
void Cmd_AutoCompleteSeasonChallengeSet::Execute(CommandContext& context) const {
    const MetaGameModel& model = context.Model;
    // The text must contain "{0}": without it find gives npos and replace throws
    // std::out_of_range.
    auto withIndex = [&](std::string text) {
        return text.replace(text.find("{0}"), 3, std::to_string(ChallengeSetIndex));
    };
    if (!model.IsAutoCompleteAvailableForSeasonChallengeSet(ChallengeSetIndex)) {
        throw ModelCommandError(
            withIndex("Attempting to auto-complete an unavailable season challenge set of index {0}."));
    }
    if (!model.CanPayForAutoCompleteSeasonChallengeSet(ChallengeSetIndex)) {
        throw ModelCommandError(withIndex(
            "Attempting to auto-complete a season challenge set of index {0} with insufficient funds."));
    }
    const int cost = model.GetAutoCompleteSeasonChallengeSetCost(ChallengeSetIndex);
    const std::string seasonId = model.GetCurrentSeasonPassConfig()->Id;
    const int perSet = model.GetCurrentSeasonPassChallengesConfig()->MaxChallengesPerSet;
    Inventory::Pay(context, {Item("Gem", cost)});
    context.Send("CurrencySpend", {{"ItemID", seasonId + "_Week_" + std::to_string(ChallengeSetIndex)},
                                   {"TransactionType", "ChallengeSetAutoCompletion"}});
    // Counts seasonal entries alone, so daily challenges in the same list do not shift the set
    // boundaries.
    int seasonal = 0;
    for (ChallengeData& challenge : context.Data().ChallengeData.Challenges) {
        if (challenge.Type != ChallengeType::Seasonal) {
            continue;
        }
        // Integer division turns a position into a set index: with 5 per set, positions 5 to 9
        // belong to set 1.
        if (seasonal / perSet == ChallengeSetIndex) {
            // Progress beyond the requirement is kept rather than lowered to it.
            challenge.CurrentQuantity = std::max(challenge.CurrentQuantity, challenge.RequiredQuantity);
        }
        ++seasonal;
    }
}

// Unlike a seasonal challenge, a claimed daily one is erased, so a second claim finds nothing and
// is refused, and its place is free for RefreshChallenges to fill.
void Cmd_ClaimDailyChallenge::Execute(CommandContext& context) const {
    const MetaGameModel& model = context.Model;
    auto& list = context.Data().ChallengeData.Challenges;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) {
        return c.Type == ChallengeType::Daily && c.InstanceId == InstanceId;
    });
    if (it == list.end()) {
        throw ModelCommandError("Attempting to get an invalid Daily Challenge Data of id " + InstanceId +
                                ".");
    }
    if (!it->IsCompleted()) {
        throw ModelCommandError("Attempting to claim an incomplete daily challenge " + InstanceId + "!");
    }
    auto daily = model.GetDailyChallengesConfig();
    // Counted before the erase, so the claimed challenge is still included.
    const auto count =
        std::count_if(list.begin(), list.end(), [](const auto& c) { return c.Type == ChallengeType::Daily; });
    // The wait for new challenges starts when a full list loses its first entry. With a maximum of
    // 3, the claim made at 3 sets the date, and the next one, made at 2, leaves it running.
    if (count >= daily->MaxDailyChallenges) {
        context.Data().ChallengeData.NextDailyChallengesRefreshDate.ticks =
            context.Now().ticks +
            std::int64_t{daily->RefreshIntervalInMinutes} * 60 * DateTime::kTicksPerSecond;
        context.Data().ChallengeData.NextDailyChallengesRefreshDate.kind = DateTimeKind::Utc;
    }
    // Copied first, because the erase below destroys the entry that the reward lookup and the
    // event need.
    const std::string configId = it->ConfigId;
    list.erase(it);
    Inventory::GrantAll(context, model.GetDailyChallengesRewardsConfig(configId)->Rewards, true);
    context.Send("ChallengeClaimed", {{"ChallengeId", configId}, {"Type", "Daily"}});
}

}  // namespace orvo
