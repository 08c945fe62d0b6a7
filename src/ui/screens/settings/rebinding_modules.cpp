/*
 * Implements the modules a rebinding row carries: they let chosen rows share bindings, pick the
 * binding sets a row offers, mirror a new binding into related actions and judge whether a set is
 * valid. Initialise looks up input actions by name and caches prompt data, binding indices or
 * another row's module; the later callbacks work from those caches, so it has to run first. Once a
 * binding changes, the callbacks receive the old and new binding, find the target by a cached
 * index or by comparing contents, and write to it through its BindingIndex.
 */
#include "ui/screens/settings/rebinding_modules.h"

#include <algorithm>

#include "engine/input/actions/input_action.h"

namespace orvo {

ORVO_REGISTER(RebindingMutuallyExclusiveModule) {
    type.Field("exclusiveWithActions", &RebindingMutuallyExclusiveModule::_exclusiveWithActions);
}
ORVO_REGISTER(RebindingOrvoModifierDirectionalModule) {
    type.Field("directionalActionReference", &RebindingOrvoModifierDirectionalModule::_directionalActionReference);
}
ORVO_REGISTER(RebindingDirectionalsValidatorModule) {
    type.Field("directionalModules", &RebindingDirectionalsValidatorModule::_directionalModules);
}
ORVO_REGISTER(RebindingVector2DirectionComponentModule) {
    type.Field("completeVector2Action", &RebindingVector2DirectionComponentModule::_completeVector2Action)
        .Field("compositeType", &RebindingVector2DirectionComponentModule::_compositeType);
}
ORVO_REGISTER(RebindingVector2ModifierComponentModule) {
    type.Field("matchedToActionReference", &RebindingVector2ModifierComponentModule::_matchedToActionReference);
}
ORVO_REGISTER(RebindingOrvoModifierConflictResolutionModule) {
    type.Field("vector2ModifierComponentAction",
               &RebindingOrvoModifierConflictResolutionModule::_vector2ModifierComponentAction);
}

namespace {

// Gives null when there is no input manager. Modules store the result as a borrowed pointer, so
// each use of a stored action has to allow for null.
InputAction* PlayerAction(const std::string& name) {
    Ref<UIInputManager> input = UIInputManager::Instance();
    return input ? input->GetPlayerInputAction(name) : nullptr;
}

// A missing manager or a null action gives an empty list, so callers can loop over the result
// without testing the action themselves.
std::vector<InputPromptComposite> GamepadPrompts(InputAction* action) {
    Ref<UIInputManager> input = UIInputManager::Instance();
    if (!input || action == nullptr)
        return {};
    return GetCompositePromptDataOfAction(*input, *action, UIInputManager::InputSchemeType::Gamepad);
}

// The pointer leads into `composite`, so it lasts only as long as that object and its unchanged
// package list. With five packages, position 4 gives the last one, while 5 and -1 give null.
const InputBindingPackage* PackageAt(const InputPromptComposite& composite, int position) {
    if (position < 0 || position >= static_cast<int>(composite.BindingPackages.size()))
        return nullptr;
    return &composite.BindingPackages[static_cast<std::size_t>(position)];
}

const InputBindingPackage* MainPackage(const InputPromptComposite& composite) {
    return PackageAt(composite, composite.MainBindingPackage);
}

/// The first of the unpressed-modifier packages (1 to 3) equal to `binding`.
const InputBindingPackage* FirstUnpressedEqualTo(const InputPromptComposite& composite,
                                                 const InputBindingPackage& binding) {
    // Two unassigned packages count as equal, so an unassigned `binding` finds the first empty
    // slot: with slot 1 bound and slots 2 and 3 empty, the result is slot 2. PackageAt covers sets
    // that are too short to have all three slots.
    for (int i = OrvoModifierParts::UnpressedModifierFirstIndex; i <= OrvoModifierParts::UnpressedModifierLastIndex; ++i)
        if (const InputBindingPackage* package = PackageAt(composite, i); package && SameBindingPackage(*package, binding))
            return package;
    return nullptr;
}

// Turns an index into the action's binding list into a place within this set. If the packages
// carry binding indices 10 to 14, index 12 gives 2; an index that no package carries gives -1.
int PositionInComposite(const InputPromptComposite& composite, int bindingIndex) {
    for (std::size_t i = 0; i < composite.BindingPackages.size(); ++i)
        if (composite.BindingPackages[i].BindingIndex == bindingIndex)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

// --- mutual exclusion ---

bool RebindingMutuallyExclusiveModule::VerifyRebindingWithModule(const RebindOperationData& data) {
    // The row tested is the one being changed. True means this row accepts sharing a binding with
    // it.
    return IsMutuallyExclusiveWithUIBinding(data.RebindedUIAction);
}

// Compares row identity and looks only at this module's own list, so the relation is one-way: the
// other row has to list this one for its own check to succeed.
bool RebindingMutuallyExclusiveModule::IsMutuallyExclusiveWithUIBinding(const UIInputRebindableAction* row) const {
    return std::any_of(_exclusiveWithActions.begin(), _exclusiveWithActions.end(),
                       [row](const Ref<UIInputRebindableAction>& listed) { return listed.Get() == row; });
}

std::vector<InputBindingPackage> RebindingMutuallyExclusiveModule::GetMutuallyExclusiveBindings(
    UIInputManager::InputSchemeType scheme) const {
    Ref<UIInputManager> input = UIInputManager::Instance();
    // Without a manager the scheme is taken as given. The test below then leaves only the two
    // schemes for which rows keep separate lists.
    const auto concrete = input ? input->GetConcreteInputSchemeType(scheme) : scheme;
    std::vector<InputBindingPackage> bindings;
    if (concrete != UIInputManager::InputSchemeType::KeyboardMouse &&
        concrete != UIInputManager::InputSchemeType::Gamepad)
        return bindings;
    for (const Ref<UIInputRebindableAction>& row : _exclusiveWithActions) {
        if (!row)
            continue;
        const auto& list = concrete == UIInputManager::InputSchemeType::KeyboardMouse
                               ? row->KBMRebindableComposites()
                               : row->GamepadRebindableComposites();
        // Packages are copied, so the result doesn't depend on the rows' lists afterwards.
        // Unassigned ones are copied too, which means a caller comparing an unassigned binding
        // against the result can get a match.
        for (const InputRebindableComposite& entry : list)
            if (const InputBindingPackage* package = entry.RebindablePackage())
                bindings.push_back(*package);
    }
    return bindings;
}

// --- the directional package ---

void RebindingOrvoModifierDirectionalModule::Initialise() {
    // The lookup has to come first, because the composite is read from the action it finds.
    _directionalAction = PlayerAction(_directionalActionReference);
    RetrieveDirectionalComposite();
}

// Takes a snapshot of the first gamepad set. Resetting it first keeps an old set from surviving
// when the action has none now. The snapshot doesn't follow later changes, so it has to be read
// again before its contents are compared.
void RebindingOrvoModifierDirectionalModule::RetrieveDirectionalComposite() {
    auto prompts = GamepadPrompts(_directionalAction);
    _gamepadDirectionalPromptComposite.reset();
    if (!prompts.empty())
        _gamepadDirectionalPromptComposite = prompts.front();
}

// Offers every modifier set of the gamepad and drops sets of other kinds. The keyboard output
// stays empty, which lets the collection take that list from another module.
void RebindingOrvoModifierDirectionalModule::ProcessPromptData(const std::vector<InputPromptComposite>&,
                                                               const std::vector<InputPromptComposite>& gamepad,
                                                               std::vector<InputRebindableComposite>&,
                                                               std::vector<InputRebindableComposite>& gamepadOut) {
    const InputBindingPackage* directionalMain =
        _gamepadDirectionalPromptComposite ? MainPackage(*_gamepadDirectionalPromptComposite) : nullptr;
    for (const InputPromptComposite& composite : gamepad) {
        if (composite.CompositeType != InputCompositeType::OrvoModifier)
            continue;
        const InputBindingPackage* main = MainPackage(composite);
        // The main button decides which package the row offers. If it equals the directional
        // action's main button, the pressed modifier becomes the rebindable part and the
        // two-argument constructor marks the set skippable; otherwise the constructor picks the
        // part from the kind of set.
        if (directionalMain != nullptr && main != nullptr && SameBindingPackage(*main, *directionalMain)) {
            gamepadOut.emplace_back(composite, OrvoModifierParts::PressedModifierIndex);
            // Keeps a copy for RebindingDirectionalsValidatorModule, which asks other rows'
            // modules for it. If several sets match, the last one is kept.
            _directionalRebindableComposite = gamepadOut.back();
        } else {
            gamepadOut.emplace_back(composite);
        }
    }
}

void RebindingOrvoModifierDirectionalModule::OnModuleActionRebindingConfirmed(const RebindOperationData& data) {
    // Read again before the comparison below, since the directional action may have been rebound
    // after the previous snapshot.
    RetrieveDirectionalComposite();
    if (data.RebindedCompositeData.RebindableBindingPackageIndex != OrvoModifierParts::PressedModifierIndex ||
        !_gamepadDirectionalPromptComposite || _directionalAction == nullptr)
        return;
    const InputBindingPackage& oldBinding = data.RebindedBinding.OldBinding;
    const InputBindingPackage& newBinding = data.RebindedBinding.NewBinding;
    const auto& packages = _gamepadDirectionalPromptComposite->BindingPackages;
    // With an assigned old binding the whole set is searched, because its path is enough to tell
    // the packages apart.
    int first = 0, last = static_cast<int>(packages.size()) - 1;
    // An unassigned old binding equals every empty package, so the search is limited to the role
    // that was changed. If the row filled its position 0 while the directional set has packages 0
    // and 2 empty, only package 0 is considered; a change at another position looks only at the
    // unpressed slots. Without this the new button could land in a slot of the wrong role.
    if (!oldBinding.HasBindingAssigned) {
        const bool atPressed = PositionInComposite(data.RebindedPrompt(), newBinding.BindingIndex) == 0;
        first = atPressed ? 0 : OrvoModifierParts::UnpressedModifierFirstIndex;
        last = atPressed ? 0 : OrvoModifierParts::UnpressedModifierLastIndex;
    }
    // Stops after the first match, so one change rewrites at most one package. The size test is
    // needed because the narrowed range is fixed and may reach past the end of a short set.
    for (int i = first; i <= last && i < static_cast<int>(packages.size()); ++i)
        if (SameBindingPackage(packages[static_cast<std::size_t>(i)], oldBinding)) {
            ApplyWholeBindingOverride(*_directionalAction, packages[static_cast<std::size_t>(i)].BindingIndex, newBinding);
            return;
        }
}

// --- directional validity ---

bool RebindingDirectionalsValidatorModule::GetValidityOfComposite(const InputRebindableComposite& composite,
                                                                  bool& isValid) {
    // The return value says whether this module decides, and `isValid` carries the verdict. Sets
    // that offer some other package than the pressed modifier are passed on by returning false.
    isValid = true;
    if (composite.RebindableBindingPackageIndex != OrvoModifierParts::PressedModifierIndex)
        return false;
    // A bound directional button settles the matter without looking at the other rows.
    if (const InputBindingPackage* package = composite.RebindablePackage(); package && package->HasBindingAssigned)
        return true;
    // For an unbound set, each listed module has to pass, and the first that fails ends the loop.
    // Empty references are skipped, and with nothing listed the set counts as valid.
    for (const Ref<RebindingOrvoModifierDirectionalModule>& module : _directionalModules) {
        if (!module)
            continue;
        // Absent until that module's ProcessPromptData has found a matching set, in which case
        // only the sharing test below can satisfy it.
        const auto& directional = module->DirectionalRebindableComposite();
        const InputBindingPackage* package = directional ? directional->RebindablePackage() : nullptr;
        bool satisfied = package != nullptr && package->HasBindingAssigned;
        if (!satisfied && module->ModuleAction() != nullptr) {
            RebindingMutuallyExclusiveModule* exclusive = nullptr;
            // Here the other row's list is asked whether it names this row, not the reverse.
            // `exclusive` is read only after the lookup has succeeded, so the order of the two
            // operands matters.
            satisfied = module->ModuleAction()->TryGetRebindingModule(exclusive) &&
                        exclusive->IsMutuallyExclusiveWithUIBinding(_moduleAction);
        }
        if (!satisfied) {
            isValid = false;
            break;
        }
    }
    return true;
}

// --- a direction of a vector action ---

void RebindingVector2DirectionComponentModule::Initialise() {
    _completeAction = PlayerAction(_completeVector2Action);
    Ref<UIInputManager> input = UIInputManager::Instance();
    if (!input || _completeAction == nullptr)
        return;
    // The directions are taken to follow the binding at FirstBindingIndex in enum order, and the
    // +1 steps over that first one. For Left (2) the offset is 3, so a set starting at index 10
    // gives 13. Reordering the enum would send bindings to the wrong direction.
    const int offset = static_cast<int>(_compositeType) + 1;
    for (const InputPromptComposite& composite :
         GetCompositePromptDataOfAction(*input, *_completeAction, UIInputManager::InputSchemeType::KeyboardMouse))
        if (composite.CompositeType == InputCompositeType::Vector) {
            // Only the first vector set is followed. If there is none, the index keeps its
            // starting value of -1 and the copy is skipped later.
            _kbmVector2BindingIndex = composite.FirstBindingIndex + offset;
            break;
        }
    // On a gamepad the set may also carry a modifier. The same offset serves both kinds, because
    // the directions are counted from the start of the set.
    for (const InputPromptComposite& composite : GamepadPrompts(_completeAction))
        if (composite.CompositeType == InputCompositeType::Vector ||
            composite.CompositeType == InputCompositeType::VectorWithModifier) {
            _gamepadVector2BindingIndex = composite.FirstBindingIndex + offset;
            break;
        }
}

void RebindingVector2DirectionComponentModule::OnModuleActionRebindingConfirmed(const RebindOperationData& data) {
    if (_completeAction == nullptr)
        return;
    // Every scheme other than keyboard and mouse uses the gamepad index.
    const bool kbm = data.RebindedPrompt().InputScheme == UIInputManager::InputSchemeType::KeyboardMouse;
    const int index = kbm ? _kbmVector2BindingIndex : _gamepadVector2BindingIndex;
    if (index >= 0)
        ApplyWholeBindingOverride(*_completeAction, index, data.RebindedBinding.NewBinding);
}

// --- the modifier of a vector action ---

void RebindingVector2ModifierComponentModule::Initialise() {
    _matchedToAction = PlayerAction(_matchedToActionReference);
    // Cleared so that a repeated Initialise replaces the directions instead of adding them a
    // second time.
    _nonBindableBindings.clear();
    for (const InputPromptComposite& composite : GamepadPrompts(_matchedToAction))
        if (composite.CompositeType == InputCompositeType::VectorWithModifier &&
            composite.InputScheme == UIInputManager::InputSchemeType::Gamepad) {
            // Packages 0 to 3 are the four directions. The ones after them stay out: with the
            // modifier in this list, GetValidityOfComposite would find the row's own binding among
            // the directions and reject it. The copies are renewed only by another Initialise.
            for (int i = 0; i < 4; ++i)
                if (const InputBindingPackage* package = PackageAt(composite, i))
                    _nonBindableBindings.push_back(*package);
            break;
        }
}

// Returned by value, so a caller can go on using it while bindings are being rewritten.
InputBindingPackage RebindingVector2ModifierComponentModule::ModifierBindingPackage() const {
    if (_moduleAction != nullptr && !_moduleAction->GamepadRebindableComposites().empty())
        if (const InputBindingPackage* package =
                PackageAt(_moduleAction->GamepadRebindableComposites().front().PromptComposite, 0))
            return *package;
    return {};
}

// Finds the modifier inside the matched action by content: if the row holds a path that the action
// has at binding index 9, then 9 is stored. It needs the row's gamepad sets to be built already,
// and the two bindings to still agree. With no match the index is left as it was, -1 at first.
void RebindingVector2ModifierComponentModule::PostInitialise() {
    const InputBindingPackage modifier = ModifierBindingPackage();
    for (const InputPromptComposite& composite : GamepadPrompts(_matchedToAction))
        for (const InputBindingPackage& package : composite.BindingPackages)
            if (SameBindingPackage(package, modifier)) {
                _matchedActionGamepadBindingIndex = package.BindingIndex;
                return;
            }
}

// Uses the stored index instead of searching again, since after the change the row's binding no
// longer has to equal the one in the matched action.
void RebindingVector2ModifierComponentModule::OnModuleActionRebindingConfirmed(const RebindOperationData& data) {
    if (_matchedToAction != nullptr && _matchedActionGamepadBindingIndex >= 0)
        ApplyWholeBindingOverride(*_matchedToAction, _matchedActionGamepadBindingIndex, data.RebindedBinding.NewBinding);
}

// An unassigned package equals an unassigned direction, so a caller for whom that matters has to
// test the assignment first, as GetValidityOfComposite does.
bool RebindingVector2ModifierComponentModule::DoesBindingConflictWithDirectionalBindings(
    const InputBindingPackage& package) const {
    return std::any_of(_nonBindableBindings.begin(), _nonBindableBindings.end(),
                       [&](const InputBindingPackage& direction) { return SameBindingPackage(direction, package); });
}

// Judges the row's own modifier whichever set is asked about. As it always returns true, the
// collection asks no module listed after this one.
bool RebindingVector2ModifierComponentModule::GetValidityOfComposite(const InputRebindableComposite&, bool& isValid) {
    const InputBindingPackage modifier = ModifierBindingPackage();
    isValid = modifier.HasBindingAssigned && !DoesBindingConflictWithDirectionalBindings(modifier);
    return true;
}

// --- unpressed modifiers kept in step ---

void RebindingOrvoModifierConflictResolutionModule::Initialise() {
    // Cleared first so that a row without the vector modifier reference, or without that module,
    // keeps no pointer from an earlier run. The pointer is borrowed from the other row.
    _vector2ModifierComponentModule = nullptr;
    if (_vector2ModifierComponentAction)
        _vector2ModifierComponentAction->TryGetRebindingModule(_vector2ModifierComponentModule);
}

// Without the vector modifier module no binding counts as a direction, which turns off the
// handling that depends on directions.
bool RebindingOrvoModifierConflictResolutionModule::IsVectorDirection(const InputBindingPackage& package) const {
    return _vector2ModifierComponentModule != nullptr &&
           _vector2ModifierComponentModule->DoesBindingConflictWithDirectionalBindings(package);
}

// Goes by the changed binding's index, not its path, as the same button may occur at several
// places. Both callers return when this is true, so a change to an unpressed slot doesn't lead
// them to edit further slots.
bool RebindingOrvoModifierConflictResolutionModule::IsRebindedBindingUnpressedModifier(const RebindOperationData& data) {
    return OrvoModifierParts::IsBindingPackageIndexUnpressedModifier(
        PositionInComposite(data.RebindedPrompt(), data.RebindedBinding.NewBinding.BindingIndex));
}

// The kind of set is tested first, so a change to a modifier set goes to the first handler
// whichever row made it. Changes to other sets matter only when they come from the vector
// modifier's row.
void RebindingOrvoModifierConflictResolutionModule::ProcessBindingsAfterRebindingOperation(const RebindOperationData& data) {
    if (data.RebindedPrompt().CompositeType == InputCompositeType::OrvoModifier)
        HandleNewOrvoModifierRebind(data);
    else if (_vector2ModifierComponentAction && data.RebindedUIAction == _vector2ModifierComponentAction.Get())
        HandleNewVector2ModifierRebind(data);
}

// Follows a changed directional button. With unpressed slots A, B and C, another row moving its
// directional button from B to D turns slot 2 into D. If this row itself moves to B, slot 2 is
// removed instead.
void RebindingOrvoModifierConflictResolutionModule::HandleNewOrvoModifierRebind(const RebindOperationData& data) {
    if (data.RebindedCompositeData.RebindableBindingPackageIndex != OrvoModifierParts::PressedModifierIndex ||
        IsRebindedBindingUnpressedModifier(data) || _moduleAction == nullptr)
        return;
    const InputBindingPackage& oldBinding = data.RebindedBinding.OldBinding;
    const InputBindingPackage& newBinding = data.RebindedBinding.NewBinding;
    // A copy, so that the loop and the `match` pointers stay valid even if the edits below make
    // the row rebuild its list.
    const std::vector<InputRebindableComposite> entries = _moduleAction->GamepadRebindableComposites();
    for (const InputRebindableComposite& entry : entries) {
        if (entry.PromptComposite.CompositeType != InputCompositeType::OrvoModifier ||
            entry.RebindableBindingPackageIndex != OrvoModifierParts::PressedModifierIndex)
            continue;
        // An unassigned new binding is left alone here, because it would equal the first empty
        // slot and not a real duplicate. The `continue` keeps the row's own change out of the
        // replacement logic for other rows.
        if (data.RebindedUIAction == _moduleAction) {
            // This row's own directional button must not also be one that may not be pressed.
            if (newBinding.HasBindingAssigned)
                if (const InputBindingPackage* same = FirstUnpressedEqualTo(entry.PromptComposite, newBinding))
                    _moduleAction->RemoveBindingAtIndex(same->BindingIndex);
            continue;
        }
        const auto& packages = entry.PromptComposite.BindingPackages;
        // Looks at all packages, including the pressed modifier and the main button, so that the
        // replacement doesn't put one button into the set twice.
        const bool alreadyThere = std::any_of(packages.begin(), packages.end(),
                                              [&](const InputBindingPackage& p) { return SameBindingPackage(p, newBinding); });
        // The set is also left alone when this row may share bindings with the changed row. A
        // cleared binding skips the duplicate test, as any empty slot would equal it.
        RebindingMutuallyExclusiveModule* ownExclusive = nullptr;
        if ((newBinding.HasBindingAssigned && alreadyThere) ||
            (_moduleAction->TryGetRebindingModule(ownExclusive) &&
             ownExclusive->IsMutuallyExclusiveWithUIBinding(data.RebindedUIAction)))
            continue;
        // Collects the buttons of the rows that the changed row may share with. If two such rows
        // both used B and only one moves to D, the other still needs B, so the slot holding B must
        // not be rewritten.
        std::vector<InputBindingPackage> protectedBindings;
        RebindingMutuallyExclusiveModule* changedExclusive = nullptr;
        if (data.RebindedUIAction != nullptr && data.RebindedUIAction->TryGetRebindingModule(changedExclusive))
            protectedBindings = changedExclusive->GetMutuallyExclusiveBindings(data.RebindedPrompt().InputScheme);
        // The old button marks the slot to update. If it is not among the unpressed ones, this set
        // did not depend on it.
        const InputBindingPackage* match = FirstUnpressedEqualTo(entry.PromptComposite, oldBinding);
        if (match == nullptr)
            continue;
        const bool isProtected = std::any_of(protectedBindings.begin(), protectedBindings.end(),
                                             [&](const InputBindingPackage& p) { return SameBindingPackage(p, oldBinding); });
        if (!isProtected)
            _moduleAction->ApplyManualBindingOverride(match->BindingIndex, newBinding);
    }
}

// A null `newBinding` asks for removal. The caller has to make sure that `_moduleAction` is set,
// since it is used here without a test.
void RebindingOrvoModifierConflictResolutionModule::ReplaceInUnpressed(const InputRebindableComposite& entry,
                                                                       const InputBindingPackage& oldBinding,
                                                                       const InputBindingPackage* newBinding) {
    const InputBindingPackage* match = FirstUnpressedEqualTo(entry.PromptComposite, oldBinding);
    if (match == nullptr)
        return;
    if (newBinding != nullptr)
        _moduleAction->ApplyManualBindingOverride(match->BindingIndex, *newBinding);
    else
        _moduleAction->RemoveBindingAtIndex(match->BindingIndex);
}

// Carries a change of the vector modifier into sets whose main button is a vector direction. Where
// slot 1 holds M and the modifier moves to N, slot 1 becomes N; if the modifier is cleared, the
// slot is removed.
void RebindingOrvoModifierConflictResolutionModule::HandleNewVector2ModifierRebind(const RebindOperationData& data) {
    if (_moduleAction == nullptr)
        return;
    const std::vector<InputRebindableComposite> entries = _moduleAction->GamepadRebindableComposites();
    for (const InputRebindableComposite& entry : entries) {
        if (entry.PromptComposite.CompositeType != InputCompositeType::OrvoModifier)
            continue;
        const InputBindingPackage* main = MainPackage(entry.PromptComposite);
        if (main == nullptr || !IsVectorDirection(*main))
            return;
        // If the modifier had no binding before, the old one equals the first empty slot, and that
        // slot takes the new button.
        const InputBindingPackage& newBinding = data.RebindedBinding.NewBinding;
        ReplaceInUnpressed(entry, data.RebindedBinding.OldBinding, newBinding.HasBindingAssigned ? &newBinding : nullptr);
    }
}

// Reacts to a change of the row's main button. Whether that button is a vector direction decides
// if the vector's modifier belongs among the unpressed ones, so crossing that line in either
// direction adds or removes it.
void RebindingOrvoModifierConflictResolutionModule::OnModuleActionRebindingConfirmed(const RebindOperationData& data) {
    if (data.RebindedPrompt().CompositeType != InputCompositeType::OrvoModifier ||
        data.RebindedCompositeData.RebindableBindingPackageIndex != OrvoModifierParts::BindingIndex ||
        IsRebindedBindingUnpressedModifier(data) || _moduleAction == nullptr)
        return;
    const InputBindingPackage& newBinding = data.RebindedBinding.NewBinding;
    // Copied because the visitors below edit bindings while walking through the packages.
    const std::vector<InputBindingPackage> packages = data.RebindedPrompt().BindingPackages;
    // Visits the unpressed slots in order until `visit` returns true. The size test covers sets
    // with fewer packages.
    auto unpressed = [&](auto visit) {
        for (int i = OrvoModifierParts::UnpressedModifierFirstIndex; i <= OrvoModifierParts::UnpressedModifierLastIndex &&
                                                                     i < static_cast<int>(packages.size());
             ++i)
            if (visit(packages[static_cast<std::size_t>(i)]))
                return;
    };
    // With no main button left, the unpressed modifiers go as well. The visitor returns false each
    // time so that all the slots are reached.
    if (!newBinding.HasBindingAssigned) {
        unpressed([&](const InputBindingPackage& package) {
            if (package.HasBindingAssigned)
                _moduleAction->RemoveBindingAtIndex(package.BindingIndex);
            return false;
        });
        return;
    }
    const bool oldIsDirection = IsVectorDirection(data.RebindedBinding.OldBinding);
    const bool newIsDirection = IsVectorDirection(newBinding);
    // Moving from one direction to another leaves the modifier where it is. Past this point at
    // most one of the two flags is true.
    if (oldIsDirection && newIsDirection)
        return;
    const InputBindingPackage modifier =
        _vector2ModifierComponentModule != nullptr ? _vector2ModifierComponentModule->ModifierBindingPackage()
                                                   : InputBindingPackage{};
    // Changes one slot at most. With slots A, M and empty, where M is the modifier, leaving a
    // direction removes slot 2. With A, empty and empty, moving to a direction writes M into slot
    // 2. If all the slots are taken, nothing is written, and if neither button is a direction the
    // walk has no effect.
    unpressed([&](const InputBindingPackage& package) {
        if (oldIsDirection && SameBindingPackage(package, modifier)) {
            _moduleAction->RemoveBindingAtIndex(package.BindingIndex);
            return true;
        }
        if (newIsDirection && !package.HasBindingAssigned) {
            _moduleAction->ApplyManualBindingOverride(package.BindingIndex, modifier);
            return true;
        }
        return false;
    });
}

}  // namespace orvo
