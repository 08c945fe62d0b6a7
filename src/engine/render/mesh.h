// Geometry as plain data: positions, normals, uvs, colours and indices. Uploaded on first draw and again
// after any change.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/bounds.h"
#include "engine/render/color.h"
#include "engine/render/gpu_handle.h"

namespace orvo {

enum class MeshTopology { Triangles, Lines };

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::vector<glm::vec3>& Positions() const { return _positions; }
    const std::vector<glm::vec3>& Normals() const { return _normals; }
    const std::vector<glm::vec2>& Uvs() const { return _uvs; }
    const std::vector<Color>& Colors() const { return _colors; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    /// Up to four joints per vertex and their weights (summing to 1), both empty for a mesh without a skin.
    const std::vector<glm::u8vec4>& Joints() const { return _joints; }
    const std::vector<glm::vec4>& Weights() const { return _weights; }
    bool HasSkin() const { return !_joints.empty(); }
    MeshTopology Topology() const { return _topology; }

    void SetPositions(std::vector<glm::vec3> positions);
    /// Normals, uvs and colours are each empty or one per position.
    void SetNormals(std::vector<glm::vec3> normals);
    void SetUvs(std::vector<glm::vec2> uvs);
    void SetColors(std::vector<Color> colors);
    /// Both empty, or one joint set and one weight set per position.
    void SetSkin(std::vector<glm::u8vec4> joints, std::vector<glm::vec4> weights);
    /// Every index below the vertex count; three a triangle or two a line. Throws std::invalid_argument
    /// naming the mesh and the first bad index.
    void SetIndices(std::vector<std::uint32_t> indices, MeshTopology topology = MeshTopology::Triangles);
    void Clear();

    /// Smooth normals from the triangles, weighted by area.
    void RecalculateNormals();
    /// Axis-aligned, in the mesh's own space; cached until the next change.
    Bounds GetBounds() const;
    std::size_t VertexCount() const { return _positions.size(); }
    std::size_t TriangleCount() const {
        return _topology == MeshTopology::Triangles ? _indices.size() / 3 : 0;
    }

    /// Appends another mesh's vertices and indices (same topology), transformed by `matrix`.
    void Append(const Mesh& other, const glm::mat4& matrix);

    /// Empty when the attribute lists agree with the positions, else what is wrong.
    std::string Validate() const;

    std::uint64_t Version() const { return _version; }
    GpuHandle& Gpu() const { return _gpu; }

private:
    void Changed() { ++_version; }

    std::string _name;
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec2> _uvs;
    std::vector<Color> _colors;
    std::vector<glm::u8vec4> _joints;
    std::vector<glm::vec4> _weights;
    std::vector<std::uint32_t> _indices;
    MeshTopology _topology = MeshTopology::Triangles;
    std::uint64_t _version = 1;
    mutable Bounds _bounds;
    mutable std::uint64_t _boundsVersion = 0;
    mutable GpuHandle _gpu;
};

/// Procedural shapes, centred on the origin, y up, outward normals, uvs 0..1.
namespace Meshes {
std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1));
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
/// In the xz plane facing +y; `subdivisions` quads along each side.
std::shared_ptr<Mesh> Plane(glm::vec2 size = glm::vec2(10), int subdivisions = 1);
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2, int segments = 24);
/// Two triangles in the xy plane facing -z (towards a camera looking along +z).
std::shared_ptr<Mesh> Quad(glm::vec2 size = glm::vec2(1));
/// A flat band between two radii in the xz plane facing +y (a marker on the ground).
std::shared_ptr<Mesh> Ring(float innerRadius = 0.25f, float outerRadius = 0.5f, int segments = 48);
/// A flat arrow in the xz plane facing +y, its tail at the origin and its tip `length` along +z: a shaft a
/// third of `width` wide, then a head of the whole width over its last third.
std::shared_ptr<Mesh> Arrow(float width = 1, float length = 1);
}  // namespace Meshes

}  // namespace orvo
