/*
 * Checks that quality levels stay within the list and that a refused list has no effect. The
 * settings are static, so the test resets them at both ends to keep its changes from other tests.
 */
#include <gtest/gtest.h>

#include "engine/render/quality/quality_settings.h"

namespace orvo {
namespace {

TEST(QualitySettings, ClampsLevelsAndRefusesAnEmptyList) {
    QualitySettings::Reset();
    int changes = 0;
    Disposable subscription = QualitySettings::Changed().Subscribe([&] { ++changes; });
    QualitySettings::SetQualityLevel(99);
    // The default list has three levels, so 99 clamps to the last index, 2.
    EXPECT_EQ(QualitySettings::CurrentLevel(), 2);
    QualitySettings::SetQualityLevel(-3);
    EXPECT_EQ(QualitySettings::CurrentLevel(), 0);
    EXPECT_EQ(changes, 2);
    QualitySettings::SetQualityLevel(2);
    QualitySettings::SetLevels({"Low", "High"});
    EXPECT_EQ(QualitySettings::CurrentLevel(), 1) << "a shorter list clamps the level";
    EXPECT_THROW(QualitySettings::SetLevels({}), std::invalid_argument);
    EXPECT_EQ(QualitySettings::Count(), 2) << "a refused list changes nothing";
    QualitySettings::Reset();
}

}  // namespace
}  // namespace orvo
