/*
 * Poses a skinned model from what the animator plays and hands its mesh, with joint matrices, to
 * the draw list. Setting a model or a clip map runs Bind, which turns state and clip names into
 * hashes and raw clip pointers. UpdatePose starts from the rest pose, samples the playing clip or
 * the current state, fades towards the next state, applies the joint turns and computes the
 * matrices. CollectDrawItems passes on a pointer to those matrices, so they must stay unchanged
 * until the list is drawn.
 */
#include "engine/render/components/skinned_mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/render/skinned_model.h"
#include "engine/scene/scene_object.h"

namespace orvo {

// The registered names are the keys used in asset text, so renaming one here breaks the assets
// that use it.
ORVO_REGISTER(BlendClip) {
    type.Field("clip", &BlendClip::clip).Field("at", &BlendClip::at);
}

ORVO_REGISTER(StateClip) {
    type.Field("state", &StateClip::state)
        .Field("clip", &StateClip::clip)
        .Field("parameter", &StateClip::parameter)
        .Field("blend", &StateClip::blend);
}

ORVO_REGISTER(SkinnedClipMap) {
    type.Field("defaultClip", &SkinnedClipMap::defaultClip).Field("clips", &SkinnedClipMap::clips);
}

ORVO_REGISTER(SkinnedMeshRenderer) {
    type.Field("model", &SkinnedMeshRenderer::_model)
        .Field("clipMap", &SkinnedMeshRenderer::_clipMap)
        .Field("updateWhenOffscreen", &SkinnedMeshRenderer::_updateWhenOffscreen);
}

const std::shared_ptr<const SkinnedModel>& SkinnedMeshRenderer::Model() {
    if (!_modelObject && !_modelFailed) {
        try {
            SetModel(SkinnedModel::Load(_model));
        } catch (const std::exception& error) {
            // Remembered so that a model that cannot be read is not loaded and logged again on
            // every draw; SetModel clears it.
            _modelFailed = true;
            Log::Error("render", "{}: {}", GetSceneObject().Path(), error.what());
        }
    }
    return _modelObject;
}

void SkinnedMeshRenderer::SetModel(std::shared_ptr<const SkinnedModel> model) {
    _modelObject = std::move(model);
    _modelFailed = false;
    for (JointTurn& turn : _turns)
        turn.joint = -2;  // looked up again in the new model
    SetMesh(_modelObject ? _modelObject->mesh : nullptr);
    _pose = _modelObject ? RestPose(*_modelObject->skeleton) : Pose{};
    // The bindings point into the clips of the model just replaced, so they are rebuilt here. This
    // also picks up a clip map that was set before there was a model.
    Bind();
}

void SkinnedMeshRenderer::Bind() {
    _bindings.clear();
    _fallback = nullptr;
    if (!_modelObject)
        return;
    auto clip = [&](const std::string& name, const std::string& state) -> const SkeletalClip* {
        const SkeletalClip* found = _modelObject->FindClip(name);
        // An empty name gives no warning, since an entry may leave its clip out.
        if (found == nullptr && !name.empty())
            Log::Warning("render", "{}: state \"{}\" names clip \"{}\", which the model lacks",
                         GetSceneObject().Path(), state, name);
        return found;
    };
    if (!_clipMap)
        return;
    _fallback = clip(_clipMap->defaultClip, "(default)");
    for (const StateClip& entry : _clipMap->clips) {
        Binding binding;
        binding.stateHash = Animator::StringToHash(entry.state);
        // A blend needs both a parameter and points; with either missing, the entry's single clip
        // is used.
        if (!entry.parameter.empty() && !entry.blend.empty()) {
            binding.parameterHash = Animator::StringToHash(entry.parameter);
            // Points whose clip is missing are dropped. If none remain, the binding has neither
            // blend nor clip, and SampleState uses the default clip.
            for (const BlendClip& point : entry.blend)
                if (const SkeletalClip* found = clip(point.clip, entry.state))
                    binding.blend.emplace_back(point.at, found);
            // SampleState walks the points upwards and needs them ascending, whatever order the
            // asset lists them in.
            std::stable_sort(binding.blend.begin(), binding.blend.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        } else {
            binding.clip = clip(entry.clip, entry.state);
        }
        _bindings.push_back(std::move(binding));
    }
}

// When a state is listed twice, the first entry wins.
const SkinnedMeshRenderer::Binding* SkinnedMeshRenderer::Find(int stateHash) const {
    for (const Binding& binding : _bindings)
        if (binding.stateHash == stateHash)
            return &binding;
    return nullptr;
}

namespace {
/// A clip's time for a state's normalised time: a looping state wraps, another holds its last pose.
float ClipTime(const SkeletalClip& clip, float normalizedTime, bool loop) {
    // At normalised time 2.25 a looping clip is at phase 0.25, while one that does not loop stays
    // at 1.
    float phase = loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0f, 1.0f);
    return phase * clip.duration;
}
}  // namespace

void SkinnedMeshRenderer::SampleState(int stateHash, float normalizedTime, bool loop, Pose& pose) {
    const Binding* binding = Find(stateHash);
    if (binding != nullptr && !binding->blend.empty() && _animator != nullptr) {
        const auto& blend = binding->blend;
        const float value = _animator->GetFloat(binding->parameterHash);
        // Finds the first point at or above the value. With points at 0 and 3, a value of 1.5
        // gives upper = 1 and an even mix; 0 gives upper = 0 and 5 gives upper = 2, both outside
        // the pairs, so one end clip plays alone.
        std::size_t upper = 0;
        while (upper < blend.size() && blend[upper].first < value)
            ++upper;
        if (upper == 0 || upper == blend.size()) {
            const SkeletalClip& only = *blend[upper == 0 ? 0 : blend.size() - 1].second;
            only.Sample(ClipTime(only, normalizedTime, loop), pose);
            return;
        }
        const auto& [lowAt, low] = blend[upper - 1];
        const auto& [highAt, high] = blend[upper];
        // Copied before the lower clip writes into the pose, so that both clips are sampled over
        // the same base.
        _scratch = pose;
        low->Sample(ClipTime(*low, normalizedTime, loop), pose);
        high->Sample(ClipTime(*high, normalizedTime, loop), _scratch);
        BlendPoses(pose, _scratch, (value - lowAt) / std::max(highAt - lowAt, 1e-4f), pose);
        return;
    }
    const SkeletalClip* clip = binding != nullptr && binding->clip != nullptr ? binding->clip : _fallback;
    if (clip != nullptr)
        clip->Sample(ClipTime(*clip, normalizedTime, loop), pose);
}

void SkinnedMeshRenderer::UpdatePose() {
    if (!Model())
        return;
    const Skeleton& skeleton = *_modelObject->skeleton;
    const SceneObject& object = GetSceneObject();
    // The component lookup is repeated only when the object's component stamp differs from the one
    // last seen.
    if (_animatorStamp != object.ComponentsStamp()) {
        _animatorStamp = object.ComponentsStamp();
        _animator = object.GetComponent<Animator>();
    }
    // Starting afresh each time keeps the joint turns, which are multiplied in below, from piling
    // up from one update to the next.
    _pose = RestPose(skeleton);
    const detail::ClipPlayableState* playable =
        _animator != nullptr && !_animator->IsDestroyed() ? _animator->PlayingClip() : nullptr;
    if (playable != nullptr) {
        playable->clip->Sample(static_cast<float>(playable->time), _pose);
    } else if (_animator != nullptr && _animator->HasController() && !_animator->IsDestroyed()) {
        const AnimatorStateInfo current = _animator->GetCurrentAnimatorStateInfo(0);
        SampleState(current.shortNameHash, current.normalizedTime, current.loop, _pose);
        if (_animator->IsInTransition(0)) {
            const AnimatorStateInfo next = _animator->GetNextAnimatorStateInfo(0);
            // The next state needs a pose of its own: SampleState overwrites _scratch when it
            // blends.
            _next = RestPose(skeleton);
            SampleState(next.shortNameHash, next.normalizedTime, next.loop, _next);
            BlendPoses(_pose, _next, _animator->TransitionProgress(0), _pose);
        }
    } else if (_fallback != nullptr) {
        _fallback->Sample(0, _pose);
    }
    for (JointTurn& turn : _turns) {
        if (turn.joint == -2)
            turn.joint = skeleton.FindJoint(turn.name);
        // Multiplying on the right turns the joint about its own axes as the clip left them. The
        // index is -1 for a joint the skeleton lacks, which the test skips.
        if (turn.joint >= 0 && static_cast<std::size_t>(turn.joint) < _pose.size())
            _pose[static_cast<std::size_t>(turn.joint)].rotation *= turn.rotation;
    }
    SkinningMatrices(skeleton, _pose, _matrices);
}

void SkinnedMeshRenderer::SetJointTurn(const std::string& joint, const glm::quat& rotation) {
    for (JointTurn& turn : _turns)
        if (turn.name == joint) {
            turn.rotation = rotation;
            return;
        }
    _turns.push_back({joint, -2, rotation});
}

void SkinnedMeshRenderer::LateUpdate() {
    if (!_updateWhenOffscreen)
        return;  // worked out when drawn
    // Looked up directly because _animator is refreshed only inside UpdatePose, which may not have
    // run yet.
    const Animator* animator = GetSceneObject().GetComponent<Animator>();
    if (animator == nullptr || animator->CullingMode() == AnimatorCullingMode::AlwaysAnimate)
        UpdatePose();
}

void SkinnedMeshRenderer::CollectDrawItems(std::vector<DrawItem>& items) {
    // Must come before the mesh is read, as the first call may load the model and set its mesh.
    UpdatePose();
    const auto& mesh = GetMesh();
    const auto& material = SharedMaterial();
    if (!_modelObject || !mesh || !material)
        return;
    DrawItem item{mesh.get(), material.get(), BlockOrNull(), GetTransform().LocalToWorldMatrix(),
                  GetSceneObject().Layer(), _sortingOrder};
    item.joints = _matrices.data();
    item.jointCount = static_cast<int>(_matrices.size());
    items.push_back(item);
}

}  // namespace orvo
