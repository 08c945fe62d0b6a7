// The footballer's sliding tackle on the host: the launch towards an opponent's or the ball's predicted
// position (or straight on), and the resolution each time the sliding footballer touches another one.
#pragma once
#include <vector>

#include "engine/net/network_behaviour.h"
#include "engine/physics/contact_listener.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

class MPSoccerPlayer;

class MPSoccerPlayerTackle : public NetworkBehaviour, public ContactListener {
public:
    /// `targetId` names an opponent or the ball, or is empty; any other id is refused (nothing happens).
    void SlideTackle(NetworkBehaviourID targetId);
    /// Every footballer of the touched one's team within the impact radius is tackled.
    void SlideTacklePerformed(MPSoccerPlayer& target);
    /// While sliding: each contact with another footballer resolves the slide again, in the next tick.
    void OnContact(MPSoccerPlayer& other);

    /// Host: contacts reported by the physics step are kept by id and resolved in the tick.
    void OnCollisionEnter(const Collision& collision) override { QueueContact(collision); }
    void OnCollisionStay(const Collision& collision) override { QueueContact(collision); }
    std::uint8_t ContactCalls() const override { return CollisionEnterCall | CollisionStayCall; }
    void FixedUpdateNetwork() override;

private:
    MPSoccerPlayer& Player() const;
    void QueueContact(const Collision& collision);

    std::vector<const IReadOnlySoccerPlayer*> _tackledPlayersCache;
    std::vector<NetworkBehaviourID> _pendingContacts;
    mutable MPSoccerPlayer* _soccerPlayer = nullptr;

    ORVO_TYPE(MPSoccerPlayerTackle, NetworkBehaviour);
};

}  // namespace orvo
