/*
 * Loads a camera rig template from the fixture folder and runs it for one step, checking that
 * authored values reach the components and that the brain moves the output camera accordingly.
 */
#include <cstdlib>
#include <filesystem>

#include "engine/content/content.h"
#include "rig_fixture.h"

namespace orvo::testing {
namespace {

// Falls back to the working directory when ORVO_SOURCE is unset, so the tests then have to be
// started from the source root.
std::filesystem::path FixtureRoot() {
    const char* source = std::getenv("ORVO_SOURCE");
    return std::filesystem::path(source != nullptr ? source : ".") / "tests" / "engine" / "render" / "rig" /
           "fixtures";
}

TEST_F(RigTest, ARigAuthoredInContentRuns) {
    // The fixture has already made a brain of its own. It is switched off so that the rig's brain
    // is the one at work, and that one is stepped by hand below.
    brain->SetEnabled(false);
    Content content(FixtureRoot());
    Ref<SceneObject> rig = content.Instantiate("templates/MatchCameras", nullptr, &manager);
    ASSERT_TRUE(rig);
    Transform& root = rig->GetTransform();
    auto* output = root.Find("Output Camera")->GetComponent<CameraBrain>();
    auto* main = root.Find("Main")->GetComponent<VirtualCamera>();
    auto* goal = root.Find("Goal")->GetComponent<VirtualCamera>();
    ASSERT_NE(output, nullptr);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(output->DefaultBlend(), (CameraBlendDefinition{CameraBlendStyle::EaseIn, 0.5f}));
    EXPECT_EQ(output->CullingMask(), 6u);
    EXPECT_EQ(main->TrackingTarget(), root.Find("Focus"));
    EXPECT_EQ(main->Priority(), 10);
    glm::vec3 damping;
    ASSERT_TRUE(main->TryGetDamping(damping));
    EXPECT_EQ(damping, glm::vec3(0.1f));
    float pan = 0;
    // The failed read shows that Main was authored without a pan stage, while Goal has one turned
    // to 90.
    EXPECT_FALSE(main->TryGetPan(pan));
    EXPECT_TRUE(goal->TryGetPan(pan));
    EXPECT_EQ(pan, 90);

    output->Step(0.1f);
    EXPECT_EQ(output->LiveCamera(), main);
    Camera* camera = output->OutputCamera();
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 20);
    // The tracked point works out at (1, 0, 2.5) and the camera stands 50 behind it along its own
    // forward, so the authored distance and aim both have to be right.
    glm::vec3 expected = glm::vec3(1, 0, 2.5f) - main->GetTransform().Forward() * 50.0f;
    EXPECT_NEAR(glm::distance(camera->GetTransform().Position(), expected), 0, 1e-3f);
}

}  // namespace
}  // namespace orvo::testing
