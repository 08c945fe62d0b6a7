/*
 * Plays one current clip at a time, with a queue behind it, and writes the sampled curve values
 * onto scene objects. Each frame's update moves the elapsed time on, hands over to queued clips as
 * the current one ends, then samples whichever clip is left. Play, PlayQueued and the hand-over
 * all set the same current name and elapsed time, and a name gets there only after it was found
 * among the clips.
 */
#include "engine/ui/clip_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace orvo {

ORVO_REGISTER(ClipCurve) {
    type.Field("clip", &ClipCurve::clip)
        .Field("property", &ClipCurve::property)
        .Field("curve", &ClipCurve::curve)
        .Field("path", &ClipCurve::path);
}

ORVO_REGISTER(ClipAnimation) {
    type.Field("clips", &ClipAnimation::_clips)
        .Field("loops", &ClipAnimation::_loops)
        .Field("curves", &ClipAnimation::_curves)
        .Field("playOnEnable", &ClipAnimation::_playOnEnable);
}

namespace {
/// A length that stops a looping clip of length 0 (or NaN) from spinning forever within one advance.
constexpr float kShortestLoop = 1e-3f;
}  // namespace

void ClipAnimation::SetLooping(const std::string& name, bool loop) {
    // Erasing first keeps a name in the list at most once, however often looping is switched on.
    std::erase(_loops, name);
    if (loop)
        _loops.push_back(name);
}

bool ClipAnimation::Loops(const std::string& clip) const {
    return std::find(_loops.begin(), _loops.end(), clip) != _loops.end();
}

bool ClipAnimation::Play(const std::string& name) {
    if (!HasClip(name))
        return false;
    _queue.clear();
    _current = name;
    _elapsed = 0;
    // The starting pose shows at once instead of after the next update. The interrupted clip is
    // not taken to its end values.
    Apply(_current, 0);
    return true;
}

bool ClipAnimation::PlayQueued(const std::string& name) {
    if (!HasClip(name))
        return false;
    if (_current.empty()) {
        _current = name;
        _elapsed = 0;
        Apply(_current, 0);
    } else {
        _queue.push_back(name);
    }
    return true;
}

void ClipAnimation::Stop() {
    _current.clear();
    _queue.clear();
    _elapsed = 0;
}

void ClipAnimation::Advance(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    _elapsed += seconds;
    while (!_current.empty()) {
        float length = _clips[_current];
        // A looping clip with something queued behind it finishes its present round and then ends
        // like any other.
        bool loops = Loops(_current) && _queue.empty();
        if (loops) {
            length = std::isfinite(length) ? std::max(length, kShortestLoop) : kShortestLoop;
            // Whole rounds are dropped in one step: with a length of 0.5, an elapsed 1.2 becomes
            // 0.2.
            _elapsed = std::fmod(_elapsed, length);
            break;
        }
        if (!(_elapsed >= length))
            break;
        Apply(_current, length);  // an ended clip leaves its end values
        // The surplus carries into the next clip: at 0.7 in a clip of 0.5, the queued one starts
        // at 0.2. One long step can therefore end several clips, each leaving its end values in
        // turn.
        _elapsed -= length;
        _current.clear();
        if (!_queue.empty()) {
            _current = _queue.front();
            _queue.pop_front();
        }
    }
    if (_current.empty())
        _elapsed = 0;
    else
        Apply(_current, _elapsed);
}

void ClipAnimation::Apply(const std::string& clip, float time) {
    for (const ClipCurve& curve : _curves) {
        if (curve.clip != clip || curve.curve.keys.empty())
            continue;
        float value = curve.curve.Evaluate(time);
        if (!std::isfinite(value))
            continue;
        SceneObject& root = _target ? *_target : GetSceneObject();
        SceneObject* driven = curve.path.empty() ? &root : root.FindChild(curve.path);
        if (driven == nullptr)
            continue;
        SceneObject& object = *driven;
        if (curve.property >= ClipProperty::PositionX && curve.property <= ClipProperty::PositionZ) {
            Transform& transform = object.GetTransform();
            glm::vec3 position = transform.LocalPosition();
            // The enum lists the three positions in axis order, so PositionY minus PositionX gives
            // index 1, the y axis.
            position[static_cast<int>(curve.property) - static_cast<int>(ClipProperty::PositionX)] = value;
            transform.SetLocalPosition(position);
        } else if (curve.property == ClipProperty::RotationX || curve.property == ClipProperty::RotationY) {
            Transform& transform = object.GetTransform();
            glm::vec3 angles = transform.LocalEulerAngles();
            angles[curve.property == ClipProperty::RotationX ? 0 : 1] = value;
            transform.SetLocalEulerAngles(angles);
        } else if (curve.property == ClipProperty::Scale) {
            Transform& transform = object.GetTransform();
            // Only the first call for a path stores the scale; later ones get that stored value.
            // Multiplying the current scale instead would compound every frame: from 2, a value of
            // 1.5 gives 3 each time, not 3 and then 4.5.
            auto base = _baseScales.try_emplace(curve.path, transform.LocalScale()).first;
            transform.SetLocalScale(base->second * value);
        } else if (auto* group = object.GetComponent<CanvasGroup>()) {
            group->alpha = value;
        } else if (auto* graphic = object.GetComponent<Graphic>()) {
            graphic->color.a = value;
        } else if (auto* renderer = object.GetComponent<Renderer>()) {
            // Without a colour of its own the renderer starts from its material's, not from white.
            Color color = Color::White();
            if (renderer->PropertyBlock().Has("_Color"))
                color = renderer->PropertyBlock().GetColor("_Color");
            else if (auto* mesh = dynamic_cast<MeshRenderer*>(renderer); mesh != nullptr && mesh->SharedMaterial())
                color = mesh->SharedMaterial()->GetMainColor();
            color.a = value;
            renderer->PropertyBlock().SetColor("_Color", color);
        }
    }
}

void ClipAnimation::SetTarget(SceneObject* target) {
    if (target != _target.Get())
        _baseScales.clear();  // another object's scales are its own
    _target = Ref<SceneObject>(target);
}

void ClipAnimation::OnEnable() {
    if (!_playOnEnable.empty())
        Play(_playOnEnable);
}

void ClipAnimation::Update() { Advance(Clock::Main().UnscaledDeltaTime()); }

}  // namespace orvo
