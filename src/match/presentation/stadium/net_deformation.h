// A goal net that gives when the ball comes to it: every frame the net's own material gets the ball's
// position and a ripple between 0 and 1 that swells while the ball is near the net, holds, then dies away;
// the net's shader bends the mesh from the two. The ball is found by name once the match has made it.
#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Collider;
class Material;
class Mesh;
class Renderer;

class NetDeformationController : public Behaviour {
public:
    static constexpr const char* kColliderPosProperty = "_ColliderPos";
    static constexpr const char* kNetRippleProperty = "_NetRipple";

    /// Looks for the ball's net-contact point ("GoalNetClothCollider" under "MPSoccerBall") unless it has it.
    void TryFindBall();
    /// The ripple for a ball `distance` metres from the nearest vertex, `seconds` after the last frame.
    void StepRipple(float distance, float seconds);

    float nearDistance = 2;           // metres: nearer than this the ball counts as near
    float rippleIncreaseSpeed = 3;    // a second, while near
    float rippleDecreaseSpeed = 1;    // a second, once near for the threshold
    float nearDurationThreshold = 1;  // seconds of nearness during which the ripple grows
    float nearTimer = 0;
    float netRipple = 0;
    bool drawDebug = false;
    Ref<Collider> ballCollider;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Task<> WaitForBall();
    /// The smallest distance from `point` to a net vertex in world space.
    float NearestVertexDistance(glm::vec3 point) const;
    void DrawDebug(glm::vec3 ball) const;

    std::shared_ptr<Material> deformMaterial;
    std::shared_ptr<Mesh> netMesh;
    std::vector<glm::vec3> localVerts;
    glm::vec3 clothNormalLocal{0};
    Ref<Renderer> rendererComp;

    ORVO_TYPE(NetDeformationController, Behaviour);
};

}  // namespace orvo
