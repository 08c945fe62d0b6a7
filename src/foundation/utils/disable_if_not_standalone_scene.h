// Hides its object while more than one scene is loaded (a development helper in a scene that can be opened
// alone or on top of others).
#pragma once
#include "engine/core/disposable.h"
#include "engine/scene/behaviour.h"

namespace orvo {

/// After every scene load while enabled, its object is made active exactly when one scene is loaded. Once
/// the object is deactivated the behaviour is disabled with it and stops listening, so the object stays
/// inactive.
class DisableIfNotStandaloneScene : public Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSceneLoaded();

    Disposable _sceneLoaded;

    ORVO_TYPE(DisableIfNotStandaloneScene, Behaviour);
};

}  // namespace orvo
