// What the input rebinding page works with: a binding set as the player rebinds it, one change in progress,
// a clash with another action, and the contract shared by a row, its module collection and every module.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/input/input_prompts.h"

namespace orvo {

class UIInputRebindableAction;

/// Makes `from`'s binding (path, interactions and processors) the override of `action`'s binding at `index`.
void ApplyWholeBindingOverride(InputAction& action, int index, const InputBindingPackage& from);

/// Equal packages: both unassigned, or both assigned to the same effective path.
bool SameBindingPackage(const InputBindingPackage& a, const InputBindingPackage& b);
/// The binding at `bindingIndex` of `action` as it is now.
InputBindingPackage ReadBindingPackage(InputAction& action, int bindingIndex, bool mustBePressed = true);

/// One binding set of an action as the player rebinds it: which of its packages the player changes.
struct InputRebindableComposite {
    InputPromptComposite PromptComposite;
    /// -1 when the set cannot be rebound.
    int RebindableBindingPackageIndex = -1;
    bool IsSkippable = false;

    InputRebindableComposite() = default;
    /// The standard form for the set's composite type.
    explicit InputRebindableComposite(InputPromptComposite composite);
    /// An explicit package that the skip input may leave empty.
    InputRebindableComposite(InputPromptComposite composite, int packageIndex);

    const InputBindingPackage* RebindablePackage() const;
    /// The action's binding index of the rebindable package; -1 when none.
    int RebindableBindingIndex() const;
};

struct RebindOperationData {
    struct RebindedBindingData {
        InputBindingPackage OldBinding;
        InputBindingPackage NewBinding;
        bool IsRebindedBindingDifferent() const { return !SameBindingPackage(OldBinding, NewBinding); }
    };

    RebindOperationData(UIInputRebindableAction* row, InputRebindableComposite composite)
        : RebindedUIAction(row), RebindedCompositeData(std::move(composite)) {}

    UIInputRebindableAction* RebindedUIAction = nullptr;
    InputRebindableComposite RebindedCompositeData;
    RebindedBindingData RebindedBinding;
    std::optional<InputPromptComposite> NewBindingsCompositeData;
    const InputPromptComposite& RebindedPrompt() const { return RebindedCompositeData.PromptComposite; }
};

struct RebindConflictData {
    UIInputRebindableAction* ConflictingUIAction = nullptr;
    int ConflictingBindingIndex = -1;
};

class RebindingModule;

/// What a row, its collection and each module answer.
class IRebindableModule {
public:
    virtual ~IRebindableModule() = default;
    virtual void Initialise() {}
    /// Builds the rebindable lists from the action's prompt composites; a list left empty is not built here.
    virtual void ProcessPromptData(const std::vector<InputPromptComposite>& kbm,
                                   const std::vector<InputPromptComposite>& gamepad,
                                   std::vector<InputRebindableComposite>& kbmOut,
                                   std::vector<InputRebindableComposite>& gamepadOut) {}
    virtual void PostInitialise() {}
    /// True when a module allows the change although it would clash with this action's bindings.
    virtual bool VerifyRebindingWithModule(const RebindOperationData&) { return false; }
    virtual void ProcessBindingsAfterRebindingOperation(const RebindOperationData&) {}
    virtual void OnModuleActionRebindingConfirmed(const RebindOperationData&) {}
    /// True when the module decides the set's validity, given in `isValid`.
    virtual bool GetValidityOfComposite(const InputRebindableComposite&, bool& isValid) {
        isValid = false;
        return false;
    }
};

/// The base of every module: a component beside its row.
class RebindingModule : public Behaviour, public IRebindableModule {
public:
    void Initialise(UIInputRebindableAction* moduleAction) {
        _moduleAction = moduleAction;
        Initialise();
    }
    using IRebindableModule::Initialise;
    UIInputRebindableAction* ModuleAction() const { return _moduleAction; }

protected:
    UIInputRebindableAction* _moduleAction = nullptr;

    ORVO_TYPE(RebindingModule, Behaviour);
};

/// A row's modules, asked in list order.
class RebindingModulesCollection : public IRebindableModule {
public:
    void Initialise(UIInputRebindableAction* owner);
    void Initialise() override;
    void PostInitialise() override;
    void ProcessPromptData(const std::vector<InputPromptComposite>& kbm,
                           const std::vector<InputPromptComposite>& gamepad,
                           std::vector<InputRebindableComposite>& kbmOut,
                           std::vector<InputRebindableComposite>& gamepadOut) override;
    bool VerifyRebindingWithModule(const RebindOperationData& data) override;
    void ProcessBindingsAfterRebindingOperation(const RebindOperationData& data) override;
    void OnModuleActionRebindingConfirmed(const RebindOperationData& data) override;
    bool GetValidityOfComposite(const InputRebindableComposite& composite, bool& isValid) override;

    template <typename T>
    bool TryGetRebindingModule(T*& module) const {
        for (const Ref<RebindingModule>& candidate : _rebindingModules)
            if (auto* found = dynamic_cast<T*>(candidate.Get())) {
                module = found;
                return true;
            }
        module = nullptr;
        return false;
    }

    std::vector<Ref<RebindingModule>> _rebindingModules;

private:
    UIInputRebindableAction* _moduleAction = nullptr;
};

}  // namespace orvo
