/*
 * Turns latency and connection reports from a relay into a text and warning icons.
 * UpdateUIStartMatch subscribes to the relay and stores the thresholds, after which the two update
 * handlers do the work. Each handler remembers the last status it showed and touches the icons
 * only when that status changes.
 */
#include "match/presentation/hud/ui_match_quality_panel.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "match/client/client_event_manager.h"

namespace orvo {

ORVO_REGISTER(UIMatchQualityIcon) {}
ORVO_REGISTER(UIMatchQualityPanel) {
    type.Field("_textLatencyPlaceholder", &UIMatchQualityPanel::_textLatencyPlaceholder)
        .Field("_useLatencyText", &UIMatchQualityPanel::_useLatencyText)
        .Field("_pingIconMedium", &UIMatchQualityPanel::_pingIconMedium)
        .Field("_pingIconPoor", &UIMatchQualityPanel::_pingIconPoor)
        .Field("_connectionTypeIconPoor", &UIMatchQualityPanel::_connectionTypeIconPoor);
}

namespace {

// A missing icon is skipped, so a panel can be set up without some of its icons.
void Show(const Ref<UIMatchQualityIcon>& icon, bool shown) {
    if (UIMatchQualityIcon* target = icon.Get()) {
        shown ? target->Show() : target->Hide();
    }
}

}  // namespace

void UIMatchQualityPanel::UpdateUIStartMatch(IMatchQualityRelay* matchQualityRelay, float clientMediumPingThreshold,
                                             float clientPoorPingThreshold, float) {
    // Old subscriptions go first, so calling this again does not leave two handlers or a link to
    // the previous relay. With a null relay the panel ends up unsubscribed.
    _latencySubscription.Dispose();
    _connectionSubscription.Dispose();
    if (matchQualityRelay != nullptr) {
        _latencySubscription =
            matchQualityRelay->OnReceiveCurrentLatency.Subscribe(*this, [this](float latency) { OnUpdateLatency(latency); });
        _connectionSubscription = matchQualityRelay->OnReceiveCurrentConnectionType.Subscribe(
            *this, [this](ConnectionType type) { OnUpdateConnectionType(type); });
    }
    _mediumPingThreshold = clientMediumPingThreshold;
    _poorPingThreshold = clientPoorPingThreshold;
    if (Label* text = _textLatencyPlaceholder.Get()) {
        // Keeps placeholder text out of sight until OnUpdateLatency has a value to show.
        text->GetSceneObject().SetActive(false);
    }
}

void UIMatchQualityPanel::OnUpdateLatency(float newLatency) {
    if (Label* text = _textLatencyPlaceholder.Get(); text != nullptr && _useLatencyText) {
        text->GetSceneObject().SetActive(true);
        // Latency arrives in seconds, so 0.085 shows as "85ms". In the default rounding mode
        // nearbyint takes halves to the even number: 0.0625 is 62.5 and shows as "62ms".
        text->SetText(fmt::format("{}ms", static_cast<long long>(std::nearbyint(newLatency * 1000.0))));
    }
    // Thresholds are in the same unit as the latency and are inclusive. Poor is tested first
    // because a poor value normally passes the medium threshold too; with limits of 0.1 and 0.2, a
    // reading of 0.25 is poor and 0.15 is medium.
    if (newLatency >= _poorPingThreshold) {
        if (_pingStatus != PingStatus::Poor) {
            _pingStatus = PingStatus::Poor;
            Show(_pingIconMedium, false);
            Show(_pingIconPoor, true);
        }
    } else if (newLatency >= _mediumPingThreshold) {
        if (_pingStatus != PingStatus::Medium) {
            _pingStatus = PingStatus::Medium;
            Show(_pingIconMedium, true);
            Show(_pingIconPoor, false);
        }
    } else if (_pingStatus != PingStatus::Good) {
        _pingStatus = PingStatus::Good;
        Show(_pingIconMedium, false);
        Show(_pingIconPoor, false);
    }
}

// Relayed is the one type shown as poor; every other value counts as good and hides the icon.
void UIMatchQualityPanel::OnUpdateConnectionType(ConnectionType type) {
    if (type == ConnectionType::Relayed) {
        if (_connectionTypeStatus != ConnectionTypeStatus::Poor) {
            _connectionTypeStatus = ConnectionTypeStatus::Poor;
            Show(_connectionTypeIconPoor, true);
        }
    } else if (_connectionTypeStatus != ConnectionTypeStatus::Good) {
        _connectionTypeStatus = ConnectionTypeStatus::Good;
        Show(_connectionTypeIconPoor, false);
    }
}

}  // namespace orvo
