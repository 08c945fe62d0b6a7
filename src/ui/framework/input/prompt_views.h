// The views of input prompts: a prompt shows one view per binding set of an action, a view one indicator per
// binding to press (the pad button's icon, else its name in a key frame), and an indicator may fill a ring
// while its hold action is held. Keyboard and mouse players see no prompts.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "ui/framework/input/input_prompts.h"

namespace orvo {

class InputAction;
class Label;
class UIIcon;
class UiImage;

class UIInputHoldProgressDisplay : public Behaviour {
public:
    /// Follows the package's action: the fill runs from 0 to 1 over the hold's duration while held.
    void Init(const InputBindingPackage& package);
    void DeInit();
    bool IsHoldActionStarted() const { return _isHoldActionStarted; }
    float Fill() const;

    Ref<UiImage> _progressImage;
    /// Seconds of a hold whose binding gives no duration.
    float _defaultHoldTime = 0.4f;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnPhase(const struct InputCallbackContext& context);
    void SetFill(float fill);

    InputAction* _action = nullptr;
    int _listener = 0;
    bool _isHold = false;
    bool _isHoldActionStarted = false;
    double _holdActionStartTime = 0;
    float _holdActionDurationSec = 0;

    ORVO_TYPE(UIInputHoldProgressDisplay, Behaviour);
};

class UIInputPromptIndicator : public Behaviour {
public:
    void Init(const BindingDisplayDatum& datum);
    void Deinit();

    Ref<UIIcon> _icon;
    Ref<UiImage> _keyFrame;
    Ref<Label> _keyText;
    Ref<UIInputHoldProgressDisplay> _optUIHoldProgressDisplay;

private:
    ORVO_TYPE(UIInputPromptIndicator, Behaviour);
};

class UIInputPromptComposite : public Behaviour {
public:
    static constexpr int MaxIndicatorCount = 5;

    virtual void DisplayPromptsForComposite(const InputPromptComposite& composite, bool ignoreEmptyBindings);
    void DisablePrompt();
    const std::vector<Ref<UIInputPromptIndicator>>& Indicators() const { return _promptIndicators; }

    /// The indicator's template path.
    std::string _promptIndicatorPrefab = "templates/ui/framework/InputPromptIndicator";
    std::vector<Ref<SceneObject>> _indicatorLocations;
    bool _ignoreEmptyBindings = true;

protected:
    void OnDestroy() override;
    /// An indicator from the pool under `parent`, shown with `datum`.
    void AddIndicator(const BindingDisplayDatum& datum, SceneObject* parent);
    std::vector<BindingDisplayDatum> DisplayData(const InputPromptComposite& composite,
                                                 bool ignoreEmpty) const;
    SceneObject* Location(std::size_t slot) const;

    std::vector<Ref<UIInputPromptIndicator>> _promptIndicators;
    std::optional<InputPromptComposite> _promptComposite;

private:
    ORVO_TYPE(UIInputPromptComposite, Behaviour);
};

/// A view with a place of its own for the modifier of a direction-with-modifier set.
class UIInputPromptCompositeWithModifier : public UIInputPromptComposite {
public:
    void DisplayPromptsForComposite(const InputPromptComposite& composite, bool ignoreEmptyBindings) override;
    Ref<SceneObject> _modifierPromptLocation;

private:
    ORVO_TYPE(UIInputPromptCompositeWithModifier, UIInputPromptComposite);
};

class UIInputPrompt : public Behaviour {
public:
    /// Hidden for keyboard and mouse; otherwise one view per binding set of the action for the scheme.
    void DisplayPromptForInputActions(
        InputAction& action, bool ignoreEmptyBindings = true,
        UIInputManager::InputSchemeType inputScheme = UIInputManager::InputSchemeType::CurrentActive);
    void DisplayPromptForComposites(const std::vector<InputPromptComposite>& composites,
                                    bool ignoreEmptyBindings = true);
    void DisablePrompt();
    const std::vector<Ref<UIInputPromptComposite>>& Views() const { return _inputPromptComposites; }

    /// The view's template path; empty: only the views already there.
    std::string _inputPromptCompositeSetPrefab;
    Ref<SceneObject> _promptContainer;

protected:
    void Awake() override;
    void OnDestroy() override;

    std::vector<Ref<UIInputPromptComposite>> _inputPromptComposites;

private:
    ORVO_TYPE(UIInputPrompt, Behaviour);
};

/// A prompt for one action that keeps itself current: shown on its first frame and on each device change,
/// also after it hid itself for a keyboard.
class UISelfContainedInputPrompt : public UIInputPrompt {
public:
    /// The action's name in the "UI" map.
    std::string _trackedAction;

    void Refresh();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Disposable _deviceChanged;

    ORVO_TYPE(UISelfContainedInputPrompt, UIInputPrompt);
};

}  // namespace orvo
