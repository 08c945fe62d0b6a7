#include "engine/physics/rigidbody.h"

#include "engine/physics/physics_world.h"

namespace orvo {

ORVO_REGISTER(Rigidbody) {}

// Colliders look their body up when they are entered; a body that comes or goes makes them look again.
void Rigidbody::OnEnable() {
    if (SceneManager* scenes = Manager()) {
        PhysicsWorld::Of(*scenes).MarkBodiesChanged();
    }
}

void Rigidbody::OnDisable() {
    if (SceneManager* scenes = Manager()) {
        PhysicsWorld::Of(*scenes).ForgetBody(*this);
    }
}

}  // namespace orvo
