/*
 * Starts the statistics overlay once the match's connection is up. ShowNetworkStatsPanel puts the
 * panel under the scene's canvas and links it to the match and the overlay, and Update then polls
 * until it can initialise the overlay.
 */
#include "match/client/diagnostics/network_stats_panel.h"

#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/net/network_runner.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "match/client/diagnostics/network_stats_overlay.h"
#include "match/client/local_match.h"

namespace orvo {

ORVO_REGISTER(NetworkStatsPanel) {}

void NetworkStatsPanel::Update() {
    // _started makes this a one-time start: a later change of runner does not initialise the
    // overlay again.
    if (_started || match == nullptr || overlay.Get() == nullptr)
        return;
    NetworkRunner* runner = match->Runner();
    const MPNetworkStats* stats = match->Peer().Fusion().NetworkStats();
    // The panel may be shown before the runner runs or the statistics exist, so it tries again on
    // the next Update.
    if (runner == nullptr || !runner->IsRunning() || stats == nullptr)
        return;
    _started = true;
    overlay.Get()->Initialize(*runner, stats);
}

SceneObject& DiagnosticsCanvas(Scene& scene, const char* what) {
    SceneObject* canvas = nullptr;
    // Only root objects are searched, and the loop runs to the end, so of several named "Canvas"
    // the last is used.
    for (const auto& root : scene.RootObjects())
        if (root->GetName() == "Canvas")
            canvas = root.get();
    if (canvas == nullptr)
        throw ContentError(std::string("The match scene has no root object \"Canvas\" for the ") + what + ".");
    return *canvas;
}

NetworkStatsPanel& ShowNetworkStatsPanel(Scene& scene, LocalMatch& match) {
    SceneObject& canvas = DiagnosticsCanvas(scene, "network statistics panel");
    SceneObject& panel = *Content::Main().Instantiate("templates/ui/diagnostics/NetworkStatsPanel", &canvas).Get();
    auto& starter = panel.AddComponent<NetworkStatsPanel>();
    starter.match = &match;
    starter.overlay = Ref<MPNetworkStatsOverlay>(panel.GetComponent<MPNetworkStatsOverlay>());
    return starter;
}

}  // namespace orvo
