// The rules a row of the rebinding page may carry: which clashes are allowed, which binding sets a row offers,
// which bindings of other actions follow a change, and when a binding set counts as valid. On a gamepad
// several actions share buttons through modifier composites; these modules keep the shared bindings in step.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ui/screens/settings/rebindable_action.h"

namespace orvo {

/// Clashes with the listed rows are allowed: this row never reports one with their changes.
class RebindingMutuallyExclusiveModule : public RebindingModule {
public:
    bool VerifyRebindingWithModule(const RebindOperationData& data) override;
    bool IsMutuallyExclusiveWithUIBinding(const UIInputRebindableAction* row) const;
    /// The rebindable packages of every listed row for a scheme; none for schemes other than the two.
    std::vector<InputBindingPackage> GetMutuallyExclusiveBindings(UIInputManager::InputSchemeType scheme) const;

    std::vector<Ref<UIInputRebindableAction>> _exclusiveWithActions;

    ORVO_TYPE(RebindingMutuallyExclusiveModule, RebindingModule);
};

/// Offers the directional (pressed-modifier) package of the sets whose main binding is the directional
/// action's, and copies a change of it into the directional action.
class RebindingOrvoModifierDirectionalModule : public RebindingModule {
public:
    void Initialise() override;
    void ProcessPromptData(const std::vector<InputPromptComposite>& kbm,
                           const std::vector<InputPromptComposite>& gamepad,
                           std::vector<InputRebindableComposite>& kbmOut,
                           std::vector<InputRebindableComposite>& gamepadOut) override;
    void OnModuleActionRebindingConfirmed(const RebindOperationData& data) override;
    const std::optional<InputRebindableComposite>& DirectionalRebindableComposite() const {
        return _directionalRebindableComposite;
    }

    std::string _directionalActionReference;

private:
    void RetrieveDirectionalComposite();

    InputAction* _directionalAction = nullptr;
    std::optional<InputPromptComposite> _gamepadDirectionalPromptComposite;
    std::optional<InputRebindableComposite> _directionalRebindableComposite;

    ORVO_TYPE(RebindingOrvoModifierDirectionalModule, RebindingModule);
};

/// A set whose rebindable package is the directional one is valid when it is bound, or when every listed
/// directional module's own directional binding is bound or shared with this row.
class RebindingDirectionalsValidatorModule : public RebindingModule {
public:
    bool GetValidityOfComposite(const InputRebindableComposite& composite, bool& isValid) override;

    std::vector<Ref<RebindingOrvoModifierDirectionalModule>> _directionalModules;

    ORVO_TYPE(RebindingDirectionalsValidatorModule, RebindingModule);
};

/// Copies the row's new binding into one direction of a vector action.
class RebindingVector2DirectionComponentModule : public RebindingModule {
public:
    enum class Vector2CompositeType : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
    ORVO_NESTED_ENUM(Vector2CompositeType, Up, Down, Left, Right)

    void Initialise() override;
    void OnModuleActionRebindingConfirmed(const RebindOperationData& data) override;
    int KbmBindingIndex() const { return _kbmVector2BindingIndex; }
    int GamepadBindingIndex() const { return _gamepadVector2BindingIndex; }

    std::string _completeVector2Action;
    Vector2CompositeType _compositeType = Vector2CompositeType::Up;

private:
    InputAction* _completeAction = nullptr;
    int _kbmVector2BindingIndex = -1;
    int _gamepadVector2BindingIndex = -1;

    ORVO_TYPE(RebindingVector2DirectionComponentModule, RebindingModule);
};

/// The row edits the modifier of a vector action's gamepad set: the new binding is copied there, and the
/// row is valid only while its binding is assigned and none of the vector's four directions.
class RebindingVector2ModifierComponentModule : public RebindingModule {
public:
    void Initialise() override;
    void PostInitialise() override;
    void OnModuleActionRebindingConfirmed(const RebindOperationData& data) override;
    bool GetValidityOfComposite(const InputRebindableComposite& composite, bool& isValid) override;
    bool DoesBindingConflictWithDirectionalBindings(const InputBindingPackage& package) const;
    /// The row's own single binding (package 0 of its first gamepad set).
    InputBindingPackage ModifierBindingPackage() const;

    std::string _matchedToActionReference;

private:
    InputAction* _matchedToAction = nullptr;
    int _matchedActionGamepadBindingIndex = -1;
    std::vector<InputBindingPackage> _nonBindableBindings;

    ORVO_TYPE(RebindingVector2ModifierComponentModule, RebindingModule);
};

/// Keeps the unpressed modifiers of this row's modifier sets in step with the directional buttons of other
/// rows and with the vector modifier's row, and free of this row's own directional button.
class RebindingOrvoModifierConflictResolutionModule : public RebindingModule {
public:
    void Initialise() override;
    void ProcessBindingsAfterRebindingOperation(const RebindOperationData& data) override;
    void OnModuleActionRebindingConfirmed(const RebindOperationData& data) override;

    Ref<UIInputRebindableAction> _vector2ModifierComponentAction;

private:
    static bool IsRebindedBindingUnpressedModifier(const RebindOperationData& data);
    void HandleNewOrvoModifierRebind(const RebindOperationData& data);
    void HandleNewVector2ModifierRebind(const RebindOperationData& data);
    void ReplaceInUnpressed(const InputRebindableComposite& entry, const InputBindingPackage& oldBinding,
                            const InputBindingPackage* newBinding);
    bool IsVectorDirection(const InputBindingPackage& package) const;

    RebindingVector2ModifierComponentModule* _vector2ModifierComponentModule = nullptr;

    ORVO_TYPE(RebindingOrvoModifierConflictResolutionModule, RebindingModule);
};

}  // namespace orvo
