// The heat map's debug tiles drawn over the pitch: each visible tile a flat quad in its heat colour (the
// colour's alpha lets the grass show through) with its outline, lifted a little above the grass. Draws
// nothing while the heat map shows no debug layer, so it may sit on the heat map's object all match long.
#pragma once
#include <memory>

#include "engine/render/components/renderer.h"
#include "engine/render/line_batch.h"

namespace orvo {
class Mesh;
class Material;
}  // namespace orvo

namespace orvo::ai {

class Heatmap;

/// How far above the pitch the tiles lie, in metres.
inline constexpr float kHeatmapTileLift = 0.03f;

/// Rebuilds `mesh` as one quad per visible tile of `heatmap`, coloured per vertex; answers the tile count.
int BuildHeatmapDebugMesh(const Heatmap& heatmap, Mesh& mesh);

class HeatmapDebugView : public Renderer {
public:
    /// The heat map drawn; the one on this object when none is set.
    void SetHeatmap(const Heatmap* heatmap) { _heatmap = heatmap; }
    void CollectDrawItems(std::vector<DrawItem>& items) override;
    /// Tiles drawn in the last collected frame.
    int DrawnTiles() const { return _drawnTiles; }

private:
    const Heatmap* _heatmap = nullptr;
    std::shared_ptr<Mesh> _tiles;
    LineBatch _outlines;
    std::shared_ptr<Material> _tileMaterial, _lineMaterial;
    int _drawnTiles = 0;

    ORVO_TYPE(HeatmapDebugView, Renderer);
};

}  // namespace orvo::ai
