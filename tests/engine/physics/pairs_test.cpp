// The pairs a step finds agree with testing every pair of colliders, whatever the colliders do between
// steps: move past each other along x, switch off and on, sit exactly side by side.
#include <random>

#include "engine/physics/shape_geometry.h"
#include "physics_fixture.h"

namespace orvo::test {
namespace {

using Journal = std::vector<std::string>;

/// The contacts a step must report, from every pair of `colliders` (in the order they were switched on)
/// tested one by one; `touching` holds the pairs of the step before and is brought up to date.
Journal EveryPair(const std::vector<Collider*>& colliders, std::vector<std::vector<bool>>& touching) {
    Journal expected;
    auto note = [&](Collider& a, Collider& b, const char* phase) {
        expected.push_back(a.GetSceneObject().GetName() + ":Collision" + phase + ":" + b.GetSceneObject().GetName());
        expected.push_back(b.GetSceneObject().GetName() + ":Collision" + phase + ":" + a.GetSceneObject().GetName());
    };
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            Collider& a = *colliders[i];
            Collider& b = *colliders[j];
            ShapeContact contact;
            const bool now = a.IsEnabled() && b.IsEnabled() &&
                             ShapesOverlap(a.ComputeWorldShape(), b.ComputeWorldShape(), contact);
            const bool before = touching[i][j];
            if (now && before)
                note(a, b, "Stay");
            else if (now)
                note(a, b, "Enter");
            else if (before && a.IsEnabled() && b.IsEnabled())
                note(a, b, "Exit");  // switching off ends a contact silently
            touching[i][j] = now;
        }
    }
    return expected;
}

TEST_F(PhysicsTest, AStepFindsThePairsThatTestingEveryPairFinds) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> along(-3.0f, 3.0f);
    std::vector<Collider*> colliders;
    for (int i = 0; i < 12; ++i)
        colliders.push_back(&Sphere("S" + std::to_string(i), {along(random), 0, along(random) * 0.2f}, 0.5f));
    std::vector<std::vector<bool>> touching(colliders.size(), std::vector<bool>(colliders.size(), false));
    int contacts = 0;
    for (int step = 0; step < 120; ++step) {
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            Transform& transform = colliders[i]->GetTransform();
            if (step % 10 == 9 && i < 3) {
                transform.SetPosition({static_cast<float>(i), 0, 0});  // exactly touching its neighbour
            } else {
                // Back and forth along x: the order by x changes from step to step.
                glm::vec3 position = transform.Position();
                position.x = std::clamp(position.x + along(random) * 0.3f, -3.0f, 3.0f);
                transform.SetPosition(position);
            }
        }
        if (step % 15 == 5)
            colliders[static_cast<std::size_t>(step) % colliders.size()]->SetEnabled(false);
        if (step % 15 == 10)
            colliders[static_cast<std::size_t>(step - 5) % colliders.size()]->SetEnabled(true);
        world.Step(1.0f / 60);
        Journal heard = ContactLog::Take();
        Journal expected = EveryPair(colliders, touching);
        // A collider switched on again comes after the others: its pairs are reported in that order.
        std::sort(heard.begin(), heard.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(heard, expected) << "step " << step;
        contacts += static_cast<int>(world.ContactCount());
    }
    EXPECT_GT(contacts, 100) << "the colliders met often enough to show something";
}

}  // namespace
}  // namespace orvo::test
