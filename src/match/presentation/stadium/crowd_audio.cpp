/*
 * Turns reaction triggers into sounds through a table of actions that Awake builds; until then the
 * table is empty and a trigger does nothing. Most actions play an emitter at once, while applause
 * can wait in a routine first. OnDestroy stops the emitters that Awake collected.
 */
#include "match/presentation/stadium/crowd_audio.h"

#include "engine/core/scheduler.h"
#include "foundation/audio/studio_event_emitter_extensions.h"

namespace orvo {

ORVO_REGISTER(CrowdAudioController) {
    type.Field("_ambientAudio", &CrowdAudioController::_ambientAudio)
        .Field("_applauseAudio", &CrowdAudioController::_applauseAudio)
        .Field("_disappointmentAudio", &CrowdAudioController::_disappointmentAudio)
        .Field("_exciteAudio", &CrowdAudioController::_exciteAudio)
        .Field("_winceAudio", &CrowdAudioController::_winceAudio)
        .Field("_successfulTackleCrowdAudioDelay", &CrowdAudioController::_successfulTackleCrowdAudioDelay);
}

namespace {
using Emitters = StudioEventEmitterExtensions;
}  // namespace

void CrowdAudioController::Awake() {
    _emitters = {_ambientAudio, _applauseAudio, _disappointmentAudio, _exciteAudio, _winceAudio};
    // Builds an action from a member pointer, so the emitter field is read when the trigger fires,
    // not when the table is built.
    auto play = [](Ref<StudioEventEmitter> CrowdAudioController::*emitter, CrowdAudioController* self) {
        return [self, emitter](bool) { Emitters::TryPlay(self->*emitter); };
    };
    _audioActionsKeyedByReactionTrigger = {
        {CrowdReactionTrigger::MatchEnter,
         [this](bool enabled) {
             // The flag is off for a tutorial, which then starts without ambient noise.
             if (enabled)
                 Emitters::TryPlay(_ambientAudio);
         }},
        {CrowdReactionTrigger::MatchExit,
         [this](bool) {
             // After a silent start nothing is playing, so there is nothing to stop.
             StudioEventEmitter* ambient = _ambientAudio.Get();
             if (ambient != nullptr && ambient->IsPlaying())
                 Emitters::TryStop(_ambientAudio);
         }},
        {CrowdReactionTrigger::FriendlyPerformedSuccessfulTackle, [this](bool) { PlayApplause(); }},
        {CrowdReactionTrigger::OpponentPerformedSuccessfulTackle, play(&CrowdAudioController::_winceAudio, this)},
        {CrowdReactionTrigger::FriendlyTookShot, play(&CrowdAudioController::_exciteAudio, this)},
        {CrowdReactionTrigger::OpponentBlockedShot, play(&CrowdAudioController::_disappointmentAudio, this)},
    };
}

void CrowdAudioController::ProcessReactionTrigger(CrowdReactionTrigger trigger, bool crowdAudioEnabled) {
    auto action = _audioActionsKeyedByReactionTrigger.find(trigger);
    if (action != _audioActionsKeyedByReactionTrigger.end())
        action->second(crowdAudioEnabled);
}

// The delay needs a running routine; with a delay of 0 or an inactive behaviour the applause plays
// immediately instead of waiting.
void CrowdAudioController::PlayApplause() {
    if (_successfulTackleCrowdAudioDelay != 0 && IsActiveAndEnabled())
        StartRoutine(PlayApplauseAfterDelay(_successfulTackleCrowdAudioDelay));
    else
        Emitters::TryPlay(_applauseAudio);
}

// The emitter is read after the wait, so the handle used is the one held when the applause is due.
Task<> CrowdAudioController::PlayApplauseAfterDelay(float seconds) {
    co_await Scheduler::Seconds(seconds);
    Emitters::TryPlay(_applauseAudio);
}

void CrowdAudioController::OnDestroy() {
    // An emitter may have been destroyed before this behaviour, so empty handles are skipped.
    for (const Ref<StudioEventEmitter>& emitter : _emitters)
        if (emitter.Get() != nullptr)
            Emitters::TryStop(emitter);
}

}  // namespace orvo
