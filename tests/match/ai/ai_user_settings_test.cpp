/*
 * Checks the numbers that tune the computer opponent and its teammates: what the settings classes
 * start with, what the content assets hold, and how a difficulty value blends several settings
 * sets into one. Curves are compared by their output at sample inputs and not by their keys.
 * SetDifficulty picks the sets to use, and the getters then mix their current values. The blending
 * tests build small sets in code, each marked by one number, while the shipped assets are loaded
 * through Content and checked for values, ordering and shot timing.
 */
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "match/ai/settings/ai_user_difficulty.h"
#include "match/ai/shared/soccer_ai_settings.h"
#include "match/footballers/shooting/archetype_stats.h"

namespace orvo::ai {
namespace {

TEST(AIUserSettings, DefaultCurvesEaseThroughTheirKeys) {
    const AIUserSettings settings;
    struct Case {
        float input, bruteCharge, randomBias;
    };
    // The ease is 3t² - 2t³, so 0.25 gives 0.1875 - 0.03125 = 0.15625. The bias curve rises to 1
    // at 0.5 and falls back, so 0.25 is halfway up its first half and gives 0.5. Inputs outside 0
    // to 1 hold the end values.
    const Case cases[] = {
        {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.25f, 0.15625f, 0.5f},
        {0.5f, 0.5f, 1.0f},  {1.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(settings.BruteChargeDistScoreFromCurve(c.input), c.bruteCharge) << c.input;
        EXPECT_FLOAT_EQ(settings.MeteorShotDistScoreFromCurve(c.input), c.bruteCharge) << c.input;
        EXPECT_FLOAT_EQ(settings.TornadoDistScoreFromCurve(c.input), c.bruteCharge) << c.input;
        EXPECT_FLOAT_EQ(settings.RandomBiasFromCurve(c.input), c.randomBias) << c.input;
        EXPECT_FLOAT_EQ(settings.MagnetizerDistScoreFromCurve(c.input), c.randomBias) << c.input;
    }
    // These curves have no keys in a newly built set, so they must come from content. The
    // comparison is between vectors, so the order of the names counts as well.
    const std::vector<std::string> missing = settings.MissingCurves();
    const std::vector<std::string> expected = {
        "_tackleChanceCurve",       "_tackleCooldownCurve",      "_shootingDirectionInputX",
        "_shootingDirectionInputY", "_shootingChargePercentage", "_moveInputMultiplierCurve",
        "_meteorShotChanceCurve",   "_tornadoChanceCurve",       "_shootBuildupFromCurve",
    };
    EXPECT_EQ(missing, expected);
}

TEST(AIUserSettings, ContentAssetHoldsEveryDefaultAndEveryCurve) {
    const auto asset = Content::Main().LoadSettings<AIUserSettings>("AI/AIUserSettings");
    // Stops the test on a failed load, since the pointer is dereferenced below.
    ASSERT_NE(asset, nullptr);
    const AIUserSettings defaults;
// The members list calls one macro for each float and the other for each curve, so a member added
// to the list is checked without touching this test.
#define ORVO_AI_EXPECT_FLOAT(NAME, FIELD, DEFAULT) EXPECT_EQ(asset->NAME(), defaults.NAME()) << #NAME;
// A curve without default keys has nothing to compare with and is skipped here; the check on
// MissingCurves after the list covers it by demanding that the asset fill it.
#define ORVO_AI_EXPECT_CURVE(NAME, FIELD, DEFAULT)                                       \
    if (!defaults.FIELD.keys.empty()) {                                                  \
        for (float input : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {                            \
            EXPECT_FLOAT_EQ(asset->NAME(input), defaults.NAME(input)) << #NAME << input; \
        }                                                                                \
    }
    ORVO_AI_USER_SETTINGS_MEMBERS(ORVO_AI_EXPECT_FLOAT, ORVO_AI_EXPECT_CURVE)
#undef ORVO_AI_EXPECT_FLOAT
#undef ORVO_AI_EXPECT_CURVE
    EXPECT_TRUE(asset->MissingCurves().empty());

    // A few defaults read against the table itself, not the code that declares them.
    struct Spot {
        const char* name;
        float value, expected;
    };
    const Spot spots[] = {
        {"GlobalPossessionChangedReactionCooldownMax", asset->GlobalPossessionChangedReactionCooldownMax(),
         1.5f},
        {"TackleDistanceFactor", asset->TackleDistanceFactor(), 0.8f},
        {"PassThreatDist", asset->PassThreatDist(), 2.5f},
        {"DefendDecisionCooldown", asset->DefendDecisionCooldown(), 0.33f},
        {"StartAttackReaction", asset->StartAttackReaction(), 0.67f},
        {"DistToClearBall", asset->DistToClearBall(), 6.5f},
        {"ShootBuildupRange", asset->ShootBuildupRange(), 6.0f},
        {"MagnetizerScoringHasPossessionMultiplier", asset->MagnetizerScoringHasPossessionMultiplier(), 0.6f},
        {"ThroughballTeammateLOSScore", asset->ThroughballTeammateLOSScore(), 1.0f},
        {"TornadoScoreMultiplier", asset->TornadoScoreMultiplier(), 1.0f},
    };
    for (const Spot& spot : spots) {
        EXPECT_FLOAT_EQ(spot.value, spot.expected) << spot.name;
    }

    const auto difficulty = Content::Main().LoadSettings<AIUserDifficulty>("AI/AIUserDifficulty");
    ASSERT_NE(difficulty, nullptr);
    difficulty->SetDifficulty(0.5f);
    EXPECT_FLOAT_EQ(difficulty->ShootTryDistance(), 12.0f);
    EXPECT_FLOAT_EQ(difficulty->RandomBiasFromCurve(0.25f), 0.5f);
    // The easier set reacts later and tries less than the starting one, the harder one sooner and more; a
    // difficulty between two points lies between them.
    const auto at = [&](float value) {
        difficulty->SetDifficulty(value);
        return std::vector<float>{-difficulty->GlobalPossessionChangedReactionCooldownMin(),
                                  -difficulty->TimeToSwitchPlayerCooldown(), difficulty->ShootTryChance(),
                                  difficulty->PassTryChance(), difficulty->ReactSuccessChance(),
                                  difficulty->TackleChanceFromCurve(0.5f)};
    };
    const std::vector<float> easy = at(0.0f), low = at(0.25f), start = at(0.5f), hard = at(1.0f);
    // The comparisons are strict, so a member that stays flat between two of these difficulties
    // fails, not just one that goes the wrong way.
    for (std::size_t i = 0; i < easy.size(); ++i) {
        EXPECT_LT(easy[i], low[i]) << "member " << i;
        EXPECT_LT(low[i], start[i]) << "member " << i;
        EXPECT_LT(start[i], hard[i]) << "member " << i;
    }
}

/// A difficulty asset over sets whose ShootTryDistance (and a curve scaled by it) mark each point.
struct DifficultyFixture {
    AIUserDifficulty difficulty;
    // The curve ends at the marker, so reading it at 1 gives the same number as the distance.
    // Points are stored in the order they are added, which the cases below rely on, and the other
    // members keep their defaults.
    void Add(float value, float marker) {
        auto set = std::make_shared<AIUserSettings>();
        set->_shootTryDistance = marker;
        set->_tackleChanceCurve = AnimationCurve::EaseThrough({{0, 0}, {1, marker}});
        difficulty._difficultyPoints.push_back({value, set});
    }
};

TEST(AIUserDifficulty, BlendsTheTwoBracketingPoints) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> points;  // (difficulty value, marker)
        float difficulty;
        float expected;
    };
    // A blend is linear between neighbours: 0.25 between markers 2 and 4 gives 2 + 2 × 0.25 = 2.5,
    // and 0.75 is halfway from 0.5 to 1, so 10 and 20 give 15. The ends differ: below all points
    // the first entry in the list wins, even if another has a smaller value (7, not 3), while
    // above them the point with the largest value wins (5).
    const Case cases[] = {
        {"quarter way", {{0, 2}, {1, 4}}, 0.25f, 2.5f},
        {"at the higher point", {{0, 2}, {1, 4}}, 1.0f, 4.0f},
        {"any order", {{1, 4}, {0, 2}}, 0.25f, 2.5f},
        {"below every point: the first entry", {{0.5f, 7}, {0.2f, 3}, {0.9f, 5}}, 0.0f, 7.0f},
        {"below every point, ascending", {{0.2f, 3}, {0.5f, 7}}, -4.0f, 3.0f},
        {"above every point: the largest", {{0.5f, 7}, {0.9f, 5}, {0.2f, 3}}, 2.0f, 5.0f},
        {"equal to a point", {{0, 2}, {0.5f, 9}, {1, 4}}, 0.5f, 9.0f},
        {"a single point", {{0.3f, 6}}, 0.9f, 6.0f},
        {"two equal values: the earlier", {{0.5f, 1}, {0.5f, 8}}, 0.5f, 1.0f},
        {"between the middle pair", {{0, 0}, {0.5f, 10}, {1, 20}}, 0.75f, 15.0f},
    };
    for (const Case& c : cases) {
        DifficultyFixture f;
        for (const auto& [value, marker] : c.points) {
            f.Add(value, marker);
        }
        f.difficulty.SetDifficulty(c.difficulty);
        EXPECT_FLOAT_EQ(f.difficulty.ShootTryDistance(), c.expected) << c.name;
        // A curve lookup blends the two curves' values at the same input.
        EXPECT_FLOAT_EQ(f.difficulty.TackleChanceFromCurve(1.0f), c.expected) << c.name;
        // Each curve is its marker times the same ease, so the blend at 0.25 is the blended marker
        // times 0.15625.
        EXPECT_FLOAT_EQ(f.difficulty.TackleChanceFromCurve(0.25f), c.expected * 0.15625f) << c.name;
        // Every set here holds the default 0.4, and blending equal values must return that value.
        EXPECT_FLOAT_EQ(f.difficulty.LobChance(), 0.4f) << c.name;  // unread members blend like the rest
    }
}

// SetDifficulty chooses the two sets once: their values are read live, a point replaced or emptied later
// changes nothing (and crashes nothing) until the next SetDifficulty chooses again.
TEST(AIUserDifficulty, KeepsTheChosenSetsUntilTheNextChoice) {
    DifficultyFixture f;
    f.Add(0, 2);
    f.Add(1, 4);
    f.difficulty.SetDifficulty(0.25f);
    ASSERT_FLOAT_EQ(f.difficulty.ShootTryDistance(), 2.5f);
    f.difficulty._difficultyPoints[0]._difficulty->_shootTryDistance = 6;  // a value of a chosen set: live
    // The lower set now holds 6 and the upper still 4: 6 + (4 - 6) × 0.25 = 5.5, with no new call
    // to SetDifficulty.
    EXPECT_FLOAT_EQ(f.difficulty.ShootTryDistance(), 5.5f);
    auto replacement = std::make_shared<AIUserSettings>();
    replacement->_shootTryDistance = 100;
    replacement->_tackleChanceCurve = AnimationCurve::EaseThrough({{0, 0}, {1, 100}});
    f.difficulty._difficultyPoints[1]._difficulty = replacement;
    // The list lets go of both original sets here, so the difficulty must hold its own reference
    // to each for the reads below to stay valid.
    f.difficulty._difficultyPoints[0]._difficulty = nullptr;
    EXPECT_FLOAT_EQ(f.difficulty.ShootTryDistance(), 5.5f) << "the sets chosen before";
    // Only the distance of the lower set was edited. Its curve still ends at 2, so the blend with
    // 4 stays at 2.5.
    EXPECT_FLOAT_EQ(f.difficulty.TackleChanceFromCurve(1.0f), 2.5f);
    f.difficulty._difficultyPoints[0]._difficulty = std::make_shared<AIUserSettings>();  // 12, no curve keys
    f.difficulty.SetDifficulty(0.25f);
    EXPECT_FLOAT_EQ(f.difficulty.ShootTryDistance(), 12 + (100 - 12) * 0.25f);
    // The new lower set has an empty curve, which counts as 0, so a quarter of the upper curve's
    // 100 remains.
    EXPECT_FLOAT_EQ(f.difficulty.TackleChanceFromCurve(1.0f), 25.0f);
}

TEST(AIUserDifficulty, ConfigurationErrorsAreNamed) {
    AIUserDifficulty empty;
    // With no points there is nothing to choose, and the call throws instead of falling back to
    // defaults.
    EXPECT_THROW(empty.SetDifficulty(0.5f), std::invalid_argument);
    EXPECT_FLOAT_EQ(empty.ShootTryDistance(), 12.0f);  // read too early: a new set's defaults, no crash

    DifficultyFixture f;
    f.Add(0, 2);
    // The difficulty 0.5 used below lies between this point and the one at 0, so the empty entry
    // is needed for the blend.
    f.difficulty._difficultyPoints.push_back({1, nullptr});
    try {
        f.difficulty.SetDifficulty(0.5f);
        ADD_FAILURE() << "a point without settings was accepted";
    } catch (const std::invalid_argument& error) {
        // The message has to name the index, so that whoever edits the asset can find the entry
        // that lacks settings.
        EXPECT_NE(std::string(error.what()).find("_difficultyPoints[1]"), std::string::npos);
    }
}

// The shipped difficulty sets' shot charges, for a shooter of middling stat on the shipped archetype: the
// share of the computer's shots released in the sweet spot (Awesome) grows with the difficulty, and the
// starting set puts most of its shots there. The starting set also releases a good share in the Common
// window: those a goalkeeper standing near the shot catches or parries (always-Awesome shots left him
// nothing better than a parry of a shot straight at him).
TEST(AIUserDifficulty, TheHarderTheComputerTheMoreOfItsShotsLandInTheSweetSpot) {
    const auto difficulty = Content::Main().LoadSettings<AIUserDifficulty>("AI/AIUserDifficulty");
    const auto archetype = Content::Main().LoadSettings<ArchetypeStats>("Archetypes/Balanced");
    ASSERT_NE(difficulty, nullptr);
    ASSERT_NE(archetype, nullptr);
    constexpr float kStat = 0.6f;
    const float missFrom = archetype->CalculateMissShotTimingPosition(kStat);
    // The sweet window ends where the miss zone begins, so its start is found by going back from
    // there by the window's size.
    const float awesomeFrom = missFrom - archetype->CalculateSweetShotWindowSize(kStat);
    const float commonFrom = archetype->CalculateWeakShotTimingPosition(kStat);
    struct Shares {
        float common = 0, sweet = 0;
    };
    auto shares = [&](float value) {
        difficulty->SetDifficulty(value);
        Shares share;
        constexpr int kDraws = 1000;
        // Walks the draw evenly through the middles of 1000 equal slices, from 0.0005 to 0.9995,
        // in place of random numbers. The shares are therefore repeatable and need no allowance
        // for luck.
        for (int i = 0; i < kDraws; ++i) {
            const float held = difficulty->ShootingChargePercentage((i + 0.5f) / kDraws);
            // The difficulty yields how long the button is held as a share of the full time. The
            // archetype's curve turns that into the charge which the windows are measured in, so
            // the two must not be compared directly.
            const float charge = archetype->ShootChargeCurve.Evaluate(std::clamp(held, 0.0f, 1.0f));
            // Both windows include their start and exclude their end, so a charge exactly at
            // awesomeFrom counts as sweet and not as common as well. Charges below commonFrom or
            // from missFrom on count in neither.
            share.sweet += charge >= awesomeFrom && charge < missFrom ? 1.0f / kDraws : 0;
            share.common += charge >= commonFrom && charge < awesomeFrom ? 1.0f / kDraws : 0;
        }
        return share;
    };
    // All three runs change the difficulty of the same asset, so each one finishes its sampling
    // before the next begins.
    const Shares easy = shares(0), start = shares(0.5f), hard = shares(1);
    EXPECT_LT(easy.sweet, start.sweet);
    EXPECT_LT(start.sweet, hard.sweet);
    EXPECT_GT(start.sweet, 0.5f);
    EXPECT_LT(easy.sweet, 0.5f);
    // Together with the sweet share above one half, this leaves less than a quarter of the
    // starting set's shots too weak or missed.
    EXPECT_GT(start.common, 0.25f);
}

TEST(SoccerAISettings, TheShippedTeammateTuningHoldsItsStartingValues) {
    const auto shipped = Content::Main().LoadSettings<SoccerAISettings>("Singleton/SoccerAISettings");
    ASSERT_NE(shipped, nullptr) << "the teammates read this asset";
    const SoccerAISettings defaults;
    // Keeps the asset's value and the class's value side by side, so a failure tells which of the
    // two drifted from the expected number.
    struct Value {
        const char* name;
        float shipped, classDefault, expected;
    };
// Takes the field's name from the code itself, so the name in a failure message cannot differ from
// the field that was read.
#define ORVO_VALUE(FIELD, EXPECTED)                      \
    Value {                                              \
        #FIELD, shipped->FIELD, defaults.FIELD, EXPECTED \
    }
    const Value values[] = {
        ORVO_VALUE(_targetCatchupDist, 2),      ORVO_VALUE(_minRandomStopDist, 0.1f),
        ORVO_VALUE(_maxRandomStopDist, 1),      ORVO_VALUE(_targetUpdateTime, 1.5f),
        ORVO_VALUE(_minMoveDist, 3.5f),         ORVO_VALUE(_minMoveStartDelay, 0),
        ORVO_VALUE(_maxMoveStartDelay, 1.5f),   ORVO_VALUE(_switchTargetDist, 1),
        ORVO_VALUE(_moveInputLerpSpeed, 6),     ORVO_VALUE(_minChangeNoiseTimer, 1.5f),
        ORVO_VALUE(_maxChangeNoiseTimer, 3.5f), ORVO_VALUE(_defenderMarkDist, 1.5f),
        ORVO_VALUE(_midfielderMarkDist, 1.5f),  ORVO_VALUE(_cuttingCooldown, 5),
        ORVO_VALUE(_cuttingPeriod, 3),          ORVO_VALUE(_cuttingDist, 1.5f),
    };
#undef ORVO_VALUE
    for (const Value& v : values) {
        EXPECT_FLOAT_EQ(v.shipped, v.expected) << v.name << " as shipped";
        EXPECT_FLOAT_EQ(v.classDefault, v.expected) << v.name << " as the class starts it";
    }
}

}  // namespace
}  // namespace orvo::ai
