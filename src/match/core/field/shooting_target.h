// The ring that marks where a footballer aims: as wide as the ball, in his side's colour as the local
// person sees it.
#pragma once
#include "engine/core/ref.h"
#include "engine/render/components/line_renderer.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class ShootingTarget : public Behaviour {
public:
    int _circlePositionCount = 64;  // points of the ring's line, the last one closing it
    Ref<LineRenderer> _circleLine;

    /// Draws the ring of the ball's radius in the local y-z plane, coloured for the local person's side
    /// or the opponent's. Throws when the count leaves no point to close the ring with.
    void Initialize(bool isLocalUser);

    /// The ring's points for `count` points of radius `radius`: count - 1 distinct, then the first again.
    static std::vector<glm::vec3> RingPoints(int count, float radius);

    ORVO_TYPE(ShootingTarget, Behaviour);
};

}  // namespace orvo
