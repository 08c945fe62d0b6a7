/*
 * Checks the shot kinds one by one: which situations each accepts, how the ball then flies, which
 * foot strikes it, and how an archetype's list of kinds is read from YAML. IsValidIn answers for
 * one kind at a time and several kinds may accept the same shot. PhysicsIn and AnimationConfigIn
 * then work from the same ShotSituation and ShotData pair, so the helpers below build a plain pair
 * that each case changes as needed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/content/content.h"
#include "match/footballers/shooting/archetype_stats.h"
#include "match/footballers/shooting/shot_damage_config.h"
#include "match/footballers/shooting/shot_types.h"

namespace orvo {
namespace {

// Shooter at the origin facing +z, right +x; the opposition goal ahead and to the right at (3, 0, 20).
ShotSituation Situation() {
    ShotSituation s;
    s.OppositionGoalPosition = {3, 0, 20};
    s.BallRadius = 0.1f;
    return s;
}

ShotData Shot(glm::vec3 target, ShotTimingQuality quality = ShotTimingQuality::Common) {
    ShotData shot;
    shot.shotDestination = target;
    shot.ShotQuality = quality;
    // The curl is scaled by the angle between this direction and the target, so it has to be a
    // unit vector.
    shot.PlayerForward = {0, 0, 1};
    return shot;
}

TEST(ShotTypes, WhichKindsSuitWhichShots) {
    BasicShot basic;
    GroundShot ground;
    ChippedShot chipped;
    // Both limits are exclusive and measured in a straight line, height included: the target (0,
    // 3, 4) is exactly 5 away and (0, 9, 12) exactly 15, and neither can be chipped.
    chipped._minimumChipDistance = 5;
    chipped._maximumChipDistance = 15;
    chipped._minimumShotHeight = 1;
    CurlingShot curling;
    curling._shotTimingQuality = {ShotTimingQuality::Common, ShotTimingQuality::Awesome};
    OutsideFootShot outside;
    outside._shotTimingQuality = curling._shotTimingQuality;
    ScoopUpShot scoop;
    scoop._minimumChipDistance = 5;
    scoop._requiredShotQuality = ShotTimingQuality::Awesome;
    BackheelShot backheel;
    backheel._maxDistance = 10;
    // The order here must match the bool columns of Case and the expected array in the loop,
    // because they are compared by index.
    const AssignableShots* kinds[] = {&basic, &ground, &chipped, &curling, &outside, &scoop, &backheel};

    struct Case {
        const char* what;
        ShotData shot;
        // Curling takes targets on the goal's side, with x from straight ahead at 0 towards the
        // goal's 3. Outside takes those past either end, such as 6 and -1. Both also need one of
        // the listed qualities.
        bool basic, ground, chipped, curling, outside, scoop, backheel;
    };
    // The highest target that still counts as on the ground: the ball's radius plus 0.002. At this
    // height only the ground shot fits; 0.001 higher it gives way to the basic one.
    const float onGround = 0.1f + 0.002f;
    const Case cases[] = {
        {"ahead, on the ground's edge", Shot({0, onGround, 10}), false, true, false, false, false, false,
         false},
        {"ahead, just off the ground", Shot({0, onGround + 0.001f, 10}), true, false, false, true, false,
         false, false},
        {"ahead high, chip range", Shot({0, 2, 10}), true, false, true, true, false, false, false},
        {"at the chip's minimum", Shot({0, 3, 4}), true, false, false, true, false, false, false},
        {"at the chip's maximum", Shot({0, 9, 12}), true, false, false, true, false, false, false},
        {"wide beyond the goal's side", Shot({6, 2, 10}), true, false, true, false, true, false, false},
        {"the other side", Shot({-1, 2, 10}), true, false, true, false, true, false, false},
        {"a weak shot cannot curl", Shot({0, 2, 10}, ShotTimingQuality::Weak), true, false, true, false,
         false, false, false},
        {"awesome scoop", Shot({0, 2, 10}, ShotTimingQuality::Awesome), true, false, true, true, false, true,
         false},
        {"straight sideways", Shot({10, 2, 0}), false, false, false, false, false, false, false},
        {"behind, in reach", Shot({0, 0, -9.99f}), false, false, false, false, false, false, true},
        {"behind, at the backheel's limit", Shot({0, 0, -10}), false, false, false, false, false, false,
         false},
    };
    for (const Case& c : cases) {
        const ShotSituation s = Situation();
        const bool expected[] = {c.basic, c.ground, c.chipped, c.curling, c.outside, c.scoop, c.backheel};
        for (std::size_t i = 0; i < std::size(kinds); ++i)
            EXPECT_EQ(kinds[i]->IsValidIn(s, c.shot), expected[i]) << c.what << ", kind " << i;
        // While receiving, none of these kinds suits any shot.
        ShotSituation receiving = s;
        receiving.Receiving = true;
        for (const AssignableShots* kind : kinds)
            EXPECT_FALSE(kind->IsValidIn(receiving, c.shot)) << c.what;
    }
    ShotSituation rolling = Situation();
    // The target's height alone is not enough: with the ball itself off the ground, a target at
    // height 0 is refused too.
    rolling.BallOnGround = false;
    EXPECT_FALSE(ground.IsValidIn(rolling, Shot({0, 0, 10})));
}

TEST(ShotTypes, SmoothedValuesFollowTheWindows) {
    struct Case {
        ShotTimingQuality quality;
        // The charge picks the ramp and the quality matters only past commonEnd. Up to weakEnd the
        // value climbs from weak to common, so 0.1 of 0.2 gives 15, even for a Miss. From there to
        // commonEnd it climbs from common to awesome, so 0.4 in 0.2 to 0.6 gives 25.
        float charge, weakEnd, commonEnd, expected;
    };
    // weak 10, common 20, awesome 30, miss 5
    const Case cases[] = {
        {ShotTimingQuality::Weak, 0, 0.2f, 0.6f, 10},       {ShotTimingQuality::Weak, 0.1f, 0.2f, 0.6f, 15},
        {ShotTimingQuality::Common, 0.2f, 0.2f, 0.6f, 20},  {ShotTimingQuality::Common, 0.4f, 0.2f, 0.6f, 25},
        {ShotTimingQuality::Awesome, 0.7f, 0.2f, 0.6f, 30}, {ShotTimingQuality::Miss, 0.1f, 0.2f, 0.6f, 15},
        {ShotTimingQuality::Miss, 0.6f, 0.2f, 0.6f, 5},     {ShotTimingQuality::Common, 0.3f, 0, 0.6f, 25},
        {ShotTimingQuality::Common, 0.1f, 0.2f, 0.2f, 15},  {ShotTimingQuality::Miss, 0.2f, 0.2f, 0.2f, 5},
    };
    // The rows with a weakEnd of 0 and with two equal ends have a window of no width, which must
    // not lead to a division by zero.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(
            CalculateSmoothedShotPhysicsValue(c.quality, c.charge, c.weakEnd, c.commonEnd, 10, 20, 30, 5),
            c.expected)
            << c.charge << " in " << c.weakEnd << ".." << c.commonEnd;
}

TEST(ShotTypes, FlightCurlAndFeet) {
    BasicShot basic;
    basic._commonShotSpeed = 20;
    basic._awesomeShotSpeed = 30;
    // Equal curves at both ends of the ramp take the charge out of the curl, leaving only the
    // angle to change it.
    basic._commonShotCurve = 4;
    basic._awesomeShotCurve = 4;
    ShotSituation s = Situation();
    ShotData straight = Shot({0, 1, 10});
    straight.NormalizedCharge = 0.2f;  // the start of the Common window
    ShotPhysicsData flight = basic.PhysicsIn(s, straight);
    EXPECT_FLOAT_EQ(flight.Speed, 20);
    EXPECT_FLOAT_EQ(flight.VerticalAcceleration, 9.81f);
    // The curl is multiplied by 1 minus the cosine between facing and target. The target (0, 1,
    // 10) is sqrt(101) away, so the cosine is about 0.995 and about 0.02 of the 4 remains.
    EXPECT_NEAR(flight.HorizontalAcceleration, 4 * (1 - 10 / std::sqrt(101.0f)), 1e-5f);
    ShotData across = Shot({10, 0, 0});
    across.NormalizedCharge = 0.2f;
    EXPECT_FLOAT_EQ(basic.PhysicsIn(s, across).HorizontalAcceleration, 4);  // across the facing: full curl

    // The basic kind uses the foot opposite the target's side, right for a target on the left. The
    // outside-of-the-foot kind below turns that round.
    EXPECT_TRUE(basic.AnimationConfigIn(s, Shot({-2, 1, 10})).IsRightFoot);
    EXPECT_FALSE(basic.AnimationConfigIn(s, Shot({2, 1, 10})).IsRightFoot);
    OutsideFootShot outside;
    EXPECT_TRUE(outside.AnimationConfigIn(s, Shot({2, 1, 10})).IsRightFoot);
    OpenBodyShot open;
    EXPECT_FALSE(open.AnimationConfigIn(s, Shot({2, 1, 10})).HasFollowThrough);
    EXPECT_TRUE(open.AnimationConfigIn(s, Shot({2, 1, -1})).IsRightFoot);  // target z below 0
    EXPECT_FALSE(
        open.AnimationConfigIn(s, Shot({-2, 1, -1})).IsRightFoot);  // inverted on the negative x side
    // Between the goal's z bounds, the target's z is compared with the shooter's own z and not
    // with 0. A target at z 4 is below his 5, so the answer matches the z -1 case above.
    s.ShooterWithinGoalZBounds = true;
    s.ShooterPosition = {0, 0, 5};
    EXPECT_TRUE(open.AnimationConfigIn(s, Shot({2, 1, 4})).IsRightFoot);

    ChippedShot chipped;
    // The perceived target is the spot on the ground under the real one: x and z stay and the
    // height becomes 0.
    EXPECT_EQ(chipped.GetPerceivedShotTarget(Shot({1, 3, 9})), glm::vec3(1, 0, 9));
    // The 0.8 is the kind's default _gravityMult, which makes a chip fall more slowly than the
    // 9.81 of a basic shot.
    EXPECT_FLOAT_EQ(chipped.PhysicsIn(s, Shot({1, 3, 9})).VerticalAcceleration, 0.8f * 9.81f);
    EXPECT_FALSE(BackheelShot{}.ShouldRotateCharacter());
}

TEST(ShotTypes, FirstTimeShotNeedsTheRightPassAndAngle) {
    FirstTimeShot kind;
    kind._passReceiveType = PassReceiveType::Medium;
    kind._shooterDirection = PlayerDirection::right;
    kind._maxAngleAccuracy = 45;
    ShotSituation s = Situation();
    s.Receiving = true;
    s.PassReceiveType = PassReceiveType::Medium;
    EXPECT_TRUE(kind.IsValidIn(s, Shot({10, 0, 5})));          // about 27 degrees off his right
    EXPECT_FALSE(kind.IsValidIn(s, Shot({10, 0, 20})));        // about 63 degrees
    EXPECT_TRUE(kind.IsValidIn(s, Shot({0, 0, 0})));           // on the shooter: counts as dead ahead
    kind._shooterDirection = static_cast<PlayerDirection>(7);  // unknown: taken as left
    EXPECT_TRUE(kind.IsValidIn(s, Shot({-10, 0, 5})));
    s.PassReceiveType = PassReceiveType::High;
    EXPECT_FALSE(kind.IsValidIn(s, Shot({-10, 0, 5})));
    // The pass height goes back to Medium next, so that Receiving is the only reason left for the
    // refusal.
    s.Receiving = false;
    s.PassReceiveType = PassReceiveType::Medium;
    EXPECT_FALSE(kind.IsValidIn(s, Shot({-10, 0, 5})));
    EXPECT_FLOAT_EQ(kind.ShotDuration(), 2);
}

TEST(ShotTypes, AnArchetypesKindsComeFromContent) {
    // The process id keeps test runs on the same machine from writing into each other's directory.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("orvo_shot_types_test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "settings");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before Content reads it.
    std::ofstream(root / "settings" / "Chip.yaml") << "type: ChippedShot\n_chippedShotSpeed: 9\n";
    // The list mixes kinds written in place with one that refers to another settings file by name,
    // and all of them end up in ShotTypes in the order written.
    std::ofstream(root / "settings" / "Finisher.yaml") << R"(type: ArchetypeStats
SweetShotMaxWindowSize: 0.5
ShootTotalChargeTime: 0.8
ShotTypes:
  - type: BasicShot
    _shotAnim: OpenUp
    _commonShotSpeed: 21
    _awesomeShotCurve: 3
  - {settings: Chip}
  - type: CurlingShot
    _shotTimingQuality: [Common, Awesome]
  - type: FirstTimeShot
    _passReceiveType: High
    _shooterDirection: backward
    _maxAngleAccuracy: 30
DefaultShot: {type: GroundShot, _groundFriction: 3}
)";
    Content content(root);
    auto archetype = content.LoadSettings<ArchetypeStats>("Finisher");
    ASSERT_NE(archetype, nullptr);
    EXPECT_FLOAT_EQ(archetype->SweetShotMaxWindowSize, 0.5f);
    EXPECT_FLOAT_EQ(archetype->ShootTotalChargeTime, 0.8f);
    ASSERT_EQ(archetype->ShotTypes.size(), 4u);
    // The list holds base pointers, so the cast proves that the type key created the right class;
    // a wrong one would give null.
    auto* basic = dynamic_cast<BasicShot*>(archetype->ShotTypes[0].get());
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->_shotAnim, ShotAnimation::OpenUp);
    EXPECT_FLOAT_EQ(basic->_commonShotSpeed, 21);
    EXPECT_FLOAT_EQ(basic->_awesomeShotCurve, 3);
    EXPECT_FLOAT_EQ(basic->ShotDuration(), 0.5f);
    auto* chip = dynamic_cast<ChippedShot*>(archetype->ShotTypes[1].get());
    ASSERT_NE(chip, nullptr);
    // The shot's diagnostic line names a kind by its type, whichever list place it has.
    EXPECT_EQ(basic->KindName(), "BasicShot");
    EXPECT_EQ(chip->KindName(), "ChippedShot");
    EXPECT_EQ(archetype->DefaultShot->KindName(), "GroundShot");
    EXPECT_FLOAT_EQ(chip->_chippedShotSpeed, 9);
    // Chip.yaml does not mention this field, so the class default stays.
    EXPECT_FLOAT_EQ(chip->_gravityMult, 0.8f);
    auto* curling = dynamic_cast<CurlingShot*>(archetype->ShotTypes[2].get());
    ASSERT_NE(curling, nullptr);
    EXPECT_EQ(curling->_shotTimingQuality,
              (std::vector<ShotTimingQuality>{ShotTimingQuality::Common, ShotTimingQuality::Awesome}));
    auto* firstTime = dynamic_cast<FirstTimeShot*>(archetype->ShotTypes[3].get());
    ASSERT_NE(firstTime, nullptr);
    EXPECT_EQ(firstTime->_shooterDirection, PlayerDirection::backward);
    EXPECT_FLOAT_EQ(firstTime->_maxAngleAccuracy, 30);
    EXPECT_FLOAT_EQ(firstTime->ShotDuration(), 2);
    auto* fallback = dynamic_cast<GroundShot*>(archetype->DefaultShot.get());
    ASSERT_NE(fallback, nullptr);
    EXPECT_FLOAT_EQ(fallback->_groundFriction, 3);

    // Written after content was created and still found, so settings are looked up when they are
    // loaded. The subfolder is part of the settings name.
    std::filesystem::create_directories(root / "settings" / "Singleton");
    std::ofstream(root / "settings" / "Singleton" / "ShotDamageConfig.yaml")
        << "type: ShotDamageConfig\nHighestQualityDamageValue: 40\n";
    auto damage = content.LoadSettings<ShotDamageConfig>("Singleton/ShotDamageConfig");
    ASSERT_NE(damage, nullptr);
    // The share is the damage over the highest value, 30 / 40 = 0.75, and is capped at 1, as 90 /
    // 40 would be 2.25.
    EXPECT_FLOAT_EQ(damage->DamageShare(30), 0.75f);
    EXPECT_FLOAT_EQ(damage->DamageShare(90), 1);
    EXPECT_FLOAT_EQ(damage->m_GoalkeeperJumpDistance, 2);

    std::ofstream(root / "settings" / "Bad.yaml") << "type: ArchetypeStats\nShotTypes:\n  - type: Nope\n";
    // An unknown type inside the list fails the whole load with an exception; the entry is neither
    // skipped nor left null.
    EXPECT_THROW(content.LoadSettings<ArchetypeStats>("Bad"), ContentError);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace orvo
