// What a behaviour-graph node answers from its start and its updates.
#pragma once
#include "engine/core/type_info.h"

namespace orvo {

/// Running: update me next frame. Waiting: resume me when a child I started ends. Success and Failure end
/// the node. Interrupted: ended from outside (its graph stopped or its parent ended first).
/// Uninitialized: not started since its graph (re)started.
enum class NodeStatus {
    Uninitialized = 0,
    Running = 1,
    Success = 2,
    Failure = 3,
    Waiting = 4,
    Interrupted = 5
};
ORVO_ENUM(NodeStatus, Uninitialized, Running, Success, Failure, Waiting, Interrupted)

inline bool HasEnded(NodeStatus status) {
    return status == NodeStatus::Success || status == NodeStatus::Failure ||
           status == NodeStatus::Interrupted;
}
inline bool IsActive(NodeStatus status) {
    return status == NodeStatus::Running || status == NodeStatus::Waiting;
}

}  // namespace orvo
