/*
 * Turns the heat map's debug slices into two draw items: a mesh of filled quads and a line mesh of
 * outlines. Both are rebuilt from the slices on every collection that has a debug layer on, while
 * the mesh object and materials are made once, on first need. Slices are read as they stand, so
 * the heat map's own update decides what appears.
 */
#include "match/ai/heatmap/heatmap_debug_view.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"
#include "match/ai/heatmap/heatmap.h"
#include "match/ai/heatmap/heatmap_debug_lines.h"

namespace orvo::ai {

ORVO_REGISTER(HeatmapDebugView) {}

// Tiles share no vertices, since neighbours differ in colour: each adds four vertices and six
// indices. With no visible tile the mesh still ends up empty rather than keeping its previous
// quads.
int BuildHeatmapDebugMesh(const Heatmap& heatmap, Mesh& mesh) {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    int tiles = 0;
    for (const HeatmapSlice& slice : heatmap.DebugSlices()) {
        if (!slice.visible) {
            continue;
        }
        const float halfX = slice.scale.x * 0.5f;
        const float halfZ = slice.scale.z * 0.5f;
        const glm::vec3 c = slice.position + glm::vec3(0, kHeatmapTileLift, 0);
        // Taken before the corners are pushed, so it is the tile's own index base: the second
        // visible tile starts at 4 and gets 4, 5, 6 and 4, 6, 7.
        const auto first = static_cast<std::uint32_t>(positions.size());
        for (glm::vec3 corner : {glm::vec3(-halfX, 0, -halfZ), glm::vec3(-halfX, 0, halfZ),
                                 glm::vec3(halfX, 0, halfZ), glm::vec3(halfX, 0, -halfZ)}) {
            positions.push_back(c + corner);
            normals.emplace_back(0, 1, 0);
            colors.emplace_back(slice.color.x, slice.color.y, slice.color.z, slice.color.w);
        }
        // Counter-clockwise seen from above.
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        ++tiles;
    }
    mesh.Clear();
    mesh.SetPositions(std::move(positions));
    mesh.SetNormals(std::move(normals));
    mesh.SetColors(std::move(colors));
    mesh.SetIndices(std::move(indices));
    return tiles;
}

void HeatmapDebugView::CollectDrawItems(std::vector<DrawItem>& items) {
    const Heatmap* heatmap = _heatmap != nullptr ? _heatmap : GetSceneObject().GetComponent<Heatmap>();
    // Reset ahead of the early return, so DrawnTiles answers 0 while the view is off.
    _drawnTiles = 0;
    if (heatmap == nullptr || heatmap->DebugLayers() == HeatmapLayer::None) {
        return;
    }
    if (!_tiles) {
        _tiles = std::make_shared<Mesh>("HeatmapTiles");
        _tileMaterial = Material::Create("Orvo/Unlit", "HeatmapTiles");
        _tileMaterial->blend = BlendMode::Alpha;
        _tileMaterial->cull = CullMode::Off;
        _tileMaterial->depthWrite = false;
        _tileMaterial->SetMainColor(Color::White());  // the vertices carry the heat colours
        _lineMaterial = Material::Create("Orvo/Unlit", "HeatmapOutlines");
        _lineMaterial->SetMainColor(Color::White());
    }
    _drawnTiles = BuildHeatmapDebugMesh(*heatmap, *_tiles);
    if (_drawnTiles == 0) {
        return;
    }
    _outlines.Clear();
    AddHeatmapDebugLines(*heatmap, _outlines);
    const int layer = GetSceneObject().Layer();
    // The items hold plain pointers into this component's members. The identity matrix leaves the
    // vertices where the slices put them, whatever this object's transform, and the outlines sort
    // one step after the tiles.
    items.push_back({_tiles.get(), _tileMaterial.get(), BlockOrNull(), glm::mat4(1), layer, _sortingOrder});
    items.push_back({_outlines.GetMesh().get(), _lineMaterial.get(), BlockOrNull(), glm::mat4(1), layer,
                     _sortingOrder + 1});
}

}  // namespace orvo::ai
