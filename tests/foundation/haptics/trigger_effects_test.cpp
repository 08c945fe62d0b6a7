/*
 * Feeds one flat TriggerParameters to MakeTriggerEffect and checks the record that comes out for
 * each mode that has one. A helper fills the flat input with distinct numbers, the factory picks
 * the fields of the chosen mode, and a checked cast gives the test the concrete record to compare.
 * The remaining tests cover records built directly with their defaults, the modes for which the
 * factory returns null, and the exception for a value that names no mode.
 */
#include "foundation/haptics/trigger_effects.h"

#include <gtest/gtest.h>

namespace orvo {
namespace {

/// Every field set to a value of its own, so a field read from the wrong place shows.
TriggerParameters AllFieldsSet(TriggerMode mode) {
    TriggerParameters parameters;
    parameters.mode = mode;
    parameters.feedbackPosition = 1;
    parameters.feedbackStrength = 2;
    parameters.weaponStartPosition = 3;
    parameters.weaponEndPosition = 4;
    parameters.weaponStrength = 5;
    parameters.vibrationPosition = 6;
    parameters.vibrationAmplitude = 7;
    parameters.vibrationFrequency = 8;
    // The two lists also differ in length, two entries here and three below, so a swap of them
    // shows in the size too.
    parameters.multiPositionStrength = {9, 10};
    parameters.slopeStartPosition = 11;
    parameters.slopeEndPosition = 12;
    parameters.slopeStartStrength = 13;
    parameters.slopeEndStrength = 14;
    parameters.multiPositionFrequency = 15;
    parameters.multiPositionAmplitude = {16, 17, 18};
    return parameters;
}

// Casts down from the interface. A null effect gives a null cast as well, so both a missing record
// and one of another type throw, and gtest reports the exception as a failure of the running test.
// The reference points into the object the unique_ptr owns, so callers keep that owner in a named
// variable for as long as they read from the result.
template <typename Record>
const Record& As(const std::unique_ptr<ITriggerParameters>& effect) {
    auto* record = dynamic_cast<const Record*>(effect.get());
    if (record == nullptr) {
        throw std::logic_error("not the expected record");
    }
    return *record;
}

TEST(TriggerEffects, EachModeTakesItsOwnFields) {
    const TriggerMode modes[] = {TriggerMode::Feedback,      TriggerMode::Weapon,
                                 TriggerMode::Vibration,     TriggerMode::MultiplePositionFeedback,
                                 TriggerMode::SlopeFeedback, TriggerMode::MultiplePositionVibration};
    for (TriggerMode mode : modes) {
        auto effect = MakeTriggerEffect(AllFieldsSet(mode));
        // Fatal on purpose: the next check dereferences the effect. The number printed tells which
        // mode of the loop failed.
        ASSERT_NE(effect, nullptr) << static_cast<int>(mode);
        EXPECT_EQ(effect->Mode(), mode);
    }
    auto feedbackEffect = MakeTriggerEffect(AllFieldsSet(TriggerMode::Feedback));
    const auto& feedback = As<FeedbackParams>(feedbackEffect);
    EXPECT_EQ(feedback.position, 1);
    EXPECT_EQ(feedback.strength, 2);

    auto weaponEffect = MakeTriggerEffect(AllFieldsSet(TriggerMode::Weapon));
    const auto& weapon = As<WeaponParams>(weaponEffect);
    EXPECT_EQ(weapon.startPosition, 3);
    EXPECT_EQ(weapon.endPosition, 4);
    EXPECT_EQ(weapon.strength, 5);

    auto vibrationEffect = MakeTriggerEffect(AllFieldsSet(TriggerMode::Vibration));
    const auto& vibration = As<VibrationParams>(vibrationEffect);
    EXPECT_EQ(vibration.position, 6);
    EXPECT_EQ(vibration.amplitude, 7);
    EXPECT_EQ(vibration.frequency, 8);

    auto multiFeedbackEffect = MakeTriggerEffect(AllFieldsSet(TriggerMode::MultiplePositionFeedback));
    EXPECT_EQ(As<MultiplePositionFeedbackParams>(multiFeedbackEffect).strength,
              (std::vector<std::uint8_t>{9, 10}));

    auto slopeEffect = MakeTriggerEffect(AllFieldsSet(TriggerMode::SlopeFeedback));
    const auto& slope = As<SlopeFeedbackParams>(slopeEffect);
    EXPECT_EQ(slope.startPosition, 11);
    EXPECT_EQ(slope.endPosition, 12);
    EXPECT_EQ(slope.startStrength, 13);
    EXPECT_EQ(slope.endStrength, 14);

    auto multiVibrationEffect = MakeTriggerEffect(AllFieldsSet(TriggerMode::MultiplePositionVibration));
    const auto& multiVibration = As<MultiplePositionVibrationParams>(multiVibrationEffect);
    EXPECT_EQ(multiVibration.frequency, 15);
    EXPECT_EQ(multiVibration.amplitude, (std::vector<std::uint8_t>{16, 17, 18}));
}

TEST(TriggerEffects, RecordsStartEmptyAndFixTheirMode) {
    EXPECT_EQ(FeedbackParams{}.strength, 0);
    EXPECT_EQ(WeaponParams{}.endPosition, 0);
    EXPECT_TRUE(MultiplePositionFeedbackParams{}.strength.empty());
    EXPECT_TRUE(MultiplePositionVibrationParams{}.amplitude.empty());
    // A record built without the factory already reports its mode.
    EXPECT_EQ(SlopeFeedbackParams{}.Mode(), TriggerMode::SlopeFeedback);
    // Pins the number behind the enumerator, so inserting or reordering modes in a way that shifts
    // this one fails here.
    EXPECT_EQ(static_cast<int>(MultiplePositionVibrationParams{}.Mode()), 7);
}

TEST(TriggerEffects, ModesWithoutValuesGiveNoRecordAndAnUnknownModeIsNamed) {
    EXPECT_EQ(MakeTriggerEffect(AllFieldsSet(TriggerMode::MaintainPreviousSetting)), nullptr);
    EXPECT_EQ(MakeTriggerEffect(AllFieldsSet(TriggerMode::Off)), nullptr);
    try {
        // An enum class can hold any value of its underlying type, so the cast itself is well
        // defined and the factory is what has to reject 9.
        MakeTriggerEffect(AllFieldsSet(static_cast<TriggerMode>(9)));
        FAIL() << "an unknown mode was accepted";
    } catch (const TriggerModeOutOfRange& error) {
        EXPECT_STREQ(error.what(), "Haptics: trigger mode 9 is out of range");
    }
}

}  // namespace
}  // namespace orvo
