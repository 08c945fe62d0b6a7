// Tweens: a value carried from one float to another over time, with easing, a delay and completion.
//
//   Tween::Float(0.0f, 1.0f, 0.25f, [&](float alpha) { group.SetAlpha(alpha); })
//       ->SetEase(Ease::OutQuad)
//       ->OnComplete([&] { group.SetInteractable(true); });
//
// Tweens run in a TweenRunner: the main one ticks at each frame start by the clock's frame time once
// AttachTo(scheduler) has been called; tests drive a runner of their own with Tick(dt).
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace orvo {

class Scheduler;
class TweenRunner;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Handle = std::shared_ptr<Tween>;

    /// A tween from `from` to `to` over `seconds`, started in `runner` (the main runner when null). `update`
    /// receives the value at every tick it runs, the last one exactly `to`.
    static Handle Float(float from, float to, float seconds, std::function<void(float)> update,
                        TweenRunner* runner = nullptr);

    Handle SetEase(Ease ease);
    /// Seconds to wait before the first update.
    Handle SetDelay(float seconds);
    /// Driven by unscaled frame time (menus while the game is paused).
    Handle SetUnscaled(bool unscaled = true);
    Handle OnComplete(std::function<void()> complete);
    /// Ties the tween to `owner`, whatever its callbacks point at: once the owner is destroyed the tween
    /// ends without completing, and while they run they keep the owner alive.
    Handle SetLink(const Object& owner);

    void Pause() { _paused = true; }
    void Play() { _paused = false; }
    /// Stops the tween; with `complete`, it first jumps to its end value and completes.
    void Kill(bool complete = false);

    bool IsActive() const { return _active; }
    bool IsPlaying() const { return _active && !_paused; }
    float Elapsed() const { return _elapsed; }

private:
    friend class TweenRunner;
    Tween() = default;
    /// Advances by `dt`; false once finished.
    bool Advance(float dt);
    void Finish();

    float _from = 0, _to = 0, _duration = 0, _delay = 0, _elapsed = 0;
    Ease _ease = Ease::Linear;
    bool _unscaled = false;
    bool _paused = false;
    bool _active = true;
    bool _linked = false;
    std::weak_ptr<const Object> _owner;
    std::function<void(float)> _update;
    std::function<void()> _complete;
};

class TweenRunner {
public:
    TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    static TweenRunner& Main();

    /// Ticks at every frame start of `scheduler` by its clock's delta times until the handle is disposed.
    [[nodiscard]] Disposable AttachTo(Scheduler& scheduler);

    /// Advances every running tween: scaled ones by `dt`, unscaled ones by `unscaledDt` (`dt` when negative).
    /// Tweens started or killed during the tick are honoured from the next one.
    void Tick(float dt, float unscaledDt = -1.0f);

    void Add(Tween::Handle tween);
    /// Kills every tween; from inside a tween's callback too, where the rest of the tick is then skipped.
    void KillAll();
    std::size_t ActiveCount() const;

private:
    std::vector<Tween::Handle> _tweens;
    bool _ticking = false;
};

}  // namespace orvo
