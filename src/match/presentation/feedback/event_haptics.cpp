/*
 * Turns gameplay events into haptics for whoever plays on this device. Start looks up the client's
 * gameplay events and hands them to Listen, whose callbacks send each event to one player, to one
 * team side or to both sides. Each of these routes asks IsControlledByLocalInput first and reaches
 * Play only when the side passes. The two std::function members replace that check and the output
 * when set; otherwise the scene's LocalClientManager and the HapticManager are used. The
 * subscription handles stay in _listeners until the next Listen or OnDestroy.
 */
#include "match/presentation/feedback/event_haptics.h"

#include "engine/scene/scene_manager.h"
#include "foundation/haptics/haptic_manager.h"
#include "match/client/local_client_manager.h"
#include "match/control/shared/client_match_systems.h"
#include "match/core/shared/match_records.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

ORVO_REGISTER(EventHaptics) {
    using E = EventHaptics;
    type.Field("ShotTakenConfig", &E::ShotTakenConfig)
        .Field("AwesomeShotTakenConfig", &E::AwesomeShotTakenConfig)
        .Field("GoalScoredConfig", &E::GoalScoredConfig)
        .Field("KickOffConfig", &E::KickOffConfig)
        .Field("MatchCompletedConfig", &E::MatchCompletedConfig)
        .Field("TackleHitConfig", &E::TackleHitConfig)
        .Field("TackleReadyConfig", &E::TackleReadyConfig)
        .Field("AbilityReadyConfig", &E::AbilityReadyConfig)
        .Field("SkillReadyConfig", &E::SkillReadyConfig)
        .Field("OpponentGoalScoredConfig", &E::OpponentGoalScoredConfig)
        .Field("OpponnetTackleHitConfig", &E::OpponnetTackleHitConfig)
        .Field("KnockedOutConfig", &E::KnockedOutConfig);
}

void EventHaptics::Start() {
    // Without gameplay events at this point nothing is subscribed, and Start does not try again;
    // Listen must then be called from elsewhere.
    if (IClientGameplayEvents* events = client::MatchSystems::ClientGameplayEvents())
        Listen(*events);
}

bool EventHaptics::IsControlledByLocalInput(TeamSide side) const {
    // An installed check decides alone: the scene is not searched and the local client manager is
    // not consulted.
    if (controlledByLocalInput)
        return controlledByLocalInput(side);
    // Looked up on each call rather than kept, so a manager that joins the scene after Start is
    // still found. With none, no side counts as local and nothing plays.
    const LocalClientManager* client = SceneManager::Main().FindObjectOfType<LocalClientManager>();
    return client != nullptr && client->IsLocalTeamSide(side) && client->IsLocalHumanTeamSide(side);
}

void EventHaptics::Play(int index, const HapticsConfigGroup& config) const {
    // An installed `play` takes the place of the service entirely. With neither, the request is
    // dropped silently.
    if (play) {
        play(index, config);
    } else if (Ref<HapticManager> haptics = HapticManager::Instance()) {
        haptics->UseHapticsInputIndex(index, config);
    }
}

void EventHaptics::UseHapticsForPlayer(const IReadOnlyBasePlayer* player, const HapticsConfigGroup& config) {
    // The null test comes first because the player's side is read from it.
    if (player != nullptr && IsControlledByLocalInput(player->TeamSide()))
        Play(HapticsHelper::GetInputIndexForPlayer(player), config);
}

void EventHaptics::UseHapticsForTeam(TeamSide side, const HapticsConfigGroup& config) {
    // The side is tested once for all its inputs. The helper lists a single input, index 0, so the
    // loop plays the configuration once.
    if (!IsControlledByLocalInput(side))
        return;
    for (int index : HapticsHelper::GetInputIndexesForTeamSide(side))
        Play(index, config);
}

void EventHaptics::UseHapticsForAllLocalInputs(const HapticsConfigGroup& config) {
    // Both sides are tried and the check in UseHapticsForTeam drops the ones not played here: with
    // only Away local, the first call returns early and the second plays.
    UseHapticsForTeam(TeamSide::Home, config);
    UseHapticsForTeam(TeamSide::Away, config);
}

void EventHaptics::OnShotTaken(const ShotData& data) {
    // Only the Awesome timing has its own configuration; every other quality shares
    // ShotTakenConfig.
    UseHapticsForPlayer(data.Player,
                        data.ShotQuality == ShotTimingQuality::Awesome ? AwesomeShotTakenConfig : ShotTakenConfig);
}

void EventHaptics::OnBallEnteredGoalBounds(TeamSide scoringSide) {
    // The side that scored picks the configuration and the local side decides which call is felt.
    // If Home scores and only Away is local, the first call is filtered out and the second plays
    // OpponentGoalScoredConfig.
    const bool home = scoringSide == TeamSide::Home;
    UseHapticsForTeam(TeamSide::Home, home ? GoalScoredConfig : OpponentGoalScoredConfig);
    UseHapticsForTeam(TeamSide::Away, home ? OpponentGoalScoredConfig : GoalScoredConfig);
}

void EventHaptics::Listen(IClientGameplayEvents& events) {
    // Emptying the list first keeps one set of handles however often Listen is called.
    _listeners.clear();
    _listeners.push_back(events.ShotTakenEvent.Subscribe(*this, [this](const ShotData& data) { OnShotTaken(data); }));
    _listeners.push_back(events.BallEnteredGoalBoundsEvent.Subscribe(
        *this, [this](TeamSide side, glm::vec3, const IReadOnlyBasePlayer*) { OnBallEnteredGoalBounds(side); }));
    // The side given by the event is ignored, so a kick-off by either team is felt.
    _listeners.push_back(events.KickOffEvent.Subscribe(
        *this, [this](bool, TeamSide) { UseHapticsForAllLocalInputs(KickOffConfig); }));
    _listeners.push_back(
        events.MatchCompleteEvent.Subscribe(*this, [this] { UseHapticsForAllLocalInputs(MatchCompletedConfig); }));
    _listeners.push_back(events.SuccessfulTackleEvent.Subscribe(
        *this, [this](const IBaseUser&) { UseHapticsForAllLocalInputs(TackleHitConfig); }));
    _listeners.push_back(events.PlayerReceivedTackleEvent.Subscribe(
        *this, [this](const IReadOnlyBasePlayer* player) { UseHapticsForPlayer(player, OpponnetTackleHitConfig); }));
    _listeners.push_back(events.PlayerKnockedOutEvent.Subscribe(
        *this, [this](const IReadOnlyBasePlayer* player) { UseHapticsForPlayer(player, KnockedOutConfig); }));
    // The three ready events pass a reference, so the null test in UseHapticsForPlayer matters
    // only for the events that carry a pointer.
    _listeners.push_back(events.TackleReadyEvent.Subscribe(
        *this, [this](const IReadOnlySoccerPlayer& player) { UseHapticsForPlayer(&player, TackleReadyConfig); }));
    _listeners.push_back(events.SkillReadyEvent.Subscribe(
        *this, [this](const IReadOnlySoccerPlayer& player) { UseHapticsForPlayer(&player, SkillReadyConfig); }));
    _listeners.push_back(events.AbilityReadyEvent.Subscribe(
        *this, [this](const IReadOnlySoccerPlayer& player) { UseHapticsForPlayer(&player, AbilityReadyConfig); }));
}

}  // namespace orvo
