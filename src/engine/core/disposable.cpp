#include "engine/core/disposable.h"

#include <memory>

#include "engine/core/object.h"

namespace orvo {

Disposable& Disposable::operator=(Disposable&& other) noexcept {
    if (this != &other) {
        Dispose();
        _dispose = std::exchange(other._dispose, nullptr);
    }
    return *this;
}

void Disposable::Dispose() {
    if (auto dispose = std::exchange(_dispose, nullptr)) {
        dispose();
    }
}

void Disposable::AddTo(Object& owner) && {
    auto held = std::make_shared<Disposable>(std::move(*this));
    // The registration is let go: the callback lives in the owner's destroy source, which disposes it on
    // destruction, or drops it (and so disposes it) when the owner's memory goes.
    owner.GetDestroyCancellationToken().Register([held] { held->Dispose(); }).Detach();
}

void Disposable::AddTo(CompositeDisposable& composite) && {
    composite.Add(std::move(*this));
}

CompositeDisposable& CompositeDisposable::operator=(CompositeDisposable&& other) noexcept {
    if (this != &other) {
        Dispose();
        _items = std::move(other._items);
        _disposed = std::exchange(other._disposed, false);
    }
    return *this;
}

void CompositeDisposable::Add(Disposable disposable) {
    if (_disposed) {
        disposable.Dispose();
        return;
    }
    _items.push_back(std::move(disposable));
}

void CompositeDisposable::Clear() {
    std::vector<Disposable> items = std::move(_items);
    _items.clear();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        it->Dispose();  // last added first, as a scope unwinds
    }
}

void CompositeDisposable::Dispose() {
    _disposed = true;
    Clear();
}

}  // namespace orvo
