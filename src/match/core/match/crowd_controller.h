// The crowd's reactions as every peer hears them: the host writes one reaction per side into a replicated
// record, and each player peer raises the reaction of its own side once per distinct tick it was written.
// A second reaction written for a side in the same tick replaces the first.
#pragma once
#include <map>

#include "engine/core/event.h"
#include "engine/net/network_runner.h"
#include "match/core/match/match_relays.h"

namespace orvo {

/// One side's last requested reaction: 8 bytes.
struct MPTeamCrowdData {
    std::int32_t LastChangedTick = 0;  // 0: never
    CrowdReactionTrigger Trigger = CrowdReactionTrigger::None;
    bool operator==(const MPTeamCrowdData&) const = default;
    ORVO_STRUCT(MPTeamCrowdData)
};

class MPCrowdController : public NetworkBehaviour, public IGameplayCrowd, public ICrowdController {
public:
    // Host (IGameplayCrowd)
    void OnMatchEnter() override { RequestTriggerAudio(TeamSide::Both, CrowdReactionTrigger::MatchEnter); }
    void OnMatchExit() override { RequestTriggerAudio(TeamSide::Both, CrowdReactionTrigger::MatchExit); }
    /// Only a successful tackle between the two sides: the tackler's supporters cheer, the target's wince.
    void OnTacklePerformed(const TacklePerformedData& tackleData) override;
    void OnShotTaken(const IReadOnlyBasePlayer& shotTaker) override {
        RequestTriggerAudio(shotTaker.TeamSide(), CrowdReactionTrigger::FriendlyTookShot);
    }
    void OnBlockedShot(const IReadOnlyBasePlayer& shotTaker) override {
        RequestTriggerAudio(shotTaker.TeamSide(), CrowdReactionTrigger::OpponentBlockedShot);
    }
    /// Both: the home record, then the away one; a side other than Home, Away or Both changes nothing.
    void RequestTriggerAudio(TeamSide side, CrowdReactionTrigger trigger);

    // Player peers (ICrowdController)
    int AddReactionTriggerRequested(std::function<void(CrowdReactionTrigger)> listener) override;
    void RemoveReactionTriggerRequested(int listener) override;
    Event<CrowdReactionTrigger> ReactionTriggerRequestedEvent;
    MPTeamCrowdData TeamRecord(TeamSide side) const;

    void Spawned() override;
    void Despawned(NetworkRunner& runner, bool hasState) override;
    /// The per-frame check of the local side's record.
    void Render() override;

private:
    void UpdateTeamTrigger(Networked<MPTeamCrowdData>& record, CrowdReactionTrigger trigger);
    TeamSide LocalPlayerTeamSide();

    Networked<MPTeamCrowdData> _homeTeamCrowdData;
    Networked<MPTeamCrowdData> _awayTeamCrowdData;
    std::int32_t _cachedLastChangedTick = 0;
    TeamSide _cachedLocalPlayerTeamSide = TeamSide::None;
    int _nextListener = 1;
    std::map<int, Disposable> _listeners;

    ORVO_TYPE(MPCrowdController, NetworkBehaviour);
};

}  // namespace orvo
