// Analytics of an online session: every event with its parameters goes to a sink; the local build records
// them in memory (there is no analytics service to send to).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lifetime/disposable_interface.h"
#include "metagame/client/services/offline_services.h"

namespace orvo {

struct RecordedAnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> parameters;
};

class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;
    virtual void Push(RecordedAnalyticsEvent event) = 0;
};

/// Keeps the last `capacity` events.
class RecordingAnalyticsSink final : public IAnalyticsSink {
public:
    explicit RecordingAnalyticsSink(std::size_t capacity = 4096) : _capacity(capacity) {}
    void Push(RecordedAnalyticsEvent event) override;
    const std::vector<RecordedAnalyticsEvent>& Events() const { return _events; }

private:
    std::size_t _capacity;
    std::vector<RecordedAnalyticsEvent> _events;
};

class RecordingAnalytics final : public IAnalytics, public IDisposable {
public:
    /// `analyticsId` identifies the player to analytics only; it is never the back-end sign-in id.
    RecordingAnalytics(std::shared_ptr<IAnalyticsSink> sink, std::string analyticsId)
        : _sink(std::move(sink)), _analyticsId(std::move(analyticsId)) {}
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override;
    std::string GetAnalyticsId() override { return _analyticsId; }
    void Dispose() override { _disposed = true; }

    /// "PurchaseInitiated" with "ProductId".
    void SendPurchaseInitiated(const std::string& productId);
    /// "PurchaseProcessed" with "ProductId", "TransactionId", "Price", "Currency", "Success", "PurchaseStatus".
    void SendPurchaseProcessed(const std::string& productId, const std::string& transactionId,
                               const std::string& price, const std::string& currency, bool success,
                               int purchaseStatus);

private:
    std::shared_ptr<IAnalyticsSink> _sink;
    std::string _analyticsId;
    bool _disposed = false;
};

}  // namespace orvo
