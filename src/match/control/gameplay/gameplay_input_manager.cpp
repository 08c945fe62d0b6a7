/*
 * Relays the gameplay events of one GameplayPlayerInput to the manager's own events, so listeners
 * subscribe here and need not know the input component. Initialize hides the touch controls, sets
 * them up on mobile, builds the relays and starts with the gameplay actions disabled; the match
 * state followed from OnUserObjectSpawned then turns them on and off. Control flags are stored
 * here and pushed to whichever collaborators are set, since each of those pointers may be null.
 * DeInit undoes the relays and the state listener, both of which refer to this object.
 */
#include "match/control/gameplay/gameplay_input_manager.h"

#include "engine/input/input_system.h"
#include "engine/input/touchscreen.h"
#include "engine/scene/scene_object.h"
#include "match/control/gameplay/gameplay_player_input.h"
#include "match/control/shared/client_match_systems.h"

namespace orvo {

ORVO_REGISTER(GameplayInputManager) {}

// Movement is polled rather than relayed as an event; without a player input the stick reads as
// centred.
glm::vec2 GameplayInputManager::MovementInput() const {
    return _gameplayPlayerInput != nullptr ? _gameplayPlayerInput->MovementInput() : glm::vec2(0);
}

namespace {

// Raises `to` with the same argument when anybody listens.
template <typename... Args>
Disposable Relay(Event<Args...>& from, Event<Args...>& to) {
    // `to` is captured by reference and must outlive the subscription. Its listeners are counted
    // at each event, so one that subscribes after the relay was made is still served.
    return from.Subscribe([&to](Args... args) {
        if (to.ListenerCount() > 0)
            to.Invoke(args...);
    });
}

}  // namespace

void GameplayInputManager::RegisterCallbacksToPlayerInput(GameplayPlayerInput& input) {
    // Old relays go first, so registering twice does not deliver each event twice.
    UnRegisterCallbacksToPlayerInput();
    _relays.push_back(Relay(input.SwitchFootballer, SwitchPlayerInput));
    _relays.push_back(Relay(input.TackleChargeStart, TackleChargeStart));
    _relays.push_back(Relay(input.Tackle, Tackle));
    _relays.push_back(Relay(input.ClearChargeStart, ClearChargeStart));
    _relays.push_back(Relay(input.ClearChargeUpdate, ClearChargeUpdate));
    _relays.push_back(Relay(input.ClearBall, ClearBall));
    _relays.push_back(Relay(input.PassChargeStart, PassChargeStart));
    _relays.push_back(Relay(input.PassChargeUpdate, PassChargeUpdate));
    _relays.push_back(Relay(input.Pass, Pass));
    _relays.push_back(Relay(input.ShootChargeStart, ShootChargeStart));
    _relays.push_back(Relay(input.ShootChargeUpdate, ShootChargeUpdate));
    _relays.push_back(Relay(input.Shoot, Shoot));
    _relays.push_back(Relay(input.Skill, Skill));
    _relays.push_back(Relay(input.AbilityChargeStart, AbilityChargeStart));
    _relays.push_back(Relay(input.AbilityChargeUpdate, AbilityChargeUpdate));
    _relays.push_back(Relay(input.Ability, Ability));
    _relays.push_back(Relay(input.TackleCancel, TackleCancel));
    // Flags set before this input was registered would otherwise not reach it.
    input.ApplyControlFlags(_controlFlags);
}

void GameplayInputManager::UnRegisterCallbacksToPlayerInput() {
    _relays.clear();
}

void GameplayInputManager::SetControlFlags(InputControlFlags flags) {
    // Stored first because RegisterCallbacksToPlayerInput and SetActiveTouchInput apply this value
    // again later.
    _controlFlags = flags;
    if (_touchInputSource != nullptr)
        _touchInputSource->ApplyControlFlags(flags);
    if (_gameplayPlayerInput != nullptr)
        _gameplayPlayerInput->ApplyControlFlags(flags);
    if (_cooldownIndicators != nullptr)
        _cooldownIndicators->ApplyControlFlags(flags);
}

bool GameplayInputManager::Visible() const {
    return _touchInputSource != nullptr && _touchInputSource->Visible();
}

void GameplayInputManager::SetVisible(bool visible) {
    // Without a touch source the cooldown indicators are shown whatever `visible` says; with one
    // they are hidden, again for both values.
    if (_touchInputSource == nullptr) {
        if (_cooldownIndicators != nullptr)
            _cooldownIndicators->Object().SetActive(true);
        return;
    }
    if (_cooldownIndicators != nullptr)
        _cooldownIndicators->Object().SetActive(false);
    _touchInputSource->SetVisible(visible);
    // Only showing the controls switches the scheme; hiding them leaves it as it is. The scheme
    // gets the virtual device first and then the touchscreen, if the main input system has one.
    if (visible && _gameplayPlayerInput != nullptr && _touchInputSource->InputDevice() != nullptr) {
        std::vector<std::shared_ptr<InputDevice>> devices{_touchInputSource->InputDevice()};
        if (InputSystem* system = InputSystem::Main())
            if (system->GetTouchscreen() != nullptr)
                devices.push_back(system->FindDevice(system->GetTouchscreen()->Id()));
        _gameplayPlayerInput->SetOnScreenControlsScheme(std::move(devices));
    }
}

void GameplayInputManager::SetActiveTouchInput() {
    // Read before the object is switched off and on, so that SetVisible can restore the same
    // visibility at the end.
    bool visible = Visible();
    if (_touchInputSource != nullptr) {
        _touchInputSource->Object().SetActive(false);
        _touchInputSource->Initialize();
        _touchInputSource->Object().SetActive(true);
        _touchInputSource->ApplyControlFlags(_controlFlags);
    }
    SetVisible(visible);
}

bool GameplayInputManager::AreActionsEnabledIn(MatchStateName state) {
    return state == MatchStateName::Kickoff || state == MatchStateName::Running || state == MatchStateName::FTUE;
}

void GameplayInputManager::SetInputsAccordingToMatchState(MatchStateName state) {
    if (_gameplayPlayerInput == nullptr)
        return;
    // The object is activated for every state, even those that leave the actions disabled. This
    // also undoes the deactivation done by OnPreMatchEnd.
    _gameplayPlayerInput->GetSceneObject().SetActive(true);
    _gameplayPlayerInput->EnablePlayerInputActions(AreActionsEnabledIn(state));
}

bool GameplayInputManager::TryGetUIHighlightMarker(UIInputHighlightElement element, UIHighlightMarker*& marker) const {
    // Cleared first, so a false return from here never leaves the caller with an old marker.
    marker = nullptr;
    if (_touchInputSource != nullptr && _touchInputSource->Object().IsActiveInHierarchy())
        return _touchInputSource->TryGetUIHighlightMarker(element, marker);
    return false;
}

void GameplayInputManager::StopFollowingMatchState() {
    // Once the runner has stopped, the match status has gone with its objects.
    const ILocalClient* client = _localClient != nullptr ? _localClient : ClientMatchSystems::LocalClient;
    // With no client to ask, the runner counts as running and the listener is removed in the
    // normal way.
    bool running = client == nullptr || client->IsFusionRunningAndUserSpawned();
    if (_status != nullptr && running)
        _status->RemoveStateChanged(_stateListener);
    // Cleared in both cases, which makes a second call do nothing.
    _status = nullptr;
}

void GameplayInputManager::OnPreMatchEnd() {
    if (_gameplayPlayerInput != nullptr)
        _gameplayPlayerInput->GetSceneObject().SetActive(false);
    // Needed after the deactivation: a later state change would call
    // SetInputsAccordingToMatchState and activate the object again.
    StopFollowingMatchState();
}

void GameplayInputManager::Initialize() {
    SetVisible(false);
    if (isMobilePlatform)
        SetActiveTouchInput();
    if (_gameplayPlayerInput != nullptr)
        RegisterCallbacksToPlayerInput(*_gameplayPlayerInput);
    // AreActionsEnabledIn(None) is false, so the actions stay off until a state such as Kickoff
    // arrives.
    SetInputsAccordingToMatchState(MatchStateName::None);
}

void GameplayInputManager::OnUserObjectSpawned(IMatchStatus& status) {
    // Drops the listener on an earlier status, because only one status and one listener id are
    // kept.
    StopFollowingMatchState();
    _status = &status;
    _stateListener = status.AddStateChanged([this](MatchStateName state) { SetInputsAccordingToMatchState(state); });
}

void GameplayInputManager::DeInit() {
    SetVisible(false);
    UnRegisterCallbacksToPlayerInput();
    StopFollowingMatchState();
}

void GameplayInputManager::OnDisable() {
    // Only the relays end here; the match state is still followed. Initialize is what builds the
    // relays again.
    UnRegisterCallbacksToPlayerInput();
}

}  // namespace orvo
