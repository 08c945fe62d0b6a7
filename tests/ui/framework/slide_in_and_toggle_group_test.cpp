// Panel parts that slide in from off screen, and the toggle group that keeps one of its children on.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/toggle.h"
#include "engine/ui/widgets/toggle_group.h"
#include "ui/framework/widgets/hint_popup_and_toggle_group.h"
#include "ui/framework/widgets/slide_in_tweens.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

// Plays slide-in tweens on a list's child and switches toggles through a group, comparing
// positions and reported changes with exact values. Both tests build their hierarchy in code, fill
// in the component's fields and only then call it. Both also deactivate the owning object, which
// must put a sliding element back at rest and, for the toggles, lead to the last choice being
// restored.
class SlideInTest : public UIFixture {};

TEST_F(SlideInTest, AnElementJumpsOffScreenAndSlidesBackAndADisabledListLeavesItAtRest) {
    Ref<SceneObject> list = scenes.CreateObject("List");
    Ref<SceneObject> element = scenes.CreateObject("Element");
    element->SetParent(list.Get(), false);
    auto& rect = element->AddComponent<RectTransform>();
    rect.anchoredPosition = {120, 40};
    auto& tweens = list->AddComponent<TweenList>();
    TweenTarget slide;
    slide._target = Ref<Transform>(&element->GetTransform());
    slide._moveVector = {-1000, 0, 0};
    slide._duration = 0.5f;
    tweens._tweenTargets = {slide, TweenTarget{}};  // a target without a transform is ignored
    tweens.PlayTween();
    // The move vector is the starting place itself, not an offset: added to the rest of (120, 40)
    // it would give (-880, 40).
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(-1000, 0));
    // A quarter of a second, half of the slide; the 30 frames further down carry it well past its
    // end.
    Frames(15);
    EXPECT_GT(rect.anchoredPosition.x, -1000);
    EXPECT_LT(rect.anchoredPosition.x, 120);
    Frames(30);
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(120, 40));

    tweens.PlayTween();
    Frames(5);
    // Five frames into the second slide. No frame runs before the check, so deactivation itself
    // must put the element back.
    list->SetActive(false);
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(120, 40));
}

TEST_F(SlideInTest, TheToggleGroupReportsOnlyTheChosenToggleAndRestoresTheLastOnEnable) {
    Ref<SceneObject> root = scenes.CreateObject("Tabs");
    auto& group = root->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        Ref<SceneObject> child = scenes.CreateObject("Tab" + std::to_string(i));
        child->SetParent(root.Get(), false);
        Toggle& toggle = child->AddComponent<Toggle>();
        toggle.SetGroup(&group);
        toggles.push_back(&toggle);
    }
    auto& tabs = root->AddComponent<UIToggleGroup>();
    tabs._toggleGroup = Ref<ToggleGroup>(&group);
    tabs._optToggleDefault = Ref<Toggle>(toggles[0]);
    tabs._shouldSetLastIsOnToggleOnEnable = true;
    std::vector<std::pair<int, bool>> changes;
    Disposable listening = tabs.ToggleValueChangedEvent.Subscribe([&](int index, bool on) { changes.push_back({index, on}); });
    tabs.SetToggleIsOn(2, true);
    EXPECT_EQ(tabs.ToggleCount(), 3);
    // Only the chosen toggle is reported; there is no entry for one switched off.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{2, true}}));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    changes.clear();
    // The restored toggle is the last choice, 2, and not the default, 0, and it is reported again
    // like a new choice.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{2, true}}));
}

}  // namespace
}  // namespace orvo::test
