// A designer's bob for portraits and banners: the graphic stretches up and down from its bottom edge.
#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/behaviour.h"

namespace orvo {

class UIBob : public Behaviour {
public:
    float amplitude = 0.1f;  // of the height
    float speed = 2.0f;      // radians per second

protected:
    void Awake() override;
    void Update() override;

private:
    glm::vec3 originalScale{1.0f};
    ORVO_TYPE(UIBob, Behaviour);
};

}  // namespace orvo
