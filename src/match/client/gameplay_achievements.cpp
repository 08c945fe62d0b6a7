/*
 * Turns match events into achievement progress. Registration subscribes to the client's gameplay
 * events; the handlers drop whatever the local human side did not do and pass the rest to the
 * tracker one step at a time. The manager holds plain references to the tracker and the local
 * client, so both must outlive it.
 */
#include "match/client/gameplay_achievements.h"

#include "match/client/local_client_manager.h"
#include "match/control/shared/client_match_systems.h"

namespace orvo {

void GameplayAchievementManager::RegisterGameplayEvents() {
    // Dropping the old subscriptions first keeps a repeated registration from counting one event
    // twice.
    UnregisterGameplayEvents();
    IClientGameplayEvents* events = client::MatchSystems::ClientGameplayEvents();
    // With no event source the manager stays unsubscribed until registration is called again.
    if (events == nullptr)
        return;
    _handlers.push_back(events->PossessionChangedEvent.Subscribe([](const IReadOnlyBasePlayer*, const IReadOnlyBasePlayer*) {}));
    _handlers.push_back(events->GoalScoredMatchStateEvent.Subscribe(
        [this](TeamSide side, const IReadOnlyBasePlayer*) { OnGoalScored(side); }));
    _handlers.push_back(events->MatchCompleteEvent.Subscribe([this] { OnMatchComplete(); }));
    _handlers.push_back(
        events->SuccessfulTackleEvent.Subscribe([this](const IBaseUser& user) { OnSuccessfulTackle(user); }));
    _handlers.push_back(
        events->SuccessfulPassEvent.Subscribe([this](const IBaseUser& user) { OnSuccessfulPass(user); }));
    _handlers.push_back(
        events->SkillPerformedEvent.Subscribe([this](const IBaseUser& user) { OnSkillPerformed(user); }));
    _handlers.push_back(
        events->AbilityPerformedEvent.Subscribe([this](const IBaseUser& user) { OnAbilityPerformed(user); }));
}

void GameplayAchievementManager::UpdateAchievementProgress(const std::string& achievementId, std::int32_t progress) {
    if (_tracking.UpdateAchievementProgress(achievementId, progress))
        _tracking.AchievementUnlockedEvent.Invoke(achievementId);
}

void GameplayAchievementManager::OnGoalScored(TeamSide side) {
    if (!_client.IsLocalHumanTeamSide(side))
        return;
    UpdateAchievementProgress(FirstGoalAchievementId, 1);
    UpdateAchievementProgress(TenGoalsAchievementId, 1);
}

void GameplayAchievementManager::OnMatchComplete() {
    const IBaseUser* user = _client.User();
    const IMatchStatus* status = _client.MatchStatus();
    if (user == nullptr)
        return;
    // The score last seen stands in when the user offers no match status.
    MatchScore score = status != nullptr ? status->MatchScore() : _client.LastSeenScore();
    bool home = user->LocalTeamSide() == TeamSide::Home;
    int own = home ? score.HomeScore : score.AwayScore;
    int other = home ? score.AwayScore : score.HomeScore;
    // A draw earns nothing. For an away user at 1:3, own is 3 and other is 1, so both victory
    // achievements advance.
    if (own > other) {
        UpdateAchievementProgress(FirstVictoryAchievementId, 1);
        UpdateAchievementProgress(UnbeatableAchievementId, 1);
    }
}

void GameplayAchievementManager::IfLocalHuman(const IBaseUser& user, const char* achievementId) {
    if (_client.IsLocalHumanTeamSide(user.LocalTeamSide()))
        UpdateAchievementProgress(achievementId, 1);
}

}  // namespace orvo
