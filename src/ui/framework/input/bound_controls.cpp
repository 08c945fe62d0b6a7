/*
 * Turns the bindings of the player's action map into words that take the place of variables in a
 * text. `BoundControlWords` walks the actions and asks `ActionWords` about each, which settles on
 * a plain binding or a move composite. The paths found go through `ControlWords`, which prefers an
 * entry of the words table and falls back to a name made from the path. The result is a snapshot,
 * so it has to be fetched again after a rebinding or a change of locale.
 */
#include "ui/framework/input/bound_controls.h"

#include <array>
#include <cctype>
#include <optional>

#include "engine/input/actions/input_action.h"
#include "engine/input/actions/input_action_asset.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/input/input_prompts.h"
#include "ui/framework/input/ui_input_manager.h"

namespace orvo {

namespace {

constexpr std::string_view kWordsTable = "Input";

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

/// An entry of the "Input" table, or nothing when the table lacks it.
std::optional<std::string> Words(const std::string& key) {
    const LocalizationSystem& texts = LocalizationSystem::Main();
    const StringTable* table = texts.GetTable(kWordsTable);
    // Checked before the lookup, so callers can tell a missing entry from a text and choose their
    // own fallback.
    if (table == nullptr || !table->Contains(key))
        return std::nullopt;
    return texts.GetLocalizedString(kWordsTable, key);
}

/// "W, A, S and D": the first key of each direction of a move composite starting at `first`.
std::string DirectionWords(const std::vector<InputBinding>& bindings, std::size_t first) {
    static constexpr std::array<std::string_view, 4> kOrder{"up", "left", "down", "right"};
    std::vector<std::string> keys;
    // The outer loop fixes the reading order whatever the order of the bindings, and a direction
    // without a control is left out: with nothing on "down" the result is "W, A and D".
    for (std::string_view direction : kOrder)
        for (std::size_t i = first + 1; i < bindings.size() && bindings[i].isPartOfComposite; ++i)
            if (bindings[i].name == direction && !bindings[i].EffectivePath().empty()) {
                keys.push_back(ControlWords(bindings[i].EffectivePath()));
                break;
            }
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0)
            text += i + 1 == keys.size() ? " " + Words("Input_Words_And").value_or("and") + " " : ", ";
        text += keys[i];
    }
    return text;
}

/// The words for an action's controls in `scheme`: its first plain binding with a control, else its first
/// move composite; empty when the scheme has none bound.
std::string ActionWords(const InputAction& action, std::string_view scheme) {
    const std::vector<InputBinding>& bindings = action.Bindings();
    std::optional<std::size_t> composite;
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const InputBinding& binding = bindings[i];
        if (binding.isPartOfComposite || !binding.InGroup(scheme))
            continue;
        // A plain binding wins even when it stands after a composite, which is why a composite is
        // only remembered below and used after the loop.
        if (!binding.isComposite && !binding.EffectivePath().empty())
            return ControlWords(binding.EffectivePath());
        // "Vector2(normalize=false)" too: the composite's name comes first.
        if (binding.isComposite && binding.path.rfind("Vector2", 0) == 0 && !composite)
            composite = i;
    }
    return composite ? DirectionWords(bindings, *composite) : std::string();
}

}  // namespace

std::string ReadableControlName(const std::string& path) {
    std::string control = BindingPathWithoutDevice(path);
    std::string readable;
    for (std::size_t i = 0; i < control.size(); ++i) {
        const char c = control[i];
        if (c == '/') {
            readable += ' ';
            continue;
        }
        // A capital after a non-capital starts a word: in "leftShift" the S gets a space before
        // it, giving "Left Shift". After a slash the space is there already, so "dpad/up" becomes
        // "Dpad Up".
        const bool wordStart = i == 0 || control[i - 1] == '/' ||
                               (std::isupper(static_cast<unsigned char>(c)) &&
                                !std::isupper(static_cast<unsigned char>(control[i - 1])));
        if (wordStart && i > 0 && control[i - 1] != '/')
            readable += ' ';
        readable += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    }
    return readable;
}

std::string ControlWords(const std::string& path) {
    std::string control = BindingPathWithoutDevice(path);
    // Slashes become underscores to form the entry's key: "leftStick/up" is looked up as
    // "Input_Control_leftStick_up".
    for (char& c : control)
        if (c == '/')
            c = '_';
    if (std::optional<std::string> words = Words("Input_Control_" + control))
        return *words;
    if (control.size() == 1)
        return Upper(control);  // a letter or digit key
    // Made from `path`, because `control` has lost the slashes that separate words.
    return Upper(ReadableControlName(path));
}

FormatVariables BoundControlWords(const InputActionAsset* actions, TextDevice device) {
    FormatVariables words;
    const InputActionMap* map =
        actions != nullptr ? actions->FindMap(UIInputManager::PlayerInputActionMapName) : nullptr;
    if (map == nullptr)
        return words;
    const std::string_view scheme = device == TextDevice::KeyboardMouse ? UIInputManager::KeyboardMouseControlSchemeName
                                    : device == TextDevice::Gamepad     ? UIInputManager::GamepadControlSchemeName
                                                                        : std::string_view();
    for (const std::unique_ptr<InputAction>& action : map->Actions()) {
        std::string text = scheme.empty() ? std::string() : ActionWords(*action, scheme);
        // Each action gets an entry, so its variable has words even on touch; when the table has
        // no text for this, the action's own name stands in.
        if (text.empty())
            text = Words("Input_Control_Unbound").value_or(action->Name());
        words[action->Name()] = std::move(text);
    }
    return words;
}

}  // namespace orvo
