/*
 * Starts the set-up once, drains the tick queue, and keeps a set of pause bits for each side that
 * is passed whole to the match after each change.
 */
#include "match/tutorial/tutorial_game_mode.h"

#include "match/tutorial/ftue_helper.h"

namespace orvo::ftue {

void FTUEGameModeRules::FixedUpdateNetwork(bool localClientSetupComplete) {
    // Set-up spans many ticks, during which it is not yet complete; without the started flag each
    // of them would start it again.
    if (localClientSetupComplete && !IsPostSetupComplete() && !_startedFtueSetup) {
        FTUEHelper::DeactivateUnusedPlayers(_match, TeamSide::Home, 0, true);
        FTUEHelper::DeactivateUnusedPlayers(_match, TeamSide::Away, 0, true);
        _ftueManager.StartFTUESetup();
        _startedFtueSetup = true;
    }
    _ftueManager.FixedUpdateNetworkRunner().Run();
}

bool FTUEGameModeRules::GetInputPauseState(TeamSide side, InputPauseFlag flag) const {
    // PauseFlags answers with the home flags for anything but Away, so Both is turned away here.
    if (side != TeamSide::Home && side != TeamSide::Away)
        return false;
    return HasAnyFlag(PauseFlags(side), flag);
}

void FTUEGameModeRules::SetInputPauseFlagState(InputPauseFlag flags, bool isPause, TeamSide teamSide) {
    if (isPause)
        PauseInputs(flags, teamSide);
    else
        UnPauseInputs(flags, teamSide);
}

// Bits are set, not counted: two pauses of the same input are undone by a single unpause.
void FTUEGameModeRules::PauseInputs(InputPauseFlag pauseFlags, TeamSide teamSide) {
    if (teamSide == TeamSide::Home || teamSide == TeamSide::Both)
        _homePauseFlags |= pauseFlags;
    if (teamSide == TeamSide::Away || teamSide == TeamSide::Both)
        _awayPauseFlags |= pauseFlags;
    _match.SetInputPauseFlags(_homePauseFlags, _awayPauseFlags);
}

void FTUEGameModeRules::UnPauseInputs(InputPauseFlag unpauseFlags, TeamSide teamSide) {
    if (teamSide == TeamSide::Home || teamSide == TeamSide::Both)
        _homePauseFlags &= ~unpauseFlags;
    if (teamSide == TeamSide::Away || teamSide == TeamSide::Both)
        _awayPauseFlags &= ~unpauseFlags;
    _match.SetInputPauseFlags(_homePauseFlags, _awayPauseFlags);
}

void FTUEGameModeRules::OnFTUEEnded() {
    _match.SetScore(1, 0);
    // Iterates over a copy, so a listener may change the list while it is being called.
    const std::vector<std::function<void()>> listeners = FTUEComplete;
    for (const std::function<void()>& listener : listeners)
        if (listener)
            listener();
}

}  // namespace orvo::ftue
