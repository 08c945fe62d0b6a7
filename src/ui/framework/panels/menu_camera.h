// What a panel asks of the front end's camera: to be listed among the menu panels and, on show, a culling
// mask. The match presentation answers it; without one installed the requests go nowhere.
#pragma once
#include <cstdint>

#include "foundation/singletons/timeline_camera_controller.h"

namespace orvo {


class IMenuCameraManager {
public:
    virtual ~IMenuCameraManager() = default;
    virtual void AddTimelineCameraController(ITimelineCameraController& controller) = 0;
    virtual void RemoveTimelineCameraController(ITimelineCameraController& controller) = 0;
    /// A layer mask for the front-end camera; ignored during a match.
    virtual void SetCustomFrontEndCullingMask(std::uint32_t mask) = 0;
    /// Back to the standard front-end mask; ignored during a match.
    virtual void SetStandardFrontEndCullingMask() = 0;

    /// The camera manager of the running program, or null.
    static IMenuCameraManager* Current();
    static void SetCurrent(IMenuCameraManager* manager);
};

}  // namespace orvo
