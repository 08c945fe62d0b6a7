// The overlay message's timing, and the item holder's quantity.
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_image.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "ui/framework/widgets/button_animations.h"
#include "ui/framework/widgets/shared_widgets.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

// Checks the overlay message, item holder, slider bar, breadcrumb and press-scaling button by
// building their objects in code, calling them directly, stepping frames and reading back what
// they left in the scene. The setup prepares one message, inactive and resting at y 120, for the
// timing test; the other tests build their own objects and leave it alone. Time is counted in
// frames, 60 to the second, so the expectations allow for whole frames.
class OverlayMessageTest : public UIFixture {
protected:
    void SetUp() override {
        Ref<SceneObject> object = scenes.CreateObject("Message");
        rect = &object->AddComponent<RectTransform>();
        rect->anchoredPosition = {0, 120};
        group = &object->AddComponent<CanvasGroup>();
        message = &object->AddComponent<UIOverlayMessage>();
        message->_canvasGroup = Ref<CanvasGroup>(group);
        // Hidden from the start, so the first test can tell that showing the message is what
        // activates its object.
        object->SetActive(false);
    }
    /// Seconds until the message hides, from now.
    double SecondsShown() {
        const double start = clock.Time();
        // The 10 second cap ends the loop for a message that never hides; the caller's comparison
        // with 3 seconds then fails instead of the test hanging.
        while (message->IsActive() && clock.Time() - start < 10)
            Frames(1);
        return clock.Time() - start;
    }
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    UIOverlayMessage* message = nullptr;
};

TEST_F(OverlayMessageTest, SlidesInStaysAndFadesOutAndANewMessageRestarts) {
    message->ShowUI(LocalizedStringRef("Common", "Processing"));
    Frames(1);
    EXPECT_TRUE(message->GetSceneObject().IsActiveSelf());
    EXPECT_LT(group->alpha, 0.1f);
    EXPECT_LT(rect->anchoredPosition.y, 0.0f);  // from the displacement height up to where it rests
    Frames(59);  // 1 s in: resting, fully shown
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 120.0f);
    int completed = 0;
    message->PlayAnimation([&] { ++completed; });  // the first message's sequence ends at once
    // Counted from the restart. The first message was already one second old, so if its sequence
    // were still running it would hide the object after about 2 seconds. The tolerance is two
    // frames.
    EXPECT_NEAR(SecondsShown(), 3.0, 2.0 / 60);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(message->GetSceneObject().IsActiveSelf());
    // The resting place must survive two slides and an interrupted sequence; a place captured off
    // its rest would show here as a value other than 120.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 120.0f);
}

TEST_F(OverlayMessageTest, AnItemHolderShowsTheQuantity) {
    Ref<SceneObject> object = scenes.CreateObject("Item");
    auto& label = object->AddComponent<Label>();
    auto& holder = object->AddComponent<UIItemHolder>();
    holder._textQuantity = Ref<Label>(&label);
    // The label is assigned first because Initialize writes into it. The quantity is printed
    // without digit grouping, so 1000 gives "x1000".
    holder.Initialize("Coin", 1000);
    EXPECT_EQ(label.Text(), "x1000");
}

TEST_F(OverlayMessageTest, ABarNamesItsMaximumOnceTheRoundedValueReachesIt) {
    Ref<SceneObject> object = scenes.CreateObject("Bar");
    auto& fill = object->AddComponent<UiImage>();
    auto& bar = object->AddComponent<UISliderBar>();
    bar._imgBarFill = Ref<UiImage>(&fill);
    bar._progressAmountComparisonLocalizedString = LocalizedStringRef("Common", "Progress");
    const LocalizedStringRef full("Common", "Full");
    struct Case {
        float current, max;
        bool showsFull;
    };
    // The values sit on halves, where the rounding rule shows. 3.5 rounds up to 4 and is full, 1.5
    // becomes 2 and stays short of 4, and 4.5 is past the maximum whichever way it rounds.
    for (const Case& c : {Case{2.5f, 2.5f, true}, Case{3.5f, 4, true}, Case{1.5f, 4, false}, Case{4.5f, 4, true}}) {
        SCOPED_TRACE(std::to_string(c.current) + " of " + std::to_string(c.max));
        bar.SetUIBarText(c.current, c.max, full);
        if (c.showsFull) {
            EXPECT_EQ(bar.ShownText(), full);
        } else {
            EXPECT_EQ(bar.ShownText().TableEntryReference, "Progress");
            // Rounding only chooses the text: the arguments keep the exact 1.5 and 4, widened to
            // double.
            EXPECT_EQ(bar.ShownText().Arguments, (std::vector<FormatArgument>{double{c.current}, double{c.max}}));
        }
    }
    int first = 0, second = 0;
    bar.AnimateUIBarFill(0, 1, 1.0f, [&] { ++first; });
    // Half of the one-second fill, so it is still running when the next one replaces it.
    Frames(30);
    bar.AnimateUIBarFill(0.2f, 0.6f, 0.5f, [&] { ++second; });  // restarts from its own start
    Frames(1);
    // One frame is 1/30 of the half-second run, so the fill must still be close to its new start
    // of 0.2.
    EXPECT_LT(fill.fillAmount, 0.3f);
    Frames(60);
    // A replaced fill drops its callback for good, even though the frames run past the time when
    // it would have ended.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.6f);
}

TEST_F(OverlayMessageTest, ABreadcrumbShowsACountOverAnEarlierText) {
    Ref<SceneObject> object = scenes.CreateObject("Crumb");
    Ref<SceneObject> text = scenes.CreateObject("Text");
    text->SetParent(object.Get(), false);
    auto& label = text->AddComponent<Label>();
    auto& localized = text->AddComponent<LocalizedLabel>();
    auto& crumb = object->AddComponent<UIBreadcrumb>();
    crumb._objBreadcrumb = object;
    crumb._textDisplay = Ref<Label>(&label);
    crumb._localizeStringEvent = Ref<LocalizedLabel>(&localized);
    crumb.ShowUI(LocalizedStringRef("Common", "Popup_Close"));
    crumb.ShowUI(7);
    EXPECT_EQ(label.Text(), "7");
    // The count goes straight into the label, so the localized text has to be off or it could
    // write its own string over the 7.
    EXPECT_FALSE(localized.IsEnabled());
    crumb.ShowUI(false);  // bare: no text
    EXPECT_FALSE(text->IsActiveSelf());
    crumb.HideUI();
    EXPECT_FALSE(object->IsActiveSelf());
}


TEST_F(OverlayMessageTest, AScaleTweenButtonShrinksOnPressAndReturnsToItsScale) {
    struct Case {
        const char* name;
        glm::vec3 atCreation;
    };
    for (const Case& c : {Case{"authored scale", glm::vec3(2, 2, 1)}, Case{"zero at creation", glm::vec3(0)}}) {
        SCOPED_TRACE(c.name);
        Ref<SceneObject> object = scenes.CreateObject("Button");
        object->GetTransform().SetLocalScale(c.atCreation);
        auto& tween = object->AddComponent<UIButtonSimpleScaleTween>();
        // In the second case the object is created at zero and set to 1 before the first
        // animation. A button that kept its creation scale would return to nothing.
        const glm::vec3 rest = c.atCreation == glm::vec3(0) ? glm::vec3(1) : c.atCreation;
        object->GetTransform().SetLocalScale(rest);  // a zero scale is taken again at the first change
        tween.PlayAnimation(ButtonAnimationState::Pressed, false);
        Frames(6);  // 0.1 s: on its way
        EXPECT_GT(object->GetTransform().LocalScale().x, 0.95f);
        Frames(8);
        // The pressed scale is the absolute 0.95 and not a share of the resting one: a button
        // resting at 2 also ends at 0.95, not at 1.9. Depth stays at 1.
        EXPECT_NEAR(object->GetTransform().LocalScale().x, 0.95f, 1e-5);
        EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().z, 1.0f);
        tween.PlayAnimation(ButtonAnimationState::Default, false);
        Frames(14);
        EXPECT_NEAR(object->GetTransform().LocalScale().x, rest.x, 1e-5);
    }
}

}  // namespace
}  // namespace orvo::test
