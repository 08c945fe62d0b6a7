// Controls and their states: a proxy in the navigation order hands the focus to its target on the next
// frame (the target stepping up and down to the proxy's own neighbours), selectable buttons and items
// report gaining and losing it, a navigable item passes its moves to the input manager, the front end's
// button bounces on a press and greys its label while disabled, a list item plays its clips for pointer,
// selection and drag, and the step slider reports whole values.
#include "engine/ui/canvas.h"
#include "engine/ui/clip_animation.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/slider.h"
#include "ui/framework/input/proxy_selectable.h"
#include "ui/framework/widgets/button_animations.h"
#include "ui/framework/widgets/orvo_button.h"
#include "ui/framework/widgets/selectable_widgets.h"
#include "ui/framework/widgets/step_slider.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

// Puts controls on a 1280 by 720 canvas and checks what they report and how they look as their
// state changes. Selection goes through the event system, presses go through its pointer entry,
// and the move and drag handlers are called directly with hand-made event data. Listeners write
// into local lists, which are compared whole, so both the order and any extra call count. Animated
// results are read from the object's scale after stepping frames or advancing the clip. Components
// that need references when enabled are added to an inactive object and wired before it is
// activated.
class SelectionWidgetsTest : public UIFixture {
protected:
    void SetUp() override {
        Ref<SceneObject> root = scenes.CreateObject("Canvas");
        root->AddComponent<Canvas>().SetScreenSize({1280, 720});
        auto& rect = root->AddComponent<RectTransform>();
        rect.anchorMin = glm::vec2(0);
        rect.anchorMax = glm::vec2(1);
        canvas = root.Get();
        canvasComponent = root->GetComponent<Canvas>();
        events = &scenes.CreateObject("Events")->AddComponent<UiEventSystem>();
        above = &Add<Button>("Above", {0, 150});
        below = &Add<Button>("Below", {0, -150});
        target = &Add<Button>("InList", {400, 0});
        target->navigation.mode = NavigationMode::None;  // out of the order on its own
        proxy = &Add<ProxySelectable>("Proxy", {0, 0});
        proxy->SetForwardToSelectable(target);
        Frames(1);
    }
    // Makes a 200 by 80 control under the canvas, with `centre` measured from the canvas's middle.
    // The component under test is added last, when the rectangle and image are already there.
    template <typename T>
    T& Add(const std::string& name, glm::vec2 centre) {
        Ref<SceneObject> object = scenes.CreateObject(name);
        object->SetParent(canvas, false);
        auto& rect = object->AddComponent<RectTransform>();
        rect.anchoredPosition = centre;
        rect.sizeDelta = {200, 80};
        object->AddComponent<UiImage>();
        return object->AddComponent<T>();
    }
    // Takes a position from the canvas's middle, the same measure Add uses, so a control's own
    // centre can be passed to press it. On a canvas of 1280 by 720, {0, -300} becomes (640, 60)
    // before the change to screen coordinates. The pointer id stays 1, so a press, a move and a
    // release belong to one pointer.
    void Pointer(PointerPhase phase, glm::vec2 at) {
        events->ProcessPointer(1, phase,
                               canvasComponent->CanvasToScreen(canvasComponent->Size() * 0.5f + at));
    }
    SceneObject* canvas = nullptr;
    Canvas* canvasComponent = nullptr;
    UiEventSystem* events = nullptr;
    Button *above = nullptr, *below = nullptr, *target = nullptr;
    ProxySelectable* proxy = nullptr;
};

TEST_F(SelectionWidgetsTest, SelectingTheProxySelectsItsTargetOnTheNextFrame) {
    // The mode was None before the proxy was linked, so the link must have replaced it.
    EXPECT_EQ(target->navigation.mode, NavigationMode::Explicit);
    EXPECT_EQ(target->FindSelectableOnUp(), above);
    EXPECT_EQ(target->FindSelectableOnDown(), below);
    EXPECT_EQ(target->FindSelectableOnLeft(), nullptr);
    EXPECT_EQ(target->FindSelectableOnRight(), nullptr);

    // For the rest of this frame the event system still names the proxy, although the target
    // already counts itself selected. Both agree once the frames have run.
    events->SetSelectedGameObject(&proxy->GetSceneObject());
    EXPECT_EQ(events->CurrentSelected(), &proxy->GetSceneObject());
    EXPECT_TRUE(target->HasSelection());  // told at once
    Frames(2);
    EXPECT_EQ(events->CurrentSelected(), &target->GetSceneObject());
    EXPECT_FALSE(proxy->HasSelection());
}

TEST_F(SelectionWidgetsTest, WithoutATargetItIsAnOrdinarySelectable) {
    proxy->SetForwardToSelectable(nullptr);
    events->SetSelectedGameObject(&proxy->GetSceneObject());
    Frames(2);
    EXPECT_EQ(events->CurrentSelected(), &proxy->GetSceneObject());
}

TEST_F(SelectionWidgetsTest, SelectableControlsReportTheSelectionInOrder) {
    std::vector<std::string> heard;
    auto& button = Add<UISelectableButton>("Reporting", {-400, 0});
    auto& item = Add<UISelectableItem>("Row", {-400, -150});
    // Holds the subscriptions for the length of the test. It is declared after `heard`, so it is
    // destroyed first and no listener outlives the list it writes to.
    std::vector<Disposable> subs;
    subs.push_back(button.OnSelectedEvent.Subscribe([&] { heard.push_back("button selected"); }));
    subs.push_back(button.OnDeselectedEvent.Subscribe([&] { heard.push_back("button deselected"); }));
    subs.push_back(button.OnSelectionChangedEvent.Subscribe(
        [&](bool on) { heard.push_back(on ? "button on" : "button off"); }));
    // The row's deselected event is not subscribed, which is why its loss of selection appears
    // below as "item off" alone.
    subs.push_back(item.OnSelectedEvent.Subscribe([&] { heard.push_back("item selected"); }));
    subs.push_back(item.OnSelectionChangedEvent.Subscribe(
        [&](bool on) { heard.push_back(on ? "item on" : "item off"); }));
    Frames(1);
    // No frame runs between the three changes, so the reports must come within each call. Moving
    // to the row first gives the button's two losing reports, then the row's two gaining ones, and
    // each plain event comes before the one that carries a bool.
    events->SetSelectedGameObject(&button.GetSceneObject());
    events->SetSelectedGameObject(&item.GetSceneObject());
    events->SetSelectedGameObject(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"button selected", "button on", "button deselected",
                                               "button off", "item selected", "item on", "item off"}));
}

TEST_F(SelectionWidgetsTest, ANavigableItemPassesItsMovesToTheInputManager) {
    // Comes first because the test subscribes to an event of the input manager.
    StartInput();
    auto& item = Add<UINavigableItem>("Card", {-400, 150});
    std::vector<std::pair<SceneObject*, glm::vec2>> moves;
    Disposable sub = inputManager->UINavigationMoveEvent.Subscribe(
        [&](SceneObject* from, glm::vec2 move) { moves.emplace_back(from, move); });
    AxisEventData right;
    right.moveVector = {1, 0};
    right.moveDir = MoveDirection::Right;
    // Calling the handler directly needs neither a device nor a selection. The listener must get
    // the item's own object and the vector unchanged.
    item.OnMove(right);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].first, &item.GetSceneObject());
    EXPECT_EQ(moves[0].second, glm::vec2(1, 0));
}

TEST_F(SelectionWidgetsTest, TheFrontEndButtonBouncesOnAPressAndGreysItsLabelWhileDisabled) {
    auto& button = Add<UIOrvoBaseButton>("Play", {0, -300});
    Ref<SceneObject> caption = scenes.CreateObject("Caption");
    caption->SetParent(&button.GetSceneObject(), false);
    caption->AddComponent<RectTransform>();
    Label& label = caption->AddComponent<Label>();
    // Differs from the black, grey and white expected later, so an unwanted write to the label
    // would show.
    label.color = Color(0.2f, 0.4f, 0.6f, 1);
    button._text = Ref<Label>(&label);
    Frames(1);
    button.SetInteractable(false);
    Frames(1);
    EXPECT_EQ(label.color, Color(0.2f, 0.4f, 0.6f, 1));  // without an animation component: untouched

    auto& bounce = button.GetSceneObject().AddComponent<UIButtonSimpleScaleTween>();
    // Once the button has an animation component it takes over the label's colour: black while
    // enabled and mid grey while disabled, in place of the authored colour.
    button._buttonAnimationComponent = Ref<OrvoButtonAnimationComponent>(&bounce);
    button.SetInteractable(true);
    Frames(1);
    EXPECT_EQ(label.color, Color(0, 0, 0, 1));
    button.SetInteractable(false);
    Frames(1);
    EXPECT_EQ(label.color, Color(0.5f, 0.5f, 0.5f, 1));
    // The new colour is kept while the button is disabled and reaches the label only when it is
    // enabled again, so grey is expected first and white after.
    button.OverrideDefaultColor(Color(1, 1, 1, 1));
    EXPECT_EQ(label.color, Color(0.5f, 0.5f, 0.5f, 1));  // still disabled
    button.SetInteractable(true);
    Frames(1);
    EXPECT_EQ(label.color, Color(1, 1, 1, 1));

    Pointer(PointerPhase::Down, {0, -300});
    Frames(14);  // past the 0.2 s tween
    EXPECT_NEAR(button.GetSceneObject().GetTransform().LocalScale().x, 0.95f, 1e-4);
    Pointer(PointerPhase::Up, {0, -300});
    // The point is still on the canvas but far outside the button's 200 by 80 area, so hovering
    // cannot explain the 1.05 scale. Clearing the selection afterwards brings it back to 1.
    Pointer(PointerPhase::Move, {600, 340});  // away: the press left it selected
    Frames(14);
    EXPECT_NEAR(button.GetSceneObject().GetTransform().LocalScale().x, 1.05f, 1e-4);
    events->SetSelectedGameObject(nullptr);
    Frames(14);
    EXPECT_NEAR(button.GetSceneObject().GetTransform().LocalScale().x, 1.0f, 1e-4);  // its scale at creation
}

TEST_F(SelectionWidgetsTest, AListItemsClipsFollowPointerSelectionAndDrag) {
    auto& item = Add<Selectable>("Card", {400, 200});
    SceneObject& object = item.GetSceneObject();
    // Kept inactive while the clips and references are set, because the player starts its
    // "Default" clip on being enabled and needs them by then.
    object.SetActive(false);
    auto& clips = object.AddComponent<ClipAnimation>();
    clips.AddClip("Rest", 0.3f);
    clips.AddClip("Press", 0.3f);
    clips.AddClip("Lift", 1.0f);
    // The scale runs from 1 at time 0 to 2 at time 1, which makes any moment of the clip easy to
    // read from the object.
    clips.AddCurve({"Lift", ClipProperty::Scale, AnimationCurve::Linear(0, 1, 1, 2)});
    auto& player = object.AddComponent<UISelectableAnimationComponent>();
    player._animation = Ref<ClipAnimation>(&clips);
    // Maps event names to clip names. The two differ on purpose of the check: a clip can be found
    // only through this table.
    player._animationClips = {{"Default", "Rest"}, {"OnPointerDown", "Press"}, {"OnDrag", "Lift"}};
    object.SetActive(true);
    EXPECT_EQ(clips.Current(), "Rest");  // played when enabled

    PointerEventData pointer;
    player.OnPointerDown(pointer);
    EXPECT_EQ(clips.Current(), "Press");
    player.OnBeginDrag(pointer);  // not dragging: nothing
    EXPECT_EQ(clips.Current(), "Press");
    // The flag has to be set before the drag begins, as the same call without it has just left
    // "Press" playing.
    player.SetIsDragging(true);
    player.OnBeginDrag(pointer);
    EXPECT_EQ(clips.Current(), "Lift");
    // Half of the one-second clip gives a scale of 1 + 0.5 = 1.5.
    clips.Advance(0.5f);
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.5f, 1e-3);
    player.OnPointerDown(pointer);  // ignored while dragging
    EXPECT_EQ(clips.Current(), "Lift");
    // Ending the drag must do more than stop the clip: left where it was, the scale would stay at
    // 1.5.
    player.OnEndDrag(pointer);
    EXPECT_FALSE(clips.IsPlaying());
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.0f, 1e-3);  // back to the clip's first pose
}

TEST_F(SelectionWidgetsTest, TheStepSliderReportsWholeValuesOnlyWhenTheyChange) {
    Ref<SceneObject> object = scenes.CreateObject("Volume");
    object->SetParent(canvas, false);
    object->AddComponent<RectTransform>();
    Slider& slider = object->AddComponent<Slider>();
    // Inactive until the slider reference is set, so that the step component is first enabled with
    // its slider in place.
    object->SetActive(false);
    auto& step = object->AddComponent<UIStepSlider>();
    step._slider = Ref<Slider>(&slider);
    object->SetActive(true);
    std::vector<float> heard;
    Disposable sub = step.OnSliderValueChangedEvent.Subscribe([&](float v) { heard.push_back(v); });
    // The range comes before the values because clamping depends on it. Setting it reports
    // nothing, as the list starts with the first value.
    step.SetSliderMinMaxValues(0, 10);
    // 3.4 is reported as 3, then 3.0 is the same whole value and stays silent, and 12 is cut to
    // the maximum and reported as 10.
    step.SetSliderCurrentValue(3.4f);
    step.SetSliderCurrentValue(3.0f);  // the same whole value
    step.SetSliderCurrentValue(12);    // clamped
    EXPECT_EQ(heard, (std::vector<float>{3, 10}));
    // The test never sets this on the slider itself, so it comes from the step component.
    EXPECT_TRUE(slider.WholeNumbers());
}

}  // namespace
}  // namespace orvo::test
