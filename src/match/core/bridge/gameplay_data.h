// The one door into a match: everything it needs, built by the user interface from configuration and
// matchmaking. The match only reads it.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/runner_types.h"
#include "match/core/shared/match_enums.h"

namespace orvo {

// The numbers are written out, so moving a name within the list does not change its value. The
// ORVO_ENUM line below repeats the names by hand and has to be kept in step.
enum class MPGameModeName : std::int32_t { Classic = 0, FTUE = 1 };
ORVO_ENUM(MPGameModeName, Classic, FTUE)

enum class GoalExplosionGameplayPositioningType : std::int32_t {
    BallPosition = 0,
    BallPositionGround = 1,
    Static = 2
};
ORVO_ENUM(GoalExplosionGameplayPositioningType, BallPosition, BallPositionGround, Static)

namespace StatsUtils {
constexpr int MinStat = 0;
// The cap used by the clamp. AsPercent divides by its own literal 100, so both have to change
// together if a full stat is to stay 1.0.
constexpr int MaxStat = 100;
constexpr float StatRatio = 1.0f;
// Gives a fraction, not a number out of a hundred: 75 becomes 0.75. Nothing is limited here, so
// -20 becomes -0.2.
inline float AsPercent(int statBase) {
    return static_cast<float>(statBase) / 100.0f;
}
/// A stat above 100 becomes 100; every other value stays (there is no lower limit).
void AssertStatInRangeAndClamp(int& stat, const char* statName);
inline void AssertStatInRange(int, const char*) {}
}  // namespace StatsUtils

// A default-constructed value has all three thresholds at 0. The constructor takes them as medium,
// poor, disconnect, three plain floats that the compiler cannot tell apart if they are swapped.
struct MatchQualityData {
    float ClientMediumPingThreshold = 0;  // round-trip milliseconds
    float ClientPoorPingThreshold = 0;
    float ServerDisconnectPingThreshold = 0;
    MatchQualityData() = default;
    MatchQualityData(float medium, float poor, float disconnect)
        : ClientMediumPingThreshold(medium),
          ClientPoorPingThreshold(poor),
          ServerDisconnectPingThreshold(disconnect) {}
};

// Plain values with no checks. Several neighbouring constructor arguments share a type, so a call
// with two of them swapped still compiles.
struct GamePlayerProfileData {
    std::string UserID, Name, LocalizedTitleID, AvatarID;
    bool AvatarUsesPrefab = false;
    std::string AvatarAssetName, BannerID, BannerPrefabName;
    std::int32_t Level = 0, Xp = 0, MMR = 0, LeagueTrophies = 0;
    GamePlayerProfileData() = default;
    GamePlayerProfileData(std::string userId, std::string name, std::string localizedTitleId,
                          std::string avatarId, bool avatarUsesPrefab, std::string avatarAssetName,
                          std::string bannerId, std::string bannerPrefabName, std::int32_t level,
                          std::int32_t xp, std::int32_t mmr, std::int32_t leagueTrophies);
};

struct GameCharacterData {
    std::string CharacterId, AbilityId;
    std::int32_t CharacterLevel = 0;
    std::string PrefabName;
    GameCharacterData() = default;
    // The level is the second argument here but comes after both ids among the fields.
    GameCharacterData(std::string characterId, std::int32_t level, std::string abilityId,
                      std::string prefabName)
        : CharacterId(std::move(characterId)),
          AbilityId(std::move(abilityId)),
          CharacterLevel(level),
          PrefabName(std::move(prefabName)) {}
};

// Stats are kept as whole numbers and turned into fractions on each read. Only the constructor
// with arguments caps them: a shot of 150 passed to it reads as 1.0, while 150 written straight to
// ShotBase reads as 1.5.
struct GameSoccerPlayerStats {
    std::int32_t ShotBase = 0, SpeedBase = 0, DefenceBase = 0, PassBase = 0, SkillBase = 0;
    std::int32_t PlayerType = 0;  // a GameplayPlayerType value
    GameSoccerPlayerStats() = default;
    GameSoccerPlayerStats(int shot, int speed, int defence, int pass, int skill, int playerType);
    float Shot() const { return StatsUtils::AsPercent(ShotBase); }
    float Speed() const { return StatsUtils::AsPercent(SpeedBase); }
    float Defence() const { return StatsUtils::AsPercent(DefenceBase); }
    float Pass() const { return StatsUtils::AsPercent(PassBase); }
    float Skill() const { return StatsUtils::AsPercent(SkillBase); }
};

// Follows the same scheme as the footballers' stats: whole numbers stored, capped by the
// constructor with arguments, and read as fractions.
struct GameGoalkeeperStats {
    std::int32_t HandlingBase = 0, DivingBase = 0, RecoveryBase = 0, PassingBase = 0, HealthBase = 0;
    GameGoalkeeperStats() = default;
    /// Note the argument order: diving first.
    GameGoalkeeperStats(int diving, int handling, int passing, int recovery, int health);
    float Handling() const { return StatsUtils::AsPercent(HandlingBase); }
    float Diving() const { return StatsUtils::AsPercent(DivingBase); }
    float Recovery() const { return StatsUtils::AsPercent(RecoveryBase); }
    float Passing() const { return StatsUtils::AsPercent(PassingBase); }
    float Health() const { return StatsUtils::AsPercent(HealthBase); }
};

struct GoalCelebrationGameData {
    static constexpr const char* OwnGoalReactId = "GoalCelebration_OwnGoal";
    // Being inline, the constant can be defined in the header without a separate definition in a
    // source file.
    static inline const std::optional<std::string> OwnGoalReactOverrideId = std::nullopt;
    static constexpr const char* DefaultGoalCelebrationId = "GoalCelebration_ArmsRaised_01";
    static inline const std::optional<std::string> DefaultGoalCelebrationOverrideId = std::nullopt;
    static constexpr float DefaultAnimationDuration = 2.5f;

    std::string GoalCelebrationId;
    std::optional<std::string> GoalCelebrationOverrideId;  // none: no override
    float AnimationDuration = 0;                           // seconds
    // Leaves the id empty and the duration at 0; the default celebration comes from MakeDefault
    // and not from here.
    GoalCelebrationGameData() = default;
    GoalCelebrationGameData(std::string id, float animationDuration, std::optional<std::string> overrideId)
        : GoalCelebrationId(std::move(id)),
          GoalCelebrationOverrideId(std::move(overrideId)),
          AnimationDuration(animationDuration) {}
    static GoalCelebrationGameData MakeDefault() {
        // The braces call the constructor, so the values stand in its order of id, duration,
        // override, which is not the order of the fields. The result lasts 2.5 seconds and has no
        // override.
        return {DefaultGoalCelebrationId, DefaultAnimationDuration, DefaultGoalCelebrationOverrideId};
    }
};

struct GameSoccerPlayerData {
    GameCharacterData Character;
    GameSoccerPlayerStats StatsMin, StatsMax, Stats;  // at level 1, at the highest level, at the character's
    GoalCelebrationGameData GoalCelebrationData;
    std::int32_t AbilityType = 0;  // an AbilityEnum value
    GameSoccerPlayerData() = default;
    // The stats at the character's level come first, then the lowest and the highest, whereas the
    // fields are declared lowest, highest, current. All three have the same type, so mixing them
    // up compiles and gives the footballer the wrong strength.
    GameSoccerPlayerData(GameCharacterData character, GameSoccerPlayerStats stats,
                         GameSoccerPlayerStats statsMin, GameSoccerPlayerStats statsMax,
                         GoalCelebrationGameData celebration, std::int32_t abilityType)
        : Character(std::move(character)),
          StatsMin(statsMin),
          StatsMax(statsMax),
          Stats(stats),
          GoalCelebrationData(std::move(celebration)),
          AbilityType(abilityType) {}
};

// Has the footballer's layout without an ability type. Here the fields and the constructor agree
// on the order of the stats: current, lowest, highest.
struct GameGoalkeeperData {
    GameCharacterData Character;
    GameGoalkeeperStats Stats, StatsMin, StatsMax;
    GoalCelebrationGameData GoalCelebrationData;
    GameGoalkeeperData() = default;
    GameGoalkeeperData(GameCharacterData character, GameGoalkeeperStats stats, GameGoalkeeperStats statsMin,
                       GameGoalkeeperStats statsMax, GoalCelebrationGameData celebration)
        : Character(std::move(character)),
          Stats(stats),
          StatsMin(statsMin),
          StatsMax(statsMax),
          GoalCelebrationData(std::move(celebration)) {}
};

struct GamePitchData {
    std::string PitchId, PitchSceneName, PitchSkyboxName;
    GamePitchData() = default;
    GamePitchData(std::string id, std::string scene, std::string skybox)
        : PitchId(std::move(id)), PitchSceneName(std::move(scene)), PitchSkyboxName(std::move(skybox)) {}
};

// No range is enforced on the difficulty; the value given to the team's constructor is stored as
// it is.
struct AITeamData {
    float AIDifficulty = 0;
};

// Has no constructor, so the team fills it with braces in field order: id first, then positioning.
struct GameTeamGoalExplosionData {
    std::string GoalExplosionId;
    GoalExplosionGameplayPositioningType GoalExplosionPositioningType =
        GoalExplosionGameplayPositioningType::BallPosition;
};

// Everything one side brings to the match. Each team has its own pitch data, and nothing here
// compares the two teams' pitches.
struct GameTeamData {
    GamePlayerProfileData PlayerProfile;
    std::vector<GameSoccerPlayerData> SoccerPlayers;  // squad order: index = player index
    GameGoalkeeperData Goalkeeper;
    GamePitchData PitchData;
    // The type is written with its namespace because the field has the same name and hides the
    // type inside the struct.
    orvo::AITeamData AITeamData;
    GameTeamGoalExplosionData GoalExplosionData;
    GameTeamData() = default;
    GameTeamData(GamePlayerProfileData profile, std::vector<GameSoccerPlayerData> footballers,
                 GameGoalkeeperData goalkeeper, GamePitchData pitch, float aiDifficulty,
                 std::string goalExplosionId, GoalExplosionGameplayPositioningType goalExplosionPositioning);
};

// A default-constructed value describes a single-mode Classic match with empty squads, no
// authentication and empty ids, so the caller has to fill in the rest.
struct GameplayData {
    GameMode FusionGameMode = GameMode::Single;
    std::string FusionRegion;
    /// Custom authentication for a dedicated-server match ("username", "token"): never logged.
    std::optional<AuthenticationValues> FusionAuthValues;
    GameTeamData homeTeam, awayTeam;
    std::string LocalUserId;
    std::string RoomCode;  // the match id and session name
    // The field hides its type as AITeamData does, hence the namespace. The initialiser can do
    // without it, because a name in front of :: is looked up as a type or namespace and skips the
    // field.
    orvo::MPGameModeName MPGameModeName = MPGameModeName::Classic;
    orvo::MatchQualityData MatchQualityData;
    GameplayData() = default;
    GameplayData(GameTeamData home, GameTeamData away, GameMode mode, std::string region,
                 std::optional<AuthenticationValues> auth, std::string roomCode,
                 orvo::MPGameModeName gameModeName, orvo::MatchQualityData quality, std::string localUserId);
};

}  // namespace orvo
