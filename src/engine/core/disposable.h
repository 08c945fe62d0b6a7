// Handles that undo something (a subscription, a registration) when disposed or destroyed.
#pragma once
#include <functional>
#include <vector>

namespace orvo {

class Object;
class CompositeDisposable;

/// Move-only RAII handle: disposes when destroyed. Dispose() is idempotent; an empty handle does nothing.
class [[nodiscard]] Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> dispose) : _dispose(std::move(dispose)) {}
    Disposable(Disposable&& other) noexcept : _dispose(std::exchange(other._dispose, nullptr)) {}
    Disposable& operator=(Disposable&& other) noexcept;
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    ~Disposable() { Dispose(); }

    void Dispose();
    bool IsDisposed() const { return !_dispose; }

    /// Hands the subscription to `owner`: it is disposed when the owner is destroyed (at once if it already
    /// is).
    void AddTo(Object& owner) &&;
    void AddTo(CompositeDisposable& composite) &&;

private:
    std::function<void()> _dispose;
};

/// Disposes all it holds at once, last added first. Once disposed, whatever is added is disposed immediately.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(CompositeDisposable&&) noexcept = default;
    CompositeDisposable& operator=(CompositeDisposable&& other) noexcept;
    ~CompositeDisposable() { Dispose(); }

    void Add(Disposable disposable);
    /// Disposes everything held and stays usable.
    void Clear();
    /// Disposes everything held and everything added later.
    void Dispose();
    bool IsDisposed() const { return _disposed; }
    std::size_t Count() const { return _items.size(); }

private:
    std::vector<Disposable> _items;
    bool _disposed = false;
};

}  // namespace orvo
