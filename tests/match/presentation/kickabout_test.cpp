// The front-end kick-about: passes go to another footballer, the reception follows the ball's height, a
// ball that lands short bounces on at the same pace, and the helpers leave what they should alone.
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/random.h"
#include "match/presentation/frontend/anim_helpers.h"
#include "match/presentation/frontend/kickabout.h"
#include "scene_fixture.h"

namespace orvo {
namespace {

// Runs the front-end kick-about in a small scene at 10 ms a frame, with a generator of fixed seed
// installed as the main one. The helpers place footballers with a prop bone each, then wake a
// kick-about whose fields are already filled. The pass tests step frames and watch the owner, the
// state and the ball's transform, while the choices of target, foot and reception are called
// directly. The last two tests use the same scene for the late transform update and the animation
// event hooks.
class KickaboutTest : public presentationtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Random::SetMain(&random);
    }
    void TearDown() override {
        SceneTest::TearDown();
        // The generator is a member of this fixture, so the global pointer must be cleared before
        // the fixture dies. Doing it after the base teardown keeps a generator in place while the
        // scene is taken down.
        Random::SetMain(nullptr);
    }
    void Frames(int count) { SceneTest::Frames(count, 0.01); }
    // Tests the condition before each frame, so nothing is stepped if it already holds, and once
    // more after the last frame so that frame's effect counts too. The default limit of 1000
    // frames is 10 s of scene time.
    bool StepUntil(const std::function<bool()>& done, int frames = 1000) {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            Frames(1);
        }
        return done();
    }

    /// A footballer at `position` facing along `facing`, his prop bone at his feet, 0.3 m in front.
    FrontEndFootballer& Footballer(const char* name, glm::vec3 position, float facingDegrees) {
        SceneObject& body = Object(name);
        // A turn of 90 degrees about y takes +z to +x, so a footballer at the origin facing 90
        // looks towards one placed further along +x, who looks back with -90.
        body.GetTransform().SetPositionAndRotation(position, glm::angleAxis(glm::radians(facingDegrees), glm::vec3(0, 1, 0)));
        SceneObject& bone = Object("Prop", &body);
        // The offset is local and turns with the body: for a footballer at the origin facing 90
        // the bone is at (0.3, 0.11, 0). The height equals the ball radius used below, which is
        // that of a resting ball's centre.
        bone.GetTransform().SetLocalPosition({0, 0.11f, 0.3f});
        auto& footballer = body.AddComponent<FrontEndFootballer>();
        footballer._propBone = Ref<Transform>(&bone.GetTransform());
        return footballer;
    }
    /// A kick-about made inactive, filled by `fill`, then woken.
    AnimFrontEndKickabout& Kickabout(std::vector<FrontEndFootballer*> players,
                                      const std::function<void(AnimFrontEndKickabout&)>& fill) {
        SceneObject& ball = Object("Ball");
        SceneObject& root = Object("Kickabout");
        // Adding the component to an active object would wake it before its players, ball and
        // gravity are set.
        root.SetActive(false);
        auto& kickabout = root.AddComponent<AnimFrontEndKickabout>();
        for (FrontEndFootballer* player : players)
            kickabout._players.emplace_back(player);
        kickabout._ball = Ref<Transform>(&ball.GetTransform());
        kickabout._ballRadius = 0.11f;
        kickabout._gravity = -9.81f;
        // Runs after the common values, so a test can override any of them, and before the
        // wake-up.
        fill(kickabout);
        root.SetActive(true);
        return kickabout;
    }

    Random random{20261230};
};

TEST_F(KickaboutTest, WithTwoFootballersEveryPassGoesToTheOther) {
    FrontEndFootballer& a = Footballer("A", {0, 0, 0}, 90);
    FrontEndFootballer& b = Footballer("B", {6, 0, 0}, -90);
    AnimFrontEndKickabout& kickabout = Kickabout({&a, &b}, [](AnimFrontEndKickabout& k) {
        k._holdDurationMin = 0.2f;
        k._holdDurationMax = 0.6f;
        k._firstTimeHitChance = 0.5f;
    });
    Frames(1);
    // The first footballer in the list starts with the ball.
    ASSERT_EQ(kickabout.BallOwner(), &a);
    std::vector<const FrontEndFootballer*> owners{&a};
    for (int frame = 0; frame < 3000 && owners.size() < 12; ++frame) {
        Frames(1);
        if (kickabout.BallOwner() != owners.back())
            owners.push_back(kickabout.BallOwner());
        // One assertion holds two rules: during a pass the target is not the owner, and in any
        // other state the target is not null, so the next receiver is already chosen while the
        // ball is held.
        ASSERT_NE(kickabout.PassTarget(), kickabout.BallState() == FEBallState::Passing ? kickabout.BallOwner() : nullptr);
    }
    ASSERT_EQ(owners.size(), 12u);
    for (std::size_t i = 1; i < owners.size(); ++i)
        EXPECT_NE(owners[i], owners[i - 1]) << "pass " << i;
}

TEST_F(KickaboutTest, APassTargetIsAnyoneButThePasser) {
    FrontEndFootballer& a = Footballer("A", {0, 0, 0}, 0);
    FrontEndFootballer& b = Footballer("B", {5, 0, 0}, 0);
    FrontEndFootballer& c = Footballer("C", {0, 0, 5}, 0);
    AnimFrontEndKickabout& kickabout = Kickabout({&a, &b, &c}, [](AnimFrontEndKickabout&) {});
    std::set<const FrontEndFootballer*> chosen;
    for (int i = 0; i < 200; ++i) {
        // The passer is the middle one of the three, so leaving him out must work with a candidate
        // on each side of him in the list.
        const FrontEndFootballer* target = kickabout.GetRandomPassTarget(&b);
        EXPECT_NE(target, &b);
        chosen.insert(target);
    }
    // Equality also rules out a null target, which would be an extra member of the set.
    EXPECT_EQ(chosen, (std::set<const FrontEndFootballer*>{&a, &c}));
}

TEST_F(KickaboutTest, TheFootAndTheReceptionFollowWhereAndHowHighTheBallComes) {
    FrontEndFootballer& passer = Footballer("Passer", {0, 0, 0}, 0);  // facing +z, his right along +x
    // The right foot is used for a target on the left, straight ahead or straight behind; only the
    // one on the passer's right takes the left foot.
    const struct {
        glm::vec3 target;
        bool right;
    } feet[] = {{{-3, 0, 2}, true}, {{0, 0, 4}, true}, {{0, 0, -4}, true}, {{3, 0, 2}, false}};
    for (const auto& c : feet) {
        FrontEndFootballer& target = Footballer("Target", c.target, 0);
        EXPECT_EQ(AnimFrontEndKickabout::UseRightFoot(passer, target), c.right) << c.target.x << "," << c.target.z;
    }

    using A = FEPlayerAction;
    // Each height limit belongs to the band below it. A controlled ball goes to the chest above
    // 0.7 and to the knee above 0.4, else it is taken low. A first-time ball is headed above 0.7,
    // volleyed above 0.25 and passed otherwise, and there the foot selects the RF or LF action.
    const struct {
        float height;
        bool firstTime, right;
        A action;
    } receptions[] = {
        {0.71f, false, true, A::ControlChest}, {0.7f, false, true, A::ControlKnee}, {0.41f, false, false, A::ControlKnee},
        {0.4f, false, true, A::ControlLow},    {0.71f, true, true, A::Header},      {0.7f, true, true, A::VolleyRF},
        {0.26f, true, false, A::VolleyLF},     {0.25f, true, false, A::PassLF},     {0.11f, true, true, A::PassRF},
    };
    for (const auto& r : receptions)
        EXPECT_EQ(ChooseReception(r.height, r.firstTime, r.right), r.action)
            << r.height << (r.firstTime ? " first time" : " controlled");
    EXPECT_STREQ(AnimationStateOf(A::ControlKnee), "Control_F_Knee");
    EXPECT_STREQ(AnimationStateOf(A::VolleyLF), "Volley_LF");
}

TEST_F(KickaboutTest, ABallThatLandsShortBouncesWithSevenTenthsOfItsSpeedAtTheSamePace) {
    FrontEndFootballer& a = Footballer("A", {0, 0, 0}, 90);
    FrontEndFootballer& b = Footballer("B", {10, 0, 0}, -90);
    AnimFrontEndKickabout& kickabout = Kickabout({&a, &b}, [](AnimFrontEndKickabout& k) {
        // Equal minimum and maximum take the chance out of hold time, speed and lift, so the
        // flight can be worked out beforehand.
        k._holdDurationMin = k._holdDurationMax = 0.1f;
        k._passSpeedMin = k._passSpeedMax = 4;
        k._passYVelMin = k._passYVelMax = 3;
    });
    Transform& ball = *kickabout._ball.Get();
    ASSERT_TRUE(StepUntil([&] { return kickabout.BallState() == FEBallState::Passing; }));
    const float duration = kickabout.PassDuration();
    ASSERT_GT(duration, 1.5f);  // long enough to land once and rise again
    float previousY = ball.Position().y, previousX = ball.Position().x, apexAfterBounce = 0;
    float pace = -1;  // metres a frame along x
    bool bounced = false;
    // These 140 frames are 1.4 s, inside the 1.5 s asserted above, so the ball is still on its way
    // throughout. Leaving at 3 m/s upwards it lands after about 2 * 3 / 9.81 = 0.61 s.
    for (int frame = 0; frame < 140; ++frame) {
        Frames(1);
        const glm::vec3 at = ball.Position();
        if (pace < 0)
            pace = at.x - previousX;
        EXPECT_NEAR(at.x - previousX, pace, 1e-4f) << "frame " << frame;  // the bounce keeps the pace
        // The ball has landed when its centre is down at its radius and lower than a frame ago;
        // the second condition keeps a ball that merely starts at that height from counting.
        if (!bounced && at.y <= 0.11f + 1e-6f && at.y < previousY) {
            bounced = true;
        } else if (bounced) {
            apexAfterBounce = std::max(apexAfterBounce, at.y);
        }
        previousY = at.y;
        previousX = at.x;
    }
    EXPECT_GT(pace, 0.03f);
    ASSERT_TRUE(bounced);
    const float kept = 0.7f * 3;  // it left at 3 m/s and lands at about that
    // 2.1 m/s upwards gives 4.41 / 19.62 = 0.225 m. Later bounces are lower, so the maximum
    // belongs to the first one; the tolerance covers the 10 ms sampling.
    EXPECT_NEAR(apexAfterBounce - 0.11f, kept * kept / (2 * 9.81f), 0.03f);
}

TEST_F(KickaboutTest, TransformLateUpdateWithItsDefaultsLeavesTheObjectAsItIsAndCompoundsOtherwise) {
    SceneObject& object = Object("Scaled");
    object.GetTransform().SetLocalPosition({1, 2, 3});
    object.GetTransform().SetLocalScale({1, 1, 2});
    auto& late = object.AddComponent<TransformLateUpdate>();
    Frames(3);
    EXPECT_EQ(object.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(1, 1, 2));
    late.positionOffset = {0, 0.5f, 0};
    late.scaleMult = {2, 1, 1};
    // Each frame works on the result of the one before: y goes 2, 2.5, 3 and the x scale 1, 2, 4.
    Frames(2);
    EXPECT_EQ(object.GetTransform().LocalPosition(), glm::vec3(1, 3, 3));
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(4, 1, 2));
}

TEST_F(KickaboutTest, AnAnimationEventReachesItsHookAndNoOther) {
    auto& helper = Add<AnimEventHelper>("Events");
    int kicks = 0, steps = 0;
    Disposable a = helper.Hook("Kick").Subscribe([&] { ++kicks; });
    Disposable b = helper.Hook("Step").Subscribe([&] { ++steps; });
    helper.TriggerEvent("Kick");
    helper.TriggerEvent("Kick");
    // An event nobody has hooked must pass quietly and leave both counters alone.
    helper.TriggerEvent("Unheard");
    EXPECT_EQ(kicks, 2);
    EXPECT_EQ(steps, 0);
}

}  // namespace
}  // namespace orvo
