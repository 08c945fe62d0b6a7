// What the host's shot notification needs of the canvas over a footballer: it records a perfectly timed
// shot there, for every peer to show.
#pragma once

namespace orvo {

struct ShotData;

class IUIPlayerCanvas {
public:
    virtual ~IUIPlayerCanvas() = default;
    virtual void OnShotTaken(const ShotData& shot) = 0;
};

}  // namespace orvo
