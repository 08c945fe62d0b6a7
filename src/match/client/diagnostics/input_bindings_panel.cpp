/*
 * Keeps a debug label in step with the player's key bindings. ShowInputBindingsPanel creates the
 * panel and hands it the input and the label. Each Update then describes the bindings of the
 * current scheme afresh and touches the label and the layout only when the text differs from the
 * last one shown.
 */
#include "match/client/diagnostics/input_bindings_panel.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/content/content.h"
#include "engine/input/actions/input_action.h"
#include "engine/input/actions/input_action_asset.h"
#include "engine/input/player_input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "match/client/diagnostics/network_stats_panel.h"

namespace orvo {

ORVO_REGISTER(InputBindingsPanel) {}

namespace {

/// Canvas units a line of the list takes, and the room the title and the margins take.
constexpr float kLineHeight = 17, kFrame = 44;

/// A control path as a short name: "<Keyboard>/space" is "space", "<Mouse>/leftButton" "mouse leftButton";
/// the label would read angle brackets as its colour tags.
std::string Readable(const std::string& path) {
    // Keyboard keys get no prefix, the other two devices do. An unlisted device only loses its
    // brackets: "<Touchscreen>/press" becomes "Touchscreen/press".
    static const std::pair<std::string_view, std::string_view> kDevices[] = {
        {"<Keyboard>/", ""}, {"<Mouse>/", "mouse "}, {"<Gamepad>/", "pad "}};
    for (const auto& [device, shown] : kDevices)
        if (path.starts_with(device))
            return std::string(shown) + path.substr(device.size());
    std::string text = path;
    std::erase_if(text, [](char c) { return c == '<' || c == '>'; });
    return text.empty() ? "-" : text;
}

}  // namespace

std::string InputBindingsPanel::Describe(const InputActionAsset& actions, const std::string& scheme) {
    std::string text;
    const InputActionMap* player = actions.FindMap("Player");
    if (player == nullptr)
        return "No \"Player\" actions";
    for (const auto& action : player->Actions()) {
        // Bindings apart by commas, the parts of one composite by slashes.
        std::string controls;
        // True while the last control written was a part of the composite now being read, which
        // decides between slash and comma.
        bool inComposite = false;
        for (const InputBinding& binding : action->Bindings()) {
            if (binding.isComposite) {
                // A composite's header has no control of its own but ends the previous group. Two
                // composites in a row thus read "w / s, up / down" rather than one long run of
                // slashes.
                inComposite = false;
                continue;
            }
            // Skipped bindings leave inComposite alone, so parts of one composite stay joined by
            // slashes when a part of another scheme lies between them.
            if (!binding.InGroup(scheme))
                continue;
            if (!controls.empty())
                controls += binding.isPartOfComposite && inComposite ? " / " : ", ";
            inComposite = binding.isPartOfComposite;
            // The effective path takes in the player's rebinding, where the default path would
            // not.
            controls += Readable(binding.EffectivePath());
        }
        if (!text.empty())
            text += "\n";
        text += action->Name() + ": " + (controls.empty() ? std::string("(none)") : controls);
    }
    return text;
}

void InputBindingsPanel::Update() {
    Label* label = lines.Get();
    // Until all three are there nothing is written and _shown stays as it was, so the text is
    // still seen as new once they arrive.
    if (input == nullptr || label == nullptr || input->Actions() == nullptr)
        return;
    std::string text = Describe(*input->Actions(), input->CurrentControlScheme());
    if (text == _shown)
        return;
    _shown = std::move(text);
    // The text has been moved into _shown, so only _shown may be read from here on.
    label->SetText(_shown);
    // Newlines stand between lines and not after the last, hence the one added. Three actions give
    // a label of 3 * 17 = 51 units and a panel of 51 + 44 = 95.
    const auto count = static_cast<float>(std::count(_shown.begin(), _shown.end(), '\n') + 1);
    if (auto* rect = GetSceneObject().GetComponent<RectTransform>())
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, count * kLineHeight + kFrame);
    if (auto* rect = label->GetSceneObject().GetComponent<RectTransform>())
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, count * kLineHeight);
}

InputBindingsPanel& ShowInputBindingsPanel(Scene& scene, PlayerInput& input) {
    SceneObject& canvas = DiagnosticsCanvas(scene, "input bindings panel");
    SceneObject& panel = *Content::Main().Instantiate("templates/ui/diagnostics/InputBindingsPanel", &canvas).Get();
    auto& shown = panel.AddComponent<InputBindingsPanel>();
    // The panel keeps a plain pointer, so the input must outlive it or the pointer must be cleared
    // first.
    shown.input = &input;
    // Without a "Lines" child the label reference stays empty and Update does nothing.
    if (SceneObject* list = panel.FindChild("Lines"))
        shown.lines = Ref<Label>(list->GetComponent<Label>());
    return shown;
}

}  // namespace orvo
