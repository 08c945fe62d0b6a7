/*
 * Carries what happens in the host's match into the tutorial, and the tutorial's answers back into
 * the match. The constructor ties the rules to the progress tracking and publishes the instance;
 * Begin starts the rules, and each FixedUpdateNetwork hooks up the tackle button if needed, steps
 * the rules and then the manager. The match callbacks turn footballer pointers into ids and raise
 * an event on the rules, so listeners are given ids and not match objects. The installer at the
 * end puts the factory for all this into the game mode's static spawn hook.
 */
#include "match/tutorial_wiring/tutorial_match_runtime.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "match/ai/opponent/ai_user_state_machine.h"
#include "match/ball/rules/gameplay_utils_tackling.h"
#include "match/client/local_client_manager.h"
#include "match/control/team/team_controller.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo::ftue {

namespace {

// Not owning: the constructor sets it and the destructor clears it, so Current() is null between
// tutorials.
TutorialMatchRuntime* g_current = nullptr;

/// The computer opponent's override state as its machine owns it: the manager keeps the real one, and a
/// tutorial that went first leaves this one doing nothing.
class OverrideForwarder final : public IGameModeLocalAIUserSubStateMachine {
public:
    // `alive` watches the runtime's `_alive` flag. That flag is the runtime's last member and so
    // is destroyed first, which turns this forwarder off before the manager and the state behind
    // `target` go.
    OverrideForwarder(IGameModeLocalAIUserSubStateMachine* target, std::weak_ptr<bool> alive)
        : _target(target), _alive(std::move(alive)) {}
    void Init(StateMachineData& data) override {
        if (!_alive.expired())
            _target->Init(data);
    }
    void OnEnter() override {
        if (!_alive.expired())
            _target->OnEnter();
    }
    void OnExit() override {
        if (!_alive.expired())
            _target->OnExit();
    }
    void Update() override {
        if (!_alive.expired())
            _target->Update();
    }

private:
    // Only to be followed while `_alive` has not expired; the pointer itself never becomes null.
    IGameModeLocalAIUserSubStateMachine* _target;
    std::weak_ptr<bool> _alive;
};

}  // namespace

// `_rules` is built from `_manager` and `_match` by its default initialiser, so both must stay
// declared before it in the class.
TutorialMatchRuntime::TutorialMatchRuntime(MPFTUEGameMode& mode, std::shared_ptr<IFTUEProgressionTracking> tracking,
                                           const ITextSource* texts)
    : _tracking(std::move(tracking)), _match(mode) {
    _manager.UIPanel().FTUETaskTrackerDisplay.SetTextSource(texts);
    // Reads the member, because the parameter was moved from above. The rules get a raw pointer,
    // which the shared pointer kept here holds valid.
    _rules.Initialize(_tracking.get());
    g_current = this;
}

TutorialMatchRuntime::~TutorialMatchRuntime() {
    // If a second runtime was made before this one went, `g_current` already points at the newer
    // one and must be left alone.
    if (g_current == this)
        g_current = nullptr;
}

TutorialMatchRuntime* TutorialMatchRuntime::Current() {
    return g_current;
}

void TutorialMatchRuntime::Begin(std::function<void()> onComplete) {
    // Added before the rules start, so a completion raised during BeginFTUE still reaches it.
    _rules.FTUEComplete.push_back(std::move(onComplete));
    _rules.BeginFTUE();
}

void TutorialMatchRuntime::FixedUpdateNetwork() {
    LocalClientManager* client = HostTutorialMatch::Client();
    // Tried on every tick, since the home controller may not exist yet on the first ones.
    ListenToTheTackleButton();
    // A missing client counts as setup not complete, so the rules are stepped either way.
    _rules.FixedUpdateNetwork(client != nullptr && client->IsLocalClientManagerSetupComplete());
    _manager.Update();
}

void TutorialMatchRuntime::ListenToTheTackleButton() {
    // A live subscription means the work is done; without this check each tick would subscribe
    // again.
    if (!_tackleChargeStart.IsDisposed())
        return;
    TeamController* home = _match.TeamControllerOf(TeamSide::Home);
    if (home == nullptr)
        return;
    // The player's side: how long the tackle button is held tells a sprint tackle from a tap.
    _tackleChargeStart = home->PlayerStartAction.Subscribe(
        [this](const IReadOnlyBasePlayer&, InputActionName action, const InputActionData&) {
            if (action == InputActionName::Tackle)
                _tackleChargeStartedAt = Clock::Main().Time();
        });
    _tackleChargeStop = home->PlayerExecuteAction.Subscribe(
        [this](const IReadOnlyBasePlayer&, InputActionName action, const InputActionData&) {
            // Subtracted as doubles and only then narrowed, which keeps short holds exact late in
            // a long session. Pressed at 12.0 and released at 12.5 gives 0.5.
            if (action == InputActionName::Tackle)
                _tackleChargeDuration = static_cast<float>(Clock::Main().Time() - _tackleChargeStartedAt);
        });
}

bool TutorialMatchRuntime::TryCreateAIUserSubStateMachine(
    StateMachineData& data, std::unique_ptr<IGameModeLocalAIUserSubStateMachine>& machine) {
    // Only the computer opponent's machine gets the drills; any other asker gets none, and true.
    auto* opponentData = dynamic_cast<ai::LocalAIUserStateMachineData*>(&data);
    // Cleared first, so the early return below cannot leave the caller with an older machine.
    machine.reset();
    if (opponentData == nullptr || opponentData->AIUserController == nullptr)
        return true;
    // Owned here; the manager is handed a plain pointer to it.
    _opponent = std::make_unique<HostTutorialOpponent>(_match, opponentData->AIUserController);
    IGameModeLocalAIUserSubStateMachine* state = _manager.CreateLocalAIUserSubStateMachine(_opponent.get());
    // The caller owns only this wrapper and may keep it longer than the runtime lives.
    machine = std::make_unique<OverrideForwarder>(state, _alive);
    return true;
}

// Answers with the footballer the local player controls, whichever goalkeeper asks. False, with a
// null target, when there is no client, nobody is controlled, the controlled player is not a
// footballer, or he is stunned.
bool TutorialMatchRuntime::TryGetGoalkeeperPassTarget(const IReadOnlyBasePlayer&,
                                                      const IReadOnlySoccerPlayer*& target) const {
    target = nullptr;
    LocalClientManager* client = HostTutorialMatch::Client();
    const IReadOnlyBasePlayer* controlled = client != nullptr ? client->GetLocalControlledPlayer() : nullptr;
    const IReadOnlySoccerPlayer* footballer = controlled != nullptr ? controlled->AsSoccerPlayer() : nullptr;
    if (footballer == nullptr || footballer->GetCurrentActionStateKey() == ActionStateKey::Stunned)
        return false;
    target = footballer;
    return true;
}

void TutorialMatchRuntime::OnPossessionChanged(const IReadOnlyBasePlayer* previousOwner,
                                               const IReadOnlyBasePlayer* owner) {
    _rules.PossessionChanged.Invoke(HostTutorialMatch::IdOf(previousOwner), HostTutorialMatch::IdOf(owner));
}

void TutorialMatchRuntime::OnPassAttempted(const PassData& passData) {
    FTUEPassAttempt pass;
    pass.Passer = HostTutorialMatch::IdOf(passData.Passer);
    pass.PassType = passData.PassType;
    // Read from the ball at the moment of the call: every state except Owned counts as being in a
    // pass.
    pass.BallInPassState = _match.BallState() != FTUEBallState::Owned;
    const MPBasePlayer* passer = _match.Player(pass.Passer);
    const bool marked = passer != nullptr && passer->PassingTarget() != nullptr;
    // A lob with no receiver still counts if the passer has a passing target; a pass of another
    // type never does, even with a receiver.
    pass.ReceiverIsLobTarget = passData.PassType == PassType::Lob && (passData.Receiver != nullptr || marked);
    _rules.PassAttempted.Invoke(pass);
}

void TutorialMatchRuntime::OnTackleAttempted(const IReadOnlyBasePlayer& tackler, const IReadOnlySoccerPlayer* receiver,
                                             float tackleDuration) {
    _rules.TackleAttempted.Invoke(HostTutorialMatch::IdOf(&tackler), HostTutorialMatch::IdOf(receiver),
                                  tackleDuration);
}

void TutorialMatchRuntime::OnTacklePerformed(const TacklePerformedData& tackleData) {
    FTUETackle tackle;
    tackle.Tackler = HostTutorialMatch::IdOf(tackleData.Tackler);
    tackle.Target = HostTutorialMatch::IdOf(tackleData.Target);
    tackle.IsSuccess = tackleData.IsSuccess;
    // Either sign is enough: the tackle reports the ball as won, or the ball's owner is already
    // the tackler.
    tackle.TacklerOwnsBall = tackleData.WinBall || _match.BallOwner() == tackle.Tackler;
    // Measured from the home side's button and not taken from the tackle data; 0 until a first
    // hold has been measured.
    tackle.HoldSeconds = _tackleChargeDuration;
    _rules.TacklePerformed.Invoke(tackle);
}

void TutorialMatchRuntime::OnSkillTriggered(const IReadOnlySoccerPlayer& soccerPlayer) {
    _rules.SkillTriggered.Invoke(HostTutorialMatch::IdOf(&soccerPlayer));
}

void TutorialMatchRuntime::OnGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer* scorer) {
    // The side is passed on as given and not worked out from the scorer.
    _rules.GoalScored.Invoke(scoringSide, HostTutorialMatch::IdOf(scorer));
}

void TutorialMatchRuntime::OnShotTaken(const ShotData& shotDesc) {
    _rules.ShotTaken.Invoke(FTUEShot{HostTutorialMatch::IdOf(shotDesc.Player), shotDesc.ShotQuality});
}

// The hook in place is copied before the body overwrites it. The new one captures only the `texts`
// pointer, not the installer.
TutorialMatchInstaller::TutorialMatchInstaller(const ITextSource* texts) : _previous(MPFTUEGameMode::SpawnHook) {
    MPFTUEGameMode::SpawnHook = [texts](MPFTUEGameMode& mode,
                                                std::shared_ptr<IFTUEProgressionTracking> tracking)
        -> std::unique_ptr<ITutorialSequence> {
        // Without tracking no tutorial is made: the mode gets null and the log says why.
        if (tracking == nullptr) {
            Log::Warning("Tutorial", "The tutorial match was started without the player's tutorial progress");
            return nullptr;
        }
        return std::make_unique<TutorialMatchRuntime>(mode, std::move(tracking), texts);
    };
}

// Installers that overlap must be destroyed in reverse order of creation, or a later one would put
// back the hook of one already gone.
TutorialMatchInstaller::~TutorialMatchInstaller() {
    MPFTUEGameMode::SpawnHook = std::move(_previous);
}

}  // namespace orvo::ftue
