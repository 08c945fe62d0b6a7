// The on-screen movement stick, action sticks and buttons, driven by pointer events on a canvas.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/actions/input_control.h"
#include "engine/ui/clip_animation.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_geometry.h"
#include "match/control/input/ui_input_button.h"
#include "match/control/input/ui_mobile_joystick.h"
#include "match/control/input/ui_swipe_joystick.h"
#include "match/control/widget_scene.h"

namespace orvo {
namespace {

using testing::SetField;

// Sends pointer events to touch widgets on a test canvas and reads back, by control path, what
// they write to a gamepad device. Each fixture builds a widget from rectangles, sets its control
// path and runs one frame before a test touches it; the stick fixtures also fill the widget's
// fields by name. Tests then press, move and lift the pointer and check the control's value
// together with the widget's own state. The action stick drives a second control as well, a
// modifier held for as long as the finger is down.
glm::vec2 Read(Gamepad& pad, const char* path) { return ControlPath::Parse(path).Read(pad); }

// Compares each component with a small tolerance, since the values come out of float divisions and
// layout arithmetic.
void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// The handle is a child of the base and the base a child of the touch area. Their anchored
// positions are therefore offsets from the parent, and (0, 0) means at home.
class MovementStickTest : public testing::WidgetScene {
protected:
    MovementStickTest() {
        buffer = &Rect("MoveArea", nullptr, {-400, -100}, {400, 400}, true);
        base = &Rect("Base", &buffer->GetSceneObject(), {0, 0}, {150, 150});
        handle = &Rect("Handle", &base->GetSceneObject(), {0, 0}, {60, 60}, true);
        stick = &buffer->GetSceneObject().AddComponent<UIMobileJoystick>();
        stick->m_ControlPath = "<Gamepad>/leftStick";
        // Fields are found by their names as strings, so renaming one in the widget means changing
        // it here as well.
        SetField(*stick, "_bufferRect", Ref<RectTransform>(buffer));
        SetField(*stick, "_joyStickRect", Ref<RectTransform>(base));
        SetField(*stick, "_handleRect", Ref<RectTransform>(handle));
        subscriptions.push_back(stick->InputEnding.Subscribe([this](UIMobileJoystick&) { ++endings; }));
        subscriptions.push_back(stick->InputUpdated.Subscribe([this](UIMobileJoystick&) { ++updates; }));
        Frame();
    }
    // In the same coordinates as the pointer, so it can be compared with a touch directly, unlike
    // anchoredPosition.
    glm::vec2 BaseCentre() const { return UiGeometry::PivotPosition(*base); }

    RectTransform *buffer, *base, *handle;
    UIMobileJoystick* stick;
    int endings = 0, updates = 0;
    std::vector<Disposable> subscriptions;
};

// 30 units over 100 give 0.3, and 150 would give 1.5 but is limited to 1. With a minimum of 0.2,
// an offset of 15 units gives 0.15, which falls below it and becomes zero.
TEST_F(MovementStickTest, DeflectionIsTheFingersOffsetOverAHundredUnits) {
    ExpectNear(stick->ConvertLocalPosition({30, 0}), {0.3f, 0});
    ExpectNear(stick->ConvertLocalPosition({0, 150}), {0, 1});
    SetField(*stick, "_minimumJoyStickMagnitude", 0.2f);
    ExpectNear(stick->ConvertLocalPosition({15, 0}), {0, 0});
}

TEST_F(MovementStickTest, TheBaseJumpsUnderTheFingerAndTheDragMovesTheControl) {
    glm::vec2 touch(260, 300);  // inside the touch area, off the base's home
    Pointer(PointerPhase::Down, touch);
    ExpectNear(BaseCentre(), touch);
    EXPECT_TRUE(stick->IsHeld());
    EXPECT_EQ(events->CurrentSelected(), &buffer->GetSceneObject());
    ASSERT_NE(Pad(), nullptr);
    // The base has just moved under the finger, so the offset is zero and the press alone deflects
    // nothing.
    ExpectNear(Read(*Pad(), "<Gamepad>/leftStick"), {0, 0});

    Pointer(PointerPhase::Move, touch + glm::vec2(30, 0));
    ExpectNear(Read(*Pad(), "<Gamepad>/leftStick"), {0.3f, 0});
    ExpectNear(handle->anchoredPosition, {15, 0});  // 0.3 of the 50-unit range

    // Lifting the finger zeroes the control, sends the base home and clears the selection made by
    // the press.
    Pointer(PointerPhase::Up, touch + glm::vec2(30, 0));
    ExpectNear(Read(*Pad(), "<Gamepad>/leftStick"), {0, 0});
    EXPECT_FALSE(stick->IsHeld());
    ExpectNear(base->anchoredPosition, {0, 0});
    EXPECT_EQ(events->CurrentSelected(), nullptr);
}

// Without a Move, InputUpdated is not raised, while InputEnding still is, once.
TEST_F(MovementStickTest, ATapWithoutADragSendsOnlyTheFinalZero) {
    Pointer(PointerPhase::Down, {240, 260});
    Pointer(PointerPhase::Up, {240, 260});
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(endings, 1);
    ExpectNear(Read(*Pad(), "<Gamepad>/leftStick"), {0, 0});
}

// The finger moves 80 units and the leash is 50, so the base is pulled the remaining 30. The base
// is checked after a frame has run.
TEST_F(MovementStickTest, TheBaseFollowsTheFingerOnALeash) {
    glm::vec2 touch(240, 260);
    Pointer(PointerPhase::Down, touch);
    Pointer(PointerPhase::Move, touch + glm::vec2(80, 0));
    Frame();
    ExpectNear(BaseCentre(), touch + glm::vec2(30, 0));  // the finger ends 50 units from the base
}

// Turning the stick off raises the ending and centres the handle at once, but the control stays at
// 0.3. The next Move would have made it 0.6 and is ignored. The Up is still handled; without that
// the control would stay deflected after the finger has gone.
TEST_F(MovementStickTest, MadeNotInteractableWhileHeldItEndsButKeepsTheValueUntilTheFingerLifts) {
    Pointer(PointerPhase::Down, {240, 260});
    Pointer(PointerPhase::Move, {270, 260});
    stick->SetInteractable(false);
    EXPECT_EQ(endings, 1);
    ExpectNear(handle->anchoredPosition, {0, 0});
    ExpectNear(Read(*Pad(), "<Gamepad>/leftStick"), {0.3f, 0});
    Pointer(PointerPhase::Move, {300, 260});  // ignored while not interactable
    ExpectNear(Read(*Pad(), "<Gamepad>/leftStick"), {0.3f, 0});
    Pointer(PointerPhase::Up, {300, 260});
    ExpectNear(Read(*Pad(), "<Gamepad>/leftStick"), {0, 0});
}

// The base is 100 units wide, so its rim lies 50 units from the centre, the distance that counts
// as full deflection when the output is not normalised.
class ActionStickTest : public testing::WidgetScene {
protected:
    ActionStickTest() {
        buffer = &Rect("PassArea", nullptr, {300, -100}, {300, 300}, true);
        base = &Rect("Base", &buffer->GetSceneObject(), {0, 0}, {100, 100});
        handle = &Rect("Handle", &base->GetSceneObject(), {0, 0}, {40, 40}, true);
        // The modifier sits on an object of its own, and in the swipe test it is the stick that
        // presses and releases it, not a pointer on this rectangle.
        trigger = &Rect("Modifier", nullptr, {0, 0}, {1, 1}).GetSceneObject().AddComponent<UIInputModifierTrigger>();
        trigger->m_ControlPath = "<Gamepad>/buttonSouth";
        stick = &buffer->GetSceneObject().AddComponent<UISwipeJoystick>();
        animation = &buffer->GetSceneObject().AddComponent<ClipAnimation>();
        for (const char* clip : {"press", "ready", "rest", "done"})
            animation->AddClip(clip, 0.5f);
        stick->m_ControlPath = "<Gamepad>/rightStick";
        SetField(*stick, "_bufferRect", Ref<RectTransform>(buffer));
        SetField(*stick, "_joyStickRect", Ref<RectTransform>(base));
        SetField(*stick, "_handleRect", Ref<RectTransform>(handle));
        SetField(*stick, "_inputModifierTrigger", Ref<UIInputModifierTrigger>(trigger));
        SetField(*stick, "_imgHandle", Ref<UiImage>(handle->GetSceneObject().GetComponent<UiImage>()));
        SetField(*stick, "_handleOriginalColor", Color(1, 0, 0, 1));
        SetField(*stick, "_handleFurthestColor", Color(0, 0, 1, 1));
        SetField(*stick, "_animation", Ref<ClipAnimation>(animation));
        // Maps the name of a visual state to the name of a clip. The two sets of names differ, so
        // seeing "press" play shows that the clip was looked up here.
        SetField(*stick, "_joystickAnimations", std::map<std::string, std::string>{
                                                    {"OnClick", "press"}, {"AbilityReady", "ready"},
                                                    {"Default", "rest"}, {"CooldownComplete", "done"}});
        Frame();
        centre = UiGeometry::PivotPosition(*base);
    }
    glm::vec2 Stick() { return Read(*Pad(), "<Gamepad>/rightStick"); }
    // A button is read as a vector with its value in x; 0.5 separates released (0) from pressed
    // (1).
    bool ModifierHeld() { return Read(*Pad(), "<Gamepad>/buttonSouth").x > 0.5f; }

    RectTransform *buffer, *base, *handle;
    UIInputModifierTrigger* trigger;
    UISwipeJoystick* stick;
    ClipAnimation* animation;
    glm::vec2 centre;
};

// The direction is measured from the press point, not from the centre: moving from (10, 10) to
// (10, 15) gives (0, 1), where the centre would give about (0.55, 0.83). The 5-unit move is also
// stretched to length 1.
TEST_F(ActionStickTest, ASwipeSendsAUnitDirectionWhileItsModifierIsHeld) {
    Pointer(PointerPhase::Down, centre + glm::vec2(10, 10));
    EXPECT_TRUE(ModifierHeld());
    ExpectNear(Stick(), {0, 0});
    EXPECT_EQ(animation->Current(), "press");
    Pointer(PointerPhase::Move, centre + glm::vec2(10, 15));
    ExpectNear(Stick(), {0, 1});
    Pointer(PointerPhase::Up, centre + glm::vec2(10, 15));
    ExpectNear(Stick(), {0, 0});
    EXPECT_FALSE(ModifierHeld());
    // After the release the handle is fully transparent.
    EXPECT_FLOAT_EQ(handle->GetSceneObject().GetComponent<UiImage>()->color.a, 0);
}

// 25 units of the 50 to the rim give 0.5. At 80 units the output stops at 1 and the handle at 50,
// although the finger is further out.
TEST_F(ActionStickTest, WithoutNormalisingTheLengthGrowsToTheRimAndTheHandleStopsThere) {
    SetField(*stick, "_normalizeOutput", false);
    UiImage* image = handle->GetSceneObject().GetComponent<UiImage>();
    Pointer(PointerPhase::Down, centre);
    Pointer(PointerPhase::Move, centre + glm::vec2(25, 0));
    ExpectNear(Stick(), {0.5f, 0});
    EXPECT_EQ(image->color, Color(0.5f, 0, 0.5f, 1));  // half way between the two colours
    Pointer(PointerPhase::Move, centre + glm::vec2(80, 0));
    ExpectNear(Stick(), {1, 0});
    ExpectNear(handle->anchoredPosition, {50, 0});
}

TEST_F(ActionStickTest, EveryReleaseLetsGoOfTheModifierEvenWhenNotHeld) {
    // Presses the modifier directly, with no finger on the stick, so the release below cannot
    // depend on the stick being held.
    trigger->SendValueToInputControl(1);
    EXPECT_TRUE(ModifierHeld());
    stick->SetInteractable(false);
    EXPECT_FALSE(ModifierHeld());
    Pointer(PointerPhase::Down, centre);  // ignored while not interactable
    EXPECT_FALSE(ModifierHeld());
    EXPECT_FALSE(stick->IsHeld());
}

// The click clip plays at once, and the ready state queues "rest" and "ready" behind it. Asking a
// second time adds nothing, so the queue holds two clips and not four.
TEST_F(ActionStickTest, AbilityReadyQueuesItsClipOnceAndACooldownEndPlaysItsClipOnce) {
    animation->Stop();
    stick->PlayAnimationByState(SwipeJoystickVisualState::OnClick);
    stick->PlayAnimationByState(SwipeJoystickVisualState::AbilityReady);
    stick->PlayAnimationByState(SwipeJoystickVisualState::AbilityReady);
    EXPECT_EQ(animation->Current(), "press");
    EXPECT_EQ(animation->Queue(), (std::deque<std::string>{"rest", "ready"}));

    // A cooldown has to be seen running before a zero counts as its end. That is why the first
    // zero plays "done" and the repeated one plays nothing.
    stick->SetCooldownVisuals(2.0f, 0.5f);
    animation->Stop();
    stick->SetCooldownVisuals(0.0f, 1.0f);
    EXPECT_EQ(animation->Current(), "done");
    animation->Stop();
    stick->SetCooldownVisuals(0.0f, 1.0f);
    EXPECT_FALSE(animation->IsPlaying());
}

// The second control matters to the test that disables the button, which reads the gamepad
// afterwards.
class ButtonTest : public testing::WidgetScene {
protected:
    ButtonTest() {
        area = &Rect("Tackle", nullptr, {500, 200}, {120, 120}, true);
        button = &area->GetSceneObject().AddComponent<UIInputButton>();
        button->m_ControlPath = "<Gamepad>/leftTrigger";
        // A second control keeps the shared device alive while the button is disabled.
        Rect("Other", nullptr, {0, 0}, {1, 1}).GetSceneObject().AddComponent<UIInputModifierTrigger>().m_ControlPath =
            "<Gamepad>/buttonNorth";
        Frame();
        centre = UiGeometry::PivotPosition(*area);
    }
    float Pressed() { return Read(*Pad(), "<Gamepad>/leftTrigger").x; }

    RectTransform* area;
    UIInputButton* button;
    glm::vec2 centre;
};

TEST_F(ButtonTest, APressHoldsTheControlUntilRelease) {
    Pointer(PointerPhase::Down, centre);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_FLOAT_EQ(Pressed(), 1);
    // 300 units away is well outside the 120-unit button, so the release reaches the widget that
    // was pressed, not whatever lies under the finger.
    Pointer(PointerPhase::Up, centre + glm::vec2(300, 0));  // released anywhere
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FLOAT_EQ(Pressed(), 0);
}

TEST_F(ButtonTest, WhileNotInteractableAPressSendsNothing) {
    button->SetInteractable(false);
    Pointer(PointerPhase::Down, centre);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FLOAT_EQ(Pressed(), 0);
    Pointer(PointerPhase::Up, centre);
    EXPECT_FLOAT_EQ(Pressed(), 0);
}

// The Up must be handled even though the button no longer takes presses; otherwise the trigger
// would stay at 1 with no finger on it.
TEST_F(ButtonTest, AButtonMadeNotInteractableWhileHeldStillReleasesOnPointerUp) {
    Pointer(PointerPhase::Down, centre);
    button->SetInteractable(false);  // an automatic switch to a footballer whose action cools down
    Pointer(PointerPhase::Up, centre);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FLOAT_EQ(Pressed(), 0);
}

TEST_F(ButtonTest, ADisabledControlSendsItsRestingValue) {
    Pointer(PointerPhase::Down, centre);
    // Asserts the pressed value first, so the zero below can be put down to disabling: no pointer
    // Up is sent in this test.
    ASSERT_FLOAT_EQ(Pressed(), 1);
    button->SetEnabled(false);
    EXPECT_FLOAT_EQ(Pressed(), 0);
    EXPECT_FALSE(button->IsPressed());
}

// The first argument is the time left in seconds, the second the part of the cooldown already
// over. At 0.25 the trail has turned a quarter circle, -90 degrees, and the fill is 1 - 0.25 =
// 0.75. The button's label and the cooldown visuals are shown in turn, one hidden while the other
// is active.
TEST_F(ButtonTest, TheCooldownDisplayShowsTheRemainingTimeAndEndsOnce) {
    Label& label = Rect("Label", &area->GetSceneObject(), {0, 0}, {100, 40}).GetSceneObject().AddComponent<Label>();
    SceneObject& visuals = Rect("Cooling", &area->GetSceneObject(), {0, 0}, {100, 100}).GetSceneObject();
    SceneObject& trail = Rect("Trail", &visuals, {0, 0}, {100, 100}).GetSceneObject();
    UiImage& fill = *Rect("Fill", &visuals, {0, 0}, {100, 100}, true).GetSceneObject().GetComponent<UiImage>();
    SceneObject& secondsObject = Rect("Seconds", &visuals, {0, 0}, {100, 40}).GetSceneObject();
    Label& seconds = secondsObject.AddComponent<Label>();
    auto& secondsText = secondsObject.AddComponent<LocalizedLabel>();  // no entry: the number alone
    auto& animation = area->GetSceneObject().AddComponent<ClipAnimation>();
    animation.AddClip("done", 1);
    animation.AddClip("press", 1);
    SetField(*button, "_textButtonLocalizeStringEvent", Ref<Label>(&label));
    SetField(*button, "_cooldownVisualsList", std::vector<Ref<SceneObject>>{Ref<SceneObject>(&visuals)});
    SetField(*button, "_cooldownTrailContainer", Ref<SceneObject>(&trail));
    SetField(*button, "_imgCooldown", Ref<UiImage>(&fill));
    SetField(*button, "_cooldownDurationLocalizeStringEvent", Ref<LocalizedLabel>(&secondsText));
    SetField(*button, "_animation", Ref<ClipAnimation>(&animation));
    SetField(*button, "_joystickAnimations",
             std::map<std::string, std::string>{{"CooldownComplete", "done"}, {"OnClick", "press"}});

    button->SetCooldownVisuals(2.5f, 0.25f);
    EXPECT_FALSE(label.GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(visuals.IsActiveSelf());
    // The angle may be reported as -90 or as 270. Adding 90 and taking the remainder by 360 gives
    // zero for both.
    EXPECT_NEAR(std::remainder(trail.GetTransform().LocalEulerAngles().z + 90.0f, 360.0f), 0, 1e-3);  // -90 degrees
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.75f);
    // Rounding halves up would show 3 here, so 2.5 tells the two rules apart; 3.5 gives 4 under
    // either.
    EXPECT_EQ(seconds.Text(), "2");  // halves round to the even neighbour
    button->SetCooldownVisuals(3.5f, 0.25f);
    EXPECT_EQ(seconds.Text(), "4");
    EXPECT_FALSE(animation.IsPlaying());

    button->SetCooldownVisuals(0.0f, 1.0f);
    EXPECT_TRUE(label.GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(visuals.IsActiveSelf());
    EXPECT_EQ(animation.Current(), "done");
    animation.Stop();
    button->SetCooldownVisuals(0.0f, 1.0f);
    EXPECT_FALSE(animation.IsPlaying());

    // The clip lasts one second. Restarted after 0.5, it stands at 0.75 at the end and is still
    // current; without the restart it would have reached 1.25 and run out.
    button->PlayAnimationByState(InputButtonVisualState::OnClick);  // the button restarts its clip
    animation.Advance(0.5f);
    button->PlayAnimationByState(InputButtonVisualState::OnClick);
    animation.Advance(0.75f);
    EXPECT_EQ(animation.Current(), "press");
}

}  // namespace
}  // namespace orvo
