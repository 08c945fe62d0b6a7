/*
 * Tests the collision geometry at two levels. The table feeds plain world shapes to the overlap
 * functions, without a scene, while the fixture tests put colliders on scene objects and check how
 * position, rotation and scale turn their local sizes into world shapes. The expected numbers are
 * worked out by hand and lie close to the limits, so a small error in a radius or an extent
 * changes a result.
 */
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/shape_geometry.h"
#include "physics_fixture.h"

namespace orvo::test {
namespace {

// Takes degrees and turns about the y axis. A positive angle swings local x towards world -z and
// local z towards world +x.
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

TEST(ShapeGeometry, OverlapTestsAgreeWithTheDistancesBetweenShapes) {
    // glm's quaternion constructor takes w first, so (1, 0, 0, 0) is no rotation. The last
    // argument holds half extents, which makes this a cube of side 1.
    const WorldShape unitBox = WorldShape::Box({0, 0, 0}, glm::quat(1, 0, 0, 0), {0.5f, 0.5f, 0.5f});
    // At 45 degrees the cube reaches sqrt(0.5), about 0.707, along x instead of 0.5.
    const WorldShape turnedBox = WorldShape::Box({0, 0, 0}, Yaw(45), {0.5f, 0.5f, 0.5f});
    struct Case {
        const char* name;
        WorldShape a;
        WorldShape b;
        bool overlap;
    };
    // Pairs of cases straddle a limit, and exact touching counts as overlap. A sphere at (0.9,
    // 0.9) is 0.566 from the box corner, within its radius of 0.6, but at (1, 1) it is 0.707 away.
    // The turned box and a plain one meet below 0.707 + 0.5 = 1.207, so 1.15 overlaps and 1.25
    // does not.
    const Case cases[] = {
        {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.01f, 0, 0}, 1), false},
        {"spheres touching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2, 0, 0}, 1), true},
        {"sphere beside a capsule's core", WorldShape::Sphere({0.7f, 1.5f, 0}, 0.3f),
         WorldShape::Capsule({0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f), true},
        {"sphere above a capsule's cap", WorldShape::Sphere({0, 2.4f, 0}, 0.3f),
         WorldShape::Capsule({0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f), false},
        {"crossed capsules", WorldShape::Capsule({-1, 0, 0.3f}, {1, 0, 0.3f}, 0.2f),
         WorldShape::Capsule({0, 0, -1}, {0, 0, 1}, 0.2f), true},
        {"parallel capsules apart", WorldShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.2f),
         WorldShape::Capsule({-1, 0, 0.5f}, {1, 0, 0.5f}, 0.2f), false},
        {"sphere near a box corner", WorldShape::Sphere({0.9f, 0.9f, 0}, 0.6f), unitBox, true},
        {"sphere off a box corner", WorldShape::Sphere({1.0f, 1.0f, 0}, 0.6f), unitBox, false},
        {"sphere inside a box", WorldShape::Sphere({0.1f, 0, 0}, 0.05f), unitBox, true},
        {"sphere by a turned box's corner", WorldShape::Sphere({0.8f, 0, 0}, 0.1f), turnedBox, true},
        {"capsule lying past a box", WorldShape::Capsule({-2, 0.8f, 0}, {2, 0.8f, 0}, 0.25f), unitBox, false},
        {"capsule lying on a box", WorldShape::Capsule({-2, 0.7f, 0}, {2, 0.7f, 0}, 0.25f), unitBox, true},
        {"boxes face to face", unitBox, WorldShape::Box({0.99f, 0, 0}, glm::quat(1, 0, 0, 0), {0.5f, 0.5f, 0.5f}),
         true},
        {"turned box clear of a box", turnedBox, WorldShape::Box({1.25f, 0, 0}, glm::quat(1, 0, 0, 0), {0.5f, 0.5f, 0.5f}),
         false},
        {"turned box corner into a box", turnedBox,
         WorldShape::Box({1.15f, 0, 0}, glm::quat(1, 0, 0, 0), {0.5f, 0.5f, 0.5f}), true},
    };
    for (const Case& c : cases) {
        ShapeContact contact;
        EXPECT_EQ(ShapesOverlap(c.a, c.b, contact), c.overlap) << c.name;
        ShapeContact reverse;
        // Swapping the shapes must not change the answer, whichever order a pair of types is
        // handled in.
        EXPECT_EQ(ShapesOverlap(c.b, c.a, reverse), c.overlap) << c.name << " (reversed)";
        if (c.overlap) {
            // The bounds test may accept pairs that turn out to be apart, but it must not reject a
            // real overlap. That is why it is checked only for overlapping cases.
            EXPECT_TRUE(BoundsOverlap(c.a, c.b)) << c.name;
            // The crossed capsules have cores that intersect at (0, 0, 0.3), and one sphere has
            // its centre inside the box. No separating direction follows from the nearest points
            // there, yet the normal must still have unit length.
            EXPECT_NEAR(glm::length(contact.normal), 1.0f, 1e-4f) << c.name;
            EXPECT_GE(contact.depth, 0.0f) << c.name;
        }
    }
}

TEST_F(PhysicsTest, ABoxGivesItsClosestPointInWorldSpaceAndAPointInsideItself) {
    SceneObject& goal = Make("Goal", {10, 1, 0});
    goal.GetTransform().SetRotation(Yaw(90));  // local x now runs along world -z
    auto& box = goal.AddComponent<BoxCollider>();
    box.SetSize({4, 2, 1});   // 4 m wide along local x, so along world z
    box.SetCenter({0, 0, 0.5f});  // half a metre in local z: world +x

    // The box now spans x 10 to 11, y 0 to 2 and z -2 to 2. Each coordinate is clamped to its
    // span, so (20, 1, 0) gives x 11 and (0, 5, 5) gives the corner (10, 2, 2).
    glm::vec3 outside = box.ClosestPoint({20, 1, 0});
    EXPECT_NEAR(outside.x, 11.0f, 1e-4f);
    EXPECT_NEAR(outside.y, 1.0f, 1e-4f);
    EXPECT_NEAR(outside.z, 0.0f, 1e-4f);
    glm::vec3 corner = box.ClosestPoint({0, 5, 5});
    EXPECT_NEAR(corner.x, 10.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 2.0f, 1e-4f);
    EXPECT_NEAR(corner.z, 2.0f, 1e-4f);
    glm::vec3 inside{10.5f, 1.2f, -1.0f};
    // The comparison is exact, so a point inside must come back without rounding from a trip
    // through local space.
    EXPECT_EQ(box.ClosestPoint(inside), inside);

    glm::vec3 center = box.WorldCenter();
    EXPECT_NEAR(center.x, 10.5f, 1e-4f);
    EXPECT_NEAR(center.z, 0.0f, 1e-4f);
    Bounds bounds = box.GetBounds();
    EXPECT_NEAR(bounds.Size().z, 4.0f, 1e-4f);
    EXPECT_NEAR(bounds.Size().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, ScaleAndAxisShapeCapsulesAndSpheres) {
    SceneObject& tall = Make("Tall", {0, 0, 0});
    tall.GetTransform().SetLocalScale({2, 1, 2});
    auto& capsule = tall.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.25f);
    capsule.SetHeight(2.0f);
    // The capsule stands along y until told otherwise. Its radius becomes 0.25 * 2 = 0.5 and its
    // height 2 * 1 = 2, which leaves a core segment of 2 - 2 * 0.5 = 1.
    WorldShape shape = capsule.ComputeWorldShape();
    EXPECT_FLOAT_EQ(shape.radius, 0.5f);  // the larger of the two scales across the axis
    EXPECT_NEAR(glm::length(shape.segmentB - shape.segmentA), 1.0f, 1e-5f);  // 2 m end to end, less the caps
    // Direction 0 is local x, where the scale of 2 stretches the height to 4. Across it the scales
    // are 1 and 2, and the larger one keeps the radius at 0.5.
    capsule.SetDirection(0);
    shape = capsule.ComputeWorldShape();
    EXPECT_NEAR(shape.segmentB.x - shape.segmentA.x, 3.0f, 1e-5f);  // 4 m along x, less the caps of 0.5 m
    EXPECT_THROW(capsule.SetDirection(3), std::invalid_argument);

    auto& sphere = Make("Ball", {0, 0, 0}).AddComponent<SphereCollider>();
    sphere.GetTransform().SetLocalScale({1, 3, 1});
    sphere.SetRadius(0.1f);
    // A sphere stays round under uneven scale by taking the largest factor, here 3. The radius of
    // 0.3 therefore also holds along z, where the scale is 1.
    EXPECT_FLOAT_EQ(sphere.ComputeWorldShape().radius, 0.3f);
    EXPECT_EQ(sphere.ClosestPoint({0, 0, 1}), glm::vec3(0, 0, 0.3f));
}

}  // namespace
}  // namespace orvo::test
