/*
 * Shows an action's bindings as clickable prompts and sends edits of them out as events.
 * Initialise resolves the action and gathers one composite list per scheme; CurrentComposites
 * selects the list that drawing, validity, lookups and conflict checks read, so only the scheme
 * being edited takes part. Clicks and manual overrides find their set by binding index and wrap it
 * in a RebindOperationData for one of the two events. Modules are asked first about prompt data,
 * validity and conflicts, and the rules here apply where they leave the matter open. Prompts,
 * validity flags and composites are matched by position, so they must be rebuilt together.
 */
#include "ui/screens/settings/rebindable_action.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/input/actions/input_action.h"
#include "engine/input/input_system.h"
#include "engine/loc/localization_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UIInputRebindableAction) {
    type.Field("actionReference", &UIInputRebindableAction::_actionReference)
        .Field("actionNameText", &UIInputRebindableAction::_actionNameText)
        .Field("promptContainer", &UIInputRebindableAction::_promptContainer)
        .Field("promptTemplate", &UIInputRebindableAction::_promptTemplate)
        .Field("rebindingModules", &UIInputRebindableAction::_modules);
}

// The order matters: the title and the prompt data both need the resolved action, and the modules
// must know this row before RetrievePromptData passes the data through them. Their PostInitialise
// comes last, once the composite lists have been through processing.
void UIInputRebindableAction::Initialise() {
    Ref<UIInputManager> input = UIInputManager::Instance();
    _assignedAction = input ? input->GetPlayerInputAction(_actionReference) : nullptr;
    if (_assignedAction == nullptr)
        throw std::logic_error("UIInputRebindableAction: the player map has no action \"" + _actionReference + "\"");
    if (_actionNameText)
        GetAssignedActionLocalizedString().ApplyTo(*_actionNameText);
    _rebindingModules._rebindingModules = _modules;
    _rebindingModules.Initialise(this);
    RetrievePromptData();
    _rebindingModules.PostInitialise();
}

// The entry key is built from the action's name, so an action named "Jump" looks up
// "Input_Action_Jump". Before the action is resolved, the authored reference takes the place of
// the name.
LocalizedStringRef UIInputRebindableAction::GetAssignedActionLocalizedString() const {
    return {_inputTableId, "Input_Action_" + (_assignedAction ? _assignedAction->Name() : _actionReference)};
}

std::string UIInputRebindableAction::ActionDisplayName() const {
    const LocalizedStringRef name = GetAssignedActionLocalizedString();
    return LocalizationSystem::Main().GetLocalizedString(name.TableReference, name.TableEntryReference);
}

// Both schemes are gathered whichever one is shown, which lets a scheme switch redraw without
// asking the input manager for prompt data again.
void UIInputRebindableAction::RetrievePromptData() {
    Ref<UIInputManager> input = UIInputManager::Instance();
    if (!input || _assignedAction == nullptr)
        return;
    const auto kbm = GetCompositePromptDataOfAction(*input, *_assignedAction,
                                                    UIInputManager::InputSchemeType::KeyboardMouse);
    const auto gamepad = GetCompositePromptDataOfAction(*input, *_assignedAction,
                                                        UIInputManager::InputSchemeType::Gamepad);
    ProcessPromptData(kbm, gamepad, _kbmRebindableComposites, _gamepadRebindableComposites);
}

void UIInputRebindableAction::ProcessPromptData(const std::vector<InputPromptComposite>& kbm,
                                                const std::vector<InputPromptComposite>& gamepad,
                                                std::vector<InputRebindableComposite>& kbmOut,
                                                std::vector<InputRebindableComposite>& gamepadOut) {
    // Modules get the first chance to fill the lists. The fallback is decided per scheme: if they
    // fill the keyboard list and leave the gamepad list empty, only the gamepad list receives one
    // plain entry per composite.
    _rebindingModules.ProcessPromptData(kbm, gamepad, kbmOut, gamepadOut);
    if (kbmOut.empty())
        for (const InputPromptComposite& composite : kbm)
            kbmOut.emplace_back(composite);
    if (gamepadOut.empty())
        for (const InputPromptComposite& composite : gamepad)
            gamepadOut.emplace_back(composite);
}

void UIInputRebindableAction::OnModuleActionRebindingConfirmed(const RebindOperationData& data) {
    _rebindingModules.OnModuleActionRebindingConfirmed(data);
    UpdatePromptDataAndBindingIcons();
}

bool UIInputRebindableAction::GetValidityOfComposite(const InputRebindableComposite& composite, bool& isValid) {
    const InputBindingPackage* package = composite.RebindablePackage();
    // A negative index means there is nothing to rebind, which counts as valid. With an index of 0
    // or more, a package that is null or has no binding makes the set invalid.
    isValid = composite.RebindableBindingPackageIndex < 0 || (package != nullptr && package->HasBindingAssigned);
    return true;
}

void UIInputRebindableAction::UpdatePromptDataAndBindingIcons() {
    RetrievePromptData();
    UpdateBindingIcons();
}

void UIInputRebindableAction::BuildPrompts() {
    // The click wiring belongs to the prompts destroyed below, so it is released first.
    _promptClicks.Clear();
    // A redraw keeps the controller's selection on the prompt in the same place.
    Ref<UIInputManager> input = UIInputManager::Instance();
    // The selection is kept as a position because the selected object itself is about to be
    // destroyed. It has to be read before that happens.
    std::optional<size_t> selected;
    for (size_t i = 0; i < _prompts.size(); ++i)
        if (_prompts[i] && input && input->IsSelectedGameObject(_prompts[i].Get()))
            selected = i;
    for (Ref<SceneObject>& prompt : _prompts)
        if (prompt)
            SceneManager::Main().Destroy(*prompt);
    _prompts.clear();
    if (!_promptTemplate || !_promptContainer)
        return;
    for (const InputRebindableComposite& entry : CurrentComposites()) {
        Ref<SceneObject> prompt = SceneManager::Main().Instantiate(*_promptTemplate, _promptContainer.Get());
        prompt->SetActive(true);
        std::vector<std::string> names;
        // Only assigned packages that must be pressed are named, so a set with "Shift" and "K"
        // reads "Shift + K". If none qualifies, the label shows "-".
        for (const InputBindingPackage& package : entry.PromptComposite.BindingPackages)
            if (package.MustBePressed && package.HasBindingAssigned)
                names.push_back(ReadableControlName(package.EffectivePath));
        std::string text;
        for (const std::string& name : names)
            text += (text.empty() ? "" : " + ") + name;
        if (SceneObject* label = prompt->FindChild("Label"))
            if (auto* component = label->GetComponent<Label>())
                component->SetText(text.empty() ? "-" : text);
        // The click captures the binding index rather than the entry, and the set is looked up
        // when the click arrives. A reference into the composite list could dangle once that list
        // is rebuilt.
        const int first = entry.PromptComposite.FirstBindingIndex;
        _promptClicks.Add(UIClickWiring::Wire(*prompt, [this, first] { OnRebindingTriggered(first); }));
        _prompts.push_back(prompt);
    }
    // The position is limited to the new count: if the third of three prompts was selected and two
    // remain, min(2, 1) selects the second. No null test of input is needed, since selected is
    // only set when input exists.
    if (selected && !_prompts.empty())
        input->SetSelectedGameObject(_prompts[std::min(*selected, _prompts.size() - 1)].Get());
}

// Prompts without a "Label" child or Label component add nothing, so the result can be shorter
// than the number of prompts.
std::vector<std::string> UIInputRebindableAction::PromptTexts() const {
    std::vector<std::string> texts;
    for (const Ref<SceneObject>& prompt : _prompts)
        if (prompt)
            if (SceneObject* label = prompt->FindChild("Label"))
                if (auto* component = label->GetComponent<Label>())
                    texts.push_back(component->Text());
    return texts;
}

void UIInputRebindableAction::UpdateBindingIcons() {
    const auto& list = CurrentComposites();
    // A row with no sets in the current scheme is hidden, and it is shown again when a later call
    // finds some.
    GetSceneObject().SetActive(!list.empty());
    if (list.empty())
        return;
    BuildPrompts();
    // The row grows with its sets: two sets give 2 * 65 = 130 units. The height goes to the rect
    // itself and to the layout element, so that a parent layout reading the preferred height
    // agrees with it.
    const float height = kRowHeightPerEntry * static_cast<float>(list.size());
    if (auto* rect = GetSceneObject().GetComponent<RectTransform>())
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
    if (auto* layout = GetSceneObject().GetComponent<LayoutElement>())
        layout->preferredHeight = height;
    // Runs after BuildPrompts because the invalid marks are set on the prompts just created.
    UpdateValidityOfBindings();
}

void UIInputRebindableAction::UpdateValidityOfBindings() {
    const auto& list = CurrentComposites();
    _promptValidity.assign(list.size(), true);
    for (std::size_t i = 0; i < list.size(); ++i) {
        bool valid = false;
        // A false return means that no module decided, and only then does the row's own rule
        // apply. The outcome is stored even when there is no prompt or "Invalid" child to show it.
        if (!_rebindingModules.GetValidityOfComposite(list[i], valid))
            GetValidityOfComposite(list[i], valid);
        _promptValidity[i] = valid;
        if (i < _prompts.size() && _prompts[i])
            if (SceneObject* icon = _prompts[i]->FindChild("Invalid"))
                icon->SetActive(!valid);
    }
}

void UIInputRebindableAction::SetControllerScheme() {
    _isGamepadScheme = true;
    UpdateBindingIcons();
}

void UIInputRebindableAction::SetKeyboardMouseContext() {
    _isGamepadScheme = false;
    UpdateBindingIcons();
}

void UIInputRebindableAction::OnPlayerInputControlsChanged() {
    // Packages hold paths, not resolved controls: redrawing reads the devices present now.
    UpdateBindingIcons();
}

void UIInputRebindableAction::SetFirstCompositeBindingsSelected() {
    Ref<UIInputManager> input = UIInputManager::Instance();
    if (input && !_prompts.empty() && _prompts.front())
        input->SetSelectedGameObject(_prompts.front().Get());
}

namespace {
bool GamepadConnected() {
    InputSystem* system = InputSystem::Main();
    if (system == nullptr)
        return false;
    for (const auto& device : system->Devices())
        if (device && device->Kind() == DeviceKind::Gamepad && device->IsConnected())
            return true;
    return false;
}
}  // namespace

void UIInputRebindableAction::OnRebindingTriggered(int firstBindingIndex) {
    // Without a connected gamepad there is no gamepad control to press, so the click is dropped
    // before anyone is asked to wait for one.
    if (_isGamepadScheme && !GamepadConnected())
        return;
    const InputRebindableComposite* entry = FindRebindableCompositeFromPrompt(firstBindingIndex);
    if (entry == nullptr || InteractiveRebindingTriggeredEvent.ListenerCount() == 0)
        return;
    InteractiveRebindingTriggeredEvent.Invoke(std::make_shared<RebindOperationData>(this, *entry));
}

// Matches only the first index of a set, which is what a prompt's click carries. The pointer
// refers into the current list and must not be kept across a change of that list.
const InputRebindableComposite* UIInputRebindableAction::FindRebindableCompositeFromPrompt(int firstBindingIndex) const {
    for (const InputRebindableComposite& entry : CurrentComposites())
        if (entry.PromptComposite.FirstBindingIndex == firstBindingIndex)
            return &entry;
    return nullptr;
}

// Accepts any index within the set, both ends included: for a set spanning 3 to 5, index 4 finds
// it here but not in FindRebindableCompositeFromPrompt.
const InputRebindableComposite* UIInputRebindableAction::FindRebindableDataFromBindingIndex(int bindingIndex) const {
    for (const InputRebindableComposite& entry : CurrentComposites())
        if (bindingIndex >= entry.PromptComposite.FirstBindingIndex &&
            bindingIndex <= entry.PromptComposite.LastBindingIndex)
            return &entry;
    return nullptr;
}

// An index outside the current scheme's sets changes nothing and raises no event. The operation is
// created before the override, so its set still describes the old binding when
// OnApplyBindingOverride looks for it.
void UIInputRebindableAction::ApplyManualBindingOverride(int bindingIndex, const std::string& newPath) {
    const InputRebindableComposite* entry = FindRebindableDataFromBindingIndex(bindingIndex);
    if (entry == nullptr || _assignedAction == nullptr)
        return;
    auto operation = std::make_shared<RebindOperationData>(this, *entry);
    _assignedAction->SetBindingOverride(bindingIndex, newPath);
    OnApplyBindingOverride(operation, bindingIndex);
}

void UIInputRebindableAction::ApplyManualBindingOverride(int bindingIndex, const InputBindingPackage& newBinding) {
    const InputRebindableComposite* entry = FindRebindableDataFromBindingIndex(bindingIndex);
    if (entry == nullptr || _assignedAction == nullptr)
        return;
    auto operation = std::make_shared<RebindOperationData>(this, *entry);
    ApplyWholeBindingOverride(*_assignedAction, bindingIndex, newBinding);
    OnApplyBindingOverride(operation, bindingIndex);
}

void UIInputRebindableAction::OnApplyBindingOverride(const std::shared_ptr<RebindOperationData>& operation,
                                                     int bindingIndex) {
    // The old binding is taken before the redraw gathers prompt data again. If no package has this
    // index, OldBinding is left as it was.
    for (const InputBindingPackage& package : operation->RebindedPrompt().BindingPackages)
        if (package.BindingIndex == bindingIndex) {
            operation->RebindedBinding.OldBinding = package;
            break;
        }
    operation->RebindedBinding.NewBinding = ReadBindingPackage(*_assignedAction, bindingIndex, false);
    // The redraw precedes the event, so listeners run after this row's prompts have been rebuilt.
    UpdatePromptDataAndBindingIcons();
    if (ApplyBindingOverrideEvent.ListenerCount() > 0)
        ApplyBindingOverrideEvent.Invoke(operation);
}

bool UIInputRebindableAction::DoesActionConflictWithRebinding(const RebindOperationData& data,
                                                              RebindConflictData& conflict) {
    // A module that accepts the rebinding settles the matter for the row, and no set is compared.
    if (VerifyRebindingWithModule(data))
        return false;
    for (const InputRebindableComposite& entry : CurrentComposites()) {
        // Both parts are needed: binding indices count within one action, so a set of another
        // action can start at the same index and must still be checked.
        if (entry.PromptComposite.Action == data.RebindedPrompt().Action &&
            entry.PromptComposite.FirstBindingIndex == data.RebindedPrompt().FirstBindingIndex)
            continue;  // the set being rebound
        int index = -1;
        if (DoesCompositeConflictWithRebinding(entry, data.RebindedBinding.NewBinding, index)) {
            conflict = {this, index};
            return true;
        }
    }
    return false;
}

// Only the set's rebindable package is compared. An unassigned binding on either side never
// conflicts, so clearing several bindings is allowed; the index stays -1 unless a conflict is
// found.
bool UIInputRebindableAction::DoesCompositeConflictWithRebinding(const InputRebindableComposite& composite,
                                                                 const InputBindingPackage& rebindedBinding,
                                                                 int& conflictingBindingIndex) {
    conflictingBindingIndex = -1;
    if (!rebindedBinding.HasBindingAssigned)
        return false;
    const InputBindingPackage* package = composite.RebindablePackage();
    if (package == nullptr || !package->HasBindingAssigned || !SameBindingPackage(*package, rebindedBinding))
        return false;
    conflictingBindingIndex = package->BindingIndex;
    return true;
}

void UIInputRebindableAction::OnDestroy() {
    Behaviour::OnDestroy();
    // The click handlers capture this row, so they are released when it is destroyed.
    _promptClicks.Dispose();
}

}  // namespace orvo
