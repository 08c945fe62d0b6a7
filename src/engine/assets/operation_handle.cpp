/*
 * Moves a shared operation state from pending to done. Succeed and Fail each record an outcome and
 * meet in Complete, which runs the callbacks, then finishes the task, then applies a deferred
 * release. The methods are const because they change the state behind the shared pointer, which
 * the copies of a handle have in common.
 */
#include "engine/assets/operation_handle.h"

namespace orvo {

OperationHandle OperationHandle::Create(std::string name) {
    OperationHandle handle;
    handle._state = std::make_shared<detail::OperationState>();
    handle._state->name = std::move(name);
    return handle;
}

const std::string& OperationHandle::Name() const {
    static const std::string empty;
    return _state ? _state->name : empty;
}

void OperationHandle::OnCompleted(std::function<void()> callback) const {
    OnCompleted([callback = std::move(callback)](const OperationHandle&) { callback(); });
}

void OperationHandle::OnCompleted(std::function<void(const OperationHandle&)> callback) const {
    if (!_state) {
        throw std::logic_error("OnCompleted on an empty operation handle.");
    }
    if (_state->done) {
        callback(*this);
    } else {
        _state->completed.push_back(std::move(callback));
    }
}

Task<> OperationHandle::ToTask() const {
    if (!_state) {
        return Task<>::CompletedTask();
    }
    return _state->finished.GetTask();
}

void OperationHandle::Release() const {
    if (_state && !_state->released) {
        _state->released = true;
        _state->result.reset();
    }
}

void OperationHandle::SetPercent(float percent) const {
    if (_state && !_state->done) {
        _state->percent = percent;
    }
}

void OperationHandle::SetDownloadStatus(DownloadStatus status) const {
    if (_state) {
        _state->download = status;
        // Byte counts may still change after completion, but the percentage stays at the 1 that
        // Complete set.
        if (!_state->done) {
            _state->percent = status.Percent;
        }
    }
}

void OperationHandle::Succeed(std::shared_ptr<void> result, std::type_index type) const {
    if (!_state || _state->done) {
        return;
    }
    _state->status = OperationStatus::Succeeded;
    // A released operation still completes and runs its callbacks; only the result is dropped.
    if (!_state->released) {
        _state->result = std::move(result);
    }
    _state->resultType = type;
    Complete();
}

void OperationHandle::Fail(std::exception_ptr error) const {
    if (!_state || _state->done) {
        return;
    }
    _state->status = OperationStatus::Failed;
    _state->error = std::move(error);
    Complete();
}

void OperationHandle::Complete() const {
    // Keeps the state alive to the end of this method, even if a callback lets go of the last
    // handle.
    std::shared_ptr<detail::OperationState> keep = _state;
    keep->done = true;
    keep->percent = 1;
    // The list is moved out before the calls. As `done` is already set, a callback registered from
    // within a callback runs at once and does not grow the list being walked.
    std::vector<std::function<void(const OperationHandle&)>> callbacks = std::move(keep->completed);
    keep->completed.clear();
    OperationHandle self;
    self._state = keep;
    for (auto& callback : callbacks) {
        callback(self);
    }
    keep->finished.TrySetResult();
    if (keep->releaseWhenDone) {
        keep->released = true;
        keep->result.reset();
    }
}

void OperationHandle::ReleaseWhenDone() const {
    if (!_state) {
        return;
    }
    if (_state->done) {
        Release();
    } else {
        _state->releaseWhenDone = true;
    }
}

}  // namespace orvo
