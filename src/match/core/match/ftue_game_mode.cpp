#include "match/core/match/ftue_game_mode.h"

#include "engine/core/log.h"

namespace orvo {

ORVO_REGISTER(MPFTUEGameMode) {
    type.Field("_goalkeeperForceThrowTime", &MPFTUEGameMode::_goalkeeperForceThrowTime);
}

void MPFTUEGameMode::BeginFTUE() {
    if (_running)
        return;
    _running = true;
    if (_sequence == nullptr) {
        Log::Warning("Match", "The tutorial match has no tutorial sequence to play; it ends at once");
        _completePending = true;
        return;
    }
    _sequence->Begin([this] { Complete(); });
}

void MPFTUEGameMode::EarlyExit() {
    if (_running && _sequence != nullptr)
        _sequence->EarlyEnd();
}

void MPFTUEGameMode::FixedUpdateNetwork() {
    // MPGameMode has no tick of its own: the inherited empty one is not called, as it would take this
    // mode out of the runner's tick walk.
    if (_completePending) {
        _completePending = false;
        Complete();
    }
}

void MPFTUEGameMode::Complete() {
    // A sequence that reports its end twice (on its own and again after an early end) completes once.
    if (!_running)
        return;
    _running = false;
    FTUEComplete.Invoke();
}

}  // namespace orvo
