// Replicates a player's position and facing: the host writes them after each tick's movement, every other
// peer shows them, interpolated between the snapshots it has, each rendered frame.
#pragma once
#include "engine/net/network_behaviour.h"

namespace orvo {

class MPPlayerTransformSync : public NetworkBehaviour {
public:
    /// After the movement, so the tick's last move is what goes out.
    int ExecutionOrder() const override { return 100; }
    void Spawned() override;
    void FixedUpdateNetwork() override;
    void Render() override;

private:
    void Capture();

    Networked<glm::vec3> _position;
    Networked<glm::vec3> _forward{glm::vec3(0, 0, 1)};

    ORVO_TYPE(MPPlayerTransformSync, NetworkBehaviour);
};

}  // namespace orvo
