#include "engine/render/graphics_device.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"

namespace orvo {

namespace {

std::uint64_t g_generation = 0;  // of the live device; 0 when none
std::uint64_t g_lastGeneration = 0;
GraphicsDevice* g_current = nullptr;

bool IsLive(std::uint64_t generation) {
    return generation != 0 && generation == g_generation;
}

// GL objects, each deleted only while the context that made it lives.
struct GlMesh {
    std::uint64_t generation = g_generation;
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
    GLenum mode = GL_TRIANGLES;
    bool hasNormals = false, hasUvs = false, hasColors = false;
    ~GlMesh() {
        if (!IsLive(generation))
            return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
    }
};

struct GlTexture {
    std::uint64_t generation = g_generation;
    GLuint texture = 0;
    GLuint framebuffer = 0;  // render textures only
    GLuint depthBuffer = 0;
    int width = 0, height = 0;
    ~GlTexture() {
        if (!IsLive(generation))
            return;
        glDeleteTextures(1, &texture);
        if (framebuffer)
            glDeleteFramebuffers(1, &framebuffer);
        if (depthBuffer)
            glDeleteRenderbuffers(1, &depthBuffer);
    }
};

struct UniformSlot {
    GLint location = -1;
    GLenum type = 0;
    int unit = -1;  // samplers
};

struct GlProgram {
    std::uint64_t generation = g_generation;
    GLuint program = 0;
    bool failed = false;
    std::map<std::string, UniformSlot> properties;  // uniforms that materials feed
    GLint objectToWorld = -1, matrixVP = -1, cameraPosition = -1, lightDirection = -1, lightColor = -1,
          ambientColor = -1, fogColor = -1, fogParams = -1;
    ~GlProgram() {
        if (IsLive(generation) && program)
            glDeleteProgram(program);
    }
};

struct GlShader {
    std::map<std::string, std::shared_ptr<GlProgram>> variants;  // keyword set joined by spaces
};

template <typename T>
T* GpuObject(GpuHandle& handle) {
    auto* object = static_cast<T*>(handle.object.get());
    if (object && !IsLive(object->generation)) {
        handle.Reset();
        return nullptr;
    }
    return object;
}

template <typename T>
T& MakeGpuObject(GpuHandle& handle) {
    auto object = std::make_shared<T>();
    T& ref = *object;
    handle.object = std::move(object);
    return ref;
}

std::string JoinKeywords(const std::set<std::string>& keywords) {
    std::string joined;
    for (const std::string& k : keywords)
        joined += (joined.empty() ? "" : " ") + k;
    return joined;
}

std::string CompileLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(std::max(length, 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    return log;
}

GLuint CompileStage(GLenum stage, const std::string& source, const std::string& shaderName) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = CompileLog(shader, false);
        glDeleteShader(shader);
        throw ShaderError(fmt::format("Shader \"{}\" {} stage does not compile: {}", shaderName,
                                      stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log));
    }
    return shader;
}

void FindUniforms(GlProgram& program) {
    GLint count = 0;
    glGetProgramiv(program.program, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    glUseProgram(program.program);
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.program, i, sizeof name, nullptr, &size, &type, name);
        std::string uniform = name;
        GLint location = glGetUniformLocation(program.program, name);
        if (uniform.rfind("orvo_", 0) == 0)
            continue;
        UniformSlot slot{location, type, -1};
        if (type == GL_SAMPLER_2D) {
            slot.unit = unit++;
            glUniform1i(location, slot.unit);
        }
        program.properties[uniform] = slot;
    }
    auto at = [&](const char* n) { return glGetUniformLocation(program.program, n); };
    program.objectToWorld = at("orvo_ObjectToWorld");
    program.matrixVP = at("orvo_MatrixVP");
    program.cameraPosition = at("orvo_CameraPosition");
    program.lightDirection = at("orvo_LightDirection");
    program.lightColor = at("orvo_LightColor");
    program.ambientColor = at("orvo_AmbientColor");
    program.fogColor = at("orvo_FogColor");
    program.fogParams = at("orvo_FogParams");
}

void LinkProgram(GlProgram& program, const Shader& shader, const std::set<std::string>& keywords) {
    std::string header = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    for (const std::string& keyword : keywords)
        header += "#define " + keyword + " 1\n";
    GLuint vertex = CompileStage(GL_VERTEX_SHADER, header + shader.VertexSource(), shader.Name());
    GLuint fragment = 0;
    try {
        fragment = CompileStage(GL_FRAGMENT_SHADER, header + shader.FragmentSource(), shader.Name());
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    program.program = glCreateProgram();
    glAttachShader(program.program, vertex);
    glAttachShader(program.program, fragment);
    glLinkProgram(program.program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program.program, GL_LINK_STATUS, &ok);
    if (!ok)
        throw ShaderError(
            fmt::format("Shader \"{}\" does not link: {}", shader.Name(), CompileLog(program.program, true)));
    FindUniforms(program);
}

glm::vec4 FrustumPlane(const glm::mat4& m, int row, float sign) {
    glm::vec4 r(m[0][row], m[1][row], m[2][row], m[3][row]);
    glm::vec4 w(m[0][3], m[1][3], m[2][3], m[3][3]);
    glm::vec4 plane = w + sign * r;
    return plane / glm::length(glm::vec3(plane));
}

}  // namespace

struct GraphicsDevice::State {
    std::shared_ptr<GlTexture> white;
    std::array<glm::vec4, 6> frustum{};
    // Render state as last set, so that a run of similar items sets nothing.
    int blend = -1, cull = -1, depthWrite = -1, depthTest = -1;
    GLuint boundProgram = 0;
};

std::uint64_t GraphicsDevice::Generation() {
    return g_generation;
}

GraphicsDevice* GraphicsDevice::Current() {
    return g_current;
}

GraphicsDevice::GraphicsDevice() : _state(std::make_unique<State>()) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::string_view(version).find("OpenGL ES 3") == std::string_view::npos) {
        throw GraphicsError(fmt::format("The graphics device needs a current OpenGL ES 3 context; found {}",
                                        version ? version : "none"));
    }
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    _rendererName = renderer ? renderer : "";
    g_generation = ++g_lastGeneration;
    g_current = this;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] > 0 && viewport[3] > 0)
        _screenSize = {viewport[2], viewport[3]};
    glFrontFace(GL_CW);  // clockwise front faces, as the meshes are built in left-handed space
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    Log::Info("render", "Graphics device on {} ({})", _rendererName, version);
}

GraphicsDevice::~GraphicsDevice() {
    _state.reset();
    g_generation = 0;
    if (g_current == this)
        g_current = nullptr;
}

glm::ivec2 GraphicsDevice::TargetSize(const CameraView& camera) const {
    return camera.target ? glm::ivec2(camera.target->Width(), camera.target->Height()) : _screenSize;
}

namespace {

void UploadTexture2D(const Texture2D& texture, GlTexture& gl) {
    if (!gl.texture)
        glGenTextures(1, &gl.texture);
    glBindTexture(GL_TEXTURE_2D, gl.texture);
    GLenum format = texture.Format() == TextureFormat::Rgba8 ? GL_RGBA : GL_RED;
    GLenum internal = texture.Format() == TextureFormat::Rgba8 ? GL_RGBA8 : GL_R8;
    // Pixels are kept top row first; GL's first row is v = 0, the bottom.
    std::size_t row = static_cast<std::size_t>(texture.Width()) * texture.BytesPerPixel();
    std::vector<std::uint8_t> flipped(texture.Pixels().size());
    for (int y = 0; y < texture.Height(); ++y) {
        std::memcpy(&flipped[y * row], &texture.Pixels()[(texture.Height() - 1 - y) * row], row);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, internal, texture.Width(), texture.Height(), 0, format, GL_UNSIGNED_BYTE,
                 flipped.data());
    GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = texture.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gl.width = texture.Width();
    gl.height = texture.Height();
}

GlTexture& PrepareRenderTexture(const RenderTexture& target) {
    if (auto* gl = GpuObject<GlTexture>(target.Gpu()))
        return *gl;
    GlTexture& gl = MakeGpuObject<GlTexture>(target.Gpu());
    glGenTextures(1, &gl.texture);
    glBindTexture(GL_TEXTURE_2D, gl.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.Width(), target.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &gl.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl.texture, 0);
    if (target.DepthBits() > 0) {
        glGenRenderbuffers(1, &gl.depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, gl.depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER,
                              target.DepthBits() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                              target.Width(), target.Height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gl.depthBuffer);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw GraphicsError(fmt::format("Render texture \"{}\" ({}x{}) is incomplete: status 0x{:x}",
                                        target.Name(), target.Width(), target.Height(), status));
    }
    gl.width = target.Width();
    gl.height = target.Height();
    return gl;
}

GLuint TextureObject(const Texture& texture) {
    if (auto* target = dynamic_cast<const RenderTexture*>(&texture))
        return PrepareRenderTexture(*target).texture;
    const auto& picture = static_cast<const Texture2D&>(texture);
    GlTexture* gl = GpuObject<GlTexture>(texture.Gpu());
    if (!gl)
        gl = &MakeGpuObject<GlTexture>(texture.Gpu());
    if (texture.Gpu().uploadedVersion != picture.Version()) {
        UploadTexture2D(picture, *gl);
        texture.Gpu().uploadedVersion = picture.Version();
    }
    return gl->texture;
}

template <typename T>
void AppendBytes(std::vector<std::uint8_t>& bytes, const std::vector<T>& values) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(values.data());
    bytes.insert(bytes.end(), begin, begin + values.size() * sizeof(T));
}

void UploadMesh(const Mesh& mesh, GlMesh& gl) {
    std::string problem = mesh.Validate();
    if (!problem.empty())
        throw GraphicsError(problem);
    if (!gl.vao) {
        glGenVertexArrays(1, &gl.vao);
        glGenBuffers(1, &gl.vertexBuffer);
        glGenBuffers(1, &gl.indexBuffer);
    }
    glBindVertexArray(gl.vao);
    std::vector<std::uint8_t> bytes;
    AppendBytes(bytes, mesh.Positions());
    std::size_t normalsAt = bytes.size();
    AppendBytes(bytes, mesh.Normals());
    std::size_t uvsAt = bytes.size();
    AppendBytes(bytes, mesh.Uvs());
    std::size_t colorsAt = bytes.size();
    std::vector<std::uint32_t> colors;
    colors.reserve(mesh.Colors().size());
    for (const Color& c : mesh.Colors())
        colors.push_back(c.ToRgba8());
    AppendBytes(bytes, colors);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STATIC_DRAW);
    auto attribute = [](GLuint index, bool present, GLint size, GLenum type, GLboolean normalized,
                        std::size_t at) {
        if (present) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, size, type, normalized, 0, reinterpret_cast<const void*>(at));
        } else {
            glDisableVertexAttribArray(index);
        }
    };
    gl.hasNormals = !mesh.Normals().empty();
    gl.hasUvs = !mesh.Uvs().empty();
    gl.hasColors = !mesh.Colors().empty();
    attribute(0, true, 3, GL_FLOAT, GL_FALSE, 0);
    attribute(1, gl.hasNormals, 3, GL_FLOAT, GL_FALSE, normalsAt);
    attribute(2, gl.hasUvs, 2, GL_FLOAT, GL_FALSE, uvsAt);
    attribute(3, gl.hasColors, 4, GL_UNSIGNED_BYTE, GL_TRUE, colorsAt);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
    if (mesh.VertexCount() <= 0xFFFF) {
        std::vector<std::uint16_t> shortIndices(mesh.Indices().begin(), mesh.Indices().end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shortIndices.size() * 2),
                     shortIndices.data(), GL_STATIC_DRAW);
        gl.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * 4),
                     mesh.Indices().data(), GL_STATIC_DRAW);
        gl.indexType = GL_UNSIGNED_INT;
    }
    gl.indexCount = static_cast<GLsizei>(mesh.Indices().size());
    gl.mode = mesh.Topology() == MeshTopology::Lines ? GL_LINES : GL_TRIANGLES;
    glBindVertexArray(0);
}

GlMesh* PrepareMesh(const Mesh& mesh) {
    GlMesh* gl = GpuObject<GlMesh>(mesh.Gpu());
    if (!gl)
        gl = &MakeGpuObject<GlMesh>(mesh.Gpu());
    if (mesh.Gpu().uploadedVersion != mesh.Version()) {
        UploadMesh(mesh, *gl);
        mesh.Gpu().uploadedVersion = mesh.Version();
    }
    return gl;
}

GlProgram* PrepareProgram(const Shader& shader, const std::set<std::string>& keywords) {
    GlShader* gl = static_cast<GlShader*>(shader.Gpu().object.get());
    if (gl && shader.Gpu().uploadedVersion != g_generation) {
        shader.Gpu().Reset();
        gl = nullptr;
    }
    if (!gl) {
        auto made = std::make_shared<GlShader>();
        gl = made.get();
        shader.Gpu().object = std::move(made);
        shader.Gpu().uploadedVersion = g_generation;
    }
    std::string key = JoinKeywords(keywords);
    auto& variant = gl->variants[key];
    if (!variant) {
        variant = std::make_shared<GlProgram>();
        try {
            LinkProgram(*variant, shader, keywords);
        } catch (const ShaderError& error) {
            variant->failed = true;
            Log::Error("render", "{}", error.what());
        }
    }
    return variant->failed ? nullptr : variant.get();
}

}  // namespace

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
    glm::vec4 fogParams;
};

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

void GraphicsDevice::Render(const CameraView& camera, std::span<const DrawItem> items,
                            const RenderSettings& settings, const DirectionalLight* sun) {
    State& state = *_state;
    state.blend = state.cull = state.depthWrite = state.depthTest = -1;  // others may have touched GL state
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
    glEnable(GL_SCISSOR_TEST);
    if (camera.clear != ClearMode::Nothing) {
        glDepthMask(GL_TRUE);
        GLbitfield bits = GL_DEPTH_BUFFER_BIT;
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
    frame.lightDirection = sun ? -glm::normalize(sun->direction) : glm::vec3(0, 1, 0);
    frame.lightColor =
        sun ? glm::vec3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity : glm::vec3(0);
    frame.ambient = {settings.ambientLight.r, settings.ambientLight.g, settings.ambientLight.b};
    frame.fogColor = {settings.fog.color.r, settings.fog.color.g, settings.fog.color.b};
    float fogMode = settings.fog.enabled ? 1.0f + static_cast<float>(settings.fog.mode) : 0.0f;
    frame.fogParams = {fogMode, settings.fog.startDistance, settings.fog.endDistance, settings.fog.density};
    for (int i = 0; i < 6; ++i)
        state.frustum[i] = FrustumPlane(frame.viewProjection, i / 2, i % 2 ? -1.0f : 1.0f);

    struct Entry {
        const DrawItem* item;
        int queue;
        float depth;
    };
    std::vector<Entry> visible;
    visible.reserve(items.size());
    glm::vec3 forward = glm::normalize(glm::vec3(camera.cameraToWorld[2]));
    for (const DrawItem& item : items) {
        if (!item.mesh || !item.material || item.mesh->Indices().empty())
            continue;
        if (!camera.SeesLayer(item.layer)) {
            ++_stats.culled;
            continue;
        }
        Bounds bounds = item.mesh->GetBounds();
        glm::vec3 center = glm::vec3(item.objectToWorld * glm::vec4(bounds.Center(), 1));
        float scale = std::max({glm::length(glm::vec3(item.objectToWorld[0])),
                                glm::length(glm::vec3(item.objectToWorld[1])),
                                glm::length(glm::vec3(item.objectToWorld[2]))});
        float radius = glm::length(bounds.Size()) * 0.5f * scale;
        bool outside = false;
        for (const glm::vec4& plane : state.frustum) {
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
    std::stable_sort(visible.begin(), visible.end(), [](const Entry& a, const Entry& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        if (a.item->sortingOrder != b.item->sortingOrder)
            return a.item->sortingOrder < b.item->sortingOrder;
        if (a.queue >= RenderQueue::Transparent)
            return a.depth > b.depth;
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
    for (const Entry& entry : visible) {
        const DrawItem& item = *entry.item;
        const Material& material = *item.material;
        GlProgram* program = PrepareProgram(*material.GetShader(), material.Keywords());
        if (!program)
            continue;
        GlMesh* mesh = nullptr;
        try {
            mesh = PrepareMesh(*item.mesh);
        } catch (const GraphicsError& error) {
            Log::Error("render", "{}", error.what());
            continue;
        }
        if (program != lastProgram) {
            glUseProgram(program->program);
            glUniformMatrix4fv(program->matrixVP, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
            glUniform3fv(program->cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
            glUniform3fv(program->lightDirection, 1, glm::value_ptr(frame.lightDirection));
            glUniform3fv(program->lightColor, 1, glm::value_ptr(frame.lightColor));
            glUniform3fv(program->ambientColor, 1, glm::value_ptr(frame.ambient));
            glUniform3fv(program->fogColor, 1, glm::value_ptr(frame.fogColor));
            glUniform4fv(program->fogParams, 1, glm::value_ptr(frame.fogParams));
            lastMaterial = nullptr;
        }
        if (program != lastProgram || &material != lastMaterial || item.block != lastBlock) {
            for (const auto& [name, slot] : program->properties) {
                const MaterialValue* value = item.block ? item.block->Find(name) : nullptr;
                if (!value)
                    value = material.Find(name);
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
            if (int test = material.depthTest; test != state.depthTest) {
                test ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
                state.depthTest = test;
            }
        }
        lastProgram = program;
        lastMaterial = &material;
        lastBlock = item.block;
        glUniformMatrix4fv(program->objectToWorld, 1, GL_FALSE, glm::value_ptr(item.objectToWorld));
        if (mesh != lastMesh) {
            glBindVertexArray(mesh->vao);
            // Constant attributes stand in for what a mesh lacks; they are context state, not VAO state.
            if (!mesh->hasNormals)
                glVertexAttrib4f(1, 0, 1, 0, 0);
            if (!mesh->hasUvs)
                glVertexAttrib4f(2, 0, 0, 0, 0);
            if (!mesh->hasColors)
                glVertexAttrib4f(3, 1, 1, 1, 1);
            lastMesh = mesh;
        }
        glDrawElements(mesh->mode, mesh->indexCount, mesh->indexType, nullptr);
        ++_stats.drawCalls;
        if (mesh->mode == GL_TRIANGLES)
            _stats.triangles += static_cast<std::size_t>(mesh->indexCount / 3);
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

void GraphicsDevice::Finish() {
    glFinish();
}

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
    image.FlipVertically();
    return image;
}

}  // namespace orvo
