/*
 * Turns the binding sets of an action into objects on screen and takes them down again.
 * UIInputPrompt gives each set to a view, the view spawns one indicator per display datum, and the
 * indicator passes its package on to the hold ring, which listens to the action itself. Showing
 * starts by hiding: DisablePrompt stops the rings and releases the old indicators before new ones
 * are spawned. Views are kept and reused by position, while indicators last only until the next
 * hide. UISelfContainedInputPrompt runs this path again whenever the active device changes.
 */
#include "ui/framework/input/prompt_views.h"

#include <algorithm>
#include <cstdlib>

#include "assets/pool/pool_manager.h"
#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/input/actions/input_action.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"

namespace orvo {

ORVO_REGISTER(UIInputHoldProgressDisplay) {
    type.Field("progressImage", &UIInputHoldProgressDisplay::_progressImage)
        .Field("defaultHoldTime", &UIInputHoldProgressDisplay::_defaultHoldTime);
}
ORVO_REGISTER(UIInputPromptIndicator) {
    type.Field("icon", &UIInputPromptIndicator::_icon)
        .Field("keyFrame", &UIInputPromptIndicator::_keyFrame)
        .Field("keyText", &UIInputPromptIndicator::_keyText)
        .Field("holdProgress", &UIInputPromptIndicator::_optUIHoldProgressDisplay);
}
ORVO_REGISTER(UIInputPromptComposite) {
    // The registered names are not the member names: indicatorTemplate stands for
    // _promptIndicatorPrefab here, and viewTemplate for _inputPromptCompositeSetPrefab below, so a
    // search for one does not find the other.
    type.Field("indicatorTemplate", &UIInputPromptComposite::_promptIndicatorPrefab)
        .Field("indicatorLocations", &UIInputPromptComposite::_indicatorLocations)
        .Field("ignoreEmptyBindings", &UIInputPromptComposite::_ignoreEmptyBindings);
}
ORVO_REGISTER(UIInputPromptCompositeWithModifier) {
    type.Field("modifierLocation", &UIInputPromptCompositeWithModifier::_modifierPromptLocation);
}
ORVO_REGISTER(UIInputPrompt) {
    type.Field("viewTemplate", &UIInputPrompt::_inputPromptCompositeSetPrefab)
        .Field("promptContainer", &UIInputPrompt::_promptContainer);
}
ORVO_REGISTER(UISelfContainedInputPrompt) {
    type.Field("trackedAction", &UISelfContainedInputPrompt::_trackedAction);
}

namespace {

/// The duration a "Hold(duration=0.8)" interaction names; 0 when it names none; -1 when it is no hold.
float HoldDuration(const std::string& interactions) {
    // With a start position of 0, rfind tests only the beginning of the string, so a hold listed
    // after another interaction counts as no hold.
    if (interactions.rfind("Hold", 0) != 0)
        return -1;
    const std::size_t at = interactions.find("duration=");
    // The 9 is the length of "duration=". In "Hold(duration=0.8)" the match is at 5, so strtof
    // reads from position 14 and stops at the closing bracket, giving 0.8.
    return at == std::string::npos ? 0.0f : std::strtof(interactions.c_str() + at + 9, nullptr);
}

// Prefers the pool and falls back to a plain instantiate when there is no PoolManager or no
// prototype for the path. An empty path gives null, so callers must check the result. The scenes
// argument matters only for the fallback.
SceneObject* Spawn(const std::string& templatePath, SceneObject* parent, SceneManager* scenes) {
    if (templatePath.empty())
        return nullptr;
    if (Ref<PoolManager> pools = PoolManager::Instance()) {
        std::shared_ptr<SceneObject> prototype = Content::Main().Prototype(templatePath);
        if (prototype)
            return &pools->SpawnObject(prototype, parent ? &parent->GetTransform() : nullptr);
    }
    return Content::Main().Instantiate(templatePath, parent, scenes).Get();
}

// The counterpart of Spawn for both of its routes: an object the pool counts as in use goes back
// to it, and one that was instantiated is destroyed. The pool is asked about each object because
// the route taken is not recorded.
void Release(SceneObject& object) {
    if (Ref<PoolManager> pools = PoolManager::Instance(); pools && pools->IsPooledAndInUse(object)) {
        pools->ReleaseObject(object);
        return;
    }
    // Hides the object straight away, and is all that happens to one without a scene manager.
    object.SetActive(false);
    if (SceneManager* scenes = object.Manager())
        scenes->Destroy(object);
}

}  // namespace

// The hold ring.

void UIInputHoldProgressDisplay::Init(const InputBindingPackage& package) {
    // Indicators are reused, so the ring may still follow an earlier action. Its listener has to
    // go before _action is overwritten, or it could no longer be removed.
    DeInit();
    _action = package.Action;
    // A package without an action or with an index outside the action's bindings leaves the ring
    // empty and without a listener. DeInit copes with that state because it also checks _listener.
    if (_action == nullptr || package.BindingIndex < 0 ||
        package.BindingIndex >= static_cast<int>(_action->Bindings().size()))
        return;
    const float duration = HoldDuration(
        _action->Bindings()[static_cast<std::size_t>(package.BindingIndex)].EffectiveInteractions());
    _isHold = duration >= 0;
    // Both 0 (a hold without a duration) and -1 (no hold) end up with the default time. For the
    // second it has no effect, since OnPhase returns early while _isHold is false.
    _holdActionDurationSec = duration > 0 ? duration : _defaultHoldTime;
    _listener = _action->AddListener([this](const InputCallbackContext& context) { OnPhase(context); });
}

// May be called repeatedly: clearing _listener and _action makes a second call only reset the
// fill. The listener captures this, so it must be removed before the component goes, which is why
// OnDestroy comes through here too.
void UIInputHoldProgressDisplay::DeInit() {
    if (_action != nullptr && _listener != 0)
        _action->RemoveListener(_listener);
    _listener = 0;
    _action = nullptr;
    _isHold = false;
    _isHoldActionStarted = false;
    SetFill(0);
}

void UIInputHoldProgressDisplay::OnPhase(const InputCallbackContext& context) {
    if (!_isHold)
        return;  // only a hold fills the ring
    // Started only notes the time and lets Update move the ring. Performed and canceled stop
    // Update first and then pin the fill at 1 or 0, so a completed hold stays full until the
    // action's next phase.
    if (context.started()) {
        _isHoldActionStarted = true;
        _holdActionStartTime = Clock::Main().UnscaledTime();
        SetFill(0);
    } else if (context.performed()) {
        _isHoldActionStarted = false;
        SetFill(1);
    } else if (context.canceled()) {
        _isHoldActionStarted = false;
        SetFill(0);
    }
}

void UIInputHoldProgressDisplay::Update() {
    if (!_isHoldActionStarted || _holdActionDurationSec <= 0)
        return;
    // Unscaled time keeps the ring moving at real speed when game time is slowed or paused. The
    // subtraction is done in double and narrowed afterwards: 0.2 seconds into a 0.8 second hold
    // gives 0.25. Past the duration SetFill clamps to 1, so the ring waits full until performed or
    // canceled arrives.
    SetFill(
        static_cast<float>((Clock::Main().UnscaledTime() - _holdActionStartTime) / _holdActionDurationSec));
}

float UIInputHoldProgressDisplay::Fill() const {
    return _progressImage ? _progressImage->fillAmount : 0.0f;
}

void UIInputHoldProgressDisplay::SetFill(float fill) {
    if (_progressImage)
        _progressImage->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

void UIInputHoldProgressDisplay::OnDestroy() {
    DeInit();
    Behaviour::OnDestroy();
}

// One indicator.

void UIInputPromptIndicator::Init(const BindingDisplayDatum& datum) {
    // Done for icon and text alike, since the ring depends on the binding and not on how it is
    // drawn.
    if (_optUIHoldProgressDisplay)
        _optUIHoldProgressDisplay->Init(datum.BindingPackage);
    const bool isIcon = datum.DisplayType == BindingDisplayDatum::BindingDisplayType::IconAssetName;
    // Each branch only switches its own parts on and does not hide the other's. An indicator that
    // showed something before must therefore pass through Deinit first, as DisablePrompt of the
    // view does.
    if (isIcon && _icon) {
        _icon->GetSceneObject().SetActive(true);
        _icon->SetIconAndForget(datum.BindingDisplayData, false);
    } else {
        if (_keyText)
            _keyText->SetText(datum.BindingDisplayData);
        if (_keyFrame)
            _keyFrame->GetSceneObject().SetActive(true);
    }
    GetSceneObject().SetActive(true);
}

void UIInputPromptIndicator::Deinit() {
    if (_optUIHoldProgressDisplay)
        _optUIHoldProgressDisplay->DeInit();
    GetSceneObject().SetActive(false);
    if (_icon) {
        _icon->GetSceneObject().SetActive(false);
        _icon->SetIconAndForget("", false);
    }
    if (_keyFrame)
        _keyFrame->GetSceneObject().SetActive(false);
}

// One binding set.

std::vector<BindingDisplayDatum> UIInputPromptComposite::DisplayData(const InputPromptComposite& composite,
                                                                     bool ignoreEmpty) const {
    // Without a manager there are no icons and no device path, and the data is still requested
    // with those empty values. The first request through PromptIcons may load the icon settings.
    Ref<UIInputManager> input = UIInputManager::Instance();
    const std::string device = input ? input->ActiveDeviceRawPath() : std::string();
    return GetCompositeBindingPromptsDisplayData(composite, input ? input->PromptIcons() : nullptr, device,
                                                 ignoreEmpty);
}

// The empty case has to come first, because size() - 1 would wrap around on an empty vector. With
// three locations, slots 0 to 2 get their own and slot 4 gets index 2. Without locations the
// indicators go directly under the view.
SceneObject* UIInputPromptComposite::Location(std::size_t slot) const {
    if (_indicatorLocations.empty())
        return &const_cast<UIInputPromptComposite*>(this)->GetSceneObject();
    return _indicatorLocations[std::min(slot, _indicatorLocations.size() - 1)].Get();
}

void UIInputPromptComposite::AddIndicator(const BindingDisplayDatum& datum, SceneObject* parent) {
    SceneObject* spawned = Spawn(_promptIndicatorPrefab, parent, GetSceneObject().Manager());
    UIInputPromptIndicator* indicator = spawned ? spawned->GetComponent<UIInputPromptIndicator>() : nullptr;
    if (indicator == nullptr)
        return;
    indicator->Init(datum);
    // Remembering the indicator is what lets DisablePrompt stop its ring and release it later.
    _promptIndicators.emplace_back(indicator);
}

void UIInputPromptComposite::DisplayPromptsForComposite(const InputPromptComposite& composite,
                                                        bool ignoreEmptyBindings) {
    // Resets _promptComposite, so the caller's composite must not be a reference to that member:
    // it is still read below.
    DisablePrompt();
    _promptComposite = composite;
    _ignoreEmptyBindings = ignoreEmptyBindings;
    std::size_t slot = 0;
    for (const BindingDisplayDatum& datum : DisplayData(composite, ignoreEmptyBindings))
        AddIndicator(datum, Location(slot++));  // past the last location they pile up there
    GetSceneObject().SetActive(true);
}

void UIInputPromptComposite::DisablePrompt() {
    GetSceneObject().SetActive(false);
    // Deinit comes before Release so that an indicator returns to the pool with its ring no longer
    // listening to the action. Indicators already destroyed are skipped, and clearing the list
    // afterwards means a second call has nothing to release twice.
    for (const Ref<UIInputPromptIndicator>& indicator : _promptIndicators) {
        if (!indicator)
            continue;
        indicator->Deinit();
        Release(indicator->GetSceneObject());
    }
    _promptIndicators.clear();
    _promptComposite.reset();
}

void UIInputPromptComposite::OnDestroy() {
    _promptIndicators.clear();  // they go with the view or back to their pool by themselves
    Behaviour::OnDestroy();
}

void UIInputPromptCompositeWithModifier::DisplayPromptsForComposite(const InputPromptComposite& composite,
                                                                    bool ignoreEmptyBindings) {
    DisablePrompt();
    _promptComposite = composite;
    _ignoreEmptyBindings = ignoreEmptyBindings;
    const bool withModifier = composite.CompositeType == InputCompositeType::VectorWithModifier;
    // The modifier's place is shown or hidden by scale, so its object stays active either way.
    if (SceneObject* modifier = _modifierPromptLocation.Get())
        modifier->GetTransform().SetLocalScale(glm::vec3(withModifier ? 1.0f : 0.0f));
    std::size_t slot = 0;
    for (const BindingDisplayDatum& datum : DisplayData(composite, ignoreEmptyBindings)) {
        const InputBindingPackage& package = datum.BindingPackage;
        std::string part;
        if (package.Action != nullptr && package.BindingIndex >= 0 &&
            package.BindingIndex < static_cast<int>(package.Action->Bindings().size()))
            part = package.Action->Bindings()[static_cast<std::size_t>(package.BindingIndex)].name;
        // Only indicators in the ordinary places advance slot, so a modifier leaves no gap: for
        // modifier, up, down, left, right, the up part still gets slot 0. Without a modifier
        // location the modifier takes the next ordinary slot like any other part. The name test is
        // case-sensitive.
        if (part.find("modifier") != std::string::npos && _modifierPromptLocation)
            AddIndicator(datum, _modifierPromptLocation.Get());
        else
            AddIndicator(datum, Location(slot++));
    }
    GetSceneObject().SetActive(true);
}

// The prompt.

void UIInputPrompt::Awake() {
    // Views authored under the container take part, in order.
    if (SceneObject* container = _promptContainer.Get()) {
        for (const auto& child : container->Children()) {
            if (auto* view = child->GetComponent<UIInputPromptComposite>())
                _inputPromptComposites.emplace_back(view);
        }
    }
}

void UIInputPrompt::DisplayPromptForInputActions(InputAction& action, bool ignoreEmptyBindings,
                                                 UIInputManager::InputSchemeType inputScheme) {
    Ref<UIInputManager> input = UIInputManager::Instance();
    // CurrentActive counts as keyboard when there is no manager to ask. An explicitly named scheme
    // other than KeyboardMouse is shown whatever device is active.
    const bool keyboard = inputScheme == UIInputManager::InputSchemeType::KeyboardMouse ||
                          (inputScheme == UIInputManager::InputSchemeType::CurrentActive &&
                           (!input || input->IsActiveDeviceKeyboardMouse()));
    if (keyboard || !input) {
        DisablePrompt();
        return;
    }
    DisplayPromptForComposites(GetCompositePromptDataOfAction(*input, action, inputScheme),
                               ignoreEmptyBindings);
}

void UIInputPrompt::DisplayPromptForComposites(const std::vector<InputPromptComposite>& composites,
                                               bool ignoreEmptyBindings) {
    DisablePrompt();
    SceneObject* container = _promptContainer ? _promptContainer.Get() : &GetSceneObject();
    // Set i always goes to view i, and new views are spawned only when the list is too short.
    // After three sets and then one, view 0 is filled again while views 1 and 2 stay hidden from
    // the DisablePrompt above, ready for later.
    for (std::size_t i = 0; i < composites.size(); ++i) {
        if (i >= _inputPromptComposites.size()) {
            SceneObject* made = Spawn(_inputPromptCompositeSetPrefab, container, GetSceneObject().Manager());
            UIInputPromptComposite* view = made ? made->GetComponent<UIInputPromptComposite>() : nullptr;
            if (view == nullptr)
                break;  // without a template only the views already there show
            _inputPromptComposites.emplace_back(view);
        }
        // A view destroyed in the meantime keeps its position as an empty reference, and its set
        // is passed over.
        if (UIInputPromptComposite* view = _inputPromptComposites[i].Get())
            view->DisplayPromptsForComposite(composites[i], ignoreEmptyBindings);
    }
    // Reached for an empty list as well: the prompt's own object is then active with no view
    // showing.
    GetSceneObject().SetActive(true);
}

// Hides the views but keeps them in the list, so the next display can fill them without spawning.
void UIInputPrompt::DisablePrompt() {
    GetSceneObject().SetActive(false);
    for (const Ref<UIInputPromptComposite>& view : _inputPromptComposites) {
        if (view)
            view->DisablePrompt();
    }
}

void UIInputPrompt::OnDestroy() {
    // The indicators are released while the views still exist, which also takes their rings off
    // the action.
    for (const Ref<UIInputPromptComposite>& view : _inputPromptComposites) {
        if (view)
            view->DisablePrompt();
    }
    Behaviour::OnDestroy();
}

void UISelfContainedInputPrompt::Start() {
    // Hiding the prompt deactivates its object, so it keeps listening until destroyed: a keyboard player
    // who picks up a pad sees the prompt come back.
    if (Ref<UIInputManager> input = UIInputManager::Instance())
        _deviceChanged = input->ActiveDeviceChangedEvent.Subscribe(*this, [this] { Refresh(); });
    Refresh();
}

void UISelfContainedInputPrompt::OnDestroy() {
    // Unsubscribes before the views are torn down, so a device change can no longer call Refresh
    // on this prompt.
    _deviceChanged.Dispose();
    UIInputPrompt::OnDestroy();
}

void UISelfContainedInputPrompt::Refresh() {
    // The action is looked up by name on each call, so a changed _trackedAction takes effect at
    // the next Refresh. A missing manager or unknown name hides the prompt.
    Ref<UIInputManager> input = UIInputManager::Instance();
    if (InputAction* action = input ? input->GetUIInputAction(_trackedAction) : nullptr)
        DisplayPromptForInputActions(*action, true, UIInputManager::InputSchemeType::CurrentActive);
    else
        DisablePrompt();
}

}  // namespace orvo
