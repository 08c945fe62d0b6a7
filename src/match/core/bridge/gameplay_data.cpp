/*
 * Builds the match's data records from values the caller hands over, moving strings, squads and
 * teams into place instead of copying them again. The two stats constructors also cap every stat,
 * through the one helper at the top, so a stat passed to them is at most 100 from then on. The
 * team and match constructors only assemble parts that are already built and check nothing
 * themselves.
 */
#include "match/core/bridge/gameplay_data.h"

#include "engine/core/log.h"

namespace orvo {

// Changes the caller's variable through the reference. The warning comes before the assignment so
// that it names the original value: 130 is logged as 130 and then becomes 100, while 100 itself
// passes without a message.
void StatsUtils::AssertStatInRangeAndClamp(int& stat, const char* statName) {
    if (stat > MaxStat) {
        Log::Warning("Match", "{} of {} is above {}; it counts as {}", statName, stat, MaxStat, MaxStat);
        stat = MaxStat;
    }
}

GamePlayerProfileData::GamePlayerProfileData(std::string userId, std::string name,
                                             std::string localizedTitleId, std::string avatarId,
                                             bool avatarUsesPrefab, std::string avatarAssetName,
                                             std::string bannerId, std::string bannerPrefabName,
                                             std::int32_t level, std::int32_t xp, std::int32_t mmr,
                                             std::int32_t leagueTrophies)
    : UserID(std::move(userId)),
      Name(std::move(name)),
      LocalizedTitleID(std::move(localizedTitleId)),
      AvatarID(std::move(avatarId)),
      AvatarUsesPrefab(avatarUsesPrefab),
      AvatarAssetName(std::move(avatarAssetName)),
      BannerID(std::move(bannerId)),
      BannerPrefabName(std::move(bannerPrefabName)),
      Level(level),
      Xp(xp),
      MMR(mmr),
      LeagueTrophies(leagueTrophies) {}

GameSoccerPlayerStats::GameSoccerPlayerStats(int shot, int speed, int defence, int pass, int skill,
                                             int playerType)
    : ShotBase(shot),
      SpeedBase(speed),
      DefenceBase(defence),
      PassBase(pass),
      SkillBase(skill),
      PlayerType(playerType) {
    // The stored fields are capped, not the parameters, because the fields are what the percentage
    // getters read. PlayerType is a kind and not a stat, so it is left out.
    StatsUtils::AssertStatInRangeAndClamp(ShotBase, "Shot");
    StatsUtils::AssertStatInRangeAndClamp(SpeedBase, "Speed");
    StatsUtils::AssertStatInRangeAndClamp(DefenceBase, "Defence");
    StatsUtils::AssertStatInRangeAndClamp(PassBase, "Pass");
    StatsUtils::AssertStatInRangeAndClamp(SkillBase, "Skill");
}

// The parameters are in a different order from the fields, and the initialisers match them by
// name: a call starting with 70, 40 gives DivingBase 70 and HandlingBase 40.
GameGoalkeeperStats::GameGoalkeeperStats(int diving, int handling, int passing, int recovery, int health)
    : HandlingBase(handling),
      DivingBase(diving),
      RecoveryBase(recovery),
      PassingBase(passing),
      HealthBase(health) {
    StatsUtils::AssertStatInRangeAndClamp(HandlingBase, "Handling");
    StatsUtils::AssertStatInRangeAndClamp(DivingBase, "Diving");
    StatsUtils::AssertStatInRangeAndClamp(RecoveryBase, "Recovery");
    StatsUtils::AssertStatInRangeAndClamp(PassingBase, "Passing");
    StatsUtils::AssertStatInRangeAndClamp(HealthBase, "Health");
}

// The difficulty and the two goal explosion values arrive loose and are wrapped in their small
// structs here.
GameTeamData::GameTeamData(GamePlayerProfileData profile, std::vector<GameSoccerPlayerData> footballers,
                           GameGoalkeeperData goalkeeper, GamePitchData pitch, float aiDifficulty,
                           std::string goalExplosionId,
                           GoalExplosionGameplayPositioningType goalExplosionPositioning)
    : PlayerProfile(std::move(profile)),
      SoccerPlayers(std::move(footballers)),
      Goalkeeper(std::move(goalkeeper)),
      PitchData(std::move(pitch)),
      AITeamData{aiDifficulty},
      GoalExplosionData{std::move(goalExplosionId), goalExplosionPositioning} {}

// The initialisers follow the order of the fields in the struct, which is the order C++
// initialises them in, and not the order of the parameters.
GameplayData::GameplayData(GameTeamData home, GameTeamData away, GameMode mode, std::string region,
                           std::optional<AuthenticationValues> auth, std::string roomCode,
                           orvo::MPGameModeName gameModeName, orvo::MatchQualityData quality,
                           std::string localUserId)
    : FusionGameMode(mode),
      FusionRegion(std::move(region)),
      FusionAuthValues(std::move(auth)),
      homeTeam(std::move(home)),
      awayTeam(std::move(away)),
      LocalUserId(std::move(localUserId)),
      RoomCode(std::move(roomCode)),
      MPGameModeName(gameModeName),
      MatchQualityData(quality) {}

}  // namespace orvo
