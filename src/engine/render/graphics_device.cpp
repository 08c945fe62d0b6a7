/*
 * Draws lists of items through OpenGL ES 3, one camera per call to Render, and copies or reads
 * back the result. Render culls the items into a list kept in State, sorts it, then walks it and
 * sends mostly the GL state that differs from the item before. Programs, meshes and textures come
 * from the gl:: helpers, which may compile or upload in the middle of a frame. Those objects carry
 * the generation that the constructor raises and the destructor zeroes, which decides whether they
 * may still be deleted through GL. Render adds to the counters in `_stats` without resetting them.
 */
#include "engine/render/graphics_device.h"

#include <GLES3/gl3.h>

#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/gl_objects.h"
#include "engine/render/mesh.h"

namespace orvo {

namespace {

using gl::GlMesh;
using gl::GlProgram;
using gl::GlTexture;
using gl::GpuObject;
using gl::LiveGeneration;
using gl::MakeGpuObject;
using gl::PrepareMesh;
using gl::PrepareProgram;
using gl::PrepareRenderTexture;
using gl::TextureObject;
using gl::UniformSlot;
using gl::UploadTexture2D;

// Counts up and is not set back when a device goes, so objects left from an earlier device do not
// match the generation of a new one.
std::uint64_t g_lastGeneration = 0;
GraphicsDevice* g_current = nullptr;

// Takes one side of the view volume out of the matrix. A point is inside while -w <= x <= w, so w
// + x and w - x must not be negative; y and z work alike. glm stores columns first, hence
// m[column][row]. Dividing by the normal's length turns the plane's result into a world distance,
// positive inside, which the culling compares with a radius.
glm::vec4 FrustumPlane(const glm::mat4& m, int row, float sign) {
    glm::vec4 r(m[0][row], m[1][row], m[2][row], m[3][row]);
    glm::vec4 w(m[0][3], m[1][3], m[2][3], m[3][3]);
    glm::vec4 plane = w + sign * r;
    return plane / glm::length(glm::vec3(plane));
}

}  // namespace

namespace {
/// The scissor rectangle and stencil use as last set.
struct ClipStencilState {
    glm::ivec4 scissor{0, 0, -1, -1};
    // -1 means unknown, so the next item sends its state whatever it is.
    int stencil = -1, stencilRef = -1, stencilShow = -1;
};
}  // namespace

struct GraphicsDevice::State {
    // Made by the first Render; bound for samplers that have no texture value.
    std::shared_ptr<GlTexture> white;
    std::array<glm::vec4, 6> frustum{};
    // Render state as last set, so that a run of similar items sets nothing.
    int blend = -1, cull = -1, depthWrite = -1, depthTest = -1;
    ClipStencilState clipStencil;
    GLuint boundProgram = 0;
    // The items a camera sees, kept between renders so that a frame allocates nothing once warm.
    struct Entry {
        // Points into the span given to Render, so entries are valid during that call only.
        const DrawItem* item;
        int queue;
        float depth;
    };
    std::vector<Entry> visible;
};

std::uint64_t GraphicsDevice::Generation() {
    return LiveGeneration();
}

GraphicsDevice* GraphicsDevice::Current() {
    return g_current;
}

GraphicsDevice::GraphicsDevice() : _state(std::make_unique<State>()) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // This check throws before the generation and the current device are touched, so a failed
    // construction leaves both as they were.
    if (!version || std::string_view(version).find("OpenGL ES 3") == std::string_view::npos) {
        throw GraphicsError(fmt::format("The graphics device needs a current OpenGL ES 3 context; found {}",
                                        version ? version : "none"));
    }
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    _rendererName = renderer ? renderer : "";
    // Must come before any GL object is made: each record copies the live generation when it is
    // constructed, and one made at 0 would not be deleted through GL.
    LiveGeneration() = ++g_lastGeneration;
    g_current = this;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] > 0 && viewport[3] > 0)
        _screenSize = {viewport[2], viewport[3]};
    glFrontFace(GL_CW);  // clockwise front faces, as the meshes are built in left-handed space
    // GL's default alignment of 4 expects padded rows: a row of 9 bytes would be read as 12. With
    // 1, rows are tightly packed both ways.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    Log::Info("render", "Graphics device on {} ({})", _rendererName, version);
}

GraphicsDevice::~GraphicsDevice() {
    // The state goes first, while the generation is still live, so that its white texture is
    // deleted through GL. After the zeroing below, records that outlive the device skip their GL
    // calls.
    _state.reset();
    LiveGeneration() = 0;
    if (g_current == this)
        g_current = nullptr;
}

glm::ivec2 GraphicsDevice::TargetSize(const CameraView& camera) const {
    return camera.target ? glm::ivec2(camera.target->Width(), camera.target->Height()) : _screenSize;
}

namespace {}  // namespace

// Prepares the variant before it is needed in a frame. Render looks up the material's keywords
// joined with those of the item's property block, so pass that whole set here.
bool GraphicsDevice::WarmUp(const Shader& shader, const std::set<std::string>& keywords) {
    return PrepareProgram(shader, keywords) != nullptr;
}

namespace {

struct FrameUniforms {
    glm::mat4 viewProjection;
    glm::vec3 cameraPosition;
    glm::vec3 lightDirection;
    glm::vec3 lightColor;
    glm::vec3 ambient;
    glm::vec3 fogColor;
    // x is 0 without fog and 1 + the mode otherwise; y, z and w are start, end and density.
    glm::vec4 fogParams;
    int pointCount = 0;
    // xyz is the position and w the range. Only the first `pointCount` entries are filled.
    glm::vec4 pointPositions[kMaxPointLights];
    glm::vec3 pointColors[kMaxPointLights];
};

// A missing value gives white for a 2D sampler and zeros for the other types. So does a value of
// the wrong kind, such as a float for a matrix.
void SetProperty(const UniformSlot& slot, const MaterialValue* value, GLuint white) {
    if (slot.type == GL_SAMPLER_2D) {
        GLuint texture = white;
        if (value && std::holds_alternative<std::shared_ptr<Texture>>(*value)) {
            if (const auto& t = std::get<std::shared_ptr<Texture>>(*value))
                texture = TextureObject(*t);
        }
        glActiveTexture(GL_TEXTURE0 + slot.unit);
        glBindTexture(GL_TEXTURE_2D, texture);
        return;
    }
    glm::vec4 v(0);
    glm::mat4 m(0);
    if (value) {
        // A float fills all four components, so 0.5 fed to a vec3 uniform gives (0.5, 0.5, 0.5).
        if (std::holds_alternative<float>(*value))
            v = glm::vec4(std::get<float>(*value));
        else if (std::holds_alternative<glm::vec4>(*value))
            v = std::get<glm::vec4>(*value);
        else if (std::holds_alternative<glm::mat4>(*value))
            m = std::get<glm::mat4>(*value);
    }
    switch (slot.type) {
        case GL_FLOAT:
            glUniform1f(slot.location, v.x);
            break;
        case GL_FLOAT_VEC2:
            glUniform2fv(slot.location, 1, glm::value_ptr(v));
            break;
        case GL_FLOAT_VEC3:
            glUniform3fv(slot.location, 1, glm::value_ptr(v));
            break;
        case GL_FLOAT_VEC4:
            glUniform4fv(slot.location, 1, glm::value_ptr(v));
            break;
        case GL_INT:
        case GL_BOOL:
            // The cast cuts towards zero: 1.9 becomes 1, and 0.5 sets a bool to false.
            glUniform1i(slot.location, static_cast<int>(v.x));
            break;
        case GL_FLOAT_MAT4:
            glUniformMatrix4fv(slot.location, 1, GL_FALSE, glm::value_ptr(m));
            break;
        default:
            break;
    }
}

}  // namespace

namespace {

/// The area of the triangle a, b, c that lies inside the rectangle from (0, 0) to `size`: the triangle
/// clipped against each side in turn.
double AreaInside(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 size) {
    std::vector<glm::vec2> polygon{a, b, c}, next;
    // The sides come in the order x >= 0, x <= size.x, y >= 0, y <= size.y. For size (4, 4), the
    // triangle (-2, 0), (2, 0), (2, 4) is cut at the first side to (0, 0), (2, 0), (2, 4), (0, 2),
    // so its area falls from 8 to 6.
    for (int side = 0; side < 4 && !polygon.empty(); ++side) {
        const int axis = side / 2;
        const bool low = side % 2 == 0;
        const float edge = low ? 0.0f : size[axis];
        auto inside = [&](glm::vec2 p) { return low ? p[axis] >= edge : p[axis] <= edge; };
        next.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const glm::vec2 from = polygon[i], to = polygon[(i + 1) % polygon.size()];
            if (inside(from))
                next.push_back(from);
            if (inside(from) != inside(to)) {
                // One end is inside and the other is not, so they differ on this axis and the
                // divisor is not zero.
                const float t = (edge - from[axis]) / (to[axis] - from[axis]);
                next.push_back(from + (to - from) * t);
            }
        }
        polygon.swap(next);
    }
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        // The shoelace sum gives twice the area, signed by winding, hence the absolute value
        // below. An empty polygon gives 0.
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::abs(twice) * 0.5;
}

/// The pixels of a `viewport`-sized target that the item's triangles cover, each counted once per triangle
/// (what overlaps is counted again, what lies outside the target not at all); triangles reaching behind the
/// camera are left out.
double CoveredPixels(const DrawItem& item, const glm::mat4& viewProjection, glm::ivec4 viewport) {
    // Works on the CPU over the whole mesh, so Render calls it only while fill is measured.
    // Neither the item's clip rectangle nor the depth test lowers the count.
    const Mesh& mesh = *item.mesh;
    const glm::mat4 toClip = viewProjection * item.objectToWorld;
    const auto& positions = mesh.Positions();
    const auto& indices = mesh.Indices();
    const glm::vec2 size(viewport.z, viewport.w);
    double sum = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        glm::vec2 at[3];
        bool behind = false;
        for (int k = 0; k < 3 && !behind; ++k) {
            const std::uint32_t index = indices[i + static_cast<std::size_t>(k)];
            // An index past the vertices drops its triangle by the same flag as one behind the
            // camera.
            if (index >= positions.size()) {
                behind = true;
                break;
            }
            const glm::vec4 clip = toClip * glm::vec4(positions[index], 1.0f);
            behind = clip.w <= 1e-6f;
            // From clip space to pixels from the viewport's corner: clip x = 1 with w = 2 in a
            // width of 800 gives (0.5 * 0.5 + 0.5) * 800 = 600. When `behind` is set the result is
            // not used.
            at[k] = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * size;
        }
        if (!behind)
            sum += AreaInside(at[0], at[1], at[2], size);
    }
    return sum;
}

/// Sets the item's clip rectangle (inside the camera's `viewport`) and stencil use, when they changed.
void ApplyClipAndStencil(ClipStencilState& state, const DrawItem& item, glm::ivec4 viewport) {
    glm::ivec4 scissor = viewport;
    // A negative width means that the item has no clip rectangle of its own.
    if (item.clip.z >= 0) {
        glm::ivec2 low = glm::max(glm::ivec2(item.clip.x, item.clip.y), glm::ivec2(viewport.x, viewport.y));
        glm::ivec2 high = glm::min(glm::ivec2(item.clip.x + item.clip.z, item.clip.y + item.clip.w),
                                   glm::ivec2(viewport.x + viewport.z, viewport.y + viewport.w));
        // With a viewport of (0, 0, 100, 100), a clip of (80, 50, 40, 20) gives (80, 50, 20, 20).
        // Rectangles that do not meet give size 0, which draws nothing; glScissor would reject a
        // negative size and keep the old rectangle.
        scissor = glm::ivec4(low, glm::max(high - low, glm::ivec2(0)));
    }
    if (scissor != state.scissor) {
        glScissor(scissor.x, scissor.y, scissor.z, scissor.w);
        state.scissor = scissor;
    }
    int mode = static_cast<int>(item.stencil);
    // Whether colour is written: not for Decrement, by the item's choice for Increment and
    // Replace, and always for the other modes.
    int show = item.stencil == StencilMode::Decrement
                   ? 0
                   : (item.stencil == StencilMode::Increment || item.stencil == StencilMode::Replace
                          ? item.stencilShow
                          : 1);
    if (mode == state.stencil && item.stencilRef == state.stencilRef && show == state.stencilShow)
        return;
    if (item.stencil == StencilMode::Off) {
        glDisable(GL_STENCIL_TEST);
    } else {
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        // Except for Replace, an item touches only pixels whose stencil equals its reference.
        // Increment with reference 1 turns 1 into 2 under its shape, items with reference 2 then
        // draw only there, and Decrement with reference 2 puts back 1.
        glStencilFunc(item.stencil == StencilMode::Replace ? GL_ALWAYS : GL_EQUAL, item.stencilRef, 0xFF);
        GLenum pass = item.stencil == StencilMode::Increment   ? GL_INCR
                      : item.stencil == StencilMode::Decrement ? GL_DECR
                      : item.stencil == StencilMode::Replace   ? GL_REPLACE
                                                               : GL_KEEP;
        // The stencil changes only where the depth test passes too; the first two arguments keep
        // it when either test fails.
        glStencilOp(GL_KEEP, GL_KEEP, pass);
    }
    GLboolean colour = show ? GL_TRUE : GL_FALSE;
    glColorMask(colour, colour, colour, colour);
    state.stencil = mode;
    state.stencilRef = item.stencilRef;
    state.stencilShow = show;
}

}  // namespace

// The items' meshes, materials and blocks must stay alive and unchanged during the call. On return
// the camera's framebuffer is still bound, and blending, culling and depth state are as the last
// item left them.
void GraphicsDevice::Render(const CameraView& camera, std::span<const DrawItem> items,
                            const RenderSettings& settings, const DirectionalLight* sun,
                            std::span<const PointLight> pointLights) {
    State& state = *_state;
    state.blend = state.cull = state.depthWrite = state.depthTest = -1;  // others may have touched GL state
    state.clipStencil.stencil = state.clipStencil.stencilRef = state.clipStencil.stencilShow = -1;
    if (!state.white) {
        state.white = std::make_shared<GlTexture>();
        UploadTexture2D(*Texture2D::White(), *state.white);
    }
    glm::ivec2 size = TargetSize(camera);
    GLuint framebuffer = camera.target ? PrepareRenderTexture(*camera.target).framebuffer : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glm::ivec4 rect = camera.PixelRect(size);
    glViewport(rect.x, rect.y, rect.z, rect.w);
    glScissor(rect.x, rect.y, rect.z, rect.w);
    // Matches the glScissor call just made, so a first item without a clip rectangle sends
    // nothing.
    state.clipStencil.scissor = rect;
    // Enabled before the clear because glClear ignores the viewport but obeys the scissor: a
    // camera covering half the target clears only its half.
    glEnable(GL_SCISSOR_TEST);
    if (camera.clear != ClearMode::Nothing) {
        // glClear obeys the depth mask, which the last item of an earlier camera may have turned
        // off.
        glDepthMask(GL_TRUE);
        // Stencil is cleared with depth although nothing draws with it: they share one buffer, and clearing
        // depth alone makes the rasteriser keep the stencil bits of every pixel (a read and a write each).
        GLbitfield bits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        if (camera.clear == ClearMode::SolidColor) {
            glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClear(bits);
    }

    FrameUniforms frame;
    glm::mat4 view = camera.ViewMatrix();
    frame.viewProjection = camera.ProjectionMatrix(static_cast<float>(rect.z) / rect.w) * view;
    frame.cameraPosition = glm::vec3(camera.cameraToWorld[3]);
    // The direction is sent reversed and at unit length. Without a sun the colour is black, but
    // the direction is still a unit vector.
    frame.lightDirection = sun ? -glm::normalize(sun->direction) : glm::vec3(0, 1, 0);
    frame.lightColor =
        sun ? glm::vec3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity : glm::vec3(0);
    frame.ambient = {settings.ambientLight.r, settings.ambientLight.g, settings.ambientLight.b};
    frame.fogColor = {settings.fog.color.r, settings.fog.color.g, settings.fog.color.b};
    float fogMode = settings.fog.enabled ? 1.0f + static_cast<float>(settings.fog.mode) : 0.0f;
    frame.fogParams = {fogMode, settings.fog.startDistance, settings.fog.endDistance, settings.fog.density};
    // Lights beyond kMaxPointLights are dropped in the order given, not by distance or brightness.
    frame.pointCount = static_cast<int>(std::min<std::size_t>(pointLights.size(), kMaxPointLights));
    for (int i = 0; i < frame.pointCount; ++i) {
        const PointLight& point = pointLights[static_cast<std::size_t>(i)];
        frame.pointPositions[i] = glm::vec4(point.position, point.range);
        frame.pointColors[i] = glm::vec3(point.color.r, point.color.g, point.color.b) * point.intensity;
    }
    // i / 2 picks the x, y or z row and the sign its low or high side, giving left, right, bottom,
    // top, near and far.
    for (int i = 0; i < 6; ++i)
        state.frustum[i] = FrustumPlane(frame.viewProjection, i / 2, i % 2 ? -1.0f : 1.0f);

    using Entry = State::Entry;
    std::vector<Entry>& visible = state.visible;
    visible.clear();
    glm::vec3 forward = glm::normalize(glm::vec3(camera.cameraToWorld[2]));
    for (const DrawItem& item : items) {
        if (!item.mesh || !item.material || item.mesh->Indices().empty())
            continue;
        if (!camera.SeesLayer(item.layer) || (item.renderingLayers & camera.renderingLayerMask) == 0) {
            ++_stats.culled;
            continue;
        }
        Bounds bounds = item.mesh->GetBounds();
        glm::vec3 center = glm::vec3(item.objectToWorld * glm::vec4(bounds.Center(), 1));
        // The largest axis scale keeps the sphere around the mesh under rotation and uneven scale.
        // Bounds of size (2, 2, 1) have a half diagonal of 1.5; scaled by (1, 2, 1) the radius is
        // 3.
        float scale = std::max({glm::length(glm::vec3(item.objectToWorld[0])),
                                glm::length(glm::vec3(item.objectToWorld[1])),
                                glm::length(glm::vec3(item.objectToWorld[2]))});
        float radius = glm::length(bounds.Size()) * 0.5f * scale;
        bool outside = false;
        for (const glm::vec4& plane : state.frustum) {
            // Culls only when the whole sphere lies beyond one plane. A sphere near a corner of
            // the view may pass without being visible, which costs a draw but loses nothing.
            if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) {
                outside = true;
                break;
            }
        }
        if (outside) {
            ++_stats.culled;
            continue;
        }
        visible.push_back(
            {&item, item.material->EffectiveRenderQueue(), glm::dot(center - frame.cameraPosition, forward)});
    }
    // Queue and sorting order come before the rest. The sort is stable, so items equal in each key
    // keep the order in which they were passed.
    std::stable_sort(visible.begin(), visible.end(), [](const Entry& a, const Entry& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        if (a.item->sortingOrder != b.item->sortingOrder)
            return a.item->sortingOrder < b.item->sortingOrder;
        // Blending needs what lies behind to be drawn first, so transparent items go from far to
        // near, whatever their material.
        if (a.queue >= RenderQueue::Transparent)
            return a.depth > b.depth;
        // Opaque items are grouped by shader and material to save state changes. The pointers
        // serve only for grouping; their order means nothing. Within a material the nearest comes
        // first, so that the depth test can reject what it hides.
        if (a.item->material->GetShader() != b.item->material->GetShader()) {
            return a.item->material->GetShader() < b.item->material->GetShader();
        }
        if (a.item->material != b.item->material)
            return a.item->material < b.item->material;
        return a.depth < b.depth;
    });

    const Material* lastMaterial = nullptr;
    const MaterialPropertyBlock* lastBlock = nullptr;
    GlProgram* lastProgram = nullptr;
    GlMesh* lastMesh = nullptr;
    // Items are sorted by material, so a run of one material looks its program up once.
    const Material* programMaterial = nullptr;
    // A null result is kept as well, so a run of items whose shader failed is skipped without
    // asking again.
    GlProgram* materialProgram = nullptr;
    for (const Entry& entry : visible) {
        const DrawItem& item = *entry.item;
        const Material& material = *item.material;
        if (&material != programMaterial) {
            materialProgram = PrepareProgram(*material.GetShader(), material.Keywords());
            programMaterial = &material;
        }
        GlProgram* program = materialProgram;
        if (item.block != nullptr && !item.block->Keywords().empty()) {
            // A renderer's own keywords: the variant of the material's and its own together.
            std::set<std::string> keywords = material.Keywords();
            keywords.insert(item.block->Keywords().begin(), item.block->Keywords().end());
            // This lookup is made per item, as the joined set belongs to the item's block and not
            // to the material.
            program = PrepareProgram(*material.GetShader(), keywords);
        }
        if (!program)
            continue;
        GlMesh* mesh = nullptr;
        try {
            bool uploaded = false;
            mesh = PrepareMesh(*item.mesh, &uploaded);
            _stats.meshUploads += uploaded ? 1 : 0;
        } catch (const GraphicsError& error) {
            // A mesh that cannot be uploaded costs only its own item; the rest of the frame goes
            // on.
            Log::Error("render", "{}", error.what());
            continue;
        }
        if (program != lastProgram) {
            glUseProgram(program->program);
            // Uniform values belong to the program, so the frame's values are sent again on each
            // switch. GL ignores location -1, so uniforms that a shader lacks need no test.
            glUniformMatrix4fv(program->matrixVP, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
            glUniform3fv(program->cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
            glUniform3fv(program->lightDirection, 1, glm::value_ptr(frame.lightDirection));
            glUniform3fv(program->lightColor, 1, glm::value_ptr(frame.lightColor));
            glUniform3fv(program->ambientColor, 1, glm::value_ptr(frame.ambient));
            glUniform3fv(program->fogColor, 1, glm::value_ptr(frame.fogColor));
            glUniform4fv(program->fogParams, 1, glm::value_ptr(frame.fogParams));
            if (program->pointLightCount >= 0) {
                glUniform1i(program->pointLightCount, frame.pointCount);
                if (frame.pointCount > 0) {
                    glUniform4fv(program->pointLightPositions, frame.pointCount,
                                 glm::value_ptr(frame.pointPositions[0]));
                    glUniform3fv(program->pointLightColors, frame.pointCount,
                                 glm::value_ptr(frame.pointColors[0]));
                }
            }
            // Makes the material's render state be checked again below; the cached values still
            // keep unchanged GL calls from being repeated.
            lastMaterial = nullptr;
        }
        if (program != lastProgram || &material != lastMaterial || item.block != lastBlock) {
            for (const auto& [name, slot] : program->properties) {
                // The block overrides the material, and the material overrides the globals.
                const MaterialValue* value = item.block ? item.block->Find(name) : nullptr;
                if (!value)
                    value = material.Find(name);
                if (!value)
                    value = ShaderGlobals().Find(name);
                SetProperty(slot, value, state.white->texture);
            }
        }
        if (&material != lastMaterial) {
            int blend = static_cast<int>(material.blend);
            if (blend != state.blend) {
                if (material.blend == BlendMode::Opaque) {
                    glDisable(GL_BLEND);
                } else {
                    glEnable(GL_BLEND);
                    if (material.blend == BlendMode::Alpha) {
                        // Alpha has its own factors so that coverage adds up in the target: 0.5
                        // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA would give
                        // 0.5.
                        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                            GL_ONE_MINUS_SRC_ALPHA);
                    } else {
                        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                    }
                }
                state.blend = blend;
            }
            int cull = static_cast<int>(material.cull);
            if (cull != state.cull) {
                if (material.cull == CullMode::Off) {
                    glDisable(GL_CULL_FACE);
                } else {
                    glEnable(GL_CULL_FACE);
                    glCullFace(material.cull == CullMode::Back ? GL_BACK : GL_FRONT);
                }
                state.cull = cull;
            }
            if (int write = material.depthWrite; write != state.depthWrite) {
                glDepthMask(write ? GL_TRUE : GL_FALSE);
                state.depthWrite = write;
            }
            // While the depth test is disabled GL writes no depth either, whatever the mask says.
            if (int test = material.depthTest; test != state.depthTest) {
                test ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
                // LEQUAL lets a surface drawn again at the same depth pass, which GL's default of
                // LESS would reject.
                glDepthFunc(GL_LEQUAL);
                state.depthTest = test;
            }
        }
        ApplyClipAndStencil(state.clipStencil, item, rect);
        lastProgram = program;
        lastMaterial = &material;
        lastBlock = item.block;
        glUniformMatrix4fv(program->objectToWorld, 1, GL_FALSE, glm::value_ptr(item.objectToWorld));
        if (program->joints >= 0 && item.joints != nullptr && item.jointCount > 0) {
            // Joints beyond the shader's array are left out; writing past its length is not
            // possible.
            glUniformMatrix4fv(program->joints, std::min(item.jointCount, program->jointCapacity), GL_FALSE,
                               glm::value_ptr(item.joints[0]));
            ++_stats.skinnedDraws;
        }
        if (mesh != lastMesh) {
            glBindVertexArray(mesh->vao);
            // Constant attributes stand in for what a mesh lacks; they are context state, not VAO state.
            if (!mesh->hasNormals)
                glVertexAttrib4f(1, 0, 1, 0, 0);
            if (!mesh->hasUvs)
                glVertexAttrib4f(2, 0, 0, 0, 0);
            if (!mesh->hasColors)
                glVertexAttrib4f(3, 1, 1, 1, 1);
            if (!mesh->hasSkin) {  // a rigid mesh through a skinned shader: joint 0 alone
                glVertexAttrib4f(4, 0, 0, 0, 0);
                glVertexAttrib4f(5, 1, 0, 0, 0);
            }
            lastMesh = mesh;
        }
        // The null pointer is an offset of 0 into the index buffer that the vertex array holds.
        glDrawElements(mesh->mode, mesh->indexCount, mesh->indexType, nullptr);
        ++_stats.drawCalls;
        if (_measureFill && mesh->mode == GL_TRIANGLES)
            _stats.pixels += CoveredPixels(item, frame.viewProjection, rect);
        if (mesh->mode == GL_TRIANGLES)
            _stats.triangles += static_cast<std::size_t>(mesh->indexCount / 3);
    }
    // Unbound so that a later index buffer binding does not alter the last mesh's vertex array.
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    // The last item may have switched colour writes off, as Decrement does, and the next clear or
    // blit would then leave the colour as it was.
    if (state.clipStencil.stencil > 0) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
}

void GraphicsDevice::BlitToScreen(const RenderTexture& source) {
    const GLuint framebuffer = PrepareRenderTexture(source).framebuffer;
    // A blit is cut by the scissor, so a rectangle left on would copy only part of the picture.
    // The picture is stretched to the screen without keeping its proportions.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, 0, _screenSize.x, _screenSize.y,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Only colour is copied, so the screen's old depth and stencil are cleared for what is drawn
    // next. Both masks are opened first because glClear obeys them.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (_measureFill)
        _stats.pixels += static_cast<double>(_screenSize.x) * _screenSize.y;
}

void GraphicsDevice::Finish() {
    glFinish();
}

std::string GraphicsDevice::TakeErrors() {
    std::string errors;
    for (int guard = 0; guard < 64; ++guard) {  // a lost context can answer errors without end
        // Each call returns one error flag and clears it, so the loop collects them into a string
        // such as "0x0500 0x0502"; empty means none.
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR)
            break;
        errors += fmt::format("{}0x{:04x}", errors.empty() ? "" : " ", error);
    }
    return errors;
}

// A null target reads the screen. The framebuffer that was read stays bound afterwards.
Image GraphicsDevice::ReadPixels(const RenderTexture* target) {
    glm::ivec2 size = _screenSize;
    GLuint framebuffer = 0;
    if (target) {
        framebuffer = PrepareRenderTexture(*target).framebuffer;
        size = {target->Width(), target->Height()};
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    Image image(size.x, size.y);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels());
    // GL returns the bottom row first, while the image is wanted with its top row first.
    image.FlipVertically();
    return image;
}

}  // namespace orvo
