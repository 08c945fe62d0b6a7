// The GL objects behind meshes, textures and shaders, and their upload. Internal to engine/render: every call
// needs the graphics device's context current.
#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/render/graphics_device.h"

namespace orvo::gl {

/// The generation of the live graphics device; 0 when none.
std::uint64_t& LiveGeneration();

inline bool IsLive(std::uint64_t generation) {
    return generation != 0 && generation == LiveGeneration();
}

// GL objects, each deleted only while the context that made it lives.
struct GlMesh {
    std::uint64_t generation = LiveGeneration();
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
    GLenum mode = GL_TRIANGLES;
    bool hasNormals = false, hasUvs = false, hasColors = false, hasSkin = false;
    // What the buffers hold, so that a mesh rebuilt with the same contents is not sent again.
    std::uint64_t contentHash = 0;
    bool uploaded = false;
    ~GlMesh() {
        if (!IsLive(generation))
            return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
    }
};

struct GlTexture {
    std::uint64_t generation = LiveGeneration();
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
    std::uint64_t generation = LiveGeneration();
    GLuint program = 0;
    bool failed = false;
    std::map<std::string, UniformSlot> properties;  // uniforms that materials feed
    GLint objectToWorld = -1, matrixVP = -1, cameraPosition = -1, lightDirection = -1, lightColor = -1,
          ambientColor = -1, fogColor = -1, fogParams = -1;
    GLint pointLightCount = -1, pointLightPositions = -1, pointLightColors = -1;  // "orvo_PointLight…"
    GLint joints = -1;  // "orvo_Joints": a skinned shader's matrix array
    GLint jointCapacity = 0;  // its length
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

/// Uploads the picture into `gl`, flipped so that GL's first row is the bottom.
void UploadTexture2D(const Texture2D& texture, GlTexture& gl);
GlTexture& PrepareRenderTexture(const RenderTexture& target);
/// The texture's GL name, uploading its pixels when they changed.
GLuint TextureObject(const Texture& texture);
/// The mesh's GL buffers, uploading its vertices when they changed (a new version with the contents the
/// buffers already hold is not uploaded); `uploaded` is set when they were sent.
GlMesh* PrepareMesh(const Mesh& mesh, bool* uploaded = nullptr);
/// The linked variant for the keyword set; null when it failed to compile (logged once).
GlProgram* PrepareProgram(const Shader& shader, const std::set<std::string>& keywords);

}  // namespace orvo::gl
