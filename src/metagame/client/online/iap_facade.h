// Store purchases: the store's receipt is validated by the meta-game server (or, offline, the server
// emulation), the claim command carries the validation token, and only a claim that was recorded ends as a
// success. The store's products are listed once the store has loaded them.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/reactive.h"
#include "foundation/lifetime/disposable_interface.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/executors/receipt_validator.h"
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

/// A product as the store sells it: its id and its price as the store words it.
struct IapProductDefinition {
    std::string ConfigId;
    std::string LocalizedPriceString;
    double Price = 0;
    std::string Currency;
    bool operator==(const IapProductDefinition&) const = default;
};

class IIapProvider {
public:
    virtual ~IIapProvider() = default;
    virtual Task<StoreReceipt> Buy(std::string productId) = 0;
    /// Tells the store the purchase is done with; an unconsumed one is offered again later.
    virtual void Consume(const std::string& transactionId) = 0;
    /// The products the store sells among `productIds`, with their prices.
    virtual Task<std::vector<IapProductDefinition>> LoadProducts(std::vector<std::string> productIds);
};

/// A store that takes no money: each purchase is a new transaction with a "mock:<product>:<transaction>"
/// receipt, unless the next one is set to be cancelled. Transactions are numbered after `transactionPrefix`;
/// a store that outlives a process needs a prefix of its own, or its first transaction would repeat one
/// already claimed. It sells every product it is asked about, at 0.99 EUR unless priced otherwise.
class IapProvider_Mock final : public IIapProvider {
public:
    explicit IapProvider_Mock(std::string transactionPrefix = "mock-tx-")
        : _prefix(std::move(transactionPrefix)) {}
    /// A store whose transactions carry a random prefix, unlike any an earlier store made.
    static std::shared_ptr<IapProvider_Mock> WithUniqueTransactions();

    Task<StoreReceipt> Buy(std::string productId) override;
    void Consume(const std::string& transactionId) override { _consumed.push_back(transactionId); }
    Task<std::vector<IapProductDefinition>> LoadProducts(std::vector<std::string> productIds) override;
    void CancelNext() { _cancelNext = true; }
    /// The next purchase hands back this receipt instead of a new one (a forged or replayed receipt).
    void HandBackNext(IapReceipt receipt) { _handBack = std::move(receipt); }
    void SetPrice(const std::string& productId, double price, std::string currency);
    const std::vector<std::string>& Consumed() const { return _consumed; }

private:
    std::string _prefix;
    bool _cancelNext = false;
    int _counter = 0;
    std::optional<IapReceipt> _handBack;
    std::vector<std::string> _consumed;
    std::map<std::string, std::pair<double, std::string>> _prices;
};

class IIapProduct;
using IapProductList = std::vector<std::shared_ptr<IIapProduct>>;

/// A product of the store as the game offers it.
class IIapProduct {
public:
    virtual ~IIapProduct() = default;
    virtual const IapProductDefinition& Definition() const = 0;
    const std::string& ConfigId() const { return Definition().ConfigId; }
    const std::string& LocalizedPriceString() const { return Definition().LocalizedPriceString; }
    /// Whether the store has the product now.
    virtual bool IsPresent() const = 0;
    /// Starts the store purchase; its outcome comes on the facade's purchase-status stream.
    virtual void InitiatePurchase() = 0;
};

class IIapFacade {
public:
    using PurchaseStatus = orvo::PurchaseStatus;
    using Purchase = orvo::Purchase;

    virtual ~IIapFacade() = default;
    /// Null until the store's products are loaded.
    virtual const ReactiveProperty<std::shared_ptr<const IapProductList>>& ProductsList() const = 0;
    /// Every status of every store purchase.
    virtual Subject<Purchase>& PurchaseStatusUpdate() = 0;
};

class IapFacade final : public IIapFacade, public IDisposable {
public:
    /// `session` may be null (an offline session without a server emulation): every purchase then ends as
    /// FailureWillProcessLater, left unconsumed with the store, and nothing is granted.
    IapFacade(IDataModel& dataModel, std::shared_ptr<IIapProvider> provider,
              std::shared_ptr<const ISerializationFacade> serializer, std::shared_ptr<IAnalytics> analytics,
              std::shared_ptr<IMetagameServerSessionProtocol> session);
    /// Receipts checked by `validator` (the server emulation offline; null: none is checked).
    IapFacade(IDataModel& dataModel, std::shared_ptr<IIapProvider> provider,
              std::shared_ptr<const ISerializationFacade> serializer, std::shared_ptr<IAnalytics> analytics,
              std::shared_ptr<IReceiptValidator> validator);
    ~IapFacade() override;

    const ReactiveProperty<std::shared_ptr<const IapProductList>>& ProductsList() const override {
        return _products;
    }
    Subject<Purchase>& PurchaseStatusUpdate() override { return _updates; }
    /// Buys `productId` and runs the receipt through the validator; completes with the final status.
    Task<PurchaseStatus> InitiatePurchase(std::string productId);
    /// The receipt of a purchase the store reports: none when it was processed before (consumed silently).
    Task<std::optional<PurchaseStatus>> ProcessReceipt(StoreReceipt receipt);
    void Dispose() override { _disposed = true; }

private:
    PurchaseStatus Finish(const IapReceipt& receipt, PurchaseStatus status);
    /// A receipt the server refused: recorded by a claim without a token (nothing granted), then consumed.
    Task<PurchaseStatus> RecordRefusedReceipt(IapReceipt receipt);
    /// Sends the queued claim and reads the server's data back: whether it holds the transaction.
    Task<bool> FlushAndFindRecorded(IapReceipt receipt);
    Task<> LoadProducts();

    IDataModel& _dataModel;
    std::shared_ptr<IIapProvider> _provider;
    std::shared_ptr<const ISerializationFacade> _serializer;
    std::shared_ptr<IAnalytics> _analytics;
    std::shared_ptr<IReceiptValidator> _validator;
    Subject<Purchase> _updates;
    ReactiveProperty<std::shared_ptr<const IapProductList>> _products;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _disposed = false;
};

}  // namespace orvo
