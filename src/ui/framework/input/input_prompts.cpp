/*
 * Works out which controls to show as prompts for an action, and whether each is drawn as an icon
 * or written as a name. `GetCompositePromptDataOfAction` walks the action's bindings for one
 * scheme and turns each plain binding or composite into an `InputPromptComposite`.
 * `GetCompositeBindingPromptsDisplayData` then takes one of those and looks up an icon for the
 * packages that must be pressed. The composites hold the address of the action and indices into
 * its bindings, so they go stale when the action goes or its list of bindings changes.
 */
#include "ui/framework/input/input_prompts.h"

#include <algorithm>
#include <cctype>

#include "engine/input/actions/input_action.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(InputDevicePromptsSettings::InputBindingPromptIcon) {
    type.Field("uiInputBinding", &InputDevicePromptsSettings::InputBindingPromptIcon::_uiInputBinding)
        .Field("playerInputBinding", &InputDevicePromptsSettings::InputBindingPromptIcon::_playerInputBinding)
        .Field("inputPromptIcon", &InputDevicePromptsSettings::InputBindingPromptIcon::_inputPromptIcon);
}
ORVO_REGISTER(InputDevicePromptsSettings) {
    type.Field("deviceRawPath", &InputDevicePromptsSettings::_deviceRawPath)
        .Field("inputBindingIcons", &InputDevicePromptsSettings::_inputBindingIcons);
}
ORVO_REGISTER(InputDevicePromptsConfigurator) {
    type.Field("inputDevicePromptSettings", &InputDevicePromptsConfigurator::_inputDevicePromptSettings);
}

// Names are compared whole and with case. A composite whose name is not listed gives None as well,
// and `Make` then handles it as a single binding with one package.
InputCompositeType CompositeTypeOf(const InputBinding& binding) {
    if (!binding.isComposite)
        return InputCompositeType::None;
    const std::string& name = binding.path;
    if (name == "1DAxis")
        return InputCompositeType::Axis;
    if (name == "2DVector" || name == "Dpad" || name == "Vector2")  // "Vector2": the engine's own name
        return InputCompositeType::Vector;
    if (name == "OneModifier")
        return InputCompositeType::OneModifier;
    if (name == "TwoModifiers")
        return InputCompositeType::TwoModifiers;
    if (name == "OrvoModifier")
        return InputCompositeType::OrvoModifier;
    if (name == "Vector2WithModifiers")
        return InputCompositeType::VectorWithModifier;
    return InputCompositeType::None;
}

// Cuts only the leading device and its slash, so what is left may still hold slashes, as in
// "dpad/up"; a path with no device in front comes back whole.
std::string BindingPathWithoutDevice(const std::string& path) {
    if (!path.empty() && path[0] == '<') {
        const std::size_t close = path.find(">/");
        if (close != std::string::npos)
            return path.substr(close + 2);
    }
    return path;
}

namespace {

/// Parts after the composite binding, counted while they are parts.
int PartCount(const InputAction& action, int first) {
    const auto& bindings = action.Bindings();
    int count = 0;
    // Stops at the first binding that is not a part, so the parts of a following composite are not
    // counted: a composite at 2 with parts at 3 to 6 gives 4.
    for (std::size_t i = static_cast<std::size_t>(first) + 1; i < bindings.size() && bindings[i].isPartOfComposite; ++i)
        ++count;
    return count;
}

}  // namespace

// `first` must be the index of a plain binding or of a composite itself, not of a part.
// `MainBindingPackage` is a position in `BindingPackages`, not a binding index: for a OneModifier
// at 3 with parts at 4 and 5 the packages are 0 and 1, the main one is 1 (binding 5) and
// `LastBindingIndex` is 5.
InputPromptComposite InputPromptComposite::Make(InputAction& action, int first, UIInputManager::InputSchemeType scheme) {
    InputPromptComposite composite;
    composite.Action = &action;
    composite.InputScheme = scheme;
    composite.FirstBindingIndex = first;
    const auto& bindings = action.Bindings();
    composite.CompositeType = CompositeTypeOf(bindings[static_cast<std::size_t>(first)]);
    auto package = [&](int bindingIndex, bool pressed) {
        const InputBinding& binding = bindings[static_cast<std::size_t>(bindingIndex)];
        composite.BindingPackages.push_back(
            {&action, bindingIndex, binding.EffectivePath(), !binding.EffectivePath().empty(), pressed});
    };
    const int parts = composite.CompositeType == InputCompositeType::None ? 0 : PartCount(action, first);
    // Covers all parts, even those beyond what the type uses, so that a walk can step over the
    // whole set.
    composite.LastBindingIndex = first + parts;
    auto partsUpTo = [&](int count, auto pressedOf) {
        for (int n = 1; n <= std::min(count, parts); ++n)
            package(first + n, pressedOf(n));
    };
    switch (composite.CompositeType) {
        case InputCompositeType::None:
            package(first, true);
            composite.MainBindingPackage = 0;
            break;
        case InputCompositeType::Axis:
            partsUpTo(2, [](int) { return true; });
            break;
        case InputCompositeType::Vector:
            partsUpTo(4, [](int) { return true; });
            break;
        case InputCompositeType::OneModifier:
            partsUpTo(2, [](int) { return true; });
            composite.MainBindingPackage = composite.BindingPackages.size() >= 2 ? 1 : -1;
            break;
        case InputCompositeType::TwoModifiers:
            break;
        case InputCompositeType::OrvoModifier:
            // Parts 2 to 4 are kept as packages but not marked as pressed, so the display leaves
            // them out and shows the first and the fifth.
            partsUpTo(5, [](int n) { return n == 1 || n == 5; });
            composite.MainBindingPackage = composite.BindingPackages.size() >= 5 ? 4 : -1;
            break;
        case InputCompositeType::VectorWithModifier:
            partsUpTo(5, [](int) { return true; });
            composite.MainBindingPackage = composite.BindingPackages.size() >= 5 ? 4 : -1;
            break;
    }
    return composite;
}

std::vector<InputPromptComposite> GetCompositePromptDataOfAction(const UIInputManager& input, InputAction& action,
                                                                 UIInputManager::InputSchemeType scheme) {
    std::vector<InputPromptComposite> found;
    const std::string group = input.GetControlSchemeNameFromInputScheme(scheme);
    if (group.empty())
        return found;
    const auto& bindings = action.Bindings();
    for (int i = 0; i < static_cast<int>(bindings.size()); ++i) {
        // Met for the parts of a composite outside the group, as those are not stepped over in one
        // go.
        if (bindings[static_cast<std::size_t>(i)].isPartOfComposite)
            continue;
        if (!bindings[static_cast<std::size_t>(i)].InGroup(group))
            continue;
        InputPromptComposite composite = InputPromptComposite::Make(action, i, input.GetConcreteInputSchemeType(scheme));
        i = composite.LastBindingIndex;  // the walk resumes after the set's last part
        found.push_back(std::move(composite));
    }
    return found;
}

std::string InputDevicePromptsConfigurator::FindIcon(const std::string& deviceRawPath,
                                                     const std::string& bindingPath) const {
    auto sameIgnoringCase = [](const std::string& a, const std::string& b) {
        // An empty authored path matches nothing, so an icon with one of its two bindings unset is
        // not picked for an unassigned control.
        return !a.empty() && a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    if (deviceRawPath.empty())
        return {};
    for (const InputDevicePromptsSettings& device : _inputDevicePromptSettings) {
        // A substring test, and the first family that matches decides even when it has no icon for
        // the binding; a more specific name must therefore stand before a broader one in the list.
        if (deviceRawPath.find(device._deviceRawPath) == std::string::npos)
            continue;
        // Only the first device family that matches is asked.
        for (const auto& icon : device._inputBindingIcons) {
            if (sameIgnoringCase(icon._uiInputBinding, bindingPath) ||
                sameIgnoringCase(icon._playerInputBinding, bindingPath))
                return icon._inputPromptIcon;
        }
        return {};
    }
    return {};
}

std::vector<BindingDisplayDatum> GetCompositeBindingPromptsDisplayData(const InputPromptComposite& composite,
                                                                       const InputDevicePromptsConfigurator* icons,
                                                                       const std::string& deviceRawPath,
                                                                       bool ignoreEmptyBindings) {
    std::vector<BindingDisplayDatum> shown;
    for (const InputBindingPackage& package : composite.BindingPackages) {
        // With `ignoreEmptyBindings` off, an unassigned control that must be pressed stays in the
        // list as a name with empty text.
        if (!package.MustBePressed || (ignoreEmptyBindings && !package.HasBindingAssigned))
            continue;
        const std::string path = BindingPathWithoutDevice(package.EffectivePath);
        const std::string icon = icons != nullptr ? icons->FindIcon(deviceRawPath, path) : std::string();
        if (!icon.empty())
            shown.push_back({BindingDisplayDatum::BindingDisplayType::IconAssetName, icon, package});
        else
            shown.push_back({BindingDisplayDatum::BindingDisplayType::BindingDisplayName, path, package});
    }
    return shown;
}

}  // namespace orvo
