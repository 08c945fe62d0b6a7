/*
 * Scatters a crowd of figures over up to two mesh surfaces and turns them towards a target. Start
 * and Respawn turn the surfaces into samplers weighted by triangle area; SpawnAll then draws
 * points from them, rejects those too close to earlier ones, and gives each kept figure a rotation
 * and an animation. The draws come from the shared main random generator, so seeding has to come
 * before spawning. Placed normals and agents are matched by index when Update turns the figures
 * again during play, which is why Clear empties the lists together.
 */
#include "ui/screens/squad/reveal/character_reveal_crowd_spawner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/mesh.h"
#include "engine/scene/layer_names.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace orvo {

ORVO_REGISTER(CharacterRevealCrowdSpawner) {
    type.Field("crowdPrefab", &CharacterRevealCrowdSpawner::_crowdPrefab)
        .Field("celebrateOptions", &CharacterRevealCrowdSpawner::_celebrateOptions)
        .Field("meshFilter1", &CharacterRevealCrowdSpawner::_meshFilter1)
        .Field("submeshIndex1", &CharacterRevealCrowdSpawner::_submeshIndex1)
        .Field("meshFilter2", &CharacterRevealCrowdSpawner::_meshFilter2)
        .Field("submeshIndex2", &CharacterRevealCrowdSpawner::_submeshIndex2)
        .Field("countMode", &CharacterRevealCrowdSpawner::_countMode)
        .Field("totalCount", &CharacterRevealCrowdSpawner::_totalCount)
        .Field("agentsPerSquareMeter", &CharacterRevealCrowdSpawner::_agentsPerSquareMeter)
        .Field("minSeparation", &CharacterRevealCrowdSpawner::_minSeparation)
        .Field("alignToNormal", &CharacterRevealCrowdSpawner::_alignToNormal)
        .Field("randomYaw", &CharacterRevealCrowdSpawner::_randomYaw)
        .Field("yawJitterDegrees", &CharacterRevealCrowdSpawner::_yawJitterDegrees)
        .Field("surfaceOffset", &CharacterRevealCrowdSpawner::_surfaceOffset)
        .Field("lookAtTarget", &CharacterRevealCrowdSpawner::_lookAtTarget)
        .Field("lookAtTargets", &CharacterRevealCrowdSpawner::_lookAtTargets)
        .Field("followLookAtDuringPlay", &CharacterRevealCrowdSpawner::_followLookAtDuringPlay)
        .Field("yawOnlyLookAt", &CharacterRevealCrowdSpawner::_yawOnlyLookAt)
        .Field("fallbackToRandomYawWithoutTarget", &CharacterRevealCrowdSpawner::_fallbackToRandomYawWithoutTarget)
        .Field("randomizeFrameOffset", &CharacterRevealCrowdSpawner::_randomizeFrameOffset)
        .Field("seed", &CharacterRevealCrowdSpawner::_seed)
        .Field("crowdLayerName", &CharacterRevealCrowdSpawner::_crowdLayerName)
        .Field("applyLayerToChildren", &CharacterRevealCrowdSpawner::_applyLayerToChildren)
        .Field("forceLightProbesOff", &CharacterRevealCrowdSpawner::_forceLightProbesOff)
        .Field("silhouetteColor", &CharacterRevealCrowdSpawner::_silhouetteColor);
}

namespace {

// A vector too short to have a direction becomes exactly zero, which ComputeSpawnRotation reads as
// "no normal here".
glm::vec3 NormalisedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0);
}

/// The rotation that turns `from` onto `to` (both unit length).
glm::quat FromTo(const glm::vec3& from, const glm::vec3& to) {
    // Opposite vectors need their own case: the general formula below would give a quaternion of
    // length zero, which cannot be normalised. A half turn about any axis square to `from` does
    // the job, and the second cross product supplies one when `from` lies along x.
    const float d = glm::dot(from, to);
    if (d < -0.99999f) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
        if (glm::length(axis) < 0.00001f)
            axis = glm::cross(glm::vec3(0, 0, 1), from);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(from, to);
    // The sum (1 + cos, cross) points along the half-angle quaternion, so normalising it is enough
    // and no trigonometry is needed. For vectors at 90 degrees, d = 0 gives (1, c), which becomes
    // (0.707, 0.707c), a quarter turn about c.
    return glm::normalize(glm::quat(1 + d, c.x, c.y, c.z));
}

/// Looking along `forward` (z) with `up` as near up as it can be.
glm::quat FacingRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 right = glm::cross(up, f);
    // `up` parallel to `forward` leaves no sideways direction, so world z stands in for `up`.
    if (glm::length(right) < 0.00001f)
        right = glm::cross(glm::vec3(0, 0, 1), f);
    right = glm::normalize(right);
    // `forward` is kept exactly and `up` gives way: it is rebuilt square to the other two axes, so
    // a slanted `up` only tilts the figure around its facing.
    const glm::vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

}  // namespace

CharacterRevealCrowdSpawner::TriangleSampler::TriangleSampler(const Mesh& mesh, int submeshIndex) {
    _v = mesh.Positions();
    // Normals count only when there is one per vertex. Otherwise `_n` stays empty and Sample uses
    // the triangle's own face normal.
    if (mesh.Normals().size() == _v.size())
        _n = mesh.Normals();
    // The engine's meshes hold one index list: submesh 0, the whole mesh.
    (void)submeshIndex;
    // A mesh of another topology ends up with no triangles and no area, so it adds nothing to the
    // spawn total.
    _tris = mesh.Topology() == MeshTopology::Triangles ? mesh.Indices() : std::vector<std::uint32_t>{};
    _triCount = static_cast<int>(_tris.size() / 3);
    _cdf.resize(static_cast<std::size_t>(_triCount));
    for (int i = 0; i < _triCount; ++i) {
        const std::size_t base = static_cast<std::size_t>(i) * 3;
        float area = 0;
        // A triangle with an index beyond the vertices keeps its slot with zero area, so that
        // positions in `_cdf` still equal triangle numbers.
        if (_tris[base] < _v.size() && _tris[base + 1] < _v.size() && _tris[base + 2] < _v.size()) {
            const glm::vec3 a = _v[_tris[base]], b = _v[_tris[base + 1]], c = _v[_tris[base + 2]];
            area = 0.5f * glm::length(glm::cross(b - a, c - a));
        }
        _totalArea += area;
        // Running sums make the pick proportional to area: triangles of area 2, 1 and 3 are stored
        // as 2, 3, 6.
        _cdf[static_cast<std::size_t>(i)] = _totalArea;
    }
}

// Needs at least one triangle, which Sample checks first. With sums 2, 3, 6 and r = 0.4 the wanted
// value is 2.4, so triangle 1 is picked.
int CharacterRevealCrowdSpawner::TriangleSampler::PickTriangle(float r) const {
    const float wanted = r * _totalArea;
    // The first triangle whose running sum reaches the value: a zero-area one never does before its
    // neighbour, so it is never picked.
    auto it = std::lower_bound(_cdf.begin(), _cdf.end(), wanted);
    const int index = static_cast<int>(it - _cdf.begin());
    // Keeps the index in range should the wanted value exceed the last sum.
    return std::min(index, _triCount - 1);
}

void CharacterRevealCrowdSpawner::TriangleSampler::Sample(float r, float u, float v, glm::vec3& point,
                                                          glm::vec3& normal) const {
    if (_triCount == 0 || _totalArea <= 0) {
        point = glm::vec3(0);
        normal = glm::vec3(0, 1, 0);
        return;
    }
    const std::size_t base = static_cast<std::size_t>(PickTriangle(r)) * 3;
    // u and v span a parallelogram twice the triangle's size. Folding the far half back keeps the
    // points evenly spread without a redraw: (0.8, 0.6) becomes (0.2, 0.4).
    if (u + v > 1) {
        u = 1 - u;
        v = 1 - v;
    }
    const std::uint32_t ia = _tris[base], ib = _tris[base + 1], ic = _tris[base + 2];
    const glm::vec3 a = _v[ia], b = _v[ib], c = _v[ic];
    point = a + u * (b - a) + v * (c - a);
    // Uses the same weights as the point. The face normal is not unit length and blended normals
    // can shorten, hence the normalising that follows.
    normal = !_n.empty() ? _n[ia] + u * (_n[ib] - _n[ia]) + v * (_n[ic] - _n[ia]) : glm::cross(b - a, c - a);
    normal = NormalisedOrZero(normal);
}

void CharacterRevealCrowdSpawner::Start() {
    // A negative seed leaves the generator in its current state. Zero or more reseeds the shared
    // generator, which also affects whatever else draws from it.
    if (_seed >= 0)
        Random::Main().SetSeed(static_cast<std::uint32_t>(_seed));
    ResolveSurfaces();
    if (_surfaces.empty()) {
        Log::Error("ui", "[CrowdSpawner] No valid surface mesh found.");
        return;
    }
    SpawnAll();
}

// Reseeding here restarts the same sequence of draws as in Start when the seed is not negative.
// With no surfaces the total area is zero, and SpawnAll stops at that check.
void CharacterRevealCrowdSpawner::Respawn() {
    Clear();
    if (_seed >= 0)
        Random::Main().SetSeed(static_cast<std::uint32_t>(_seed));
    ResolveSurfaces();
    SpawnAll();
}

void CharacterRevealCrowdSpawner::ResolveSurfaces() {
    _surfaces.clear();
    // An empty slot or a renderer without a mesh is skipped, so one valid surface is enough.
    // Triangle areas are summed once here; a mesh changed afterwards is only measured again by
    // Respawn.
    for (auto [renderer, submesh] : {std::pair{&_meshFilter1, _submeshIndex1}, std::pair{&_meshFilter2, _submeshIndex2}}) {
        if (!*renderer)
            continue;
        const std::shared_ptr<Mesh>& mesh = (*renderer)->GetMesh();
        if (!mesh)
            continue;
        _surfaces.push_back({std::make_shared<TriangleSampler>(*mesh, submesh),
                             Ref<Transform>(&(*renderer)->GetSceneObject().GetTransform())});
    }
}

float CharacterRevealCrowdSpawner::SurfaceArea() const {
    float total = 0;
    for (const Surface& surface : _surfaces)
        total += surface.sampler->TotalArea();
    return total;
}

int CharacterRevealCrowdSpawner::TargetCount() const {
    if (_countMode == SpawnCountMode::TotalCount)
        return _totalCount;
    // Rounds down: an area of 12.5 at 3 agents per square metre gives 37.
    const double wanted = std::floor(static_cast<double>(SurfaceArea()) * _agentsPerSquareMeter);
    if (!std::isfinite(wanted) || wanted < 0)
        return 0;
    // The cap leaves room for the 20 attempts per figure that SpawnAll allows, so that the product
    // still fits an int.
    return static_cast<int>(std::min(wanted, static_cast<double>(std::numeric_limits<int>::max() / 20)));
}

void CharacterRevealCrowdSpawner::SpawnAll() {
    if (!_crowdPrefab) {
        Log::Error("ui", "[CrowdSpawner] crowdPrefab missing.");
        return;
    }
    if (_celebrateOptions.empty()) {
        Log::Error("ui", "[CrowdSpawner] celebrateOptions empty.");
        return;
    }
    const float total = SurfaceArea();
    // This check also guards the loop below, which takes `_surfaces.front()`: a positive total
    // means there is at least one surface.
    if (total <= 0) {
        Log::Error("ui", "[CrowdSpawner] Surfaces have zero area.");
        return;
    }
    const int target = TargetCount();
    _placedPointsWS.clear();
    _placedNormalsWS.clear();
    _placedPointsWS.reserve(static_cast<std::size_t>(std::max(target, 0)));
    // Rejected points use up attempts too, so a separation too wide for the surface ends the loop
    // instead of running forever. A target of 50 allows 1000 attempts.
    const long allowed = static_cast<long>(std::max(target, 1)) * 20;
    int layer = -1;
    if (!_crowdLayerName.empty()) {
        layer = LayerNames::NameToLayer(_crowdLayerName);
        // An unknown layer only warns; `layer` stays negative and the figures keep the layers of
        // the prefab.
        if (layer < 0)
            Log::Warning("ui", "[CrowdSpawner] Layer '{}' not found. Add it in Project Settings > Tags & Layers.",
                         _crowdLayerName);
    }
    SceneManager& scenes = GetSceneObject().Manager() != nullptr ? *GetSceneObject().Manager() : SceneManager::Main();
    Random& random = Random::Main();
    long attempts = 0;
    while (attempts < allowed && static_cast<int>(_placedPointsWS.size()) < target) {
        const float r = random.Value();
        const Surface* chosen = &_surfaces.front();
        float running = 0;
        for (const Surface& surface : _surfaces) {
            running += surface.sampler->TotalArea();
            // Picks a surface in proportion to its area: with areas 30 and 10, r = 0.8 gives 32,
            // which the first sum misses and the second reaches.
            if (running >= r * total) {
                chosen = &surface;
                break;
            }
        }
        glm::vec3 point, normal;
        // Separate declarations fix the order of the draws. As arguments of the call their order
        // would be left open by the language, and one seed could give different crowds.
        const float pick = random.Value(), u = random.Value(), v = random.Value();
        chosen->sampler->Sample(pick, u, v, point, normal);
        if (chosen->transform) {
            point = chosen->transform->TransformPoint(point);
            normal = NormalisedOrZero(chosen->transform->TransformDirection(normal));
        }
        ++attempts;
        if (_minSeparation > 0) {
            // Compares squared distances to avoid a root for each earlier point. A point exactly
            // at the minimum distance is accepted.
            const float limit = _minSeparation * _minSeparation;
            const bool crowded = std::any_of(_placedPointsWS.begin(), _placedPointsWS.end(), [&](const glm::vec3& p) {
                const glm::vec3 d = p - point;
                return glm::dot(d, d) < limit;
            });
            if (crowded)
                continue;
        }
        // The bare surface point is stored, without `_surfaceOffset`, so the separation is
        // measured on the surface itself.
        _placedPointsWS.push_back(point);
        _placedNormalsWS.push_back(normal);
        Ref<SceneObject> figure = scenes.Instantiate(*_crowdPrefab, &GetSceneObject());
        figure->SetActive(true);
        Transform& placed = figure->GetTransform();
        placed.SetPosition(point + normal * _surfaceOffset);
        placed.SetRotation(glm::quat(1, 0, 0, 0));
        if (layer >= 0) {
            if (_applyLayerToChildren)
                figure->SetLayerRecursively(layer);
            else
                figure->SetLayer(layer);
        }
        if (_forceLightProbesOff)
            for (Renderer* renderer : figure->GetComponentsInChildren<Renderer>(true))
                renderer->SetUsesLightProbes(false);
        placed.SetRotation(ComputeSpawnRotation(point, normal));
        CrowdAgent* agent = figure->GetComponent<CrowdAgent>();
        if (agent == nullptr) {
            Destroy(*figure);
            continue;
        }
        GiveAnimation(*agent);
        _agents.emplace_back(agent);
    }
    if (static_cast<int>(_placedPointsWS.size()) < target && _minSeparation > 0)
        Log::Warning("ui", "[CrowdSpawner] Spawned {}/{} with minSeparation={}. Reduce separation or density.",
                     _placedPointsWS.size(), target, _minSeparation);
}

void CharacterRevealCrowdSpawner::GiveAnimation(CrowdAgent& agent) {
    std::vector<const CrowdAnimationData*> matching;
    for (const CrowdAnimationData& option : _celebrateOptions)
        if (option.category == agent.Category)
            matching.push_back(&option);
    // With no clip of the agent's category, the whole list becomes the choice, so a figure is not
    // left without an animation.
    if (matching.empty())
        for (const CrowdAnimationData& option : _celebrateOptions)
            matching.push_back(&option);
    // SpawnAll refuses an empty list beforehand, but RerollAnimations can get here with one.
    if (matching.empty())
        return;
    agent.ApplyAnimation(matching[static_cast<std::size_t>(Random::Main().Range(static_cast<int>(matching.size())))],
                         _randomizeFrameOffset);
}

glm::quat CharacterRevealCrowdSpawner::ComputeSpawnRotation(const glm::vec3& point, const glm::vec3& normal) {
    const Transform* target = nullptr;
    float nearest = std::numeric_limits<float>::max();
    // The nearest live entry of the list wins, the earlier one on a tie. The single
    // `_lookAtTarget` counts only when the list yields nothing.
    for (const Ref<Transform>& candidate : _lookAtTargets) {
        if (!candidate)
            continue;
        const glm::vec3 d = candidate->Position() - point;
        const float distance = glm::dot(d, d);
        if (distance < nearest) {
            nearest = distance;
            target = candidate.Get();
        }
    }
    if (target == nullptr && _lookAtTarget)
        target = _lookAtTarget.Get();
    const glm::vec3 worldUp(0, 1, 0);
    const bool hasNormal = glm::length(normal) > 0;
    if (target == nullptr) {
        const glm::quat base = _alignToNormal && hasNormal ? FromTo(worldUp, normal) : glm::quat(1, 0, 0, 0);
        if (!(_fallbackToRandomYawWithoutTarget && _randomYaw))
            return base;
        const glm::vec3 axis = _alignToNormal && hasNormal ? normal : worldUp;
        // The yaw is applied after the alignment and about the same axis, so the figure turns on
        // the spot without leaning away from the surface.
        return glm::angleAxis(glm::radians(Random::Main().Range(0.0f, 360.0f)), axis) * base;
    }
    glm::vec3 d = target->Position() - point;
    glm::vec3 up;
    if (_yawOnlyLookAt) {
        // Dropping the height keeps the gaze level. A target straight above or below leaves no
        // heading, so world z is used.
        d.y = 0;
        if (glm::dot(d, d) < 0.000001f)
            d = glm::vec3(0, 0, 1);
        d = glm::normalize(d);
        up = _alignToNormal && hasNormal ? normal : worldUp;
    } else {
        if (hasNormal)
            d -= normal * glm::dot(d, normal);
        d = NormalisedOrZero(d);
        if (glm::dot(d, d) < 0.000001f)
            d = glm::cross(normal, worldUp);
        up = hasNormal ? normal : worldUp;
    }
    glm::quat base = FacingRotation(d, up);
    if (_yawJitterDegrees > 0)
        base = glm::angleAxis(glm::radians(Random::Main().Range(-_yawJitterDegrees, _yawJitterDegrees)), up) * base;
    return base;
}

void CharacterRevealCrowdSpawner::Update() {
    if (!_followLookAtDuringPlay)
        return;
    // A figure destroyed for lacking a CrowdAgent leaves its normal behind, and the indices no
    // longer pair up. World up then serves the whole crowd.
    const bool placedNormals = _placedNormalsWS.size() == _agents.size();
    for (std::size_t i = 0; i < _agents.size(); ++i) {
        if (!_agents[i])
            continue;
        Transform& transform = _agents[i]->GetSceneObject().GetTransform();
        transform.SetRotation(ComputeSpawnRotation(transform.Position(), placedNormals ? _placedNormalsWS[i] : glm::vec3(0, 1, 0)));
    }
    CrowdAgent::NoteMoved();  // the crowd's mesh is built from where the figures stand and face
}

void CharacterRevealCrowdSpawner::CrowdGroups(std::vector<Group>& groups) const {
    groups.clear();
    // Hands out the live agent list, not a copy, so it is valid only while this spawner exists,
    // and entries may have gone empty.
    groups.push_back({&_agents, _silhouetteColor, _silhouetteColor, true});
}

// The pointers lead into `_celebrateOptions` and are good only while that list is not resized.
std::vector<const CrowdAnimationData*> CharacterRevealCrowdSpawner::CrowdClips() const {
    std::vector<const CrowdAnimationData*> clips;
    for (const CrowdAnimationData& clip : _celebrateOptions)
        clips.push_back(&clip);
    return clips;
}

void CharacterRevealCrowdSpawner::RerollAnimations() {
    for (const Ref<CrowdAgent>& agent : _agents)
        if (agent)
            GiveAnimation(*agent);
}

// Agents already gone are skipped. `_surfaces` is kept; Respawn rebuilds it anyway.
void CharacterRevealCrowdSpawner::Clear() {
    for (const Ref<CrowdAgent>& agent : _agents)
        if (agent)
            Destroy(agent->GetSceneObject());
    _agents.clear();
    _placedPointsWS.clear();
    _placedNormalsWS.clear();
}

void CharacterRevealCrowdSpawner::OnDestroy() { Clear(); }

}  // namespace orvo
