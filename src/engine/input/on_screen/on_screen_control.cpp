/*
 * Lets on-screen controls drive one virtual gamepad per input system. The first control enabled
 * creates the pad and lists it with the system, and the last one released removes it. The pads sit
 * in a map keyed by system address, so Find checks the stored lifetime before an entry is used.
 */
#include "engine/input/on_screen/on_screen_control.h"

#include <map>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_object.h"

namespace orvo {
namespace {

struct SharedPad {
    std::weak_ptr<void> systemLifetime;
    std::shared_ptr<Gamepad> pad;
    // Enabled controls holding the pad. With a stick and a button it is 2; disabling the stick
    // leaves 1, and the pad goes when the button brings it to 0.
    int users = 0;
};

std::map<InputSystem*, SharedPad>& Pads() {
    static std::map<InputSystem*, SharedPad> pads;
    return pads;
}

SharedPad* Find(InputSystem& system) {
    auto it = Pads().find(&system);
    if (it == Pads().end())
        return nullptr;
    if (it->second.systemLifetime.expired()) {  // an earlier system at the same address
        Pads().erase(it);
        return nullptr;
    }
    return &it->second;
}

}  // namespace

ORVO_REGISTER(OnScreenControl) {}

OnScreenControl::~OnScreenControl() { Release(); }

std::shared_ptr<Gamepad> OnScreenControl::SharedDevice(InputSystem& system) {
    SharedPad* shared = Find(system);
    return shared ? shared->pad : nullptr;
}

void OnScreenControl::OnEnable() {
    InputSystem* system = _system ? _system : InputSystem::Main();
    if (!system || _device)
        return;
    _system = system;
    SharedPad* shared = Find(*system);
    if (!shared) {
        shared = &Pads()[system];
        shared->systemLifetime = system->Lifetime();
        shared->pad = std::make_shared<Gamepad>(system->NextDeviceId(), "OnScreenGamepad", nullptr, -1);
        system->AddVirtualDevice(shared->pad);
    }
    ++shared->users;
    _device = shared->pad;
}

void OnScreenControl::OnDisable() {
    if (_device)
        SendDefaultValueToControl();
    Release();
}

void OnScreenControl::Release() {
    if (!_device)
        return;
    _device.reset();
    if (!_system)
        return;
    SharedPad* shared = Find(*_system);
    if (shared && --shared->users <= 0) {
        // Erasing the entry destroys what `shared` points to, so the pad is copied first. The
        // entry goes before the Removed notice, so listeners no longer find the pad through
        // SharedDevice.
        auto pad = shared->pad;
        Pads().erase(_system);
        _system->RemoveVirtualDevice(pad);
    }
}

void OnScreenControl::SendValueToControl(glm::vec2 value) {
    if (!_device)
        return;
    const std::string& text = ControlPathText();
    // The parsed path is reused until the text changes. A bad path is parsed again on each send
    // but logged once per component.
    if (!_path || text != _pathText) {
        _pathText = text;
        _path.reset();
        try {
            _path = ControlPath::Parse(text);
            if (_path->device != DeviceKind::Gamepad)
                throw std::invalid_argument("on-screen controls write gamepad controls only");
        } catch (const std::invalid_argument& error) {
            _path.reset();
            if (!_reportedPath)
                Log::Error("input", "{}: control path \"{}\": {}", GetSceneObject().Path(), text, error.what());
            _reportedPath = true;
            return;
        }
    }
    _path->Write(*_device, value);
    // Zero does not count as use, so letting go or disabling does not make this pad the current
    // one.
    if (value != glm::vec2(0) && _system)
        _system->MarkUsed(_device);
}

}  // namespace orvo
