/*
 * Plays visual effects on demand for inspection, from key presses read once a frame. A press of
 * Space seen by TriggerExample goes to PlayParticlesInSequence, which triggers the animators at
 * once and leaves the particle systems to a routine that spaces them out. TimeRunsOutDemo works
 * apart from these two and turns keys and elapsed time into calls on a single effect. Both
 * keyboard behaviours keep HandleKeys apart from Update, so the key logic runs on whatever
 * keyboard state it is handed.
 */
#include "match/presentation/showcase/effect_demos.h"

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/input/input_system.h"
#include "engine/render/particles/particle_system.h"
#include "match/presentation/stadium/pitch_fx.h"

namespace orvo {

ORVO_REGISTER(PlayParticlesInSequence) {
    type.Field("particleSystems", &PlayParticlesInSequence::particleSystems)
        .Field("delayBetween", &PlayParticlesInSequence::delayBetween)
        .Field("trailVFXAnimator01", &PlayParticlesInSequence::trailVFXAnimator01)
        .Field("trailVFXAnimator02", &PlayParticlesInSequence::trailVFXAnimator02)
        .Field("glowingGoalVFXAnimator", &PlayParticlesInSequence::glowingGoalVFXAnimator)
        .Field("animationTriggerName", &PlayParticlesInSequence::animationTriggerName);
}
ORVO_REGISTER(TriggerExample) { type.Field("particleController", &TriggerExample::particleController); }
ORVO_REGISTER(TimeRunsOutDemo) {
    type.Field("_timeRunsOutVFX", &TimeRunsOutDemo::_timeRunsOutVFX);
}

namespace {
// Null when there is no main input system; both Update methods then skip the frame.
const Keyboard* CurrentKeyboard() {
    InputSystem* input = InputSystem::Main();
    return input != nullptr ? &input->GetKeyboard() : nullptr;
}
}  // namespace

void PlayParticlesInSequence::PlaySequence() {
    for (const Ref<Animator>& animator : {trailVFXAnimator01, trailVFXAnimator02, glowingGoalVFXAnimator})
        if (animator.Get() != nullptr && !animationTriggerName.empty())
            animator->SetTrigger(animationTriggerName);
    // The old routine is stopped first, so a second press during a run cannot leave two routines
    // playing the same list. The animators above are triggered even when this behaviour is
    // disabled; only the routine needs it active and enabled.
    sequenceCoroutine.Stop();
    if (IsActiveAndEnabled())
        sequenceCoroutine = StartRoutine(Sequence());
}

// An empty slot still costs its delay, so the later systems keep their timing. At 0.08 s, three
// systems start at about 0, 0.08 and 0.16 s, and the routine counts as running until about 0.24 s
// because the wait also follows the last one.
Task<> PlayParticlesInSequence::Sequence() {
    for (const Ref<ParticleSystem>& system : particleSystems) {
        if (ParticleSystem* particles = system.Get())
            particles->Play();
        co_await Scheduler::Seconds(delayBetween);
    }
}

void TriggerExample::HandleKeys(const Keyboard& keys) {
    if (keys.WasPressedThisFrame(Key::Space))
        if (PlayParticlesInSequence* sequence = particleController.Get())
            sequence->PlaySequence();
}

void TriggerExample::Update() {
    if (const Keyboard* keys = CurrentKeyboard())
        HandleKeys(*keys);
}

void TimeRunsOutDemo::HandleKeys(const Keyboard& keys, float seconds) {
    TimeRunsOutVFX* effect = _timeRunsOutVFX.Get();
    if (effect == nullptr)
        return;
    // The toggle is handled first, so the burst and auto-play checks below see the effect's state
    // after it.
    if (keys.WasPressedThisFrame(_toggleOnOff)) {
        if (effect->IsActive())
            effect->Deactivate();
        else
            effect->Activate();
    }
    if (keys.WasPressedThisFrame(_playBurst) && effect->IsActive())
        effect->PlayBurst();
    // Auto-play can be switched while the effect is inactive. Clearing the timer puts the first
    // automatic burst a full interval after the press.
    if (keys.WasPressedThisFrame(_playEverySecond)) {
        _autoPlayEnabled = !_autoPlayEnabled;
        _timeSinceLastBurst = 0;
    }
    // Time counts only while the effect is active. The timer restarts from 0 and drops any
    // overshoot: with frames of 0.3 s the burst comes at 1.2 s and the next 1.2 s after it. A
    // frame gives at most one automatic burst, however long it was.
    if (_autoPlayEnabled && effect->IsActive()) {
        _timeSinceLastBurst += seconds;
        if (_timeSinceLastBurst >= AUTO_PLAY_INTERVAL) {
            effect->PlayBurst();
            _timeSinceLastBurst = 0;
        }
    }
}

void TimeRunsOutDemo::Update() {
    if (const Keyboard* keys = CurrentKeyboard())
        HandleKeys(*keys, Clock::Main().DeltaTime());
}

// Auto-play is cleared as well, so enabling the behaviour again does not resume the bursts by
// itself.
void TimeRunsOutDemo::OnDisable() {
    if (TimeRunsOutVFX* effect = _timeRunsOutVFX.Get())
        effect->Deactivate();
    _autoPlayEnabled = false;
    _timeSinceLastBurst = 0;
}

}  // namespace orvo
