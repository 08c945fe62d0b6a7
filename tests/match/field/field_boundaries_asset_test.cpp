// The arena's settings asset as FieldBoundaries::Get() finds it: the one in the settings slot, followed
// through a slot emptied and refilled from other content and through an asset released under it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "match/core/field/field_boundaries.h"

namespace orvo {
namespace {

class FieldBoundariesAssetTest : public ::testing::Test {
protected:
    void TearDown() override {
        ScriptableObjectSingletonDestroyer::OnApllicationQuit();
        Content::SetMain(nullptr);
        for (const std::filesystem::path& root : _roots)
            std::filesystem::remove_all(root);
    }

    /// Content whose arena has its end walls at ±maxX, or content without the arena's asset.
    std::unique_ptr<Content> ContentWithEndWallAt(std::optional<float> maxX) {
        std::filesystem::path root =
            std::filesystem::temp_directory_path() /
            ("orvo-field-" + std::to_string(::getpid()) + "-" + std::to_string(_roots.size()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "settings" / "Singleton");
        if (maxX)
            std::ofstream(root / "settings" / "Singleton" / "FieldBoundaries.yaml")
                << "type: FieldBoundaries\nm_MaxX: " << *maxX << "\n";
        _roots.push_back(root);
        return std::make_unique<Content>(root);
    }

    std::vector<std::filesystem::path> _roots;
};

TEST_F(FieldBoundariesAssetTest, FollowsTheSlotThroughARefillAndAReleasedAsset) {
    auto first = ContentWithEndWallAt(30);
    Content::SetMain(first.get());
    const FieldBoundaries* firstAsset = &FieldBoundaries::Get();
    EXPECT_FLOAT_EQ(firstAsset->MaxX(), 30);
    EXPECT_EQ(&FieldBoundaries::Get(), firstAsset);

    // The slot is emptied while the first asset lives on in its content: the next read loads anew.
    ScriptableObjectSingletonDestroyer::OnApllicationQuit();
    auto second = ContentWithEndWallAt(25);
    Content::SetMain(second.get());
    EXPECT_FLOAT_EQ(FieldBoundaries::Get().MaxX(), 25);

    // The asset in the slot goes with its content: the read finds the first content's again.
    Content::SetMain(first.get());
    second.reset();
    EXPECT_FLOAT_EQ(FieldBoundaries::Get().MaxX(), 30);

    // Without any asset the defaults answer.
    ScriptableObjectSingletonDestroyer::OnApllicationQuit();
    Content::SetMain(nullptr);
    first.reset();
    auto empty = ContentWithEndWallAt(std::nullopt);
    Content::SetMain(empty.get());
    EXPECT_FLOAT_EQ(FieldBoundaries::Get().MaxX(), FieldBoundaries().MaxX());
}

}  // namespace
}  // namespace orvo
