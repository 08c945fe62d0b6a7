// Action assets read from YAML, control schemes and binding overrides saved as JSON.
#include <gtest/gtest.h>

#include <optional>

#include "engine/input/actions/input_action_asset.h"
#include "engine/input/gamepad.h"

namespace orvo {
namespace {

// Jump has one plain binding for each scheme. Move has a composite whose parts carry no groups of
// their own, followed by a stick binding with a processor.
constexpr const char* kAsset = R"(
name: Test
controlSchemes:
  - {name: Gamepad, devices: [Gamepad]}
  - {name: Keyboard&Mouse, devices: [Keyboard, Mouse]}
maps:
  - name: Player
    actions:
      - name: Jump
        type: Button
        bindings:
          - {id: jump-pad, path: <Gamepad>/buttonSouth, groups: Gamepad}
          - {id: jump-key, path: <Keyboard>/space, groups: Keyboard&Mouse}
      - name: Move
        bindings:
          - {id: move-keys, composite: Vector2, groups: Keyboard&Mouse,
             parts: {up: <Keyboard>/w, down: <Keyboard>/s, left: <Keyboard>/a, right: <Keyboard>/d}}
          - {id: move-pad, path: <Gamepad>/leftStick, processors: StickDeadzone(min=0.2), groups: Gamepad}
)";

TEST(ActionAssetTest, ReadsMapsActionsSchemesAndCompositeParts) {
    auto asset = InputActionAsset::Parse(kAsset, "test.yaml");
    ASSERT_NE(asset->FindControlScheme("Keyboard&Mouse"), nullptr);
    EXPECT_TRUE(asset->FindControlScheme("Keyboard&Mouse")->Uses(DeviceKind::Mouse));
    InputAction* move = asset->FindAction("Player/Move");
    ASSERT_NE(move, nullptr);
    ASSERT_EQ(move->Bindings().size(), 6u);  // the composite, its four parts, the stick
    EXPECT_TRUE(move->Bindings()[0].isComposite);
    // Parts follow their composite in written order: 0 is the composite, 1 up, 2 down, 3 left, 4
    // right, and 5 the stick.
    EXPECT_EQ(move->Bindings()[4].name, "right");
    // The part takes this group from its composite, the only place where the asset states it.
    EXPECT_TRUE(move->Bindings()[4].InGroup("Keyboard&Mouse"));
    EXPECT_FALSE(move->Bindings()[5].InGroup("Keyboard&Mouse"));
    // An action can also be found by its bare name, without the map in front.
    EXPECT_EQ(asset->FindAction("Jump")->Type(), InputActionType::Button);
}

TEST(ActionAssetTest, OnlyTheMaskedSchemesBindingsPlay) {
    auto asset = InputActionAsset::Parse(kAsset, "test.yaml");
    auto pad = std::make_shared<Gamepad>(1, "Pad", nullptr, -1);
    InputAction& move = *asset->FindAction("Player/Move");
    std::vector<glm::vec2> values;
    move.AddListener([&](const InputCallbackContext& context) { values.push_back(context.value); });
    asset->FindMap("Player")->Enable();
    asset->SetBindingMask("Keyboard&Mouse");
    // The stick is pushed fully to the right, but the mask admits only keyboard and mouse
    // bindings, so the update reports nothing.
    pad->OnAxis(GamepadAxis::LeftX, 1);
    asset->Update({pad}, 1.0);
    EXPECT_TRUE(values.empty());
    asset->SetBindingMask("Gamepad");
    // The stick has not moved since; changing the mask alone must make its held position count.
    // Full deflection has to come out of the dead zone processor as 1.
    asset->Update({pad}, 1.1);
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back().x, 1, 1e-5);
}

TEST(ActionAssetTest, ABadAssetIsRefusedNamingWhatIsWrong) {
    // Pairs a faulty document with a piece of text that the error message must contain.
    struct Case {
        const char* yaml;
        const char* expected;
    };
    const Case cases[] = {
        {"maps: [{name: P, actions: [{name: A, bindings: [{path: <Gamepad>/noSuchButton}]}]}]", "noSuchButton"},
        {"maps: [{name: P, actions: [{name: A, bindings: [{path: <Joystick>/x}]}]}]", "unknown device"},
        {"maps: [{name: P, actions: [{name: A, bindings: [{path: <Keyboard>/space, interactions: Nope}]}]}]",
         "no interaction is named \"Nope\""},
        {"maps: [{name: P, actions: [{name: A, bindings: [{path: <Keyboard>/a, processors: ScaleVector2(z=1)}]}]}]",
         "has no parameter \"z\""},
        {"maps: [{name: P, actions: [{name: A, bindings: [{composite: Vector2, parts: {sideways: <Keyboard>/a}}]}]}]",
         "has no part \"sideways\""},
        {"maps: [{name: P, actions: [{name: A, type: Trigger}]}]", "neither Value nor Button"},
        {"controlSchemes: [{name: S, devices: [Wheel]}]", "unknown device \"Wheel\""},
        {"maps: [{name: P}, {name: P}]", "a second map"},
        {"maps: {name: P}", "must be a list"},
    };
    for (const Case& c : cases) {
        try {
            InputActionAsset::Parse(c.yaml, "bad.yaml");
            // Reached only if Parse returned normally. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "accepted: " << c.yaml;
        } catch (const InputAssetError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
            // The message also has to contain the source name given to Parse, so that the reader
            // knows which asset to correct.
            EXPECT_NE(std::string(error.what()).find("bad.yaml"), std::string::npos) << error.what();
        }
    }
}

TEST(ActionAssetTest, BindingOverridesRoundTripAsJsonAndABadDocumentChangesNothing) {
    auto asset = InputActionAsset::Parse(kAsset, "test.yaml");
    InputAction& jump = *asset->FindAction("Player/Jump");
    // Index 0 is the binding with the id jump-pad, index 1 the one with jump-key.
    jump.SetBindingOverride(0, "<Gamepad>/buttonEast");
    std::string saved = asset->SaveBindingOverridesAsJson();
    // The saved text identifies a binding by its id.
    EXPECT_NE(saved.find("jump-pad"), std::string::npos);

    // A second asset parsed from the same text starts without overrides, so buttonEast can only
    // come from the loaded JSON.
    auto fresh = InputActionAsset::Parse(kAsset, "test.yaml");
    fresh->LoadBindingOverridesFromJson(saved);
    EXPECT_EQ(fresh->FindAction("Player/Jump")->Bindings()[0].EffectivePath(), "<Gamepad>/buttonEast");

    // These go from text that is no JSON at all, through wrong shapes, to entries that name a real
    // binding but give an unknown control or a path that is not a string.
    const char* bad[] = {
        "not json",
        "[]",
        R"({"bindings": 3})",
        R"({"bindings": [{"action": "Player/Jump"}]})",
        R"({"bindings": [{"action": "Player/Jump", "id": "jump-pad", "path": "<Gamepad>/nothing"}]})",
        R"({"bindings": [{"action": "Player/Jump", "id": "jump-pad", "path": 7}]})",
    };
    for (const char* document : bad) {
        EXPECT_THROW(fresh->LoadBindingOverridesFromJson(document), InputAssetError) << document;
        // The override loaded earlier must survive each refusal, so a document may not clear or
        // change anything before it proves valid.
        EXPECT_EQ(fresh->FindAction("Player/Jump")->Bindings()[0].EffectivePath(), "<Gamepad>/buttonEast");
    }
    // An entry for a binding the asset no longer has is skipped; the rest applies.
    fresh->LoadBindingOverridesFromJson(
        R"({"bindings": [{"action": "Player/Gone", "id": "x", "path": "<Keyboard>/a"},
                         {"action": "Player/Jump", "id": "jump-key", "path": "<Keyboard>/return"}]})");
    // Loading replaces the whole set of overrides: this document does not mention jump-pad, which
    // therefore returns to the path written in the asset.
    EXPECT_EQ(fresh->FindAction("Player/Jump")->Bindings()[0].EffectivePath(), "<Gamepad>/buttonSouth");
    EXPECT_EQ(fresh->FindAction("Player/Jump")->Bindings()[1].EffectivePath(), "<Keyboard>/return");
}

TEST(ActionAssetTest, AListenerThatDisablesItsMapMidUpdateLeavesEverythingSafe) {
    auto asset = InputActionAsset::Parse(kAsset, "test.yaml");
    auto pad = std::make_shared<Gamepad>(1, "Pad", nullptr, -1);
    InputActionMap& map = *asset->FindMap("Player");
    int calls = 0;
    // Disabling the map reports a cancellation to this same listener while its first call is still
    // running. That nested call disables the map again, which must neither report once more nor
    // recurse.
    asset->FindAction("Jump")->AddListener([&](const InputCallbackContext&) {
        ++calls;
        map.Disable();
    });
    map.Enable();
    asset->SetBindingMask("Gamepad");
    pad->OnButton(GamepadButton::South, true);
    asset->Update({pad}, 1.0);
    EXPECT_EQ(calls, 2);  // the start, then the cancellation the disabling reports
    EXPECT_FALSE(asset->FindAction("Jump")->IsEnabled());
    // The button is still held, but a disabled action stays silent.
    asset->Update({pad}, 1.1);
    EXPECT_EQ(calls, 2);
}

TEST(ActionAssetTest, AHoldStartsOnThePressPerformsOnceHeldLongEnoughAndCancelsWhenLetGoSooner) {
    auto asset = InputActionAsset::Parse(
        "maps: [{name: P, actions: [{name: Skip, type: Button, bindings: "
        "[{path: <Gamepad>/buttonSouth, interactions: Hold(duration=0.8)}]}]}]",
        "hold.yaml");
    auto pad = std::make_shared<Gamepad>(1, "Pad", nullptr, -1);
    InputAction& skip = *asset->FindAction("P/Skip");
    std::string phases;
    skip.AddListener([&](const InputCallbackContext& context) {
        // Adds one letter for each callback, so the string records the whole order of phases:
        // "SPC" is started, performed, canceled.
        phases += context.started() ? "S" : context.performed() ? "P" : context.canceled() ? "C" : "?";
    });
    asset->FindMap("P")->Enable();
    struct Step {
        double time;
        // Empty leaves the button as it was, while false releases it.
        std::optional<bool> press;
        const char* phasesAfter;
    };
    // Times are passed in, so nothing really waits. The press at 1.0 is due at 1.0 + 0.8 = 1.8:
    // not yet at 1.79, performed at 1.81. The press at 3.0 lasts only 0.3 and is cancelled, and
    // the one at 5.0 is due at 5.8, so the update at 5.9 performs it.
    const Step steps[] = {
        {1.0, true, "S"},   {1.5, {}, "S"},    {1.79, {}, "S"},   {1.81, {}, "SP"},  // held 0.8 s, unchanged
        {2.5, {}, "SP"},    {2.6, false, "SPC"},                                    // performed until let go
        {3.0, true, "SPCS"}, {3.3, false, "SPCSC"}, {4.5, {}, "SPCSC"},             // let go sooner: no perform
        {5.0, true, "SPCSCS"}, {5.9, {}, "SPCSCSP"},
    };
    for (const Step& step : steps) {
        // Tests whether the step has a button change at all, not whether that change is a press.
        if (step.press)
            pad->OnButton(GamepadButton::South, *step.press);
        // Runs on steps without a button change too, because a hold is completed by the passing of
        // time and only an update can notice that.
        asset->Update({pad}, step.time);
        EXPECT_EQ(phases, step.phasesAfter) << "at " << step.time;
    }
}

}  // namespace
}  // namespace orvo
