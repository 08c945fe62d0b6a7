/*
 * Builds the layer table the physics world consults before it tests a pair's shapes. Each row is a
 * bit mask of partners, and setting a pair writes both rows to keep the table symmetric. Building
 * from settings resolves layer names, checks that entries agree and fills a fresh matrix, so a bad
 * asset throws before the world's present matrix is replaced.
 */
#include "engine/physics/collision_matrix.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/layer_names.h"

namespace orvo {

ORVO_REGISTER(PhysicsSettings) {
    type.Field("manualStepping", &PhysicsSettings::manualStepping)
        .Field("collisions", &PhysicsSettings::collisions);
}

CollisionMatrix::CollisionMatrix() { SetAll(true); }

void CollisionMatrix::Set(int a, int b, bool collide) {
    if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) {
        throw std::invalid_argument("Layer pair " + std::to_string(a) + ", " + std::to_string(b) +
                                    " is outside 0 to 31.");
    }
    if (collide) {
        _rows[a] |= 1u << b;
        _rows[b] |= 1u << a;
    } else {
        _rows[a] &= ~(1u << b);
        _rows[b] &= ~(1u << a);
    }
}

void CollisionMatrix::SetAll(bool collide) { _rows.fill(collide ? ~0u : 0u); }

namespace {

// Callers use the result as an array index and a shift count, so the negative number of an unknown
// layer must not get through.
int RequireLayer(const std::string& name, const std::string& where) {
    int layer = LayerNames::NameToLayer(name);
    if (layer < 0) {
        throw std::invalid_argument("PhysicsSettings: " + where + " names the unknown layer \"" + name + "\".");
    }
    return layer;
}

}  // namespace

CollisionMatrix PhysicsSettings::BuildMatrix() const {
    // Kept apart from `rows` because an entry with an empty list collides with nothing, while a
    // layer without an entry objects to nothing.
    std::array<bool, CollisionMatrix::kLayers> listed{};
    std::array<std::uint32_t, CollisionMatrix::kLayers> rows{};
    for (const auto& [name, others] : collisions) {
        int layer = RequireLayer(name, "collisions");
        listed[layer] = true;
        for (const std::string& other : others) {
            rows[layer] |= 1u << RequireLayer(other, "the entry of " + name);
        }
    }
    CollisionMatrix matrix;
    for (int a = 0; a < CollisionMatrix::kLayers; ++a) {
        for (int b = a; b < CollisionMatrix::kLayers; ++b) {
            // With only layer 3 listed, naming 5, the pair 3-5 collides but 3-7 does not, although
            // 7 itself has no objection.
            bool aWants = !listed[a] || (rows[a] >> b & 1u) != 0;
            bool bWants = !listed[b] || (rows[b] >> a & 1u) != 0;
            if (listed[a] && listed[b] && aWants != bWants) {
                const std::string& lists = aWants ? LayerNames::LayerToName(a) : LayerNames::LayerToName(b);
                const std::string& omits = aWants ? LayerNames::LayerToName(b) : LayerNames::LayerToName(a);
                throw std::invalid_argument("PhysicsSettings: " + lists + " collides with " + omits + " but " +
                                            omits + " does not list " + lists + ".");
            }
            matrix.Set(a, b, aWants && bWants);
        }
    }
    return matrix;
}

}  // namespace orvo
