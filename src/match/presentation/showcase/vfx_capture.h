// A tool for effect artists: renders an effect through a capture camera into a square target, frame by
// frame, and writes each frame as a numbered PNG with a transparent background. The frames go into a folder
// below the player data folder's "captures"; a folder that would lead anywhere else is refused.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Camera;
class SceneObject;

class VFXToolCapturePNG : public Behaviour {
public:
    /// Renders `frameCount` frames and writes them; false, with the reason in the log, when nothing could be
    /// captured (no camera, no graphics device, a refused folder or name).
    bool CaptureSequence();

    /// The file of frame `index`: fileBaseName followed by the index in four digits ("VFXFrame_0007.png").
    static std::string FrameFileName(const std::string& baseName, int index);
    /// The folder the frames go to: `saveFolder` below the data folder's "captures"; none for an absolute
    /// folder or one that climbs out with "..".
    static std::optional<std::filesystem::path> CaptureFolder(const std::string& saveFolder);

    Ref<Camera> captureCamera;
    Ref<SceneObject> vfxObject;
    int resolution = 512;  // pixels a side
    int frameCount = 30;
    std::string saveFolder = "MyCaptures/";
    std::string fileBaseName = "VFXFrame_";

    ORVO_TYPE(VFXToolCapturePNG, Behaviour);
};

}  // namespace orvo
