/*
 * Cycles through a list of scene objects on a timer, switching the current one off before the next
 * goes on.
 */
#include "match/presentation/showcase/ghost_frames.h"

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(AnimGhostMeshFrames) {
    type.Field("_meshes", &AnimGhostMeshFrames::_meshes).Field("_frameTime", &AnimGhostMeshFrames::_frameTime);
}

// Indices out of range and empty references are ignored, so Start may ask for frame 0 of an empty
// list.
void AnimGhostMeshFrames::SetFrameActive(int index, bool active) {
    if (index >= 0 && index < static_cast<int>(_meshes.size()))
        if (SceneObject* frame = _meshes[static_cast<std::size_t>(index)].Get())
            frame->SetActive(active);
}

void AnimGhostMeshFrames::Start() {
    for (int i = 0; i < static_cast<int>(_meshes.size()); ++i)
        SetFrameActive(i, false);
    SetFrameActive(0, true);
}

void AnimGhostMeshFrames::Update() {
    // An empty list would make the modulo below divide by zero.
    if (_meshes.empty())
        return;
    _timer += Clock::Main().DeltaTime();
    // A long frame still advances by one mesh only, since the timer restarts from 0. With three
    // meshes the index runs 0, 1, 2, 0.
    if (_timer > _frameTime) {
        SetFrameActive(_currentMesh, false);
        _currentMesh = (_currentMesh + 1) % static_cast<int>(_meshes.size());
        SetFrameActive(_currentMesh, true);
        _timer = 0;
    }
}

}  // namespace orvo
