/*
 * Finds the rarity behind a config entity or item, and assembles the data of a new player. The
 * assembly has two stages: a plain UserData first receives one entry per configured currency,
 * footballer and cosmetic, then moves into a temporary model so that the ordinary inventory grants
 * can work on it. Squads and active cosmetics are chosen after the grants, because they take the
 * first entry found unlocked. The finished data is moved out of the temporary model at the end.
 */
#include <algorithm>

#include "metagame/model/commands/inventory.h"
#include "metagame/model/helpers/meta_helpers.h"

namespace orvo {

ContentRarity ItemRarityHelper::GetRarityFromEntity(const IReadMetaGameModel& model,
                                                    const IConfigEntity* entity) {
    if (auto character = dynamic_cast<const CharacterConfig*>(entity)) {
        return character->Rarity;
    }
    if (auto shards = dynamic_cast<const CharacterShardsConfig*>(entity)) {
        // Shards take the rarity of the footballer they belong to; an id that finds no footballer
        // gives None.
        auto character = model.Find<CharacterConfig>(shards->CharacterId);
        return character != nullptr ? character->Rarity : ContentRarity::None;
    }
    if (auto pitch = dynamic_cast<const PitchConfig*>(entity)) {
        return pitch->Rarity;
    }
    if (auto explosion = dynamic_cast<const GoalExplosionConfig*>(entity)) {
        return explosion->Rarity;
    }
    if (auto celebration = dynamic_cast<const GoalCelebrationConfig*>(entity)) {
        return celebration->Rarity;
    }
    return ContentRarity::None;
}

ContentRarity ItemRarityHelper::GetRarityFromItem(const IReadMetaGameModel& model, const Item& item) {
    // The temporary shared pointer lives until the call returns, so the raw pointer stays valid
    // throughout. An unknown id passes null, which fails each cast and ends as None.
    return GetRarityFromEntity(model, model.Find<IConfigEntity>(item.Id).get());
}

UserData InitialUserDataFactory::CreateInitial(const std::string& userId, DateTime now) const {
    const IConfigSource& configs = *_configs;
    auto initial = configs.Get<InitialUserDataConfig>("InitialUserDataConfig");
    UserData data;
    data.UserId = userId;
    data.CreationDate = now;
    data.TicketGenerationStart = now;
    data.ProfileData.UserName = initial->DefaultUserName;
    for (const auto& currency : configs.GetAll<CurrencyConfig>()) {
        data.Currencies[currency->Id] = 0;
    }
    for (const auto& character : configs.GetAll<CharacterConfig>()) {
        UserCharacterData entry;
        entry.Id = character->Id;
        data.CharactersData.push_back(entry);
    }
    // The tag is a null pointer that is never dereferenced: its type alone selects which configs
    // to list, while the entry type comes from the list.
    auto listAll = [&](auto* tag, auto& list) {
        using Config = std::remove_pointer_t<decltype(tag)>;
        for (const auto& config : configs.GetAll<Config>()) {
            typename std::remove_reference_t<decltype(list)>::value_type entry;
            entry.Id = config->Id;
            list.push_back(entry);
        }
    };
    listAll(static_cast<PitchConfig*>(nullptr), data.PitchData.PitchDataList);
    listAll(static_cast<GoalExplosionConfig*>(nullptr), data.GoalExplosionsData.GoalExplosionsList);
    listAll(static_cast<GoalCelebrationConfig*>(nullptr), data.GoalCelebrationsData.GoalCelebrationsList);
    listAll(static_cast<CharacterSkinConfig*>(nullptr), data.CharacterSkinsData.CharacterSkinsDataList);
    listAll(static_cast<PlayerAvatarConfig*>(nullptr), data.ProfileData.AvatarData.AvatarDataList);
    listAll(static_cast<PlayerBannerConfig*>(nullptr), data.ProfileData.BannerData.BannerDataList);
    listAll(static_cast<PlayerTitleConfig*>(nullptr), data.ProfileData.TitleData.TitleDataList);

    // From here on `data` is moved from, and changes go through the model. The fixed clock keeps
    // the model's time at `now`.
    MetaGameModel model(_configs, std::move(data), std::make_shared<FixedTimeContext>(now));
    CommandContext context{model, {}};
    Inventory::GrantAll(context, initial->StartingItems, false);
    UserData& built = model.MutableUserData();

    const SquadPreset& preset =
        configs.Get<SquadPresetConfig>(configs.Get<GameplayConfig>("GameplayConfig")->DefaultTeamPreset)
            ->Preset;
    // Grants the footballer, then raises its level without ever lowering it: level 3 with a preset
    // of 2 stays 3. The celebration is overwritten, so the last preset entry wins for a repeated
    // footballer.
    auto member = [&](const SquadMemberConfig& config) {
        Inventory::Grant(context, Item(config.SoccerPlayerId, 1), false);
        for (UserCharacterData& character : built.CharactersData) {
            if (character.Id == config.SoccerPlayerId) {
                character.Level = std::max(character.Level, config.Level);
                character.EquippedGoalCelebration = config.EquippedGoalCelebrationId;
            }
        }
        return config.SoccerPlayerId;
    };
    std::vector<std::string> ids;
    for (const SquadMemberConfig& config : preset.SoccerPlayerMemberConfigs) {
        ids.push_back(member(config));
    }
    const std::string goalkeeper = member(preset.GoalkeeperConfig);
    // Takes the first unlocked entry in list order, or an empty id when nothing is unlocked.
    auto firstOwned = [](const auto& list) {
        auto it = std::find_if(list.begin(), list.end(), [](const auto& e) { return e.IsUnlocked; });
        return it != list.end() ? it->Id : std::string();
    };
    // A count of zero or less still yields one squad. Indexes start at 0 but names at 1, so two
    // squads get the suffixes " 1" and " 2".
    for (int i = 0; i < std::max(initial->SquadCount, 1); ++i) {
        SquadData squad;
        squad.SquadIndex = i;
        squad.SquadName = initial->DefaultSquadName + " " + std::to_string(i + 1);
        squad.SoccerPlayerIds = ids;
        squad.GoalkeeperId = goalkeeper;
        squad.ActivePitchId = firstOwned(built.PitchData.PitchDataList);
        squad.GoalExplosionId = firstOwned(built.GoalExplosionsData.GoalExplosionsList);
        built.SquadData.Squads.push_back(squad);
    }
    built.ProfileData.AvatarData.ActiveAvatar = firstOwned(built.ProfileData.AvatarData.AvatarDataList);
    built.ProfileData.BannerData.ActiveBanner = firstOwned(built.ProfileData.BannerData.BannerDataList);
    built.ProfileData.TitleData.ActiveTitle = firstOwned(built.ProfileData.TitleData.TitleDataList);
    // The rank lookup throws on an empty trophy road, so without one the tier keeps its default.
    if (!configs.GetAll<TrophyRoadConfig>().empty()) {
        built.LeagueData.CurrentLeagueTier = model.CalculateLeagueRankFromTrophyCount(0).first->LeagueTier;
    }
    // `built` is a reference into the model, so without the explicit move the whole record would
    // be copied.
    return std::move(built);
}

}  // namespace orvo
