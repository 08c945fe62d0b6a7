/*
 * Reduces a canvas's draw items to fewer draws without changing what covers what. Merge gives each
 * item a key shared by items that draw alike, and world bounds; AssignDepths turns overlaps into
 * depths; sorting by depth and key then puts the mergeable items side by side. Each such group is
 * baked into one pooled mesh, while a lone item passes through with its own. The output points
 * into the pool and into the input's resources, so it is valid only until the next Merge and while
 * those resources live.
 */
#include "engine/ui/canvas_batching.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace orvo {
namespace {

/// A material's colour and texture, read by name once for the items that share it.
struct MaterialLook {
    // The material last looked up. Neighbouring items often share one, and a match skips both
    // lookups by name.
    const Material* material = nullptr;
    Color tint = Color::White();
    const Texture* texture = nullptr;
};

/// The item's colour multiplier and texture, or false when its property block holds more than those.
bool Simple(const DrawItem& item, Color& tint, const Texture*& texture, MaterialLook& last) {
    // Merging joins vertex and index lists, which works here for triangle meshes only.
    if (!item.mesh || !item.material || item.mesh->Topology() != MeshTopology::Triangles)
        return false;
    if (last.material != item.material) {
        last.material = item.material;
        last.tint = item.material->GetColor("_Color", Color::White());
        last.texture = item.material->GetTexture("_MainTex").get();  // the material keeps it
    }
    tint = last.tint;
    texture = last.texture;
    if (item.block) {
        // A merged draw carries one texture and bakes the colour into its vertices; it has no
        // place for other values that differ by item, so such an item stays alone.
        for (const auto& [name, value] : item.block->Values())
            if (name != "_Color" && name != "_MainTex")
                return false;
        tint = item.block->GetColor("_Color", tint);
        if (std::shared_ptr<Texture> overriding = item.block->GetTexture("_MainTex"))
            texture = overriding.get();
    }
    return true;
}

bool DrawAlike(const DrawItem& a, const Texture* aTexture, const DrawItem& b, const Texture* bTexture) {
    // One draw can have only one value for each of these. The tint is left out because it goes
    // into the vertex colours.
    return a.material == b.material && aTexture == bTexture && a.clip == b.clip && a.stencil == b.stencil &&
           a.stencilRef == b.stencilRef && a.stencilShow == b.stencilShow && a.layer == b.layer;
}

/// The shared quad material over a white texture (or none) draws a plain colour: the colour material gives
/// the same pixels without a texture fetch. Other values of the block are not read by either shader.
void DrawPlainColourWithoutTexture(DrawItem& item) {
    static const Material* const quad = Graphic::QuadMaterial().get();
    static const Material* const colour = Graphic::ColorQuadMaterial().get();
    if (item.material != quad)
        return;
    const Texture* texture = quad->GetTexture("_MainTex").get();
    if (item.block)
        if (std::shared_ptr<Texture> overriding = item.block->GetTexture("_MainTex"))
            texture = overriding.get();
    if (texture == nullptr || texture == Texture2D::White().get())
        item.material = colour;
}

}  // namespace

void CanvasBatcher::AssignDepths(glm::vec4 all) {
    // Earlier items are found through a grid over the items' bounds, so that each item is tested only
    // against those that share a cell with it, each once.
    constexpr int kCells = 16;
    const glm::vec2 low(all.x, all.y);
    // The lower bound avoids dividing by zero when all items lie on one line or none has a mesh.
    const glm::vec2 cell = glm::max((glm::vec2(all.z, all.w) - low) / float(kCells), glm::vec2(1e-3f));
    _cells.resize(kCells * kCells);
    for (auto& listed : _cells)
        listed.clear();
    // For each entry, the last later entry tested against it. Zero is a valid index, so the
    // largest value stands for "not tested yet".
    _seen.assign(_entries.size(), std::numeric_limits<std::size_t>::max());
    auto range = [&](float from, float to, int axis) {
        // Clamping keeps the far edge in the grid: with cells of 80 starting at 0, an edge at 1280
        // gives cell 16, which becomes 15.
        const int first =
            std::clamp(static_cast<int>(std::floor((from - low[axis]) / cell[axis])), 0, kCells - 1);
        const int last =
            std::clamp(static_cast<int>(std::floor((to - low[axis]) / cell[axis])), 0, kCells - 1);
        return std::pair<int, int>(first, last);
    };
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = _entries[i];
        if (entry.bounds.x > entry.bounds.z)
            continue;  // no mesh: overlaps nothing
        const auto [x0, x1] = range(entry.bounds.x, entry.bounds.z, 0);
        const auto [y0, y1] = range(entry.bounds.y, entry.bounds.w, 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                std::vector<std::size_t>& listed = _cells[static_cast<std::size_t>(y * kCells + x)];
                for (std::size_t j : listed) {
                    // Two items may share several cells; the mark saves testing the pair again.
                    if (_seen[j] == i)
                        continue;
                    _seen[j] = i;
                    const Entry& below = _entries[j];
                    // The comparisons are strict, so items that only touch along an edge don't
                    // overlap and may share a depth.
                    bool overlap = below.bounds.x < entry.bounds.z && entry.bounds.x < below.bounds.z &&
                                   below.bounds.y < entry.bounds.w && entry.bounds.y < below.bounds.w;
                    // An alike item may stay level with the one below, as the merged mesh keeps
                    // their order; anything else must go one higher. Panel, label on it, second
                    // panel apart, label on that get depths 0, 1, 0, 1, so four items become two
                    // draws.
                    if (overlap)
                        entry.depth = std::max(
                            entry.depth, below.depth + (entry.key >= 0 && entry.key == below.key ? 0 : 1));
                }
                // Listed after the tests, so an entry meets only earlier ones and never itself.
                listed.push_back(i);
            }
    }
}

CanvasBatcher::Batch& CanvasBatcher::NextBatch() {
    // The pool grows to the largest number of batches needed and is reused by later merges. Meshes
    // and blocks are held by pointer, so those already handed out stay put when the vector grows.
    if (_used == _batches.size())
        _batches.push_back(
            Batch{std::make_unique<Mesh>("Canvas batch"), std::make_unique<MaterialPropertyBlock>()});
    return _batches[_used++];
}

void CanvasBatcher::Merge(const std::vector<DrawItem>& items, std::vector<DrawItem>& out) {
    out.clear();
    _used = 0;
    // Each item gets a depth: above every earlier item it overlaps, level with one that draws alike. Items
    // are then drawn by depth, so that the alike ones of one depth, which cannot cover each other wrongly,
    // merge; what overlaps keeps its order.
    std::vector<Entry>& entries = _entries;
    entries.clear();
    entries.reserve(items.size());
    std::vector<std::pair<const DrawItem*, const Texture*>>& keys = _keys;
    keys.clear();
    glm::vec4 all(1e30f, 1e30f, -1e30f, -1e30f);
    MaterialLook look;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        // Starts at depth 0 without a key and with inverted bounds; bounds still inverted after
        // the vertex loop mark an item that covers nothing.
        Entry entry{i, 0, -1, glm::vec4(1e30f, 1e30f, -1e30f, -1e30f), Color::White()};
        const Texture* texture = nullptr;
        if (Simple(item, entry.tint, texture, look)) {
            // A key is the position of the first item that draws this way. The search is linear,
            // so its cost grows with the number of distinct looks.
            for (std::size_t k = 0; k < keys.size() && entry.key < 0; ++k)
                if (DrawAlike(*keys[k].first, keys[k].second, item, texture))
                    entry.key = static_cast<int>(k);
            if (entry.key < 0) {
                entry.key = static_cast<int>(keys.size());
                // Points into the caller's vector, which must not change during the merge.
                keys.emplace_back(&item, texture);
            }
        }
        if (item.mesh)
            for (const glm::vec3& p : item.mesh->Positions()) {
                // Bounds are taken after the transform, so that items with different matrices can
                // be compared.
                glm::vec4 at = item.objectToWorld * glm::vec4(p, 1.0f);
                entry.bounds = glm::vec4(glm::min(glm::vec2(entry.bounds), glm::vec2(at)),
                                         glm::max(glm::vec2(entry.bounds.z, entry.bounds.w), glm::vec2(at)));
            }
        if (entry.bounds.x <= entry.bounds.z)
            all = glm::vec4(glm::min(glm::vec2(all), glm::vec2(entry.bounds)),
                            glm::max(glm::vec2(all.z, all.w), glm::vec2(entry.bounds.z, entry.bounds.w)));
        entries.push_back(entry);
    }
    AssignDepths(all);
    // The sort must be stable: overlapping alike items have the same depth and key, and only their
    // input order says which is on top.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.depth != b.depth)
            return a.depth < b.depth;
        return a.key < b.key;  // unmergeable items (-1) keep their order among themselves
    });
    std::vector<glm::vec3>& positions = _positions;
    std::vector<glm::vec2>& uvs = _uvs;
    std::vector<Color>& colors = _colors;
    std::vector<std::uint32_t>& indices = _indices;
    for (std::size_t start = 0; start < entries.size();) {
        std::size_t end = start + 1;
        // Items without a key are never grouped, even when several stand side by side.
        if (entries[start].key >= 0)
            while (end < entries.size() && entries[end].key == entries[start].key &&
                   entries[end].depth == entries[start].depth)
                ++end;
        if (end - start == 1) {
            DrawItem single = items[entries[start].index];
            // The position in the output replaces the item's own sorting order, so that the order
            // found here is the one drawn.
            single.sortingOrder = static_cast<int>(out.size());
            DrawPlainColourWithoutTexture(single);
            out.push_back(single);
            start = end;
            continue;
        }
        positions.clear();
        uvs.clear();
        colors.clear();
        indices.clear();
        for (std::size_t e = start; e < end; ++e) {
            const DrawItem& item = items[entries[e].index];
            const Color tint = entries[e].tint;
            const Mesh& mesh = *item.mesh;
            // Each mesh's indices count from its own first vertex: after a mesh of 4 vertices,
            // index 2 of the next becomes 6.
            auto base = static_cast<std::uint32_t>(positions.size());
            const auto& p = mesh.Positions();
            const auto& uv = mesh.Uvs();
            const auto& c = mesh.Colors();
            for (std::size_t v = 0; v < p.size(); ++v) {
                positions.emplace_back(item.objectToWorld * glm::vec4(p[v], 1.0f));
                // Meshes may have fewer uvs or colours than positions; the fill values keep the
                // merged lists equally long.
                uvs.push_back(v < uv.size() ? uv[v] : glm::vec2(0));
                Color own = v < c.size() ? c[v] : Color::White();
                colors.emplace_back(own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a);
            }
            for (std::uint32_t index : mesh.Indices())
                indices.push_back(base + index);
        }
        const DrawItem& first = items[entries[start].index];
        Batch& batch = NextBatch();
        batch.mesh->Clear();
        batch.mesh->SetPositions(positions);
        batch.mesh->SetUvs(uvs);
        batch.mesh->SetColors(colors);
        batch.mesh->SetIndices(indices);
        batch.block->Clear();
        // The group shares one texture, so the first item speaks for all. Without an override the
        // material's own texture applies.
        if (first.block)
            if (std::shared_ptr<Texture> shown = first.block->GetTexture("_MainTex"))
                batch.block->SetTexture("_MainTex", shown);
        // The tints are already in the vertices, and white keeps the material's own colour from
        // being multiplied in a second time.
        batch.block->SetColor("_Color", Color::White());
        DrawItem merged = first;
        merged.mesh = batch.mesh.get();
        merged.block = batch.block.get();
        // The vertices were transformed above, so the merged item must not move them again.
        merged.objectToWorld = glm::mat4(1);
        merged.sortingOrder = static_cast<int>(out.size());
        DrawPlainColourWithoutTexture(merged);
        out.push_back(merged);
        start = end;
    }
}

}  // namespace orvo
