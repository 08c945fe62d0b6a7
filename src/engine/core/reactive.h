// Reactive streams: subjects, properties that replay their value, a few operators and frame-driven sources.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/disposable.h"
#include "engine/core/event.h"

namespace orvo {

/// A cold description of a stream: each Subscribe runs the stream's subscribe function anew. Values arrive by
/// const reference and are valid only during the call.
template <typename T>
class Observable {
public:
    using OnNext = std::function<void(const T&)>;
    using OnCompleted = std::function<void()>;
    using SubscribeFunction = std::function<Disposable(OnNext, OnCompleted)>;

    explicit Observable(SubscribeFunction subscribe) : _subscribe(std::move(subscribe)) {}

    /// Stays subscribed until the handle is disposed or destroyed (see Disposable::AddTo).
    [[nodiscard]] Disposable Subscribe(OnNext onNext, OnCompleted onCompleted = {}) const {
        return _subscribe(std::move(onNext), onCompleted ? std::move(onCompleted) : [] {});
    }

    Observable Where(std::function<bool(const T&)> predicate) const {
        Observable source = *this;
        return Observable([source, predicate](OnNext next, OnCompleted done) {
            return source.Subscribe(
                [predicate, next](const T& value) {
                    if (predicate(value)) {
                        next(value);
                    }
                },
                done);
        });
    }

    template <typename F, typename U = std::remove_cvref_t<std::invoke_result_t<F, const T&>>>
    Observable<U> Select(F selector) const {
        Observable source = *this;
        return Observable<U>([source, selector](typename Observable<U>::OnNext next, OnCompleted done) {
            return source.Subscribe([selector, next](const T& value) { next(selector(value)); }, done);
        });
    }

    /// The first `count` values, then completes and unsubscribes from the source. Completes once, and never
    /// once disposed, also when a listener feeds the source again from inside its OnNext.
    Observable Take(int count) const {
        Observable source = *this;
        return Observable([source, count](OnNext next, OnCompleted done) {
            if (count <= 0) {
                done();
                return Disposable();
            }
            struct State {
                int left;
                bool finished = false;  // no value or completion passes any more
                bool disposed = false;
                Disposable upstream;
            };
            auto state = std::make_shared<State>();
            state->left = count;
            auto finish = [state, done] {
                state->upstream.Dispose();
                if (!state->disposed) {
                    state->disposed = true;
                    done();
                }
            };
            state->upstream = source.Subscribe(
                [state, next, finish](const T& value) {
                    if (state->finished) {
                        return;
                    }
                    const bool last = --state->left == 0;
                    state->finished = last;  // before the call: a re-entrant value is not passed on
                    next(value);
                    if (last) {
                        finish();
                    }
                },
                [state, finish] {
                    if (!std::exchange(state->finished, true)) {
                        finish();
                    }
                });
            if (state->finished) {
                state->upstream.Dispose();  // completed while subscribing (a replayed value)
            }
            return Disposable([state] {
                state->finished = true;
                state->disposed = true;
                state->upstream.Dispose();
            });
        });
    }

    /// Drops the first `count` values.
    Observable Skip(int count) const {
        Observable source = *this;
        return Observable([source, count](OnNext next, OnCompleted done) {
            auto skipped = std::make_shared<int>(0);
            return source.Subscribe(
                [skipped, count, next](const T& value) {
                    if (*skipped < count) {
                        ++*skipped;
                        return;
                    }
                    next(value);
                },
                done);
        });
    }

private:
    SubscribeFunction _subscribe;
};

/// A hot stream that its owner feeds. Listeners run in subscription order over a snapshot.
template <typename T>
class Subject {
public:
    Subject() : _state(std::make_shared<State>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) {
        if (!_state->completed) {
            std::shared_ptr<State> keep = _state;
            keep->next.Invoke(value);
        }
    }

    /// Tells every listener the stream has ended and drops them; later subscribers hear of it at once.
    void OnCompleted() {
        if (_state->completed) {
            return;
        }
        std::shared_ptr<State> keep = _state;
        keep->completed = true;
        keep->next.Clear();
        keep->done.Invoke();
        keep->done.Clear();
    }

    bool IsCompleted() const { return _state->completed; }
    bool HasObservers() const { return _state->next.ListenerCount() > 0; }

    [[nodiscard]] Disposable Subscribe(typename Observable<T>::OnNext onNext,
                                       typename Observable<T>::OnCompleted onCompleted = {}) {
        return SubscribeTo(_state, std::move(onNext), std::move(onCompleted));
    }

    Observable<T> AsObservable() const {
        std::weak_ptr<State> weak = _state;
        return Observable<T>(
            [weak](typename Observable<T>::OnNext next, typename Observable<T>::OnCompleted done) {
                if (auto state = weak.lock()) {
                    return SubscribeTo(state, std::move(next), std::move(done));
                }
                done();  // the subject is gone: nothing will come
                return Disposable();
            });
    }
    operator Observable<T>() const { return AsObservable(); }

private:
    struct State {
        Event<const T&> next;
        Event<> done;
        bool completed = false;
    };

    static Disposable SubscribeTo(const std::shared_ptr<State>& state, typename Observable<T>::OnNext onNext,
                                  typename Observable<T>::OnCompleted onCompleted) {
        if (state->completed) {
            if (onCompleted) {
                onCompleted();
            }
            return Disposable();
        }
        auto next = std::make_shared<Disposable>(state->next.Subscribe(std::move(onNext)));
        auto done = std::make_shared<Disposable>(onCompleted ? state->done.Subscribe(std::move(onCompleted))
                                                             : Disposable());
        return Disposable([next, done] {
            next->Dispose();
            done->Dispose();
        });
    }

    std::shared_ptr<State> _state;
};

/// A value that tells its listeners when it changes, and tells each new listener its current value at once.
/// A listener that changes the value while being told stops the outdated round: the others hear the newest
/// value only, so nobody is left holding a stale one.
template <typename T>
class ReactiveProperty {
public:
    ReactiveProperty() : _state(std::make_shared<State>()) {}
    explicit ReactiveProperty(T initial) : _state(std::make_shared<State>()) {
        _state->value = std::move(initial);
    }
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return _state->value; }

    /// Notifies only when the value changes.
    void SetValue(T value) {
        if (_state->value == value) {
            return;
        }
        _state->value = std::move(value);
        Notify();
    }

    void SetValueAndForceNotify(T value) {
        _state->value = std::move(value);
        Notify();
    }

    [[nodiscard]] Disposable Subscribe(typename Observable<T>::OnNext onNext,
                                       typename Observable<T>::OnCompleted onCompleted = {}) {
        return SubscribeTo(_state, std::move(onNext));
    }

    Observable<T> AsObservable() const {
        std::weak_ptr<State> weak = _state;
        return Observable<T>(
            [weak](typename Observable<T>::OnNext next, typename Observable<T>::OnCompleted done) {
                if (auto state = weak.lock()) {
                    return SubscribeTo(state, std::move(next));
                }
                done();
                return Disposable();
            });
    }
    operator Observable<T>() const { return AsObservable(); }

private:
    struct State {
        T value{};
        std::uint64_t version = 0;  // bumped at each notification
        Event<const T&, std::uint64_t> changed;
    };

    void Notify() {
        std::shared_ptr<State> keep = _state;
        const std::uint64_t version = ++keep->version;
        T copy = keep->value;  // listeners may change the value while it is being told
        keep->changed.Invoke(copy, version);
    }

    static Disposable SubscribeTo(const std::shared_ptr<State>& state,
                                  typename Observable<T>::OnNext onNext) {
        auto listener = std::make_shared<typename Observable<T>::OnNext>(std::move(onNext));
        std::weak_ptr<State> weak = state;
        Disposable subscription =
            state->changed.Subscribe([listener, weak](const T& value, std::uint64_t version) {
                auto current = weak.lock();
                if (current && current->version == version) {
                    (*listener)(value);
                }
            });
        T value = state->value;
        (*listener)(value);
        return subscription;
    }

    std::shared_ptr<State> _state;
};

/// Ticks 0 at once on subscribe, then 1, 2, ... every `seconds` of scaled time, at frame starts of
/// Scheduler::Main() (at most one tick a frame; ticks missed by a long frame are skipped). Throws
/// std::invalid_argument for a period that is not positive.
Observable<std::int64_t> Interval(double seconds);
/// The frame count, at every frame start.
Observable<std::int64_t> EveryFrame();
/// The frame count, at every end of frame.
Observable<std::int64_t> EndOfFrameStream();

}  // namespace orvo
