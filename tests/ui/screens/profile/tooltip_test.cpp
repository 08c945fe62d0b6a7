// The text tooltip: placed and mirrored from the blackboard's record, its texts reading normally, a header
// line only when there is one, and a press anywhere fading it out and closing it.
#include "ui/framework/ui_fixture.h"

#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/content/content.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "ui/screens/profile/tooltips.h"

namespace orvo::test {
namespace {

// Puts a tooltip record on the blackboard, opens the panel through the panel manager and reads the
// outcome off the panel's own fields. The first two tests run on a template wired by hand here, so
// they depend on no content, while the later fixture swaps in the shipped template to compare real
// rectangles. Templates must be complete before Start(), and the record must be set before the
// panel opens, because placement and texts come from it.
class Tooltip : public UIFixture {
public:
    Tooltip() {
        auto& panel = AddPanelOf<UITextTooltip>("UITextTooltip", PanelType::PopupWindow);
        std::shared_ptr<SceneObject> root = assets.templates["UITextTooltip"];
        panel._canvasGroup = Ref<CanvasGroup>(&root->AddComponent<CanvasGroup>());
        std::shared_ptr<SceneObject> body = SceneObject::MakeDetached("Tooltip");
        body->SetParent(root.get(), false);
        panel._tooltip = Ref<RectTransform>(&body->AddComponent<RectTransform>());
        // Pointers to members let one loop build both texts, with panel.*field choosing which
        // reference of the panel is filled.
        for (auto [name, field] : {std::pair{"Header", &UITextTooltip::_headerText}, std::pair{"Body", &UITextTooltip::_bodyText}}) {
            std::shared_ptr<SceneObject> text = SceneObject::MakeDetached(name);
            text->SetParent(body.get(), false);
            text->AddComponent<Label>();
            panel.*field = Ref<LocalizedLabel>(&text->AddComponent<LocalizedLabel>());
        }
        Start();
    }
    UITextTooltip& Show(UIBaseTooltip::UITooltipData data) {
        manager->GetBlackboard().SetValue(UIBaseTooltip::TooltipInfo, data);
        manager->OpenUIPanel("UITextTooltip");
        Frames(2);
        return *dynamic_cast<UITextTooltip*>(manager->FindCachedPanel("UITextTooltip"));
    }
};

TEST_F(Tooltip, PlacedAndMirroredWithTextsThatReadNormally) {
    UIBaseTooltip::UITooltipData data;
    data.WorldPosition = {300, 200, 0};
    data.Orientation = UIBaseTooltip::TooltipOrientation::TopRight;
    data.BodyText = LocalizedStringRef("Common", "Popup_Close");
    UITextTooltip& tip = Show(data);
    EXPECT_EQ(tip._tooltip->anchoredPosition, glm::vec2(300, 200));
    // The TopRight orientation flips the tooltip on x, which would flip its texts too. The body
    // therefore carries its own -1, and -1 * -1 = 1 leaves it readable.
    EXPECT_EQ(tip._tooltip->GetSceneObject().GetTransform().LocalScale().x, -1);
    const glm::vec3 bodyScale = tip._bodyText->GetSceneObject().GetTransform().LocalScale();
    EXPECT_EQ(bodyScale.x * tip._tooltip->GetSceneObject().GetTransform().LocalScale().x, 1);  // mirrored twice
    // The record's HeaderText was never set, so the header's object is switched off rather than
    // shown blank.
    EXPECT_FALSE(tip._headerText->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(tip._bodyText->GetSceneObject().IsActiveSelf());
}

TEST_F(Tooltip, AskingAgainFadesItOutAndClosesIt) {
    UIBaseTooltip::UITooltipData data;
    data.HeaderText = LocalizedStringRef("Common", "Popup_Close");
    UITextTooltip& tip = Show(data);
    Frames(1, 0.6);
    EXPECT_TRUE(tip.IsActiveTooltip());
    EXPECT_FLOAT_EQ(tip._canvasGroup->alpha, 1);
    // A second ShowUI on a visible tooltip acts as a dismissal. IsActiveTooltip drops at once,
    // while the panel stays up until the fade has run.
    tip.ShowUI();  // opened again while shown
    EXPECT_FALSE(tip.IsActiveTooltip());
    // The long step covers the fade, and the extra frame lets the close go through before the
    // checks.
    Frames(1, 0.6);
    Frames(1);
    EXPECT_FALSE(Shown("UITextTooltip"));
    // Closing also takes the record off the blackboard, so a later opening cannot pick up stale
    // data.
    EXPECT_FALSE(manager->GetBlackboard().ContainsKey(UIBaseTooltip::TooltipInfo));
}

/// The shipped tooltip: without a header its body takes the header's place rather than leave a band.
class ShippedTooltip : public UIFixture {
public:
    // AddPanelOf registers a template under this name, and the assignment then replaces it. The
    // order matters: swapped, the shipped one would be overwritten.
    ShippedTooltip() {
        AddPanelOf<UITextTooltip>("UITextTooltip", PanelType::PopupWindow);
        assets.templates["UITextTooltip"] = Content::Main().BuildTemplate("ui/profile/UITextTooltip");
        Start();
    }
};

TEST_F(ShippedTooltip, WithoutAHeaderTheBodyRisesIntoItsPlace) {
    // Canvas y grows upwards and position is the lower edge, so a rect at y 100 with height 30 has
    // its top at 130.
    const auto top = [](const LocalizedLabel& label) {
        const UiRect rect = UiGeometry::CanvasRect(*label.GetSceneObject().GetComponent<RectTransform>());
        return rect.position.y + rect.size.y;
    };
    for (const bool withHeader : {true, false, true}) {  // and back: the authored place returns
        SCOPED_TRACE(withHeader);
        UIBaseTooltip::UITooltipData data;
        data.WorldPosition = {300, 400, 0};
        data.BodyText = LocalizedStringRef("Common", "Popup_Close");
        if (withHeader)
            data.HeaderText = LocalizedStringRef("Common", "Popup_Close");
        manager->GetBlackboard().SetValue(UIBaseTooltip::TooltipInfo, data);
        manager->OpenUIPanel("UITextTooltip");
        Frames(2);
        auto& tip = *dynamic_cast<UITextTooltip*>(manager->FindCachedPanel("UITextTooltip"));
        // Measured in both cases: a switched-off header still has a rect, which marks the place
        // the body should rise into.
        const UiRect header = UiGeometry::CanvasRect(*tip._headerText->GetSceneObject().GetComponent<RectTransform>());
        if (withHeader)
            EXPECT_LE(top(*tip._bodyText), header.position.y + 4) << "the body sits under the header";
        else
            EXPECT_NEAR(top(*tip._bodyText), header.position.y + header.size.y, 0.5f);
        // Each pass needs a fresh showing, since ShowUI on a tooltip that is still up would fade
        // it out.
        manager->CloseUIPanel("UITextTooltip");
        Frames(2);
    }
}

}  // namespace
}  // namespace orvo::test
