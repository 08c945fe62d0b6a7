// A clip played by hand over an animator's output, apart from its graph: a menu shows a celebration clip
// that no state of the footballer's graph names. A graph with one clip output is bound to an animator;
// while the graph plays, the clip's time moves with the animator's frames (times its speed) and the skinned
// renderer on the animator's object shows the clip at that time instead of the graph's states. Nothing
// loops by itself: the owner sets the time back when it wants a loop.
//
//   PlayableGraph graph = PlayableGraph::Create("Celebration");
//   AnimationClipPlayable clip = graph.CreateClipPlayable(celebration);
//   graph.SetOutput(animator, clip);
//   graph.Play();
//   ...
//   graph.Destroy();  // the animator shows its graph's states again
#pragma once
#include <memory>
#include <string>

#include "engine/animation/skeleton.h"

namespace orvo {

class Animator;

namespace detail {
struct ClipPlayableState {
    std::shared_ptr<const SkeletalClip> clip;
    double time = 0;
    bool valid = true;
};
struct PlayableGraphState {
    std::string name;
    std::shared_ptr<ClipPlayableState> output;
    bool playing = false;
    bool valid = true;
};
}  // namespace detail

/// A handle to one clip of a graph; copies share it. Every operation on an invalid handle does nothing.
class AnimationClipPlayable {
public:
    AnimationClipPlayable() = default;
    bool IsValid() const { return _state && _state->valid; }
    double GetTime() const { return IsValid() ? _state->time : 0.0; }
    void SetTime(double time) {
        if (IsValid())
            _state->time = time;
    }
    /// The clip's length in seconds; 0 for an invalid handle.
    float Duration() const { return IsValid() && _state->clip ? _state->clip->duration : 0.0f; }
    const SkeletalClip* Clip() const { return IsValid() ? _state->clip.get() : nullptr; }
    void Destroy() {
        if (_state)
            _state->valid = false;
    }

private:
    friend class PlayableGraph;
    explicit AnimationClipPlayable(std::shared_ptr<detail::ClipPlayableState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::ClipPlayableState> _state;
};

/// A handle to a graph; copies share it.
class PlayableGraph {
public:
    PlayableGraph() = default;
    static PlayableGraph Create(std::string name);

    bool IsValid() const { return _state && _state->valid; }
    bool IsPlaying() const { return IsValid() && _state->playing; }
    /// A clip of this graph; an invalid handle when the graph is invalid or the clip is null.
    AnimationClipPlayable CreateClipPlayable(std::shared_ptr<const SkeletalClip> clip);
    /// Binds the graph to the animator, replacing whatever graph it showed.
    void SetOutput(Animator& animator, AnimationClipPlayable clip);
    void Play();
    void Stop();
    /// Invalidates the graph and its clips; the animator shows its states again.
    void Destroy();

private:
    std::shared_ptr<detail::PlayableGraphState> _state;
};

}  // namespace orvo
