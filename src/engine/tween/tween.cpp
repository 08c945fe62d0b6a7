/*
 * Runs float tweens from a list of shared handles. Tween::Float creates a tween and adds it to a
 * runner at once; the chained setters then adjust it before a later tick. Tick advances the tweens
 * that were listed when it began and afterwards drops the inactive ones, so ending a tween only
 * means clearing its active flag.
 */
#include "engine/tween/tween.h"

#include "engine/core/scheduler.h"

namespace orvo {

Tween::Handle Tween::Float(float from, float to, float seconds, std::function<void(float)> update,
                           TweenRunner* runner) {
    Handle tween(new Tween());
    tween->_from = from;
    tween->_to = to;
    // A duration of zero completes on the first advance after the delay, before the division by
    // the duration is reached.
    tween->_duration = std::max(0.0f, seconds);
    tween->_update = std::move(update);
    (runner != nullptr ? *runner : TweenRunner::Main()).Add(tween);
    return tween;
}

Tween::Handle Tween::SetEase(Ease ease) {
    _ease = ease;
    return shared_from_this();
}

Tween::Handle Tween::SetDelay(float seconds) {
    _delay = std::max(0.0f, seconds);
    return shared_from_this();
}

Tween::Handle Tween::SetUnscaled(bool unscaled) {
    _unscaled = unscaled;
    return shared_from_this();
}

Tween::Handle Tween::OnComplete(std::function<void()> complete) {
    _complete = std::move(complete);
    return shared_from_this();
}

Tween::Handle Tween::SetLink(const Object& owner) {
    // Kept apart from the weak pointer, since an empty one alone can't tell "never linked" from
    // "owner gone".
    _linked = true;
    _owner = owner.weak_from_this();
    return shared_from_this();
}

void Tween::Kill(bool complete) {
    if (!_active) {
        return;
    }
    if (complete) {
        Finish();
    }
    _active = false;
}

bool Tween::Advance(float dt) {
    if (!_active) {
        return false;
    }
    // Held until the callbacks return, which may destroy the owner or unload its scene.
    std::shared_ptr<const Object> owner = _linked ? _owner.lock() : nullptr;
    if (_linked && (owner == nullptr || owner->IsDestroyed())) {
        _active = false;  // what the callbacks point at is gone: they never run again
        return false;
    }
    if (_paused) {
        return true;
    }
    if (_delay > 0.0f) {
        // What is left of the frame after the delay goes to the tween: a delay of 0.1 and a step
        // of 0.25 leave 0.15 of elapsed time.
        const float used = std::min(_delay, dt);
        _delay -= used;
        dt -= used;
        if (_delay > 0.0f) {
            return true;
        }
    }
    _elapsed = std::min(_duration, _elapsed + dt);
    if (_elapsed >= _duration) {
        Finish();
        _active = false;
        return false;
    }
    if (_update) {
        _update(_from + (_to - _from) * Evaluate(_ease, _elapsed / _duration));
    }
    // The update callback may have killed the tween, so the flag is read again.
    return _active;
}

void Tween::Finish() {
    _elapsed = _duration;
    if (_update) {
        _update(_to);
    }
    if (_complete) {
        // Moved to a local so that the function stays alive while it runs, even if it sets a new
        // completion callback on this tween.
        auto complete = std::move(_complete);
        complete();
    }
}

TweenRunner& TweenRunner::Main() {
    static TweenRunner runner;
    return runner;
}

Disposable TweenRunner::AttachTo(Scheduler& scheduler) {
    // The callback holds the runner and the scheduler by reference, so both must live until the
    // handle is disposed.
    return scheduler.OnFrameStart([this, &scheduler] {
        const Clock& clock = scheduler.GetClock();
        Tick(clock.DeltaTime(), clock.UnscaledDeltaTime());
    });
}

void TweenRunner::Add(Tween::Handle tween) {
    _tweens.push_back(std::move(tween));
}

void TweenRunner::Tick(float dt, float unscaledDt) {
    if (unscaledDt < 0.0f) {
        unscaledDt = dt;
    }
    const std::size_t count = _tweens.size();  // started during this tick: from the next
    _ticking = true;
    struct Done {
        // Resets the flag on leaving the scope, also when a callback throws; otherwise KillAll
        // would never clear the list directly again.
        bool& flag;
        ~Done() { flag = false; }
    } done{_ticking};
    // The list only grows during the tick (KillAll marks instead of clearing), so indexes stay valid; each
    // tween is held while it advances, whatever its callbacks do to the runner.
    for (std::size_t i = 0; i < count; ++i) {
        Tween::Handle tween = _tweens[i];
        tween->Advance(tween->_unscaled ? unscaledDt : dt);
    }
    std::erase_if(_tweens, [](const Tween::Handle& tween) { return !tween->IsActive(); });
}

void TweenRunner::KillAll() {
    for (const Tween::Handle& tween : _tweens) {
        tween->Kill();
    }
    // During a tick the list must keep its size for the loop's indexes; the erase at the end of
    // Tick removes the killed tweens.
    if (!_ticking) {
        _tweens.clear();
    }
}

std::size_t TweenRunner::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const Tween::Handle& t) { return t->IsActive(); }));
}

}  // namespace orvo
