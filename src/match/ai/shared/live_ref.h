// A weak handle to an Object for the AI's per-tick reads: what Ref<T>::Get answers (null once the target
// is destroyed or gone), checked without locking the target, so without an atomic operation per read.
// Main thread only: the target must not be freed between the check and the use.
#pragma once
#include <memory>

#include "engine/core/object.h"

namespace orvo::ai {

template <typename T>
class LiveRef {
public:
    LiveRef() = default;
    /// `target`: null, or a live object owned by a shared_ptr (any Object a scene made); std::bad_weak_ptr
    /// for one that no shared_ptr owns, as Ref<T> gives.
    explicit LiveRef(T* target) : _target(target) {
        if (target != nullptr) {
            _life = target->weak_from_this();
            if (_life.expired()) {
                throw std::bad_weak_ptr();
            }
        }
    }

    /// The target, or nullptr when there is none, it was destroyed or its owner let it go.
    T* Get() const { return _target != nullptr && !_life.expired() && !_target->IsDestroyed() ? _target : nullptr; }

private:
    T* _target = nullptr;
    std::weak_ptr<const Object> _life;
};

}  // namespace orvo::ai
