// Turns a found match (MatchInformation) and the configuration records into the GameplayData record that
// sets a match up: both sides' footballers with their stats at their level, goalkeepers, pitch halves,
// profiles, computer difficulty, celebrations and goal explosions, thresholds, network mode and sign-in.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "match/core/bridge/gameplay_data.h"
#include "metagame/wire/meta_messages.h"

namespace orvo {

class IConfigSource;
class IDataModel;
class IGameplayLauncher;
class SceneManager;
struct SquadPreset;
struct UserData;

/// A set-up that names something the configuration or the player's collection lacks.
class GameplaySetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One footballer or goalkeeper before it becomes match data.
struct SquadEntry {
    std::string CharacterId;
    std::int32_t Level = 1;
    std::string GoalCelebrationId;
    bool operator==(const SquadEntry&) const = default;
};

namespace GameplayLauncherHelper {

inline constexpr const char* GameplaySceneName = "Multiplayer";
/// Authentication type of the networking service's custom sign-in, and of none.
inline constexpr int kAuthCustom = 0;
inline constexpr int kAuthNone = 255;

/// The client's record. Throws std::invalid_argument for an unknown authority, GameplaySetupError naming a
/// preset footballer the player does not own or a level the stats list lacks, and the configuration
/// source's error for an unknown id.
GameplayData MakeGameplayDataFromMatchmakingInformationClient(const MatchInformation& matchInformation,
                                                              bool isUseDefaultTeamPreset, const IDataModel& dataModel,
                                                              MPGameModeName mpGameModeName);
/// A dedicated game server's record: home is the local participant, the network mode is server.
GameplayData MakeGameplayDataFromMatchmakingInformationServer(const MatchInformation& matchInformation,
                                                              const IConfigSource& configSource,
                                                              const std::string& authUsername,
                                                              const std::string& authToken);
/// The launcher of the loaded match scene; throws when the scene is not loaded or none of its roots has one.
IGameplayLauncher& FindGameplayLauncher(SceneManager& scenes);

/// Single player 1, client-hosted 6 (automatic host or client), dedicated server 5 (client).
GameMode NetworkModeFor(MultiplayerAuthority authority);
/// The preset's footballers at the level and with the celebration of the player's own copies.
std::vector<SquadEntry> MakeSquadFromSquadPreset(const SquadPreset& preset, const UserData& userData);
GameSoccerPlayerData MakeSoccerPlayer(const SquadEntry& entry, const IConfigSource& configs);
GameGoalkeeperData MakeGoalkeeper(const SquadEntry& entry, const IConfigSource& configs);
/// The configured celebration (with a matching override of the character), or the default one for an
/// empty id.
GoalCelebrationGameData GetGoalCelebrationGameData(const std::string& characterId,
                                                   const std::string& goalCelebrationId, const IConfigSource& configs);
GamePitchData MakePitch(const std::string& pitchId, const IConfigSource& configs, bool isHome);
GameTeamGoalExplosionData MakeTeamGoalExplosionData(const std::string& goalExplosionId, const IConfigSource& configs);
float MakeAITeamDifficulty(const std::string& aiUserId, std::int32_t aiDifficulty, const IConfigSource& configs);
GamePlayerProfileData MakePlayerProfile(const MatchParticipant& participant, const IConfigSource& configs);

}  // namespace GameplayLauncherHelper

}  // namespace orvo
