// Binding overrides as JSON: the rebinding screen saves them in the player's preferences.
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/input/actions/input_action_asset.h"

namespace orvo {
namespace {

// Checked against the raw text before any parsing: 256 * 1024 is 262144 bytes, and a text of
// exactly that size still passes.
constexpr std::size_t kMaxJsonBytes = 256 * 1024;
constexpr std::size_t kMaxOverrides = 4096;

// One list entry as read, held back until the whole document has passed. An unset optional leaves
// that field without an override, while an empty text is an override in its own right.
struct Override {
    std::string action, id;
    std::optional<std::string> path, interactions, processors;
};

// A missing key and a null both mean "no override"; any other non-text value throws, with `index`
// telling the player's file entry apart in the message.
std::optional<std::string> OptionalText(const nlohmann::json& entry, const char* key, std::size_t index) {
    if (!entry.contains(key) || entry[key].is_null())
        return std::nullopt;
    if (!entry[key].is_string())
        throw InputAssetError(fmt::format("binding overrides: entry {}: \"{}\" must be text", index, key));
    return entry[key].get<std::string>();
}

}  // namespace

// Only fields that are set get a key, so an emptied path is saved as "" and comes back as an
// override, not as nothing. With no overrides at all the result is {"bindings":[]}.
std::string InputActionAsset::SaveBindingOverridesAsJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& map : _maps) {
        for (const auto& action : map->Actions()) {
            for (const auto& binding : action->Bindings()) {
                if (!binding.HasOverrides())
                    continue;
                nlohmann::json entry = {{"action", map->Name() + "/" + action->Name()}, {"id", binding.id}};
                if (binding.overridePath)
                    entry["path"] = *binding.overridePath;
                if (binding.overrideInteractions)
                    entry["interactions"] = *binding.overrideInteractions;
                if (binding.overrideProcessors)
                    entry["processors"] = *binding.overrideProcessors;
                list.push_back(std::move(entry));
            }
        }
    }
    return nlohmann::json{{"bindings", list}}.dump();
}

// Replaces the whole set of overrides and does not merge: a binding the document leaves out ends
// up with none.
void InputActionAsset::LoadBindingOverridesFromJson(const std::string& json) {
    if (json.size() > kMaxJsonBytes)
        throw InputAssetError(fmt::format("binding overrides: larger than {} bytes", kMaxJsonBytes));
    nlohmann::json document;
    try {
        // An override list nests three deep (the document, the list, an override).
        document = ParseJsonText(json, {.maxDepth = 8});
    } catch (const JsonTextError& error) {
        throw InputAssetError(fmt::format("binding overrides: not valid JSON ({})", error.what()));
    }
    if (!document.is_object())
        throw InputAssetError("binding overrides: not a JSON object");
    if (!document.contains("bindings") || !document["bindings"].is_array())
        throw InputAssetError("binding overrides: \"bindings\" must be a list");
    const auto& list = document["bindings"];
    if (list.size() > kMaxOverrides)
        throw InputAssetError(fmt::format("binding overrides: more than {} entries", kMaxOverrides));
    // Read everything before changing anything, so that a bad document loses nothing.
    std::vector<Override> overrides;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        // `contains` has to come before each lookup: `entry` is const, and operator[] with a
        // missing key on a const nlohmann object is undefined behaviour.
        if (!entry.is_object() || !entry.contains("action") || !entry["action"].is_string() ||
            !entry.contains("id") || !entry["id"].is_string())
            throw InputAssetError(fmt::format("binding overrides: entry {} needs \"action\" and \"id\" texts", i));
        Override parsed{entry["action"].get<std::string>(), entry["id"].get<std::string>(),
                        OptionalText(entry, "path", i), OptionalText(entry, "interactions", i),
                        OptionalText(entry, "processors", i)};
        if (parsed.path) {
            try {
                // The parsed result is dropped; the call is made for its exception. An empty path
                // is let through because it stands for a binding with no control.
                if (!parsed.path->empty() && parsed.path->front() == '<')
                    ControlPath::Parse(*parsed.path);
            } catch (const std::invalid_argument& error) {
                throw InputAssetError(fmt::format("binding overrides: entry {}: {}", i, error.what()));
            }
        }
        overrides.push_back(std::move(parsed));
    }
    for (const auto& map : _maps) {
        for (const auto& action : map->Actions())
            action->RemoveAllBindingOverrides();
    }
    for (const auto& entry : overrides) {
        InputAction* action = FindAction(entry.action);
        // The conditional makes a temporary vector, which the reference keeps alive for this pass.
        // The position found in it is what SetBindingOverride needs; an unknown action gives an
        // empty vector and so ends in the skip below.
        const auto& bindings = action ? action->Bindings() : std::vector<InputBinding>{};
        auto it = std::find_if(bindings.begin(), bindings.end(), [&](const auto& b) { return b.id == entry.id; });
        // An entry for a binding that no longer exists costs only itself; the rest still apply. If
        // two entries name the same binding, the later one replaces all three fields.
        if (it == bindings.end()) {
            Log::Warning("input", "Binding override for {} ({}) skipped: no such binding", entry.action, entry.id);
            continue;
        }
        action->SetBindingOverride(static_cast<int>(it - bindings.begin()), entry.path, entry.interactions,
                                   entry.processors);
    }
    // Set even for an empty list, since the clearing above may have changed bindings by itself.
    _dirty = true;
}

}  // namespace orvo
