// Skeletal animation as plain data: a skeleton of joints, clips of keyed joint transforms, poses sampled
// from them and blended, and the skinning matrices a pose gives. Nothing here draws or needs a graphics
// context, so a pose can be worked out (and a mesh skinned on the processor) anywhere.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_precision.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace orvo {

/// One joint's place relative to its parent.
struct JointTransform {
    glm::vec3 translation{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};

    glm::mat4 Matrix() const;
};

struct Joint {
    std::string name;
    int parent = -1;  // an earlier joint's index, or -1 for a root
    JointTransform rest;
    glm::mat4 inverseBind{1};  // from the model's space into the joint's, in the rest pose
};

/// Joints in an order where every parent comes before its children.
class Skeleton {
public:
    /// Throws std::invalid_argument naming the joint whose parent is not an earlier joint.
    explicit Skeleton(std::vector<Joint> joints = {});

    const std::vector<Joint>& Joints() const { return _joints; }
    std::size_t JointCount() const { return _joints.size(); }
    /// -1 when there is no joint of that name.
    int FindJoint(const std::string& name) const;

private:
    std::vector<Joint> _joints;
};

/// Every joint's local transform.
using Pose = std::vector<JointTransform>;

enum class ChannelPath : std::uint8_t { Translation, Rotation, Scale };

/// One joint's keys of one kind: times ascending (seconds), values as xyz (w unused) or a quaternion xyzw.
struct ClipChannel {
    int joint = 0;
    ChannelPath path = ChannelPath::Rotation;
    std::vector<float> times;
    std::vector<glm::vec4> values;
};

struct SkeletalClip {
    std::string name;
    float duration = 0;  // seconds: the last key's time
    std::vector<ClipChannel> channels;

    /// Writes the clip at `seconds` (clamped to the clip) over `pose`; joints it keys nothing for keep what
    /// the pose held. Keys are linear, rotations along the shorter arc.
    void Sample(float seconds, Pose& pose) const;
};

/// The skeleton's rest pose.
Pose RestPose(const Skeleton& skeleton);
/// a towards b by `weight` (0..1), joint by joint; `out` may be a or b.
void BlendPoses(const Pose& a, const Pose& b, float weight, Pose& out);
/// Each joint's transform in the model's space.
void ModelSpaceTransforms(const Skeleton& skeleton, const Pose& pose, std::vector<glm::mat4>& out);
/// Each joint's skinning matrix: its model-space transform times its inverse bind matrix.
void SkinningMatrices(const Skeleton& skeleton, const Pose& pose, std::vector<glm::mat4>& out);

/// Up to four joints and weights per vertex, as a skinned mesh carries them.
struct SkinInfluences {
    const std::vector<glm::u8vec4>* joints = nullptr;
    const std::vector<glm::vec4>* weights = nullptr;
};
/// Positions (and normals, when given) moved by the skinning matrices, on the processor: the same sum the
/// skinned shader does. A joint index past the matrices leaves its share out.
void SkinOnProcessor(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>* normals,
                     SkinInfluences influences, const std::vector<glm::mat4>& matrices,
                     std::vector<glm::vec3>& outPositions, std::vector<glm::vec3>* outNormals);

}  // namespace orvo
