// A stop-motion ghost trail: shows one of its frame objects at a time, moving on to the next (and back to
// the first after the last) once a frame's time has passed.
#pragma once
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class SceneObject;

class AnimGhostMeshFrames : public Behaviour {
public:
    std::vector<Ref<SceneObject>> _meshes;
    float _frameTime = 0.1f;  // seconds a frame shows

    int CurrentMesh() const { return _currentMesh; }

protected:
    void Start() override;
    void Update() override;

private:
    void SetFrameActive(int index, bool active);

    int _currentMesh = 0;
    float _timer = 0;

    ORVO_TYPE(AnimGhostMeshFrames, Behaviour);
};

}  // namespace orvo
