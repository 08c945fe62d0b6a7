// Where a step places each collider: the four-lane placement of a root collider gives the floats of its own
// ComputeWorldShape bit for bit, and a shape kept from the step before follows every change of what it is
// made from.
#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/shape_geometry.h"
#include "physics_fixture.h"

namespace orvo::test {
namespace {

// A float's bits, every not-a-number alike: which one an operation on not-a-numbers gives depends on the
// order the compiler puts its operands in, not on the arithmetic.
std::uint32_t BitsOf(float f) {
    // Comparing bits tells 0.0 from -0.0, which == would call equal.
    return std::isnan(f) ? 0x7fc00000u : std::bit_cast<std::uint32_t>(f);
}

// Gives the bit patterns as decimal integers, so 1.0f appears as 1065353216. Two texts match only
// if all three components match under BitsOf.
std::string Bits(const glm::vec3& v) {
    return std::to_string(BitsOf(v.x)) + "," + std::to_string(BitsOf(v.y)) + "," +
           std::to_string(BitsOf(v.z));
}

// Uses expectations that do not stop the test, so one failure lists each differing field, with
// `where` naming the case and stage.
void ExpectSameBits(const WorldShape& got, const WorldShape& want, const std::string& where) {
    EXPECT_EQ(got.kind, want.kind) << where;
    EXPECT_EQ(BitsOf(got.radius), BitsOf(want.radius)) << where;
    EXPECT_EQ(Bits(got.center), Bits(want.center)) << where;
    EXPECT_EQ(Bits(got.segmentA), Bits(want.segmentA)) << where;
    EXPECT_EQ(Bits(got.segmentB), Bits(want.segmentB)) << where;
    EXPECT_EQ(Bits(got.boundsMin), Bits(want.boundsMin)) << where;
    EXPECT_EQ(Bits(got.boundsMax), Bits(want.boundsMax)) << where;
}

// Drives one root object through many poses and compares, after each step, the shape the world
// placed with one computed afresh from the collider. Sphere and capsule share the transform, so
// both shape kinds are checked against the same inputs.
TEST_F(PhysicsTest, AStepPlacesARootColliderWithTheFloatsOfItsPlainShape) {
    SceneObject& object = Make("Body", {0, 0, 0});
    auto& capsule = object.AddComponent<CapsuleCollider>();
    auto& sphere = object.AddComponent<SphereCollider>();  // the same object: the two never pair
    Transform& transform = object.GetTransform();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // One complete set of inputs; `height` and `direction` go to the capsule only.
    struct Case {
        const char* name;
        glm::vec3 position, scale, center;
        glm::quat rotation;
        float radius, height;
        int direction;
    };
    // Values where a lane could part from the plain form: signed zeros (glm's abs keeps -0), negative and
    // zero scales, a core shorter than the caps, a negative radius, not-a-number and infinite inputs.
    std::vector<Case> cases = {
        {"upright", {3, 0, -2}, {1, 1, 1}, {0, 0.9f, 0}, glm::quat(1, 0, 0, 0), 0.35f, 1.8f, 1},
        {"turned",
         {-7.5f, 0.1f, 4},
         {1, 1, 1},
         {0, 0.9f, 0},
         glm::angleAxis(2.1f, glm::vec3(0, 1, 0)),
         0.35f,
         1.8f,
         1},
        {"signed zeros",
         {-0.0f, 0, -0.0f},
         {-0.0f, 1, 0},
         {-0.0f, 0, 0},
         glm::quat(-0.0f, 0, -0.0f, 1),
         0.5f,
         2,
         0},
        {"mirrored",
         {1, 2, 3},
         {-1, 2, -0.5f},
         {0.1f, -0.2f, 0.3f},
         glm::normalize(glm::quat(0.3f, 0.5f, -0.2f, 0.7f)),
         0.4f,
         1.2f,
         2},
        {"short core", {0, 0, 0}, {1, 0.2f, 1}, {0, 0, 0}, glm::quat(1, 0, 0, 0), 0.5f, 0.5f, 1},
        {"negative radius", {0, 1, 0}, {1, 1, 1}, {0, 0, 0}, glm::quat(1, 0, 0, 0), -0.5f, 1, 1},
        {"not a number", {nan, 0, 1}, {1, nan, 1}, {0, 0, nan}, glm::quat(1, 0, 0, 0), 0.5f, 2, 1},
        {"infinite", {inf, 0, -inf}, {1, 1, 1}, {0, 0, 0}, glm::quat(1, 0, 0, 0), 0.5f, 2, 2},
    };
    // The fixed seed makes the same build draw the same cases in each run, so a failure can be
    // repeated.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> spread(-30.0f, 30.0f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int i = 0; i < 100; ++i) {
        glm::quat rotation =
            glm::normalize(glm::quat(unit(random), unit(random), unit(random), unit(random)));
        // Scales run from -3 to 3, so many cases are mirrored. Radii fall between 0 and 2 and
        // heights between 0 and 4, which includes capsules shorter than their caps, and `i % 3`
        // goes through the three directions in turn.
        cases.push_back({"random",
                         {spread(random), spread(random), spread(random)},
                         {unit(random) * 3, unit(random) * 3, unit(random) * 3},
                         {unit(random), unit(random), unit(random)},
                         rotation,
                         unit(random) + 1.0f,
                         unit(random) * 2 + 2.0f,
                         i % 3});
    }
    // Each case arrives one input at a time, a step after each: every layer of what a step keeps is redone
    // on its own.
    const std::function<void(const Case&)> stages[] = {
        [&](const Case& c) { transform.SetLocalPosition(c.position); },
        [&](const Case& c) { transform.SetLocalRotation(c.rotation); },
        [&](const Case& c) { transform.SetLocalScale(c.scale); },
        [&](const Case& c) {
            // Both colliders get the same centre in one stage, so either one's kept shape would
            // show up as stale.
            capsule.SetCenter(c.center);
            sphere.SetCenter(c.center);
        },
        [&](const Case& c) {
            capsule.SetRadius(c.radius);
            sphere.SetRadius(c.radius);
        },
        [&](const Case& c) { capsule.SetHeight(c.height); },
        [&](const Case& c) { capsule.SetDirection(c.direction); },
        [&](const Case&) {},  // nothing changed
    };
    // Nothing is reset between cases, so a case's early stages mix its inputs with the previous
    // case's: the infinite position is first tried while the scale still holds the not-a-number.
    // The 108 cases and 8 stages make 864 steps.
    for (const Case& c : cases) {
        for (std::size_t stage = 0; stage < std::size(stages); ++stage) {
            stages[stage](c);
            world.Step(1.0f / 60);
            const std::string where = std::string(c.name) + " after stage " + std::to_string(stage);
            // The world's shape is read after the step and compared with one built from the same,
            // unchanged inputs. In the last stage it must still match although nothing was set.
            ExpectSameBits(*world.PlacedShape(capsule), capsule.ComputeWorldShape(), where + ", capsule");
            ExpectSameBits(*world.PlacedShape(sphere), sphere.ComputeWorldShape(), where + ", sphere");
        }
    }
}

/// Writes down, for each contact callback, the contact as this side heard it.
class ContactRecord : public Behaviour, public ContactListener {
public:
    // Enter and stay are recorded alike, because the test compares the geometry and not the phase.
    // Exits are not recorded, so an empty list means no touch in that step. The copies can be read
    // after the step has ended.
    void OnCollisionEnter(const Collision& collision) override { heard.push_back(collision); }
    void OnCollisionStay(const Collision& collision) override { heard.push_back(collision); }
    std::vector<Collision> heard;

    ORVO_TYPE(ContactRecord, Behaviour);
};
ORVO_REGISTER(ContactRecord) {}

// Applies one change at a time and compares what Mover heard with an overlap computed afresh. A
// shape wrongly kept from the step before would give a different point, normal or separation. The
// changes build on one another, so their order matters.
TEST_F(PhysicsTest, AShapeKeptFromTheLastStepFollowsEveryChangeOfWhatItIsMadeFrom) {
    // Has no collider or listener; it only supplies a transform for Mover to hang under.
    SceneObject& parent = *scene.CreateObject("Parent").Get();
    parent.GetTransform().SetPosition({0.1f, 0, 0});
    SceneObject& mover = Make("Mover", {1.2f, 0, 0});
    auto& capsule = mover.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.0f);
    auto& record = mover.AddComponent<ContactRecord>();
    // Mover and Still are 1.2 apart against radii of 0.3 and 1.0, so they already touch in the
    // first, unchanged steps. Still is added after the capsule, which makes the capsule the pair's
    // first side.
    SphereCollider& still = Sphere("Still", {0, 0, 0}, 1.0f);
    bool moverFirst = true;  // the pair's order: the collider switched on first is its first side

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"nothing again", [] {}},
        {"moved",
         [&] {
             mover.GetTransform().SetPosition({1.1f, 0.1f, 0});
         }},
        {"rolled", [&] { mover.GetTransform().SetRotation(glm::angleAxis(0.5f, glm::vec3(0, 0, 1))); }},
        {"rescaled",
         [&] {
             mover.GetTransform().SetLocalScale({1.2f, 0.8f, 1});
         }},
        {"radius", [&] { capsule.SetRadius(0.35f); }},
        {"height", [&] { capsule.SetHeight(1.4f); }},
        {"direction", [&] { capsule.SetDirection(0); }},
        {"centre",
         [&] {
             capsule.SetCenter({0, 0.2f, 0});
         }},
        {"put under a parent, keeping its local pose", [&] { mover.SetParent(&parent, false); }},
        {"its parent moved",
         [&] {
             // Nothing on Mover itself is set here. Its local x of 1.1 under a parent at 0.1 put
             // it at 1.2; moving the parent to 0.05 takes it to 1.15, and the kept shape has to
             // notice.
             parent.GetTransform().SetPosition({0.05f, 0, 0});
         }},
        {"its parent turned",
         [&] { parent.GetTransform().SetRotation(glm::angleAxis(0.2f, glm::vec3(0, 1, 0))); }},
        {"back at the root", [&] { mover.SetParent(nullptr, true); }},
        {"still at the root", [] {}},
        {"switched off", [&] { capsule.SetEnabled(false); }},
        {"switched on",
         [&] {
             // Switching on again puts the capsule behind Still in the order, so the sides of the
             // pair swap from here on.
             capsule.SetEnabled(true);
             moverFirst = false;
         }},
        {"the other shrunk apart", [&] { still.SetRadius(0.2f); }},
        {"the other rescaled",
         [&] {
             still.GetTransform().SetLocalScale({4, 4, 4});
         }},
        {"the other moved away",
         [&] {
             // Far out of reach, so the record must stay empty in this step; the next change
             // brings the contact back at a new place.
             still.GetTransform().SetPosition({-9, 0, 0});
         }},
        {"the other moved back",
         [&] {
             still.GetTransform().SetPosition({0.5f, 0, 0});
         }},
    };
    int touchingSteps = 0;
    for (const Change& change : changes) {
        change.apply();
        world.Step(1.0f / 60);
        // Still carries a ContactLog, as does Mover; their lines are not compared here and are
        // dropped.
        ContactLog::Take();
        ShapeContact contact;
        const WorldShape moverShape = capsule.ComputeWorldShape();
        const WorldShape stillShape = still.ComputeWorldShape();
        // The shapes are passed in the world's own pair order, because a bitwise comparison allows
        // no difference in rounding and the normal depends on which side comes first. The enabled
        // check is separate since the shape is computed for a switched-off capsule too.
        const bool touching =
            capsule.IsEnabled() && (moverFirst ? ShapesOverlap(moverShape, stillShape, contact)
                                               : ShapesOverlap(stillShape, moverShape, contact));
        // Has to stop the test on a mismatch, because `front()` on an empty list below would be
        // undefined.
        ASSERT_EQ(record.heard.size(), touching ? 1u : 0u) << change.name;
        if (touching) {
            const Collision& heard = record.heard.front();
            EXPECT_EQ(Bits(heard.point), Bits(contact.point)) << change.name;
            // A listener hears the normal pointing towards itself, while the computed one points
            // towards the first shape, so it is negated once Mover is the second side. Negation
            // changes only the sign, so the bits can still be compared.
            EXPECT_EQ(Bits(heard.normal), Bits(moverFirst ? contact.normal : -contact.normal)) << change.name;
            // Depth is positive for an overlap and separation negative: a depth of 0.1 is heard as
            // -0.1.
            EXPECT_EQ(BitsOf(heard.separation), BitsOf(-contact.depth)) << change.name;
            ++touchingSteps;
        }
        // Cleared after each change, so the size check above counts one step's callbacks only.
        record.heard.clear();
    }
    // Guards against an empty success: if the shapes hardly ever met, the checks inside the branch
    // would prove little. There are 20 changes, and a few of them part the pair on purpose.
    EXPECT_GE(touchingSteps, 15) << "most changes were seen through a contact";
}

}  // namespace
}  // namespace orvo::test
