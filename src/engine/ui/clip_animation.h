// Named clips played one after another on a widget: play now, queue after the running ones, stop. A clip
// is a name and a length; a widget that animates itself reads Current(). A clip may also carry curves that
// the component applies to its own object while the clip plays, sampled at the clip's time:
//
//   - type: ClipAnimation
//     clips: {Pulse: 0.5}
//     loops: [Pulse]                   # clips that start again at their end until stopped or replaced
//     playOnEnable: Pulse              # played whenever the component is enabled
//     curves:
//       - {clip: Pulse, property: Scale, curve: {keys: [{time: 0, value: 1}, {time: 0.5, value: 1.6}]}}
//       - {clip: Pulse, property: Alpha, curve: {keys: [{time: 0, value: 1}, {time: 0.5, value: 0}]}}
//       - {clip: Pulse, path: Glow, property: Alpha, curve: ...}   # drives the child "Glow" instead
//
// Scale multiplies the object's local scale as it was when the component first animated it; Alpha sets the
// alpha of the object's canvas group, else of its graphic, else of its renderer's "_Color". A curve with a
// path drives that object below the component's own (a missing one is skipped). A clip that ends leaves its
// curves at their values at the clip's length. PositionX/Y/Z set one axis of the local position and
// RotationX/Y one local angle (degrees), which is how a camera's move is authored; `SetTarget` makes the
// curves drive another object (one in another scene, such as a stadium's camera) in place of its own.
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/curve.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

enum class ClipProperty { Scale, Alpha, PositionX, PositionY, PositionZ, RotationX, RotationY };
ORVO_ENUM(ClipProperty, Scale, Alpha, PositionX, PositionY, PositionZ, RotationX, RotationY)

struct ClipCurve {
    std::string clip;
    ClipProperty property = ClipProperty::Scale;
    AnimationCurve curve;
    /// The object driven: a path below the component's object; the object itself when empty.
    std::string path;

    ORVO_STRUCT(ClipCurve)
};

class ClipAnimation : public Behaviour {
public:
    /// Seconds; a clip of length 0 ends in the frame after it starts.
    void AddClip(std::string name, float length) { _clips[std::move(name)] = length; }
    bool HasClip(const std::string& name) const { return _clips.count(name) != 0; }
    /// Seconds; 0 for an unknown clip.
    float ClipLength(const std::string& name) const {
        auto found = _clips.find(name);
        return found != _clips.end() ? found->second : 0.0f;
    }
    void AddCurve(ClipCurve curve) { _curves.push_back(std::move(curve)); }
    void SetLooping(const std::string& name, bool loop);

    /// Stops what plays and drops the queue; false for an unknown clip.
    bool Play(const std::string& name);
    /// Plays after the running clip and those queued before; false for an unknown clip.
    bool PlayQueued(const std::string& name);
    void Stop();
    bool IsPlaying() const { return !_current.empty(); }
    const std::string& Current() const { return _current; }
    /// Seconds into the current clip.
    float Elapsed() const { return _elapsed; }
    const std::deque<std::string>& Queue() const { return _queue; }
    /// Advances by `seconds` of unscaled time; Update does this each frame.
    void Advance(float seconds);
    /// Puts the object in the pose of `clip` at `time` seconds (its curves' values), playing nothing.
    void Sample(const std::string& clip, float time) { Apply(clip, time); }
    /// The object the curves drive in place of the component's own; null gives it back its own.
    void SetTarget(SceneObject* target);
    /// The first clip by name; empty without clips.
    std::string DefaultClip() const { return _clips.empty() ? std::string() : _clips.begin()->first; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply(const std::string& clip, float time);
    bool Loops(const std::string& clip) const;

    std::map<std::string, float> _clips;
    std::vector<std::string> _loops;
    std::vector<ClipCurve> _curves;
    std::string _playOnEnable;
    std::string _current;
    float _elapsed = 0;
    std::deque<std::string> _queue;
    /// Each driven object's scale before any Scale curve touched it, by its path.
    std::map<std::string, glm::vec3> _baseScales;
    Ref<SceneObject> _target;

    ORVO_TYPE(ClipAnimation, Behaviour);
};

}  // namespace orvo
