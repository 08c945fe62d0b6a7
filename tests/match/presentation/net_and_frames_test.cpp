// The goal net's ripple as the ball comes, stays and goes, the search for a ball made later, and the ghost
// trail's frames.
#include <cmath>

#include "engine/core/scheduler.h"
#include "engine/physics/collider.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "match/presentation/showcase/ghost_frames.h"
#include "match/presentation/stadium/net_deformation.h"
#include "scene_fixture.h"

namespace orvo {
namespace {

class NetTest : public presentationtest::SceneTest {
protected:
    void Frames(int count) { SceneTest::Frames(count, 0.01); }
    /// The ball as the match makes it: its net-contact point an inactive child.
    SceneObject& Ball(glm::vec3 position) {
        SceneObject& ball = Object("MPSoccerBall");
        ball.GetTransform().SetPosition(position);
        SceneObject& contact = Object("GoalNetClothCollider", &ball);
        contact.SetActive(false);
        contact.AddComponent<SphereCollider>();
        return ball;
    }
    /// A back net of 2 × 2 m standing across the x axis at x = 0.
    NetDeformationController& Net() {
        SceneObject& net = Object("Back");
        net.SetActive(false);
        net.GetTransform().SetRotation(glm::quat(glm::vec3(0, 0, glm::radians(90.0f))));
        auto& renderer = net.AddComponent<MeshRenderer>();
        renderer.SetMesh(Meshes::Plane({2, 2}, 4));
        auto& controller = net.AddComponent<NetDeformationController>();
        net.SetActive(true);
        return controller;
    }
    float MaterialRipple(NetDeformationController& net) {
        return net.GetSceneObject().GetComponent<MeshRenderer>()->GetMaterial()->GetFloat("_NetRipple", -1);
    }

};

TEST_F(NetTest, TheRippleSwellsHoldsAndDiesAwayWhileTheBallStaysAndDropsWhenItGoes) {
    SceneObject& ball = Ball({0.5f, 0, 0});  // half a metre behind the net's middle
    NetDeformationController& net = Net();
    // The ball arrives at t = 0 and stays: 3t until a third of a second, 1 until 1 s, then 1 − (t − 1).
    const struct {
        int frames;  // of 10 ms, since the previous row
        float ripple;
    } timeline[] = {{10, 0.3f}, {10, 0.6f}, {20, 1.0f}, {60, 1.0f}, {50, 0.5f}, {40, 0.1f}, {20, 0.0f}};
    int frame = 0;
    for (const auto& row : timeline) {
        Frames(row.frames);
        frame += row.frames;
        EXPECT_NEAR(net.netRipple, row.ripple, 0.011f) << "at " << frame * 10 << " ms";
        EXPECT_FLOAT_EQ(MaterialRipple(net), net.netRipple);
    }
    const glm::vec4 at = net.GetSceneObject().GetComponent<MeshRenderer>()->GetMaterial()->GetVector("_ColliderPos");
    EXPECT_EQ(at, glm::vec4(0.5f, 0, 0, 0));

    // Away and back: the growth starts again from nothing.
    Frames(5);
    ball.GetTransform().SetPosition({5, 0, 0});
    Frames(1);
    EXPECT_EQ(net.netRipple, 0.0f);
    EXPECT_EQ(net.nearTimer, 0.0f);
    EXPECT_EQ(net.GetSceneObject().GetComponent<MeshRenderer>()->GetMaterial()->GetVector("_ColliderPos"), glm::vec4(0));
    ball.GetTransform().SetPosition({0.5f, 0, 0});
    Frames(10);
    EXPECT_NEAR(net.netRipple, 0.3f, 0.011f);
}

TEST_F(NetTest, ABallExactlyTheNearDistanceAwayIsNotNear) {
    NetDeformationController& net = Net();
    net.StepRipple(1.99f, 0.1f);
    EXPECT_NEAR(net.netRipple, 0.3f, 1e-5f);
    net.StepRipple(2.0f, 0.1f);
    EXPECT_EQ(net.netRipple, 0.0f);
    EXPECT_EQ(net.nearTimer, 0.0f);
}

TEST_F(NetTest, ANetStartedBeforeTheBallFindsItAtTheNextSearch) {
    NetDeformationController& net = Net();
    Frames(1);
    ASSERT_EQ(net.ballCollider.Get(), nullptr);
    Ball({0.2f, 0, 0});
    Frames(250);  // 2.5 s: the next search is at 3 s
    EXPECT_EQ(net.ballCollider.Get(), nullptr);
    EXPECT_EQ(net.netRipple, 0.0f);
    Frames(60);
    ASSERT_NE(net.ballCollider.Get(), nullptr);
    EXPECT_GT(net.netRipple, 0.0f);
}

TEST_F(NetTest, GhostFramesShowOneFrameAtATimeAndWrap) {
    SceneObject& trail = Object("Trail");
    trail.SetActive(false);
    auto& ghost = trail.AddComponent<AnimGhostMeshFrames>();
    ghost._frameTime = 0.05f;
    for (const char* name : {"A", "B", "C"})
        ghost._meshes.emplace_back(&Object(name, &trail));
    trail.SetActive(true);
    auto shown = [&] {
        std::string names;
        for (const Ref<SceneObject>& frame : ghost._meshes)
            if (frame->IsActiveSelf())
                names += frame->GetName();
        return names;
    };
    Frames(1);
    EXPECT_EQ(shown(), "A");
    const char* expected[] = {"B", "C", "A", "B"};
    for (const char* next : expected) {
        Frames(5);  // 0.05 s: not yet past the frame time
        Frames(1);
        EXPECT_EQ(shown(), next);
    }

    // With a single frame it stays shown.
    ghost._meshes.resize(1);
    Frames(20);
    EXPECT_TRUE(ghost._meshes[0]->IsActiveSelf());
}

}  // namespace
}  // namespace orvo
