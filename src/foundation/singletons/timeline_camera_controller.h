// A screen whose timeline may drive the output camera: the camera manager keeps a list of them.
#pragma once

namespace orvo {

class ITimelineCameraController {
public:
    virtual ~ITimelineCameraController() = default;
};

}  // namespace orvo
