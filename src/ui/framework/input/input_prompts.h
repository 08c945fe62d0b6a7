// What an input prompt shows: the binding sets of an action for one control scheme, and for each binding
// that must be pressed either an icon (from the device's icon set) or the control's name.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/type_info.h"
#include "ui/framework/input/ui_input_manager.h"

namespace orvo {

class InputAction;
struct InputBinding;

enum class InputCompositeType : std::int32_t {
    None = 0,
    Axis = 1,
    Vector = 2,
    OneModifier = 3,
    TwoModifiers = 4,
    OrvoModifier = 5,
    VectorWithModifier = 6,
};

/// By the composite binding's name, exactly; a plain binding or an unknown name is None.
InputCompositeType CompositeTypeOf(const InputBinding& binding);

/// The package positions of the system's own modifier composite.
struct OrvoModifierParts {
    static constexpr int PressedModifierIndex = 0;
    static constexpr int UnpressedModifierFirstIndex = 1;
    static constexpr int UnpressedModifierLastIndex = 3;
    static constexpr int BindingIndex = 4;
    static bool IsBindingPackageIndexDirectional(int i) { return i == PressedModifierIndex; }
    static bool IsBindingPackageIndexNonDirectional(int i) { return i == BindingIndex; }
    static bool IsBindingPackageIndexUnpressedModifier(int i) {
        return i >= UnpressedModifierFirstIndex && i <= UnpressedModifierLastIndex;
    }
};

struct InputBindingPackage {
    InputAction* Action = nullptr;
    int BindingIndex = 0;
    std::string EffectivePath;  // of the binding when the package was made
    bool HasBindingAssigned = false;
    /// False for modifiers that must stay released; those are never shown.
    bool MustBePressed = true;
};

struct InputPromptComposite {
    InputAction* Action = nullptr;
    UIInputManager::InputSchemeType InputScheme = UIInputManager::InputSchemeType::Others;
    InputCompositeType CompositeType = InputCompositeType::None;
    std::vector<InputBindingPackage> BindingPackages;
    int MainBindingPackage = -1;  // index into BindingPackages; -1 for none
    int FirstBindingIndex = 0;
    int LastBindingIndex = 0;

    /// The set starting at `firstBindingIndex` of the action.
    static InputPromptComposite Make(InputAction& action, int firstBindingIndex,
                                     UIInputManager::InputSchemeType scheme);
};

struct BindingDisplayDatum {
    enum class BindingDisplayType : std::int32_t { IconAssetName = 0, BindingDisplayName = 1 };
    BindingDisplayType DisplayType = BindingDisplayType::BindingDisplayName;
    std::string BindingDisplayData;
    InputBindingPackage BindingPackage;
};

/// One device family's prompt icons: a device raw path fragment and the icon of each binding path.
struct InputDevicePromptsSettings {
    struct InputBindingPromptIcon {
        std::string _uiInputBinding;      // a binding path without the device: "buttonSouth"
        std::string _playerInputBinding;  // the same as the match's actions name it
        std::string _inputPromptIcon;     // the sprite's asset name
        ORVO_STRUCT(InputBindingPromptIcon);
    };
    std::string _deviceRawPath;
    std::vector<InputBindingPromptIcon> _inputBindingIcons;
    ORVO_STRUCT(InputDevicePromptsSettings);
};

class InputDevicePromptsConfigurator : public Object {
public:
    /// The icon of a binding path (without the device) for a device; empty when the device or the path has
    /// none.
    std::string FindIcon(const std::string& deviceRawPath, const std::string& bindingPath) const;
    std::vector<InputDevicePromptsSettings> _inputDevicePromptSettings;

private:
    ORVO_TYPE(InputDevicePromptsConfigurator, Object);
};

/// The binding sets of an action whose groups hold the scheme's control-scheme name, in binding order; empty
/// for a scheme without one (touch).
std::vector<InputPromptComposite> GetCompositePromptDataOfAction(const UIInputManager& input, InputAction& action,
                                                                 UIInputManager::InputSchemeType scheme =
                                                                     UIInputManager::InputSchemeType::CurrentActive);
/// For each package that must be pressed (and, with `ignoreEmptyBindings`, has a binding): its icon for the
/// device, else its control's name.
std::vector<BindingDisplayDatum> GetCompositeBindingPromptsDisplayData(const InputPromptComposite& composite,
                                                                       const InputDevicePromptsConfigurator* icons,
                                                                       const std::string& deviceRawPath,
                                                                       bool ignoreEmptyBindings);
/// "<Gamepad>/buttonSouth" as "buttonSouth".
std::string BindingPathWithoutDevice(const std::string& path);

}  // namespace orvo
