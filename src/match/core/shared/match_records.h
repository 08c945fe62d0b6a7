// Records the match's events carry: a pass, a shot, the last goal, a camera shake.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/net/network_id.h"
#include "match/core/shared/match_enums.h"

namespace orvo {

class IReadOnlyBasePlayer;
class IReadOnlySoccerPlayer;

struct PassData {
    const IReadOnlyBasePlayer* Passer = nullptr;
    const IReadOnlySoccerPlayer* Receiver = nullptr;  // may be none
    double PassStartedTimeStamp = 0;                  // seconds of network time
    float TotalPassTime = 0;                          // seconds
    orvo::PassType PassType = PassType::Normal;
    bool LobbedPass() const { return PassType == PassType::Charged || PassType == PassType::Lob; }
};

struct ShotData {
    const IReadOnlySoccerPlayer* Player = nullptr;
    glm::vec3 shotDestination{0};
    ShotTimingQuality ShotQuality = ShotTimingQuality::Common;
    float Damage = 0;
    std::string Description;
    bool UseDefaultShotFX = true;
    glm::vec3 PlayerForward{1, 0, 0};
    float NormalizedCharge = 0;
};

/// The last goal, as the match status replicates it: a scoring side of None means no goal yet.
struct GoalScoredData {
    NetworkBehaviourID ScoringPlayer;
    TeamSide ScoringTeam = TeamSide::None;
    bool operator==(const GoalScoredData&) const = default;
    ORVO_STRUCT(GoalScoredData)
};

struct MPCameraShakeData {
    float Amplitude = 1;
    float Frequency = 8;
    float Duration = 0.5f;  // seconds
    ORVO_STRUCT(MPCameraShakeData)
};

}  // namespace orvo
