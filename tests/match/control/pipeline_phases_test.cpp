// The custom composites, interactions and processors, through the real binding pipeline.
#include <gtest/gtest.h>

#include <cmath>

#include "match/control/action_rig.h"
#include "match/control/input/mouse_drag.h"

namespace orvo {
namespace {

using testing::ActionRig;

// Sets control values step by step on an action bound through the rig and compares the phases it
// reports, written as text with their values. The table of sequences runs through one
// parameterised test, which binds a stick either directly or behind a modifier and checks the
// report after each step. The separate tests work on the rig themselves, for cases the table does
// not hold: not-a-number input, composites with several parts, mouse dragging and parameters
// overridden at run time. In each, bindings are added before Start, and Take collects what has
// been reported.
struct Step {
    const char* path;
    glm::vec2 value;
    // The time decides the Flick rows: a push to 0.9 performs when it takes 0.05 but not when it
    // takes 0.2.
    double seconds;
    const char* expected;  // the phases reported by this step
};

// The generated tests are named by index alone, so `name` is what tells a reader which sequence
// failed.
struct Sequence {
    const char* name;
    // Written as in a binding, with optional parameters in brackets. With the start at 0.7 and the
    // trigger at 0.2, a stick at 0.6 no longer starts a press and 0.8 does; 0.3 no longer ends it
    // and 0.1 does.
    const char* interactions;
    const char* processors;
    bool modifier;  // bind through OrvoModifier with buttonSouth as pressedModifier1
    std::vector<Step> steps;
};

class PhaseSequences : public ::testing::TestWithParam<Sequence> {};

TEST_P(PhaseSequences, ReportPhasesInOrder) {
    const Sequence& sequence = GetParam();
    ActionRig rig;
    if (sequence.modifier)
        rig.Composite("OrvoModifier", {{"pressedModifier1", "<Gamepad>/buttonSouth"}, {"binding", "<Gamepad>/rightStick"}},
                      sequence.interactions, sequence.processors);
    else
        rig.Path("<Gamepad>/rightStick", sequence.interactions, sequence.processors);
    rig.Start();
    int index = 0;
    for (const Step& step : sequence.steps) {
        rig.Set(step.path, step.value, step.seconds);
        // Taking the report after each step ties a phase to the step that caused it. A mismatch
        // does not stop the loop, so the later steps are still checked.
        EXPECT_EQ(rig.Take(), step.expected) << sequence.name << ", step " << index;
        ++index;
    }
}

constexpr const char* kStick = "<Gamepad>/rightStick";
// Has to stay the same path as the pressedModifier1 in the parameterised test, or the modifier
// steps would press a button that is not bound there.
constexpr const char* kModifier = "<Gamepad>/buttonSouth";

// The first row, traced: (0.6, 0) starts as the unit direction (1, 0). Adding (0, 0.6) gives equal
// parts, so (0.71, 0.71); another (0.6, 0) makes the sum (1.2, 0.6), which is (0.89, 0.45) at
// length 1. At 0.3 the action cancels and reports the raw value. The next start gives (0, -1), so
// the earlier samples are gone. Opposite values sum to zero, which has no direction, and so the
// raw value is reported.
INSTANTIATE_TEST_SUITE_P(
    Interactions, PhaseSequences,
    ::testing::Values(
        Sequence{"average direction starts past 0.5, averages, cancels at 0.4, restarts empty",
                 "AverageStickDirection",
                 "AverageStickDirection",
                 false,
                 {{kStick, {0.3f, 0}, 0.016, ""},
                  {kStick, {0.6f, 0}, 0.016, "Started(1.00,0.00)"},
                  {kStick, {0, 0.6f}, 0.016, "Performed(0.71,0.71)"},
                  {kStick, {0.6f, 0}, 0.016, "Performed(0.89,0.45)"},
                  {kStick, {0.3f, 0}, 0.016, "Canceled(0.30,0.00)"},
                  {kStick, {0, -0.7f}, 0.016, "Started(0.00,-1.00)"}}},
        Sequence{"opposite values average to zero and the raw value passes",
                 "AverageStickDirection",
                 "AverageStickDirection",
                 false,
                 {{kStick, {0.6f, 0}, 0.016, "Started(1.00,0.00)"},
                  {kStick, {-0.6f, 0}, 0.016, "Performed(-0.60,0.00)"}}},
        Sequence{"average direction waits for the stick to return when the modifier comes late",
                 "AverageStickDirection",
                 "AverageStickDirection",
                 true,
                 {{kStick, {0.8f, 0}, 0.016, ""},
                  {kModifier, {1, 0}, 0.016, ""},
                  {kStick, {0.6f, 0}, 0.016, ""},
                  {kStick, {0.3f, 0}, 0.016, ""},
                  {kStick, {0.8f, 0}, 0.016, "Started(1.00,0.00)"}}},
        Sequence{"a stick as a button fires on release",
                 "MagnitudePress",
                 "",
                 false,
                 {{kStick, {0.6f, 0}, 0.016, "Started(0.60,0.00)"},
                  {kStick, {0.45f, 0}, 0.016, ""},
                  {kStick, {0.3f, 0}, 0.016, "Performed(0.30,0.00)"},
                  {kStick, {0, 0}, 0.016, ""}}},
        Sequence{"a modified press ends when the modifier goes, and waits for rest when it comes late",
                 "MagnitudePress",
                 "",
                 true,
                 {{kModifier, {1, 0}, 0.016, ""},
                  {kStick, {0, 1}, 0.016, "Started(0.00,1.00)"},
                  {kModifier, {0, 0}, 0.016, "Performed(0.00,0.00)"},
                  {kStick, {0, 0.9f}, 0.016, ""},
                  {kModifier, {1, 0}, 0.016, ""},
                  {kStick, {0, 0.3f}, 0.016, ""},
                  {kStick, {0, 0.9f}, 0.016, "Started(0.00,0.90)"}}},
        Sequence{"a quick flick performs once and stays started until the stick returns",
                 "Flick",
                 "",
                 false,
                 {{kStick, {0.3f, 0}, 0.016, "Started(0.30,0.00)"},
                  {kStick, {0.9f, 0}, 0.05, "Performed(0.90,0.00)"},
                  {kStick, {0.95f, 0}, 0.05, ""},
                  {kStick, {0, 0}, 0.016, "Canceled(0.00,0.00)"}}},
        Sequence{"a slow push is no flick",
                 "Flick",
                 "",
                 false,
                 {{kStick, {0.5f, 0}, 0.016, "Started(0.50,0.00)"},
                  {kStick, {0.9f, 0}, 0.2, ""},
                  {kStick, {-0.9f, 0}, 0.05, "Performed(-0.90,0.00)"}}},
        Sequence{"parameters set by the binding replace the defaults",
                 "MagnitudePress(StartingThresholdMagnitude=0.7,TriggeringThresholdMagnitude=0.2)",
                 "",
                 false,
                 {{kStick, {0.6f, 0}, 0.016, ""},
                  {kStick, {0.8f, 0}, 0.016, "Started(0.80,0.00)"},
                  {kStick, {0.3f, 0}, 0.016, ""},
                  {kStick, {0.1f, 0}, 0.016, "Performed(0.10,0.00)"}}}),
    [](const auto& info) { return std::to_string(info.index); });

// Comparisons with not-a-number are false, so such a value neither starts a press nor ends one.
// There is no Take after the first bad value, so the single "Started" expected next covers that
// step as well.
TEST(PipelineTest, NotANumberMakesNoTransition) {
    ActionRig rig;
    rig.Path(kStick, "MagnitudePress");
    rig.Start();
    rig.pad->OnAxis(GamepadAxis::RightX, std::nanf(""));
    rig.Step();
    rig.pad->OnAxis(GamepadAxis::RightX, 0.6f);
    rig.Step();
    EXPECT_EQ(rig.Take(), "Started(0.60,0.00)");
    rig.pad->OnAxis(GamepadAxis::RightX, std::nanf(""));
    rig.Step();
    EXPECT_EQ(rig.Take(), "");
    EXPECT_EQ(rig.action.Phase(), InputActionPhase::Started);
}

TEST(PipelineTest, Vector2WithModifiersNeedsTheModifierFirstOrAtTheSameRead) {
    ActionRig rig;
    rig.Composite("Vector2WithModifiers", {{"Up", "<Gamepad>/dpad/up"},
                                           {"Down", "<Gamepad>/dpad/down"},
                                           {"Left", "<Gamepad>/dpad/left"},
                                           {"Right", "<Gamepad>/dpad/right"},
                                           {"modifier", kModifier}});
    rig.Start();
    rig.Set(kModifier, {1, 0});
    rig.Set("<Gamepad>/dpad/right", {1, 0});
    // With no interaction on the binding, the action starts and performs in the same step.
    EXPECT_EQ(rig.Take(), "Started(1.00,0.00) Performed(1.00,0.00)");
    // With the direction held, a fresh press of the modifier yields nothing until the direction rests.
    rig.Set(kModifier, {0, 0});
    EXPECT_EQ(rig.Take(), "Canceled(0.00,0.00)");
    // The direction was already in use with the earlier press of the modifier, so this newer press
    // comes after it and does not count. The `late` rig below has had no such earlier press.
    rig.Set(kModifier, {1, 0});
    EXPECT_EQ(rig.Take(), "");
    // Letting the direction rest and pressing it again puts it after the modifier, which is the
    // order the composite asks for.
    rig.Set("<Gamepad>/dpad/right", {0, 0});
    rig.Set("<Gamepad>/dpad/right", {1, 0});
    EXPECT_EQ(rig.Take(), "Started(1.00,0.00) Performed(1.00,0.00)");

    ActionRig late;  // the direction first, then the modifier: the stamp is taken at the first read with it
    late.Composite("Vector2WithModifiers", {{"Right", "<Gamepad>/dpad/right"}, {"modifier", kModifier}});
    late.Start();
    late.Set("<Gamepad>/dpad/right", {1, 0});
    EXPECT_EQ(late.Take(), "");
    late.Set(kModifier, {1, 0});
    EXPECT_EQ(late.Take(), "Started(1.00,0.00) Performed(1.00,0.00)");
}

TEST(PipelineTest, OrvoModifierPassesOnlyWithItsModifierAndNotesTheRawMagnitude) {
    ActionRig rig;
    rig.Composite("OrvoModifier", {{"pressedModifier1", kModifier},
                                   {"unpressedModifier1", "<Gamepad>/buttonWest"},
                                   {"binding", kStick}});
    rig.Start();
    rig.Set(kStick, {0, 0.5f});
    EXPECT_EQ(rig.Take(), "");
    // The stick's length is noted even while the composite lets nothing through. The fallback of
    // -1 makes a missing parameter fail the check instead of passing for a real length.
    EXPECT_FLOAT_EQ(rig.action.GetParameterValue("unmodifiedMagnitude", 0).value_or(-1), 0.5f);
    // Nothing here waits for the stick to rest, so a late modifier lets the held value through at
    // once. With MagnitudePress, as in the table above, the stick has to return first.
    rig.Set(kModifier, {1, 0});
    EXPECT_EQ(rig.Take(), "Started(0.00,0.50) Performed(0.00,0.50)");
    rig.Set("<Gamepad>/buttonWest", {1, 0});  // an unpressed modifier held: the binding no longer counts
    EXPECT_EQ(rig.Take(), "Canceled(0.00,0.00)");
    rig.Set(kStick, {0, 0.9f});
    EXPECT_FLOAT_EQ(rig.action.GetParameterValue("unmodifiedMagnitude", 0).value_or(-1), 0.9f);
}

// The press at (200, 100) becomes the origin. At x = 250 the drag is 50 units and reports 0.50, so
// 100 units are a full deflection; at x = 400 it is 200 units and is limited to 1.00.
TEST(PipelineTest, MouseDragIsADirectionFromThePressPoint) {
    ActionRig rig;
    rig.Composite("OrvoModifier", {{"pressedModifier1", "<Mouse>/leftButton"}, {"binding", "<Mouse>/position"}},
                  "OrvoMouse", "OrvoMouse");
    rig.Start();
    // Moves the mouse before the press, which shows that movement without the button reports
    // nothing.
    rig.mouse->OnMove({200, 100}, {0, 0});
    rig.Step();
    EXPECT_EQ(rig.Take(), "");
    rig.mouse->OnButton(MouseButton::Left, true, {200, 100});
    rig.Step();
    EXPECT_EQ(rig.Take(), "Started(0.00,0.00)");
    rig.mouse->OnMove({250, 100}, {50, 0});
    rig.Step();
    EXPECT_EQ(rig.Take(), "Performed(0.50,0.00)");
    rig.mouse->OnMove({400, 100}, {150, 0});
    rig.Step();
    EXPECT_EQ(rig.Take(), "Performed(1.00,0.00)");
    rig.mouse->OnButton(MouseButton::Left, false, {400, 100});
    rig.Step();
    EXPECT_EQ(rig.Take(), "Canceled(0.00,0.00)");
    // The release sets the noted origin back to zero; the fallback of -1 tells that from a
    // parameter that is not there.
    EXPECT_DOUBLE_EQ(rig.action.GetParameterValue("MousePositionOriginX", 0).value_or(-1), 0);

    OrvoMouseProcessor processor;  // without an origin the value passes unchanged
    EXPECT_EQ(processor.Process({250, 100}), glm::vec2(250, 100));
}

TEST(PipelineTest, RuntimeOverridesReachTheNamedPiecesOnly) {
    ActionRig rig;
    rig.Path(kStick, "", "ScaleVector2(x=2,y=2)");
    rig.Start();
    // The override names the processor by its type, while the binding's text says ScaleVector2.
    // Only x changes: 0.1 times 3 gives 0.30, and y keeps its factor of 2 and gives 0.20.
    rig.action.ApplyParameterOverride("ScaleVector2Processor:x", 3);
    rig.action.ApplyParameterOverride("OrvoMouse:x", 5);  // no such piece on this binding: nothing changes
    rig.Set(kStick, {0.1f, 0.1f});
    EXPECT_EQ(rig.Take(), "Started(0.30,0.20) Performed(0.30,0.20)");
    rig.action.Resolve({rig.pad}, "");  // overrides outlive a new set-up
    // Reading 3 and not the 2 from the binding's text shows that the override was applied again
    // after the new set-up.
    EXPECT_DOUBLE_EQ(rig.action.GetParameterValue("x", 0).value_or(-1), 3);
}

}  // namespace
}  // namespace orvo
