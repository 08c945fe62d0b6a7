// The overlay message's timing, and the item holder's quantity.
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/widgets/shared_widgets.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

class OverlayMessageTest : public UIFixture {
protected:
    void SetUp() override {
        Ref<SceneObject> object = scenes.CreateObject("Message");
        rect = &object->AddComponent<RectTransform>();
        rect->anchoredPosition = {0, 120};
        group = &object->AddComponent<CanvasGroup>();
        message = &object->AddComponent<UIOverlayMessage>();
        message->_canvasGroup = Ref<CanvasGroup>(group);
        object->SetActive(false);
    }
    /// Seconds until the message hides, from now.
    double SecondsShown() {
        const double start = clock.Time();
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
    EXPECT_NEAR(SecondsShown(), 3.0, 2.0 / 60);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(message->GetSceneObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 120.0f);
}

TEST_F(OverlayMessageTest, AnItemHolderShowsTheQuantity) {
    Ref<SceneObject> object = scenes.CreateObject("Item");
    auto& label = object->AddComponent<Label>();
    auto& holder = object->AddComponent<UIItemHolder>();
    holder._textQuantity = Ref<Label>(&label);
    holder.Initialize("Coin", 1000);
    EXPECT_EQ(label.Text(), "x1000");
}

}  // namespace
}  // namespace orvo::test
