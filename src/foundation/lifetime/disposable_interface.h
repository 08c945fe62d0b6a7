// Something that releases what it holds when disposed.
#pragma once

namespace orvo {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace orvo
