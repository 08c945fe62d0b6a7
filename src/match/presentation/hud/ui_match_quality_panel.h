// The ping and connection warnings of a match against another player. Icons change only when the
// latency crosses into another band or the connection's kind changes, not on every report.
#pragma once
#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/net/runner_types.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace orvo {

class IMatchQualityRelay;
class Label;

class UIMatchQualityIcon : public Behaviour {
public:
    void Show() { GetSceneObject().SetActive(true); }
    void Hide() { GetSceneObject().SetActive(false); }

    ORVO_TYPE(UIMatchQualityIcon, Behaviour);
};

class UIMatchQualityPanel : public Behaviour {
public:
    enum class PingStatus { Good = 0, Medium = 1, Poor = 2 };
    enum class ConnectionTypeStatus { Good = 0, Poor = 1 };

    Ref<Label> _textLatencyPlaceholder;
    bool _useLatencyText = false;
    Ref<UIMatchQualityIcon> _pingIconMedium, _pingIconPoor, _connectionTypeIconPoor;
    float _mediumPingThreshold = 80, _poorPingThreshold = 160;  // replaced when bound (seconds)

    void UpdateUIStartMatch(IMatchQualityRelay* matchQualityRelay, float clientMediumPingThreshold,
                            float clientPoorPingThreshold, float serverDisconnectPingThreshold);
    void OnUpdateLatency(float newLatency);
    void OnUpdateConnectionType(ConnectionType type);

    PingStatus Ping() const { return _pingStatus; }
    ConnectionTypeStatus Connection() const { return _connectionTypeStatus; }

private:
    PingStatus _pingStatus = PingStatus::Good;
    ConnectionTypeStatus _connectionTypeStatus = ConnectionTypeStatus::Good;
    Disposable _latencySubscription, _connectionSubscription;

    ORVO_TYPE(UIMatchQualityPanel, Behaviour);
};

}  // namespace orvo
