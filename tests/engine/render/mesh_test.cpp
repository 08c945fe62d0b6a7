/*
 * Checks the built-in shapes, the editing rules of Mesh and the line meshes made by LineBatch. The
 * shape tests walk real index lists, so they cover winding, normals and triangle counts together.
 * The Mesh tests show which mistakes are refused at once by a setter and which are left for
 * Validate, and that a change of positions reaches the version and the bounds.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/line_batch.h"
#include "engine/render/mesh.h"

namespace orvo {
namespace {

struct ShapeCase {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    std::size_t triangles;
};

class ShapeTest : public ::testing::TestWithParam<int> {};

std::vector<ShapeCase> Shapes() {
    // Expected triangles: a box has 6 faces of 2. The sphere's 8 by 4 grid would give 64, but the
    // cells touching a pole are single triangles, which takes off 8 at each end and leaves 48. The
    // plane is 3 by 3 cells of 2, and the cylinder has 12 on its side and 6 on each cap.
    return {
        {"box", Meshes::Box({2, 1, 3}), 12},     {"sphere", Meshes::Sphere(0.5f, 8, 4), 8 * 4 * 2 - 16},
        {"plane", Meshes::Plane({4, 4}, 3), 18}, {"cylinder", Meshes::Cylinder(0.5f, 2, 6), 12 + 12},
        {"quad", Meshes::Quad({1, 1}), 2},
    };
}

// Front faces are clockwise seen from outside, and the stored normals agree with the winding.
TEST(MeshShapes, WindingAgreesWithNormalsAndCounts) {
    for (const ShapeCase& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const Mesh& mesh = *shape.mesh;
        EXPECT_EQ(mesh.Validate(), "");
        EXPECT_EQ(mesh.TriangleCount(), shape.triangles);
        ASSERT_EQ(mesh.Normals().size(), mesh.VertexCount());
        ASSERT_EQ(mesh.Uvs().size(), mesh.VertexCount());
        for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
            auto a = mesh.Indices()[i], b = mesh.Indices()[i + 1], c = mesh.Indices()[i + 2];
            // The cross product of two edges gives the facing that the winding implies; its length
            // is zero when the three corners lie on one line or coincide.
            glm::vec3 face = glm::cross(mesh.Positions()[b] - mesh.Positions()[a],
                                        mesh.Positions()[c] - mesh.Positions()[a]);
            ASSERT_GT(glm::length(face), 0) << "degenerate triangle at " << i;
            // Corner normals of a curved shape differ from the flat face, so their sum is used and
            // only the sign of the dot product matters. Nothing needs normalising.
            glm::vec3 stored = mesh.Normals()[a] + mesh.Normals()[b] + mesh.Normals()[c];
            EXPECT_GT(glm::dot(face, stored), 0) << "triangle " << i / 3 << " faces inward";
        }
    }
}

TEST(MeshShapes, BoundsMatchTheSize) {
    // Shapes are centred on the origin, so each bound is half the size: 2, 1, 3 gives 1, 0.5, 1.5
    // either way.
    Bounds box = Meshes::Box({2, 1, 3})->GetBounds();
    EXPECT_EQ(box.min, glm::vec3(-1, -0.5f, -1.5f));
    EXPECT_EQ(box.max, glm::vec3(1, 0.5f, 1.5f));
    Bounds sphere = Meshes::Sphere(2, 16, 8)->GetBounds();
    EXPECT_NEAR(sphere.max.y, 2, 1e-5);
    EXPECT_NEAR(sphere.min.y, -2, 1e-5);
}

TEST(MeshShapes, RecalculatedNormalsPointOutward) {
    auto box = Meshes::Box();
    // A copy, because the next call overwrites the normals in the mesh. Two unit vectors have a
    // dot product of 1 only when they point the same way.
    std::vector<glm::vec3> before = box->Normals();
    box->RecalculateNormals();
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(glm::dot(before[i], box->Normals()[i]), 1, 1e-5);
}

TEST(Mesh, RefusesBadIndicesNamingTheMesh) {
    Mesh mesh("Flag");
    mesh.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    try {
        mesh.SetIndices({0, 1, 3});
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Mesh \"Flag\": index 3 at 2 is beyond its 3 vertices");
    }
    // Two indices cannot form a whole triangle, so the count is checked as well as the range.
    EXPECT_THROW(mesh.SetIndices({0, 1}), std::invalid_argument);
    EXPECT_TRUE(mesh.Indices().empty()) << "a refused list changes nothing";
    mesh.SetIndices({0, 1, 2});
    // A colour list of the wrong length is accepted here and reported by Validate, unlike bad
    // indices, which throw.
    mesh.SetColors({Color::White()});
    EXPECT_EQ(mesh.Validate(), "Mesh \"Flag\" has 1 colours for 3 positions");
}

TEST(Mesh, ChangesBumpTheVersionAndTheBounds) {
    Mesh mesh;
    mesh.SetPositions({{0, 0, 0}, {1, 1, 1}});
    auto version = mesh.Version();
    // Reading the bounds before the second change means that a stale stored value would be caught
    // below.
    EXPECT_EQ(mesh.GetBounds().max, glm::vec3(1));
    mesh.SetPositions({{0, 0, 0}, {2, 2, 2}});
    EXPECT_GT(mesh.Version(), version);
    EXPECT_EQ(mesh.GetBounds().max, glm::vec3(2));
}

TEST(Mesh, AppendTransformsAndOffsetsIndices) {
    Mesh combined;
    auto quad = Meshes::Quad();
    combined.Append(*quad, glm::mat4(1));
    combined.Append(*quad, glm::translate(glm::mat4(1), {5, 0, 0}));
    EXPECT_EQ(combined.VertexCount(), 8u);
    EXPECT_EQ(combined.TriangleCount(), 4u);
    // Each quad brings 4 vertices and 6 indices, so entry 6 is the first index of the second copy,
    // shifted by the 4 vertices already there.
    EXPECT_EQ(combined.Indices()[6], quad->Indices()[0] + 4);
    EXPECT_NEAR(combined.GetBounds().max.x, 5.5f, 1e-6);
    EXPECT_EQ(combined.Validate(), "");
}

TEST(LineBatch, BuildsALineMeshWithColours) {
    LineBatch lines;
    // The last argument closes the outline: three points give three segments, the third running
    // back to the start. Each segment has its own two vertices, so vertex 5 is the first point
    // again.
    lines.AddPolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, Color::Hex(0xFF0000), true);
    EXPECT_EQ(lines.SegmentCount(), 3u);
    const Mesh& mesh = *lines.GetMesh();
    EXPECT_EQ(mesh.Topology(), MeshTopology::Lines);
    EXPECT_EQ(mesh.Indices().size(), 6u);
    EXPECT_EQ(mesh.Colors()[5], Color::Hex(0xFF0000));
    EXPECT_EQ(mesh.Positions()[5], glm::vec3(0, 0, 0));
    lines.Clear();
    EXPECT_TRUE(lines.GetMesh()->Indices().empty());
}

}  // namespace
}  // namespace orvo
