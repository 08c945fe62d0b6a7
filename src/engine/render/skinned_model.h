// A skinned model read from a glTF 2.0 file: one mesh with its joints and weights, the skeleton of its
// first skin and every animation as a clip. glTF's right-handed space is mirrored in x into the engine's
// left-handed one on reading (the asset's left, +x, stays the figure's left).
//
// Files are read whole and bounded: size, vertices, indices, joints, clips and keys each have a ceiling,
// buffers must be embedded (a data URI or a .glb's own chunk; nothing outside the file is opened), and every
// accessor is checked against its buffer before it is read. A bad file throws ModelError naming the file and
// what was wrong, and nothing is kept of it.
#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/render/mesh.h"

namespace orvo {

class ModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ModelLimits {
    std::size_t fileBytes = 32u << 20;
    std::size_t vertices = 200000;
    std::size_t indices = 600000;
    std::size_t joints = 64;  // the skinned shaders' matrix array
    std::size_t clips = 256;
    std::size_t keysPerChannel = 100000;
};

struct SkinnedModel {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<const Skeleton> skeleton;
    std::vector<SkeletalClip> clips;

    /// Null when the model has no clip of that name.
    const SkeletalClip* FindClip(std::string_view name) const;

    /// Reads `bytes` (a .gltf's JSON text or a .glb) as the file `name`. Throws ModelError.
    static std::shared_ptr<const SkinnedModel> Read(const std::string& bytes, const std::string& name,
                                                    const ModelLimits& limits = {});
    /// Reads the file at `path`. Throws ModelError.
    static std::shared_ptr<const SkinnedModel> ReadFile(const std::filesystem::path& path,
                                                        const ModelLimits& limits = {});
    /// The model at the content path `relative` ("figures/Figure.gltf"), read once and shared. A path that
    /// is absolute, climbs out ("..") or is not a .gltf or .glb is refused with ModelError.
    static std::shared_ptr<const SkinnedModel> Load(const std::string& relative);
    /// Forgets the shared models (tests, content reloads).
    static void ClearCache();
    /// How many model files have been read since the process started (the headless host reads none).
    static std::size_t FilesRead();
};

}  // namespace orvo
