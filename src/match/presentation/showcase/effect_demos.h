// The designers' effect benches: particle systems played one after another (with the goal effect's
// animators told to play), Space to fire them, and the last seconds' effect driven from the keyboard
// (S on and off, Space one burst, D a burst every second). None of them is in a scene of the game.
#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/input/keyboard.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Animator;
class ParticleSystem;
class TimeRunsOutVFX;

class PlayParticlesInSequence : public Behaviour {
public:
    /// Tells each animator present to play, stops a sequence in progress and starts again from the first
    /// system.
    void PlaySequence();
    bool IsPlayingSequence() const { return sequenceCoroutine.IsRunning(); }

    std::vector<Ref<ParticleSystem>> particleSystems;
    float delayBetween = 0.08f;  // seconds
    Ref<Animator> trailVFXAnimator01, trailVFXAnimator02, glowingGoalVFXAnimator;
    std::string animationTriggerName = "Play";

private:
    Task<> Sequence();

    Routine sequenceCoroutine;

    ORVO_TYPE(PlayParticlesInSequence, Behaviour);
};

/// Space plays the sequence.
class TriggerExample : public Behaviour {
public:
    void HandleKeys(const Keyboard& keys);

    Ref<PlayParticlesInSequence> particleController;

protected:
    void Update() override;

    ORVO_TYPE(TriggerExample, Behaviour);
};

class TimeRunsOutDemo : public Behaviour {
public:
    static constexpr float AUTO_PLAY_INTERVAL = 1.0f;  // seconds between bursts while auto-play is on

    /// One frame of `seconds` with the keys as `keys` has them.
    void HandleKeys(const Keyboard& keys, float seconds);
    bool IsAutoPlaying() const { return _autoPlayEnabled; }

    Ref<TimeRunsOutVFX> _timeRunsOutVFX;
    Key _toggleOnOff = Key::S;
    Key _playBurst = Key::Space;
    Key _playEverySecond = Key::D;

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool _autoPlayEnabled = false;
    float _timeSinceLastBurst = 0;

    ORVO_TYPE(TimeRunsOutDemo, Behaviour);
};

}  // namespace orvo
