/*
 * Shows a connection's statistics as text, refreshed on a fixed step of render time. Initialize
 * stores the statistics and registers the overlay with the runner as a global behaviour; Render
 * then passes the runner's render time to OnRenderTime, which decides whether UpdateUI is due. The
 * runner is held through a Ref, so that moving to another runner or being destroyed can undo the
 * registration if the runner still exists.
 */
#include "match/client/diagnostics/network_stats_overlay.h"

#include <fmt/format.h>

#include "engine/net/network_runner.h"
#include "engine/ui/label.h"
#include "match/session/runner/network_stats.h"

namespace orvo {

ORVO_REGISTER(MPNetworkStatsOverlay) {
    using O = MPNetworkStatsOverlay;
    type.Field("_textValueConnectionType", &O::_textValueConnectionType)
        .Field("_textValueRTT", &O::_textValueRTT)
        .Field("_textValueBandwidthIn", &O::_textValueBandwidthIn)
        .Field("_textValueBandwidthOut", &O::_textValueBandwidthOut)
        .Field("_textValueBandwidthInputIn", &O::_textValueBandwidthInputIn)
        .Field("_textValueBandwidthInputOut", &O::_textValueBandwidthInputOut)
        .Field("_textValueAvgPacketSizeIn", &O::_textValueAvgPacketSizeIn)
        .Field("_textValueAvgPacketSizeOut", &O::_textValueAvgPacketSizeOut)
        .Field("_textValueSimulationTimeOffset", &O::_textValueSimulationTimeOffset);
}

void MPNetworkStatsOverlay::Initialize(NetworkRunner& runner, const MPNetworkStats* stats) {
    _networkStats = stats;
    // The overlay may be started again with another runner. It leaves the earlier one first, so
    // that it is not registered with two at once.
    if (NetworkRunner* before = _registeredWith.Get(); before != nullptr && before != &runner)
        before->RemoveGlobal(*this);
    _registeredWith = Ref<NetworkRunner>(&runner);
    // shared_from_this needs the overlay to be owned by a shared_ptr already, so Initialize cannot
    // be called on one that is not, nor from its constructor.
    runner.AddGlobal(std::static_pointer_cast<SimulationBehaviour>(shared_from_this()));
    _nextUpdateTime = runner.LocalRenderTime() + UpdateIncrement;
    UpdateUI();
}

void MPNetworkStatsOverlay::Render() {
    NetworkRunner* runner = Runner();
    // Render time is read only while the runner runs, so the schedule stands still before and
    // after.
    if (runner != nullptr && runner->IsRunning())
        OnRenderTime(runner->LocalRenderTime());
}

void MPNetworkStatsOverlay::OnRenderTime(double renderTime) {
    if (renderTime < _nextUpdateTime)
        return;
    // Steps from the due time and not from the current one. With a refresh due at 10.5, a frame at
    // 11.2 refreshes and sets 11.0, the next frame refreshes again and sets 11.5, and the pace is
    // regular from there.
    _nextUpdateTime += UpdateIncrement;
    UpdateUI();
}

void MPNetworkStatsOverlay::UpdateUI() {
    if (_networkStats == nullptr)
        return;
    const MPNetworkStats& stats = *_networkStats;
    // A text that is not assigned or has gone is skipped, so a panel may carry just some of the
    // nine.
    auto show = [](const Ref<Label>& text, const std::string& value) {
        if (Label* label = text.Get())
            label->SetText(value);
    };
    show(_textValueConnectionType, ConnectionTypeName(stats.ConnectionType()));
    show(_textValueRTT, stats.StatRTT().GetString());
    show(_textValueBandwidthIn, stats.StatBandwidthIn().GetString());
    show(_textValueBandwidthOut, stats.StatBandwidthOut().GetString());
    show(_textValueBandwidthInputIn, stats.StatBandwidthInputIn().GetString());
    show(_textValueBandwidthInputOut, stats.StatBandwidthInputOut().GetString());
    show(_textValueSimulationTimeOffset, fmt::format("{}", stats.StatSimulationTimeOffset()));
    show(_textValueAvgPacketSizeIn, stats.StatAvgPacketSizeIn().GetString());
    show(_textValueAvgPacketSizeOut, stats.StatAvgPacketSizeOut().GetString());
}

void MPNetworkStatsOverlay::OnDestroy() {
    if (NetworkRunner* runner = _registeredWith.Get())
        runner->RemoveGlobal(*this);
}

}  // namespace orvo
