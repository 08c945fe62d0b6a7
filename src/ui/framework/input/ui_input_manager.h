// Connects the front end to the input system: follows the device used last and, from it, whether controls
// show a focus at all. Keyboard, mouse and gamepad players navigate with a visible focus; touch players get
// none. The control that should have the focus is remembered while touch is in use, so it comes back with
// the next key or button.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "foundation/singletons/mono_singleton.h"

namespace orvo {

class ActiveDeviceTracker;
class InputAction;
class InputActionAsset;
class InputActionMap;
class InputDevice;
class InputSystem;
class InputDevicePromptsConfigurator;
class UiEventSystem;
struct InputCallbackContext;

class UIInputManager : public MonoSingleton<UIInputManager> {
public:
    enum class InputSchemeType : std::int32_t { CurrentActive = 0, KeyboardMouse = 1, Gamepad = 2, Others = 3 };

    static constexpr const char* UIInputActionMapName = "UI";
    static constexpr const char* PlayerInputActionMapName = "Player";
    static constexpr const char* DebugInputActionMapName = "Debug";
    static constexpr const char* KeyboardMouseControlSchemeName = "Keyboard&Mouse";
    static constexpr const char* GamepadControlSchemeName = "Gamepad";

    UIInputManager();
    ~UIInputManager() override;

    /// Takes the event system, finds the three maps, enables the "UI" actions, starts following devices.
    void Initialize();

    void SetSelectedGameObject(SceneObject* object);
    bool IsSelectedGameObject(const SceneObject* object) const;
    bool IsSelectionAvailableOnActiveDevice() const;
    bool IsSelectionEnabled() const { return _isSelectionEnabled; }
    bool IsActiveDeviceGamepad() const;
    bool IsActiveDeviceKeyboardMouse() const;
    SceneObject* LastSelectedGameObject() const { return _lastSelectedGameObject.Get(); }

    void DisableAllActionMaps();
    void EnableUIContextActionMaps(bool enabled);
    void NotifyTextInputFieldSelectionChanged(bool isSelected);
    /// A navigable item was moved from: raises UINavigationMoveEvent.
    void NotifyNavigation(SceneObject* selected, glm::vec2 move);

    /// The action of that name in the "UI" or "Player" map; null when missing.
    InputAction* GetUIInputAction(const std::string& name) const;
    InputAction* GetPlayerInputAction(const std::string& name) const;

    /// "Gamepad", "Keyboard&Mouse", or empty for none.
    std::string GetControlSchemeNameFromInputScheme(InputSchemeType scheme) const;
    InputSchemeType GetConcreteInputSchemeType(InputSchemeType scheme) const;
    std::vector<std::string> GetDeviceRawPathsFromInputScheme(InputSchemeType scheme) const;

    /// A device's text form: its kind and name, "Touchscreen/SDL touch".
    static std::string DeviceRawPath(const InputDevice& device);

    /// The icons of each device family's prompts (the settings asset at `_inputDevicePromptsPath`); null
    /// when there is none.
    const InputDevicePromptsConfigurator* PromptIcons() const;
    void SetPromptIcons(std::shared_ptr<InputDevicePromptsConfigurator> icons) { _promptIcons = std::move(icons); }

    const std::shared_ptr<InputDevice>& ActiveDevice() const { return _activeDevice; }
    const std::string& ActiveDeviceRawPath() const { return _activeDeviceRawPath; }
    InputActionAsset* Actions() const { return _actions.get(); }
    const std::shared_ptr<InputActionAsset>& ActionsShared() const { return _actions; }

    Event<> ActiveDeviceChangedEvent;
    Event<SceneObject*, glm::vec2> UINavigationMoveEvent;
    Event<bool> UITextInputFieldSelectionChangedEvent;

    // Authored.
    /// The UI input module's actions asset, below the content root.
    std::string _actionsPath = "input/orvo_controls.yaml";
    /// "Map/Action" of the pointer click watched for focus handling.
    std::string _clickAction = "UI/Click";
    std::vector<std::string> _disableSelectionDeviceRawPathPrefixes{"Touchscreen"};
    std::string _keyboardDeviceRawPath = "Keyboard/Keyboard";
    std::string _mouseDeviceRawPath = "Mouse/Mouse";
    std::string _gamepadDeviceRawPath = "Gamepad/Gamepad";
    std::string _inputDevicePromptsPath = "UI/InputDevicePrompts";

    /// Replaces the actions asset (tests, or a program that shares one); before Initialize.
    void SetActions(std::shared_ptr<InputActionAsset> actions) { _actions = std::move(actions); }
    /// The input system whose devices are followed; the main one when null.
    void SetInputSystem(InputSystem* input) { _input = input; }

    /// The device report handler, for the tracker and tests.
    void OnActiveDeviceChanged(const std::shared_ptr<InputDevice>& device);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnClickPerformed(const InputCallbackContext& context);
    void ResetClickedSelection();
    /// Switches off the event system's SelectionByDevice, if any: the focus follows this manager alone.
    void TakeOverSelectionPolicy();
    InputSystem* Input() const;
    UiEventSystem* EventSystem() const;

    std::shared_ptr<InputActionAsset> _actions;
    InputActionMap* UIInputActionMap = nullptr;
    InputActionMap* PlayerInputActionMap = nullptr;
    InputActionMap* DebugInputActionMap = nullptr;
    std::unique_ptr<ActiveDeviceTracker> _activeDeviceTracker;
    InputSystem* _input = nullptr;
    InputAction* _clickInputAction = nullptr;
    int _clickListener = 0;
    bool _isSelectionEnabled = true;
    Ref<SceneObject> _lastSelectedGameObject;
    std::shared_ptr<InputDevice> _activeDevice;
    std::string _activeDeviceRawPath;
    mutable std::shared_ptr<InputDevicePromptsConfigurator> _promptIcons;
    mutable bool _promptIconsLoaded = false;

    ORVO_TYPE(UIInputManager, MonoSingleton<UIInputManager>);
};

}  // namespace orvo
