// The slot in which a plain-data resource (mesh, texture, shader) keeps its GL object once it has been drawn.
// Plain data needs no GL context; the graphics device fills the slot lazily. A GL object outlives neither its
// context nor its owner: when the context is gone the handle is dropped without a GL call.
#pragma once
#include <cstdint>
#include <memory>

namespace orvo {

class GpuHandle {
public:
    /// The device's own record of the GL object; deleting it releases the GL object if its context lives.
    std::shared_ptr<void> object;
    /// The resource's content version that the GL object holds.
    std::uint64_t uploadedVersion = 0;

    void Reset() {
        object.reset();
        uploadedVersion = 0;
    }
};

}  // namespace orvo
