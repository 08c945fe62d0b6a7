// A board's avatar icon: the profile's sprite by name, the default for a missing, unknown or path-like one.
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/render/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"
#include "match/core/bridge/gameplay_data.h"
#include "match/presentation/hud/ui_gameplay_player_details.h"
#include "match/presentation/scene_fixture.h"

namespace orvo::presentationtest {
namespace {

// Adds nothing to SceneTest; it gives the test its own suite name, while Object and manager come
// from the fixture.
class AvatarIconTest : public SceneTest {};

TEST_F(AvatarIconTest, TheAvatarIconShowsTheProfilesSpriteOrTheDefault) {
    // The process id keeps two runs at the same time out of each other's sprite tree.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("orvo-avatar-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "ui/sprites");
    // secret.png really exists at the root, which is where "../../secret" leads from ui/sprites,
    // so getting the default there cannot be put down to a missing file.
    for (const char* name : {"ui/sprites/Avatar_Default.png", "ui/sprites/Avatar_7.png", "secret.png"})
        Image(2, 2).SavePng(root / name);
    ContentSpriteSource sprites(root);
    struct Case {
        const char* avatar;
        const char* shown;
    } cases[] = {
        {"Avatar_7", "Avatar_7"},
        {"", "Avatar_Default"},
        {"Avatar_Unknown", "Avatar_Default"},
        {"../../secret", "Avatar_Default"},  // a profile's name never reaches a file outside the sprites
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.avatar);
        SceneObject& board = Object("Board");
        auto& details = board.AddComponent<UIGameplayPlayerDetails>();
        SceneObject& avatar = Object("Avatar", &board);
        UiImage& image = avatar.AddComponent<UiImage>();
        UIIcon& icon = avatar.AddComponent<UIIcon>();
        icon.source = &sprites;
        details._avatarIcon = &icon;
        details._defaultAvatarIcon = "Avatar_Default";
        GamePlayerProfileData profile;
        profile.Name = "Kit";
        profile.AvatarAssetName = c.avatar;
        details.Initialize(profile, {"", ""}, Color::White());
        // An ASSERT, because the next line dereferences the sprite.
        ASSERT_NE(image.CurrentSprite(), nullptr);
        EXPECT_EQ(image.CurrentSprite()->Name(), c.shown);
        EXPECT_EQ(sprites.Uses(c.shown), 1);  // the icon's one use
        // The avatar is a child of the board and goes with it. The use count is read only after
        // the flush. Since sprites serves all the cases and three of them show Avatar_Default, a
        // use left behind would make the next case count 2 instead of 1.
        manager.Destroy(board);
        manager.FlushDestroyed();
        EXPECT_EQ(sprites.Uses(c.shown), 0);
    }
}

}  // namespace
}  // namespace orvo::presentationtest
