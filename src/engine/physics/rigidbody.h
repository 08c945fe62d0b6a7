// A body: the colliders on its object and below it move together and never report contacts among
// themselves. There is no solver: a body is always kinematic, moved by setting its transform.
#pragma once
#include "engine/scene/behaviour.h"

namespace orvo {

class Rigidbody : public Behaviour {
public:
    /// Always true: nothing integrates a body but the code that moves its transform.
    bool IsKinematic() const { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    ORVO_TYPE(Rigidbody, Behaviour);
};

}  // namespace orvo
