// A set of action maps with the control schemes they are bound for: what a player-input component plays
// with. Read from content (YAML); binding overrides are saved and restored as JSON.
#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/actions/input_action.h"

namespace orvo {

class InputAssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct InputControlScheme {
    std::string name;                // the bindings' group name ("Gamepad")
    std::vector<DeviceKind> devices;  // the kinds of device the scheme plays with
    bool Uses(DeviceKind kind) const;
};

class InputActionAsset : public std::enable_shared_from_this<InputActionAsset> {
public:
    explicit InputActionAsset(std::string name = {}) : _name(std::move(name)) {}

    /// Reads an asset file. Throws InputAssetError naming the file, and the map, action or binding that is
    /// wrong: an unknown device, control, composite, part, interaction, processor or parameter.
    static std::shared_ptr<InputActionAsset> Load(const std::filesystem::path& path);
    /// The same from YAML text; `name` stands for the file in errors.
    static std::shared_ptr<InputActionAsset> Parse(const std::string& yaml, const std::string& name);

    const std::string& Name() const { return _name; }
    InputActionMap& AddMap(std::string name);
    InputActionMap* FindMap(std::string_view name) const;
    const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return _maps; }
    /// "Map/Action", or an action name searched in every map.
    InputAction* FindAction(std::string_view name) const;

    void AddControlScheme(InputControlScheme scheme) { _schemes.push_back(std::move(scheme)); }
    const std::vector<InputControlScheme>& ControlSchemes() const { return _schemes; }
    const InputControlScheme* FindControlScheme(std::string_view name) const;

    /// Only bindings of this scheme take part (empty: all), on these devices (none set: every device the
    /// update is given).
    void SetBindingMask(std::string group);
    const std::string& BindingMask() const { return _group; }
    void SetDevices(std::optional<std::vector<std::shared_ptr<InputDevice>>> devices);
    const std::optional<std::vector<std::shared_ptr<InputDevice>>>& Devices() const { return _devices; }

    /// Binds again when the devices or overrides changed, then updates every enabled action. `available`
    /// are the devices the system knows, used when no device list is set. At most once per `frame`.
    void Update(const std::vector<std::shared_ptr<InputDevice>>& available, double now, std::int64_t frame = -1);
    /// Binds again at the next update (after overrides changed).
    void Invalidate() { _dirty = true; }

    /// Every binding override as {"bindings":[{"action":"Map/Action","id":..., "path":..., "interactions":...,
    /// "processors":...}]}.
    std::string SaveBindingOverridesAsJson() const;
    /// Replaces the overrides with those of `json`. Throws InputAssetError for text that is not such a
    /// document (and changes nothing then); entries for bindings this asset no longer has are skipped.
    void LoadBindingOverridesFromJson(const std::string& json);

private:
    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<InputControlScheme> _schemes;
    std::string _group;
    std::optional<std::vector<std::shared_ptr<InputDevice>>> _devices;
    std::vector<std::shared_ptr<InputDevice>> _bound;  // what the actions were last bound to
    bool _dirty = true;
    std::int64_t _lastFrame = -1;
};

}  // namespace orvo
