/*
 * Numbers objects from an atomic counter and runs destruction once, setting the flag before the
 * token is cancelled.
 */
#include "engine/core/object.h"

#include <atomic>

namespace orvo {
namespace {
std::atomic<std::uint64_t> g_nextInstanceId{1};
}

Object::Object() : _instanceId(g_nextInstanceId++) {}

Object::~Object() = default;

void Object::MarkDestroyed() {
    if (_destroyed) {
        return;
    }
    _destroyed = true;
    _destroySource.Cancel();
}

}  // namespace orvo
