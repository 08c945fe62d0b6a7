// Scatters crowd figures over one or two surface meshes of the reveal stage: area-weighted points on the
// triangles, kept a minimum distance apart, each figure standing along the surface's normal and facing the
// nearest look-at target (or a random heading without one), each given one of the celebration clips.
// Figures are placed once, when the stage is created; the attempts are bounded (20 per wanted figure).
// A crowd renderer beside the spawner draws them, each playing its baked clip, as silhouettes of one colour.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "match/presentation/stadium/crowd_agent.h"
#include "match/presentation/stadium/crowd_renderer.h"

namespace orvo {

class Mesh;
class MeshRenderer;
class Transform;

enum class SpawnCountMode { TotalCount = 0, DensityPerSquareMeter = 1 };
ORVO_ENUM(SpawnCountMode, TotalCount, DensityPerSquareMeter)

class CharacterRevealCrowdSpawner : public Behaviour, public ICrowdSource {
public:
    /// Area-weighted points on a mesh's triangles (or on one submesh's).
    class TriangleSampler {
    public:
        TriangleSampler(const Mesh& mesh, int submeshIndex);
        int TriangleCount() const { return _triCount; }
        float TotalArea() const { return _totalArea; }
        /// The triangle whose running area first reaches `r` × the total (r in [0, 1]).
        int PickTriangle(float r) const;
        /// A point and its normal, from three uniform draws in [0, 1].
        void Sample(float r, float u, float v, glm::vec3& point, glm::vec3& normal) const;

    private:
        std::vector<glm::vec3> _v, _n;
        std::vector<std::uint32_t> _tris;
        std::vector<float> _cdf;
        int _triCount = 0;
        float _totalArea = 0;
    };

    /// The figures, all in `_silhouetteColor`.
    void CrowdGroups(std::vector<Group>& groups) const override;
    std::vector<const CrowdAnimationData*> CrowdClips() const override;

    void Respawn();
    void RerollAnimations();
    void Clear();
    const std::vector<Ref<CrowdAgent>>& Agents() const { return _agents; }
    const std::vector<glm::vec3>& PlacedPoints() const { return _placedPointsWS; }
    float SurfaceArea() const;
    int TargetCount() const;
    glm::quat ComputeSpawnRotation(const glm::vec3& point, const glm::vec3& normal);

    // Authored.
    Ref<SceneObject> _crowdPrefab;
    std::vector<CrowdAnimationData> _celebrateOptions;
    Ref<MeshRenderer> _meshFilter1, _meshFilter2;
    int _submeshIndex1 = -1, _submeshIndex2 = -1;
    SpawnCountMode _countMode = SpawnCountMode::DensityPerSquareMeter;
    int _totalCount = 50;
    float _agentsPerSquareMeter = 2;
    float _minSeparation = 0;
    bool _alignToNormal = true;
    bool _randomYaw = true;
    float _yawJitterDegrees = 8;
    float _surfaceOffset = 0.01f;
    Ref<Transform> _lookAtTarget;
    std::vector<Ref<Transform>> _lookAtTargets;
    bool _followLookAtDuringPlay = false;
    bool _yawOnlyLookAt = true;
    bool _fallbackToRandomYawWithoutTarget = true;
    bool _randomizeFrameOffset = true;
    int _seed = -1;
    std::string _crowdLayerName = "CharacterReveal";
    bool _applyLayerToChildren = true;
    bool _forceLightProbesOff = true;
    Color _silhouetteColor = Color(0.08f, 0.1f, 0.22f);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ResolveSurfaces();
    void SpawnAll();
    void GiveAnimation(CrowdAgent& agent);

    struct Surface {
        std::shared_ptr<TriangleSampler> sampler;
        Ref<Transform> transform;
    };
    std::vector<Ref<CrowdAgent>> _agents;
    std::vector<glm::vec3> _placedPointsWS, _placedNormalsWS;
    std::vector<Surface> _surfaces;
    ORVO_TYPE(CharacterRevealCrowdSpawner, Behaviour);
};

}  // namespace orvo
