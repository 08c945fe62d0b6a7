/*
 * Turns purchase steps into named events with text parameters and passes them through one send
 * method to the sink, which keeps a bounded history in order of arrival. After disposal the sender
 * drops events silently instead of failing.
 */
#include "metagame/online/recording_analytics.h"

namespace orvo {

void RecordingAnalyticsSink::Push(RecordedAnalyticsEvent event) {
    // The oldest event makes room: with a capacity of 4096, the 4097th push drops the first.
    // Erasing at the front shifts all the others.
    if (_events.size() >= _capacity) {
        _events.erase(_events.begin());
    }
    _events.push_back(std::move(event));
}

void RecordingAnalytics::SendEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    if (!_disposed) {
        _sink->Push({name, parameters});
    }
}

void RecordingAnalytics::SendPurchaseInitiated(const std::string& productId) {
    SendEvent("PurchaseInitiated", {{"ProductId", productId}});
}

void RecordingAnalytics::SendPurchaseProcessed(const std::string& productId, const std::string& transactionId,
                                               const std::string& price, const std::string& currency,
                                               bool success, int purchaseStatus) {
    SendEvent("PurchaseProcessed", {{"ProductId", productId},
                                    {"TransactionId", transactionId},
                                    {"Price", price},
                                    {"Currency", currency},
                                    {"Success", success ? "true" : "false"},
                                    {"PurchaseStatus", std::to_string(purchaseStatus)}});
}

}  // namespace orvo
