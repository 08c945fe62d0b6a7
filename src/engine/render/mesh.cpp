/*
 * Keeps mesh data as parallel per-vertex arrays plus an index list, and builds basic shapes from
 * it. Setters replace whole arrays and may leave lengths unequal for a while; Validate reports
 * that. Positions must be in place before indices, which are checked against them. The shape
 * functions collect vertices and clockwise triangles in a builder, which fills a new mesh in that
 * order.
 */
#include "engine/render/mesh.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

namespace orvo {

void Mesh::SetPositions(std::vector<glm::vec3> positions) {
    _positions = std::move(positions);
    Changed();
}
void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    _normals = std::move(normals);
    Changed();
}
void Mesh::SetUvs(std::vector<glm::vec2> uvs) {
    _uvs = std::move(uvs);
    Changed();
}
void Mesh::SetColors(std::vector<Color> colors) {
    _colors = std::move(colors);
    Changed();
}

void Mesh::SetSkin(std::vector<glm::u8vec4> joints, std::vector<glm::vec4> weights) {
    // Joints and weights describe the same vertices entry by entry, so they are replaced together.
    _joints = std::move(joints);
    _weights = std::move(weights);
    Changed();
}

void Mesh::SetIndices(std::vector<std::uint32_t> indices, MeshTopology topology) {
    std::size_t per = topology == MeshTopology::Triangles ? 3 : 2;
    // All checks run before anything is stored, so a refused call keeps the old indices. Four
    // indices as triangles leave 4 % 3 = 1 and are refused.
    if (indices.size() % per != 0) {
        throw std::invalid_argument(fmt::format("Mesh \"{}\": {} indices do not make whole {}", _name,
                                                indices.size(), per == 3 ? "triangles" : "lines"));
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= _positions.size()) {
            throw std::invalid_argument(fmt::format("Mesh \"{}\": index {} at {} is beyond its {} vertices",
                                                    _name, indices[i], i, _positions.size()));
        }
    }
    _indices = std::move(indices);
    _topology = topology;
    Changed();
}

void Mesh::Clear() {
    // The name and topology stay as they were.
    _positions.clear();
    _normals.clear();
    _uvs.clear();
    _colors.clear();
    _joints.clear();
    _weights.clear();
    _indices.clear();
    Changed();
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(_positions.size(), glm::vec3(0));
    if (_topology == MeshTopology::Triangles) {
        for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
            glm::vec3 a = _positions[_indices[i]], b = _positions[_indices[i + 1]],
                      c = _positions[_indices[i + 2]];
            // Clockwise front faces (left-handed space): the cross product of (b-a, c-a) points outward.
            glm::vec3 n = glm::cross(b - a, c - a);
            // The cross product is left unnormalised: its length is twice the triangle's area, so
            // larger triangles weigh more in the normals of vertices they share.
            normals[_indices[i]] += n;
            normals[_indices[i + 1]] += n;
            normals[_indices[i + 2]] += n;
        }
    }
    for (glm::vec3& n : normals) {
        float length = glm::length(n);
        // Vertices used by no triangle, or whose sum cancels out, point up instead of being
        // divided by zero. In a line mesh that is all of them.
        n = length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
    }
    SetNormals(std::move(normals));
}

Bounds Mesh::GetBounds() const {
    // The box is recomputed only when the version differs from the one it was made for.
    if (_boundsVersion == _version)
        return _bounds;
    Bounds bounds;
    _boundsVersion = _version;
    if (_positions.empty())
        return _bounds = bounds;
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    bounds.min = bounds.max = _positions[0];
    for (const glm::vec3& p : _positions) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return _bounds = bounds;
}

void Mesh::Append(const Mesh& other, const glm::mat4& matrix) {
    auto base = static_cast<std::uint32_t>(_positions.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling; it
    // needs a matrix that can be inverted.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    // These are settled before the loop, which grows the arrays they look at. An empty mesh counts
    // as having every attribute, so it takes on whatever the other one brings.
    bool hadNormals = !_normals.empty() || _positions.empty();
    bool hadUvs = !_uvs.empty() || _positions.empty();
    bool hadColors = !_colors.empty() || _positions.empty();
    bool hadSkin = !_joints.empty() || _positions.empty();
    for (std::size_t i = 0; i < other._positions.size(); ++i) {
        _positions.push_back(glm::vec3(matrix * glm::vec4(other._positions[i], 1)));
        if (hadNormals && !other._normals.empty())
            _normals.push_back(glm::normalize(normalMatrix * other._normals[i]));
        if (hadUvs && !other._uvs.empty())
            _uvs.push_back(other._uvs[i]);
        if (hadColors && !other._colors.empty())
            _colors.push_back(other._colors[i]);
        if (hadSkin && !other._joints.empty()) {
            _joints.push_back(other._joints[i]);
            _weights.push_back(other._weights[i]);
        }
    }
    // An attribute survives only if both parts had it. Four vertices with normals plus three
    // without give 4 normals for 7 positions, so the normals are dropped.
    if (_normals.size() != _positions.size())
        _normals.clear();
    if (_uvs.size() != _positions.size())
        _uvs.clear();
    if (_colors.size() != _positions.size())
        _colors.clear();
    if (_joints.size() != _positions.size()) {
        _joints.clear();
        _weights.clear();
    }
    // Indices shift past the vertices already here: with 4 of them, the other mesh's index 2
    // becomes 6.
    for (std::uint32_t index : other._indices)
        _indices.push_back(base + index);
    // One topology covers the whole index list, so a mesh that already has indices must share the
    // other's.
    _topology = other._topology;
    Changed();
}

std::string Mesh::Validate() const {
    auto check = [&](std::size_t count, const char* what) -> std::string {
        // An empty array means the attribute is absent, which is valid.
        if (count != 0 && count != _positions.size()) {
            return fmt::format("Mesh \"{}\" has {} {} for {} positions", _name, count, what,
                               _positions.size());
        }
        return {};
    };
    for (std::string problem :
         {check(_normals.size(), "normals"), check(_uvs.size(), "uvs"), check(_colors.size(), "colours"),
          check(_joints.size(), "joint sets"), check(_weights.size(), "weight sets")}) {
        if (!problem.empty())
            return problem;
    }
    // Catches joints without weights or the reverse, which pass above because an empty array is
    // accepted.
    if (_joints.size() != _weights.size())
        return fmt::format("Mesh \"{}\" has {} joint sets for {} weight sets", _name, _joints.size(),
                           _weights.size());
    return {};
}

namespace Meshes {

namespace {

// Collects a shape's vertices, with Vertex returning the index to use in triangles. Finish moves
// the arrays out, so a builder serves for one mesh.
struct Builder {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    /// a b c d go clockwise as seen from the front.
    void QuadIndices(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        // Two triangles share the diagonal a-c and keep the clockwise order of the corners.
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetPositions(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUvs(std::move(uvs));
        mesh->SetIndices(std::move(indices));
        return mesh;
    }
};

/// A face with normal n, spanned by u (right) and v (up) as seen from outside.
void Face(Builder& b, glm::vec3 center, glm::vec3 n, glm::vec3 u, glm::vec3 v) {
    // u and v are half extents, so the corners lie one of each away from the centre. They run
    // bottom left, top left, top right, bottom right: clockwise from outside.
    std::uint32_t a = b.Vertex(center - u - v, n, {0, 0});
    std::uint32_t bb = b.Vertex(center - u + v, n, {0, 1});
    std::uint32_t c = b.Vertex(center + u + v, n, {1, 1});
    std::uint32_t d = b.Vertex(center + u - v, n, {1, 0});
    b.QuadIndices(a, bb, c, d);
}

}  // namespace

std::shared_ptr<Mesh> Box(glm::vec3 size) {
    Builder b;
    glm::vec3 h = size * 0.5f;
    // Seen from outside in left-handed axes, the viewer looks along -n, so right = cross(up, -n).
    auto face = [&](glm::vec3 n, glm::vec3 up) {
        glm::vec3 right = glm::cross(n, up);
        // Multiplying by h picks the half size along each axis. For size (2, 4, 6) the -z face is
        // centred at (0, 0, -3) and reaches 1 sideways and 2 up. Each face has its own four
        // vertices, which keeps normals flat at the edges.
        Face(b, n * h, n, right * h, up * h);
    };
    face({0, 0, -1}, {0, 1, 0});
    face({0, 0, 1}, {0, 1, 0});
    face({-1, 0, 0}, {0, 1, 0});
    face({1, 0, 0}, {0, 1, 0});
    // Top and bottom need z as their up direction, since y is parallel to their normals and the
    // cross product would vanish.
    face({0, 1, 0}, {0, 0, 1});
    face({0, -1, 0}, {0, 0, -1});
    return b.Finish("Box");
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    // Fewer than 3 segments or 2 rings cannot enclose a volume, so smaller requests are raised.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / rings;
        float phi = v * glm::pi<float>();  // 0 at the top
        // The last column repeats the first one's place with u = 1 instead of 0; sharing it would
        // squeeze the whole texture backwards into the final segment.
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / segments;
            float theta = u * glm::two_pi<float>();
            glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            b.Vertex(n * radius, n, {u, 1 - v});
        }
    }
    // A row holds segments + 1 vertices because of that repeated column: with 3 segments, row 1
    // column 2 is 1 * 4 + 2 = 6.
    auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // Theta grows towards +z, which seen from outside is rightwards in a left-handed space. The
            // quads touching a pole are single triangles.
            std::uint32_t bottomLeft = at(r + 1, s), topLeft = at(r, s), topRight = at(r, s + 1),
                          bottomRight = at(r + 1, s + 1);
            // In the top row both upper corners meet at the pole, in the bottom row both lower
            // ones, so the triangle using both is left out. With 3 segments and 2 rings, 6
            // triangles remain.
            if (r != 0)
                b.indices.insert(b.indices.end(), {bottomLeft, topLeft, topRight});
            if (r != rings - 1)
                b.indices.insert(b.indices.end(), {bottomLeft, topRight, bottomRight});
        }
    }
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Plane(glm::vec2 size, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    Builder b;
    for (int z = 0; z <= subdivisions; ++z) {
        for (int x = 0; x <= subdivisions; ++x) {
            glm::vec2 uv(static_cast<float>(x) / subdivisions, static_cast<float>(z) / subdivisions);
            // The grid coordinate serves as uv and, shifted by half, as position: width 10 with 2
            // subdivisions puts columns at -5, 0 and 5.
            b.Vertex({(uv.x - 0.5f) * size.x, 0, (uv.y - 0.5f) * size.y}, {0, 1, 0}, uv);
        }
    }
    auto at = [&](int z, int x) { return static_cast<std::uint32_t>(z * (subdivisions + 1) + x); };
    for (int z = 0; z < subdivisions; ++z) {
        // Going towards +z first and then +x runs clockwise seen from above.
        for (int x = 0; x < subdivisions; ++x)
            b.QuadIndices(at(z, x), at(z + 1, x), at(z + 1, x + 1), at(z, x + 1));
    }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    float h = height * 0.5f;
    for (int s = 0; s <= segments; ++s) {
        float u = static_cast<float>(s) / segments;
        float theta = u * glm::two_pi<float>();
        glm::vec3 n(std::cos(theta), 0, std::sin(theta));
        // Side vertices come in pairs, bottom at even and top at odd indices, with a repeated pair
        // at the seam for u = 1.
        b.Vertex(n * radius + glm::vec3(0, -h, 0), n, {u, 0});
        b.Vertex(n * radius + glm::vec3(0, h, 0), n, {u, 1});
    }
    for (int s = 0; s < segments; ++s) {
        std::uint32_t i = static_cast<std::uint32_t>(s * 2);
        b.QuadIndices(i, i + 1, i + 3, i + 2);
    }
    // The caps get vertices of their own because their normals point along y, while the side's
    // point outwards.
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap ? h : -h;
        glm::vec3 n(0, cap ? 1 : -1, 0);
        std::uint32_t center = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
        std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
        for (int s = 0; s <= segments; ++s) {
            float theta = glm::two_pi<float>() * s / segments;
            glm::vec2 c(std::cos(theta), std::sin(theta));
            b.Vertex({c.x * radius, y, c.y * radius}, n, c * 0.5f + 0.5f);
        }
        for (int s = 0; s < segments; ++s) {
            std::uint32_t a = first + s, next = first + s + 1;
            // Growing theta runs counter-clockwise seen from above, so the top cap swaps its rim
            // vertices; seen from below the same order is already clockwise.
            if (cap)
                b.indices.insert(b.indices.end(), {center, next, a});
            else
                b.indices.insert(b.indices.end(), {center, a, next});
        }
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius, int segments) {
    segments = std::max(segments, 3);
    // The upper limit is kept at zero or more because std::clamp needs its limits in order.
    innerRadius = std::clamp(innerRadius, 0.0f, std::max(outerRadius, 0.0f));
    Builder b;
    const glm::vec3 up(0, 1, 0);
    // The texture lies flat across the whole disc, so the hole cuts out its middle: radii 1 and 2
    // put the inner edge 0.25 from the uv centre and the outer edge 0.5.
    const float uvInner = outerRadius > 0 ? 0.5f * innerRadius / outerRadius : 0.0f;
    for (int s = 0; s <= segments; ++s) {
        const float theta = glm::two_pi<float>() * s / segments;
        const glm::vec2 c(std::cos(theta), std::sin(theta));
        b.Vertex({c.x * innerRadius, 0, c.y * innerRadius}, up, c * uvInner + 0.5f);
        b.Vertex({c.x * outerRadius, 0, c.y * outerRadius}, up, c * 0.5f + 0.5f);
    }
    // Faces wound as the cylinder's top cap, seen from above.
    for (int s = 0; s < segments; ++s) {
        // Each step added an inner and an outer vertex, so segment 1 uses 2 and 3 with 4 and 5 as
        // their successors.
        const auto inner = static_cast<std::uint32_t>(s * 2), outer = inner + 1;
        const std::uint32_t nextInner = inner + 2, nextOuter = inner + 3;
        b.indices.insert(b.indices.end(), {inner, nextOuter, outer, inner, nextInner, nextOuter});
    }
    return b.Finish("Ring");
}

std::shared_ptr<Mesh> Arrow(float width, float length) {
    Builder b;
    const glm::vec3 up(0, 1, 0);
    // The arrow lies flat, from the origin towards +z. Shaft and head are half widths: width 6 and
    // length 9 give a shaft 2 wide, a head 6 wide and a neck at z = 6.
    const float shaft = width / 6, head = width / 2, neck = length * 2 / 3;
    auto at = [&](float x, float z) {
        // A zero width or length falls back to a fixed uv instead of dividing by zero.
        return b.Vertex({x, 0, z}, up, {width > 0 ? x / width + 0.5f : 0.5f, length > 0 ? z / length : 0});
    };
    const std::uint32_t tailLeft = at(-shaft, 0), neckLeft = at(-shaft, neck), neckRight = at(shaft, neck),
                        tailRight = at(shaft, 0);
    // The head starts at the neck's depth but is wider than the shaft, so it has corners of its
    // own.
    const std::uint32_t headLeft = at(-head, neck), tip = at(0, length), headRight = at(head, neck);
    b.indices.insert(b.indices.end(), {tailLeft, neckLeft, neckRight, tailLeft, neckRight, tailRight});
    b.indices.insert(b.indices.end(), {headLeft, tip, headRight});
    return b.Finish("Arrow");
}

std::shared_ptr<Mesh> Quad(glm::vec2 size) {
    Builder b;
    // The quad faces -z, so a viewer looking along +z sees its front with +x to the right; Face
    // takes half extents, hence the halved size.
    Face(b, glm::vec3(0), {0, 0, -1}, {size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0});
    return b.Finish("Quad");
}

}  // namespace Meshes
}  // namespace orvo
