// The theme's atlases as the content build draws them, and an atlas index the sprite source refuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content.h"
#include "engine/ui/sprite.h"

namespace orvo {
namespace {

// Loads sprites by name through a ContentSpriteSource, first over the project's own content and
// then over a temporary folder holding one malformed index. Both tests expect the task to be
// complete as soon as LoadSprite returns, so they read it without running a scheduler. A refused
// index does not throw from LoadSprite: the error travels in the task and comes out of Result().
TEST(SpriteAtlas, TheShippedAtlasesHoldTheKitsFramesAndTheCurrencyIcons) {
    ContentSpriteSource source(Content::Main().Root());
    std::vector<std::string> names = {"UI_Panel",
                                      "UI_Button",
                                      "UI_Card",
                                      "UI_Tab",
                                      "UI_Focus",
                                      "Icon_Loading",
                                      "Icon_Coin_DropShadow",
                                      "Icon_Gem_DropShadow"};
    // Three currencies at six tiers add 18 names, Icon_Coin_1 to Icon_Ticket_6, to the eight
    // above.
    for (const char* currency : {"Coin", "Gem", "Ticket"})
        for (int tier = 1; tier <= 6; ++tier)
            names.push_back(fmt::format("Icon_{}_{}", currency, tier));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto load = source.LoadSprite(name);
        ASSERT_TRUE(load.IsCompleted());
        std::shared_ptr<const Sprite> sprite = load.Result();
        EXPECT_GT(sprite->Rect().z, 0);
        // Rect is x, y, width, height in texture pixels, so x + z is the right edge. Equality
        // passes because a sprite may touch the texture's edge.
        EXPECT_LE(sprite->Rect().x + sprite->Rect().z, sprite->Texture()->Width());
        EXPECT_LE(sprite->Rect().y + sprite->Rect().w, sprite->Texture()->Height());
        if (name.rfind("UI_", 0) == 0) {  // frames keep their rounded corners when sliced
            EXPECT_GT(sprite->Border().x, 0);
            // The left and right borders must leave some width between them, or a sliced frame has
            // no middle to stretch.
            EXPECT_LT(sprite->Border().x + sprite->Border().z, sprite->Rect().z);
        }
    }
    // Two sprites of one atlas share its picture.
    auto a = source.LoadSprite("UI_Panel"), b = source.LoadSprite("UI_Card");
    EXPECT_EQ(a.Result()->Texture(), b.Result()->Texture());
}

TEST(SpriteAtlas, AnIndexWithABadRectangleIsRefusedNamingItsFileAndSprite) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto root = std::filesystem::temp_directory_path() / ("orvo-atlas-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / ContentSpriteSource::AtlasFolder);
    // The temporary stream closes at the end of the statement, so the index is fully written
    // before the source reads it. The word "wide" stands where the rectangle's width should be a
    // number.
    std::ofstream(root / ContentSpriteSource::AtlasFolder / "Broken.yaml")
        << "texture: Broken.png\nsprites:\n  Icon_Bad: {rect: [0, 0, wide, 4]}\n";
    ContentSpriteSource source(root);
    auto load = source.LoadSprite("Icon_Bad");
    ASSERT_TRUE(load.IsCompleted());
    try {
        load.Result();
        ADD_FAILURE() << "loaded";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("Broken.yaml: Icon_Bad rect"), std::string::npos)
            << error.what();
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace orvo
