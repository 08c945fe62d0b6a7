// Draws a skinned model posed by the animator on the same object: each frame it is drawn, the state the
// animator plays (and, during a cross-fade, the state it fades to) picks a clip of the model, sampled at the
// state's normalised time, so a clip's moments line up with the graph's clip events. A state may blend
// clips by a float parameter (idle, jog and sprint by speed).
//
// The model is read on the first draw, so a peer that never renders (the headless host) reads no model.
//
//   - type: SkinnedMeshRenderer
//     model: figures/Figure.gltf
//     material: {shader: shaders/figure}
//     clipMap: {settings: Animation/Footballer/FigureClips}
//
// where the clip map, a settings asset that every figure of one graph shares, reads
//   type: SkinnedClipMap
//   defaultClip: Idle
//   clips:
//     - {state: Move, parameter: Speed, blend: [{clip: Idle, at: 0}, {clip: Jog, at: 3}]}
//     - {state: KickR, clip: Shot}
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/render/components/mesh_renderer.h"

namespace orvo {

class Animator;
struct SkinnedModel;

struct BlendClip {
    std::string clip;
    float at = 0;  // the parameter's value at which this clip plays alone

    ORVO_STRUCT(BlendClip)
};

/// The clip (or the blend of clips) an animator state shows.
struct StateClip {
    std::string state;
    std::string clip;
    /// A float parameter of the animator and the clips along it, in ascending `at`; used instead of `clip`
    /// when not empty.
    std::string parameter;
    std::vector<BlendClip> blend;

    ORVO_STRUCT(StateClip)
};

/// Which clip each state of an animator graph shows.
class SkinnedClipMap : public Object {
public:
    std::string defaultClip;  // for states it does not list
    std::vector<StateClip> clips;

    ORVO_TYPE(SkinnedClipMap, Object);
};

class SkinnedMeshRenderer : public MeshRenderer {
public:
    /// The model, read on first use; null when it cannot be read (logged once).
    const std::shared_ptr<const SkinnedModel>& Model();
    void SetModel(std::shared_ptr<const SkinnedModel> model);
    void SetClipMap(std::shared_ptr<SkinnedClipMap> clipMap) {
        _clipMap = std::move(clipMap);
        Bind();
    }

    /// Works out the pose for the animator's current states (the rest pose without an animator).
    void UpdatePose();
    const Pose& CurrentPose() const { return _pose; }
    /// The skinning matrices of the last pose, one per joint.
    const std::vector<glm::mat4>& JointMatrices() const { return _matrices; }

    void CollectDrawItems(std::vector<DrawItem>& items) override;

    /// Turns the named joint by `rotation` on top of whatever the clips pose it at (a head turned towards
    /// what it looks at); the identity takes the turn away. A joint the model lacks is left alone.
    void SetJointTurn(const std::string& joint, const glm::quat& rotation);

    /// With this set and an animator that animates always (or none), the pose is worked out every frame,
    /// drawn or not; otherwise only when the renderer is drawn.
    bool UpdateWhenOffscreen() const { return _updateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool update) { _updateWhenOffscreen = update; }

protected:
    void LateUpdate() override;

private:
    std::string _model;  // a content path
    bool _updateWhenOffscreen = false;
    std::shared_ptr<SkinnedClipMap> _clipMap;

    struct Binding {
        int stateHash = 0;
        int parameterHash = 0;
        const SkeletalClip* clip = nullptr;
        std::vector<std::pair<float, const SkeletalClip*>> blend;  // ascending
    };
    void Bind();
    const Binding* Find(int stateHash) const;
    /// The state's clip at `normalizedTime` over `pose`.
    void SampleState(int stateHash, float normalizedTime, bool loop, Pose& pose);

    std::shared_ptr<const SkinnedModel> _modelObject;
    bool _modelFailed = false;
    std::vector<Binding> _bindings;
    const SkeletalClip* _fallback = nullptr;
    Animator* _animator = nullptr;
    std::uint64_t _animatorStamp = ~0ull;
    Pose _pose, _next, _scratch;
    std::vector<glm::mat4> _matrices;
    struct JointTurn {
        std::string name;
        int joint = -2;  // -2 until looked up in the model, -1 when the model has no such joint
        glm::quat rotation{1, 0, 0, 0};
    };
    std::vector<JointTurn> _turns;

    ORVO_TYPE(SkinnedMeshRenderer, MeshRenderer);
};

}  // namespace orvo
