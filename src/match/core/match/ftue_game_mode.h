// The tutorial's game mode: the match follows the tutorial's script (every shot that is not a miss goes
// in, accidental goals do not count, the goalkeeper releases the ball after the tutorial's time) and the
// tutorial's sequence of steps runs it; FTUEComplete is raised when that sequence has ended. The mode
// hands its gameplay hooks, its set-up answer, its control override, the computer opponent's override
// state and its tick to the sequence; the sequence sets each side's held inputs through the mode.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "match/core/match/game_mode.h"

namespace orvo {

struct TacklePerformedData;

/// The tutorial's sequence of steps as the game mode drives it; `onComplete` is called once when it ends,
/// on its own or after EarlyEnd. The hooks are called on the host, inside the tick, with the match's own
/// arguments; each answer's default is the one of a sequence that has no opinion.
class ITutorialSequence {
public:
    virtual ~ITutorialSequence() = default;
    virtual void Begin(std::function<void()> onComplete) = 0;
    virtual void EarlyEnd() = 0;

    /// Every network tick on the host, after the mode's own.
    virtual void FixedUpdateNetwork() {}
    /// The first step is set up (the client waits for it before it reports its set-up).
    virtual bool IsPostSetupComplete() const { return true; }
    virtual bool TryGetInputControlFlagOverride(InputControlFlags& flags) const {
        flags = InputControlFlags::None;
        return false;
    }
    virtual bool TryCreateAIUserSubStateMachine(StateMachineData&,
                                                std::unique_ptr<IGameModeLocalAIUserSubStateMachine>& machine) {
        machine.reset();
        return false;
    }
    /// Whom a goalkeeper holding the ball passes to: false keeps the ball (it asks again later).
    virtual bool TryGetGoalkeeperPassTarget(const IReadOnlyBasePlayer&, const IReadOnlySoccerPlayer*& target) const {
        target = nullptr;
        return false;
    }
    virtual void OnPossessionChanged(const IReadOnlyBasePlayer* previousOwner, const IReadOnlyBasePlayer* owner) {}
    virtual void OnPassAttempted(const PassData&) {}
    virtual void OnTackleAttempted(const IReadOnlyBasePlayer& tackler, const IReadOnlySoccerPlayer* receiver,
                                   float tackleDuration) {}
    virtual void OnTacklePerformed(const TacklePerformedData&) {}
    virtual void OnSkillTriggered(const IReadOnlySoccerPlayer&) {}
    virtual void OnGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer* scorer) {}
    virtual void OnShotTaken(const ShotData&) {}
};

class MPFTUEGameMode : public MPGameMode {
public:
    /// Made on the host when a tutorial's game mode is initialised, with the match's progress tracker: the
    /// program that plays tutorial matches sets it and answers with the sequence (null: none). The mode
    /// keeps what it returns until it despawns.
    using SequenceFactory = std::function<std::unique_ptr<ITutorialSequence>(
        MPFTUEGameMode& mode, std::shared_ptr<IFTUEProgressionTracking> tracking)>;
    static inline SequenceFactory SpawnHook;

    ~MPFTUEGameMode() override;

    bool IsGoalAutomaticallyScored() const override { return true; }
    bool IsAccidentalScoringAllowed() const override { return false; }
    bool IsPostSetupComplete() const override { return _sequence == nullptr || _sequence->IsPostSetupComplete(); }
    bool TryGetInputControlFlagOverride(InputControlFlags& flags) const override;
    bool TryCreateAIUserSubStateMachine(StateMachineData& data,
                                        std::unique_ptr<IGameModeLocalAIUserSubStateMachine>& machine) override;
    bool TryGetGoalkeeperForceThrowTimeOverride(float& forceThrowTimeOverride) const override {
        forceThrowTimeOverride = _goalkeeperForceThrowTime;
        return true;
    }
    bool TryGetGoalkeeperPassTarget(const IReadOnlyBasePlayer& goalkeeper,
                                    const IReadOnlySoccerPlayer*& target) const override;
    /// The base's initialisation, then the sequence the spawn hook makes (host).
    void Initialize(std::shared_ptr<IFTUEProgressionTracking> ftueTracking,
                    IGameplayServerEventManager* eventManager) override;

    void OnPossessionChanged(const IReadOnlyBasePlayer* previousOwner, const IReadOnlyBasePlayer* owner) override;
    void OnPassAttempted(const PassData& passData) override;
    void OnTackleAttempted(const IReadOnlyBasePlayer& tackler, const IReadOnlySoccerPlayer* receiver,
                           float tackleDuration) override;
    void OnTacklePerformed(const TacklePerformedData& tackleData) override;
    void OnSkillTriggered(const IReadOnlySoccerPlayer& soccerPlayer) override;
    void OnGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer* scorer) override;
    void OnShotTaken(const ShotData& shotDesc) override;

    /// The sequence BeginFTUE runs (the tutorial's manager); without one the tutorial has nothing to
    /// play and completes in the next tick.
    void SetSequence(ITutorialSequence* sequence) { _sequence = sequence; }
    /// The same, kept by the mode until it despawns.
    void AdoptSequence(std::unique_ptr<ITutorialSequence> sequence);
    ITutorialSequence* Sequence() const { return _sequence; }
    /// Runs the sequence; FTUEComplete follows its end, once.
    void BeginFTUE();
    /// Tells the sequence to end early.
    void EarlyExit();
    bool IsFTUERunning() const { return _running; }
    /// The sequence's tick; a tutorial without a sequence completes here, in the tick after it began.
    void FixedUpdateNetwork() override;
    void Despawned(NetworkRunner& runner, bool hasState) override;

    /// Host: the side's held inputs gain (`isPause`) or lose `flags`; Both: home, then away; None: nothing.
    void SetInputPauseFlagState(InputPauseFlag flags, bool isPause, TeamSide teamSide);
    /// Host: the score becomes `home`-`away` and the last goal is cleared (no scorer, side None).
    void SetFinalScore(int home, int away);

    Event<> FTUEComplete;
    float _goalkeeperForceThrowTime = 2;  // seconds a goalkeeper may hold the ball in the tutorial

    ORVO_TYPE(MPFTUEGameMode, MPGameMode);

private:
    void Complete();

    ITutorialSequence* _sequence = nullptr;
    std::unique_ptr<ITutorialSequence> _ownedSequence;
    bool _running = false;
    bool _completePending = false;
};

}  // namespace orvo
