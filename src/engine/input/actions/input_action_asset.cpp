/*
 * Builds an input asset from YAML and keeps its actions bound to the devices in play. Reader walks
 * the tree once, checking paths and pieces as it creates maps, actions and bindings; the first
 * error throws and the half-built asset is dropped with its last owner. Load and Parse differ in
 * where the tree comes from and then share ReadAsset. At run time, changes to the mask, the device
 * list or the maps only set _dirty; Update then resolves the actions before it updates them, and
 * leaves early when a listener changes the set-up.
 */
#include "engine/input/actions/input_action_asset.h"

#include <fmt/format.h>

#include "engine/content/content_error.h"
#include "engine/content/yaml_file.h"
#include "engine/input/actions/input_registry.h"

namespace orvo {
namespace {

using content_detail::YamlNode;

// The limit is inclusive: 512 entries pass and 513 fail. It also bounds the list of control paths
// that one composite part may hold.
constexpr std::size_t kMaxEntries = 512;      // maps, actions or bindings in one list
// 1 << 20 is 1,048,576 bytes. Parse compares the text with it before the YAML is read, so an
// oversized text is never turned into a tree.
constexpr std::size_t kMaxTextBytes = 1 << 20;

// Holds nothing but the name used in messages; the asset under construction travels through the
// calls. The `where` argument grows on the way down, from "asset" to "action Player/Move, binding
// 0, part up", so an error names its place without the tree being searched again.
struct Reader {
    std::string file;

    // Being noreturn, it lets callers use a pointer or iterator right after the check that rejects
    // a bad one. The error is a std::runtime_error, so the std::invalid_argument handlers below
    // let it pass and its place is not prefixed twice.
    [[noreturn]] void Fail(const YamlNode& node, const std::string& where, const std::string& what) const {
        int line = node.Line();
        throw InputAssetError(fmt::format("{}:{}: {}: {}", file, line, where, what));
    }

    std::string Text(const YamlNode& node, const char* key, const std::string& where, bool required) const {
        const YamlNode& value = node[key];
        if (!value) {
            // An absent key is blamed on the enclosing node, while a value of the wrong kind is
            // blamed on the value itself. An absent optional key reads as empty text, so callers
            // can't tell it from a key set to "".
            if (required)
                Fail(node, where, fmt::format("\"{}\" is required", key));
            return {};
        }
        if (!value.IsScalar())
            Fail(value, where, fmt::format("\"{}\" must be text", key));
        return value.Scalar();
    }

    /// The items of the list `key` (none when it is missing).
    const std::vector<YamlNode>& List(const YamlNode& node, const char* key, const std::string& where) const {
        const YamlNode& list = node[key];
        if (!list)
            return list.Items();
        // A key that is present but not a list is an error, unlike a missing one, so a mistyped
        // list does not load as an empty one.
        if (!list.IsSequence())
            Fail(list, where, fmt::format("\"{}\" must be a list", key));
        if (list.size() > kMaxEntries)
            Fail(list, where, fmt::format("\"{}\" holds more than {} entries", key, kMaxEntries));
        return list.Items();
    }

    /// Parses the strings of a binding now, so that a bad one fails the load with its place.
    void CheckPieces(const YamlNode& node, const InputBinding& binding, const std::string& where) const {
        // The pieces made here are thrown away; they exist only to be asked which parameters they
        // have. Only parameter names are compared, the values are not looked at.
        const auto& registry = InputRegistry::Instance();
        try {
            for (const auto& element : ParseNamedElements(binding.processors)) {
                auto processor = registry.MakeProcessor(element.name);
                if (!processor)
                    Fail(node, where, fmt::format("no processor is named \"{}\"", element.name));
                for (const auto& [name, value] : element.parameters) {
                    if (!processor->HasParameter(name))
                        Fail(node, where, fmt::format("processor \"{}\" has no parameter \"{}\"", element.name, name));
                }
            }
            // Several processors may be chained, but a second interaction is refused here, before
            // any interaction is made.
            auto interactions = ParseNamedElements(binding.interactions);
            if (interactions.size() > 1)
                Fail(node, where, "a binding takes at most one interaction");
            for (const auto& element : interactions) {
                auto interaction = registry.MakeInteraction(element.name);
                if (!interaction)
                    Fail(node, where, fmt::format("no interaction is named \"{}\"", element.name));
                for (const auto& [name, value] : element.parameters) {
                    if (!interaction->HasParameter(name))
                        Fail(node, where,
                             fmt::format("interaction \"{}\" has no parameter \"{}\"", element.name, name));
                }
            }
        } catch (const std::invalid_argument& error) {
            // Gives a parse error the file, line and binding it lacks. Without this the
            // std::invalid_argument would leave Load and Parse as a type their callers are not
            // told to expect.
            Fail(node, where, error.what());
        }
    }

    // Parses the path only to learn whether it is valid; the binding keeps the text. An empty path
    // fails too, which ReadBinding relies on for list items that are not text.
    void CheckPath(const YamlNode& node, const std::string& path, const std::string& where) const {
        try {
            ControlPath::Parse(path);
        } catch (const std::invalid_argument& error) {
            Fail(node, where, error.what());
        }
    }

    // Adds one YAML entry to the action: a plain binding becomes one InputBinding, a composite
    // becomes its own entry followed by one entry per control path of its parts. The parts must
    // come directly after their composite, because the flat list has no other link between them.
    void ReadBinding(const YamlNode& node, InputAction& action, const std::string& where) const {
        if (!node.IsMap())
            Fail(node, where, "a binding must be a map");
        InputBinding binding;
        binding.id = Text(node, "id", where, false);
        binding.interactions = Text(node, "interactions", where, false);
        binding.processors = Text(node, "processors", where, false);
        binding.groups = Text(node, "groups", where, false);
        std::string composite = Text(node, "composite", where, false);
        // An empty "composite" counts as none, so the entry must then have a "path".
        if (composite.empty()) {
            binding.path = Text(node, "path", where, true);
            CheckPath(node, binding.path, where);
            CheckPieces(node, binding, where);
            action.AddBinding(std::move(binding));
            return;
        }
        binding.isComposite = true;
        // The path keeps the composite's whole text, parameters included, while the lookup below
        // uses just the parsed name.
        binding.path = composite;
        CheckPieces(node, binding, where);
        std::unique_ptr<InputBindingComposite> made;
        try {
            auto elements = ParseNamedElements(composite);
            // Exactly one element is accepted. Empty text or two composites in one string leave
            // `made` null and fail as an unknown composite.
            made = elements.size() == 1 ? InputRegistry::Instance().MakeComposite(elements[0].name) : nullptr;
            if (!made)
                Fail(node, where, fmt::format("no composite is named \"{}\"", composite));
            for (const auto& [name, value] : elements[0].parameters) {
                if (!made->HasParameter(name))
                    Fail(node, where, fmt::format("composite \"{}\" has no parameter \"{}\"", elements[0].name, name));
            }
        } catch (const std::invalid_argument& error) {
            Fail(node, where, error.what());
        }
        const YamlNode& parts = node["parts"];
        if (!parts || !parts.IsMap())
            Fail(node, where, "a composite needs \"parts\": a map from part name to control path(s)");
        // Copied before the binding is moved into the action, because the parts below still need
        // both values.
        std::string groups = binding.groups;
        std::string id = binding.id;
        action.AddBinding(std::move(binding));
        auto names = made->PartNames();
        for (const auto& entry : parts.MapEntries()) {
            std::string name = entry.first.Scalar();
            // The composite itself says which part names it takes, so a misspelled part fails the
            // load instead of being ignored.
            if (std::find(names.begin(), names.end(), name) == names.end())
                Fail(entry.first, where, fmt::format("composite \"{}\" has no part \"{}\"", composite, name));
            std::vector<std::string> paths;
            if (entry.second.IsScalar()) {
                paths.push_back(entry.second.Scalar());
            } else if (entry.second.IsSequence() && entry.second.size() <= kMaxEntries) {
                // An item that is not text becomes an empty string, which CheckPath then rejects
                // with the part's name in the message.
                for (const YamlNode& path : entry.second.Items())
                    paths.push_back(path.IsScalar() ? path.Scalar() : std::string());
            } else {
                Fail(entry.second, where, fmt::format("part \"{}\" must be a control path or a list of them", name));
            }
            // Each path gets its own binding under the same part name: "up" with two keys yields
            // two entries named "up". They take the composite's groups, so a mask selects or drops
            // the parts together with it.
            for (auto& path : paths) {
                CheckPath(entry.second, path, where + ", part " + name);
                InputBinding part;
                part.name = name;
                part.path = std::move(path);
                part.groups = groups;
                part.isPartOfComposite = true;
                // The number is the part's index in the action's flat list, as the size is taken
                // before the part is added. With id "move" on the first binding, its first two
                // parts, "up" and "down", become "move/up1" and "move/down2". It keeps two paths
                // of the same part apart. Without a composite id the parts have none either.
                if (!id.empty())
                    part.id = fmt::format("{}/{}{}", id, name, action.Bindings().size());
                action.AddBinding(std::move(part));
            }
        }
    }

    // Control schemes are read first, then maps, each with its actions and their bindings. The
    // asset is returned only when everything was accepted.
    std::shared_ptr<InputActionAsset> ReadAsset(const YamlNode& root) const {
        if (!root.IsMap())
            Fail(root, "asset", "the file must hold a map");
        auto asset = std::make_shared<InputActionAsset>(Text(root, "name", "asset", false));
        for (const auto& node : List(root, "controlSchemes", "asset")) {
            InputControlScheme scheme;
            scheme.name = Text(node, "name", "control scheme", true);
            for (const auto& device : List(node, "devices", "control scheme " + scheme.name)) {
                // A device that is not text becomes an empty kind and is reported as unknown,
                // rather than by a separate check.
                std::string kind = device.IsScalar() ? device.Scalar() : std::string();
                auto known = {DeviceKind::Keyboard, DeviceKind::Mouse, DeviceKind::Touchscreen, DeviceKind::Gamepad};
                auto it = std::find_if(known.begin(), known.end(),
                                       [&](DeviceKind k) { return kind == DeviceKindName(k); });
                if (it == known.end())
                    Fail(device, "control scheme " + scheme.name, fmt::format("unknown device \"{}\"", kind));
                scheme.devices.push_back(*it);
            }
            asset->AddControlScheme(std::move(scheme));
        }
        for (const auto& mapNode : List(root, "maps", "asset")) {
            std::string mapName = Text(mapNode, "name", "map", true);
            // AddMap does not look for duplicates itself, so this check is what keeps map names
            // unique in a loaded asset.
            if (asset->FindMap(mapName))
                Fail(mapNode, "map " + mapName, "a second map of this name");
            InputActionMap& map = asset->AddMap(mapName);
            for (const auto& actionNode : List(mapNode, "actions", "map " + mapName)) {
                std::string actionName = Text(actionNode, "name", "map " + mapName, true);
                std::string where = fmt::format("action {}/{}", mapName, actionName);
                std::string type = Text(actionNode, "type", where, false);
                // A missing type is accepted and means Value, as only "Button" selects the other
                // type below.
                if (!type.empty() && type != "Value" && type != "Button")
                    Fail(actionNode, where, fmt::format("type \"{}\" is neither Value nor Button", type));
                // AddAction would throw std::invalid_argument for a duplicate; checking first
                // reports it as an InputAssetError with its line.
                if (map.FindAction(actionName))
                    Fail(actionNode, where, "a second action of this name");
                InputAction& action =
                    map.AddAction(actionName, type == "Button" ? InputActionType::Button : InputActionType::Value);
                // Counts YAML entries, not flat binding indices. After a composite with four
                // single-path parts, the next entry is "binding 1" in messages but index 5 in
                // Bindings().
                int index = 0;
                for (const auto& binding : List(actionNode, "bindings", where))
                    ReadBinding(binding, action, fmt::format("{}, binding {}", where, index++));
            }
        }
        return asset;
    }
};

}  // namespace

bool InputControlScheme::Uses(DeviceKind kind) const {
    return std::find(devices.begin(), devices.end(), kind) != devices.end();
}

std::shared_ptr<InputActionAsset> InputActionAsset::Load(const std::filesystem::path& path) {
    YamlNode root;
    try {
        root = content_detail::LoadYamlFile(path, path.filename().string());
    } catch (const ContentError& error) {
        throw InputAssetError(error.what());
    }
    return Reader{path.filename().string()}.ReadAsset(root);
}

std::shared_ptr<InputActionAsset> InputActionAsset::Parse(const std::string& yaml, const std::string& name) {
    if (yaml.size() > kMaxTextBytes)
        throw InputAssetError(fmt::format("{}: larger than {} bytes", name, kMaxTextBytes));
    YamlNode root;
    try {
        root = content_detail::ReadYaml(yaml, name);
    } catch (const ContentError& error) {
        throw InputAssetError(error.what());
    }
    return Reader{name}.ReadAsset(root);
}

// Maps are held by pointer, so the returned reference stays valid when later maps make the vector
// grow. The new map's actions are bound at the next update.
InputActionMap& InputActionAsset::AddMap(std::string name) {
    _dirty = true;
    return *_maps.emplace_back(std::make_unique<InputActionMap>(std::move(name)));
}

InputActionMap* InputActionAsset::FindMap(std::string_view name) const {
    for (const auto& map : _maps) {
        if (map->Name() == name)
            return map.get();
    }
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view name) const {
    // Splits at the first slash: "Player/Move" looks for "Move" in the map "Player" only. Without
    // a slash the maps are searched in the order they were added and the first match wins.
    auto slash = name.find('/');
    if (slash != std::string_view::npos) {
        InputActionMap* map = FindMap(name.substr(0, slash));
        return map ? map->FindAction(name.substr(slash + 1)) : nullptr;
    }
    for (const auto& map : _maps) {
        if (InputAction* action = map->FindAction(name))
            return action;
    }
    return nullptr;
}

const InputControlScheme* InputActionAsset::FindControlScheme(std::string_view name) const {
    for (const auto& scheme : _schemes) {
        if (scheme.name == name)
            return &scheme;
    }
    return nullptr;
}

void InputActionAsset::SetBindingMask(std::string group) {
    // Setting the current group again does not cause a new binding pass.
    if (group != _group) {
        _group = std::move(group);
        _dirty = true;
    }
}

// No list and an empty list differ: std::nullopt falls back to the devices given to Update, an
// empty list leaves the actions without any device.
void InputActionAsset::SetDevices(std::optional<std::vector<std::shared_ptr<InputDevice>>> devices) {
    _devices = std::move(devices);
    _dirty = true;
}

// The asset must be owned by a std::shared_ptr, or shared_from_this throws std::bad_weak_ptr.
void InputActionAsset::Update(const std::vector<std::shared_ptr<InputDevice>>& available, double now,
                              std::int64_t frame) {
    // A negative frame, the default, skips this check, so such calls are not limited to one per
    // frame.
    if (frame >= 0 && frame == _lastFrame)
        return;
    // Stored before any listener runs, so a listener that calls Update for the same non-negative
    // frame returns at once.
    _lastFrame = frame;
    auto keep = shared_from_this();  // a listener may drop the last other owner
    std::vector<std::shared_ptr<InputDevice>> devices = _devices ? *_devices : available;
    // Filters a copy, so a device that was set stays in _devices while unplugged. Its absence
    // makes the list differ from _bound and binds again, and so does its return.
    std::erase_if(devices, [](const auto& device) { return !device || !device->IsConnected(); });
    if (_dirty || devices != _bound) {
        // Cleared before resolving, so a change requested from here on is kept for the next
        // update.
        _dirty = false;
        _bound = devices;
        for (auto& map : _maps) {
            for (auto& action : map->Actions())
                action->Resolve(_bound, _group);
        }
    }
    for (auto& map : _maps) {
        for (auto& action : map->Actions()) {
            action->Update(now);
            // Tested after each action because a listener may call AddMap, which can reallocate
            // _maps; returning here avoids advancing an iterator that is no longer valid. The
            // remaining actions wait for the next update.
            if (_dirty)
                return;  // a listener changed the set-up: the next update binds again
        }
    }
}

}  // namespace orvo
