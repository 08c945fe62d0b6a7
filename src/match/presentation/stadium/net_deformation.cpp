/*
 * Feeds a net's material the ball's position and a ripple, worked out from the distance between
 * the ball and the net's vertices. Awake caches the renderer, material and vertex positions and
 * looks for the ball; if it is not there yet, Start launches a routine that goes on searching.
 * Update then measures the distance, lets StepRipple move the ripple and writes the results, and
 * it does nothing while any of these is missing. The vertices are a copy taken in Awake, so
 * distances are to the net at rest, not as the shader bends it.
 */
#include "match/presentation/stadium/net_deformation.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/physics/collider.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/debug_draw.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(NetDeformationController) {
    type.Field("nearDistance", &NetDeformationController::nearDistance)
        .Field("rippleIncreaseSpeed", &NetDeformationController::rippleIncreaseSpeed)
        .Field("rippleDecreaseSpeed", &NetDeformationController::rippleDecreaseSpeed)
        .Field("nearDurationThreshold", &NetDeformationController::nearDurationThreshold)
        .Field("drawDebug", &NetDeformationController::drawDebug)
        .Field("ballCollider", &NetDeformationController::ballCollider);
}

namespace {
constexpr double kBallSearchInterval = 3;  // seconds between searches for the ball
}  // namespace

void NetDeformationController::Awake() {
    Renderer* renderer = GetSceneObject().GetComponent<Renderer>();
    rendererComp = Ref<Renderer>(renderer);
    if (auto* mesh = dynamic_cast<MeshRenderer*>(renderer)) {
        deformMaterial = mesh->GetMaterial();
        netMesh = mesh->GetMesh();
    }
    TryFindBall();
    if (netMesh != nullptr) {
        localVerts = netMesh->Positions();
        clothNormalLocal = -GetTransform().Right();
    }
}

void NetDeformationController::Start() {
    if (ballCollider.Get() == nullptr)
        StartRoutine(WaitForBall());
}

Task<> NetDeformationController::WaitForBall() {
    while (ballCollider.Get() == nullptr) {
        TryFindBall();
        // The wait also follows a successful search; the loop then ends at its next check.
        co_await Scheduler::Seconds(kBallSearchInterval);
    }
}

void NetDeformationController::TryFindBall() {
    if (ballCollider.Get() != nullptr)
        return;
    SceneManager* scenes = Manager() != nullptr ? Manager() : &SceneManager::Main();
    SceneObject* ball = scenes->Find("MPSoccerBall");
    SceneObject* contact = ball != nullptr ? ball->FindChild("GoalNetClothCollider") : nullptr;
    if (contact != nullptr)
        ballCollider = Ref<Collider>(contact->GetComponent<Collider>());
}

float NetDeformationController::NearestVertexDistance(glm::vec3 point) const {
    const glm::mat4 toWorld = rendererComp->GetTransform().LocalToWorldMatrix();
    // Vertices are taken to world space first, so the object's scale counts in the distance. With
    // no vertices the answer would be infinity, which Update's empty check rules out.
    float nearest = std::numeric_limits<float>::infinity();
    for (const glm::vec3& vertex : localVerts)
        nearest = std::min(nearest, glm::distance(point, glm::vec3(toWorld * glm::vec4(vertex, 1))));
    return nearest;
}

void NetDeformationController::StepRipple(float distance, float seconds) {
    // nearTimer counts one unbroken stay near the net. Leaving clears it and drops the ripple to 0
    // at once, so only a fresh approach can swell the ripple again. With the default values and
    // steps of 0.25 seconds near the net, the ripple goes 0.75, 1, 1; at the fourth step the timer
    // reaches 1 and it falls 0.75, 0.5, 0.25, 0, though the ball is still near. A distance equal
    // to nearDistance counts as away.
    if (distance < nearDistance) {
        nearTimer += seconds;
    } else {
        nearTimer = 0;
        netRipple = 0;
    }
    if (distance < nearDistance && nearTimer < nearDurationThreshold)
        netRipple += seconds * rippleIncreaseSpeed;
    else
        netRipple -= seconds * rippleDecreaseSpeed;
    netRipple = std::clamp(netRipple, 0.0f, 1.0f);
}

void NetDeformationController::Update() {
    Collider* ball = ballCollider.Get();
    if (ball == nullptr || deformMaterial == nullptr || netMesh == nullptr || localVerts.empty() ||
        rendererComp.Get() == nullptr)
        return;
    const glm::vec3 position = ball->GetTransform().Position();
    deformMaterial->SetVector(kColliderPosProperty, glm::vec4(position, 0));
    const float distance = NearestVertexDistance(position);
    StepRipple(distance, Clock::Main().DeltaTime());
    // Away from the net the shader gets a zero vector in place of the position written above.
    if (distance >= nearDistance)
        deformMaterial->SetVector(kColliderPosProperty, glm::vec4(0));
    deformMaterial->SetFloat(kNetRippleProperty, netRipple);
    if (drawDebug)
        DrawDebug(position);
}

// The ball as a red cross, each vertex as a cyan tick, and the cloth's normal in yellow from the vertices'
// middle.
void NetDeformationController::DrawDebug(glm::vec3 ball) const {
    const glm::mat4 toWorld = rendererComp->GetTransform().LocalToWorldMatrix();
    const Color red(1, 0, 0, 1), cyan(0, 1, 1, 1), yellow(1, 0.92156863f, 0.015686275f, 1);
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 arm(0);
        arm[axis] = 0.25f;
        DebugDraw::Line(ball - arm, ball + arm, red);
    }
    glm::vec3 middle(0);
    for (const glm::vec3& vertex : localVerts) {
        const glm::vec3 world(toWorld * glm::vec4(vertex, 1));
        DebugDraw::Line(world - glm::vec3(0, 0.01f, 0), world + glm::vec3(0, 0.01f, 0), cyan);
        middle += world;
    }
    // Update has already returned if there are no vertices, so the count is not zero here.
    middle /= static_cast<float>(localVerts.size());
    // The w of 0 leaves out the matrix's translation, as a direction needs, and normalising
    // removes its scale, so the line is 0.5 long.
    const glm::vec3 normal = glm::normalize(glm::vec3(toWorld * glm::vec4(clothNormalLocal, 0)));
    DebugDraw::Line(middle, middle + normal * 0.5f, yellow);
}

}  // namespace orvo
