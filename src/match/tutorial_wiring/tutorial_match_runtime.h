// The tutorial played in a real match: made by the tutorial game mode's spawn hook on the host, it holds
// the tutorial's manager and rules over the host's match, turns the match's gameplay hooks into the
// tutorial's events (footballers by side and index), hands the computer opponent the tutorial's drills
// and answers the mode's questions from the running step. While a program plays tutorial matches it keeps
// a TutorialMatchInstaller, which sets the hook; the HUD reads the running tutorial through Current().
#pragma once
#include <memory>

#include "engine/core/disposable.h"
#include "match/core/match/ftue_game_mode.h"
#include "match/tutorial/tutorial_game_mode.h"
#include "match/tutorial_wiring/host_tutorial_match.h"

namespace orvo::ftue {

class TutorialMatchRuntime final : public ITutorialSequence {
public:
    TutorialMatchRuntime(MPFTUEGameMode& mode, std::shared_ptr<IFTUEProgressionTracking> tracking,
                         const ITextSource* texts);
    ~TutorialMatchRuntime() override;
    TutorialMatchRuntime(const TutorialMatchRuntime&) = delete;
    TutorialMatchRuntime& operator=(const TutorialMatchRuntime&) = delete;

    /// The tutorial being played, or null.
    static TutorialMatchRuntime* Current();

    FTUEManager& Manager() { return _manager; }
    FTUEGameModeRules& Rules() { return _rules; }
    HostTutorialMatch& Match() { return _match; }

    // ITutorialSequence
    void Begin(std::function<void()> onComplete) override;
    void EarlyEnd() override { _manager.EarlyEnd(); }
    void FixedUpdateNetwork() override;
    bool IsPostSetupComplete() const override { return _rules.IsPostSetupComplete(); }
    bool TryGetInputControlFlagOverride(InputControlFlags& flags) const override {
        return _rules.TryGetInputControlFlagOverride(flags);
    }
    bool TryCreateAIUserSubStateMachine(StateMachineData& data,
                                        std::unique_ptr<IGameModeLocalAIUserSubStateMachine>& machine) override;
    bool TryGetGoalkeeperPassTarget(const IReadOnlyBasePlayer& goalkeeper,
                                    const IReadOnlySoccerPlayer*& target) const override;
    void OnPossessionChanged(const IReadOnlyBasePlayer* previousOwner, const IReadOnlyBasePlayer* owner) override;
    void OnPassAttempted(const PassData& passData) override;
    void OnTackleAttempted(const IReadOnlyBasePlayer& tackler, const IReadOnlySoccerPlayer* receiver,
                           float tackleDuration) override;
    void OnTacklePerformed(const TacklePerformedData& tackleData) override;
    void OnSkillTriggered(const IReadOnlySoccerPlayer& soccerPlayer) override;
    void OnGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer* scorer) override;
    void OnShotTaken(const ShotData& shotDesc) override;

private:
    std::shared_ptr<IFTUEProgressionTracking> _tracking;
    HostTutorialMatch _match;
    FTUEManager _manager;
    FTUEGameModeRules _rules{_manager, _match};
    void ListenToTheTackleButton();
    std::unique_ptr<HostTutorialOpponent> _opponent;
    /// When the player last pressed the tackle button and how long they last held it (game time, seconds):
    /// the last hold counts for every tackle until the next one is measured.
    double _tackleChargeStartedAt = 0;
    float _tackleChargeDuration = 0;
    Disposable _tackleChargeStart, _tackleChargeStop;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// Sets the tutorial game mode's spawn hook for its lifetime (and puts the previous one back).
class TutorialMatchInstaller {
public:
    /// `texts` looks up the tutorial's texts; it must outlive the installer's matches.
    explicit TutorialMatchInstaller(const ITextSource* texts);
    ~TutorialMatchInstaller();
    TutorialMatchInstaller(const TutorialMatchInstaller&) = delete;
    TutorialMatchInstaller& operator=(const TutorialMatchInstaller&) = delete;

private:
    MPFTUEGameMode::SequenceFactory _previous;
};

}  // namespace orvo::ftue
