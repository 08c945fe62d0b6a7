// The draw core over OpenGL ES 3.0. Needs a current GL context (the window's, or an off-screen one); turns
// plain-data meshes, textures and shaders into GL objects on first use and draws lists of items per camera.
#pragma once
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/camera_view.h"
#include "engine/render/draw_item.h"
#include "engine/render/image.h"
#include "engine/render/lighting.h"

namespace orvo {

class GraphicsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GraphicsDevice {
public:
    /// Throws GraphicsError when no GL ES 3 context is current.
    GraphicsDevice();
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    /// The live device, or nullptr.
    static GraphicsDevice* Current();

    /// The default framebuffer's size in pixels (the window's drawable size).
    void SetScreenSize(glm::ivec2 size) { _screenSize = size; }
    glm::ivec2 ScreenSize() const { return _screenSize; }
    /// The size a camera renders at: its target's, or the screen's.
    glm::ivec2 TargetSize(const CameraView& camera) const;

    /// Clears as the camera says and draws the items its mask and frustum let through: opaque queues
    /// sorted by shader and material, transparent ones back to front.
    /// Point lights past kMaxPointLights are ignored; a shader takes them as "orvo_PointLightCount",
    /// "orvo_PointLightPositions[]" (position, range) and "orvo_PointLightColors[]" (intensity applied).
    void Render(const CameraView& camera, std::span<const DrawItem> items, const RenderSettings& settings,
                const DirectionalLight* sun, std::span<const PointLight> pointLights = {});

    /// Scales the whole of `source` over the whole default framebuffer (filtered), then clears the
    /// framebuffer's depth and stencil for what draws over it.
    void BlitToScreen(const RenderTexture& source);

    /// The whole target (null: the default framebuffer) as a picture, rows top to bottom.
    Image ReadPixels(const RenderTexture* target = nullptr);

    /// Waits until every command sent so far has been carried out (benchmarks, frame timing).
    void Finish();
    /// The GL errors raised since the last call, as hexadecimal codes joined by spaces; empty when none.
    std::string TakeErrors();

    /// Compiles the shader's program for a keyword set now; false (and the log says why) when it fails.
    bool WarmUp(const Shader& shader, const std::set<std::string>& keywords = {});

    RenderStats& Stats() { return _stats; }
    /// Whether draws add the pixels their triangles cover to the statistics (benchmarks; it costs a
    /// transform of every vertex drawn).
    void MeasureFill(bool measure) { _measureFill = measure; }
    const std::string& RendererName() const { return _rendererName; }

    /// Incremented per device; GL objects of an older generation are never deleted through GL.
    static std::uint64_t Generation();

private:
    struct State;
    std::unique_ptr<State> _state;
    glm::ivec2 _screenSize{1280, 720};
    RenderStats _stats;
    bool _measureFill = false;
    std::string _rendererName;
};

}  // namespace orvo
