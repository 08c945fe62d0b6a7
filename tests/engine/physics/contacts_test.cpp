/*
 * Places a few colliders, steps the world by hand and compares the exact lines the listeners
 * wrote, so both the set of callbacks and their order are checked. The ContactLog components share
 * one journal, and taking it empties it, so a comparison covers only the steps since the last
 * take. Moves and switches made between steps show up in the journal at the next step. Tests that
 * install a log listener, a main clock or layer names put these back before they return, because
 * that state outlives the fixture.
 */
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/scene/engine_loop.h"
#include "engine/scene/layer_names.h"
#include "physics_fixture.h"

namespace orvo::test {
namespace {

using Journal = std::vector<std::string>;

// One trigger collider is enough to make the pair report trigger calls on both sides; Player is
// solid. The first step has them 5 apart against radii summing to 1.7, so nothing is heard.
TEST_F(PhysicsTest, ReportsATriggerEnterOnceThenStayThenExitToBothSides) {
    SphereCollider& pickUp = Sphere("Ball", {0, 0, 0}, 1.2f, true);
    SphereCollider& body = Sphere("Player", {5, 0, 0}, 0.5f);
    world.Step(1.0f / 60);
    EXPECT_TRUE(ContactLog::Take().empty());

    body.GetTransform().SetPosition({1.5f, 0, 0});  // moved by its transform: 1.5 < 1.2 + 0.5
    world.Step(1.0f / 60);
    EXPECT_EQ(ContactLog::Take(), (Journal{"Ball:TriggerEnter:Player", "Player:TriggerEnter:Ball"}));
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    EXPECT_EQ(ContactLog::Take(), (Journal{"Ball:TriggerStay:Player", "Player:TriggerStay:Ball",
                                           "Ball:TriggerStay:Player", "Player:TriggerStay:Ball"}));
    EXPECT_EQ(world.ContactCount(), 1u);

    // 1.8 is just beyond the 1.7 at which the spheres meet, so the contact ends with one exit on
    // each side and no stay.
    body.GetTransform().SetPosition({1.8f, 0, 0});
    world.Step(1.0f / 60);
    EXPECT_EQ(ContactLog::Take(), (Journal{"Ball:TriggerExit:Player", "Player:TriggerExit:Ball"}));
    EXPECT_EQ(world.ContactCount(), 0u);
    // One step apart, one entering, two staying and one leaving make five.
    EXPECT_EQ(world.StepCount(), 5);
    EXPECT_NEAR(world.Time(), 5.0 / 60, 1e-6);
    EXPECT_FLOAT_EQ(world.LastDeltaTime(), 1.0f / 60);
    EXPECT_EQ(pickUp.World(), &world);
}

TEST_F(PhysicsTest, AListenerHearsOnlyTheCallsItAsksFor) {
    SphereCollider& pickUp = Sphere("Ball", {0, 0, 0}, 1.2f, true);
    // The mask is set before the first step, as ContactLog requires of `calls`.
    pickUp.GetSceneObject().GetComponent<ContactLog>()->calls = ContactListener::TriggerEnterCall;
    SphereCollider& body = Sphere("Player", {1.5f, 0, 0}, 0.5f);  // every call
    // Other is 0.7 from Player against radii summing to 0.8, but about 1.66 from Ball against 1.5.
    SphereCollider& other = Sphere("Other", {1.5f, -0.7f, 0}, 0.3f);  // touches the player, not the ball
    other.GetSceneObject().GetComponent<ContactLog>()->calls =
        ContactListener::CollisionStayCall | ContactListener::CollisionExitCall;
    world.Step(1.0f / 60);
    // Other's mask leaves out the enter call, so the solid pair writes only Player's line. A
    // masked side does not silence its partner.
    EXPECT_EQ(ContactLog::Take(),
              (Journal{"Ball:TriggerEnter:Player", "Player:TriggerEnter:Ball",
                       "Player:CollisionEnter:Other"}));
    world.Step(1.0f / 60);
    EXPECT_EQ(ContactLog::Take(),
              (Journal{"Player:TriggerStay:Ball", "Player:CollisionStay:Other",
                       "Other:CollisionStay:Player"}));
    // One move ends both of Player's contacts. Ball did not ask for exits, so only Player reports
    // the end of the trigger pair.
    body.GetTransform().SetPosition({5, 0, 0});
    world.Step(1.0f / 60);
    EXPECT_EQ(ContactLog::Take(),
              (Journal{"Player:TriggerExit:Ball", "Player:CollisionExit:Other",
                       "Other:CollisionExit:Player"}));
}

TEST_F(PhysicsTest, SolidPairsReportCollisionsWithTheOtherSideAndANormalTowardsTheReceiver) {
    Sphere("A", {0, 0, 0}, 0.5f);
    Sphere("B", {0.8f, 0, 0}, 0.5f);
    world.Step(0.02f);
    EXPECT_EQ(ContactLog::Take(), (Journal{"A:CollisionEnter:B", "B:CollisionEnter:A"}));
    // `last` is written on enter only, so it still describes the first step. A was created first
    // and is therefore root object 0.
    const Collision& seenByA = scene.RootObjects()[0]->GetComponent<ContactLog>()->last;
    EXPECT_EQ(seenByA.gameObject->GetName(), "B");
    EXPECT_EQ(seenByA.thisCollider->GetSceneObject().GetName(), "A");
    // A lies on the -x side of B, so a normal pointing towards A, the receiver, is -1 along x.
    EXPECT_NEAR(seenByA.normal.x, -1.0f, 1e-5f);
    // The centres are 0.8 apart and the radii sum to 1.0, which gives a separation of -0.2:
    // negative means overlapping.
    EXPECT_NEAR(seenByA.separation, -0.2f, 1e-5f);
    world.Step(0.02f);
    EXPECT_EQ(ContactLog::Take(), (Journal{"A:CollisionStay:B", "B:CollisionStay:A"}));
}

// Third has the lowest centre along x yet is reported last, so the order does not come from
// position. Second and Third are 1.0 apart against radii summing to 0.4 and never pair.
TEST_F(PhysicsTest, ReportsPairsInTheOrderTheirCollidersWereSwitchedOn) {
    Sphere("First", {0, 0, 0}, 1.0f, true);
    Sphere("Second", {0.5f, 0, 0}, 0.2f);
    Sphere("Third", {-0.5f, 0, 0}, 0.2f);
    world.Step(0.02f);
    EXPECT_EQ(ContactLog::Take(),
              (Journal{"First:TriggerEnter:Second", "Second:TriggerEnter:First", "First:TriggerEnter:Third",
                       "Third:TriggerEnter:First"}));
}

TEST_F(PhysicsTest, ASwitchedOffColliderEndsItsContactsSilentlyAndEntersAnewWhenSwitchedOn) {
    Sphere("Ball", {0, 0, 0}, 1.0f, true);
    SphereCollider& body = Sphere("Player", {0.5f, 0, 0}, 0.5f);
    world.Step(0.02f);
    ContactLog::Take();

    body.SetEnabled(false);
    // Two steps, so that an exit reported late would be caught as well as one reported at once.
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_TRUE(ContactLog::Take().empty());
    // Only switched-on colliders are counted, which leaves Ball.
    EXPECT_EQ(world.ColliderCount(), 1u);

    body.SetEnabled(true);
    // The overlap never changed, but the old contact was forgotten, so this is an enter and not a
    // stay.
    world.Step(0.02f);
    EXPECT_EQ(ContactLog::Take(), (Journal{"Ball:TriggerEnter:Player", "Player:TriggerEnter:Ball"}));

    body.GetSceneObject().SetActive(false);  // a deactivated object's colliders leave too
    world.Step(0.02f);
    EXPECT_TRUE(ContactLog::Take().empty());
    EXPECT_EQ(world.ColliderCount(), 1u);
}

TEST_F(PhysicsTest, LayersThatDoNotCollideReportNothingAndALayerChangeEndsTheContact) {
    LayerNames::Define(8, "Ball");
    LayerNames::Define(15, "GameplayNoCollision");
    CollisionMatrix matrix;
    matrix.Set(8, 15, false);
    world.SetMatrix(matrix);
    SphereCollider& ball = Sphere("Ball", {0, 0, 0}, 1.0f, true);
    Sphere("Player", {0.5f, 0, 0}, 0.5f).GetSceneObject().SetLayer(15);
    ball.GetSceneObject().SetLayer(8);
    world.Step(0.02f);
    EXPECT_TRUE(ContactLog::Take().empty());

    // Layer 0 still collides with 15 in this matrix, so the untouched overlap now counts as a new
    // contact, heard once on each side.
    ball.GetSceneObject().SetLayer(0);
    world.Step(0.02f);
    EXPECT_EQ(ContactLog::Take().size(), 2u);
    // Unlike switching a collider off, a layer change that forbids the pair ends the contact with
    // an exit on both sides.
    ball.GetSceneObject().SetLayer(8);
    world.Step(0.02f);
    EXPECT_EQ(ContactLog::Take(), (Journal{"Ball:TriggerExit:Player", "Player:TriggerExit:Ball"}));
    // The names are kept statically, so without the reset they would carry over into later tests
    // of the same process.
    LayerNames::Reset();
}

TEST_F(PhysicsTest, CollidersOfOneBodyNeverPairAndTheBodyHearsItsChildren) {
    SceneObject& player = Make("Player", {0, 0, 0});
    player.AddComponent<Rigidbody>();
    player.AddComponent<CapsuleCollider>();
    // Feet is created directly on the scene and not through Make, so it has no ContactLog of its
    // own.
    SceneObject& feet = *scene.CreateObject("Feet", &player).Get();
    feet.AddComponent<SphereCollider>().SetTrigger(true);
    world.Step(0.02f);
    EXPECT_TRUE(ContactLog::Take().empty()) << "the capsule and the feet belong to one body";

    Sphere("Ball", {0, 0.3f, 0}, 0.2f);
    world.Step(0.02f);
    // The capsule's pair, then the feet's: the feet carry no listener, their body's object hears them.
    EXPECT_EQ(ContactLog::Take(), (Journal{"Player:CollisionEnter:Ball", "Ball:CollisionEnter:Player",
                                           "Player:TriggerEnter:Ball", "Ball:TriggerEnter:Feet"}));

    Rigidbody* body = player.GetComponent<Rigidbody>();
    EXPECT_EQ(feet.GetComponent<SphereCollider>()->AttachedRigidbody(), body);
    // Destroy only marks the body; the flush removes it, and the colliders must have let go of it
    // by then.
    manager.Destroy(*body);
    manager.FlushDestroyed();
    EXPECT_EQ(feet.GetComponent<SphereCollider>()->AttachedRigidbody(), nullptr) << "none points at a lost body";
    world.Step(0.02f);
    // The first step without the body brings the enters, which are dropped here so that the next
    // step shows the settled stay.
    ContactLog::Take();
    world.Step(0.02f);
    Journal journal = ContactLog::Take();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Player:TriggerStay:Feet"), journal.end())
        << "without their body the capsule and the feet meet";
}

TEST_F(PhysicsTest, ACallbackThatSwitchesTheOtherSideOffOrStepsAgainLeavesTheWorldSound) {
    SphereCollider& ball = Sphere("Ball", {0, 0, 0}, 1.0f, true);
    SphereCollider& player = Sphere("Player", {0.5f, 0, 0}, 0.5f);
    Sphere("Keeper", {-0.5f, 0, 0}, 0.5f);
    std::vector<std::string> errors;
    // The listener is global and refers to the local `errors`, so it has to be removed before this
    // test returns.
    Log::SetListener([&](LogLevel level, std::string_view, std::string_view message) {
        if (level == LogLevel::Error) {
            errors.emplace_back(message);
        }
    });
    // ContactLog writes its line before calling this, so Ball's line for Player is in the journal
    // although Player is switched off during the call.
    ball.GetSceneObject().GetComponent<ContactLog>()->onContact = [&](Collider& other) {
        if (&other == &player) {
            player.SetEnabled(false);
            world.Step(0.02f);  // refused: it throws inside the callback and is logged
        }
    };
    world.Step(0.02f);
    Log::SetListener(nullptr);
    // Player never hears its side, because it was switched off before its turn. The later pair
    // with Keeper is still delivered, so the throwing callback did not cut the step short.
    EXPECT_EQ(ContactLog::Take(), (Journal{"Ball:TriggerEnter:Player", "Ball:TriggerEnter:Keeper",
                                           "Keeper:TriggerEnter:Ball"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("called from inside"), std::string::npos) << errors[0];

    manager.Destroy(ball.GetSceneObject());
    manager.FlushDestroyed();
    world.Step(0.02f);
    // A destroyed collider ends its contacts silently, like one switched off: Keeper hears no
    // exit. Keeper is then the one collider left, as Player is still off.
    EXPECT_TRUE(ContactLog::Take().empty());
    EXPECT_EQ(world.ColliderCount(), 1u);
    EXPECT_EQ(world.ContactCount(), 0u);
}

TEST_F(PhysicsTest, TheListenersThatHearAContactFollowTheComponentsOfTheirObject) {
    Sphere("Ball", {0, 0, 0}, 1.0f, true);
    SceneObject& player = Sphere("Player", {0.5f, 0, 0}, 0.5f).GetSceneObject();
    ContactLog* first = player.GetComponent<ContactLog>();
    bool added = false;
    // The flag limits this to one added listener; without it every contact that `first` hears
    // would add another.
    first->onContact = [&](Collider&) {
        if (!added) {
            added = true;
            player.AddComponent<ContactLog>();  // added by a callback: hears the contact being delivered
        }
    };
    world.Step(0.02f);
    EXPECT_EQ(ContactLog::Take(),
              (Journal{"Ball:TriggerEnter:Player", "Player:TriggerEnter:Ball", "Player:TriggerEnter:Ball"}));

    // The listener added by the callback remains, so Player's side goes from two lines back to
    // one.
    manager.Destroy(*first);
    manager.FlushDestroyed();
    world.Step(0.02f);
    EXPECT_EQ(ContactLog::Take(), (Journal{"Ball:TriggerStay:Player", "Player:TriggerStay:Ball"}))
        << "a destroyed listener hears no more";

    ContactLog& third = player.AddComponent<ContactLog>();
    world.Step(0.02f);
    EXPECT_EQ(ContactLog::Take(),
              (Journal{"Ball:TriggerStay:Player", "Player:TriggerStay:Ball", "Player:TriggerStay:Ball"}));

    third.SetEnabled(false);
    world.Step(0.02f);
    EXPECT_EQ(ContactLog::Take(), (Journal{"Ball:TriggerStay:Player", "Player:TriggerStay:Ball"}));
    third.SetEnabled(true);
    world.Step(0.02f);
    // One line from Ball and one from each of Player's two listeners.
    EXPECT_EQ(ContactLog::Take().size(), 3u) << "switched on again, it hears at once";
}

TEST_F(PhysicsTest, TheEngineStepsTheWorldEachFrameOnlyWhileItIsNotSteppedByHand) {
    Clock clock(Clock::Mode::Virtual);
    // The main clock is a pointer to a local, so it is cleared at the end of the test before
    // `clock` goes away.
    Clock::SetMain(&clock);
    Scheduler scheduler(&clock);
    EngineLoop loop(manager, clock, scheduler);
    Disposable hook = PhysicsWorld::StepEachFrameUnlessManual(loop, manager);
    Sphere("Ball", {0, 0, 0}, 1.0f, true);
    Sphere("Player", {0.5f, 0, 0}, 0.5f);
    world.SetManualStepping(true);
    loop.RunFrame();
    EXPECT_EQ(world.StepCount(), 0) << "the network runner steps it by hand";
    world.SetManualStepping(false);
    loop.RunFrame();
    loop.RunFrame();
    EXPECT_EQ(world.StepCount(), 2);
    EXPECT_NEAR(world.Time(), 2.0 / 60, 1e-6);
    EXPECT_EQ(ContactLog::Take().size(), 4u);  // enter, then stay, on both sides
    // Disposing the hook detaches the world from the loop: the next frame leaves the step count at
    // 2.
    hook.Dispose();
    loop.RunFrame();
    EXPECT_EQ(world.StepCount(), 2);
    Clock::SetMain(nullptr);
}

}  // namespace
}  // namespace orvo::test
