// Many colliders in one place: a step stays bounded in the contacts it reports and the pairs it tests, and
// says so once; colliders lined up across the sweep's first axis do not make every pair a candidate.
#include "engine/core/log.h"
#include "physics_fixture.h"

namespace orvo::test {
namespace {

TEST_F(PhysicsTest, ACrowdInOnePlaceReportsAtMostTheCapAndWarnsOnce) {
    constexpr int kCrowd = 3000;  // about 4.5 million touching pairs
    for (int i = 0; i < kCrowd; ++i) {
        auto& sphere = Sphere("S" + std::to_string(i), {0.0f, 0.0f, 0.0f}, 0.5f);
        sphere.GetSceneObject().GetComponent<ContactLog>()->quiet = true;
    }
    int warnings = 0;
    Log::SetListener([&](LogLevel level, std::string_view category, std::string_view) {
        warnings += level == LogLevel::Warning && category == "physics";
    });
    for (int step = 0; step < 3; ++step) {
        world.Step(1.0f / 60);
        EXPECT_EQ(world.ContactCount(), PhysicsWorld::kMaxContactsPerStep) << step;
        EXPECT_TRUE(world.LastStepWasCut()) << step;
    }
    Log::SetListener(nullptr);
    EXPECT_EQ(warnings, 1);
}

TEST_F(PhysicsTest, ALineAcrossTheFirstAxisIsSweptAlongItsOwn) {
    // Side by side along z at one x: a sweep along x alone would test every pair.
    constexpr int kLine = 2000;
    for (int i = 0; i < kLine; ++i)
        Sphere("L" + std::to_string(i), {0.0f, 0.0f, static_cast<float>(i)}, 0.4f);
    Sphere("Touching", {0.0f, 0.0f, 0.7f}, 0.4f);  // meets L0 and L1
    world.Step(1.0f / 60);
    EXPECT_FALSE(world.LastStepWasCut());
    EXPECT_EQ(world.ContactCount(), 2u);
}

}  // namespace
}  // namespace orvo::test
