/*
 * Drives the markers drawn on the pitch: a base disc with a movement ring, a tinted arrow, and a
 * circle with a line up to the ball. Setters and step methods only store state or switch objects
 * and materials, while the LateUpdate methods push the result to transforms and renderers. The
 * base marker needs Init before its ring can be drawn, and the arrow needs it before it can be
 * shown or tinted. Renderers may be absent, and the code then skips the work that needs them.
 */
#include "match/ball/markers/ground_markers.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace orvo {

ORVO_REGISTER(UIBaseGroundMarker) {}
ORVO_REGISTER(UIArrowMarker) {}
ORVO_REGISTER(UIBallGroundMarker) {
    type.Field("m_LineWidth", &UIBallGroundMarker::m_LineWidth)
        .Field("m_CircleYPos", &UIBallGroundMarker::m_CircleYPos);
}

namespace {
constexpr float ReleaseThreshold = 0.05f;
// Both speeds limit the change per second: over 0.02 s the direction moves by at most 0.3, and the
// magnitude takes 0.4 s to go from 0 to 1.
constexpr float DirectionSpeed = 15;    // per second
constexpr float MagnitudeSpeed = 2.5f;  // per second

// Lands exactly on the target once it is within one step, so the value neither overshoots nor
// trembles around it.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    glm::vec3 d = to - from;
    float len = glm::length(d);
    return len <= maxStep || len == 0 ? to : from + d / len * maxStep;
}
float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + (to > from ? maxStep : -maxStep);
}
}  // namespace

// Must run before SetHighlight, which picks materials by side. LateUpdate does nothing until the
// property block made here exists.
void UIBaseGroundMarker::Init(bool isUserTeamSide) {
    _isUserTeamSide = isUserTeamSide;
    _highlightMPB = std::make_unique<MaterialPropertyBlock>();
}

void UIBaseGroundMarker::SetVisible(bool isVisible) {
    GetSceneObject().SetActive(isVisible);
}

bool UIBaseGroundMarker::RingActive() const {
    return _movementHighlightMeshRenderer != nullptr &&
           _movementHighlightMeshRenderer->GetSceneObject().IsActiveSelf();
}

// A type without a case leaves the material empty: the disc keeps its present look, but the ring
// is still switched off.
void UIBaseGroundMarker::SetHighlight(MarkerHighlightType type) {
    std::shared_ptr<Material> material;
    switch (type) {
        case MarkerHighlightType::Default:
            material = _isUserTeamSide ? _matUserTeamDefaultHighlight : _matOpponentTeamDefaultHighlight;
            break;
        case MarkerHighlightType::Control:
            material = _isUserTeamSide ? _matUserTeamControlHighlight : _matOpponentTeamControlHighlight;
            break;
        case MarkerHighlightType::Pass:
            material = _isUserTeamSide ? _matUserTeamPassHighlight : _matOpponentTeamPassHighlight;
            break;
        case MarkerHighlightType::WallPass:
            material = _isUserTeamSide ? _matUserTeamWallPassHighlight : _matOpponentTeamWallPassHighlight;
            break;
        default:
            break;
    }
    // The ring belongs to the controlled player of the user's team only. Its active flag also
    // gates StepMovementHighlight.
    if (_movementHighlightMeshRenderer != nullptr)
        _movementHighlightMeshRenderer->GetSceneObject().SetActive(type == MarkerHighlightType::Control &&
                                                                   _isUserTeamSide);
    if (material && _baseMeshRenderer != nullptr)
        _baseMeshRenderer->SetSharedMaterial(material);
}

void UIBaseGroundMarker::UpdateMovementHighlight(glm::vec3 direction, float current, float previous) {
    StepMovementHighlight(direction, current, previous, Clock::Main().DeltaTime());
}

// Eases the stored direction and magnitude towards the input. Nothing advances while the ring is
// off, so it resumes from its last values.
void UIBaseGroundMarker::StepMovementHighlight(glm::vec3 direction, float current, float previous, float dt) {
    if (!RingActive())
        return;
    glm::vec3 target = direction * current;
    // True for the one call in which the input falls through the threshold; that call always eases
    // and never snaps.
    bool released =
        previous > ReleaseThreshold && current <= ReleaseThreshold && glm::length(target) <= ReleaseThreshold;
    // A sharp reversal snaps round and refills from zero instead of sweeping through the centre.
    // From (1, 0, 0), a target of (-0.8, 0, 0) snaps, while (-0.4, 0, 0) is eased.
    if (!released && glm::dot(target, _direction) < -0.5f) {
        _direction = target;
        _magnitude = 0;
        return;
    }
    _direction = MoveTowards(_direction, target, DirectionSpeed * dt);
    // Using the larger of the two values delays a fall by one call: going from 1 to 0 still aims
    // at 1, and the decay starts when previous is low as well.
    _magnitude = MoveTowards(_magnitude, std::max(current, previous), MagnitudeSpeed * dt);
}

// A stronger input lowers the value: 0 gives 1, 0.5 gives 0.7, and 1 or more gives 0.4.
float UIBaseGroundMarker::RingDot(float magnitude) {
    return 0.4f + 0.6f * std::clamp(1 - magnitude, 0.0f, 1.0f);
}

void UIBaseGroundMarker::LateUpdate() {
    if (_movementHighlightMeshRenderer == nullptr || !_highlightMPB)
        return;
    // The stored direction is in world space, so it is converted each frame to follow the marker's
    // own rotation.
    glm::vec3 local = GetSceneObject().GetTransform().InverseTransformDirection(_direction);
    _highlightMPB->SetVector("_Direction", glm::vec4(local, 0));
    _highlightMPB->SetFloat("_RingDot", RingDot(_magnitude));
    _movementHighlightMeshRenderer->SetPropertyBlock(*_highlightMPB);
}

void UIArrowMarker::Awake() {
    _baseLocalScale = GetSceneObject().GetTransform().LocalScale();
}

void UIArrowMarker::Init(orvo::TeamSide side) {
    _teamSide = side;
    if (_meshRenderer == nullptr)
        _meshRenderer = GetSceneObject().GetComponentInChildren<MeshRenderer>(true);
    if (_meshRenderer == nullptr)
        return;
    // Its own copy, so tinting one arrow leaves the others as they are.
    if (const std::shared_ptr<Material>& shared = _meshRenderer->SharedMaterial())
        _meshRenderer->SetSharedMaterial(shared->Clone());
    // The arrow starts hidden. Only the renderer is switched, here and in SetVisible, so the
    // object itself stays active.
    _meshRenderer->SetEnabled(false);
}

void UIArrowMarker::SetVisible(bool on) {
    if (_meshRenderer != nullptr)
        _meshRenderer->SetEnabled(on);
}

// Writes into the renderer's shared material, which is this arrow's own only because Init cloned
// it.
void UIArrowMarker::SetTint(Color color) {
    std::shared_ptr<Material> material = _meshRenderer != nullptr ? _meshRenderer->SharedMaterial() : nullptr;
    if (!material || !material->Has("_Color")) {
        Log::Warning("Match", "[UIArrowMarker] no _Color on {}", GetSceneObject().GetName());
        return;
    }
    material->SetColor("_Color", color);
}

void UIArrowMarker::SetScaleMultiplier(float multiplier) {
    Transform& transform = GetSceneObject().GetTransform();
    // A zero scale means none has been recorded yet, as when this is called before Awake. Scaling
    // from the base keeps calls from compounding: 1.5 twice is still 1.5.
    if (_baseLocalScale == glm::vec3(0))
        _baseLocalScale = transform.LocalScale();
    transform.SetLocalScale(_baseLocalScale * multiplier);
}

void UIArrowMarker::LateUpdate() {
    // Local x along world -x, local y along world -z, local z straight down.
    glm::mat3 axes(glm::vec3(-1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, -1, 0));
    // Sets the world rotation every frame, so the arrow lies flat however its parent turns. The
    // three axes form a right-handed set, which the conversion to a quaternion requires.
    GetSceneObject().GetTransform().SetRotation(glm::quat_cast(axes));
}

void UIBallGroundMarker::SetVisible(bool isVisible) {
    GetSceneObject().SetActive(isVisible);
}

// The circle sits directly below the ball at a fixed height, and the line joins the two.
void UIBallGroundMarker::UpdateUI(glm::vec3 ball) {
    glm::vec3 ground{ball.x, m_CircleYPos, ball.z};
    if (m_ObjCircle != nullptr)
        m_ObjCircle->GetTransform().SetPosition(ground);
    if (m_LineRenderer != nullptr)
        m_LineRenderer->SetPositions({ground, ball});
}

void UIBallGroundMarker::LateUpdate() {
    // Takes this object's own position as the ball's, so the object has to move with the ball.
    UpdateUI(GetSceneObject().GetTransform().Position());
}

}  // namespace orvo
