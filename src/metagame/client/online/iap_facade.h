// Store purchases: the store's receipt is validated by the meta-game server, the claim command carries the
// server's validation token, and only a claim the server recorded ends as a success.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/reactive.h"
#include "foundation/lifetime/disposable_interface.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/online/session_protocol.h"
#include "metagame/wire/meta_messages.h"

namespace orvo {

enum class PurchaseStatus : std::int32_t {
    Processing = 0,
    FailureCancelledPaymentNotTaken = 1,
    FailureWillProcessLater = 2,
    FailureUnrecoverable = 3,
    Success = 4,
};

struct Purchase {
    std::string product;
    PurchaseStatus purchaseStatus = PurchaseStatus::Processing;
    std::string transactionId;
};

/// What the store hands back for one purchase.
struct StoreReceipt {
    bool successful = false;
    IapReceipt receipt;
};

class IIapProvider {
public:
    virtual ~IIapProvider() = default;
    virtual Task<StoreReceipt> Buy(std::string productId) = 0;
    /// Tells the store the purchase is done with; an unconsumed one is offered again later.
    virtual void Consume(const std::string& transactionId) = 0;
};

/// A store that takes no money: each purchase is a new transaction with a "mock:<product>:<transaction>"
/// receipt, unless the next one is set to be cancelled.
class IapProvider_Mock final : public IIapProvider {
public:
    Task<StoreReceipt> Buy(std::string productId) override;
    void Consume(const std::string& transactionId) override { _consumed.push_back(transactionId); }
    void CancelNext() { _cancelNext = true; }
    const std::vector<std::string>& Consumed() const { return _consumed; }

private:
    bool _cancelNext = false;
    int _counter = 0;
    std::vector<std::string> _consumed;
};

class IIapFacade {
public:
    virtual ~IIapFacade() = default;
};

class IapFacade final : public IIapFacade, public IDisposable {
public:
    IapFacade(IDataModel& dataModel, std::shared_ptr<IIapProvider> provider,
              std::shared_ptr<const ISerializationFacade> serializer, std::shared_ptr<IAnalytics> analytics,
              std::shared_ptr<IMetagameServerSessionProtocol> session);

    Subject<Purchase>& PurchaseStatusUpdate() { return _updates; }
    /// `session` may be null (an offline session): every purchase then ends as FailureWillProcessLater, left
    /// unconsumed with the store, and nothing is granted.
    /// Buys `productId` and runs the receipt through the server; completes with the final status.
    Task<PurchaseStatus> InitiatePurchase(std::string productId);
    /// The receipt of a purchase the store reports: none when it was processed before (consumed silently).
    Task<std::optional<PurchaseStatus>> ProcessReceipt(StoreReceipt receipt);
    void Dispose() override { _disposed = true; }

private:
    PurchaseStatus Finish(const IapReceipt& receipt, PurchaseStatus status);

    IDataModel& _dataModel;
    std::shared_ptr<IIapProvider> _provider;
    std::shared_ptr<const ISerializationFacade> _serializer;
    std::shared_ptr<IAnalytics> _analytics;
    std::shared_ptr<IMetagameServerSessionProtocol> _session;
    Subject<Purchase> _updates;
    bool _disposed = false;
};

}  // namespace orvo
