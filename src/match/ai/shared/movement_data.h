// The movement an AI asks of its footballer: a planar stick vector and a magnitude, turned into stick input
// by whichever controller steers the footballer.
#pragma once
#include <glm/vec3.hpp>

namespace orvo::ai {

struct MovementData {
    MovementData() = default;
    MovementData(glm::vec3 vector, float multiplier) : _movementVector(vector), _movementMultiplier(multiplier) {}

    /// x along world x, y along world z, z always 0; unit length from path or low-point movement.
    glm::vec3 MovementVector() const { return _movementVector; }
    /// 0 (stand still) to 1.
    float MovementMultiplier() const { return _movementMultiplier; }

    bool operator==(const MovementData&) const = default;

    glm::vec3 _movementVector{0.0f};
    float _movementMultiplier = 0.0f;
};

}  // namespace orvo::ai
