// The tutorial match's rules on the host: the seven events the steps listen to, each side's input holds,
// the control override of the running step, the once-only start of the first step's set-up and the drain
// of the tick queue in every network tick, and the 1-0 final when the steps are done.
#pragma once
#include <functional>
#include <vector>

#include "match/tutorial/tutorial_manager.h"

namespace orvo::ftue {

class FTUEGameModeRules final : public IMPFTUEGameMode {
public:
    FTUEGameModeRules(FTUEManager& manager, ITutorialMatch& match) : _ftueManager(manager), _match(match) {}

    void Initialize(IFTUEProgressionTracking* tracking) { _ftueManager.Initialize(tracking, this, &_match); }
    /// One network tick: the first step's set-up once the local client is set up, then the queue drained.
    void FixedUpdateNetwork(bool localClientSetupComplete);
    bool IsPostSetupComplete() const { return _ftueManager.IsSetupComplete(); }
    void BeginFTUE() {
        _ftueManager.Run([this] { OnFTUEEnded(); });
    }
    void EarlyExit() { _ftueManager.EarlyEnd(); }
    bool TryGetInputControlFlagOverride(InputControlFlags& flags) const {
        return _ftueManager.TryGetOverrideInputControlFlags(flags);
    }
    bool GetInputPauseState(TeamSide side, InputPauseFlag flag) const;
    InputPauseFlag PauseFlags(TeamSide side) const {
        return side == TeamSide::Away ? _awayPauseFlags : _homePauseFlags;
    }

    void SetInputPauseFlagState(InputPauseFlag flags, bool isPause, TeamSide teamSide) override;
    void PauseInputs(InputPauseFlag pauseFlags, TeamSide teamSide);
    void UnPauseInputs(InputPauseFlag unpauseFlags, TeamSide teamSide);

    /// Called once the sequence has ended, normally or early.
    std::vector<std::function<void()>> FTUEComplete;

private:
    void OnFTUEEnded();

    FTUEManager& _ftueManager;
    ITutorialMatch& _match;
    InputPauseFlag _homePauseFlags = InputPauseFlag::None;
    InputPauseFlag _awayPauseFlags = InputPauseFlag::None;
    bool _startedFtueSetup = false;
};

}  // namespace orvo::ftue
