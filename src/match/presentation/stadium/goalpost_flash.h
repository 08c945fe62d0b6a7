// The goal posts' glow when a goal goes in: every MBPFlasher in the loaded scenes fades its renderer's
// emission up to its flash colour, holds it and fades back, through the renderer's property block, so the
// shared materials never change. A new flash restarts from the resting colour: goals in quick succession
// never stack.
#pragma once
#include <vector>

#include "engine/core/disposable.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class IClientGameplayEvents;
class Renderer;

/// The flash's colours over time, apart from any renderer: Start, then Advance once a frame.
class EmissionFlash {
public:
    struct Timing {
        float fadeIn = 0.06f;  // seconds
        float hold = 0.1f;
        float fadeOut = 0.15f;
    };
    /// Begins again from the fade-in and answers the colour of the flash's first frame.
    Color Start(Color resting, Color flash, Timing timing);
    /// After `seconds` more: the colour to write, and whether the flash is still running.
    Color Advance(float seconds);
    bool IsRunning() const { return _phase != Phase::Idle; }

private:
    enum class Phase { Idle, FadeIn, Hold, FadeOut };
    Color Step();

    Phase _phase = Phase::Idle;
    float _t = 0;
    Color _resting, _flash;
    Timing _timing;
};

class MBPFlasher : public Behaviour {
public:
    /// Stops a flash in progress and starts a new one from the beginning.
    void Flash();
    void ContextTestFlash() { Flash(); }
    bool IsFlashing() const { return _flash.IsRunning(); }
    Color OriginalEmission() const { return _originalEmission; }

    Color flashColor = Color::White();
    float fadeInDuration = 0.06f;
    float holdDuration = 0.1f;
    float fadeOutDuration = 0.15f;
    bool ensureEmissionKeyword = true;
    bool useUnscaledTime = false;

protected:
    void Awake() override;
    void Update() override;

private:
    float Delta() const;
    void ApplyEmission(Color color);
    void EnsureEmissionEnabled();

    Renderer* _renderer = nullptr;
    Color _originalEmission{0, 0, 0, 0};
    EmissionFlash _flash;

    ORVO_TYPE(MBPFlasher, Behaviour);
};

/// Flashes every flasher when the ball enters a goal.
class GoalpostFlashController : public Behaviour {
public:
    /// Listens to the goal on the client's events unless it already does.
    void Initialize(IClientGameplayEvents& events);
    void Deinitialize();
    bool IsSubscribed() const { return _subscribed; }
    /// Every flasher on an active object in the loaded scenes that is enabled flashes.
    static void FlashAllGoalPosts();

protected:
    void OnDestroy() override { Deinitialize(); }

private:
    Disposable _subscription;
    bool _subscribed = false;

    ORVO_TYPE(GoalpostFlashController, Behaviour);
};

}  // namespace orvo
