// The network statistics panel in a match's window: the overlay's template under the scene's canvas,
// handed the runner and its statistics once the runner has started (the statistics exist from then on).
#pragma once
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class LocalMatch;
class MPNetworkStatsOverlay;
class Scene;
class SceneObject;

class NetworkStatsPanel : public Behaviour {
public:
    /// Cleared by the match's owner before the match goes; the panel then waits for nothing.
    LocalMatch* match = nullptr;
    Ref<MPNetworkStatsOverlay> overlay;
    bool IsStarted() const { return _started; }

protected:
    void Update() override;

private:
    bool _started = false;

    ORVO_TYPE(NetworkStatsPanel, Behaviour);
};

/// The root object "Canvas" of the match scene, which the diagnostic panels go under; throws ContentError
/// naming the panel `what` without one.
SceneObject& DiagnosticsCanvas(Scene& scene, const char* what);

/// Instantiates the panel under the root object "Canvas" of `scene` (throws ContentError without one)
/// and starts it for `match` as soon as the match's runner runs.
NetworkStatsPanel& ShowNetworkStatsPanel(Scene& scene, LocalMatch& match);

}  // namespace orvo
