/*
 * Renders an effect frame by frame into a square texture and saves each frame as a numbered PNG.
 * CaptureSequence first checks the camera, folder, name, sizes and device, and touches the disk
 * and the camera only when all of them pass. It then borrows the camera with its own target and
 * clear settings, restarts the particle systems, and alternates rendering with a fixed time step.
 * The camera's settings are put back at the end, also after a frame that could not be saved.
 */
#include "match/presentation/showcase/vfx_capture.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/components/camera.h"
#include "engine/render/graphics_device.h"
#include "engine/render/image.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/texture.h"
#include "engine/platform/paths.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(VFXToolCapturePNG) {
    type.Field("captureCamera", &VFXToolCapturePNG::captureCamera)
        .Field("vfxObject", &VFXToolCapturePNG::vfxObject)
        .Field("resolution", &VFXToolCapturePNG::resolution)
        .Field("frameCount", &VFXToolCapturePNG::frameCount)
        .Field("saveFolder", &VFXToolCapturePNG::saveFolder)
        .Field("fileBaseName", &VFXToolCapturePNG::fileBaseName);
}

namespace {
constexpr const char* kLog = "capture";
constexpr int kMaxResolution = 4096;
// With this limit the highest index is 9999, so every name keeps the same width and files sort in
// frame order.
constexpr int kMaxFrames = 10000;  // the name's four digits
constexpr float kEditorStep = 1.0f / 30;

// Separators and the two dot names are refused because the name is joined to the capture folder.
// An empty name passes and gives files such as "0000.png".
bool IsPlainName(const std::string& name) {
    return name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}
}  // namespace

// Base name "fx_" and index 7 give "fx_0007.png".
std::string VFXToolCapturePNG::FrameFileName(const std::string& baseName, int index) {
    return fmt::format("{}{:04d}.png", baseName, index);
}

std::optional<std::filesystem::path> VFXToolCapturePNG::CaptureFolder(const std::string& folder) {
    const std::filesystem::path relative(folder);
    // Joining a rooted path with `/` can discard what stands on the left, which would drop the
    // data folder. A root name or root directory alone is tested too, since on Windows a path can
    // have one without being absolute.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return std::nullopt;
    // Whole components are compared: "a/../b" is refused, while a folder called "a..b" is
    // accepted.
    for (const std::filesystem::path& part : relative)
        if (part == "..")
            return std::nullopt;
    return Paths::DataFolder() / "captures" / relative;
}

bool VFXToolCapturePNG::CaptureSequence() {
    Camera* camera = captureCamera.Get();
    if (camera == nullptr) {
        Log::Error(kLog, "Assign a Camera!");
        return false;
    }
    const std::optional<std::filesystem::path> folder = CaptureFolder(saveFolder);
    if (!folder) {
        Log::Error(kLog, "Capture folder \"{}\" refused: it must be a relative folder inside the player data "
                         "folder's captures, without \"..\"", saveFolder);
        return false;
    }
    // A frame count of 0 is allowed; it writes no images and still reports success.
    if (!IsPlainName(fileBaseName) || resolution < 1 || resolution > kMaxResolution || frameCount < 0 ||
        frameCount > kMaxFrames) {
        Log::Error(kLog, "Capture refused: a file name without folders, a resolution of 1 to {} and at most {} "
                         "frames are needed (got \"{}\", {}, {})", kMaxResolution, kMaxFrames, fileBaseName,
                   resolution, frameCount);
        return false;
    }
    GraphicsDevice* device = GraphicsDevice::Current();
    if (device == nullptr) {
        Log::Error(kLog, "Capture needs a graphics device");
        return false;
    }
    std::error_code error;
    // The error_code form reports a failure here instead of throwing, and a folder that already
    // exists is not an error.
    std::filesystem::create_directories(*folder, error);
    if (error) {
        Log::Error(kLog, "Cannot make the capture folder {}: {}", folder->string(), error.message());
        return false;
    }
    auto target = std::make_shared<RenderTexture>(resolution, resolution, 24);
    // These three values must be read before the camera is changed below, as they are what the end
    // of the method restores.
    const ClearMode clear = camera->Clear();
    const Color background = camera->Background();
    const std::shared_ptr<RenderTexture> previous = camera->TargetTexture();
    camera->SetClear(ClearMode::SolidColor);
    // With zero alpha, pixels that nothing draws on stay transparent in the image.
    camera->SetBackground(Color(0, 0, 0, 0));
    camera->SetTargetTexture(target);

    std::vector<ParticleSystem*> systems;
    if (SceneObject* effect = vfxObject.Get())
        systems = effect->GetComponentsInChildren<ParticleSystem>(true);
    // Every system is emptied and set going again, so a capture does not begin with particles left
    // from an earlier run.
    for (ParticleSystem* system : systems) {
        system->Clear(true);
        system->Simulate(0, true, true);
        system->Play(true);
    }
    bool written = true;
    // Rendering comes before stepping, so frame 0 shows the effect's start and frame 3 follows
    // three rounds of 1/30 s steps. The fixed step keeps the spacing even however long a save
    // takes. A failed save ends the loop through `written` rather than a return, so the camera is
    // still restored below.
    for (int i = 0; i < frameCount && written; ++i) {
        camera->Render();
        const std::filesystem::path path = *folder / FrameFileName(fileBaseName, i);
        try {
            device->ReadPixels(target.get()).SavePng(path);
            Log::Info(kLog, "Saved {}", path.string());
        } catch (const ImageError& failure) {
            Log::Error(kLog, "{}", failure.what());
            written = false;
        }
        // A capture runs from a tool, outside play: the effect is moved on by hand between frames.
        for (ParticleSystem* system : systems)
            system->Simulate(kEditorStep, true, false);
    }
    camera->SetClear(clear);
    camera->SetBackground(background);
    camera->SetTargetTexture(previous);
    if (written)
        Log::Info(kLog, "Capture Complete!");
    return written;
}

}  // namespace orvo
