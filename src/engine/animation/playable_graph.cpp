/*
 * Works on state that handles share: SetOutput hands the animator the graph's own state object, so
 * Play, Stop and Destroy only flip flags there and need no reference to the animator.
 */
#include "engine/animation/playable_graph.h"

#include "engine/animation/animator.h"

namespace orvo {

PlayableGraph PlayableGraph::Create(std::string name) {
    PlayableGraph graph;
    graph._state = std::make_shared<detail::PlayableGraphState>();
    graph._state->name = std::move(name);
    return graph;
}

AnimationClipPlayable PlayableGraph::CreateClipPlayable(std::shared_ptr<const SkeletalClip> clip) {
    if (!IsValid() || !clip)
        return {};
    auto state = std::make_shared<detail::ClipPlayableState>();
    state->clip = std::move(clip);
    return AnimationClipPlayable(std::move(state));
}

void PlayableGraph::SetOutput(Animator& animator, AnimationClipPlayable clip) {
    if (!IsValid())
        return;
    _state->output = clip._state;
    animator.SetPlayableGraph(_state);
}

void PlayableGraph::Play() {
    if (IsValid())
        _state->playing = true;
}

void PlayableGraph::Stop() {
    if (_state)
        _state->playing = false;
}

void PlayableGraph::Destroy() {
    if (!_state)
        return;
    _state->playing = false;
    // No method here sets this back to true, so Destroy is final for each copy of the handle and a
    // later Play does nothing.
    _state->valid = false;
    if (_state->output)
        _state->output->valid = false;
}

}  // namespace orvo
