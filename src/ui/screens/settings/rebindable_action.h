// One row of the input rebinding page: an action's name and, for the scheme being edited, one button per
// binding set showing its bindings and marking an invalid one. A click asks the page to rebind that set;
// removals and copies ordered by modules change the action here and are reported to the page.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/input/bound_controls.h"
#include "ui/framework/text/localized_string_ref.h"
#include "ui/screens/settings/rebinding_records.h"

namespace orvo {

class Label;
class LocalizedLabel;
class RectTransform;

class UIInputRebindableAction : public Behaviour, public IRebindableModule {
public:
    static constexpr const char* _inputTableId = "Input";
    static constexpr float kRowHeightPerEntry = 65.0f;

    /// Finds the action in the player map (throws std::logic_error naming a missing one), the label, the
    /// modules and the first prompt data.
    void Initialise() override;
    void PostInitialise() override { _rebindingModules.PostInitialise(); }
    void ProcessPromptData(const std::vector<InputPromptComposite>& kbm,
                           const std::vector<InputPromptComposite>& gamepad,
                           std::vector<InputRebindableComposite>& kbmOut,
                           std::vector<InputRebindableComposite>& gamepadOut) override;
    bool VerifyRebindingWithModule(const RebindOperationData& data) override {
        return _rebindingModules.VerifyRebindingWithModule(data);
    }
    void ProcessBindingsAfterRebindingOperation(const RebindOperationData& data) override {
        _rebindingModules.ProcessBindingsAfterRebindingOperation(data);
    }
    void OnModuleActionRebindingConfirmed(const RebindOperationData& data) override;
    /// Valid when the set has no rebindable package or that package has a binding; always decides.
    bool GetValidityOfComposite(const InputRebindableComposite& composite, bool& isValid) override;
    template <typename T>
    bool TryGetRebindingModule(T*& module) const {
        return _rebindingModules.TryGetRebindingModule(module);
    }

    LocalizedStringRef GetAssignedActionLocalizedString() const;
    /// The action's name in the selected language.
    std::string ActionDisplayName() const;
    void RetrievePromptData();
    void UpdateBindingIcons();
    void UpdateValidityOfBindings();
    void UpdatePromptDataAndBindingIcons();
    void SetControllerScheme();
    void SetKeyboardMouseContext();
    void SetGamepadScheme(bool isGamepad) { _isGamepadScheme = isGamepad; }
    bool IsGamepadScheme() const { return _isGamepadScheme; }
    void OnPlayerInputControlsChanged();
    void SetFirstCompositeBindingsSelected();

    /// A click on the prompt of the set starting at `firstBindingIndex`.
    void OnRebindingTriggered(int firstBindingIndex);
    const InputRebindableComposite* FindRebindableCompositeFromPrompt(int firstBindingIndex) const;
    const InputRebindableComposite* FindRebindableDataFromBindingIndex(int bindingIndex) const;

    void ApplyManualBindingOverride(int bindingIndex, const std::string& newPath);
    void ApplyManualBindingOverride(int bindingIndex, const InputBindingPackage& newBinding);
    void RemoveBindingAtIndex(int bindingIndex) { ApplyManualBindingOverride(bindingIndex, std::string()); }
    /// Records the change made at `bindingIndex` (old from the operation's set, new read now), redraws and
    /// reports it.
    void OnApplyBindingOverride(const std::shared_ptr<RebindOperationData>& operation, int bindingIndex);

    bool DoesActionConflictWithRebinding(const RebindOperationData& data, RebindConflictData& conflict);
    static bool DoesCompositeConflictWithRebinding(const InputRebindableComposite& composite,
                                                   const InputBindingPackage& rebindedBinding,
                                                   int& conflictingBindingIndex);

    InputAction* AssignedAction() const { return _assignedAction; }
    const std::vector<InputRebindableComposite>& KBMRebindableComposites() const { return _kbmRebindableComposites; }
    const std::vector<InputRebindableComposite>& GamepadRebindableComposites() const {
        return _gamepadRebindableComposites;
    }
    const std::vector<InputRebindableComposite>& CurrentComposites() const {
        return _isGamepadScheme ? _gamepadRebindableComposites : _kbmRebindableComposites;
    }
    /// What each shown prompt reads, and whether it is marked invalid (tests and pictures).
    std::vector<std::string> PromptTexts() const;
    std::vector<bool> PromptValidity() const { return _promptValidity; }

    Event<std::shared_ptr<RebindOperationData>> InteractiveRebindingTriggeredEvent;
    Event<std::shared_ptr<RebindOperationData>> ApplyBindingOverrideEvent;

    // Authored.
    std::string _actionReference;
    Ref<LocalizedLabel> _actionNameText;
    /// Where the prompts are made, from the inactive template: a button with a "Label" and an "Invalid" child.
    Ref<SceneObject> _promptContainer;
    Ref<SceneObject> _promptTemplate;
    std::vector<Ref<RebindingModule>> _modules;

protected:
    void OnDestroy() override;

private:
    void BuildPrompts();

    RebindingModulesCollection _rebindingModules;
    InputAction* _assignedAction = nullptr;
    std::vector<InputRebindableComposite> _kbmRebindableComposites;
    std::vector<InputRebindableComposite> _gamepadRebindableComposites;
    bool _isGamepadScheme = false;
    std::vector<Ref<SceneObject>> _prompts;
    std::vector<bool> _promptValidity;
    CompositeDisposable _promptClicks;

    ORVO_TYPE(UIInputRebindableAction, Behaviour);
};

}  // namespace orvo
