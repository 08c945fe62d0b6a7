// The on-screen control set follows the control flags: exactly the allowed controls are enabled, and a
// control's canvas group hides it and lets touches through while it is not.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "match/control/input/ui_input_button.h"
#include "match/control/input/ui_mobile_joystick.h"
#include "match/control/input/ui_swipe_joystick.h"
#include "match/control/touch/touch_input_source.h"

namespace orvo {
namespace {

TEST(TouchInputSource, EnablesExactlyTheControlsTheFlagsAllow) {
    std::vector<std::shared_ptr<SceneObject>> objects;
    auto make = [&](const char* name) -> SceneObject& {
        objects.push_back(SceneObject::MakeDetached(name));
        objects.back()->AddComponent<CanvasGroup>();
        return *objects.back();
    };
    auto source = SceneObject::MakeDetached("TouchInputSource");
    auto& touch = source->AddComponent<TouchInputSource>();
    touch._movementJoystick = Ref<UIMobileJoystick>(&make("Move").AddComponent<UIMobileJoystick>());
    touch._switchJoystick = Ref<UISwipeJoystick>(&make("Switch").AddComponent<UISwipeJoystick>());
    touch._passJoystick = Ref<UISwipeJoystick>(&make("Pass").AddComponent<UISwipeJoystick>());
    touch._shootJoystick = Ref<UISwipeJoystick>(&make("Shoot").AddComponent<UISwipeJoystick>());
    touch._tackleButton = Ref<UIInputButton>(&make("Tackle").AddComponent<UIInputButton>());
    using F = InputControlFlags;
    struct Case {
        F flags;
        bool move, switchStick, pass, shoot, tackle;
    };
    for (const Case& c : std::vector<Case>{{F::None, false, false, false, false, false},
                                           {F::Movement | F::Pass, true, false, true, false, false},
                                           {F::Movement | F::Shoot | F::Tackle, true, false, false, true, true},
                                           {F::Movement | F::Switch | F::Tackle, true, true, false, false, true}}) {
        touch.ApplyControlFlags(c.flags);
        EXPECT_EQ(touch._movementJoystick->IsEnabled(), c.move);
        EXPECT_EQ(touch._switchJoystick->IsEnabled(), c.switchStick);
        EXPECT_EQ(touch._passJoystick->IsEnabled(), c.pass);
        EXPECT_EQ(touch._shootJoystick->IsEnabled(), c.shoot);
        EXPECT_EQ(touch._tackleButton->IsEnabled(), c.tackle);
        CanvasGroup* hidden = touch._switchJoystick->GetSceneObject().GetComponent<CanvasGroup>();
        EXPECT_EQ(hidden->alpha, c.switchStick ? 1.0f : 0.0f);
        EXPECT_EQ(hidden->blocksRaycasts, c.switchStick);
    }
    UIHighlightMarker* marker = nullptr;
    EXPECT_FALSE(touch.TryGetUIHighlightMarker(UIInputHighlightElement::Pass, marker));
}

}  // namespace
}  // namespace orvo
