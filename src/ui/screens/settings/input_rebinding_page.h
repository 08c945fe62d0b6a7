// The settings page on which the player changes which buttons or keys trigger each match action. Changes act
// on the player action map at once, with an undo point for every step; they join the player's saved data
// when the settings screen saves, or at once on a reset to defaults.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "ui/framework/popup/ui_generic_popup_content.h"
#include "ui/screens/settings/interactive_rebinding.h"
#include "ui/screens/settings/rebindable_action.h"
#include "ui/screens/settings/settings_configurations.h"

namespace orvo {

class InputActionMap;
class InputDevice;
class ScrollRect;
class Toggle;
class VerticalLayoutGroup;

class UIInputRebindingSettingsPage : public UISettingsPage {
public:
    static constexpr float PostRebindingDelay = 0.15f;

    void ShowUI() override;
    void HideUI() override;
    bool HasUnsavedChanges() override;
    void SaveChanges() override { SaveBindingsChanges(); }
    void ResetToDefault() override;
    void DiscardChanges() override { RestoreSavedBindings(); }
    void OnSubMenuNavigateLeft() override;
    void OnSubMenuNavigateRight() override;

    void RestoreSavedBindings();
    /// An empty text removes every override; otherwise the text's overrides replace all.
    void RestoreBindingsFromJson(const std::string& json);
    void SaveBindingsChanges();
    void SetControllerScheme() { SetScheme(true); }
    void SetKeyboardMouseScheme() { SetScheme(false); }
    void SetScheme(bool controller);
    bool IsControllerScheme() const { return _isControllerScheme; }
    bool IsRebindedControlValid(DeviceKind device) const;
    void OnInteractiveRebindingTriggered(const std::shared_ptr<RebindOperationData>& data);
    void OnApplyBindingOverride(const std::shared_ptr<RebindOperationData>& data);
    void OnCancelRebinding();
    void OnSkipRebinding();
    void OnOverwriteBindingsCancel();
    /// Completes the waiting rebinding at once, with no control, when its entry may be skipped.
    void OnSkipCurrentBinding();
    /// Every row's clash with the rebinding in progress, in list order, at most one a row.
    bool HasConflictingAction(std::vector<RebindConflictData>& conflictData) const;
    void OnControllerToggleValueChanged(bool isOn) {
        if (isOn)
            SetControllerScheme();
    }
    void OnKeyboardMouseToggleValueChanged(bool isOn) {
        if (isOn)
            SetKeyboardMouseScheme();
    }
    /// Back to the undo point, and the undo point taken now; the page's own flow uses neither.
    void RestoreUnsavedBindings() { RestoreBindingsFromJson(_tempPlayerMapRebindingsJson); }
    void SaveTempBindingsChanges() { _tempPlayerMapRebindingsJson = CurrentOverridesJson(); }
    /// A move of the controller selection: up or down brings the row now selected fully into the list's
    /// view (beyond the layout's top or bottom padding), scrolling there over `_scrollToDuration`.
    void OnUINavigationMove(SceneObject* navigatedObject, glm::vec2 move);
    /// Starts the scroll towards the list's vertical normalised position `scrollPos`, stopping one running.
    void ScrollToPosition(float scrollPos);
    bool IsScrolling() const { return _scrollTarget.has_value(); }

    bool IsInRebindingOperation() const { return _rebindingOperation != nullptr; }
    bool IsRebindingDisabled() const { return _isRebindingDisabled; }
    const std::string& UndoPoint() const { return _tempPlayerMapRebindingsJson; }
    /// The player map's overrides as text now.
    std::string CurrentOverridesJson() const;
    /// The rows' names of the clashes the overwrite question names: "A" or "A, B".
    static std::string ClashNames(const std::vector<RebindConflictData>& conflicts);
    const std::shared_ptr<UIGenericPopupContent>& RebindingPopupContent() const { return _rebindingPopupContent; }
    const std::shared_ptr<UIGenericPopupContent>& OverwritePopupContent() const {
        return _duplicateBindingOverwritePopupContent;
    }
    const std::vector<Ref<UIInputRebindableAction>>& Rows() const { return _uiRebindableActions; }
    /// The devices a rebinding looks at; the input system's unless set (tests).
    void SetDevices(std::vector<std::shared_ptr<InputDevice>> devices) { _devices = std::move(devices); }

    // Authored.
    std::vector<Ref<UIInputRebindableAction>> _uiRebindableActions;
    Ref<ScrollRect> _scrollRect;
    Ref<VerticalLayoutGroup> _scrollLayoutGroup;
    float _scrollToDuration = 0.8f;
    /// "Map/Action" of the inputs that cancel and skip while a rebinding waits.
    std::string _cancel = "UI/Cancel";
    std::string _skip;
    Ref<SceneObject> _toggleGroup;
    Ref<Toggle> _controllerToggle;
    Ref<Toggle> _keyboardMouseToggle;
    std::vector<std::string> _excludedControls;
    std::string _cancelRebindingActionReference = "UI/Cancel";
    float _rebindingMagnitude = 0.8f;
    LocalizedStringRef _rebindingPopupDescription;
    LocalizedStringRef _rebindingPopupHeader;
    LocalizedStringRef _overwritePopupDescription;
    LocalizedStringRef _overwritePopupHeader;
    std::vector<Ref<UIInputRebindableAction>> _uiDebugDirectionalActions;
    /// Whether the scheme switches show and swapping is on (a desktop build edits keys and mouse too).
    bool _isSchemeSwappingEnabled = false;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ResetToDefaultNow();
    void RefreshRows();
    void PerformInteractiveRebinding();
    void OnSingleRebindingComplete();
    void OnRebindingCancel();
    void OnAllRebindingsComplete();
    void OnOverrideBindingConfirm(const std::vector<RebindConflictData>& conflicts);
    void OnInteractiveRebindingCompleted();
    void Cleanup();
    void FinaliseCleanup();
    void ReenableActions();
    void DisposeOperation();
    void SetFirstEnabledActionSelected();
    void OnPlayerInputControlChanged();
    void AdvanceScroll(float deltaTime);
    InputAction* FindAction(const std::string& name) const;
    std::string CancellingControlPath() const;
    const std::vector<std::shared_ptr<InputDevice>>& Devices() const;

    std::shared_ptr<RebindOperationData> _interactiveRebindingOperationData;
    std::unique_ptr<InteractiveRebindingOperation> _rebindingOperation;
    InputBindingPackage _rebindingOldBinding;
    bool _isRebindingDisabled = false;
    bool _isControllerScheme = true;
    InputActionMap* _playerMap = nullptr;
    std::string _tempPlayerMapRebindingsJson;
    float _cleanupRemaining = -1;  // seconds until the pending clean-up ends; negative: none
    std::shared_ptr<UIGenericPopupContent> _rebindingPopupContent;
    std::shared_ptr<UIGenericPopupContent> _duplicateBindingOverwritePopupContent;
    std::vector<std::shared_ptr<InputDevice>> _devices;
    CompositeDisposable _wiring;
    Disposable _deviceChanged;
    Disposable _navigationMoved;
    std::optional<float> _scrollTarget;  // the running scroll's target position; none when not scrolling
    float _scrollProgress = 0;
    int _cancelListener = 0, _skipListener = 0;
    bool _started = false;
    bool _resetPending = false;

    ORVO_TYPE(UIInputRebindingSettingsPage, UISettingsPage);
};

}  // namespace orvo
