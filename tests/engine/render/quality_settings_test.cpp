#include <gtest/gtest.h>

#include "engine/render/quality_settings.h"

namespace orvo {
namespace {

TEST(QualitySettings, ClampsLevelsAndTellsListenersOfChanges) {
    std::vector<int> heard;
    int id = QualitySettings::AddListener([&](int level) { heard.push_back(level); });
    EXPECT_EQ(QualitySettings::Find("Android-Balanced"), 1);
    EXPECT_EQ(QualitySettings::Find("android-balanced"), -1) << "names match exactly";
    QualitySettings::SetLevel(99);
    EXPECT_EQ(QualitySettings::Level(), 2);
    QualitySettings::SetLevel(2);
    QualitySettings::SetLevel(-3);
    EXPECT_EQ(QualitySettings::Level(), 0);
    EXPECT_EQ(heard, (std::vector<int>{2, 0})) << "no notice when the level stays";
    QualitySettings::SetLevel(2);
    QualitySettings::SetNames({"Low", "High"});
    EXPECT_EQ(QualitySettings::Level(), 1) << "a shorter list clamps the level";
    EXPECT_THROW(QualitySettings::SetNames({}), std::invalid_argument);
    QualitySettings::RemoveListener(id);
    QualitySettings::SetNames({"Android-Performant", "Android-Balanced", "Android-HighFidelity"});
    QualitySettings::SetLevel(0);
    EXPECT_EQ(heard.size(), 4u);
}

}  // namespace
}  // namespace orvo
