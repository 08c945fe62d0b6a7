/*
 * Answers the general questions about a player: what they hold or own, what a cost lacks, which
 * tutorial step comes next and whether they are returning after a break. Each answer is worked out
 * afresh from the user data and configuration, with nothing cached. Amounts build on one another:
 * ownership and missing items both go through GetItemAmount, which falls back to the currency
 * table for anything that is not shards.
 */
#include <algorithm>

#include "metagame/model/helpers/meta_helpers.h"
#include "metagame/model/queries/meta_game_model.h"

namespace orvo {

MetaGameModel::MetaGameModel(std::shared_ptr<const IConfigSource> configs, UserData userData,
                             std::shared_ptr<const ITimeContext> timeContext)
    : _configs(std::move(configs)), _userData(std::move(userData)), _timeContext(std::move(timeContext)) {}

std::shared_ptr<GameplayConfig> IReadMetaGameModel::GetGameplayConfig() const {
    return Configs().Get<GameplayConfig>("GameplayConfig");
}

std::shared_ptr<SettingsConfig> IReadMetaGameModel::GetSettingsConfig() const {
    return Configs().Get<SettingsConfig>("SettingsConfig");
}

std::int32_t IReadMetaGameModel::GetCurrencyAmountByType(const std::string& currencyId) const {
    auto it = GetUserData().Currencies.find(currencyId);
    return it != GetUserData().Currencies.end() ? it->second : 0;
}

std::int32_t IReadMetaGameModel::GetItemAmount(const std::string& itemId) const {
    if (auto shards = Find<CharacterShardsConfig>(itemId)) {
        const UserCharacterData* character = FindCharacter(shards->CharacterId);
        return character != nullptr ? character->ShardsAmount : 0;
    }
    return GetCurrencyAmountByType(itemId);
}

bool IReadMetaGameModel::IsItemOwned(const std::string& itemId) const {
    const UserData& data = GetUserData();
    // A footballer's record settles the answer at once: a locked one is not owned, even when its
    // shards are held.
    if (const UserCharacterData* character = FindCharacter(itemId)) {
        return character->IsUnlocked;
    }
    auto ownedIn = [&](const std::vector<OwnedItemData>& list) {
        return std::any_of(list.begin(), list.end(),
                           [&](const auto& e) { return e.Id == itemId && e.IsUnlocked; });
    };
    auto profileOwnedIn = [&](const std::vector<ProfileItemData>& list) {
        return std::any_of(list.begin(), list.end(),
                           [&](const auto& e) { return e.Id == itemId && e.IsUnlocked; });
    };
    // Ids found unlocked in no list fall through to the amount, so a currency or shards item
    // counts as owned while at least one is held.
    return ownedIn(data.PitchData.PitchDataList) || ownedIn(data.GoalExplosionsData.GoalExplosionsList) ||
           ownedIn(data.GoalCelebrationsData.GoalCelebrationsList) ||
           ownedIn(data.CharacterSkinsData.CharacterSkinsDataList) ||
           profileOwnedIn(data.ProfileData.AvatarData.AvatarDataList) ||
           profileOwnedIn(data.ProfileData.BannerData.BannerDataList) ||
           profileOwnedIn(data.ProfileData.TitleData.TitleDataList) || GetItemAmount(itemId) > 0;
}

std::vector<Item> IReadMetaGameModel::GetMissingItems(const std::vector<Item>& cost) const {
    // Amounts are summed per id first, in 64 bits. Two lines of 60 of the same item against 100
    // held lack 20, although each line alone looks affordable.
    std::map<std::string, std::int64_t> needed;
    for (const Item& item : cost) {
        needed[item.Id] += item.Amount;
    }
    std::vector<Item> missing;
    for (const Item& item : cost) {
        auto it = needed.find(item.Id);
        if (it == needed.end()) {
            continue;  // already listed
        }
        const std::int64_t lack = it->second - GetItemAmount(item.Id);
        if (lack > 0) {
            missing.emplace_back(item.Id, static_cast<std::int32_t>(lack));
        }
        // Erasing the id makes later lines of the same item skip, so it is reported once, at the
        // position of its first line.
        needed.erase(it);
    }
    return missing;
}

std::optional<FTUEStepConfig> IReadMetaGameModel::GetNextFTUEStep() const {
    auto config = Find<FTUEConfig>("FTUEConfig");
    if (config == nullptr) {
        return std::nullopt;
    }
    // Sorted as a copy, leaving the shared configuration untouched. Steps of equal priority keep
    // their configured order.
    std::vector<FTUEStepConfig> steps = config->Steps;
    std::stable_sort(steps.begin(), steps.end(),
                     [](const auto& a, const auto& b) { return a.OrderPriority < b.OrderPriority; });
    const auto& progress = GetUserData().UserFTUEData.FTUEProgress;
    for (const FTUEStepConfig& step : steps) {
        // The first step without a progress record is next, so a gap left by steps completed out
        // of order is returned before later ones.
        if (std::none_of(progress.begin(), progress.end(), [&](const auto& r) { return r.ID == step.ID; })) {
            return step;
        }
    }
    return std::nullopt;
}

bool IReadMetaGameModel::HasPassedMetaFTUEStep(const std::string& id) const {
    const auto& steps = GetUserData().UserMetaFTUEData.FTUEStepProgress;
    return std::find(steps.begin(), steps.end(), id) != steps.end();
}

int IReadMetaGameModel::GetNumMetaFTUEStepsCompleted() const {
    return static_cast<int>(GetUserData().UserMetaFTUEData.FTUEStepProgress.size());
}

bool IReadMetaGameModel::IsReturningPlayer() const {
    const UserData& data = GetUserData();
    // A zero previous login means there is nothing to compare with; the subtraction below would
    // otherwise measure from tick zero and look like a very long absence.
    if (data.LoginsCount <= 1 || data.PreviousLoggedIn.ticks == 0) {
        return false;
    }
    const std::int64_t days = GetGameplayConfig()->ReturningPlayerInactiveDays;
    // A setting of zero or less turns the check off. With 14 days, a gap of exactly 14 days
    // counts, and one tick less does not.
    return days > 0 && data.LastLoggedIn.ticks - data.PreviousLoggedIn.ticks >= days * DateTime::kTicksPerDay;
}

}  // namespace orvo
