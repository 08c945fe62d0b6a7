#include "match/client/gameplay_achievements.h"

#include "foundation/lifetime/app_flow_observable.h"
#include "match/client/local_client_manager.h"
#include "match/control/shared/client_match_systems.h"

namespace orvo {

void GameplayAchievementManager::RegisterGameplayEvents() {
    UnregisterGameplayEvents();
    IClientGameplayEvents* events = client::MatchSystems::ClientGameplayEvents();
    if (events == nullptr)
        return;
    _handlers.push_back(events->PossessionChangedEvent.Subscribe([](const IReadOnlyBasePlayer*, const IReadOnlyBasePlayer*) {}));
    _handlers.push_back(events->GoalScoredMatchStateEvent.Subscribe(
        [this](TeamSide side, const IReadOnlyBasePlayer*) { OnGoalScored(side); }));
    _handlers.push_back(events->MatchCompleteEvent.Subscribe([this] { OnMatchComplete(); }));
    _handlers.push_back(events->SuccessfulTackleEvent.Subscribe(
        [this](const IBaseUser& user) { IfLocalHuman(user, CleanTackleAchievementId); }));
    _handlers.push_back(events->SuccessfulPassEvent.Subscribe(
        [this](const IBaseUser& user) { IfLocalHuman(user, PlaymakerAchievementId); }));
    _handlers.push_back(events->SkillPerformedEvent.Subscribe(
        [this](const IBaseUser& user) { IfLocalHuman(user, SkillfulMovesAchievementId); }));
    _handlers.push_back(events->AbilityPerformedEvent.Subscribe(
        [this](const IBaseUser& user) { IfLocalHuman(user, AbilityUnleashedAchievementId); }));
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
    MatchScore score = status != nullptr ? status->MatchScore() : _client.LastSeenScore();
    bool home = user->LocalTeamSide() == TeamSide::Home;
    int own = home ? score.HomeScore : score.AwayScore;
    int other = home ? score.AwayScore : score.HomeScore;
    if (own > other) {
        UpdateAchievementProgress(FirstVictoryAchievementId, 1);
        UpdateAchievementProgress(UnbeatableAchievementId, 1);
    }
}

void GameplayAchievementManager::IfLocalHuman(const IBaseUser& user, const char* achievementId) {
    if (_client.IsLocalHumanTeamSide(user.LocalTeamSide()))
        UpdateAchievementProgress(achievementId, 1);
}

MatchInactivityTracker::MatchInactivityTracker(IAppFlowObservable& appFlow, std::int32_t inactivityThresholdMs,
                                               std::function<void()> onTimeoutReached)
    : MatchInactivityTracker(inactivityThresholdMs, std::move(onTimeoutReached)) {
    _resumedHandle = appFlow.ApplicationResumed().Subscribe([this](const AppFlowEvent&) { OnApplicationResumed(); });
    _pausedHandle = appFlow.ApplicationPaused().Subscribe([this](const AppFlowEvent&) { OnApplicationPaused(); });
}

MatchInactivityTracker::MatchInactivityTracker(std::int32_t inactivityThresholdMs, std::function<void()> onTimeoutReached)
    : _onTimeoutReached(std::move(onTimeoutReached)), _inactivityThreshold(inactivityThresholdMs) {}

void MatchInactivityTracker::OnApplicationPaused(WallClock::time_point now) {
    _pausedTime = now;
}

void MatchInactivityTracker::OnApplicationResumed(WallClock::time_point now) {
    if (_pausedTime == WallClock::time_point::max() || now < _pausedTime)
        return;
    if (now - _pausedTime > std::chrono::milliseconds(_inactivityThreshold) && _onTimeoutReached)
        _onTimeoutReached();
}

void MatchInactivityTracker::Dispose() {
    _resumedHandle.Dispose();
    _pausedHandle.Dispose();
}

}  // namespace orvo
