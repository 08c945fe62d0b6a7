// The binding sets an input prompt shows for an action and a scheme, and what it shows for each; and the
// prompts on screen: a shortcut's prompt shows the pad button once a pad is used and hides for the
// keyboard; a view lays out one indicator per binding to press, piling extra ones on its last place, with
// the modifier place shown only for a direction-with-modifier set.
#include <SDL.h>

#include "engine/content/content.h"
#include "engine/input/actions/input_action.h"
#include "engine/input/actions/input_action_asset.h"
#include "engine/input/gamepad.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/platform/sdl/sdl_event_sink.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"
#include "ui/framework/input/input_prompts.h"
#include "ui/framework/input/prompt_views.h"
#include "ui/framework/input/ui_input_shortcuts.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

// Binding indices count a composite and its parts separately. In Confirm the d-pad is 0, the
// composite 1, its four parts 2 to 5, buttonSouth 6 and the return key 7. The tests below rely on
// these positions, so inserting a binding shifts the expected numbers.
constexpr const char* kActions = R"(
name: Prompts
controlSchemes:
  - {name: Keyboard&Mouse, devices: [Keyboard, Mouse]}
  - {name: Gamepad, devices: [Gamepad]}
maps:
  - name: UI
    actions:
      - name: Confirm
        type: Button
        bindings:
          - {path: <Gamepad>/dpad, groups: Gamepad}
          - {composite: Vector2, groups: Gamepad,
             parts: {up: <Gamepad>/dpad/up, down: <Gamepad>/dpad/down, left: <Gamepad>/dpad/left, right: <Gamepad>/dpad/right}}
          - {path: <Gamepad>/buttonSouth, groups: Gamepad}
          - {path: <Keyboard>/return, groups: Keyboard&Mouse}
      - name: Many
        type: Button
        bindings:
          - {composite: Vector2, groups: Gamepad,
             parts: {up: <Gamepad>/dpad/up, down: <Gamepad>/dpad/down, left: <Gamepad>/dpad/left, right: <Gamepad>/dpad/right}}
          - {composite: Vector2, groups: Gamepad,
             parts: {up: <Gamepad>/buttonNorth, down: <Gamepad>/buttonSouth, left: <Gamepad>/buttonWest, right: <Gamepad>/buttonEast}}
      - name: Aim
        type: Value
        bindings:
          - {composite: Vector2WithModifiers, groups: Gamepad,
             parts: {Up: <Gamepad>/dpad/up, Down: <Gamepad>/dpad/down, Left: <Gamepad>/dpad/left,
                     Right: <Gamepad>/dpad/right, modifier: <Gamepad>/rightShoulder}}
      - name: Skip
        type: Button
        bindings:
          - {path: <Gamepad>/buttonSouth, groups: Gamepad, interactions: Hold(duration=0.8)}
      - name: Special
        type: Button
        bindings:
          - {composite: OrvoModifier, groups: Gamepad,
             parts: {pressedModifier1: <Gamepad>/buttonNorth, unpressedModifier1: <Gamepad>/buttonSouth,
                     unpressedModifier2: <Gamepad>/buttonWest, unpressedModifier3: <Gamepad>/buttonEast,
                     binding: <Gamepad>/rightTrigger}}
)";

// Covers the data side without any view: first the grouping of an action's bindings into sets for
// one scheme, then what each binding of a set displays on a given device.
TEST(InputPrompts, AnActionsSetsFollowItsBindingsAndTheIconsOfTheDevice) {
    UIWorld world;
    world.StartInput();
    auto actions = InputActionAsset::Parse(kActions, "prompts.yaml");
    InputAction* confirm = actions->FindAction("UI/Confirm");
    ASSERT_NE(confirm, nullptr);
    using Scheme = UIInputManager::InputSchemeType;
    std::vector<InputPromptComposite> sets = GetCompositePromptDataOfAction(*world.inputManager, *confirm, Scheme::Gamepad);
    // The gamepad scheme yields the single d-pad binding, the composite and buttonSouth; the
    // return key belongs to the other scheme and is left out.
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0].CompositeType, InputCompositeType::None);
    EXPECT_EQ(sets[1].CompositeType, InputCompositeType::Vector);
    EXPECT_EQ(sets[1].FirstBindingIndex, 1);
    // The range takes in the composite's own entry at 1 and its fourth part at 5, while the
    // packages counted next hold just the four parts.
    EXPECT_EQ(sets[1].LastBindingIndex, 5);
    EXPECT_EQ(sets[1].BindingPackages.size(), 4u);
    EXPECT_EQ(sets[2].FirstBindingIndex, 6);  // the walk goes on after the composite's last part
    EXPECT_EQ(GetCompositePromptDataOfAction(*world.inputManager, *confirm, Scheme::KeyboardMouse).size(), 1u);
    EXPECT_TRUE(GetCompositePromptDataOfAction(*world.inputManager, *confirm, Scheme::Others).empty());

    InputDevicePromptsConfigurator icons;
    // One control has an icon here, so the same settings serve both the icon case and the fallback
    // to text.
    icons._inputDevicePromptSettings = {{"Gamepad", {{"buttonSouth", "", "Prompt_Gamepad_A"}}}};
    std::vector<BindingDisplayDatum> south = GetCompositeBindingPromptsDisplayData(sets[2], &icons, "Gamepad/Pad", true);
    ASSERT_EQ(south.size(), 1u);
    EXPECT_EQ(south[0].DisplayType, BindingDisplayDatum::BindingDisplayType::IconAssetName);
    EXPECT_EQ(south[0].BindingDisplayData, "Prompt_Gamepad_A");
    std::vector<BindingDisplayDatum> dpad = GetCompositeBindingPromptsDisplayData(sets[1], &icons, "Gamepad/Pad", true);
    ASSERT_EQ(dpad.size(), 4u);
    // No icon is listed for the d-pad directions, so the text is the binding path with its device
    // cut off: <Gamepad>/dpad/up becomes dpad/up.
    EXPECT_EQ(dpad[0].DisplayType, BindingDisplayDatum::BindingDisplayType::BindingDisplayName);
    EXPECT_EQ(dpad[0].BindingDisplayData, "dpad/up");
    // A path without a device part comes back unchanged.
    EXPECT_EQ(BindingPathWithoutDevice("plain"), "plain");
    // Another device family has no icons of this set.
    EXPECT_EQ(GetCompositeBindingPromptsDisplayData(sets[2], &icons, "Keyboard/Keyboard", true)[0].DisplayType,
              BindingDisplayDatum::BindingDisplayType::BindingDisplayName);
}

// Runs prompts against a live input manager. The helpers switch the device in use, build views by
// hand and read back what their indicators show.
class PromptViewsTest : public UIFixture {
protected:
    void SetUp() override {
        StartInput();
        AddPanel("UIHomeScreen", PanelType::Screen);
        Start();
        ASSERT_TRUE(pad.IsAttached()) << SDL_GetError();
    }
    // The left shoulder is bound to nothing in kActions, so pressing it changes the device in use
    // without triggering one of those actions.
    void UsePad() {
        pad.Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
        Frames(2);
        pad.Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
        Frames(2);
    }
    void UseKeyboard() {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        // Left shift is likewise absent from kActions and serves just to make the keyboard the
        // device in use.
        event.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
        PushSdlEvent(event);
        Frames(2);
        event.type = SDL_KEYUP;
        PushSdlEvent(event);
        Frames(2);
    }
    /// A view from its template, with `locations` places for indicators and a modifier place.
    UIInputPromptCompositeWithModifier& MakeView(int locations) {
        Ref<SceneObject> object = scenes.CreateObject("View");
        auto& view = object->AddComponent<UIInputPromptCompositeWithModifier>();
        for (int i = 0; i < locations; ++i) {
            Ref<SceneObject> place = scenes.CreateObject("Place " + std::to_string(i));
            place->SetParent(object.Get(), false);
            view._indicatorLocations.push_back(place);
        }
        Ref<SceneObject> modifier = scenes.CreateObject("Modifier");
        modifier->SetParent(object.Get(), false);
        // The modifier place is kept apart from the indicator places, so indicators that pile up
        // on the last place do not end up here.
        view._modifierPromptLocation = modifier;
        return view;
    }
    // Returns the first gamepad set of the action, so for UI/Many that is the d-pad composite and
    // the face buttons are not shown. The action must exist in kActions.
    InputPromptComposite SetOf(const char* action) {
        std::vector<InputPromptComposite> sets = GetCompositePromptDataOfAction(
            *inputManager, *actions->FindAction(action), UIInputManager::InputSchemeType::Gamepad);
        EXPECT_FALSE(sets.empty()) << action;
        return sets.front();
    }
    // An indicator shows either an icon or a text. The active state of the icon object tells
    // which, so the result mixes asset names and key texts in indicator order.
    static std::vector<std::string> Shown(const UIInputPromptComposite& view) {
        std::vector<std::string> shown;
        for (const auto& indicator : view.Indicators())
            shown.push_back(indicator->_icon->GetSceneObject().IsActiveSelf() ? indicator->_icon->AssetName()
                                                                              : indicator->_keyText->Text());
        return shown;
    }

    // Constructed with the fixture, so the pad is created before SetUp starts the input.
    testing::VirtualGamepad pad;
    std::shared_ptr<InputActionAsset> actions = InputActionAsset::Parse(kActions, "prompts.yaml");
};

// Follows one prompt through device changes while its shortcut set is enabled, and then again
// after the set is disabled.
TEST_F(PromptViewsTest, AShortcutsPromptShowsThePadButtonAndHidesForTheKeyboard) {
    Ref<SceneObject> screen = scenes.CreateObject("Screen");
    Ref<SceneObject> promptObject =
        Content::Main().Instantiate("templates/ui/framework/InputPrompt", screen.Get(), &scenes);
    auto* prompt = promptObject->GetComponent<UIInputPrompt>();
    auto& shortcuts = screen->AddComponent<UIInputShortcuts>();
    UIInputShortcuts::InputShortcut submit;
    submit._inputActionReferences = {"Submit"};
    submit._inputPrompt = Ref<UIInputPrompt>(prompt);
    // An entry whose action does not exist shares the set, to check that it does not keep the
    // valid entry from working.
    UIInputShortcuts::InputShortcut missing;
    missing._inputActionReferences = {"NoSuchAction"};
    shortcuts._inputShortcuts = {submit, missing};
    shortcuts.ForceNonExclusivity();

    // The keyboard is made current before the set is enabled, so the first check covers a prompt
    // that starts out hidden and not one that is hidden later.
    UseKeyboard();
    shortcuts.EnableInputShortcuts();
    EXPECT_FALSE(promptObject->IsActiveSelf());
    UsePad();
    // The views are read next, so the test stops here if the prompt did not appear.
    ASSERT_TRUE(promptObject->IsActiveSelf());
    ASSERT_EQ(prompt->Views().size(), 1u);
    EXPECT_EQ(Shown(*prompt->Views()[0]), std::vector<std::string>{"Icon_Pad_South"});
    UseKeyboard();
    EXPECT_FALSE(promptObject->IsActiveSelf());
    UsePad();
    EXPECT_TRUE(promptObject->IsActiveSelf());
    shortcuts.DisableInputShortcuts();
    EXPECT_FALSE(promptObject->IsActiveSelf());
    // The pad was the last device used, so going to the keyboard and back produces a real change
    // of device, which would bring back a prompt that still listened.
    UseKeyboard();
    UsePad();
    EXPECT_FALSE(promptObject->IsActiveSelf());  // a silent set shows no prompt
}

TEST_F(PromptViewsTest, AViewPlacesOneIndicatorPerBindingToPress) {
    UsePad();
    struct Case {
        const char* action;
        int locations;
        std::vector<int> perPlace;  // indicators under each place
        int onModifier;
        // The modifier place is shown or hidden through its scale: 1 when a modifier indicator
        // sits on it, 0 otherwise.
        float modifierScale;
        std::vector<std::string> shown;
    };
    // UI/Many puts four directions on two places: the first takes one and the last takes the other
    // three. UI/Special shows the button to hold and the trigger; its three unpressed modifiers
    // are not buttons to press and get no indicator. UI/Aim fills the four places with directions
    // and puts the shoulder button on the modifier place, last in the list.
    const std::vector<Case> cases = {
        {"UI/Many", 2, {1, 3}, 0, 0, {"dpad/up", "dpad/down", "dpad/left", "dpad/right"}},
        {"UI/Special", 4, {1, 1, 0, 0}, 0, 0, {"Icon_Pad_North", "Icon_Pad_RightTrigger"}},
        {"UI/Aim",
         4,
         {1, 1, 1, 1},
         1,
         1,
         {"dpad/up", "dpad/down", "dpad/left", "dpad/right",
          "Icon_Pad_RightShoulder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // A new view per row keeps the child counts free of indicators from the row before.
        UIInputPromptCompositeWithModifier& view = MakeView(c.locations);
        view.DisplayPromptsForComposite(SetOf(c.action), true);
        Frames(1);
        EXPECT_TRUE(view.GetSceneObject().IsActiveSelf());
        EXPECT_EQ(Shown(view), c.shown);
        for (int i = 0; i < c.locations; ++i)
            EXPECT_EQ(static_cast<int>(view._indicatorLocations[i]->Children().size()), c.perPlace[i]) << i;
        EXPECT_EQ(static_cast<int>(view._modifierPromptLocation->Children().size()), c.onModifier);
        EXPECT_EQ(view._modifierPromptLocation->GetTransform().LocalScale().x, c.modifierScale);
        // Disabling must both drop the indicators and deactivate the view's object.
        view.DisablePrompt();
        EXPECT_TRUE(view.Indicators().empty());
        EXPECT_FALSE(view.GetSceneObject().IsActiveSelf());
    }
}

// The ring follows a hold action through three endings: held to the end, let go too early, and an
// action that has no hold at all.
TEST_F(PromptViewsTest, TheHoldRingFillsOverTheHoldAndEmptiesWhenLetGoSooner) {
    Ref<SceneObject> object = scenes.CreateObject("Hold");
    auto& ring = object->AddComponent<UIInputHoldProgressDisplay>();
    Ref<SceneObject> fill = scenes.CreateObject("Fill");
    fill->SetParent(object.Get(), false);
    ring._progressImage = Ref<UiImage>(&fill->AddComponent<UiImage>());
    InputAction& skip = *actions->FindAction("UI/Skip");
    actions->FindMap("UI")->Enable();
    // This gamepad is fed directly through OnButton and passed to the actions by hand, so the test
    // decides exactly when a press is seen.
    auto device = std::make_shared<Gamepad>(90, "Pad", nullptr, -1);
    ring.Init(InputBindingPackage{&skip, 0, "<Gamepad>/buttonSouth", true});
    // The button changes first, then time passes, then the actions are updated once with the
    // current clock, and a last frame lets the ring pick up the result. With zero seconds, the
    // press or release is processed at the current time.
    auto step = [&](double seconds, std::optional<bool> press) {
        if (press)
            device->OnButton(GamepadButton::South, *press);
        // Seconds become whole frames at 60 per second, so 0.4 gives 24; rounding keeps an inexact
        // product from losing a frame.
        Frames(static_cast<int>(std::lround(seconds * 60)));
        actions->Update({device}, clock.UnscaledTime());
        Frames(1);
    };
    step(0, true);
    EXPECT_TRUE(ring.IsHoldActionStarted());
    step(0.4, {});
    // The frame after the press and the 25 of this step make about 0.43 s, or 0.54 of the hold,
    // which the tolerance covers.
    EXPECT_NEAR(ring.Fill(), 0.5f, 0.05f) << "half of the 0.8 s hold";
    // Together with the time already held this passes 0.8 s, so the hold completes while the
    // button is still down.
    step(0.5, {});
    EXPECT_EQ(ring.Fill(), 1.0f) << "performed";
    // A completed hold no longer counts as started, yet the ring stays full until the button is
    // released.
    EXPECT_FALSE(ring.IsHoldActionStarted());
    step(0, false);
    EXPECT_EQ(ring.Fill(), 0.0f);
    step(0, true);
    step(0.3, {});
    // About 0.33 s of the 0.8 s have passed, so the ring stands near 0.4 when the button is let
    // go.
    EXPECT_GT(ring.Fill(), 0.3f);
    step(0, false);
    EXPECT_EQ(ring.Fill(), 0.0f) << "let go sooner: the ring empties";
    // Waiting longer than the whole hold shows that an abandoned one neither resumes nor completes
    // later.
    step(1.0, {});
    EXPECT_EQ(ring.Fill(), 0.0f);

    // The same ring is initialised again, now for an action without a Hold interaction.
    ring.Init(InputBindingPackage{actions->FindAction("UI/Confirm"), 2, "<Gamepad>/buttonSouth", true});
    step(0, true);
    step(0.5, {});
    EXPECT_EQ(ring.Fill(), 0.0f) << "a plain press is no hold: no ring";
    step(0, false);
    ring.DeInit();  // the actions go before the scene's objects
}

}  // namespace
}  // namespace orvo::test
