/*
 * Creates and refreshes the OpenGL objects behind textures, render textures, meshes and shaders,
 * at the moment they are needed. Each engine resource carries a GPU slot holding its GL object and
 * the version last uploaded; TextureObject and PrepareMesh compare that version with the
 * resource's own and upload on a difference. PrepareProgram instead compiles one program per
 * keyword set and drops them all when the live generation changes. These functions need a current
 * GL context and change its bindings as they work.
 */
#include "engine/render/gl_objects.h"

#include <cstring>

#include "engine/core/log.h"

namespace orvo::gl {

// Returned by reference so that callers can change it. PrepareProgram stamps each shader with this
// value and discards programs made under another one.
std::uint64_t& LiveGeneration() {
    static std::uint64_t generation = 0;
    return generation;
}

namespace {

// The set is sorted, so the same keywords give the same key in whatever order they were switched
// on: FOG and SKIN always give "FOG SKIN". No keywords give the empty key of the plain variant.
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
    // GL's length counts the closing null and is 0 when there is no log; at least one byte is
    // kept, and trailing nulls and newlines are trimmed below.
    std::string log(std::max(length, 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    return log;
}

// The caller owns the returned shader and must delete it; on failure nothing is left to delete.
GLuint CompileStage(GLenum stage, const std::string& source, const std::string& shaderName) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log has to be read before the shader is deleted, as it goes with it.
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
    // glUniform1i below acts on the program in use, so this one must be current first. It stays
    // current afterwards.
    glUseProgram(program.program);
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.program, i, sizeof name, nullptr, &size, &type, name);
        std::string uniform = name;
        GLint location = glGetUniformLocation(program.program, name);
        // GL reports an array under its first element's name, with its length as the size. This is
        // read before the skip below, which passes over every engine uniform.
        if (uniform == "orvo_Joints[0]")
            program.jointCapacity = size;
        if (uniform.rfind("orvo_", 0) == 0)
            continue;
        UniformSlot slot{location, type, -1};
        if (type == GL_SAMPLER_2D) {
            // Samplers get units 0, 1, 2 and so on in the order GL lists them, while other
            // uniforms keep -1. The assignment is stored in the program, so drawing only has to
            // bind each texture to its unit.
            slot.unit = unit++;
            glUniform1i(location, slot.unit);
        }
        program.properties[uniform] = slot;
    }
    // A uniform the shader does not use gives -1, which GL ignores when it is set, so shaders need
    // not declare all of these.
    auto at = [&](const char* n) { return glGetUniformLocation(program.program, n); };
    program.objectToWorld = at("orvo_ObjectToWorld");
    program.matrixVP = at("orvo_MatrixVP");
    program.cameraPosition = at("orvo_CameraPosition");
    program.lightDirection = at("orvo_LightDirection");
    program.lightColor = at("orvo_LightColor");
    program.ambientColor = at("orvo_AmbientColor");
    program.fogColor = at("orvo_FogColor");
    program.fogParams = at("orvo_FogParams");
    program.joints = at("orvo_Joints[0]");
    program.pointLightCount = at("orvo_PointLightCount");
    program.pointLightPositions = at("orvo_PointLightPositions[0]");
    program.pointLightColors = at("orvo_PointLightColors[0]");
}

void LinkProgram(GlProgram& program, const Shader& shader, const std::set<std::string>& keywords) {
    // The version directive has to come first in a GLSL ES source, so the shader's own text must
    // not carry one. Fragment shaders have no default float precision, hence the precision lines.
    // A keyword FOG becomes "#define FOG 1" in both stages.
    std::string header = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    for (const std::string& keyword : keywords)
        header += "#define " + keyword + " 1\n";
    GLuint vertex = CompileStage(GL_VERTEX_SHADER, header + shader.VertexSource(), shader.Name());
    GLuint fragment = 0;
    try {
        fragment = CompileStage(GL_FRAGMENT_SHADER, header + shader.FragmentSource(), shader.Name());
    } catch (...) {
        // The vertex stage has already compiled here and would leak if the fragment stage's error
        // simply passed through.
        glDeleteShader(vertex);
        throw;
    }
    program.program = glCreateProgram();
    glAttachShader(program.program, vertex);
    glAttachShader(program.program, fragment);
    glLinkProgram(program.program);
    // Deleting an attached shader only marks it; GL frees it once the program is deleted, so this
    // can be done before the link result is known.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program.program, GL_LINK_STATUS, &ok);
    if (!ok)
        throw ShaderError(
            fmt::format("Shader \"{}\" does not link: {}", shader.Name(), CompileLog(program.program, true)));
    FindUniforms(program);
}

}  // namespace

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
        // In a texture four rows high, y = 0 copies kept row 3, the bottom of the picture, to the
        // start of the upload.
        std::memcpy(&flipped[y * row], &texture.Pixels()[(texture.Height() - 1 - y) * row], row);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, internal, texture.Width(), texture.Height(), 0, format, GL_UNSIGNED_BYTE,
                 flipped.data());
    GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = texture.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete, so a filter without them must be set.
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
    // Made on first use, which may be in the middle of drawing into another target (a render texture
    // sampled by the user interface): that target stays bound afterwards.
    GLint previousFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGenTextures(1, &gl.texture);
    glBindTexture(GL_TEXTURE_2D, gl.texture);
    const bool red = target.Format() == TextureFormat::R8;
    // A null pointer reserves storage without filling it; the contents are undefined until
    // something is drawn or written.
    glTexImage2D(GL_TEXTURE_2D, 0, red ? GL_R8 : GL_RGBA8, target.Width(), target.Height(), 0, red ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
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
        // Any depth other than 16 bits gets 24, so a request for 32 also yields 24.
        glRenderbufferStorage(GL_RENDERBUFFER,
                              target.DepthBits() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                              target.Width(), target.Height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gl.depthBuffer);
    }
    // The status must be read while the new framebuffer is bound. The earlier one is bound again
    // before the throw, so a failure does not leave drawing aimed at the wrong target.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw GraphicsError(fmt::format("Render texture \"{}\" ({}x{}) is incomplete: status 0x{:x}",
                                        target.Name(), target.Width(), target.Height(), status));
    }
    gl.width = target.Width();
    gl.height = target.Height();
    return gl;
}

GLuint TextureObject(const Texture& texture) {
    if (auto* target = dynamic_cast<const RenderTexture*>(&texture)) {
        GlTexture& gl = PrepareRenderTexture(*target);
        // Version 0 means nothing was written from memory, so the picture comes from drawing
        // alone. Written pixels are uploaded once per version; uploading them on every use would
        // wipe out whatever was drawn over them since.
        if (target->WrittenVersion() != 0 && texture.Gpu().uploadedVersion != target->WrittenVersion()) {
            // Written from memory top row first; GL's first row is the bottom.
            const std::size_t row = static_cast<std::size_t>(target->Width()) * 4;
            const std::vector<std::uint8_t>& pixels = target->WrittenPixels();
            std::vector<std::uint8_t> flipped(pixels.size());
            for (int y = 0; y < target->Height(); ++y)
                std::memcpy(&flipped[y * row], &pixels[(target->Height() - 1 - y) * row], row);
            glBindTexture(GL_TEXTURE_2D, gl.texture);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, target->Width(), target->Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                            flipped.data());
            texture.Gpu().uploadedVersion = target->WrittenVersion();
        }
        return gl.texture;
    }
    // Whatever is not a RenderTexture is cast to Texture2D without a check, so a new kind of
    // texture needs its own branch above.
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

namespace {

template <typename T>
void AppendBytes(std::vector<std::uint8_t>& bytes, const std::vector<T>& values) {
    // Copies the elements as they lie in memory, so their layout must match what the attribute
    // pointers in UploadMesh describe.
    const auto* begin = reinterpret_cast<const std::uint8_t*>(values.data());
    bytes.insert(bytes.end(), begin, begin + values.size() * sizeof(T));
}

void UploadMesh(const Mesh& mesh, GlMesh& gl) {
    // Checked before any GL call, so a mesh that fails leaves its earlier buffers as they were.
    std::string problem = mesh.Validate();
    if (!problem.empty())
        throw GraphicsError(problem);
    if (!gl.vao) {
        glGenVertexArrays(1, &gl.vao);
        glGenBuffers(1, &gl.vertexBuffer);
        glGenBuffers(1, &gl.indexBuffer);
    }
    // The vertex array records the attribute pointers and the index buffer bound below, so it must
    // be bound before them.
    glBindVertexArray(gl.vao);
    std::vector<std::uint8_t> bytes;
    AppendBytes(bytes, mesh.Positions());
    // The arrays lie one after another in a single buffer, and each offset is the size so far.
    // Three vertices take 36 bytes of positions, so normals start at 36, uvs at 72 and colours at
    // 96. An absent array adds nothing.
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
    std::size_t jointsAt = bytes.size();
    AppendBytes(bytes, mesh.Joints());
    std::size_t weightsAt = bytes.size();
    AppendBytes(bytes, mesh.Weights());
    // glVertexAttribPointer captures the buffer bound at the time of the call, so this binding
    // must precede the attribute calls.
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STATIC_DRAW);
    auto attribute = [](GLuint index, bool present, GLint size, GLenum type, GLboolean normalized,
                        std::size_t at) {
        if (present) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, size, type, normalized, 0, reinterpret_cast<const void*>(at));
        } else {
            // A mesh uploaded again may have lost an array it had before; left enabled, the
            // attribute would read through its old offset.
            glDisableVertexAttribArray(index);
        }
    };
    gl.hasNormals = !mesh.Normals().empty();
    gl.hasUvs = !mesh.Uvs().empty();
    gl.hasColors = !mesh.Colors().empty();
    attribute(0, true, 3, GL_FLOAT, GL_FALSE, 0);
    attribute(1, gl.hasNormals, 3, GL_FLOAT, GL_FALSE, normalsAt);
    attribute(2, gl.hasUvs, 2, GL_FLOAT, GL_FALSE, uvsAt);
    // Normalised, so that a byte of 255 reaches the shader as 1.0.
    attribute(3, gl.hasColors, 4, GL_UNSIGNED_BYTE, GL_TRUE, colorsAt);
    // Joint indices arrive as floats 0..255 (exact), which every skinned shader rounds to an index.
    gl.hasSkin = mesh.HasSkin();
    attribute(4, gl.hasSkin, 4, GL_UNSIGNED_BYTE, GL_FALSE, jointsAt);
    attribute(5, gl.hasSkin, 4, GL_FLOAT, GL_FALSE, weightsAt);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
    // With 65535 vertices the highest index is 65534, which fits in 16 bits and halves the index
    // buffer; from 65536 vertices on, indices keep 32 bits.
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
    // Unbound so that a later index buffer binding does not change this mesh's vertex array.
    glBindVertexArray(0);
}

// A 64-bit hash of the arrays' bytes and lengths, eight bytes at a time.
class ContentHash {
public:
    template <typename T>
    void Add(const std::vector<T>& values) {
        // Mixing in the length tells apart meshes whose bytes are the same but divided differently
        // between neighbouring arrays.
        Mix(values.size());
        const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
        std::size_t size = values.size() * sizeof(T), at = 0;
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + at, 8);
            Mix(word);
        }
        if (at < size) {
            // The last bytes are padded with zeros to a full word: 36 bytes make four words and a
            // tail of 4 bytes.
            std::uint64_t tail = 0;
            std::memcpy(&tail, bytes + at, size - at);
            Mix(tail);
        }
    }
    void Mix(std::uint64_t value) {
        _hash = (_hash ^ value) * 0x9E3779B97F4A7C15ull;
        // Multiplying carries changes only towards the higher bits; the shift brings them back
        // down, so later words act on all of them.
        _hash ^= _hash >> 29;
    }
    std::uint64_t Value() const { return _hash; }

private:
    std::uint64_t _hash = 0xCBF29CE484222325ull;
};

// Covers the topology and each array UploadMesh reads. An array added there must be added here
// too, or a change to it alone would not reach the GPU.
std::uint64_t HashContents(const Mesh& mesh) {
    ContentHash hash;
    hash.Mix(static_cast<std::uint64_t>(mesh.Topology()));
    hash.Add(mesh.Positions());
    hash.Add(mesh.Normals());
    hash.Add(mesh.Uvs());
    hash.Add(mesh.Colors());
    hash.Add(mesh.Joints());
    hash.Add(mesh.Weights());
    hash.Add(mesh.Indices());
    return hash.Value();
}

}  // namespace

GlMesh* PrepareMesh(const Mesh& mesh, bool* uploaded) {
    GlMesh* gl = GpuObject<GlMesh>(mesh.Gpu());
    if (!gl)
        gl = &MakeGpuObject<GlMesh>(mesh.Gpu());
    // The version is the cheap test. When it differs, the contents are hashed, and a mesh rebuilt
    // with identical data is not sent again.
    if (mesh.Gpu().uploadedVersion != mesh.Version()) {
        std::uint64_t contents = HashContents(mesh);
        if (!gl->uploaded || contents != gl->contentHash) {
            UploadMesh(mesh, *gl);
            gl->contentHash = contents;
            gl->uploaded = true;
            // Only ever set to true, so the caller must clear it beforehand; it may be null.
            if (uploaded)
                *uploaded = true;
        }
        // Recorded even when the upload was skipped, to avoid hashing the same version again. If
        // UploadMesh throws, this is not reached and the next call tries again.
        mesh.Gpu().uploadedVersion = mesh.Version();
    }
    return gl;
}

GlProgram* PrepareProgram(const Shader& shader, const std::set<std::string>& keywords) {
    GlShader* gl = static_cast<GlShader*>(shader.Gpu().object.get());
    if (gl && shader.Gpu().uploadedVersion != LiveGeneration()) {
        // Programs from another generation are dropped together, in all their variants, and are
        // built again as they are asked for.
        shader.Gpu().Reset();
        gl = nullptr;
    }
    if (!gl) {
        auto made = std::make_shared<GlShader>();
        gl = made.get();
        shader.Gpu().object = std::move(made);
        shader.Gpu().uploadedVersion = LiveGeneration();
    }
    std::string key = JoinKeywords(keywords);
    auto& variant = gl->variants[key];
    if (!variant) {
        variant = std::make_shared<GlProgram>();
        try {
            LinkProgram(*variant, shader, keywords);
        } catch (const ShaderError& error) {
            // The failed variant stays in the map, so its error is logged once and later calls
            // return null without compiling again, until the generation changes.
            variant->failed = true;
            Log::Error("render", "{}", error.what());
        }
    }
    return variant->failed ? nullptr : variant.get();
}

}  // namespace orvo::gl
