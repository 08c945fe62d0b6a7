// What a player needs of the ball it takes: the ball is the match core's; it changes its owner through this.
#pragma once
#include "engine/net/network_id.h"
#include "match/core/shared/match_enums.h"

namespace orvo {

class MPBasePlayer;

class IPossessableBall {
public:
    virtual ~IPossessableBall() = default;
    virtual NetworkBehaviourID BallId() const = 0;
    /// The previous holder, when another player, loses the ball (its LosePossession runs); with a player
    /// the ball becomes Possessed, without one it takes `state`.
    virtual void SetOwner(MPBasePlayer* player, BallState state) = 0;
};

}  // namespace orvo
