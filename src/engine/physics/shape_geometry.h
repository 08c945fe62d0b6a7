// World-space shapes and the tests between them: what the physics world compares each step.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace orvo {

enum class ColliderKind { Sphere, Capsule, Box };

/// One collider placed in the world. A sphere is a capsule whose segment has no length.
struct WorldShape {
    ColliderKind kind = ColliderKind::Sphere;
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.0f};  // box
    float radius = 0.0f;          // sphere and capsule
    glm::vec3 segmentA{0.0f};     // capsule: the ends of its core segment (both the centre for a sphere)
    glm::vec3 segmentB{0.0f};
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};

    static WorldShape Sphere(const glm::vec3& center, float radius);
    static WorldShape Capsule(const glm::vec3& a, const glm::vec3& b, float radius);
    static WorldShape Box(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents);
};

/// A sphere's world radius: `radius` times the largest axis of the object's (lossy) scale.
float SphereWorldRadius(const glm::vec3& scale, float radius);

/// A capsule under the object's (lossy) scale: its unit local axis, world radius (scaled by the larger of
/// the two other axes) and half the length of its core (none when the caps fill the height).
struct CapsuleForm {
    glm::vec3 localAxis{0.0f};
    float radius = 0.0f;
    float halfCore = 0.0f;
};
CapsuleForm CapsuleFormUnder(const glm::vec3& scale, float radius, float height, int direction);

/// Where two overlapping shapes touch: `point` lies between them, `normal` is a unit vector from b to a
/// (up when they share a centre), `depth` how far they overlap (metres).
struct ShapeContact {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0.0f;
};

/// Whether the shapes' world boxes overlap: the cheap test before the exact one, inline for the pair loop.
inline bool BoundsOverlap(const WorldShape& a, const WorldShape& b) {
    return a.boundsMin.x <= b.boundsMax.x && b.boundsMin.x <= a.boundsMax.x && a.boundsMin.y <= b.boundsMax.y &&
           b.boundsMin.y <= a.boundsMax.y && a.boundsMin.z <= b.boundsMax.z && b.boundsMin.z <= a.boundsMax.z;
}
/// True when the shapes touch or overlap (touching counts); fills `contact` then.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b, ShapeContact& contact);
/// The point of the shape nearest to `point`; the point itself when it is inside.
glm::vec3 ClosestPointOnShape(const WorldShape& shape, const glm::vec3& point);

glm::vec3 ClosestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point);
glm::vec3 ClosestPointOnBox(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents,
                            const glm::vec3& point);

}  // namespace orvo
