/*
 * Compares, reads and copies single bindings, pairs a binding set with the one package that a row
 * may change, and passes rebinding events on to a row's modules in list order. The collection
 * merges the modules' answers by the kind of call: notifications reach every module, prompt data
 * takes the first non-empty list for each scheme, and permission and validity questions stop at
 * the first module that returns true. The owner has to be given to Initialise first, since it is
 * stored and handed to each module.
 */
#include "ui/screens/settings/rebinding_records.h"

#include "engine/input/actions/input_action.h"

namespace orvo {

ORVO_REGISTER(RebindingModule) {}

// Unassigned packages are equal whatever else they hold, and assigned ones are compared by
// effective path alone. The action and index are ignored, which is what lets bindings of different
// actions be matched.
bool SameBindingPackage(const InputBindingPackage& a, const InputBindingPackage& b) {
    if (a.HasBindingAssigned != b.HasBindingAssigned)
        return false;
    return !a.HasBindingAssigned || a.EffectivePath == b.EffectivePath;
}

void ApplyWholeBindingOverride(InputAction& action, int index, const InputBindingPackage& from) {
    // These stay unset when `from` doesn't lead to an existing binding, and then only the path is
    // known. Otherwise the source's interactions and processors travel with the path.
    std::optional<std::string> interactions, processors;
    if (from.Action != nullptr && from.BindingIndex >= 0 &&
        from.BindingIndex < static_cast<int>(from.Action->Bindings().size())) {
        const InputBinding& source = from.Action->Bindings()[static_cast<std::size_t>(from.BindingIndex)];
        interactions = source.EffectiveInteractions();
        processors = source.EffectiveProcessors();
    }
    // `index` counts in the target action, while `from.BindingIndex` counts in the source action;
    // the two must not be swapped.
    action.SetBindingOverride(index, from.EffectivePath, interactions, processors);
}

InputBindingPackage ReadBindingPackage(InputAction& action, int bindingIndex, bool mustBePressed) {
    // An index outside the action's list, negative ones included, makes `at` throw
    // std::out_of_range.
    const InputBinding& binding = action.Bindings().at(static_cast<std::size_t>(bindingIndex));
    // An empty effective path is what counts as unassigned.
    return {&action, bindingIndex, binding.EffectivePath(), !binding.EffectivePath().empty(), mustBePressed};
}

InputRebindableComposite::InputRebindableComposite(InputPromptComposite composite)
    : PromptComposite(std::move(composite)) {
    // Modifiers come before the button they modify, so the rebindable part follows them: index 0
    // without modifiers, 1 after one, 2 after two.
    switch (PromptComposite.CompositeType) {
        case InputCompositeType::None: RebindableBindingPackageIndex = 0; break;
        case InputCompositeType::OneModifier: RebindableBindingPackageIndex = 1; break;
        case InputCompositeType::TwoModifiers: RebindableBindingPackageIndex = 2; break;
        case InputCompositeType::OrvoModifier:
            RebindableBindingPackageIndex = 4;
            // Package 0 is read afresh with `mustBePressed` false, in this record's own copy of
            // the set.
            if (!PromptComposite.BindingPackages.empty() && PromptComposite.Action != nullptr)
                PromptComposite.BindingPackages[0] = ReadBindingPackage(
                    *PromptComposite.Action, PromptComposite.BindingPackages[0].BindingIndex, false);
            break;
        // Index 4 comes right after the four directions.
        case InputCompositeType::VectorWithModifier: RebindableBindingPackageIndex = 4; break;
        default: RebindableBindingPackageIndex = -1; break;
    }
    if (RebindableBindingPackageIndex >= static_cast<int>(PromptComposite.BindingPackages.size()))
        RebindableBindingPackageIndex = -1;  // a set with fewer parts than its kind has no rebindable one
}

// The index is stored unchecked; RebindablePackage tests the range on each read.
InputRebindableComposite::InputRebindableComposite(InputPromptComposite composite, int packageIndex)
    : PromptComposite(std::move(composite)), RebindableBindingPackageIndex(packageIndex), IsSkippable(true) {}

// The pointer leads into this record, so it must not outlive it. Null means that there is no
// rebindable part.
const InputBindingPackage* InputRebindableComposite::RebindablePackage() const {
    if (RebindableBindingPackageIndex < 0 ||
        RebindableBindingPackageIndex >= static_cast<int>(PromptComposite.BindingPackages.size()))
        return nullptr;
    return &PromptComposite.BindingPackages[static_cast<std::size_t>(RebindableBindingPackageIndex)];
}

int InputRebindableComposite::RebindableBindingIndex() const {
    const InputBindingPackage* package = RebindablePackage();
    return package != nullptr ? package->BindingIndex : -1;
}

// The owner is stored first because the overload without arguments passes it on, and can be called
// again later for the same owner.
void RebindingModulesCollection::Initialise(UIInputRebindableAction* owner) {
    _moduleAction = owner;
    Initialise();
}

void RebindingModulesCollection::Initialise() {
    for (const Ref<RebindingModule>& module : _rebindingModules)
        if (module)
            module->Initialise(_moduleAction);
}

void RebindingModulesCollection::PostInitialise() {
    for (const Ref<RebindingModule>& module : _rebindingModules)
        if (module)
            module->PostInitialise();
}

void RebindingModulesCollection::ProcessPromptData(const std::vector<InputPromptComposite>& kbm,
                                                   const std::vector<InputPromptComposite>& gamepad,
                                                   std::vector<InputRebindableComposite>& kbmOut,
                                                   std::vector<InputRebindableComposite>& gamepadOut) {
    kbmOut.clear();
    gamepadOut.clear();
    for (const Ref<RebindingModule>& module : _rebindingModules) {
        if (!module)
            continue;
        // Fresh lists for each module keep their results apart. If the first module fills only the
        // gamepad list and the second fills both, the gamepad sets come from the first and the
        // keyboard sets from the second. Later modules are still called once both lists are
        // filled, as a module may record state of its own here.
        std::vector<InputRebindableComposite> kbmList, gamepadList;
        module->ProcessPromptData(kbm, gamepad, kbmList, gamepadList);
        if (kbmOut.empty() && !kbmList.empty())
            kbmOut = std::move(kbmList);
        if (gamepadOut.empty() && !gamepadList.empty())
            gamepadOut = std::move(gamepadList);
    }
}

bool RebindingModulesCollection::VerifyRebindingWithModule(const RebindOperationData& data) {
    for (const Ref<RebindingModule>& module : _rebindingModules)
        if (module && module->VerifyRebindingWithModule(data))
            return true;
    return false;
}

void RebindingModulesCollection::ProcessBindingsAfterRebindingOperation(const RebindOperationData& data) {
    for (const Ref<RebindingModule>& module : _rebindingModules)
        if (module)
            module->ProcessBindingsAfterRebindingOperation(data);
}

// Modules run in list order, so a later one works on bindings that earlier ones may already have
// changed.
void RebindingModulesCollection::OnModuleActionRebindingConfirmed(const RebindOperationData& data) {
    for (const Ref<RebindingModule>& module : _rebindingModules)
        if (module)
            module->OnModuleActionRebindingConfirmed(data);
}

bool RebindingModulesCollection::GetValidityOfComposite(const InputRebindableComposite& composite, bool& isValid) {
    // Covers an empty collection. A module may set `isValid` and still return false, so the value
    // counts only when this method returns true.
    isValid = false;
    for (const Ref<RebindingModule>& module : _rebindingModules)
        if (module && module->GetValidityOfComposite(composite, isValid))
            return true;
    return false;
}

}  // namespace orvo
