// An outfield footballer's shooting, from the held Shoot input to the ball leaving the boot: the timing
// windows of the charge, the charge itself, the choice of shot kind, entering the shot state with the shot
// remembered until the kick, and at the kick the ball's shot with the opposing goalkeeper's save decision.
// Every decision is the host's; clients read the networked windows and records.
#pragma once
#include <memory>
#include <vector>

#include "engine/net/network_behaviour.h"
#include "match/core/shared/match_records.h"
#include "match/footballers/passing/queued_receive_ball_handler.h"
#include "match/footballers/shooting/queued_shot_data.h"
#include "match/footballers/shooting/shot_timing.h"

namespace orvo {

class IMatchBall;
class MPSoccerPlayer;
struct ArchetypeStats;
struct AssignableShots;

class MPSoccerPlayerShoot : public NetworkBehaviour, public IQueuedReceiveBallHandler {
public:
    float WeakShotMaxTiming() const { return _weakShotMaxTiming; }
    float CommonShotMaxTiming() const { return _commonShotMaxTiming; }
    float AwesomeMaxShotTiming() const { return _awesomeShotMaxTiming; }
    float AutoShotTiming() const { return _autoShotTiming; }
    ShotTimingWindows Windows() const;

    /// At the start of a Shoot charge: the windows from the shooting stat, only while holding the ball.
    void DetermineShotTimings();
    /// After entering ReceivingPass: the first-time windows, only while receiving the ball.
    void DetermineFirstTimeShotTimings();
    /// 0..1: for a first-time shot the progress of the incoming pass, otherwise the charge curve at the
    /// held time.
    float CalculateShotCharge(float accumulatedTime, bool isFirstTimeShot) const;
    ShotTimingQuality DetermineShotQuality(float charge, bool isFirstTimeShot) const;
    std::vector<AssignableShots*> DetermineValidShotTypes(const ShotData& shot) const;
    std::vector<AssignableShots*> DetermineValidQueuedShotTypes(const ShotData& shot) const;
    /// The first of the valid kinds, without making the list (the shot line's every frame).
    AssignableShots* FirstValidShotType(const ShotData& shot) const;

    /// The held or released Shoot input with its worked-out target: builds the shot, picks its kind and
    /// enters the shot state. False when the shot is refused (no kind fits, or the state refuses).
    bool StartShot(glm::vec3 shotTarget, float time);
    /// A prepared shot and kind (an ability's); first-time while the footballer is receiving the ball.
    bool StartShot(const ShotData& shot, AssignableShots* shotType);
    bool Shoot(const ShotData& shot, AssignableShots* shotType, bool isFirstTimeShot);
    /// The kick: the ball's shot, the opposing goalkeeper's save decision, the ball marked and his dive.
    void CompleteShot(const ShotData& shot, AssignableShots& shotType);

    /// The kick event of the shot animation: releases the queued ordinary shot.
    void OnBallKicked();
    /// The ball reached the footballer with a first-time shot queued: the shot, when the Shot state accepts.
    void OnPerformQueuedReceiveBallAction() override;
    void OnQueuedReceiveBallActionCancelled() override;
    void OnLosePossession();
    bool HasQueuedReceiveBallAction() const { return _queuedReceiveBallActionData.Get().IsCreated; }
    bool HasQueuedShot() const { return _queuedShotData.Get().IsCreated; }
    MPReceivedBallActionShotData QueuedShotData() const { return _queuedShotData; }
    MPReceivedBallActionShotData QueuedReceiveBallActionData() const { return _queuedReceiveBallActionData; }

    /// The archetype to shoot with instead of the footballer's own (tests, tools, abilities).
    void SetArchetypeStats(std::shared_ptr<const ArchetypeStats> archetype) { _archetype = std::move(archetype); }
    const ArchetypeStats& Archetype() const;
    MPSoccerPlayer& Player() const;

private:
    void SetWindows(const ShotTimingWindows& windows);
    /// The record's shooter found again through the runner.
    bool TryRebuild(const MPReceivedBallActionShotData& record, ShotData& shot) const;
    ShotData MakeShot(glm::vec3 target, ShotTimingQuality quality, float charge) const;

    Networked<float> _weakShotMaxTiming{0.2f};
    Networked<float> _commonShotMaxTiming{0.4f};
    Networked<float> _awesomeShotMaxTiming{0.8f};
    Networked<float> _autoShotTiming{0.9f};
    Networked<MPReceivedBallActionShotData> _queuedReceiveBallActionData;
    Networked<MPReceivedBallActionShotData> _queuedShotData;

    std::shared_ptr<const ArchetypeStats> _archetype;
    mutable MPSoccerPlayer* _player = nullptr;

    ORVO_TYPE(MPSoccerPlayerShoot, NetworkBehaviour);
};

}  // namespace orvo
