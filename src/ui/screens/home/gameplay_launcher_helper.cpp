/*
 * Turns matchmaking information into the GameplayData a match starts from, and finds the launcher
 * in the loaded match scene. The client and server builders differ in mode, authentication and
 * squads, then meet in MakeGameplayData, which builds each team through MakeTeam and the Make
 * functions below it. Cosmetic ids that are unknown fall back to a default, while a footballer
 * without stats at the given level, or one the player does not own, raises GameplaySetupError.
 * Apart from log warnings, the builders only read their inputs and return new values.
 */
#include "ui/screens/home/gameplay_launcher_helper.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "foundation/collections/key_name.h"
#include "foundation/configs/config_source.h"
#include "match/core/bridge/gameplay_launcher.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/configs/general_configs.h"
#include "metagame/model/queries/meta_game_model.h"

namespace orvo::GameplayLauncherHelper {
namespace {

/// The record of a key from the other side of a match (an opponent's avatar, banner or pitch): an unknown
/// or empty key takes the configuration's first record of its kind, the default, so that a key this client
/// does not know never stops the match. None when the configuration has no record of the kind at all.
template <typename T>
std::shared_ptr<T> OrDefault(const IConfigSource& configs, const std::string& id, const char* kind) {
    if (!id.empty()) {
        try {
            // An id that belongs to another kind of record fails the cast and takes the default,
            // just as an unknown id does.
            if (auto record = std::dynamic_pointer_cast<T>(configs.GetEntity(id)))
                return record;
        } catch (const std::exception&) {
            // Unknown here: the default stands in below.
        }
    }
    // An empty id arrives here as well, so it is also logged as a warning. The default depends on
    // the order of the configuration: moving another record to the front changes it.
    std::vector<std::shared_ptr<T>> all = configs.GetAll<T>();
    if (all.empty())
        return nullptr;
    Log::Warning("Match", "The {} \"{}\" is not known; the default \"{}\" stands in", kind, id,
                 all.front()->Id);
    return all.front();
}

// A squad kept apart from its participant, so that the client can swap in a preset's players while
// the profile, pitch and goal explosion still come from the participant.
struct Side {
    std::vector<SquadEntry> footballers;
    SquadEntry goalkeeper;
};

SquadEntry Entry(const MatchCharacter& character) {
    return SquadEntry{character.CharacterId, character.Level, character.GoalCelebrationId};
}

Side SideOf(const MatchParticipant& participant) {
    Side side;
    for (const MatchCharacter& character : participant.SoccerPlayers) {
        side.footballers.push_back(Entry(character));
    }
    side.goalkeeper = Entry(participant.Goalkeeper);
    return side;
}

// Returns a pointer into the user data, or null when the character is not owned. It is valid only
// while that user data lives and its list is unchanged.
const UserCharacterData* Owned(const UserData& userData, const std::string& id) {
    for (const UserCharacterData& character : userData.CharactersData) {
        if (character.Id == id) {
            return &character;
        }
    }
    return nullptr;
}

// The reference points into the configuration's record and is no copy, so it relies on the
// configuration keeping that record.
const SquadPreset& Preset(const IConfigSource& configs, const std::string& id) {
    return configs.Get<SquadPresetConfig>(id)->Preset;
}

/// The stats at `level`, and at the first and last level, of a footballer.
struct StatsRows {
    const CharacterStats* at;
    const CharacterStats* first;
    const CharacterStats* last;
};

StatsRows Rows(const CharacterConfig& character, std::int32_t level, const IConfigSource& configs) {
    const auto& rows = configs.Get<CharacterStatsConfig>(character.CharacterStatsId)->CharacterStats;
    // Levels count from 1 while the list counts from 0: with 10 rows, level 3 reads index 2, and
    // levels 0 and 11 throw. Testing for less than 1 first keeps a negative level from becoming a
    // huge unsigned number. An empty list always throws, so front and back below have a row to
    // return.
    if (level < 1 || static_cast<std::size_t>(level) > rows.size()) {
        throw GameplaySetupError("Footballer " + character.Id + " has no stats at level " +
                                 std::to_string(level) + " (its list has " + std::to_string(rows.size()) +
                                 " levels)");
    }
    return StatsRows{&rows[static_cast<std::size_t>(level - 1)], &rows.front(), &rows.back()};
}

GameCharacterData Character(const CharacterConfig& config, const SquadEntry& entry) {
    return GameCharacterData(entry.CharacterId, entry.Level, KeyName(config.AbilityId),
                             config.CharacterFrontendPrefabAddressableAssetName);
}

GameSoccerPlayerStats OutfieldStats(const CharacterStats& row, PlayerType type) {
    // The values go in by position, so this order has to follow the constructor's parameters. The
    // same holds for KeeperStats.
    return GameSoccerPlayerStats(row.Attack, row.Speed, row.Defence, row.Pass, row.Skill,
                                 static_cast<int>(type));
}

GameGoalkeeperStats KeeperStats(const CharacterStats& row) {
    return GameGoalkeeperStats(row.Diving, row.Handling, row.Passing, row.Recovery, row.Health);
}

AuthenticationValues CustomAuth(const std::string& username, const std::string& token) {
    AuthenticationValues values;
    values.AddAuthParameter("username", username);
    values.AddAuthParameter("token", token);
    return values;
}

// An exception from any of the parts passes straight through, so a caller gets either a complete
// team or none.
GameTeamData MakeTeam(const MatchParticipant& participant, const Side& side, const IConfigSource& configs,
                      bool isHome) {
    GameTeamData team;
    team.PlayerProfile = MakePlayerProfile(participant, configs);
    for (const SquadEntry& entry : side.footballers) {
        team.SoccerPlayers.push_back(MakeSoccerPlayer(entry, configs));
    }
    team.Goalkeeper = MakeGoalkeeper(side.goalkeeper, configs);
    team.PitchData = MakePitch(participant.PitchId, configs, isHome);
    team.AITeamData = MakeAITeamData(participant.UserId, participant.AIDifficulty, configs);
    team.GoalExplosionData = MakeTeamGoalExplosionData(participant.GoalExplosionId, configs);
    return team;
}

// The shared last step of both builders. Home and away are already decided by the caller; here
// they only choose the pitch half, through the true and false given to MakeTeam.
GameplayData MakeGameplayData(const MatchInformation& information, const MatchParticipant& home,
                              const Side& homeSide, const MatchParticipant& away, const Side& awaySide,
                              const IConfigSource& configs, GameMode mode,
                              std::optional<AuthenticationValues> auth, MPGameModeName gameModeName,
                              std::string localUserId) {
    const MatchInformationQualityData& quality = information.MatchInfoQualityData;
    return GameplayData(
        MakeTeam(home, homeSide, configs, true), MakeTeam(away, awaySide, configs, false), mode,
        information.Region, std::move(auth), information.MatchId, gameModeName,
        MakeMatchQualityData(quality.ClientMediumPingThreshold, quality.ClientPoorPingThreshold,
                             quality.ServerDisconnectPingThreshold),
        std::move(localUserId));
}

}  // namespace

// Gives the mode of the client's side, so a dedicated-server match yields Client; the server
// builder passes GameMode::Server itself.
GameMode NetworkModeFor(MultiplayerAuthority authority) {
    switch (authority) {
        case MultiplayerAuthority::SinglePlayer:
            return GameMode::Single;
        case MultiplayerAuthority::ClientHosted:
            return GameMode::AutoHostOrClient;
        case MultiplayerAuthority::DedicatedServer:
            return GameMode::Client;
    }
    // Reached only by a value outside the cases above, for example a number cast to the enum.
    throw std::invalid_argument("Unknown multiplayer authority " +
                                std::to_string(static_cast<int>(authority)));
}

// The preset decides who plays, and the user's data decides at what level and with which
// celebration. One footballer who is not owned fails the whole squad. The goalkeeper is not part
// of the result and is added by the caller.
std::vector<SquadEntry> MakeSquadFromSquadPreset(const SquadPreset& preset, const UserData& userData) {
    std::vector<SquadEntry> squad;
    for (const SquadMemberConfig& member : preset.SoccerPlayerMemberConfigs) {
        const UserCharacterData* owned = Owned(userData, member.SoccerPlayerId);
        if (owned == nullptr) {
            throw GameplaySetupError("The squad preset names footballer " + member.SoccerPlayerId +
                                     ", whom the player does not own");
        }
        squad.push_back(SquadEntry{member.SoccerPlayerId, owned->Level, owned->EquippedGoalCelebration});
    }
    return squad;
}

GoalCelebrationGameData GetGoalCelebrationGameData(const std::string& characterId,
                                                   const std::string& goalCelebrationId,
                                                   const IConfigSource& configs) {
    // No celebration chosen is an ordinary case and takes the default silently; an unknown id
    // below takes it with a warning.
    if (goalCelebrationId.empty()) {
        return GoalCelebrationGameData::MakeDefault();
    }
    std::shared_ptr<GoalCelebrationConfig> celebration;
    try {
        // The failed lookup and the record of another kind both leave the pointer null, so one
        // check after the try handles them together.
        celebration = std::dynamic_pointer_cast<GoalCelebrationConfig>(configs.GetEntity(goalCelebrationId));
    } catch (const std::exception&) {
    }
    if (celebration == nullptr) {
        Log::Warning("Match", "The goal celebration \"{}\" is not known; the default stands in",
                     goalCelebrationId);
        return GoalCelebrationGameData::MakeDefault();
    }
    std::optional<std::string> overrideId;
    // A character may have its own animation for a celebration. Its overrides are tried in list
    // order, and the first whose original is the chosen celebration supplies the asset; with none,
    // the optional stays empty and the id and duration go out alone.
    for (const std::string& id : configs.Get<CharacterConfig>(characterId)->GoalCelebrationOverrideIDs) {
        std::shared_ptr<GoalCelebrationOverrideConfig> candidate;
        try {
            candidate = configs.Get<GoalCelebrationOverrideConfig>(id);
        } catch (const std::exception&) {
            continue;  // an override the configuration lacks is skipped
        }
        if (candidate->OriginalCelebrationID == goalCelebrationId) {
            overrideId = candidate->AnimationAssetID;
            break;
        }
    }
    return GoalCelebrationGameData(celebration->Id, celebration->AnimationDuration, overrideId);
}

// Three rows of stats go out: the one for the entry's level and those for the first and last
// level. At level 3 of 10 these are rows 1, 3 and 10 of the list, passed in the order 3, 1, 10.
// The ability travels twice, as a name inside Character and as a number at the end.
GameSoccerPlayerData MakeSoccerPlayer(const SquadEntry& entry, const IConfigSource& configs) {
    auto config = configs.Get<CharacterConfig>(entry.CharacterId);
    const StatsRows rows = Rows(*config, entry.Level, configs);
    return GameSoccerPlayerData(
        Character(*config, entry), OutfieldStats(*rows.at, config->Type),
        OutfieldStats(*rows.first, config->Type), OutfieldStats(*rows.last, config->Type),
        GetGoalCelebrationGameData(entry.CharacterId, entry.GoalCelebrationId, configs),
        static_cast<std::int32_t>(config->AbilityId));
}

GameGoalkeeperData MakeGoalkeeper(const SquadEntry& entry, const IConfigSource& configs) {
    auto config = configs.Get<CharacterConfig>(entry.CharacterId);
    const StatsRows rows = Rows(*config, entry.Level, configs);
    return GameGoalkeeperData(
        Character(*config, entry), KeeperStats(*rows.at), KeeperStats(*rows.first), KeeperStats(*rows.last),
        GetGoalCelebrationGameData(entry.CharacterId, entry.GoalCelebrationId, configs));
}

// Each team brings its own half: the home team the home half of its pitch, the away team the away
// half of its own. An unknown pitch takes the default, so this throws only when the configuration
// holds no pitch at all.
GamePitchData MakePitch(const std::string& pitchId, const IConfigSource& configs, bool isHome) {
    auto pitch = OrDefault<PitchConfig>(configs, pitchId, "pitch");
    if (pitch == nullptr)
        throw GameplaySetupError("The configuration has no pitch to play \"" + pitchId + "\" on");
    return GamePitchData(
        pitch->Id,
        isHome ? pitch->HomeHalfPitchAddressableAssetName : pitch->AwayHalfPitchAddressableAssetName,
        pitch->HalfPitchSkyboxAddressableAssetName);
}

GameTeamGoalExplosionData MakeTeamGoalExplosionData(const std::string& goalExplosionId,
                                                    const IConfigSource& configs) {
    GameTeamGoalExplosionData data;
    // The id is kept even when no record matches; only the positioning type then stays at the
    // value the data was created with.
    data.GoalExplosionId = goalExplosionId;
    for (const auto& config : configs.GetAll<GoalExplosionConfig>()) {
        if (config->Id == goalExplosionId) {
            data.GoalExplosionPositioningType =
                static_cast<GoalExplosionGameplayPositioningType>(config->PositioningType);
            break;
        }
    }
    return data;
}

AITeamData MakeAITeamData(const std::string& aiUserId, std::int32_t aiDifficulty,
                          const IConfigSource& configs) {
    AITeamData data;
    for (const auto& config : configs.GetAll<AIMatchUserConfig>()) {
        // Being listed among the AI users is what marks a participant as one. For anybody else the
        // difficulty keeps its initial value, whatever number the participant carries. The
        // difficulty itself comes from the participant and not from the record found.
        if (config->Id == aiUserId) {
            data.AIDifficulty = static_cast<float>(aiDifficulty);
        }
    }
    return data;
}

MatchQualityData MakeMatchQualityData(std::int32_t medium, std::int32_t poor, std::int32_t serverDisconnect) {
    return MatchQualityData(static_cast<float>(medium), static_cast<float>(poor),
                            static_cast<float>(serverDisconnect));
}

/// The participant's title as the text id the match's HUD shows. A player's own data names the title by its
/// record's id, which is no text of the titles' table: that id becomes its record's `LocalizedTitleId`.
std::string LocalizedTitleOf(const MatchParticipant& participant, const IConfigSource& configs) {
    for (const auto& title : configs.GetAll<PlayerTitleConfig>())
        if (title->Id == participant.LocalizedTitleID)
            return title->LocalizedTitleId;
    // An id that is no title's record id goes on unchanged, which covers a participant that
    // already carries the text id.
    return participant.LocalizedTitleID;
}

GamePlayerProfileData MakePlayerProfile(const MatchParticipant& participant, const IConfigSource& configs) {
    auto avatar = OrDefault<PlayerAvatarConfig>(configs, participant.AvatarID, "avatar");
    auto banner = OrDefault<PlayerBannerConfig>(configs, participant.BannerID, "banner");
    // Decides which asset name the profile carries: the prefab's when the avatar uses one, the
    // icon's otherwise. The null test comes first because OrDefault returns null when no avatar is
    // configured, and the profile then gets empty strings.
    const bool usePrefab = avatar != nullptr && avatar->UsePrefab;
    return GamePlayerProfileData(participant.UserId, participant.DisplayName, LocalizedTitleOf(participant, configs),
                                 avatar != nullptr ? avatar->Id : std::string(), usePrefab,
                                 avatar == nullptr ? std::string()
                                 : usePrefab       ? avatar->PrefabAddressableAssetName
                                                   : avatar->IconAssetName,
                                 banner != nullptr ? banner->Id : std::string(),
                                 banner != nullptr ? banner->SmallPrefabAssetName : std::string(),
                                 participant.Level, participant.Xp, participant.MMR,
                                 participant.LeagueTrophies);
}

GameplayData MakeGameplayDataFromMatchmakingInformationClient(const MatchInformation& information,
                                                              bool isUseDefaultTeamPreset,
                                                              const IDataModel& dataModel,
                                                              MPGameModeName mpGameModeName) {
    const IConfigSource& configs = dataModel.Configs();
    // The home team is known by user id alone. If the home id is "B" and the local user is "A",
    // the opponent becomes home and the local user away. The two references below point into the
    // matchmaking information and copy nothing.
    const bool localIsHome = information.LocalUser.UserId == information.HomeTeamUserId;
    const MatchParticipant& home = localIsHome ? information.LocalUser : information.OpponentUser;
    const MatchParticipant& away = localIsHome ? information.OpponentUser : information.LocalUser;
    Side homeSide = SideOf(home);
    Side awaySide = SideOf(away);
    // The user data and the gameplay configuration are both read through this one snapshot, so
    // they describe the same state of the model.
    MetaModelSnapshot model = dataModel.Current();
    const UserData& userData = model->GetUserData();
    // This mode comes before the default-preset flag, which then has no effect. Both squads are
    // replaced, with footballer levels from the user's data, so the user must own the footballers
    // of both presets.
    if (mpGameModeName == MPGameModeName::FTUE) {
        auto gameplay = model->GetGameplayConfig();
        const SquadPreset& homePreset = Preset(configs, gameplay->DefaultTeamPreset);
        const SquadPreset& awayPreset = Preset(configs, gameplay->FTUEAwayTeamPreset);
        // The keeper's level and celebration come from the preset itself, so in this mode the user
        // need not own the keeper.
        const auto keeper = [](const SquadPreset& preset) {
            return SquadEntry{preset.GoalkeeperConfig.SoccerPlayerId, preset.GoalkeeperConfig.Level,
                              preset.GoalkeeperConfig.EquippedGoalCelebrationId};
        };
        homeSide = Side{MakeSquadFromSquadPreset(homePreset, userData), keeper(homePreset)};
        awaySide = Side{MakeSquadFromSquadPreset(awayPreset, userData), keeper(awayPreset)};
    } else if (isUseDefaultTeamPreset) {
        const SquadPreset& preset = Preset(configs, model->GetGameplayConfig()->DefaultTeamPreset);
        // Here the keeper's level comes from the user's data instead. A keeper who is not owned
        // gets level 0, which Rows later rejects with GameplaySetupError.
        const UserCharacterData* ownKeeper = Owned(userData, preset.GoalkeeperConfig.SoccerPlayerId);
        Side local{
            MakeSquadFromSquadPreset(preset, userData),
            SquadEntry{preset.GoalkeeperConfig.SoccerPlayerId, ownKeeper != nullptr ? ownKeeper->Level : 0,
                       preset.GoalkeeperConfig.EquippedGoalCelebrationId}};
        (localIsHome ? homeSide : awaySide) = std::move(local);
    }
    const GameMode mode = NetworkModeFor(information.Authority);
    std::optional<AuthenticationValues> auth;
    const MatchParticipant& local = information.LocalUser;
    // Both the id and the token are needed; with either one empty the optional stays unset and the
    // match data carries no authentication.
    if (!local.PlayFabId.empty() && !local.PhotonAuthToken.empty()) {
        auth = CustomAuth(local.PlayFabId, local.PhotonAuthToken);
    }
    return MakeGameplayData(information, home, homeSide, away, awaySide, configs, mode, std::move(auth),
                            mpGameModeName, information.LocalUser.UserId);
}

GameplayData MakeGameplayDataFromMatchmakingInformationServer(const MatchInformation& information,
                                                              const IConfigSource& configs,
                                                              const std::string& authUsername,
                                                              const std::string& authToken) {
    // Checked before anything is built, because the call below sets the server mode without
    // looking at the authority again.
    if (information.Authority != MultiplayerAuthority::DedicatedServer) {
        throw std::invalid_argument("A dedicated server takes only dedicated-server matches");
    }
    return MakeGameplayData(information, information.LocalUser, SideOf(information.LocalUser),
                            information.OpponentUser, SideOf(information.OpponentUser), configs,
                            GameMode::Server, CustomAuth(authUsername, authToken), MPGameModeName::Classic,
                            "");
}

// Returns a reference to a component that belongs to the match scene, so it must not be used after
// that scene is unloaded. The scene has to be loaded before the call; one that is absent or still
// loading throws.
IGameplayLauncher& FindGameplayLauncher(SceneManager& scenes) {
    Scene* scene = scenes.GetScene(GameplaySceneName);
    if (scene == nullptr || !scene->IsLoaded()) {
        throw std::runtime_error(std::string("The match scene ") + GameplaySceneName + " is not loaded");
    }
    // Only components directly on root objects are examined, so a launcher on a child object is
    // not found. With several, the first in scene order is returned.
    for (const auto& root : scene->RootObjects()) {
        for (const auto& component : root->Components()) {
            if (auto* launcher = dynamic_cast<IGameplayLauncher*>(component.get())) {
                return *launcher;
            }
        }
    }
    throw std::runtime_error(std::string("No root object of the match scene ") + GameplaySceneName +
                             " carries a match launcher");
}

}  // namespace orvo::GameplayLauncherHelper
