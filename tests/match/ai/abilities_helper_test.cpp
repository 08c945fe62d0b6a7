// When and where the computer uses its footballer's special ability.
#include <gtest/gtest.h>

#include "ai_match_fixture.h"
#include "match/ai/opponent/abilities_helper.h"

namespace orvo::ai::testing {
namespace {

// Lends each test a match in which only the relevant positions, settings and flags need changing.
// AbilitiesHelper is called through static methods, so what a case decides comes from this match,
// the ability, the settings and the footballer passed in.
struct AbilitiesFixture : AIMatchFixture {
    // Holds addresses of members of the base, which is built first and cannot be copied, so they
    // stay valid for the whole test.
    AbilityContext match{&locator, &field};
};

TEST(AbilitiesHelper, StrayBallChaseIsRefusedExactlyForMagnetAndTornadoStates) {
    for (BallState state : {BallState::Idle, BallState::Possessed, BallState::Pass, BallState::Shot, BallState::Goal,
                            BallState::ThroughBall, BallState::Collection}) {
        // The state's number is printed on failure, because the loop would otherwise not show
        // which state broke the expectation.
        EXPECT_TRUE(AbilitiesHelper::CanChaseStrayBall(state)) << static_cast<int>(state);
    }
    for (BallState state : {BallState::MagnetPass, BallState::TornadoCollect, BallState::TornadoSpin}) {
        EXPECT_FALSE(AbilitiesHelper::CanChaseStrayBall(state)) << static_cast<int>(state);
    }
}

TEST(AbilitiesHelper, AFreeBallInReachIsMagnetisedAtOnceWithAZeroDirection) {
    AbilitiesFixture f;
    f.settings->_magnetizerActivateChance = 0;  // no roll is made for a free ball
    FakeAbility magnet;
    magnet.type = AbilityEnum::Magnetizer;
    f.Away(0).position = glm::vec3(3, 0, 0);
    f.ball.position = glm::vec3(0, 0, 0);
    // Starts at a value the call must overwrite, so the zero checked below is proved to be written
    // by the helper and not left over.
    glm::vec2 direction(9);
    EXPECT_TRUE(AbilitiesHelper::CanUseAbility(f.match, magnet, f.Away(0), *f.settings, direction));
    EXPECT_EQ(direction, glm::vec2(0));
    // Only the distance changes between the two calls: 3 m is within the reach of 6, 7 m is not.
    f.Away(0).position = glm::vec3(7, 0, 0);  // beyond MagnetizerActivateDist (6)
    EXPECT_FALSE(AbilitiesHelper::CanUseAbility(f.match, magnet, f.Away(0), *f.settings, direction));
}

// Teammates are examined in index order, and a close one ends the search with a refusal even
// though a later one is a good target. Home(0) at (-1, 0, 1) is about 1.4 m from the holder,
// inside the 3 m limit.
TEST(AbilitiesHelper, AThroughBallIsRefusedWhenATeammateExaminedFirstStandsTooClose) {
    AbilitiesFixture f;
    f.settings->_throughBallActivateChance = 1;
    FakeAbility through;
    through.type = AbilityEnum::ThroughBall;
    f.GiveBall(&f.Home(1));
    f.Home(1).position = glm::vec3(0, 0, 0);
    f.Home(0).position = glm::vec3(-1, 0, 1);   // behind and within 3 m: examined first
    f.Home(2).position = glm::vec3(8, 0, 0);    // ahead and free
    f.Home(3).position = glm::vec3(-10, 0, 0);
    glm::vec2 direction;
    EXPECT_FALSE(AbilitiesHelper::CanUseAbility(f.match, through, f.Home(1), *f.settings, direction));
    // At 6 m behind, Home(0) no longer blocks the search, so it reaches Home(2) and the direction
    // becomes the unit vector from (0, 0) to (8, 0).
    f.Home(0).position = glm::vec3(-6, 0, 0);
    EXPECT_TRUE(AbilitiesHelper::CanUseAbility(f.match, through, f.Home(1), *f.settings, direction));
    EXPECT_EQ(direction, glm::vec2(1, 0));
}

TEST(AbilitiesHelper, AMeteorShotUsesTheChanceCurveAtItsClosenessAndIsRefusedBeyondTheEdge) {
    AbilitiesFixture f;
    // The chance curve is 1 at closeness 1 and 0 at 0: an exact draw then decides.
    f.settings->_meteorShotChanceCurve = AnimationCurve::Linear(0, -1, 1, 1);
    FakeAbility meteor;
    meteor.type = AbilityEnum::MeteorShot;
    f.GiveBall(&f.Home(0));
    FieldRect area = f.field.GetGoalAreaBoundaries(TeamSide::Away);
    // The side of the rectangle with the larger x, where closeness reaches its top value.
    float edge = area.x + area.width;
    glm::vec2 direction;
    f.Home(0).position = glm::vec3(edge, 0, 0);  // closeness 1: chance 1
    EXPECT_TRUE(AbilitiesHelper::CanUseAbility(f.match, meteor, f.Home(0), *f.settings, direction));
    EXPECT_LE(glm::length(direction), 1.0f);
    f.Home(0).position = glm::vec3(0, 0, 0);  // D = |E|: closeness 0, chance −1
    EXPECT_FALSE(AbilitiesHelper::CanUseAbility(f.match, meteor, f.Home(0), *f.settings, direction));
    // A curve that is flat at 1 would pass at any closeness, so the refusal that follows has to
    // come from the distance rule.
    f.settings->_meteorShotChanceCurve = AnimationCurve::Linear(0, 1, 1, 1);
    f.Home(0).position = glm::vec3(-1, 0, 0);  // beyond: refused without a roll
    EXPECT_FALSE(AbilitiesHelper::CanUseAbility(f.match, meteor, f.Home(0), *f.settings, direction));
    // A refusal also resets the direction that the earlier accepted shot may have filled in.
    EXPECT_EQ(direction, glm::vec2(0));
}

TEST(AbilitiesHelper, ScoresStayInTheUnitRangeExceptTheMagnetizers) {
    AbilitiesFixture f;
    // Multipliers of 5 push the raw scores past 1, so an upper limit that stopped working would
    // show.
    f.settings->_bruteChargeScoreMultiplier = 5;
    f.settings->_tornadoScoreMultiplier = 5;
    f.settings->_meteorShotScoreMultiplier = 5;
    f.settings->_magnetizerScoreMultiplier = 5;
    f.settings->_magnetizerScoringHasPossessionMultiplier = 1;
    f.GiveBall(&f.Away(0));
    f.Away(0).position = glm::vec3(-12, 0, 0);
    f.Home(0).position = glm::vec3(-4, 0, 0);  // 8 m from the holder: halfway along the magnetizer's range
    FakeAbility ability;
    glm::vec2 direction;
    struct Case {
        AbilityEnum type;
        bool clamped;
    };
    for (Case c : {Case{AbilityEnum::BruteCharge, true}, Case{AbilityEnum::Tornado, true},
                   Case{AbilityEnum::Magnetizer, false}}) {
        ability.type = c.type;
        // The holder is Away(0), so Home(0) is scored here as the opponent trying to win the ball.
        float score = AbilitiesHelper::GetAbilityScoring(f.match, ability, f.Home(0), *f.settings, direction);
        if (c.clamped) {
            EXPECT_LE(score, 1.0f) << static_cast<int>(c.type);
            EXPECT_GT(score, 0.0f) << static_cast<int>(c.type);
        } else {
            EXPECT_GT(score, 1.0f);
        }
    }
    // The meteor shot is scored for the footballer on the ball, so possession changes sides first.
    f.GiveBall(&f.Home(0));
    f.Home(0).position = glm::vec3(14, 0, 0);
    ability.type = AbilityEnum::MeteorShot;
    EXPECT_FLOAT_EQ(AbilitiesHelper::GetAbilityScoring(f.match, ability, f.Home(0), *f.settings, direction), 1.0f);
    ability.type = AbilityEnum::NoAbility;
    EXPECT_EQ(AbilitiesHelper::GetAbilityScoring(f.match, ability, f.Home(0), *f.settings, direction), 0.0f);
}

TEST(AbilitiesHelper, TheThroughBallScorePrefersATeammateAheadWithAClearLine) {
    AbilitiesFixture f;
    f.GiveBall(&f.Home(0));
    f.Home(0).position = glm::vec3(0, 0, 0);
    f.Home(1).position = glm::vec3(-5, 0, 0);
    // Five metres ahead and five to the side gives the direction (1, 1) / √2, whose x is √0.5,
    // about 0.707.
    f.Home(2).position = glm::vec3(5, 0, 5);
    f.Home(3).position = glm::vec3(-8, 0, 0);
    FakeAbility ability;
    ability.type = AbilityEnum::ThroughBall;
    glm::vec2 direction;
    EXPECT_FLOAT_EQ(AbilitiesHelper::GetAbilityScoring(f.match, ability, f.Home(0), *f.settings, direction), 2.0f);
    EXPECT_NEAR(direction.x, std::sqrt(0.5f), 1e-5f);
    // The fake answers every line query with this flag, so the same teammate is now behind a
    // blocked line and the score falls from 2 to 1.
    f.away.blocking = true;
    EXPECT_FLOAT_EQ(AbilitiesHelper::GetAbilityScoring(f.match, ability, f.Home(0), *f.settings, direction), 1.0f);
    // Every teammate now has a negative x, behind the holder at 0, which leaves a zero score and a
    // zero direction.
    f.Home(2).position = glm::vec3(-3, 0, 0);  // nobody ahead
    EXPECT_EQ(AbilitiesHelper::GetAbilityScoring(f.match, ability, f.Home(0), *f.settings, direction), 0.0f);
    EXPECT_EQ(direction, glm::vec2(0));
}

}  // namespace
}  // namespace orvo::ai::testing
