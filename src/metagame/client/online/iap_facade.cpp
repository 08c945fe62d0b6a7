/*
 * Turns a store purchase into a claim in the player's data and then settles it with the store.
 * InitiatePurchase gets a receipt from the provider and hands it to ProcessReceipt, which sorts
 * out cancelled and already claimed ones, has the validator check the rest, runs the claim command
 * and syncs to see whether the server recorded it. Consume comes last on the success path, and the
 * FailureWillProcessLater paths of ProcessReceipt skip it. Final statuses pass through Finish,
 * which feeds both analytics and the update stream. Separately, the constructor starts loading the
 * product list, whose entries call back into InitiatePurchase.
 */
#include "metagame/client/online/iap_facade.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "metagame/client/online/online_errors.h"
#include "metagame/model/configs/shop_configs.h"

namespace orvo {
namespace {

/// Receipts checked by the meta-game server over the session.
class ServerReceiptValidator final : public IReceiptValidator {
public:
    ServerReceiptValidator(std::shared_ptr<IMetagameServerSessionProtocol> session,
                           std::shared_ptr<const ISerializationFacade> serializer)
        : _session(std::move(session)), _serializer(std::move(serializer)) {}

    Task<IapValidationResponse> ValidateReceipt(IapReceipt receipt) override {
        WebRequestResponse response =
            co_await _session->SendAsync(WebRequestMethod::Post, "/iap/validate", _serializer->Serialize(receipt),
                                         "application/octet-stream");
        // A failed request leaves as an exception, which ProcessReceipt turns into
        // FailureWillProcessLater. That differs from an answer with Valid false, which settles the
        // receipt for good.
        EnsureServerSuccess(response, "Validating the receipt", {});
        if (!response.Data()) {
            throw MetagameServerError(response.ResponseCode(), "The receipt validation answered no body.");
        }
        co_return _serializer->Deserialize<IapValidationResponse>(std::span<const std::uint8_t>(*response.Data()));
    }

private:
    std::shared_ptr<IMetagameServerSessionProtocol> _session;
    std::shared_ptr<const ISerializationFacade> _serializer;
};

/// A product of the facade's list: a purchase of it runs through the facade while the facade lives.
class IapProduct final : public IIapProduct {
public:
    IapProduct(IapProductDefinition definition, std::function<void(const std::string&)> purchase)
        : _definition(std::move(definition)), _purchase(std::move(purchase)) {}
    const IapProductDefinition& Definition() const override { return _definition; }
    // The list is built only from definitions the store returned, so an entry exists only for a
    // product the store has.
    bool IsPresent() const override { return true; }
    void InitiatePurchase() override { _purchase(_definition.ConfigId); }

private:
    IapProductDefinition _definition;
    std::function<void(const std::string&)> _purchase;
};

}  // namespace

// Fallback for a provider that does not override it: each id comes back as a product with no price
// text, price 0 and no currency. The vector is a by-value parameter, so the ids can be moved out
// of it.
Task<std::vector<IapProductDefinition>> IIapProvider::LoadProducts(std::vector<std::string> productIds) {
    std::vector<IapProductDefinition> products;
    for (std::string& id : productIds) {
        products.push_back({std::move(id), "", 0, ""});
    }
    co_return products;
}

std::shared_ptr<IapProvider_Mock> IapProvider_Mock::WithUniqueTransactions() {
    std::random_device random;
    // Two 32-bit values, each padded to eight hex digits, give a prefix of fixed length: 0x2a and
    // 0xff make "mock-0000002a000000ff-", and the first transaction is that followed by "1".
    return std::make_shared<IapProvider_Mock>(fmt::format("mock-{:08x}{:08x}-", random(), random()));
}

Task<StoreReceipt> IapProvider_Mock::Buy(std::string productId) {
    StoreReceipt result;
    if (_handBack) {
        // The exchange empties the slot, so a handed-back receipt serves one purchase only. The
        // counter does not move on this path.
        result.receipt = *std::exchange(_handBack, std::nullopt);
    } else {
        // Incremented before use, so numbering starts at 1: with the default prefix, buying "gems"
        // first gives transaction "mock-tx-1" and receipt data "mock:gems:mock-tx-1".
        const std::string transaction = _prefix + std::to_string(++_counter);
        result.receipt = IapReceipt{productId, transaction, "mock", "mock:" + productId + ":" + transaction};
    }
    // Cancelling is independent of where the receipt came from: a handed-back receipt can be
    // cancelled too, and a cancelled new purchase still uses up a number.
    result.successful = !std::exchange(_cancelNext, false);
    co_return result;
}

void IapProvider_Mock::SetPrice(const std::string& productId, double price, std::string currency) {
    _prices[productId] = {price, std::move(currency)};
}

Task<std::vector<IapProductDefinition>> IapProvider_Mock::LoadProducts(std::vector<std::string> productIds) {
    std::vector<IapProductDefinition> products;
    for (std::string& id : productIds) {
        // The lookup and the copies of price and currency come before the id is moved into the
        // result. A price of 4.99 in "USD" is worded "4.99 USD"; an id without a set price gets
        // "0.99 EUR".
        auto priced = _prices.find(id);
        const double price = priced != _prices.end() ? priced->second.first : 0.99;
        const std::string currency = priced != _prices.end() ? priced->second.second : "EUR";
        products.push_back({std::move(id), fmt::format("{:.2f} {}", price, currency), price, currency});
    }
    co_return products;
}

// Wraps the session in a validator, or passes a null one on when there is no session, which
// ProcessReceipt takes as "cannot validate now". The serializer is copied, not moved, because two
// arguments of the same call use it and their evaluation order is not fixed.
IapFacade::IapFacade(IDataModel& dataModel, std::shared_ptr<IIapProvider> provider,
                     std::shared_ptr<const ISerializationFacade> serializer,
                     std::shared_ptr<IAnalytics> analytics,
                     std::shared_ptr<IMetagameServerSessionProtocol> session)
    : IapFacade(dataModel, std::move(provider), serializer, std::move(analytics),
                session ? std::make_shared<ServerReceiptValidator>(std::move(session), serializer)
                        : std::shared_ptr<IReceiptValidator>()) {}

IapFacade::IapFacade(IDataModel& dataModel, std::shared_ptr<IIapProvider> provider,
                     std::shared_ptr<const ISerializationFacade> serializer,
                     std::shared_ptr<IAnalytics> analytics, std::shared_ptr<IReceiptValidator> validator)
    : _dataModel(dataModel),
      _provider(std::move(provider)),
      _serializer(std::move(serializer)),
      _analytics(std::move(analytics)),
      _validator(std::move(validator)) {
    // Started from the body, when every member is initialised, including _alive and _products,
    // which the load uses.
    LoadProducts().Forget();
}

IapFacade::~IapFacade() {
    *_alive = false;
}

Task<> IapFacade::LoadProducts() {
    std::vector<std::string> ids;
    for (const auto& package : _dataModel.Configs().GetAll<ShopPackageConfig>()) {
        const std::string& id = package->IapProductConfigId;
        // Several packages may share one store product; the store is asked about each id once, in
        // the order the configurations list them, and packages without an id are left out.
        if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(id);
        }
    }
    std::shared_ptr<IIapProvider> provider = _provider;  // the store outlives the wait
    std::weak_ptr<bool> alive = _alive;
    std::vector<IapProductDefinition> loaded = co_await provider->LoadProducts(std::move(ids));
    // The facade may have been destroyed during the wait, so no member may be touched before this
    // test. The weak pointer expires when _alive, its only owner, goes.
    if (alive.expired()) {
        co_return;
    }
    auto list = std::make_shared<IapProductList>();
    for (IapProductDefinition& definition : loaded) {
        // Subscribers share ownership of the list, so a product can outlive the facade. Its
        // callback therefore tests the weak pointer before it reads _disposed through this, and
        // after disposal it does nothing, while a direct call to InitiatePurchase throws.
        list->push_back(std::make_shared<IapProduct>(std::move(definition), [this, alive](const std::string& id) {
            if (alive.expired() || _disposed) {
                return;
            }
            InitiatePurchase(id).Forget();
        }));
    }
    _products.SetValueAndForceNotify(std::move(list));
}

// Reports a final status once to analytics, if there is any, and once to the stream, then returns
// it so that callers can end with it directly. A path that already went through here must not call
// it again, or listeners would see the outcome twice.
PurchaseStatus IapFacade::Finish(const IapReceipt& receipt, PurchaseStatus status) {
    if (_analytics) {
        _analytics->IapPurchaseProcessed(receipt.ProductId, receipt.TransactionId, "", "",
                                         status == PurchaseStatus::Success, static_cast<int>(status));
    }
    _updates.OnNext(Purchase{receipt.ProductId, status, receipt.TransactionId});
    return status;
}

Task<PurchaseStatus> IapFacade::InitiatePurchase(std::string productId) {
    if (_disposed) {
        throw std::logic_error("The purchase facade is disposed.");
    }
    Log::Info("iap", "IapFacade: initiating purchase for game product: {}", productId);
    if (_analytics) {
        _analytics->IapPurchaseInitiated(productId);
    }
    // The transaction id is empty because the store has not answered yet. The final update takes
    // its product and transaction from the receipt instead.
    _updates.OnNext(Purchase{productId, PurchaseStatus::Processing, ""});
    StoreReceipt receipt = co_await _provider->Buy(productId);
    // Copied before the receipt is moved into ProcessReceipt, since both failure exits below still
    // need its ids.
    const IapReceipt handedBack = receipt.receipt;
    std::optional<PurchaseStatus> status;
    try {
        status = co_await ProcessReceipt(std::move(receipt));
    } catch (const OperationCancelled&) {
        // Cancellation is kept apart from failure: it passes to the caller without a final status
        // on the stream.
        throw;
    } catch (const std::exception& error) {
        // Whatever broke after the store took the payment, the purchase stays with the store for the next
        // try, and the one waiting on it hears so rather than waiting for good.
        Log::Error("iap", "The purchase of {} could not be finished now: {}", productId, error.what());
        co_return Finish(handedBack, PurchaseStatus::FailureWillProcessLater);
    }
    if (!status) {
        // The store handed back a transaction claimed before: this purchase granted nothing, and the one
        // waiting on it hears so rather than waiting for good.
        co_return Finish(handedBack, PurchaseStatus::FailureUnrecoverable);
    }
    // ProcessReceipt has already published this status through Finish, so it is only returned.
    co_return *status;
}

Task<std::optional<PurchaseStatus>> IapFacade::ProcessReceipt(StoreReceipt store) {
    // Refers to the by-value parameter, which lives in the coroutine's frame, so it stays valid
    // across the waits below.
    const IapReceipt& receipt = store.receipt;
    if (!store.successful) {
        co_return Finish(receipt, PurchaseStatus::FailureCancelledPaymentNotTaken);
    }
    const auto& granted = _dataModel.Current()->GetUserData().IapTransactionIds;
    // Tested before validation, so a replayed transaction is never claimed twice. It also finishes
    // a purchase whose claim was recorded but which never got as far as Consume: the store is told
    // now, and no status is published.
    if (std::find(granted.begin(), granted.end(), receipt.TransactionId) != granted.end()) {
        _provider->Consume(receipt.TransactionId);
        co_return std::nullopt;
    }
    if (!_validator) {
        // Nothing here can validate the receipt: the store keeps the purchase for a later try.
        Log::Warning("iap", "The receipt of {} waits for a session that can validate it", receipt.ProductId);
        co_return Finish(receipt, PurchaseStatus::FailureWillProcessLater);
    }
    IapValidationResponse validation;
    try {
        validation = co_await _validator->ValidateReceipt(receipt);
    } catch (const OperationCancelled&) {
        throw;
    } catch (const std::exception& error) {
        // Left with the store: it offers the purchase again, and the next try validates it.
        Log::Warning("iap", "The receipt of {} could not be validated now: {}", receipt.ProductId,
                     error.what());
        co_return Finish(receipt, PurchaseStatus::FailureWillProcessLater);
    }
    // A valid answer with an empty token counts as refused too, because a claim with an empty
    // token is the form that records a transaction without granting anything.
    if (!validation.Valid || validation.ValidationToken.empty()) {
        Log::Warning("iap", "The server refused the receipt of {}: {}", receipt.ProductId,
                     validation.Message);
        co_return co_await RecordRefusedReceipt(receipt);
    }
    // Running the command is not yet a success: the outcome depends on whether the transaction
    // appears in the user data after the sync.
    _dataModel.Ops().Run(std::make_shared<Cmd_ClaimIapPurchase>(receipt.ProductId, receipt.TransactionId,
                                                                validation.ValidationToken));
    if (!co_await FlushAndFindRecorded(receipt)) {
        // The server validated the receipt but did not take the claim: the purchase stays with the store,
        // which offers it again, and the next try validates it anew.
        Log::Error("iap", "Iap flow error: the claim of {} ({}) was not recorded", receipt.ProductId,
                   receipt.TransactionId);
        co_return Finish(receipt, PurchaseStatus::FailureWillProcessLater);
    }
    // Only after the claim is confirmed. Consumed earlier, a purchase whose claim then failed
    // would not be offered again by the store.
    _provider->Consume(receipt.TransactionId);
    co_return Finish(receipt, PurchaseStatus::Success);
}

Task<PurchaseStatus> IapFacade::RecordRefusedReceipt(IapReceipt receipt) {
    // The claim without a token records the transaction and grants nothing, so the store's receipt is
    // settled and cannot be brought back; a transaction id the model cannot record is only consumed.
    const bool recordable = !receipt.TransactionId.empty() && receipt.TransactionId.size() <= Cmd_ClaimIapPurchase::MaxIdLength &&
                            receipt.ProductId.size() <= Cmd_ClaimIapPurchase::MaxIdLength;
    if (recordable) {
        _dataModel.Ops().Run(std::make_shared<Cmd_ClaimIapPurchase>(receipt.ProductId, receipt.TransactionId, ""));
        // A claim that was not recorded is only logged, and the receipt is still consumed. If the
        // sync throws, however, control leaves before Consume and the receipt stays with the
        // store.
        if (!co_await FlushAndFindRecorded(receipt)) {
            Log::Warning("iap", "The refused receipt of {} ({}) was not recorded", receipt.ProductId,
                         receipt.TransactionId);
        }
    }
    _provider->Consume(receipt.TransactionId);
    co_return Finish(receipt, PurchaseStatus::FailureUnrecoverable);
}

Task<bool> IapFacade::FlushAndFindRecorded(IapReceipt receipt) {
    co_await _dataModel.SyncUserData();  // flushes the claim, then reads what the server recorded
    // Fetched after the sync, so that the search runs over the synced data and not over what was
    // current before the wait.
    const auto& recorded = _dataModel.Current()->GetUserData().IapTransactionIds;
    co_return std::find(recorded.begin(), recorded.end(), receipt.TransactionId) != recorded.end();
}

}  // namespace orvo
