/*
 * Carries crowd reactions from the host to the player peers through two networked records, one per
 * side. Host events overwrite a side's record with a trigger and the current tick. On each peer,
 * Render compares the local side's tick with the last one it saw and raises the event when they
 * differ. Reactions written between two frames therefore collapse into the latest one.
 */
#include "match/core/match/crowd_controller.h"

#include <stdexcept>

#include "match/core/field/gameplay_match_systems.h"
// The tackle record is plain data declared beside the tackle rules; only its fields are read here.
#include "match/ball/rules/gameplay_utils_tackling.h"

namespace orvo {

ORVO_REGISTER(MPTeamCrowdData) {
    type.Field("LastChangedTick", &MPTeamCrowdData::LastChangedTick)
        .Field("Trigger", &MPTeamCrowdData::Trigger);
}

ORVO_REGISTER(MPCrowdController) {
    type.Field("_homeTeamCrowdData", &MPCrowdController::_homeTeamCrowdData)
        .Field("_awayTeamCrowdData", &MPCrowdController::_awayTeamCrowdData);
}

void MPCrowdController::OnTacklePerformed(const TacklePerformedData& tackleData) {
    // Missing players are ruled out before their sides are compared. A Home player tackling an
    // Away player gives Home the friendly trigger and Away the opponent one.
    if (!tackleData.IsSuccess || tackleData.Tackler == nullptr || tackleData.Target == nullptr ||
        tackleData.Tackler->TeamSide() == tackleData.Target->TeamSide())
        return;
    RequestTriggerAudio(tackleData.Tackler->TeamSide(),
                        CrowdReactionTrigger::FriendlyPerformedSuccessfulTackle);
    RequestTriggerAudio(tackleData.Target->TeamSide(),
                        CrowdReactionTrigger::OpponentPerformedSuccessfulTackle);
}

void MPCrowdController::RequestTriggerAudio(TeamSide side, CrowdReactionTrigger trigger) {
    if (side == TeamSide::Home || side == TeamSide::Both)
        UpdateTeamTrigger(_homeTeamCrowdData, trigger);
    if (side == TeamSide::Away || side == TeamSide::Both)
        UpdateTeamTrigger(_awayTeamCrowdData, trigger);
}

void MPCrowdController::UpdateTeamTrigger(Networked<MPTeamCrowdData>& record, CrowdReactionTrigger trigger) {
    NetworkRunner* runner = Runner();
    // Tick and trigger are written as one value, so a reader does not pair a new tick with an old
    // trigger. Without a running runner the tick is 0, the value that stands for never.
    record = MPTeamCrowdData{runner != nullptr && runner->IsRunning() ? runner->Tick() : 0, trigger};
}

int MPCrowdController::AddReactionTriggerRequested(std::function<void(CrowdReactionTrigger)> listener) {
    int id = _nextListener++;
    _listeners.emplace(id, ReactionTriggerRequestedEvent.Subscribe(std::move(listener)));
    return id;
}

void MPCrowdController::RemoveReactionTriggerRequested(int listener) {
    // Erasing an id that is not in the map does nothing.
    _listeners.erase(listener);
}

MPTeamCrowdData MPCrowdController::TeamRecord(TeamSide side) const {
    // Both is refused too, since there is no single record to return for it.
    if (side != TeamSide::Home && side != TeamSide::Away)
        throw std::logic_error("Tried to read MPTeamCrowdData for local player's team before team is known");
    return side == TeamSide::Home ? _homeTeamCrowdData.Get() : _awayTeamCrowdData.Get();
}

TeamSide MPCrowdController::LocalPlayerTeamSide() {
    // Only a known side is kept. While the user's object or its side is still missing, the lookup
    // is repeated on the next call.
    if (_cachedLocalPlayerTeamSide != TeamSide::None)
        return _cachedLocalPlayerTeamSide;
    NetworkRunner* runner = Runner();
    NetworkObject* object = runner != nullptr ? runner->GetPlayerObject(runner->LocalPlayer()) : nullptr;
    const IBaseUser* user = object != nullptr ? object->GetBehaviour<IBaseUser>() : nullptr;
    if (user != nullptr)
        _cachedLocalPlayerTeamSide = user->LocalTeamSide();
    return _cachedLocalPlayerTeamSide;
}

void MPCrowdController::Spawned() {
    if (IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator)
        locator->RegisterCrowd(this);
}

void MPCrowdController::Despawned(NetworkRunner&, bool) {
    IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    // Clears the registration only if it is still this crowd, so one registered later is not
    // removed.
    if (locator != nullptr && locator->GetCrowd() == this)
        locator->RegisterCrowd(nullptr);
}

void MPCrowdController::Render() {
    NetworkRunner* runner = Runner();
    if (runner == nullptr || !runner->IsPlayer())
        return;  // a dedicated server plays no crowd
    TeamSide side = LocalPlayerTeamSide();
    // Must come before TeamRecord, which throws for an unknown side.
    if (side != TeamSide::Home && side != TeamSide::Away)
        return;
    MPTeamCrowdData record = TeamRecord(side);
    if (record.LastChangedTick == _cachedLastChangedTick)
        return;
    // Stored before the listeners run, so a listener that throws does not get the same reaction
    // again next frame. A record written at tick 120 is raised once, then compares equal.
    _cachedLastChangedTick = record.LastChangedTick;
    ReactionTriggerRequestedEvent.Invoke(record.Trigger);
}

}  // namespace orvo
