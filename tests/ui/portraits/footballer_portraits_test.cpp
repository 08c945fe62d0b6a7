// Portraits drawn from the shipped figure in an off-screen GL context: one texture per footballer and kit,
// shared by every card that shows it and released once no card holds it; at most `perFrame` drawn a
// frame; the card's fallback picture until the portrait shows; nothing drawn without a graphics device.
#include <gtest/gtest.h>

#include "support/offscreen_window.h"
#include "support/scene_frames.h"

#include "engine/platform/window.h"
#include "engine/render/graphics_device.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "match/footballers/visuals/figure_wardrobe.h"
#include "ui/portraits/footballer_portraits.h"
#include "ui/portraits/ui_footballer_portrait.h"

namespace orvo {
namespace {

// The size is fixed at 64 by 64, so two requests differ only in the arguments given here. Equal
// arguments must therefore lead to one shared portrait, and the tests count on that. An empty id
// is passed on unchanged; one test needs it that way.
PortraitRequest Request(const std::string& id, bool userTeam = true, bool goalkeeper = false) {
    PortraitRequest request;
    request.characterId = id;
    request.userTeam = userTeam;
    request.goalkeeper = goalkeeper;
    request.size = {64, 64};
    return request;
}

/// Share of the picture's pixels the figure covers (not the clear background).
double Coverage(const Image& image) {
    // Only alpha decides: a pixel counts when it is more than half opaque, whatever its colour.
    // With 1,024 such pixels in a 64 by 64 picture the result is 0.25. The cast comes before the
    // division, as whole-number division would give 0 for every partly covered picture. The
    // picture needs at least one pixel, because its area is the divisor.
    int covered = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            covered += image.GetPixel(x, y).a > 0.5f ? 1 : 0;
    return static_cast<double>(covered) / (image.Width() * image.Height());
}

// Makes the studio the main one for the length of a test. The cards are never handed a studio, yet
// their drawing shows up in this one's counts, so they reach it through that setting. The member
// is built before the constructor body registers its address, and the destructor body withdraws
// the address before the member is destroyed.
class Portraits : public ::testing::Test, public testing::SceneFrames {
public:
    Portraits() { FootballerPortraits::SetMain(&studio); }
    ~Portraits() override { FootballerPortraits::SetMain(nullptr); }
    void Frame() { Frames(1); }

    FootballerPortraits studio;
};

// Members are built in the order they are declared and destroyed in reverse, so the window is
// there before the device and outlives it. Keep that order, since the device draws in the window's
// context. The card test passes no device along: a plain frame has to find this one itself.
class DrawnPortraits : public Portraits {
public:
    DrawnPortraits() : window(testing::OffscreenWindowOptions()) {}
    Window window;
    GraphicsDevice device;
};

TEST_F(DrawnPortraits, OneTexturePerFootballerAndKitSharedByItsCards) {
    // Four requests make three portraits: the two equal ones for Rico share an entry, while his
    // other kit and the keeper get their own. Entries count as cached before they are drawn. The
    // uses must stay in scope, as an entry without a holder is dropped by a later drawing pass.
    FootballerPortraits::Use rico = studio.Acquire(Request("fs_rico"));
    FootballerPortraits::Use ricoAgain = studio.Acquire(Request("fs_rico"));
    FootballerPortraits::Use ricoAway = studio.Acquire(Request("fs_rico", false));
    FootballerPortraits::Use keeper = studio.Acquire(Request("fs_oak", true, true));
    EXPECT_EQ(studio.CachedCount(), 3u);
    EXPECT_EQ(rico.Texture(), nullptr) << "drawn only when the studio's turn comes";

    // The limit is an upper bound: of three waiting portraits the first pass draws two and leaves
    // one, and the second pass may draw two but finds only that one.
    EXPECT_EQ(studio.RenderWaitingNow(device, 2), 2);
    EXPECT_EQ(studio.WaitingCount(), 1u);
    EXPECT_EQ(studio.RenderWaitingNow(device, 2), 1);
    EXPECT_EQ(device.TakeErrors(), "");
    ASSERT_NE(rico.Texture(), nullptr);
    EXPECT_EQ(rico.Texture(), ricoAgain.Texture());
    EXPECT_EQ(rico.Texture()->Width(), 64);

    const Image home = device.ReadPixels(rico.Texture().get());
    const Image away = device.ReadPixels(ricoAway.Texture().get());
    const Image goalkeeper = device.ReadPixels(keeper.Texture().get());
    // The bounds catch both an empty picture and a filled one: of 4,096 pixels, at least 615 and
    // at most 3,481 may be covered. The corner pixel is tested separately, because a figure that
    // is cut off at the edge could still have a plausible share.
    for (const Image* picture : {&home, &away, &goalkeeper}) {
        EXPECT_GT(Coverage(*picture), 0.15) << "the figure fills the portrait";
        EXPECT_LT(Coverage(*picture), 0.85) << "round a clear background";
        EXPECT_LT(picture->GetPixel(0, 0).a, 0.1f);
    }
    // Separate textures do not prove separate kits. Portraits cached apart but drawn in the same
    // clothes would differ in no pixel and fail here.
    EXPECT_GT(CompareImages(home, away, 24).differingShare, 0.03) << "the opponent's kit is another colour";
    EXPECT_GT(CompareImages(home, goalkeeper, 24).differingShare, 0.03);
}

TEST_F(DrawnPortraits, ReleasedOnceNoCardHoldsItAndKeptWhileOneStillDoes) {
    FootballerPortraits::Use first = studio.Acquire(Request("fs_rico"));
    FootballerPortraits::Use second = studio.Acquire(Request("fs_rico"));
    studio.RenderWaitingNow(device, 4);
    // This extra reference keeps the texture alive for the whole test. Its address cannot be
    // reused by a new texture meanwhile, so the equality checks below prove that it is the same
    // one, and the last check can count who else still holds it.
    std::shared_ptr<RenderTexture> texture = first.Texture();
    first.Reset();
    studio.RenderWaitingNow(device, 4);
    EXPECT_EQ(studio.CachedCount(), 1u) << "one card still shows it";
    EXPECT_EQ(second.Texture(), texture);

    // A list recycling a cell lets go and takes the same portrait again within one frame: nothing redrawn.
    const std::int64_t drawn = studio.RenderedCount();
    // With this the last hold is gone, but the entry stays until the next drawing pass. Taking it
    // again before that pass rescues the texture; a pass between the two lines would release it
    // and force a redraw.
    second.Reset();
    FootballerPortraits::Use recycled = studio.Acquire(Request("fs_rico"));
    studio.RenderWaitingNow(device, 4);
    EXPECT_EQ(studio.RenderedCount(), drawn);
    EXPECT_EQ(recycled.Texture(), texture);

    // A move hands over the single hold and empties its source. If the source kept a hold as well,
    // the entry would survive the reset of the new owner and the cached count would stay at one.
    FootballerPortraits::Use moved = std::move(recycled);
    EXPECT_TRUE(recycled.Empty());
    moved.Reset();
    studio.RenderWaitingNow(device, 4);
    EXPECT_EQ(studio.CachedCount(), 0u);
    EXPECT_EQ(texture.use_count(), 1) << "only this test holds the released texture";
}

TEST_F(Portraits, WithoutAGraphicsDeviceNothingIsDrawnAndUnheldPortraitsStillGo) {
    ASSERT_EQ(GraphicsDevice::Current(), nullptr);
    // No entry is made for an empty id. Otherwise the counts at the end of this test would be
    // higher.
    EXPECT_TRUE(studio.Acquire(Request("")).Empty());
    FootballerPortraits::Use held = studio.Acquire(Request("fs_rico"));
    { FootballerPortraits::Use dropped = studio.Acquire(Request("fs_bolt")); }
    // The portrait for fs_bolt lost its only holder at the closing brace above, so of two entries
    // one is left after this frame. The held one cannot be drawn and keeps waiting instead of
    // being discarded, which is why both counts end at one.
    Frame();
    EXPECT_EQ(studio.RenderWaiting(), 0);
    EXPECT_EQ(held.Texture(), nullptr);
    EXPECT_EQ(studio.CachedCount(), 1u);
    EXPECT_EQ(studio.WaitingCount(), 1u);
}

// Builds by hand the parts a card needs: the portrait component on the root, with the fallback and
// the figure as siblings below it so that each can be switched on its own. The pointers own
// nothing; once a card's root is destroyed they must not be used.
struct Card {
    explicit Card(SceneManager& scenes) {
        root = scenes.CreateObject("Card").Get();
        fallback = scenes.CreateObject("Portrait").Get();
        fallback->SetParent(root, false);
        figure = scenes.CreateObject("Figure").Get();
        figure->SetParent(root, false);
        image = &figure->AddComponent<UiImage>();
        portrait = &root->AddComponent<UIFootballerPortrait>();
        portrait->_image = Ref<UiImage>(image);
        portrait->_fallback = Ref<SceneObject>(fallback);
        // Both cards use the same size. It is part of the request, and the test needs two cards
        // with one footballer to end up on one texture.
        portrait->_size = {64, 64};
    }
    SceneObject* root;
    SceneObject* fallback;
    SceneObject* figure;
    UiImage* image;
    UIFootballerPortrait* portrait;
};

TEST_F(DrawnPortraits, ACardShowsItsFallbackUntilThePortraitIsDrawnAndGivesItBackWhenItChangesOrGoes) {
    studio.perFrame = 1;
    Card first(scenes), second(scenes);
    Frame();
    int shown = 0;
    // Only the first card is subscribed. The count of one checked after two frames therefore also
    // shows that the event is not raised again while the portrait stays up.
    Disposable counting = first.portrait->OnPortraitShownEvent.Subscribe([&] { ++shown; });
    first.portrait->Show("fs_rico", false);
    second.portrait->Show("fs_bolt", false);
    EXPECT_TRUE(first.fallback->IsActiveSelf());
    EXPECT_FALSE(first.figure->IsActiveSelf());

    Frame();  // one portrait a frame
    EXPECT_TRUE(first.portrait->ShowsPortrait());
    EXPECT_FALSE(second.portrait->ShowsPortrait());
    EXPECT_FALSE(first.fallback->IsActiveSelf());
    EXPECT_TRUE(first.figure->IsActiveSelf());
    EXPECT_NE(first.image->ShownTexture(), nullptr);
    Frame();
    EXPECT_TRUE(second.portrait->ShowsPortrait());
    EXPECT_EQ(shown, 1);

    // Recycled onto the footballer the other card shows: the same texture at once, no new drawing.
    const std::int64_t drawn = studio.RenderedCount();
    first.portrait->Show("fs_bolt", false);
    EXPECT_TRUE(first.portrait->ShowsPortrait());
    EXPECT_EQ(first.image->ShownTexture(), second.image->ShownTexture());
    Frame();
    EXPECT_EQ(studio.RenderedCount(), drawn);
    EXPECT_EQ(studio.CachedCount(), 1u) << "Rico's portrait went with his last card";

    // The two cards let go in different ways, one by being destroyed and the other by being
    // cleared. They share one portrait, so the cached count reaches zero only if both ways give
    // the hold back.
    Destroy(*second.root);
    first.portrait->Clear();
    EXPECT_TRUE(first.fallback->IsActiveSelf());
    EXPECT_EQ(first.image->ShownTexture(), nullptr);
    Frame();
    Frame();
    EXPECT_EQ(studio.CachedCount(), 0u);
}

TEST(FigureWardrobe, DressesAFootballerAsTheMatchTemplatesDo) {
    const FigureWardrobe& wardrobe = FigureWardrobe::Shipped();
    // The last argument is 4, yet the keeper's number is 1: it does not follow from that argument.
    const FigureOutfit keeper = wardrobe.OutfitFor("fs_oak", true, true, 4);
    EXPECT_EQ(keeper.kit.shirt, wardrobe.userKeeperKit.shirt);
    EXPECT_EQ(keeper.number, 1);
    EXPECT_NE(wardrobe.OutfitFor("fs_oak", true, false, 4).kit.shirt, keeper.kit.shirt);
    const FigureOutfit striker = wardrobe.OutfitFor("fs_rico", false, true, 0);
    EXPECT_EQ(striker, wardrobe.OutfitFor("fs_rico", false, true, 0)) << "the same on every call";
    EXPECT_EQ(striker.number, ShirtNumber(false, 0));
    EXPECT_EQ(wardrobe.skinTones.size(), 5u) << "the footballer template's five skin tones";
}

}  // namespace
}  // namespace orvo
