// Which object layers collide: a symmetric 32 x 32 table, and the settings asset it is authored in.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace orvo {

class CollisionMatrix {
public:
    static constexpr int kLayers = 32;

    /// Every layer collides with every layer.
    CollisionMatrix();

    /// False for a layer outside 0..31.
    bool Collides(int a, int b) const {
        return a >= 0 && a < kLayers && b >= 0 && b < kLayers && (_rows[a] >> b & 1u) != 0;
    }
    /// Sets both cells of the pair; throws std::invalid_argument for a layer outside 0..31.
    void Set(int a, int b, bool collide);
    void SetAll(bool collide);

private:
    std::array<std::uint32_t, kLayers> _rows;
};

/// The physics settings asset (settings/Singleton/PhysicsSettings.yaml).
///
/// `collisions` maps a layer name to every layer it collides with; a layer without an entry collides with
/// every layer that does not leave it out. Two entries must agree about each other.
class PhysicsSettings : public Object {
public:
    /// The world is stepped by hand (the network runner steps it once per update, on the host).
    bool manualStepping = true;
    std::map<std::string, std::vector<std::string>> collisions;

    /// Throws std::invalid_argument naming an unknown layer, or two entries that disagree.
    CollisionMatrix BuildMatrix() const;

    ORVO_TYPE(PhysicsSettings, Object);
};

}  // namespace orvo
