// Achievement progress from what the local player does in a match.
#pragma once
#include <functional>
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "match/core/shared/match_enums.h"

namespace orvo {

class IBaseUser;
class IReadOnlyBasePlayer;
class LocalClientManager;

/// The meta game's achievement progress as a match reports it.
class IAchievementProgressionTracking {
public:
    virtual ~IAchievementProgressionTracking() = default;
    /// Adds `progress`; true only for the update that unlocked the achievement.
    virtual bool UpdateAchievementProgress(const std::string& achievementId, std::int32_t progress) = 0;
    Event<const std::string&> AchievementUnlockedEvent;
};

class GameplayAchievementManager {
public:
    static constexpr const char* FirstGoalAchievementId = "FirstGoal";
    static constexpr const char* TenGoalsAchievementId = "TenGoals";
    static constexpr const char* FirstVictoryAchievementId = "FirstVictory";
    static constexpr const char* UnbeatableAchievementId = "Unbeatable";
    static constexpr const char* CleanTackleAchievementId = "CleanTackle";
    static constexpr const char* PlaymakerAchievementId = "Playmaker";
    static constexpr const char* SkillfulMovesAchievementId = "SkillfulMoves";
    static constexpr const char* AbilityUnleashedAchievementId = "AbilityUnleashed";

    GameplayAchievementManager(IAchievementProgressionTracking& tracking, const LocalClientManager& client)
        : _tracking(tracking), _client(client) {}
    void Init() { RegisterGameplayEvents(); }
    void DeInit() { UnregisterGameplayEvents(); }
    void RegisterGameplayEvents();
    void UnregisterGameplayEvents() { _handlers.clear(); }
    void UpdateAchievementProgress(const std::string& achievementId, std::int32_t progress);

private:
    void OnGoalScored(TeamSide side);
    void OnMatchComplete();
    void OnSuccessfulTackle(const IBaseUser& user) { IfLocalHuman(user, CleanTackleAchievementId); }
    void OnSuccessfulPass(const IBaseUser& user) { IfLocalHuman(user, PlaymakerAchievementId); }
    void OnSkillPerformed(const IBaseUser& user) { IfLocalHuman(user, SkillfulMovesAchievementId); }
    void OnAbilityPerformed(const IBaseUser& user) { IfLocalHuman(user, AbilityUnleashedAchievementId); }
    /// Progress only for what a user of the local human side did.
    void IfLocalHuman(const IBaseUser& user, const char* achievementId);

    IAchievementProgressionTracking& _tracking;
    const LocalClientManager& _client;
    std::vector<Disposable> _handlers;
};

}  // namespace orvo
