// Draws the whole crowd as one mesh: every spectator's few quads carry its seat as their position, its
// facing as their normal, its vertex number and its clip and phase in their uv, and the crowd shader moves
// each vertex by the offset the clip's position texture holds for that vertex and frame. The clips are
// baked (look by motion, frame by frame) on the first draw, so a peer that never renders bakes nothing.
// The mesh is rebuilt only when a spectator's clip or the quality tier changed.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/components/renderer.h"
#include "engine/render/material_description.h"
#include "engine/render/texture.h"
#include "match/presentation/stadium/crowd_agent.h"

namespace orvo {

/// What a crowd renderer on the same object draws: groups of spectators, each dressed in its colours, and
/// every clip they may play (the clips baked together). The match's crowd controller is one; the reveal
/// stage's spawner another.
class ICrowdSource {
public:
    struct Group {
        const std::vector<Ref<CrowdAgent>>* agents = nullptr;
        Color primary = Color::White();
        Color secondary = Color::White();
        /// Every part in `primary` (silhouettes); otherwise shirts mix the colours and heads show skin.
        bool plain = false;
    };
    virtual ~ICrowdSource() = default;
    /// Fills `groups` (emptied first) with the groups to draw.
    virtual void CrowdGroups(std::vector<Group>& groups) const = 0;
    virtual std::vector<const CrowdAnimationData*> CrowdClips() const = 0;
};

/// The baked clips: a position texture of one column per spectator vertex and one row per frame of each
/// clip, each texel the vertex's offset from its seat as a share of the clips' extent.
struct CrowdBake {
    std::shared_ptr<Texture2D> positions;
    glm::vec3 posMin{0}, posSize{1};
    int vertexCount = 0;
    int totalFrames = 0;
    int frameRate = 30;
    std::vector<const CrowdAnimationData*> clips;  // row block i holds clip i
    /// The spectator's quads at rest: per vertex, which body part and the colour slot it takes.
    std::vector<std::uint32_t> indices;

    int ClipIndex(const CrowdAnimationData* clip) const;
};

/// Triangles of one spectator at a quality level: fewer at the lowest.
int SpectatorTriangles(int qualityLevel);
/// Bakes every clip of the controller's lists for the spectator of that quality level.
CrowdBake BakeCrowd(const std::vector<const CrowdAnimationData*>& clips, int qualityLevel);

class CrowdRenderer : public Renderer {
public:
    void CollectDrawItems(std::vector<DrawItem>& items) override;
    /// The mesh as last built (null before the first draw).
    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }

    MaterialDescription material;

private:
    void Rebuild(const ICrowdSource& source);

    std::vector<ICrowdSource::Group> _groups;  // this frame's, kept so a frame allocates nothing

    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _material;
    CrowdBake _bake;
    std::uint64_t _builtChanges = 0;
    int _builtLevel = -1;
    std::size_t _builtAgents = 0;

    ORVO_TYPE(CrowdRenderer, Renderer);
};

}  // namespace orvo
