// Sprites by name from content, and the icon that shows them: one use held per icon, superseded loads
// given back, the placeholder while loading.
#include "engine/ui/ui_icon.h"

#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/render/image.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"

namespace orvo {
namespace {

// Covers both ends of sprite loading: ContentSpriteSource reading a real 4 x 2 PNG from a
// temporary folder, and UIIcon fed by DeferredSprites, whose loads stay suspended until a test
// calls Arrive or Fail. Both sources count uses by name, up when a load succeeds and down on
// UnloadSprite, and the tests read these counts to see that an icon gives back what it no longer
// shows. A waiting load resumes inside Arrive or Fail, so the expectations that follow need no
// frame in between.
std::filesystem::path SpriteFolder() {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("orvo-sprite-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "ui/sprites");
    Image picture(4, 2);
    picture.SetPixel(0, 0, Color(1, 0, 0));
    picture.SavePng(root / "ui/sprites/Icon_Ball.png");
    return root;
}

TEST(ContentSpriteSource, LendsPicturesByNameOnlyAndReleasesWithTheLastUse) {
    ContentSpriteSource source(SpriteFolder());
    Task<std::shared_ptr<const Sprite>> first = source.LoadSprite("Icon_Ball");
    Task<std::shared_ptr<const Sprite>> second = source.LoadSprite("Icon_Ball");
    ASSERT_TRUE(first.IsCompleted());
    const std::shared_ptr<const Sprite>& sprite = first.Result();
    EXPECT_EQ(sprite, second.Result());  // one picture, two uses
    // With no atlas index in the folder, the sprite is the whole 4 x 2 picture with its pivot in
    // the middle.
    EXPECT_EQ(sprite->Rect(), glm::vec4(0, 0, 4, 2));
    EXPECT_EQ(sprite->Pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(source.Uses("Icon_Ball"), 2);
    source.UnloadSprite("Icon_Ball");
    source.UnloadSprite("Icon_Ball");
    source.UnloadSprite("Icon_Ball");  // one too many is ignored
    EXPECT_EQ(source.Uses("Icon_Ball"), 0);
    // A name from a profile or a peer never becomes another path, and a refused load holds no use.
    for (const char* name : {"", "../ui/sprites/Icon_Ball", "sprites/Icon_Ball", "..", ".Icon_Ball", "Icon_Ball.",
                             "C:\\Icon", "Icon Ball", "Icon_Missing"}) {
        // The last name is well formed and fails only because it has no picture, which shows that
        // a load that finds nothing leaves the count at 0 just as a refused name does.
        SCOPED_TRACE(name);
        Task<std::shared_ptr<const Sprite>> load = source.LoadSprite(name);
        ASSERT_TRUE(load.IsCompleted());
        EXPECT_ANY_THROW(load.Result());
        EXPECT_EQ(source.Uses(name), 0);
    }
    EXPECT_FALSE(ContentSpriteSource::IsSpriteName(std::string(129, 'a')));
    // Dots pass inside a name, although the list above refuses them at either end.
    EXPECT_TRUE(ContentSpriteSource::IsSpriteName("Avatar_Default-2.small"));
}

TEST(Sprite, ARegionIsClampedToItsTextureAndGivesItsTextureCoordinates) {
    auto texture = std::make_shared<Texture2D>(64, 32);
    // The rectangle asks for x from 32 to 96 in a texture 64 wide, so its width is cut to 32. In
    // texture coordinates that gives 32/64, 0, 32/64 and 16/32.
    Sprite region("Half", texture, {32, 0, 64, 16}, {0, 1});
    EXPECT_EQ(region.Rect(), glm::vec4(32, 0, 32, 16));
    EXPECT_EQ(region.UvRect(), glm::vec4(0.5f, 0, 0.5f, 0.5f));
    EXPECT_THROW(Sprite("None", nullptr, {}), std::invalid_argument);
}

/// Sprites that arrive when the test says so; each completed load counts a use.
class DeferredSprites : public ISpriteSource {
public:
    // The request is counted at once, the use only after the await, so a failed load throws there
    // and holds no use. The token is ignored on purpose of the count: a superseded load still
    // completes and takes a use that the icon must return. Taking the name by value keeps it alive
    // while the coroutine is suspended, and the reference into the map stays valid because
    // std::map does not move its entries when others are added.
    Task<std::shared_ptr<const Sprite>> LoadSprite(std::string name, CancellationToken) override {
        ++requests[name];
        TaskCompletionSource<std::shared_ptr<const Sprite>>& pending = waiting[name];
        std::shared_ptr<const Sprite> sprite = co_await pending.GetTask();
        ++uses[name];
        co_return sprite;
    }
    // There is no floor at zero, so a use given back twice shows as -1 and fails an expectation of
    // 0.
    void UnloadSprite(const std::string& name) override { --uses[name]; }
    void Arrive(const std::string& name) {
        auto texture = std::make_shared<Texture2D>(2, 2);
        // Indexing creates the entry if nothing has asked for the name yet. A source completes
        // once, so a second Arrive for the same entry changes nothing.
        waiting[name].TrySetResult(std::shared_ptr<const Sprite>(Sprite::FromTexture(name, texture)));
    }
    void Fail(const std::string& name) {
        waiting[name].TrySetException(std::make_exception_ptr(std::runtime_error("no such picture")));
    }
    std::map<std::string, TaskCompletionSource<std::shared_ptr<const Sprite>>> waiting;
    std::map<std::string, int> requests, uses;
};

class UIIconTest : public ::testing::Test {
protected:
    UIIconTest() {
        object = scenes.CreateObject("Icon").Get();
        image = &object->AddComponent<UiImage>();
        icon = &object->AddComponent<UIIcon>();
        icon->source = &sprites;
    }
    // Members are destroyed in reverse order, sprites before scenes. Unloading here lets the icon
    // give its use back while its source still exists.
    ~UIIconTest() override { scenes.UnloadAll(); }
    SceneManager scenes;
    DeferredSprites sprites;
    SceneObject* object = nullptr;
    UiImage* image = nullptr;
    UIIcon* icon = nullptr;
};

TEST_F(UIIconTest, ANewerRequestSupersedesTheLoadInFlightAndTheIconHoldsOneUse) {
    Task<> first = icon->SetIconTask("Icon_Coin_1");
    // The second argument asks for the placeholder, so this call also requests Icon_Loading, which
    // the first call did not.
    Task<> second = icon->SetIconTask("Icon_Gem_1", true);
    EXPECT_TRUE(icon->IsLoading());
    sprites.Arrive("Icon_Loading");
    EXPECT_EQ(image->CurrentSprite()->Name(), "Icon_Loading");
    sprites.Arrive("Icon_Coin_1");  // the superseded load completes late: its use goes straight back
    ASSERT_TRUE(first.IsCompleted());
    first.Result();  // cancelled quietly
    EXPECT_EQ(sprites.uses["Icon_Coin_1"], 0);
    EXPECT_EQ(image->CurrentSprite()->Name(), "Icon_Loading");
    sprites.Arrive("Icon_Gem_1");
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(image->CurrentSprite()->Name(), "Icon_Gem_1");
    EXPECT_EQ(icon->AssetName(), "Icon_Gem_1");
    EXPECT_EQ(sprites.uses["Icon_Gem_1"], 1);
    EXPECT_EQ(sprites.uses["Icon_Loading"], 0);
    EXPECT_FALSE(icon->IsLoading());
    // The name already shown, in any case, costs nothing.
    Task<> again = icon->SetIconTask("ICON_GEM_1");
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(sprites.requests["Icon_Gem_1"], 1);
    scenes.Destroy(*object);
    scenes.FlushDestroyed();
    EXPECT_EQ(sprites.uses["Icon_Gem_1"], 0);  // given back with the icon
}

TEST_F(UIIconTest, AFailedLoadFailsTheTaskAndKeepsThePictureShown) {
    Task<> shown = icon->SetIconTask("Icon_Coin_1", true);
    sprites.Arrive("Icon_Loading");
    sprites.Arrive("Icon_Coin_1");
    // The completed entry is dropped so that the next placeholder request waits for its own
    // Arrive. Otherwise it would meet the source already completed by the first load.
    sprites.waiting.erase("Icon_Loading");
    Task<> broken = icon->SetIconTask("Icon_Broken", true);
    sprites.Arrive("Icon_Loading");
    sprites.Fail("Icon_Broken");
    ASSERT_TRUE(broken.IsCompleted());
    EXPECT_THROW(broken.Result(), std::runtime_error);
    EXPECT_EQ(sprites.uses["Icon_Loading"], 0);  // the placeholder's use is given back on failure too
    EXPECT_EQ(sprites.uses["Icon_Coin_1"], 0);   // given back when the new request began
    EXPECT_FALSE(icon->IsLoading());
    EXPECT_TRUE(image->CurrentSprite() != nullptr);
}

TEST_F(UIIconTest, DestroyingTheIconMidLoadEndsTheLoadWithoutTouchingIt) {
    Task<> pending = icon->SetIconTask("Icon_Ticket_1");
    scenes.Destroy(*object);
    scenes.FlushDestroyed();
    // The load resumes after its icon is gone. It still takes a use, from 0 to 1, which must be
    // returned through the source without reaching for the destroyed component; the task then ends
    // without an error.
    sprites.Arrive("Icon_Ticket_1");
    ASSERT_TRUE(pending.IsCompleted());
    pending.Result();
    EXPECT_EQ(sprites.uses["Icon_Ticket_1"], 0);
}

}  // namespace
}  // namespace orvo
