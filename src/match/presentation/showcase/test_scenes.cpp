/*
 * Drives three independent test behaviours: a deforming net, a tap-to-open box and two reacting
 * crowds. The net copies its mesh in Start, and each Update compares the sphere's position with
 * the previous one to move between contact, settling and rest, rebuilding the vertices from the
 * rest shape. The box counts taps and, after enough of them, shows its players through a delayed
 * routine. The crowds react in opposite ways to one key.
 */
#include "match/presentation/showcase/test_scenes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/input/input_system.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(AnimTestGoalNet) {
    type.Field("_meshF", &AnimTestGoalNet::_meshF)
        .Field("deformSphere", &AnimTestGoalNet::deformSphere)
        .Field("deformerRadius", &AnimTestGoalNet::deformerRadius)
        .Field("ballImpactCurve1", &AnimTestGoalNet::ballImpactCurve1)
        .Field("waveMagnitude", &AnimTestGoalNet::waveMagnitude)
        .Field("waveFrequencyA", &AnimTestGoalNet::waveFrequencyA)
        .Field("waveFrequencyB", &AnimTestGoalNet::waveFrequencyB)
        .Field("settleDuration", &AnimTestGoalNet::settleDuration)
        .Field("boundingWidth", &AnimTestGoalNet::boundingWidth)
        .Field("boundingHeight", &AnimTestGoalNet::boundingHeight)
        .Field("boundingDepth", &AnimTestGoalNet::boundingDepth);
}
ORVO_REGISTER(AnimGachaTest) {
    type.Field("anims", &AnimGachaTest::anims)
        .Field("playerAnims", &AnimGachaTest::playerAnims)
        .Field("players", &AnimGachaTest::players);
}
ORVO_REGISTER(CrowdAnimationTest) {
    type.Field("homeCrowd", &CrowdAnimationTest::homeCrowd).Field("awayCrowd", &CrowdAnimationTest::awayCrowd);
}

namespace {
constexpr float kContactEndsWithin = 0.2f;  // metres back along the push at which contact ends
constexpr int kTapsBeforeOpening = 3;

// Vectors of 1e-5 or shorter give zero rather than a division by almost nothing, so a sphere that
// has not moved yields no direction.
glm::vec3 NormalisedOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0);
}
}  // namespace

// ---- the processor-side goal net

void AnimTestGoalNet::Start() {
    MeshRenderer* renderer = _meshF.Get();
    // Leaving here keeps _mesh null, which makes every Update return early.
    if (renderer == nullptr || renderer->GetMesh() == nullptr)
        return;
    // A mesh of its own, so the shared one (and its GPU copy) is never touched.
    const Mesh& shared = *renderer->GetMesh();
    _mesh = std::make_shared<Mesh>(shared.Name() + " (deformed)");
    _mesh->SetPositions(shared.Positions());
    _mesh->SetNormals(shared.Normals());
    _mesh->SetUvs(shared.Uvs());
    _mesh->SetIndices(shared.Indices(), shared.Topology());
    renderer->SetMesh(_mesh);
    // The rest positions stay untouched from here on. The buffer and the weights get the same
    // length, because SetWeights and Displace index all three arrays together.
    _origVertices = shared.Positions();
    _bufferVerts = _origVertices;
    _weights.assign(_origVertices.size(), 0.0f);
}

// The bounds are half-sizes about the local origin: a boundingWidth of 3 accepts x from -3 to 3.
// The box is tested first to spare the scan over the vertices when the sphere is far away.
bool AnimTestGoalNet::CheckContact(glm::vec3 p) {
    _isInBoundingBox = std::fabs(p.x) <= boundingWidth && std::fabs(p.y) <= boundingHeight &&
                       std::fabs(p.z) <= boundingDepth;
    if (!_isInBoundingBox)
        return false;
    return std::any_of(_origVertices.begin(), _origVertices.end(),
                       [&](const glm::vec3& v) { return glm::distance(v, p) < deformerRadius; });
}

// Weights are taken once, at the moment of contact, from the rest vertices, and last through the
// settling until the next contact. The clamp keeps a curve that overshoots from moving a vertex
// further than the sphere itself.
void AnimTestGoalNet::SetWeights(glm::vec3 contact) {
    for (std::size_t i = 0; i < _origVertices.size(); ++i)
        _weights[i] = std::clamp(ballImpactCurve1.Evaluate(glm::distance(_origVertices[i], contact)), 0.0f, 1.0f);
}

void AnimTestGoalNet::Displace(bool movedByDeformer, float masterWeight) {
    const glm::vec3 pushed = deformSphere->LocalPosition() - _deformerContactStart;
    const glm::vec3 u = NormalisedOrZero(pushed);
    for (std::size_t i = 0; i < _origVertices.size(); ++i) {
        const float w = _weights[i];
        glm::vec3 v = _origVertices[i];
        if (movedByDeformer)
            v += pushed * w;
        v += u * w * waveMagnitude * std::sin(w * waveFrequencyA + _impactTime * waveFrequencyB) * masterWeight;
        _bufferVerts[i] = v;
    }
    _mesh->SetPositions(_bufferVerts);
}

void AnimTestGoalNet::Update() {
    Transform* sphere = deformSphere.Get();
    if (sphere == nullptr || _mesh == nullptr)
        return;
    const float seconds = Clock::Main().DeltaTime();
    const glm::vec3 p = sphere->LocalPosition();
    // On the first frame there is no earlier position, so the current one stands in and the
    // movement is zero.
    const glm::vec3 last = _hasLastPosition ? _deformerPos : p;
    if (_deformerContact) {
        // The wave's clock runs through contact and settling without being reset, so its phase
        // does not jump when one gives way to the other.
        _impactTime += seconds;
        Displace(true, 1);
        const bool inBox = std::fabs(p.x) <= boundingWidth && std::fabs(p.y) <= boundingHeight &&
                           std::fabs(p.z) <= boundingDepth;
        // Progress is measured from the position before contact, along the direction of the hit. A
        // sphere that went from x = 1.0 to 1.4 on contact ends it once it is back below x = 1.2,
        // or when it leaves the box.
        if (glm::dot(p - _deformerPreContactPos, _deformerContactDir) < kContactEndsWithin || !inBox) {
            _deformerContact = false;
            _settlingTimer = settleDuration;
        }
    } else {
        if (CheckContact(p)) {
            _deformerContact = true;
            // The position before the hit serves for the direction and the release test, while the
            // push in Displace starts from the position at the hit.
            _deformerPreContactPos = last;
            _deformerContactStart = p;
            _deformerContactDir = NormalisedOrZero(p - last);
            SetWeights(p);
        }
        // The timer simply goes on falling below zero once settled. With a duration of 1 s and
        // 0.25 s left the wave has a quarter of its strength; the check on the duration also keeps
        // the division from zero.
        _settlingTimer -= seconds;
        if (_settlingTimer > 0 && settleDuration > 0) {
            _impactTime += seconds;
            Displace(false, _settlingTimer / settleDuration);
        }
    }
    // Stored last, so that the comparison above sees the previous frame's position.
    _deformerPos = p;
    _hasLastPosition = true;
}

// ---- the gacha box

void AnimGachaTest::Start() {
    for (const Ref<SceneObject>& player : players)
        if (SceneObject* object = player.Get())
            object->SetActive(false);
}

void AnimGachaTest::Appear() {
    for (const Ref<Animator>& anim : anims)
        if (Animator* animator = anim.Get())
            animator->Play("Appear");
}

void AnimGachaTest::Tap() {
    ++tapCount;
    // The count is raised before this choice: taps 1 to 3 play "Tap", and the fourth and later
    // ones play "Open". Each of those later taps also starts its own delayed showing while the
    // behaviour is active.
    for (const Ref<Animator>& anim : anims)
        if (Animator* animator = anim.Get())
            animator->Play(tapCount <= kTapsBeforeOpening ? "Tap" : "Open", 0, 0.0f);
    if (tapCount > kTapsBeforeOpening && IsActiveAndEnabled())
        StartRoutine(ShowPlayersLater());
}

Task<> AnimGachaTest::ShowPlayersLater() {
    co_await Scheduler::Seconds(kShowPlayersDelay);
    ShowPlayers();
}

// The objects hidden in Start are switched on before their animators are told to play.
void AnimGachaTest::ShowPlayers() {
    for (const Ref<SceneObject>& player : players)
        if (SceneObject* object = player.Get())
            object->SetActive(true);
    for (const Ref<Animator>& anim : playerAnims)
        if (Animator* animator = anim.Get())
            animator->Play("Gacha");
}

// ---- the crowd's reactions

void CrowdAnimationTest::HandleKeys(const Keyboard& keys) {
    if (keys.WasPressedThisFrame(Key::P))
        GoalScored(true);
}

void CrowdAnimationTest::Update() {
    if (InputSystem* input = InputSystem::Main())
        HandleKeys(input->GetKeyboard());
}

void CrowdAnimationTest::GoalScored(bool isHomeTeam) {
    // The state names are hashed once here rather than for every animator in the crowds.
    const int celebrate = Animator::StringToHash("Celebrate"), conceded = Animator::StringToHash("Conceded");
    for (const Ref<Animator>& anim : homeCrowd)
        if (Animator* animator = anim.Get())
            animator->CrossFadeInFixedTime(isHomeTeam ? celebrate : conceded, kCrossFadeSeconds);
    for (const Ref<Animator>& anim : awayCrowd)
        if (Animator* animator = anim.Get())
            animator->CrossFadeInFixedTime(isHomeTeam ? conceded : celebrate, kCrossFadeSeconds);
}

}  // namespace orvo
