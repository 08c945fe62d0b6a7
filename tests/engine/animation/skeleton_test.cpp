/*
 * Poses a small skeleton and checks where its vertices end up. A pose, taken from rest, sampled
 * from a clip or blended from two others, holds a local transform for each joint; SkinningMatrices
 * turns it into a matrix per joint, and SkinOnProcessor applies those by each vertex's joint
 * indices and weights. Joints are addressed by index throughout, so the order of the skeleton's
 * list, the pose and the clip channels must agree.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/skeleton.h"

namespace orvo {
namespace {

/// A two-joint arm: a root at the origin and an elbow one metre up, both bound in their rest places.
Skeleton Arm() {
    Joint root{"Root", -1, {}, glm::mat4(1)};
    // The matrix undoes the joint's place at rest: up by 1 in the pose, down by 1 here, so the two
    // cancel until the joint moves. Changing the offset means changing both.
    Joint elbow{"Elbow", 0, {glm::vec3(0, 1, 0)}, glm::translate(glm::mat4(1), glm::vec3(0, -1, 0))};
    return Skeleton({root, elbow});
}

glm::quat About(glm::vec3 axis, float degrees) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

void ExpectNear(glm::vec3 got, glm::vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST(SkeletonTest, RefusesAParentThatDoesNotComeFirst) {
    // A at index 0 names index 1 as its parent, which comes after it. B is a valid root, so the
    // order alone is at fault.
    Joint a{"A", 1, {}, glm::mat4(1)}, b{"B", -1, {}, glm::mat4(1)};
    EXPECT_THROW(Skeleton({a, b}), std::invalid_argument);
    EXPECT_EQ(Arm().FindJoint("Elbow"), 1);
    EXPECT_EQ(Arm().FindJoint("Knee"), -1);
}

TEST(SkeletonTest, RestPoseSkinsEveryVertexWhereItIs) {
    Skeleton arm = Arm();
    std::vector<glm::mat4> matrices;
    SkinningMatrices(arm, RestPose(arm), matrices);
    std::vector<glm::vec3> positions{{0, 1.5f, 0}, {0.2f, 0.3f, 0}}, out;
    std::vector<glm::u8vec4> joints{{1, 0, 0, 0}, {0, 1, 0, 0}};
    // Each vertex's weights add up to 1, so blending two unmoved joints gives back the point
    // itself.
    std::vector<glm::vec4> weights{{1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}};
    SkinOnProcessor(positions, nullptr, {&joints, &weights}, matrices, out, nullptr);
    ExpectNear(out[0], positions[0]);
    ExpectNear(out[1], positions[1]);
}

TEST(SkeletonTest, ABentElbowCarriesItsVerticesAndBlendsTheShared) {
    Skeleton arm = Arm();
    Pose pose = RestPose(arm);
    pose[1].rotation = About({0, 0, 1}, 90);  // the forearm turns from +y to -x
    std::vector<glm::mat4> matrices;
    SkinningMatrices(arm, pose, matrices);
    std::vector<glm::vec3> positions{{0, 2, 0}, {0, 1, 0}}, normals{{1, 0, 0}, {1, 0, 0}}, out, outNormals;
    std::vector<glm::u8vec4> joints{{1, 0, 0, 0}, {0, 1, 0, 0}};
    std::vector<glm::vec4> weights{{1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}};
    SkinOnProcessor(positions, &normals, {&joints, &weights}, matrices, out, &outNormals);
    // Traced: (0, 2, 0) becomes (0, 1, 0) relative to the elbow, turns to (-1, 0, 0), and is moved
    // back up to (-1, 1, 0).
    ExpectNear(out[0], {-1, 1, 0});     // one metre along the turned forearm
    ExpectNear(out[1], {0, 1, 0});      // the elbow itself stays
    // A normal is a direction: it turns with the joint but takes no share of its translation.
    ExpectNear(outNormals[0], {0, 1, 0});
    // A joint index past the matrices leaves its share out; no weights at all keep the vertex as it is.
    std::vector<glm::u8vec4> bad{{9, 0, 0, 0}, {0, 0, 0, 0}};
    std::vector<glm::vec4> none{{1, 0, 0, 0}, {0, 0, 0, 0}};
    // `out` still holds the bent result, so the checks below also show that untouched vertices are
    // written anew.
    SkinOnProcessor(positions, nullptr, {&bad, &none}, matrices, out, nullptr);
    ExpectNear(out[0], positions[0]);
    ExpectNear(out[1], positions[1]);
}

TEST(SkeletonTest, ClipsSampleBetweenKeysClampAndKeepUnkeyedJoints) {
    Skeleton arm = Arm();
    SkeletalClip clip;
    clip.duration = 1;
    ClipChannel bend{1, ChannelPath::Rotation, {0, 1}, {}};
    for (float degrees : {0.0f, 90.0f}) {
        glm::quat q = About({0, 0, 1}, degrees);
        // Channel values are stored x, y, z, w, whereas glm::quat's constructor takes w first.
        bend.values.emplace_back(q.x, q.y, q.z, q.w);
    }
    ClipChannel lift{0, ChannelPath::Translation, {0, 1}, {{0, 0, 0, 0}, {0, 2, 0, 0}}};
    clip.channels = {bend, lift};
    struct Case {
        float seconds;
        float degrees;
        float height;
    };
    // Halfway, 0 to 90 degrees gives 45 and a height of 0 to 2 gives 1. Times before 0 or after 1
    // take the nearest key, with no looping or extrapolation.
    for (Case c : {Case{0.5f, 45, 1}, Case{-3, 0, 0}, Case{7, 90, 2}}) {
        Pose pose = RestPose(arm);
        // A scale unlike the rest pose's makes it visible if sampling were to reset it.
        pose[0].scale = glm::vec3(2);
        clip.Sample(c.seconds, pose);
        EXPECT_NEAR(glm::degrees(glm::angle(pose[1].rotation)), c.degrees, 0.01f) << c.seconds;
        EXPECT_NEAR(pose[0].translation.y, c.height, 1e-5f) << c.seconds;
        EXPECT_EQ(pose[0].scale, glm::vec3(2)) << "a path the clip does not key is left as it was";
    }
}

TEST(SkeletonTest, BlendingTakesTheShorterArc) {
    Pose a{{glm::vec3(0), About({0, 1, 0}, 10), glm::vec3(1)}};
    // A quaternion and its negative are the same turn. Blending these without flipping one would
    // go the long way round, to 200 degrees instead of 20.
    Pose b{{glm::vec3(2, 0, 0), -About({0, 1, 0}, 30), glm::vec3(1)}};  // the same turn, the other sign
    Pose out;
    BlendPoses(a, b, 0.5f, out);
    EXPECT_NEAR(glm::degrees(glm::angle(out[0].rotation)), 20, 0.05f);
    EXPECT_NEAR(out[0].translation.x, 1, 1e-6f);
    // Unclamped, a weight of 4 would put x at 8; clamped to 1 it gives b's own 2.
    BlendPoses(a, b, 4, out);  // clamped
    EXPECT_NEAR(out[0].translation.x, 2, 1e-6f);
}

}  // namespace
}  // namespace orvo
