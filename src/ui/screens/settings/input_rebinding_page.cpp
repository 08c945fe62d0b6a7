/*
 * Listens for a rebinding asked for by a row, waits for the next control press, and writes, undoes
 * or saves the resulting binding overrides. A trigger switches off the action maps, keeps the
 * current overrides as an undo text and starts an operation that Update polls. The operation ends
 * in a cancel, which loads the undo text back, or in a new binding, which is checked against the
 * rows for clashes and may need the player's answer in a second popup. These endings run through
 * Cleanup, which drops the shared operation data and starts a short countdown before new
 * rebindings are accepted. The same Update also carries out a delayed reset and the list's
 * scrolling to the selected row.
 */
#include "ui/screens/settings/input_rebinding_page.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/input/actions/input_action.h"
#include "engine/input/actions/input_action_asset.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets/toggle.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "metagame/client/data_model/data_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/settings/rebinding_list_scroll.h"

namespace orvo {

ORVO_REGISTER(UIInputRebindingSettingsPage) {
    type.Field("uiRebindableActions", &UIInputRebindingSettingsPage::_uiRebindableActions)
        .Field("scrollRect", &UIInputRebindingSettingsPage::_scrollRect)
        .Field("scrollLayoutGroup", &UIInputRebindingSettingsPage::_scrollLayoutGroup)
        .Field("scrollToDuration", &UIInputRebindingSettingsPage::_scrollToDuration)
        .Field("cancel", &UIInputRebindingSettingsPage::_cancel)
        .Field("skip", &UIInputRebindingSettingsPage::_skip)
        .Field("toggleGroup", &UIInputRebindingSettingsPage::_toggleGroup)
        .Field("controllerToggle", &UIInputRebindingSettingsPage::_controllerToggle)
        .Field("keyboardMouseToggle", &UIInputRebindingSettingsPage::_keyboardMouseToggle)
        .Field("excludedControls", &UIInputRebindingSettingsPage::_excludedControls)
        .Field("cancelRebindingActionReference", &UIInputRebindingSettingsPage::_cancelRebindingActionReference)
        .Field("rebindingMagnitude", &UIInputRebindingSettingsPage::_rebindingMagnitude)
        .Field("rebindingPopupDescription", &UIInputRebindingSettingsPage::_rebindingPopupDescription)
        .Field("rebindingPopupHeader", &UIInputRebindingSettingsPage::_rebindingPopupHeader)
        .Field("overwritePopupDescription", &UIInputRebindingSettingsPage::_overwritePopupDescription)
        .Field("overwritePopupHeader", &UIInputRebindingSettingsPage::_overwritePopupHeader)
        .Field("uiDebugDirectionalActions", &UIInputRebindingSettingsPage::_uiDebugDirectionalActions)
        .Field("isSchemeSwappingEnabled", &UIInputRebindingSettingsPage::_isSchemeSwappingEnabled);
}

namespace {

// Can be null, so each caller tests the result before using it.
UIInputManager* Input() { return UIInputManager::Instance().Get(); }

void ClosePopup() {
    if (Ref<UIManager> manager = UIManager::Instance())
        if (manager->FindCachedPanel("UIPopupGeneric") != nullptr &&
            manager->FindCachedPanel("UIPopupGeneric")->GetSceneObject().IsActiveSelf())
            manager->CloseUIPanel("UIPopupGeneric");
}

// The walk starts at the parent, so an object does not count as being under itself.
bool IsUnder(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* up = object.Parent(); up != nullptr; up = up->Parent())
        if (up == &ancestor)
            return true;
    return false;
}

void OpenPopup(const std::shared_ptr<UIGenericPopupContent>& content) {
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenGenericUIPopup(content, "UIPopupGeneric");
}

}  // namespace

// Gives null for an empty name as well as for a missing manager or asset, so an action left
// unnamed simply drops out of the flow: callers test the pointer and skip their step.
InputAction* UIInputRebindingSettingsPage::FindAction(const std::string& name) const {
    UIInputManager* input = Input();
    return input != nullptr && input->Actions() != nullptr && !name.empty() ? input->Actions()->FindAction(name)
                                                                            : nullptr;
}

// Returns a reference, which is why the empty fallback is static: a local list would be gone
// before the caller could read it. Devices given through SetDevices win as soon as there is at
// least one; an empty list falls back to the input system.
const std::vector<std::shared_ptr<InputDevice>>& UIInputRebindingSettingsPage::Devices() const {
    static const std::vector<std::shared_ptr<InputDevice>> none;
    if (!_devices.empty())
        return _devices;
    InputSystem* system = InputSystem::Main();
    return system != nullptr ? system->Devices() : none;
}

void UIInputRebindingSettingsPage::Start() {
    UISettingsPage::Start();
    // ShowUI may call Start itself ahead of the regular call. Without this test the second run
    // would subscribe to the rows and toggles again and handle each of their events twice.
    if (_started)
        return;
    _started = true;
    // Cancel and skip stay off until a rebinding is waiting; OnInteractiveRebindingTriggered
    // enables them and Cleanup turns them off again.
    if (InputAction* cancel = FindAction(_cancel))
        cancel->Disable();
    if (InputAction* skip = FindAction(_skip))
        skip->Disable();
    UIInputManager* input = Input();
    _playerMap = input != nullptr && input->Actions() != nullptr
                     ? input->Actions()->FindMap(UIInputManager::PlayerInputActionMapName)
                     : nullptr;
    _rebindingPopupContent = std::make_shared<UIGenericPopupContent>(
        _rebindingPopupDescription, _rebindingPopupHeader, LocalizedStringRef{}, LocalizedStringRef{},
        std::vector<FormatArgument>{}, false, false, false);
    _duplicateBindingOverwritePopupContent = std::make_shared<UIGenericPopupContent>(
        _overwritePopupDescription, _overwritePopupHeader);
    // Cancel and close share one handler. It does nothing once the operation data is gone, so a
    // close that follows an answer cannot undo that answer.
    _duplicateBindingOverwritePopupContent->OnCancelButtonClicked = [this] { OnOverwriteBindingsCancel(); };
    _duplicateBindingOverwritePopupContent->OnCloseButtonClicked = [this] { OnOverwriteBindingsCancel(); };
    for (const Ref<UIInputRebindableAction>& row : _uiRebindableActions) {
        if (!row)
            continue;
        row->Initialise();
        _wiring.Add(row->InteractiveRebindingTriggeredEvent.Subscribe(
            [this](std::shared_ptr<RebindOperationData> data) { OnInteractiveRebindingTriggered(data); }));
        _wiring.Add(row->ApplyBindingOverrideEvent.Subscribe(
            [this](std::shared_ptr<RebindOperationData> data) { OnApplyBindingOverride(data); }));
    }
    if (_controllerToggle)
        _wiring.Add(_controllerToggle->onValueChanged.Subscribe([this](bool on) { OnControllerToggleValueChanged(on); }));
    if (_keyboardMouseToggle)
        _wiring.Add(_keyboardMouseToggle->onValueChanged.Subscribe(
            [this](bool on) { OnKeyboardMouseToggleValueChanged(on); }));
    for (Ref<UIInputRebindableAction>& row : _uiDebugDirectionalActions)
        if (row)
            SceneManager::Main().Destroy(row->GetSceneObject());
    // The rows were just destroyed, so the list must not keep references to them.
    _uiDebugDirectionalActions.clear();
    if (_toggleGroup)
        _toggleGroup->SetActive(_isSchemeSwappingEnabled);
    // With swapping on and no gamepad the keys are what the player can press.
    bool gamepad = false;
    for (const auto& device : Devices())
        gamepad = gamepad || (device && device->Kind() == DeviceKind::Gamepad && device->IsConnected());
    if (_isSchemeSwappingEnabled && !gamepad) {
        // The toggle is set silently because the scheme is applied directly on the next step. That
        // way the scheme is applied once, and also when no toggle is authored.
        if (_keyboardMouseToggle)
            _keyboardMouseToggle->SetIsOnWithoutNotify(true);
        SetKeyboardMouseScheme();
    } else {
        if (_controllerToggle)
            _controllerToggle->SetIsOnWithoutNotify(true);
        SetControllerScheme();
    }
    RestoreSavedBindings();
}

// The callbacks registered by this page capture `this`, so they have to be detached before the
// page goes. A listener id of 0 means none was added.
void UIInputRebindingSettingsPage::OnDestroy() {
    _wiring.Dispose();
    _deviceChanged.Dispose();
    _navigationMoved.Dispose();
    if (InputAction* cancel = FindAction(_cancel); cancel && _cancelListener != 0)
        cancel->RemoveListener(_cancelListener);
    if (InputAction* skip = FindAction(_skip); skip && _skipListener != 0)
        skip->RemoveListener(_skipListener);
    if (_duplicateBindingOverwritePopupContent) {
        // The popup content is shared and may outlive the page in another holder, so its callbacks
        // are emptied and not just left to the destructor.
        _duplicateBindingOverwritePopupContent->OnCancelButtonClicked = nullptr;
        _duplicateBindingOverwritePopupContent->OnCloseButtonClicked = nullptr;
        _duplicateBindingOverwritePopupContent->OnConfirmButtonClicked = nullptr;
    }
    UISettingsPage::OnDestroy();
}

void UIInputRebindingSettingsPage::ShowUI() {
    UISettingsPage::ShowUI();
    if (!_started)
        Start();  // the first showing comes before the first frame of the page
    // Each showing starts from the saved bindings, so overrides that were changed but not saved
    // are dropped here.
    RestoreSavedBindings();
    if (UIInputManager* input = Input()) {
        // These two subscriptions last only while the page is shown and end in HideUI, unlike
        // those in `_wiring`, which last until OnDestroy.
        _deviceChanged = input->ActiveDeviceChangedEvent.Subscribe([this] { OnPlayerInputControlChanged(); });
        _navigationMoved = input->UINavigationMoveEvent.Subscribe(
            [this](SceneObject* moved, glm::vec2 move) { OnUINavigationMove(moved, move); });
    }
    SetFirstEnabledActionSelected();
}

void UIInputRebindingSettingsPage::HideUI() {
    UISettingsPage::HideUI();
    _deviceChanged.Dispose();
    _navigationMoved.Dispose();
    _scrollTarget.reset();
    _tempPlayerMapRebindingsJson.clear();
    // Ends a running countdown at once, so that the action maps do not have to wait for further
    // calls of Update on a page that is now hidden.
    if (_cleanupRemaining >= 0)
        FinaliseCleanup();
}

// The text covers the whole action asset, not a single map. It serves as the undo point, as the
// text to save and as the value compared with the saved one, so these three must keep coming from
// the same call.
std::string UIInputRebindingSettingsPage::CurrentOverridesJson() const {
    UIInputManager* input = Input();
    return input != nullptr && input->Actions() != nullptr ? input->Actions()->SaveBindingOverridesAsJson()
                                                           : std::string();
}

namespace {
// Without a data model the result is empty, which RestoreBindingsFromJson takes as an order to
// remove the overrides.
std::string SavedJson(IDataModel* model) {
    return model != nullptr ? model->Current()->GetUserData().GameSettings.PlayerMapRebindingsJson : std::string();
}
}  // namespace

// Compares texts, not bindings: with something saved, any difference in the text counts as a
// change, even one that would leave the same controls bound.
bool UIInputRebindingSettingsPage::HasUnsavedChanges() {
    const std::string saved = SavedJson(_dataModel);
    if (!saved.empty())
        return CurrentOverridesJson() != saved;
    // Nothing saved yet stands for the shipped bindings: any override differs from it.
    UIInputManager* input = Input();
    if (input == nullptr || input->Actions() == nullptr)
        return false;
    for (const auto& map : input->Actions()->Maps())
        for (const auto& action : map->Actions())
            for (const InputBinding& binding : action->Bindings())
                if (binding.HasOverrides())
                    return true;
    return false;
}

void UIInputRebindingSettingsPage::SaveBindingsChanges() {
    if (_dataModel != nullptr)
        _dataModel->Ops().UpdatePlayerMapRebinding(CurrentOverridesJson());
}

void UIInputRebindingSettingsPage::RestoreSavedBindings() { RestoreBindingsFromJson(SavedJson(_dataModel)); }

void UIInputRebindingSettingsPage::RestoreBindingsFromJson(const std::string& json) {
    UIInputManager* input = Input();
    if (input == nullptr || input->Actions() == nullptr)
        return;
    InputActionAsset& actions = *input->Actions();
    if (json.empty()) {
        for (const auto& map : actions.Maps())
            for (const auto& action : map->Actions())
                action->RemoveAllBindingOverrides();
        // The asset is invalidated before the rows refresh, because the rows read their prompts
        // and icons from the bindings that have just changed.
        actions.Invalidate();
        RefreshRows();
        return;
    }
    actions.LoadBindingOverridesFromJson(json);  // a text that is no overrides document changes nothing
    actions.Invalidate();
    RefreshRows();
}

void UIInputRebindingSettingsPage::RefreshRows() {
    for (const Ref<UIInputRebindableAction>& row : _uiRebindableActions)
        if (row)
            row->UpdatePromptDataAndBindingIcons();
}

void UIInputRebindingSettingsPage::ResetToDefault() {
    _resetPending = true;  // the next frame, once the button's own press has ended
}

// The restore must come before the save, since the save writes whatever overrides the asset holds
// at that moment. Unlike other changes on the page, a reset therefore reaches the data model
// without SaveChanges.
void UIInputRebindingSettingsPage::ResetToDefaultNow() {
    _resetPending = false;
    RestoreBindingsFromJson({});
    SaveBindingsChanges();
}

// Left leads to the controller scheme and right to the keyboard and mouse. The toggle is changed
// with notification, so its listener applies the scheme; when that scheme is already active
// nothing happens.
void UIInputRebindingSettingsPage::OnSubMenuNavigateLeft() {
    if (_isSchemeSwappingEnabled && !_isControllerScheme && _controllerToggle)
        _controllerToggle->SetIsOn(true);
}

void UIInputRebindingSettingsPage::OnSubMenuNavigateRight() {
    if (_isSchemeSwappingEnabled && _isControllerScheme && _keyboardMouseToggle)
        _keyboardMouseToggle->SetIsOn(true);
}

// The flag also decides which devices a rebinding accepts and which cancel control it uses. Each
// row is told its scheme before its icons are redrawn, otherwise they would still show the
// previous one.
void UIInputRebindingSettingsPage::SetScheme(bool controller) {
    _isControllerScheme = controller;
    for (const Ref<UIInputRebindableAction>& row : _uiRebindableActions)
        if (row) {
            row->SetGamepadScheme(controller);
            row->UpdateBindingIcons();
        }
    SetFirstEnabledActionSelected();
}

// Inactive rows are passed over, so the selection lands on the first visible one. With no active
// row the selection stays as it was.
void UIInputRebindingSettingsPage::SetFirstEnabledActionSelected() {
    for (const Ref<UIInputRebindableAction>& row : _uiRebindableActions)
        if (row && row->GetSceneObject().IsActiveSelf()) {
            row->SetFirstCompositeBindingsSelected();
            return;
        }
}

void UIInputRebindingSettingsPage::OnPlayerInputControlChanged() {
    if (!_isControllerScheme)
        return;
    for (const Ref<UIInputRebindableAction>& row : _uiRebindableActions)
        if (row)
            row->OnPlayerInputControlsChanged();
}

bool UIInputRebindingSettingsPage::IsRebindedControlValid(DeviceKind device) const {
    return _isControllerScheme ? device == DeviceKind::Gamepad
                               : device == DeviceKind::Keyboard || device == DeviceKind::Mouse;
}

// Picks the first binding of the cancel action whose path starts with the device of the current
// scheme. With "<Gamepad>/buttonEast" and "<Keyboard>/escape" bound, the keyboard scheme gets the
// second. No match gives an empty text.
std::string UIInputRebindingSettingsPage::CancellingControlPath() const {
    InputAction* cancel = FindAction(_cancelRebindingActionReference);
    if (cancel == nullptr)
        return {};
    const std::string device = _isControllerScheme ? "<Gamepad>/" : "<Keyboard>/";
    for (const InputBinding& binding : cancel->Bindings())
        if (binding.EffectivePath().rfind(device, 0) == 0)
            return binding.EffectivePath();
    return {};
}

// Requests are ignored while the countdown after the previous rebinding runs, since
// `_isRebindingDisabled` is set until it ends.
void UIInputRebindingSettingsPage::OnInteractiveRebindingTriggered(const std::shared_ptr<RebindOperationData>& data) {
    if (_isRebindingDisabled || !data)
        return;
    // The maps go off first and cancel and skip come on afterwards; in the other order they would
    // be switched off along with the rest.
    if (UIInputManager* input = Input())
        input->DisableAllActionMaps();
    if (InputAction* cancel = FindAction(_cancel)) {
        cancel->Enable();
        if (_cancelListener == 0)
            _cancelListener = cancel->AddListener([this](const InputCallbackContext& context) {
                if (context.performed())
                    OnCancelRebinding();
            });
    }
    if (InputAction* skip = FindAction(_skip)) {
        skip->Enable();
        if (_skipListener == 0)
            _skipListener = skip->AddListener([this](const InputCallbackContext& context) {
                if (context.performed())
                    OnSkipRebinding();
            });
    }
    _interactiveRebindingOperationData = data;
    // The undo point must be taken before the operation starts, because the operation may write
    // its override to the live action.
    _tempPlayerMapRebindingsJson = CurrentOverridesJson();
    PerformInteractiveRebinding();
}

void UIInputRebindingSettingsPage::PerformInteractiveRebinding() {
    const InputRebindableComposite& entry = _interactiveRebindingOperationData->RebindedCompositeData;
    InputAction* action = entry.PromptComposite.Action;
    const int target = entry.RebindableBindingIndex();
    // Nothing can be rebound, but the maps are already off and the listeners added, so this leaves
    // through the cancel path, which puts both back.
    if (action == nullptr || target < 0) {
        OnRebindingCancel();
        return;
    }
    // Kept as a copy, since OnSingleRebindingComplete needs the old binding after the action has
    // changed to tell whether anything is different.
    _rebindingOldBinding = *entry.RebindablePackage();
    const std::string cancelPath = CancellingControlPath();
    _rebindingPopupContent->PopupDescriptionTextArguments = {
        FormatArgument(_interactiveRebindingOperationData->RebindedUIAction->ActionDisplayName()),
        FormatArgument(ReadableControlName(cancelPath))};
    OpenPopup(_rebindingPopupContent);
    _rebindingOperation = std::make_unique<InteractiveRebindingOperation>(*action, target);
    // The cancel control is both excluded and set to cancel, so pressing it ends the wait and is
    // not taken as the new binding.
    _rebindingOperation->WithMagnitudeHavingToBeGreaterThan(_rebindingMagnitude)
        .WithControlsExcluding(cancelPath)
        .WithCancelingThrough(cancelPath)
        .OnCancel([this](InteractiveRebindingOperation&) { OnRebindingCancel(); })
        .OnComplete([this](InteractiveRebindingOperation&) { OnSingleRebindingComplete(); });
    for (const std::string& path : _excludedControls)
        _rebindingOperation->WithControlsExcluding(path);
    // The skip controls are excluded too; otherwise a press meant to skip could be bound to the
    // action.
    if (InputAction* skip = FindAction(_skip))
        for (const InputBinding& binding : skip->Bindings())
            _rebindingOperation->WithControlsExcluding(binding.EffectivePath());
    _rebindingOperation->Start(Devices());
}

void UIInputRebindingSettingsPage::Update() {
    if (_resetPending)
        ResetToDefaultNow();
    if (_rebindingOperation && !_rebindingOperation->IsFinished())
        _rebindingOperation->Update(Devices());
    // Zero still counts as pending and a negative value means none. At 0.06 seconds a frame, 0.15
    // falls to 0.09, 0.03 and then -0.03, so the third frame finishes the clean-up.
    if (_cleanupRemaining >= 0) {
        _cleanupRemaining -= Clock::Main().DeltaTime();
        if (_cleanupRemaining <= 0)
            FinaliseCleanup();
    }
    if (_scrollTarget)
        AdvanceScroll(Clock::Main().DeltaTime());
}

void UIInputRebindingSettingsPage::OnUINavigationMove(SceneObject* navigatedObject, glm::vec2 move) {
    if (!_scrollRect || !_scrollRect->content || navigatedObject == nullptr)
        return;
    // Only up and down count: the stronger axis of the move, as the navigation reads it.
    if (move.y == 0 || std::abs(move.y) < std::abs(move.x))
        return;
    // The item reports the move it took the selection away on: the row to show is where it went.
    SceneObject* target = navigatedObject;
    // A selection outside the list, or none at all, leaves the reporting item as the target.
    if (UiEventSystem* events = UiEventSystem::Current())
        if (SceneObject* selected = events->CurrentSelected();
            selected != nullptr && IsUnder(*selected, _scrollRect->content->GetSceneObject()))
            target = selected;
    auto* targetRect = target->GetComponent<RectTransform>();
    if (targetRect == nullptr || !IsUnder(*target, _scrollRect->content->GetSceneObject()))
        return;
    const bool up = move.y > 0;
    float padding = 0;
    if (_scrollLayoutGroup)
        padding = up ? _scrollLayoutGroup->padding.top : _scrollLayoutGroup->padding.bottom;
    // No position means there is nothing to scroll to, and a scroll already running keeps its own
    // target.
    if (std::optional<float> position = RebindingListScroll::TargetPosition(*_scrollRect, *targetRect, up, padding))
        ScrollToPosition(*position);
}

// Progress restarts at zero, so a new target during a scroll eases in again from wherever the list
// is now. The list's own movement is stopped so that it does not work against the position set
// each frame.
void UIInputRebindingSettingsPage::ScrollToPosition(float scrollPos) {
    _scrollTarget = scrollPos;
    _scrollProgress = 0;
    if (_scrollRect)
        _scrollRect->StopMovement();
}

void UIInputRebindingSettingsPage::AdvanceScroll(float deltaTime) {
    if (!_scrollRect) {
        _scrollTarget.reset();
        return;
    }
    const float target = *_scrollTarget;
    // The progress runs to the duration itself: each frame closes that share of the distance left.
    if (_scrollToDuration <= 0 || _scrollProgress >= _scrollToDuration) {
        // The shares before this stay below the full distance for durations up to 1, so the exact
        // target has to be set at the end. A duration of zero or less jumps here at once, which
        // also avoids dividing by it.
        _scrollRect->SetVerticalNormalizedPosition(target);
        _scrollTarget.reset();
        return;
    }
    const float position = _scrollRect->VerticalNormalizedPosition();
    _scrollRect->SetVerticalNormalizedPosition(position + (target - position) * std::clamp(_scrollProgress, 0.0f, 1.0f));
    _scrollProgress += deltaTime / _scrollToDuration;
}

void UIInputRebindingSettingsPage::OnCancelRebinding() {
    if (_rebindingOperation)
        OnRebindingCancel();
}

void UIInputRebindingSettingsPage::OnSkipRebinding() {
    if (!_rebindingOperation)
        return;
    OnSkipCurrentBinding();
    if (InputAction* cancel = FindAction(_cancel)) {
        cancel->Disable();  // the same press must not also cancel
        // The operation is still there when its entry may not be skipped. The wait then goes on
        // and must remain cancellable.
        if (_rebindingOperation)
            cancel->Enable();
    }
}

void UIInputRebindingSettingsPage::OnSkipCurrentBinding() {
    if (_rebindingOperation && _interactiveRebindingOperationData &&
        _interactiveRebindingOperationData->RebindedCompositeData.IsSkippable)
        _rebindingOperation->Complete();  // with no control chosen
}

void UIInputRebindingSettingsPage::OnSingleRebindingComplete() {
    if (!_rebindingOperation || !_interactiveRebindingOperationData)
        return;
    // The choice and the binding index are read into locals because the operation is disposed of
    // further down.
    const std::optional<RebindingChosenControl> chosen = _rebindingOperation->SelectedControl();
    const InputRebindableComposite& entry = _interactiveRebindingOperationData->RebindedCompositeData;
    InputAction& action = *entry.PromptComposite.Action;
    const int target = _rebindingOperation->BindingIndex();
    // A control from the other scheme's devices is refused, and the cancel path takes its override
    // back. Cancelling also resets the operation data that `entry` refers to, so the method has to
    // return straight after it.
    if (chosen && !IsRebindedControlValid(chosen->device)) {
        OnRebindingCancel();
        return;
    }
    // No control means the player skipped: an empty override path leaves the binding without a
    // control.
    if (!chosen)
        action.SetBindingOverride(target, std::string());
    _interactiveRebindingOperationData->RebindedBinding.OldBinding = _rebindingOldBinding;
    _interactiveRebindingOperationData->RebindedBinding.NewBinding = ReadBindingPackage(action, target);
    // Choosing the control that was already bound ends like a cancel, with no clash check and no
    // new undo point.
    if (!_interactiveRebindingOperationData->RebindedBinding.IsRebindedBindingDifferent()) {
        OnRebindingCancel();
        return;
    }
    ClosePopup();
    DisposeOperation();
    OnAllRebindingsComplete();
}

void UIInputRebindingSettingsPage::DisposeOperation() {
    if (_rebindingOperation)
        _rebindingOperation->Dispose();
    _rebindingOperation.reset();
}

// The operation is disposed of before the undo text is loaded, so it is no longer active on the
// action while the overrides are put back. Also works when no operation was started.
void UIInputRebindingSettingsPage::OnRebindingCancel() {
    ClosePopup();
    DisposeOperation();
    RestoreBindingsFromJson(_tempPlayerMapRebindingsJson);
    Cleanup();
}

// At most the first two clashes are named. With three, the question shows two names, yet
// confirming it clears the third binding as well.
std::string UIInputRebindingSettingsPage::ClashNames(const std::vector<RebindConflictData>& conflicts) {
    std::string names;
    for (std::size_t i = 0; i < conflicts.size() && i < 2; ++i)
        if (conflicts[i].ConflictingUIAction != nullptr)
            names += (i > 0 ? ", " : "") + conflicts[i].ConflictingUIAction->ActionDisplayName();
    return names;
}

// Adds to the given list without emptying it, and the result tells whether the list holds
// anything. Pass an empty list, or older entries will count as clashes.
bool UIInputRebindingSettingsPage::HasConflictingAction(std::vector<RebindConflictData>& conflictData) const {
    if (!_interactiveRebindingOperationData)
        return false;
    for (const Ref<UIInputRebindableAction>& row : _uiRebindableActions) {
        RebindConflictData conflict;
        if (row && row->DoesActionConflictWithRebinding(*_interactiveRebindingOperationData, conflict))
            conflictData.push_back(conflict);
    }
    return !conflictData.empty();
}

void UIInputRebindingSettingsPage::OnAllRebindingsComplete() {
    std::shared_ptr<RebindOperationData> data = _interactiveRebindingOperationData;
    const InputPromptComposite& prompt = data->RebindedPrompt();
    // Built after the override was written, so the composite describes the new bindings when the
    // rows process the data.
    data->NewBindingsCompositeData =
        InputPromptComposite::Make(*prompt.Action, prompt.FirstBindingIndex, prompt.InputScheme);
    std::vector<RebindConflictData> conflicts;
    if (HasConflictingAction(conflicts)) {
        // The maps are still off from the trigger, and the player needs the UI input to answer the
        // question.
        ReenableActions();
        // The clashes are captured by copy because the answer comes after this method has
        // returned. The operation data stays set meanwhile, which marks the question as open for
        // both the confirm and the cancel handler.
        _duplicateBindingOverwritePopupContent->OnConfirmButtonClicked = [this, conflicts] {
            OnOverrideBindingConfirm(conflicts);
        };
        _duplicateBindingOverwritePopupContent->PopupDescriptionTextArguments = {FormatArgument(ClashNames(conflicts))};
        OpenPopup(_duplicateBindingOverwritePopupContent);
        return;
    }
    OnApplyBindingOverride(data);
    OnInteractiveRebindingCompleted();
}

// The new binding is applied first and the clashing ones are removed after it. Completion comes
// last, so the undo point it takes includes both steps.
void UIInputRebindingSettingsPage::OnOverrideBindingConfirm(const std::vector<RebindConflictData>& conflicts) {
    std::shared_ptr<RebindOperationData> data = _interactiveRebindingOperationData;
    if (!data)
        return;
    OnApplyBindingOverride(data);
    for (const RebindConflictData& conflict : conflicts)
        if (conflict.ConflictingUIAction != nullptr)
            conflict.ConflictingUIAction->RemoveBindingAtIndex(conflict.ConflictingBindingIndex);
    OnInteractiveRebindingCompleted();
}

void UIInputRebindingSettingsPage::OnOverwriteBindingsCancel() {
    if (!_interactiveRebindingOperationData)
        return;  // the question was answered already
    RestoreBindingsFromJson(_tempPlayerMapRebindingsJson);
    Cleanup();
}

// Every row gets the data, as a change to one action can affect what others show; the row that was
// rebound then gets its own confirmation in addition.
void UIInputRebindingSettingsPage::OnApplyBindingOverride(const std::shared_ptr<RebindOperationData>& data) {
    if (!data)
        return;
    for (const Ref<UIInputRebindableAction>& row : _uiRebindableActions)
        if (row)
            row->ProcessBindingsAfterRebindingOperation(*data);
    if (data->RebindedUIAction != nullptr)
        data->RebindedUIAction->OnModuleActionRebindingConfirmed(*data);
}

// Moves the undo point past the accepted change, so cancelling a later rebinding returns to this
// state and not to an earlier one. Nothing is saved here.
void UIInputRebindingSettingsPage::OnInteractiveRebindingCompleted() {
    Cleanup();
    _tempPlayerMapRebindingsJson = CurrentOverridesJson();
}

void UIInputRebindingSettingsPage::ReenableActions() {
    if (UIInputManager* input = Input())
        input->EnableUIContextActionMaps(true);
    _isRebindingDisabled = false;
}

// Shared end of cancelled and completed rebindings. Resetting the data makes a late answer from
// the overwrite popup harmless, and zeroing the listener ids lets the next trigger add its
// listeners again. Requests are refused until FinaliseCleanup.
void UIInputRebindingSettingsPage::Cleanup() {
    _interactiveRebindingOperationData.reset();
    _isRebindingDisabled = true;
    if (InputAction* cancel = FindAction(_cancel)) {
        if (_cancelListener != 0)
            cancel->RemoveListener(_cancelListener);
        cancel->Disable();
    }
    if (InputAction* skip = FindAction(_skip)) {
        if (_skipListener != 0)
            skip->RemoveListener(_skipListener);
        skip->Disable();
    }
    _cancelListener = _skipListener = 0;
    _cleanupRemaining = PostRebindingDelay;
}

// Reached from Update when the countdown runs out, or early from HideUI. Setting -1 keeps Update
// from finishing the same clean-up again.
void UIInputRebindingSettingsPage::FinaliseCleanup() {
    if (UIInputManager* input = Input())
        input->EnableUIContextActionMaps(true);
    _cleanupRemaining = -1;
    _isRebindingDisabled = false;
}

}  // namespace orvo
