/*
 * Builds match participants from two sources: a player's saved data with the active squad, and a
 * computer opponent's configuration with its squad preset. Both fill the same structure and leave
 * the fields they have no source for at their defaults. A missing squad, footballer, title or
 * preset has a fallback instead of failing the match.
 */
#include "metagame/wire/match_participants.h"

#include "metagame/model/configs/cosmetic_configs.h"

namespace orvo::MatchParticipants {
namespace {

// Returns the squad's players and writes the goalkeeper through the reference. Without an active
// squad the list is empty and the goalkeeper is left as the caller passed it.
std::vector<MatchCharacter> SquadOf(const UserData& data, MatchCharacter& goalkeeper) {
    const SquadData* squad = nullptr;
    for (const SquadData& candidate : data.SquadData.Squads) {
        if (candidate.SquadIndex == data.SquadData.ActiveSquadIndex) {
            // The loop runs on, so the last squad with the active index wins. The loop in
            // FromUserData does the same, which keeps pitch and players from one squad.
            squad = &candidate;
        }
    }
    auto character = [&](const std::string& id) {
        // A footballer missing from the player's data still takes part, at level 1 with no
        // celebration.
        MatchCharacter result{id, 1, ""};
        for (const UserCharacterData& owned : data.CharactersData) {
            if (owned.Id == id) {
                result.Level = owned.Level;
                result.GoalCelebrationId = owned.EquippedGoalCelebration;
            }
        }
        return result;
    };
    std::vector<MatchCharacter> players;
    if (squad != nullptr) {
        for (const std::string& id : squad->SoccerPlayerIds) {
            players.push_back(character(id));
        }
        goalkeeper = character(squad->GoalkeeperId);
    }
    return players;
}

std::shared_ptr<SquadPresetConfig> FindPreset(const IConfigSource& configs, const std::string& id) {
    try {
        // The cast gives null when the id belongs to another kind of config, so the caller treats
        // that like a missing preset.
        return std::dynamic_pointer_cast<SquadPresetConfig>(configs.GetEntity(id));
    } catch (const ConfigKeyNotFoundError&) {
        return nullptr;  // an AI user without a preset plays with an empty squad
    }
}

}  // namespace

std::string LocalizedTitleOf(const std::string& titleId, const IConfigSource& configs) {
    for (const auto& title : configs.GetAll<PlayerTitleConfig>())
        if (title->Id == titleId)
            return title->LocalizedTitleId;
    return titleId;
}

MatchParticipant FromUserData(const UserData& data, const IConfigSource& configs) {
    MatchParticipant local;
    local.UserId = data.UserId;
    local.DisplayName = data.ProfileData.UserName;
    local.AvatarID = data.ProfileData.AvatarData.ActiveAvatar;
    local.BannerID = data.ProfileData.BannerData.ActiveBanner;
    local.LocalizedTitleID = LocalizedTitleOf(data.ProfileData.TitleData.ActiveTitle, configs);
    local.Level = data.ProfileData.Level;
    // A player with no "Xp" entry counts as having 0.
    auto xp = data.Currencies.find("Xp");
    local.Xp = xp != data.Currencies.end() ? xp->second : 0;
    local.LeagueTrophies = data.LeagueData.CurrentTrophyCount;
    local.SoccerPlayers = SquadOf(data, local.Goalkeeper);
    for (const SquadData& squad : data.SquadData.Squads) {
        if (squad.SquadIndex == data.SquadData.ActiveSquadIndex) {
            local.PitchId = squad.ActivePitchId;
            local.GoalExplosionId = squad.GoalExplosionId;
        }
    }
    return local;
}

MatchParticipant FromAIUser(const IConfigSource& configs, const AIMatchUserConfig& ai, std::int32_t difficulty) {
    MatchParticipant opponent;
    opponent.UserId = ai.Id;
    opponent.DisplayName = ai.DisplayName;
    opponent.AvatarID = ai.AvatarID;
    opponent.Level = ai.Level;
    // Banner, title, experience, pitch and goal explosion are not set for a computer opponent.
    opponent.LeagueTrophies = ai.LeagueTrophies;
    opponent.AIDifficulty = difficulty;
    if (auto preset = FindPreset(configs, ai.SquadPresetId)) {
        for (const SquadMemberConfig& member : preset->Preset.SoccerPlayerMemberConfigs) {
            opponent.SoccerPlayers.push_back({member.SoccerPlayerId, member.Level, member.EquippedGoalCelebrationId});
        }
        const SquadMemberConfig& keeper = preset->Preset.GoalkeeperConfig;
        opponent.Goalkeeper = {keeper.SoccerPlayerId, keeper.Level, keeper.EquippedGoalCelebrationId};
    }
    return opponent;
}

}  // namespace orvo::MatchParticipants
