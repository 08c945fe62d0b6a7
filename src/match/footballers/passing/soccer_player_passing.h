// The footballer's passing component on the host: passes to a team-mate (along the ground or off a wall),
// lobs, passes into space, and the first-time pass queued while a pass is still on its way to the footballer.
#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/net/network_behaviour.h"
#include "match/core/shared/match_enums.h"
#include "match/footballers/passing/queued_receive_ball_handler.h"

namespace orvo {

class MPSoccerPlayer;
class NetworkRunner;

/// A queued first-time pass; the empty record (all zero) means nothing is queued.
struct MPReceiveBallActionPassData {
    bool IsCreated = false;
    NetworkBehaviourID Target;  // the receiving team-mate, or none for a pass into space
    glm::vec3 Direction{0};     // unit, towards the target; without one the raw stick input as (x, y, 0)

    bool TryGetTargetPlayer(const NetworkRunner& runner, MPSoccerPlayer*& footballer) const;
    ORVO_STRUCT(MPReceiveBallActionPassData);
};

class MPSoccerPlayerPassing : public NetworkBehaviour, public IQueuedReceiveBallHandler {
public:
    /// To a team-mate; off a wall when one of the walls is set. Queued while the passer still receives.
    void Pass(MPSoccerPlayer* passingTarget, PassType passType, std::optional<float> xWall,
              std::optional<float> zWall);
    /// Without a receiver: a lob, or a pass into space along the stick (its facing for an idle stick).
    void Pass(glm::vec2 rawInput, PassType passType);
    /// (raw.x, |raw| x LobPassUpFactor, raw.y) normalised.
    glm::vec3 CalculateLobPassDirection(glm::vec2 rawInput) const;

    void OnPerformQueuedReceiveBallAction() override;
    void OnQueuedReceiveBallActionCancelled() override {
        _queuedReceiveBallActionData = MPReceiveBallActionPassData{};
    }
    MPReceiveBallActionPassData QueuedPass() const { return _queuedReceiveBallActionData; }

private:
    MPSoccerPlayer& Player() const;
    bool IsInFirstTimePassBuildUp() const;
    void QueueReceiveBallAction(const MPSoccerPlayer* target, glm::vec3 direction);
    void TargetPass(MPSoccerPlayer& target, bool charged, std::optional<float> xWall,
                    std::optional<float> zWall);
    void MissedPass(glm::vec2 direction, bool charged);
    void LobPass(glm::vec2 rawInput);

    Networked<MPReceiveBallActionPassData> _queuedReceiveBallActionData;
    mutable MPSoccerPlayer* _soccerPlayer = nullptr;

    ORVO_TYPE(MPSoccerPlayerPassing, NetworkBehaviour);
};

}  // namespace orvo
