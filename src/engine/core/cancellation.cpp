/*
 * Carries a cancel call from a source to the tokens and callbacks that share its state. Source and
 * tokens own that state jointly, while registrations and links between sources hold it weakly. One
 * mutex guards the flag, the ids and the callback list, and callbacks run outside it. Cancellation
 * is final: the flag is never cleared.
 */
#include "engine/core/cancellation.h"

#include <mutex>

namespace orvo {
namespace detail {

struct CancellationState {
    std::mutex mutex;
    bool cancelled = false;
    // Ids start at 1 because 0 marks an empty registration.
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;

    void Cancel() {
        std::vector<std::pair<std::uint64_t, std::function<void()>>> toRun;
        {
            std::lock_guard lock(mutex);
            if (cancelled) {
                return;
            }
            cancelled = true;
            // Taking the list out under the lock lets callbacks run after it is released, so they
            // may register, unregister or query the same state without deadlock. Remove no longer
            // finds a callback that was taken, so resetting its registration does not stop it.
            toRun.swap(callbacks);
        }
        for (auto& [id, callback] : toRun) {
            callback();
        }
    }

    void Remove(std::uint64_t id) {
        std::lock_guard lock(mutex);
        std::erase_if(callbacks, [id](const auto& entry) { return entry.first == id; });
    }
};

}  // namespace detail

CancellationRegistration::CancellationRegistration(std::weak_ptr<detail::CancellationState> state,
                                                   std::uint64_t id)
    : _state(std::move(state)), _id(id) {}

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    // Without this test a self-move would unregister the callback it should keep.
    if (this != &other) {
        Reset();
        _state = std::move(other._state);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

CancellationRegistration::~CancellationRegistration() { Reset(); }

void CancellationRegistration::Reset() {
    // When the state is already gone its callbacks went with it, and there is nothing to remove.
    if (auto state = _state.lock(); state && _id != 0) {
        state->Remove(_id);
    }
    _state.reset();
    _id = 0;
}

void CancellationRegistration::Detach() {
    _state.reset();
    _id = 0;
}

bool CancellationToken::IsCancellationRequested() const {
    if (!_state) {
        return false;
    }
    std::lock_guard lock(_state->mutex);
    return _state->cancelled;
}

void CancellationToken::ThrowIfCancelled() const {
    if (IsCancellationRequested()) {
        throw OperationCancelled();
    }
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) {
        return {};
    }
    std::uint64_t id = 0;
    {
        std::lock_guard lock(_state->mutex);
        // Testing the flag and adding the callback under one lock leaves no gap for Cancel: it
        // either finds the callback in the list or has already set the flag.
        if (!_state->cancelled) {
            id = _state->nextId++;
            _state->callbacks.emplace_back(id, std::move(callback));
        }
    }
    if (id == 0) {
        callback();
        return {};
    }
    return CancellationRegistration(_state, id);
}

CancellationSource::CancellationSource() : _state(std::make_shared<detail::CancellationState>()) {}
// Destroying a source does not cancel it; tokens keep the state alive and go on reading the flag.
CancellationSource::~CancellationSource() = default;
CancellationSource::CancellationSource(CancellationSource&&) noexcept = default;
CancellationSource& CancellationSource::operator=(CancellationSource&&) noexcept = default;

CancellationSource CancellationSource::CreateLinked(std::initializer_list<CancellationToken> parents) {
    CancellationSource source;
    // The weak pointer keeps a long-lived parent from holding this state alive. It points to the
    // state rather than the source, so links survive moving the source.
    std::weak_ptr<detail::CancellationState> weak = source._state;
    for (const CancellationToken& parent : parents) {
        source._parentLinks.push_back(parent.Register([weak] {
            if (auto state = weak.lock()) {
                state->Cancel();
            }
        }));
    }
    return source;
}

bool CancellationSource::IsCancellationRequested() const { return Token().IsCancellationRequested(); }

void CancellationSource::Cancel() { _state->Cancel(); }

}  // namespace orvo
