// Cooperative cancellation: a source cancels, tokens observe. Sources link to parent tokens.
#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace orvo {

/// Thrown by awaits and ThrowIfCancelled when their token is cancelled. Ends a task quietly.
class OperationCancelled : public std::runtime_error {
public:
    OperationCancelled() : std::runtime_error("The operation was cancelled.") {}
};

namespace detail {
struct CancellationState;
}

/// Keeps a token's callback registered; unregisters when destroyed or reset.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id);
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration();

    void Reset();
    /// Lets go without unregistering: the callback stays until the source cancels or is destroyed.
    void Detach();

private:
    std::weak_ptr<detail::CancellationState> _state;
    std::uint64_t _id = 0;
};

/// A view of a source. A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}

    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCancelled() const { return _state != nullptr; }
    void ThrowIfCancelled() const;

    /// Runs `callback` once on cancellation, at once if already cancelled (and then returns an empty registration).
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

    bool operator==(const CancellationToken& other) const { return _state == other._state; }

private:
    std::shared_ptr<detail::CancellationState> _state;
};

class CancellationSource {
public:
    CancellationSource();
    ~CancellationSource();
    CancellationSource(CancellationSource&&) noexcept;
    CancellationSource& operator=(CancellationSource&&) noexcept;
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;

    /// A source cancelled when any of `parents` is (at once if one already is).
    static CancellationSource CreateLinked(std::initializer_list<CancellationToken> parents);

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const;
    /// Idempotent; callbacks run in registration order on the calling thread.
    void Cancel();

private:
    std::shared_ptr<detail::CancellationState> _state;
    std::vector<CancellationRegistration> _parentLinks;
};

}  // namespace orvo
