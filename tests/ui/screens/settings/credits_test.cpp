// The credits' loop: one pass from 0 to the container's and viewport's heights at 100 units a second, then
// again from 0; holding stops it, letting go finishes the pass from there, dragging stays within the range.
#include "ui/framework/ui_fixture.h"

#include "engine/ui/rect_transform.h"
#include "ui/screens/settings/credits_panel.h"

namespace orvo::test {
namespace {

// Opens the credits panel over a home screen and steps its scrolling with frames of a chosen
// length. The viewport and container get fixed heights before the panel is opened, because the
// length and duration of a pass follow from them. The tests then read position, duration and
// scrolling state after each frame or pointer call. All of them go through the one pointer taken
// when the panel first opened, also after it was closed and opened again.
class Credits : public UIFixture {
public:
    Credits() {
        auto& panel = AddPanelOf<UISettingsCreditsPanel>("UISettingsCreditsPanel", PanelType::Screen);
        std::shared_ptr<SceneObject> root = assets.templates["UISettingsCreditsPanel"];
        auto rect = [&](const char* name, float height) {
            std::shared_ptr<SceneObject> object = SceneObject::MakeDetached(name);
            object->SetParent(root.get(), false);
            auto& r = object->AddComponent<RectTransform>();
            r.sizeDelta = {600, height};
            return Ref<RectTransform>(&r);
        };
        panel._viewport = rect("Viewport", 600);
        panel._creditsContainer = rect("Credits", 900);
        AddPanel("UIHomeScreen", PanelType::Screen);
        Start();
        Task<Ref<UIPanel>> open = manager->OpenUIPanelTask("UISettingsCreditsPanel", false);
        Frames(2);
        credits = dynamic_cast<UISettingsCreditsPanel*>(open.Result().Get());
    }
    UISettingsCreditsPanel* credits = nullptr;
};

TEST_F(Credits, APassRunsItsHeightAtTheSpeedAndStartsAgain) {
    // 600 of viewport plus 900 of credits make 1500 units, which at 100 units a second last 15
    // seconds.
    EXPECT_EQ(credits->EndYPosition(), 1500);
    EXPECT_FLOAT_EQ(credits->PassDuration(), 15);
    Frames(1, 7.5);
    // The tolerance of 15 units is 0.15 seconds of scrolling, room for the frames already run
    // while opening.
    EXPECT_NEAR(credits->Position(), 750, 15);
    // 7.5 + 7.6 = 15.1 seconds, just past the end of the pass; the extra frame lets the next one
    // begin.
    Frames(1, 7.6);
    Frames(1);
    EXPECT_LT(credits->Position(), 20);  // the next pass began at the top
    EXPECT_TRUE(credits->IsScrolling());
}

TEST_F(Credits, HoldingStopsItAndLettingGoFinishesThePassFromThere) {
    Frames(1, 7.5);
    PointerEventData event;
    credits->OnPointerDown(event);
    const float held = credits->Position();
    // Five seconds go by while held, which would be 500 units of scrolling.
    Frames(10, 0.5);
    EXPECT_EQ(credits->Position(), held);
    EXPECT_FALSE(credits->IsScrolling());
    credits->DragBy(-100000);
    EXPECT_EQ(credits->Position(), 0);
    credits->DragBy(100000);
    EXPECT_EQ(credits->Position(), 1500);
    // From 1500 back to 750 leaves 750 units, so the duration set on release is 7.5 seconds and
    // not the full 15. The speed stays the same wherever the player lets go.
    credits->DragBy(-750);
    credits->OnPointerUp(event);
    EXPECT_FLOAT_EQ(credits->PassDuration(), 7.5f);
}

// Five seconds into the pass the position is near 500, so a reopened panel that merely resumed
// would fail both the position and the duration check.
TEST_F(Credits, ClosingStopsAndOpeningStartsFromTheTop) {
    Frames(1, 5);
    credits->OnCloseButtonClicked();
    Frames(1);
    EXPECT_FALSE(credits->IsScrolling());
    Task<Ref<UIPanel>> open = manager->OpenUIPanelTask("UISettingsCreditsPanel", false);
    Frames(1);
    EXPECT_LT(credits->Position(), 20);
    EXPECT_FLOAT_EQ(credits->PassDuration(), 15);
}

}  // namespace
}  // namespace orvo::test
