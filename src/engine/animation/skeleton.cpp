/*
 * Carries keyed clips through to moved vertices in stages. RestPose fills a pose, Sample
 * overwrites the joints a clip keys, BlendPoses mixes two poses, ModelSpaceTransforms chains
 * joints onto their parents, and SkinningMatrices prepares the matrices that SkinOnProcessor sums
 * per vertex. The order of joints checked in the Skeleton constructor is what lets one forward
 * pass resolve the whole hierarchy. Apart from RestPose, the stages write into buffers the caller
 * passes, which can be reused from frame to frame.
 */
#include "engine/animation/skeleton.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

namespace orvo {

glm::mat4 JointTransform::Matrix() const {
    // Read from the right: a point is scaled, then rotated, then moved, so the scale follows the
    // joint's own axes and leaves the translation alone.
    return glm::translate(glm::mat4(1), translation) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), scale);
}

Skeleton::Skeleton(std::vector<Joint> joints) : _joints(std::move(joints)) {
    for (std::size_t i = 0; i < _joints.size(); ++i) {
        const int parent = _joints[i].parent;
        // A joint naming itself is refused too (joint 2 with parent 2), which rules out cycles.
        if (parent < -1 || parent >= static_cast<int>(i))
            throw std::invalid_argument(
                fmt::format("Joint \"{}\" names parent {}, which is not an earlier joint", _joints[i].name, parent));
    }
}

int Skeleton::FindJoint(const std::string& name) const {
    for (std::size_t i = 0; i < _joints.size(); ++i) {
        if (_joints[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

namespace {

/// The key pair around `seconds` and the share of the way from the first to the second.
void Bracket(const std::vector<float>& times, float seconds, std::size_t& a, std::size_t& b, float& t) {
    // The size test comes first because front() needs at least one key. An empty list also gives
    // index 0, so the caller must make sure there is a key to read.
    if (times.size() < 2 || seconds <= times.front()) {
        a = b = 0;
        t = 0;
        return;
    }
    if (seconds >= times.back()) {
        a = b = times.size() - 1;
        t = 0;
        return;
    }
    // The first key later than `seconds`. The two returns above leave only times strictly between
    // the first and last key, so b is at least 1 and a is valid. With keys at 0, 1 and 3, 1.5
    // seconds gives b = 2, a = 1 and t = 0.5 / 2 = 0.25.
    b = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), seconds) - times.begin());
    a = b - 1;
    const float span = times[b] - times[a];
    t = span > 0 ? (seconds - times[a]) / span : 0;
}

glm::quat AsQuat(glm::vec4 v) {
    // The glm constructor takes w first, while the keys store it last.
    return glm::quat(v.w, v.x, v.y, v.z);
}

}  // namespace

void SkeletalClip::Sample(float seconds, Pose& pose) const {
    // std::clamp needs an ordered range, so the duration must not be negative.
    seconds = std::clamp(seconds, 0.0f, duration);
    for (const ClipChannel& channel : channels) {
        // Channels for joints beyond the pose are passed over, so a clip may key more joints than
        // the pose has. Uneven times and values are skipped because Bracket's indices come from
        // the times alone.
        if (channel.joint < 0 || channel.joint >= static_cast<int>(pose.size()) || channel.values.empty() ||
            channel.values.size() != channel.times.size())
            continue;
        std::size_t a = 0, b = 0;
        float t = 0;
        Bracket(channel.times, seconds, a, b, t);
        JointTransform& joint = pose[static_cast<std::size_t>(channel.joint)];
        const glm::vec4 va = channel.values[a], vb = channel.values[b];
        switch (channel.path) {
            case ChannelPath::Translation:
                joint.translation = glm::mix(glm::vec3(va), glm::vec3(vb), t);
                break;
            case ChannelPath::Scale:
                joint.scale = glm::mix(glm::vec3(va), glm::vec3(vb), t);
                break;
            case ChannelPath::Rotation: {
                glm::quat qa = AsQuat(va), qb = AsQuat(vb);
                // q and -q are the same rotation; a negative dot product means the straight blend
                // would go the long way round.
                if (glm::dot(qa, qb) < 0)
                    qb = -qb;
                // The blend cuts across the arc and comes out short: halfway between quaternions
                // with a dot product of 0 its length is about 0.71.
                joint.rotation = glm::normalize(glm::lerp(qa, qb, t));
                break;
            }
        }
    }
}

Pose RestPose(const Skeleton& skeleton) {
    Pose pose;
    pose.reserve(skeleton.JointCount());
    for (const Joint& joint : skeleton.Joints())
        pose.push_back(joint.rest);
    return pose;
}

void BlendPoses(const Pose& a, const Pose& b, float weight, Pose& out) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    const std::size_t count = std::min(a.size(), b.size());
    // The count is taken before this because `out` may be a or b; resizing then drops only joints
    // the other pose lacks.
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        glm::quat qb = b[i].rotation;
        if (glm::dot(a[i].rotation, qb) < 0)
            qb = -qb;
        // Each joint is read and written at its own index alone, which keeps blending in place
        // correct.
        out[i].translation = glm::mix(a[i].translation, b[i].translation, weight);
        out[i].scale = glm::mix(a[i].scale, b[i].scale, weight);
        out[i].rotation = glm::normalize(glm::lerp(a[i].rotation, qb, weight));
    }
}

void ModelSpaceTransforms(const Skeleton& skeleton, const Pose& pose, std::vector<glm::mat4>& out) {
    const auto& joints = skeleton.Joints();
    out.resize(joints.size());
    for (std::size_t i = 0; i < joints.size(); ++i) {
        // Joints past the end of a short pose stand in their rest place.
        const glm::mat4 local = i < pose.size() ? pose[i].Matrix() : joints[i].rest.Matrix();
        const int parent = joints[i].parent;
        // The parent's index is lower, so its entry in `out` is already final.
        out[i] = parent >= 0 ? out[static_cast<std::size_t>(parent)] * local : local;
    }
}

void SkinningMatrices(const Skeleton& skeleton, const Pose& pose, std::vector<glm::mat4>& out) {
    ModelSpaceTransforms(skeleton, pose, out);
    const auto& joints = skeleton.Joints();
    for (std::size_t i = 0; i < joints.size(); ++i)
        out[i] = out[i] * joints[i].inverseBind;
}

void SkinOnProcessor(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>* normals,
                     SkinInfluences influences, const std::vector<glm::mat4>& matrices,
                     std::vector<glm::vec3>& outPositions, std::vector<glm::vec3>* outNormals) {
    const std::size_t count = positions.size();
    // Clears the output before any position is read, so it must not be the same vector as
    // `positions`.
    outPositions.assign(count, glm::vec3(0));
    const bool withNormals = normals != nullptr && outNormals != nullptr && normals->size() == count;
    if (withNormals)
        outNormals->assign(count, glm::vec3(0));
    const bool skinned = influences.joints != nullptr && influences.weights != nullptr &&
                         influences.joints->size() == count && influences.weights->size() == count;
    for (std::size_t v = 0; v < count; ++v) {
        glm::mat4 skin(0);
        float total = 0;
        if (skinned) {
            for (int k = 0; k < 4; ++k) {
                const std::size_t joint = (*influences.joints)[v][k];
                const float weight = (*influences.weights)[v][k];
                if (weight == 0 || joint >= matrices.size())
                    continue;
                skin += matrices[joint] * weight;
                total += weight;
            }
        }
        // No joint had a say in this vertex, so it keeps its place instead of collapsing to the
        // origin. The total serves only this test; weights are used as given, without rescaling.
        if (total == 0)
            skin = glm::mat4(1);
        outPositions[v] = glm::vec3(skin * glm::vec4(positions[v], 1));
        if (withNormals)
            (*outNormals)[v] = glm::normalize(glm::mat3(skin) * (*normals)[v]);
    }
}

}  // namespace orvo
