// Handles of asynchronous content operations: loads, location queries, catalog checks and downloads.
//
// An operation completes on the main thread, never inside the call that starts it. Copies of a handle share
// one operation; Release() lets it go for all of them, after which IsValid() is false and the result is gone.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/task.h"
#include "engine/core/type_info.h"

namespace orvo {

/// Passed on unchanged to event subscribers: None 0, Succeeded 1, Failed 2.
enum class OperationStatus : std::int32_t { None = 0, Succeeded = 1, Failed = 2 };
ORVO_ENUM(OperationStatus, None, Succeeded, Failed)

/// How far a download is.
struct DownloadStatus {
    std::int64_t TotalBytes = 0;
    std::int64_t DownloadedBytes = 0;
    bool IsDone = false;
    /// The completed fraction, 0 to 1 (1 when there is nothing to download and it is done).
    float Percent = 0;
};

/// The error of a failed operation; its message names what was asked for.
class ContentOperationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OperationHandle;

namespace detail {

struct OperationState {
    OperationStatus status = OperationStatus::None;
    bool done = false;
    bool released = false;
    std::shared_ptr<void> result;
    std::type_index resultType = typeid(void);
    std::exception_ptr error;
    float percent = 0;
    DownloadStatus download;
    bool releaseWhenDone = false;
    std::string name;  // what it loads, for messages
    std::vector<std::function<void(const OperationHandle&)>> completed;
    TaskCompletionSource<void> finished;
};

}  // namespace detail

class OperationHandle {
public:
    OperationHandle() = default;

    /// A new operation, not yet done. For the delivery layer and tests.
    static OperationHandle Create(std::string name);

    /// Not released (and not empty).
    bool IsValid() const { return _state && !_state->released; }
    OperationStatus Status() const { return _state ? _state->status : OperationStatus::None; }
    bool IsDone() const { return _state && _state->done; }
    float PercentComplete() const { return _state ? (_state->done ? 1.0f : _state->percent) : 0.0f; }
    DownloadStatus GetDownloadStatus() const { return _state ? _state->download : DownloadStatus{}; }
    /// The failure of a failed operation, else null.
    std::exception_ptr OperationException() const { return _state ? _state->error : nullptr; }
    const std::string& Name() const;

    /// The result as stored (null before completion, after a failure and after release).
    std::shared_ptr<void> ResultPointer() const { return IsValid() ? _state->result : nullptr; }
    std::type_index ResultType() const { return _state ? _state->resultType : std::type_index(typeid(void)); }
    template <typename T>
    std::shared_ptr<T> ResultAs() const {
        if (!IsValid() || !_state->result) {
            return nullptr;
        }
        if (_state->resultType != std::type_index(typeid(T))) {
            throw std::invalid_argument("The content '" + _state->name +
                                        "' was loaded as another type than " + TypeNameOf<T>() + ".");
        }
        return std::static_pointer_cast<T>(_state->result);
    }

    /// Runs `callback` when the operation completes (before its task's awaiters resume); at once when it
    /// already has.
    void OnCompleted(std::function<void()> callback) const;
    /// The same, handing the callback the completed operation: a callback that needs the handle takes it
    /// here rather than holding a copy, which would keep an operation that never completes alive for ever
    /// (the operation holds the callback).
    void OnCompleted(std::function<void(const OperationHandle&)> callback) const;
    /// Completes when the operation does. Never fails: a failed operation completes it too.
    Task<> ToTask() const;
    /// Lets the operation go. Idempotent. Callbacks not yet run still run when it completes.
    void Release() const;
    /// Releases the operation once it has completed and its task's awaiters have run (they still read
    /// the result).
    void ReleaseWhenDone() const;

    // The producer side.
    void SetPercent(float percent) const;
    void SetDownloadStatus(DownloadStatus status) const;
    void Succeed(std::shared_ptr<void> result, std::type_index type) const;
    template <typename T>
    void Succeed(std::shared_ptr<T> result) const {
        Succeed(std::static_pointer_cast<void>(std::move(result)), typeid(T));
    }
    void Fail(std::exception_ptr error) const;

    bool operator==(const OperationHandle& other) const { return _state == other._state; }

private:
    void Complete() const;

    std::shared_ptr<detail::OperationState> _state;
};

}  // namespace orvo
