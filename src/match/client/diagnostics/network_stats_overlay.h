// A diagnostic panel over the match: the connection's rolling statistics (connection type, round-trip
// time, bandwidths, input bandwidths, packet sizes, simulation time offset), printed into nine texts twice
// a second of the runner's render time. Nothing in the match session starts it: it works once Initialize
// has handed it a runner and the statistics that runner's network manager feeds.
#pragma once
#include "engine/core/ref.h"
#include "engine/net/network_behaviour.h"

namespace orvo {

class Label;
class MPNetworkStats;

class MPNetworkStatsOverlay : public SimulationBehaviour {
public:
    /// Seconds of render time between two refreshes.
    static constexpr double UpdateIncrement = 0.5;

    /// Keeps `stats` (which must last while `runner` runs), renders with the runner, schedules the next
    /// refresh half a second on and refreshes at once.
    void Initialize(NetworkRunner& runner, const MPNetworkStats* stats);
    /// Fills the texts from the statistics; nothing without them.
    void UpdateUI();
    /// A rendered frame at `renderTime`: refreshes once when the next refresh is due, and moves it on by
    /// UpdateIncrement from where it was, so a jump ahead refreshes on each following frame until caught up.
    void OnRenderTime(double renderTime);
    double NextUpdateTime() const { return _nextUpdateTime; }

    Ref<Label> _textValueConnectionType, _textValueRTT, _textValueBandwidthIn, _textValueBandwidthOut,
        _textValueBandwidthInputIn, _textValueBandwidthInputOut, _textValueAvgPacketSizeIn,
        _textValueAvgPacketSizeOut, _textValueSimulationTimeOffset;

protected:
    void Render() override;
    void OnDestroy() override;

private:
    Ref<NetworkRunner> _registeredWith;  // the runner may go first
    const MPNetworkStats* _networkStats = nullptr;
    double _nextUpdateTime = 0;

    ORVO_TYPE(MPNetworkStatsOverlay, SimulationBehaviour);
};

}  // namespace orvo
