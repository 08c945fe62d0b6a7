// The binding sets an input prompt shows for an action and a scheme, and what it shows for each.
#include "engine/input/actions/input_action.h"
#include "engine/input/actions/input_action_asset.h"
#include "ui/framework/input/input_prompts.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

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
)";

TEST(InputPrompts, AnActionsSetsFollowItsBindingsAndTheIconsOfTheDevice) {
    UIWorld world;
    world.StartInput();
    auto actions = InputActionAsset::Parse(kActions, "prompts.yaml");
    InputAction* confirm = actions->FindAction("UI/Confirm");
    ASSERT_NE(confirm, nullptr);
    using Scheme = UIInputManager::InputSchemeType;
    std::vector<InputPromptComposite> sets = GetCompositePromptDataOfAction(*world.inputManager, *confirm, Scheme::Gamepad);
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0].CompositeType, InputCompositeType::None);
    EXPECT_EQ(sets[1].CompositeType, InputCompositeType::Vector);
    EXPECT_EQ(sets[1].FirstBindingIndex, 1);
    EXPECT_EQ(sets[1].LastBindingIndex, 5);
    EXPECT_EQ(sets[1].BindingPackages.size(), 4u);
    EXPECT_EQ(sets[2].FirstBindingIndex, 6);  // the walk goes on after the composite's last part
    EXPECT_EQ(GetCompositePromptDataOfAction(*world.inputManager, *confirm, Scheme::KeyboardMouse).size(), 1u);
    EXPECT_TRUE(GetCompositePromptDataOfAction(*world.inputManager, *confirm, Scheme::Others).empty());

    InputDevicePromptsConfigurator icons;
    icons._inputDevicePromptSettings = {{"Gamepad", {{"buttonSouth", "", "Prompt_Gamepad_A"}}}};
    std::vector<BindingDisplayDatum> south = GetCompositeBindingPromptsDisplayData(sets[2], &icons, "Gamepad/Pad", true);
    ASSERT_EQ(south.size(), 1u);
    EXPECT_EQ(south[0].DisplayType, BindingDisplayDatum::BindingDisplayType::IconAssetName);
    EXPECT_EQ(south[0].BindingDisplayData, "Prompt_Gamepad_A");
    std::vector<BindingDisplayDatum> dpad = GetCompositeBindingPromptsDisplayData(sets[1], &icons, "Gamepad/Pad", true);
    ASSERT_EQ(dpad.size(), 4u);
    EXPECT_EQ(dpad[0].DisplayType, BindingDisplayDatum::BindingDisplayType::BindingDisplayName);
    EXPECT_EQ(dpad[0].BindingDisplayData, "dpad/up");
    EXPECT_EQ(BindingPathWithoutDevice("plain"), "plain");
    // Another device family has no icons of this set.
    EXPECT_EQ(GetCompositeBindingPromptsDisplayData(sets[2], &icons, "Keyboard/Keyboard", true)[0].DisplayType,
              BindingDisplayDatum::BindingDisplayType::BindingDisplayName);
}

}  // namespace
}  // namespace orvo::test
