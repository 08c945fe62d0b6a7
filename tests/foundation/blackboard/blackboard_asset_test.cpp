/*
 * Loads a blackboard from a settings file in a temporary folder and checks that a second load
 * gives the same live object.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content.h"
#include "foundation/blackboard/blackboard.h"

namespace orvo {
namespace {

TEST(BlackboardAssetTest, AuthoredAsASettingsAssetItStartsEmptyAndIsSharedByPath) {
    auto root = std::filesystem::temp_directory_path() / ("orvo-blackboard-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "settings");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(root / "settings" / "UIBlackboard.yaml") << "type: Blackboard\n";
    Content content(root);

    std::shared_ptr<Blackboard> board = content.LoadSettings<Blackboard>("UIBlackboard");
    // With the folder gone, the second load below cannot come from disk.
    std::filesystem::remove_all(root);
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->ContainsKey("NavigateToScreen"));

    board->SetValue("RewardAnimationDuration", 1.5f);
    float duration = 0;
    EXPECT_TRUE(
        content.LoadSettings<Blackboard>("UIBlackboard")->TryGetValue("RewardAnimationDuration", duration));
    EXPECT_EQ(duration, 1.5f);
}

}  // namespace
}  // namespace orvo
