// The glTF reading behind SkinnedModel; the only file that includes tinygltf (and its JSON reader).
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include "engine/render/skinned_model.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/content/content.h"

namespace orvo {

namespace {

// ReadFile raises this and FilesRead reads it without taking a lock themselves, hence the atomic.
std::atomic<std::size_t> gFilesRead{0};

// Does not return, so the code after a failed check can rely on what was checked.
[[noreturn]] void Fail(const std::string& name, const std::string& what) {
    throw ModelError(fmt::format("Model \"{}\": {}", name, what));
}

/// Reads an accessor's elements as floats, `width` per element, after checking that every byte it names lies
/// inside its buffer. Integer components are normalised when the accessor says so and taken as they are
/// otherwise.
std::vector<float> ReadAccessor(const tinygltf::Model& model, int index, int width, std::size_t maxCount,
                                const std::string& name, const char* what) {
    // A reference that tinygltf left unset is -1, so a missing accessor is caught here too.
    if (index < 0 || index >= static_cast<int>(model.accessors.size()))
        Fail(name, fmt::format("{} names accessor {}, which does not exist", what, index));
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
    // A scalar gives 1, a VEC3 gives 3 and a MAT4 gives 16. An unknown type gives a negative
    // count, which matches no width.
    const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
    if (components != width)
        Fail(name, fmt::format("{} has {} components an element, {} expected", what, components, width));
    // Checked before the output is allocated, so the count in the file cannot ask for more than
    // the caller's limit.
    if (accessor.count > maxCount)
        Fail(name, fmt::format("{} has {} elements, more than the {} allowed", what, accessor.count, maxCount));
    if (accessor.sparse.isSparse)
        Fail(name, fmt::format("{} is sparse, which is not read", what));
    if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(model.bufferViews.size()))
        Fail(name, fmt::format("{} has no buffer view", what));
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size()))
        Fail(name, fmt::format("{}'s buffer view names no buffer", what));
    const std::vector<unsigned char>& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    const int componentBytes = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    if (componentBytes <= 0)
        Fail(name, fmt::format("{} has an unknown component type {}", what, accessor.componentType));
    const std::size_t element = static_cast<std::size_t>(componentBytes) * static_cast<std::size_t>(width);
    // A stride of 0 means the elements are packed: three floats then follow each other every 12
    // bytes. Interleaved data names a larger stride.
    const std::size_t stride = view.byteStride != 0 ? view.byteStride : element;
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    const std::size_t viewEnd = view.byteOffset + view.byteLength;
    // The last element needs only its own bytes, not a whole stride: 10 elements of 12 bytes at
    // stride 16 end at 9 * 16 + 12 = 156 past the start. The test for a count of 0 comes first
    // because count - 1 would wrap around.
    if (stride < element || viewEnd > data.size() ||
        (accessor.count > 0 && start + stride * (accessor.count - 1) + element > viewEnd))
        Fail(name, fmt::format("{} reaches past the end of its buffer", what));
    std::vector<float> out(accessor.count * static_cast<std::size_t>(width));
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* at = data.data() + start + stride * i;
        for (int c = 0; c < width; ++c) {
            // Components are copied out with memcpy below because an offset in the file need not
            // be aligned for their type.
            const unsigned char* p = at + static_cast<std::size_t>(c * componentBytes);
            float value = 0;
            switch (accessor.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    std::memcpy(&value, p, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    // Normalised, 255 becomes 1.0 and 51 becomes 0.2, as colours and weights want;
                    // otherwise a joint number 7 stays 7.
                    value = accessor.normalized ? p[0] / 255.0f : p[0];
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t v;
                    std::memcpy(&v, p, 2);
                    value = accessor.normalized ? v / 65535.0f : v;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    std::uint32_t v;
                    std::memcpy(&v, p, 4);
                    value = static_cast<float>(v);
                    break;
                }
                // Signed bytes and shorts have a known size and pass the earlier check, so they
                // are refused here, at the first element.
                default:
                    Fail(name, fmt::format("{} has component type {}, which is not read", what,
                                           accessor.componentType));
            }
            // Infinities are refused as well as NaN. One such key or position would spread through
            // every sum it enters.
            if (!std::isfinite(value))
                Fail(name, fmt::format("{} holds a value that is not a number", what));
            out[i * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)] = value;
        }
    }
    return out;
}

/// Indices exactly: floats would round those past 2^24.
std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& model, int index, std::size_t maxCount,
                                       const std::string& name) {
    const tinygltf::Accessor& accessor = model.accessors.at(static_cast<std::size_t>(index));
    if (accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
        // Checked as floats first for the bounds, then read as they stand.
        ReadAccessor(model, index, 1, maxCount, name, "the indices");
        const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        const auto& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
        // Packed indices are 4 bytes apart. The offsets are added up as in ReadAccessor, whose
        // call above has already thrown for a bad view.
        const std::size_t stride = view.byteStride != 0 ? view.byteStride : 4;
        std::vector<std::uint32_t> out(accessor.count);
        for (std::size_t i = 0; i < accessor.count; ++i)
            std::memcpy(&out[i], data.data() + view.byteOffset + accessor.byteOffset + stride * i, 4);
        return out;
    }
    // Unsigned bytes and shorts reach at most 65535, which a float holds exactly, so the way
    // through floats loses nothing.
    std::vector<float> values = ReadAccessor(model, index, 1, maxCount, name, "the indices");
    return {values.begin(), values.end()};
}

// glTF is right-handed; the engine is left-handed. Mirroring x maps one into the other.
glm::vec3 Mirror(glm::vec3 v) {
    return {-v.x, v.y, v.z};
}
// Mirroring x keeps the sense of a turn about x and reverses turns about y and z: 90 degrees about
// y becomes -90. The arguments are in glm's order, w first.
glm::quat Mirror(glm::quat q) {
    return glm::quat(q.w, q.x, -q.y, -q.z);
}
// The flip is its own inverse, so this is the same transform expressed in mirrored space. A
// translation of (1, 2, 3) becomes (-1, 2, 3), in step with the mirrored joints and vertices.
glm::mat4 Mirror(const glm::mat4& m) {
    const glm::mat4 flip = glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1));
    return flip * m * flip;
}

// Fields the node does not give keep the defaults of JointTransform.
JointTransform NodeTransform(const tinygltf::Node& node, const std::string& name) {
    JointTransform t;
    if (!node.matrix.empty())
        Fail(name, fmt::format("joint \"{}\" is placed by a matrix; translation, rotation and scale are read",
                               node.name));
    if (node.translation.size() == 3)
        t.translation = Mirror(glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    // glTF stores x, y, z, w while glm's constructor takes w first, hence index 3 at the front.
    // Normalising removes the rounding of the stored numbers.
    if (node.rotation.size() == 4)
        t.rotation = Mirror(glm::normalize(
            glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]))));
    // Scale needs no mirroring: flipping x on both sides of a scale along the axes cancels out.
    if (node.scale.size() == 3)
        t.scale = glm::vec3(node.scale[0], node.scale[1], node.scale[2]);
    return t;
}

/// The skin's joints with parents before children; `order[k]` is the skin's joint index placed k-th.
std::shared_ptr<const Skeleton> ReadSkeleton(const tinygltf::Model& model, const tinygltf::Skin& skin,
                                             const ModelLimits& limits, const std::string& name,
                                             std::vector<int>& skinToJoint, std::map<int, int>& nodeToJoint) {
    if (skin.joints.empty() || skin.joints.size() > limits.joints)
        Fail(name, fmt::format("its skin has {} joints; 1 to {} are read", skin.joints.size(), limits.joints));
    // Three numberings meet here: the node's index in the file, the joint's index in the skin, and
    // its place in the finished skeleton. This map leads from the first to the second.
    std::map<int, int> nodeToSkin;
    for (std::size_t i = 0; i < skin.joints.size(); ++i) {
        const int node = skin.joints[i];
        if (node < 0 || node >= static_cast<int>(model.nodes.size()) || nodeToSkin.count(node))
            Fail(name, fmt::format("skin joint {} names node {}, which is missing or named twice", i, node));
        nodeToSkin[node] = static_cast<int>(i);
    }
    std::map<int, int> parentOf;  // node → parent node, among the skin's joints
    for (const auto& [node, _] : nodeToSkin) {
        for (int child : model.nodes[static_cast<std::size_t>(node)].children) {
            // Children outside the skin are passed over, so a joint whose parent node is not a
            // joint counts as a root.
            if (nodeToSkin.count(child)) {
                // With at most one parent each, a joint enters the queue below at most once.
                if (parentOf.count(child))
                    Fail(name, fmt::format("node {} has two parents", child));
                parentOf[child] = node;
            }
        }
    }
    std::vector<float> inverseBinds;
    // The joint count is the upper limit only; a shorter list is accepted, and the joints past its
    // end keep the default inverse bind.
    if (skin.inverseBindMatrices >= 0)
        inverseBinds = ReadAccessor(model, skin.inverseBindMatrices, 16, skin.joints.size(), name,
                                    "the inverse bind matrices");
    std::vector<Joint> joints;
    skinToJoint.assign(skin.joints.size(), -1);
    // Roots first, then each placed joint's children: every parent comes before its children.
    std::vector<int> queue;
    for (const auto& [node, _] : nodeToSkin)
        if (!parentOf.count(node))
            queue.push_back(node);
    // Walks by index because the loop appends to the queue, which may move its storage. For the
    // same reason the node is copied out and not held by reference.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int node = queue[head];
        const tinygltf::Node& source = model.nodes[static_cast<std::size_t>(node)];
        Joint joint;
        joint.name = source.name;
        // The parent was placed before this joint was queued, so the lookup finds it. Roots get
        // -1.
        joint.parent = parentOf.count(node) ? nodeToJoint.at(parentOf.at(node)) : -1;
        joint.rest = NodeTransform(source, name);
        const int skinIndex = nodeToSkin.at(node);
        // Skin joint 2 needs 48 floats and starts at float 32.
        if (inverseBinds.size() >= static_cast<std::size_t>(skinIndex + 1) * 16)
            joint.inverseBind = Mirror(glm::make_mat4(&inverseBinds[static_cast<std::size_t>(skinIndex) * 16]));
        // For a skin listing hand then arm, with the hand under the arm, the arm is placed first:
        // skinToJoint becomes {1, 0}. Vertices are translated through skinToJoint, animation
        // channels through nodeToJoint.
        nodeToJoint[node] = static_cast<int>(joints.size());
        skinToJoint[static_cast<std::size_t>(skinIndex)] = static_cast<int>(joints.size());
        joints.push_back(std::move(joint));
        for (int child : source.children)
            if (nodeToSkin.count(child))
                queue.push_back(child);
    }
    // Joints in a loop all have a parent, so none starts the queue and they are never placed; the
    // count then falls short.
    if (joints.size() != skin.joints.size())
        Fail(name, "its skin's joints form a loop");
    return std::make_shared<Skeleton>(std::move(joints));
}

// Joins all primitives of the source into one vertex list and one index list. Joint numbers are
// rewritten from the skin's order to the skeleton's, so ReadSkeleton must have filled skinToJoint
// first.
std::shared_ptr<Mesh> ReadMesh(const tinygltf::Model& model, const tinygltf::Mesh& source,
                               const std::vector<int>& skinToJoint, const ModelLimits& limits,
                               const std::string& name) {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<glm::u8vec4> joints;
    std::vector<glm::vec4> weights;
    std::vector<std::uint32_t> indices;
    for (const tinygltf::Primitive& primitive : source.primitives) {
        // A mode of -1 is tinygltf's unset value and is taken as triangles, glTF's default.
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1)
            Fail(name, fmt::format("a primitive of mode {} is not read; triangles are", primitive.mode));
        auto attribute = [&](const char* key) {
            auto found = primitive.attributes.find(key);
            return found != primitive.attributes.end() ? found->second : -1;
        };
        // Each primitive counts its indices from its own first vertex; base shifts them to their
        // place in the joined list.
        const std::size_t base = positions.size();
        // Cannot wrap: every earlier primitive was held to the room that was left, so base never
        // passes the limit.
        const std::size_t room = limits.vertices - base;
        if (attribute("POSITION") < 0)
            Fail(name, "a primitive has no positions");
        std::vector<float> p = ReadAccessor(model, attribute("POSITION"), 3, room, name, "POSITION");
        const std::size_t count = p.size() / 3;
        for (std::size_t i = 0; i < count; ++i)
            positions.push_back(Mirror(glm::vec3(p[i * 3], p[i * 3 + 1], p[i * 3 + 2])));
        auto optional = [&](const char* key, int width) {
            if (attribute(key) < 0)
                return std::vector<float>{};
            // Too many elements fail inside ReadAccessor, too few in the check below, so a present
            // attribute has exactly one element per position. The width is fixed as well: COLOR_0
            // with three components is refused.
            std::vector<float> values = ReadAccessor(model, attribute(key), width, count, name, key);
            if (values.size() != count * static_cast<std::size_t>(width))
                Fail(name, fmt::format("{} has {} elements for {} positions", key, values.size() / width, count));
            return values;
        };
        std::vector<float> n = optional("NORMAL", 3), uv = optional("TEXCOORD_0", 2), c = optional("COLOR_0", 4),
                           j = optional("JOINTS_0", 4), w = optional("WEIGHTS_0", 4);
        for (std::size_t i = 0; i < count; ++i) {
            if (!n.empty())
                normals.push_back(Mirror(glm::vec3(n[i * 3], n[i * 3 + 1], n[i * 3 + 2])));
            if (!uv.empty())
                uvs.emplace_back(uv[i * 2], uv[i * 2 + 1]);
            if (!c.empty())
                colors.emplace_back(c[i * 4], c[i * 4 + 1], c[i * 4 + 2], c[i * 4 + 3]);
            // Joints without weights, or weights without joints, are ignored.
            if (!j.empty() && !w.empty()) {
                glm::u8vec4 set(0);
                glm::vec4 weight(0);
                for (int k = 0; k < 4; ++k) {
                    const auto skinIndex = static_cast<std::size_t>(j[i * 4 + static_cast<std::size_t>(k)]);
                    // Without a skin skinToJoint is empty, so a vertex that names joints fails
                    // here. Slots of zero weight are checked too.
                    if (skinIndex >= skinToJoint.size())
                        Fail(name, fmt::format("vertex {} names joint {}, past the skin's {}", base + i, skinIndex,
                                               skinToJoint.size()));
                    // The index is stored in one byte, which holds 0 to 255.
                    set[k] = static_cast<std::uint8_t>(skinToJoint[skinIndex]);
                    weight[k] = w[i * 4 + static_cast<std::size_t>(k)];
                }
                const float total = weight.x + weight.y + weight.z + weight.w;
                joints.push_back(set);
                // Scales the weights to a sum of 1: (0.5, 0.25, 0, 0) becomes about (0.67, 0.33,
                // 0, 0). When they sum to 0 the vertex goes wholly to its first joint, which also
                // avoids dividing by zero.
                weights.push_back(total > 0 ? weight / total : glm::vec4(1, 0, 0, 0));
            }
        }
        std::vector<std::uint32_t> local;
        if (primitive.indices >= 0) {
            local = ReadIndices(model, primitive.indices, limits.indices - indices.size(), name);
        } else {
            // Without indices, every three vertices in turn are one triangle, so the numbering is
            // simply 0, 1, 2 and on.
            for (std::size_t i = 0; i < count; ++i)
                local.push_back(static_cast<std::uint32_t>(i));
        }
        // The loop below takes three indices at a time and would read past the end of a broken
        // last triangle.
        if (local.size() % 3 != 0)
            Fail(name, fmt::format("a primitive has {} indices, not whole triangles", local.size()));
        for (std::size_t i = 0; i < local.size(); i += 3) {
            // Mirrored, glTF's counter-clockwise fronts would face away: each triangle is wound the other way.
            for (std::size_t corner : {i, i + 2, i + 1}) {
                if (local[corner] >= count)
                    Fail(name, fmt::format("index {} is past the primitive's {} vertices", local[corner], count));
                // With a base of 100, the triangle 0, 1, 2 is stored as 100, 102, 101.
                indices.push_back(static_cast<std::uint32_t>(base + local[corner]));
            }
        }
    }
    const std::size_t vertexCount = positions.size();  // before the positions move into the mesh
    auto all = [vertexCount](std::size_t size) { return size == vertexCount; };
    auto mesh = std::make_shared<Mesh>(source.name.empty() ? name : source.name);
    mesh->SetPositions(std::move(positions));
    // An attribute that only some primitives carry has fewer entries than there are vertices and
    // would be matched to the wrong ones, so it is dropped for the whole mesh. The same holds for
    // the attributes below.
    if (all(normals.size()))
        mesh->SetNormals(std::move(normals));
    if (all(uvs.size()))
        mesh->SetUvs(std::move(uvs));
    if (all(colors.size()))
        mesh->SetColors(std::move(colors));
    if (all(joints.size()))
        mesh->SetSkin(std::move(joints), std::move(weights));
    mesh->SetIndices(std::move(indices));
    return mesh;
}

// Turns the channels that move joints into clip channels in the engine's handedness. A clip in
// which no channel moves a joint is still returned, under its name and with no channels.
SkeletalClip ReadClip(const tinygltf::Model& model, const tinygltf::Animation& animation,
                      const std::map<int, int>& nodeToJoint, const ModelLimits& limits, const std::string& name) {
    SkeletalClip clip;
    clip.name = animation.name;
    for (const tinygltf::AnimationChannel& channel : animation.channels) {
        // Without a skin the map is empty, so every channel is passed over.
        auto joint = nodeToJoint.find(channel.target_node);
        if (joint == nodeToJoint.end())
            continue;  // animates a node that is not a joint
        if (channel.sampler < 0 || channel.sampler >= static_cast<int>(animation.samplers.size()))
            Fail(name, fmt::format("clip \"{}\" names sampler {}, which does not exist", clip.name, channel.sampler));
        const tinygltf::AnimationSampler& sampler = animation.samplers[static_cast<std::size_t>(channel.sampler)];
        ClipChannel out;
        out.joint = joint->second;
        // Translation and scale have three components; only rotation changes this to four.
        int width = 3;
        if (channel.target_path == "rotation") {
            out.path = ChannelPath::Rotation;
            width = 4;
        } else if (channel.target_path == "translation") {
            out.path = ChannelPath::Translation;
        } else if (channel.target_path == "scale") {
            out.path = ChannelPath::Scale;
        } else {
            continue;  // morph weights: not read
        }
        out.times = ReadAccessor(model, sampler.input, 1, limits.keysPerChannel, name, "a clip's key times");
        // A cubic spline stores three elements per key: the tangent in, the value and the tangent
        // out. Ten rotation keys are therefore 120 floats, against 40 for the other modes.
        const bool cubic = sampler.interpolation == "CUBICSPLINE";
        std::vector<float> values = ReadAccessor(model, sampler.output, width,
                                                 limits.keysPerChannel * (cubic ? 3 : 1), name, "a clip's keys");
        const std::size_t keys = out.times.size();
        if (values.size() != keys * static_cast<std::size_t>(width) * (cubic ? 3 : 1))
            Fail(name, fmt::format("clip \"{}\" has {} key times and {} keys", clip.name, keys,
                                   values.size() / static_cast<std::size_t>(width)));
        // Equal neighbouring times are accepted; only a step backwards fails.
        for (std::size_t k = 1; k < keys; ++k)
            if (out.times[k] < out.times[k - 1])
                Fail(name, fmt::format("clip \"{}\" has key times out of order", clip.name));
        for (std::size_t k = 0; k < keys; ++k) {
            // Skips the tangent in: key 2 of a spline rotation starts at (2 * 3 + 1) * 4 = 28.
            // Both tangents are dropped.
            const float* v = &values[(cubic ? k * 3 + 1 : k) * static_cast<std::size_t>(width)];  // a spline's value
            // Rotations stay in x, y, z, w order here, unlike glm's constructor; the other paths
            // fill w with 0.
            if (out.path == ChannelPath::Rotation)
                out.values.emplace_back(v[0], -v[1], -v[2], v[3]);  // mirrored as Mirror(quat)
            else if (out.path == ChannelPath::Translation)
                out.values.emplace_back(-v[0], v[1], v[2], 0);
            else
                out.values.emplace_back(v[0], v[1], v[2], 0);
        }
        // The times ascend, so the last is the channel's latest; the clip lasts as long as its
        // longest channel.
        if (!out.times.empty())
            clip.duration = std::max(clip.duration, out.times.back());
        clip.channels.push_back(std::move(out));
    }
    return clip;
}

// These callbacks stand in for tinygltf's access to the disk. A buffer kept in a separate file
// therefore does not load, while data URIs and the binary chunk of a .glb need no file.
bool RefuseFile(const std::string&, void*) {
    return false;
}
// Given back unchanged, so nothing in the path is expanded.
std::string SamePath(const std::string& path, void*) {
    return path;
}
bool RefuseRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err)
        *err = fmt::format("\"{}\" is outside the file; only embedded buffers are read", path);
    return false;
}
bool RefuseWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}
// Answering false would make tinygltf report a failed picture.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    return true;  // pictures are not read: the skinned shaders colour from vertex data and materials
}

}  // namespace

// Of several clips with one name the first is found. The pointer leads into this model's own list,
// so the caller must keep the model alive while using it.
const SkeletalClip* SkinnedModel::FindClip(std::string_view name) const {
    for (const SkeletalClip& clip : clips)
        if (clip.name == name)
            return &clip;
    return nullptr;
}

// Reads a whole model from memory. The skeleton must come before the mesh and the clips, since it
// fills the two maps that they translate joints through. Only the first skin and the first mesh
// are read.
std::shared_ptr<const SkinnedModel> SkinnedModel::Read(const std::string& bytes, const std::string& name,
                                                       const ModelLimits& limits) {
    if (bytes.size() > limits.fileBytes)
        Fail(name, fmt::format("it is {} bytes, more than the {} allowed", bytes.size(), limits.fileBytes));
    tinygltf::TinyGLTF reader;
    reader.SetFsCallbacks({&RefuseFile, &SamePath, &RefuseRead, &RefuseWrite, nullptr});
    reader.SetImageLoader(&SkipImage, nullptr);
    tinygltf::Model model;
    std::string error, warning;
    // The content decides between the two forms, not the file's extension: a binary file begins
    // with these four letters. Anything else, an empty text included, goes to the JSON reader.
    const bool binary = bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0;
    const bool ok = binary ? reader.LoadBinaryFromMemory(&model, &error, &warning,
                                                         reinterpret_cast<const unsigned char*>(bytes.data()),
                                                         static_cast<unsigned int>(bytes.size()), "")
                           : reader.LoadASCIIFromString(&model, &error, &warning, bytes.data(),
                                                        static_cast<unsigned int>(bytes.size()), "");
    if (!ok)
        Fail(name, error.empty() ? std::string("not a glTF file") : error);
    if (model.meshes.empty())
        Fail(name, "it has no mesh");
    auto result = std::make_shared<SkinnedModel>();
    std::vector<int> skinToJoint;
    std::map<int, int> nodeToJoint;
    if (!model.skins.empty()) {
        result->skeleton = ReadSkeleton(model, model.skins[0], limits, name, skinToJoint, nodeToJoint);
    } else {
        // An empty skeleton, not null, so the pointer can be followed for a model without a skin
        // as well.
        result->skeleton = std::make_shared<Skeleton>();
    }
    result->mesh = ReadMesh(model, model.meshes[0], skinToJoint, limits, name);
    if (model.animations.size() > limits.clips)
        Fail(name, fmt::format("it has {} clips, more than the {} allowed", model.animations.size(), limits.clips));
    for (const tinygltf::Animation& animation : model.animations)
        result->clips.push_back(ReadClip(model, animation, nodeToJoint, limits, name));
    return result;
}

std::shared_ptr<const SkinnedModel> SkinnedModel::ReadFile(const std::filesystem::path& path,
                                                           const ModelLimits& limits) {
    // Messages carry only the file's own name, not the folder it lies in.
    const std::string name = path.filename().string();
    std::error_code code;
    // The form with an error code does not throw, so a missing file ends as a ModelError like the
    // other failures.
    const auto size = std::filesystem::file_size(path, code);
    if (code)
        Fail(name, fmt::format("cannot be read: {}", code.message()));
    // Read checks the size again, but here the check comes before a buffer of that size is
    // allocated.
    if (size > limits.fileBytes)
        Fail(name, fmt::format("it is {} bytes, more than the {} allowed", size, limits.fileBytes));
    std::ifstream stream(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A file that has become shorter since its size was taken gives a short read and fails here.
    if (!stream.read(bytes.data(), static_cast<std::streamsize>(size)))
        Fail(name, "cannot be read");
    // Counted before parsing, so a file that is read but turns out not to be a model counts too.
    ++gFilesRead;
    return Read(bytes, name, limits);
}

namespace {
// Guards the map in Cache(). It is not recursive: nothing that runs while Load holds it may call
// Load or ClearCache.
std::mutex gCacheLock;
std::map<std::string, std::shared_ptr<const SkinnedModel>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkinnedModel>> cache;
    return cache;
}
}  // namespace

// Answers one shared model per path, reading the file on the first request. The path must be
// relative, free of "." and ".." parts, and end in .gltf or .glb in small letters.
std::shared_ptr<const SkinnedModel> SkinnedModel::Load(const std::string& relative) {
    const std::filesystem::path path(relative);
    const std::string extension = path.extension().string();
    bool climbs = false;
    for (const auto& part : path)
        climbs = climbs || part == ".." || part == ".";
    // A backslash is an ordinary character in a path on Linux and a separator on Windows; refusing
    // it gives a name the same meaning on both.
    if (relative.empty() || path.is_absolute() || climbs || relative.find('\\') != std::string::npos ||
        (extension != ".gltf" && extension != ".glb"))
        Fail(relative, "a model is named by a content path to a .gltf or .glb file inside the content folder");
    // Held during the read as well, so two threads asking for one model read it once and the
    // second waits. Requests for other models wait too.
    std::lock_guard lock(gCacheLock);
    // Creates an empty entry for a new path. If the read throws, the entry stays null and the next
    // call tries again.
    auto& cached = Cache()[relative];
    if (!cached)
        cached = ReadFile(Content::Main().Root() / path);
    return cached;
}

// Drops only the cache's own share: models still in use live on, and a later Load reads the file
// again into a separate object.
void SkinnedModel::ClearCache() {
    std::lock_guard lock(gCacheLock);
    Cache().clear();
}

// Loads answered from the cache do not raise this count, and ClearCache does not reset it.
std::size_t SkinnedModel::FilesRead() {
    return gFilesRead.load();
}

}  // namespace orvo
