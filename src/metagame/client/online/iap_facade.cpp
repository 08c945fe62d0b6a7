#include "metagame/client/online/iap_facade.h"

#include <algorithm>

#include "engine/core/log.h"
#include "metagame/client/online/online_errors.h"

namespace orvo {

Task<StoreReceipt> IapProvider_Mock::Buy(std::string productId) {
    StoreReceipt result;
    const std::string transaction = "mock-tx-" + std::to_string(++_counter);
    result.receipt = IapReceipt{productId, transaction, "mock", "mock:" + productId + ":" + transaction};
    result.successful = !std::exchange(_cancelNext, false);
    co_return result;
}

IapFacade::IapFacade(IDataModel& dataModel, std::shared_ptr<IIapProvider> provider,
                     std::shared_ptr<const ISerializationFacade> serializer,
                     std::shared_ptr<IAnalytics> analytics,
                     std::shared_ptr<IMetagameServerSessionProtocol> session)
    : _dataModel(dataModel),
      _provider(std::move(provider)),
      _serializer(std::move(serializer)),
      _analytics(std::move(analytics)),
      _session(std::move(session)) {}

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
    _updates.OnNext(Purchase{productId, PurchaseStatus::Processing, ""});
    StoreReceipt receipt = co_await _provider->Buy(productId);
    std::optional<PurchaseStatus> status = co_await ProcessReceipt(std::move(receipt));
    co_return status.value_or(PurchaseStatus::Success);
}

Task<std::optional<PurchaseStatus>> IapFacade::ProcessReceipt(StoreReceipt store) {
    const IapReceipt& receipt = store.receipt;
    if (!store.successful) {
        co_return Finish(receipt, PurchaseStatus::FailureCancelledPaymentNotTaken);
    }
    const auto& granted = _dataModel.Current()->GetUserData().IapTransactionIds;
    if (std::find(granted.begin(), granted.end(), receipt.TransactionId) != granted.end()) {
        _provider->Consume(receipt.TransactionId);
        co_return std::nullopt;
    }
    if (!_session) {
        // An offline session has no server to validate with: the store keeps the purchase for a later try.
        Log::Warning("iap", "The receipt of {} waits for a session that can validate it", receipt.ProductId);
        co_return Finish(receipt, PurchaseStatus::FailureWillProcessLater);
    }
    IapValidationResponse validation;
    try {
        WebRequestResponse response =
            co_await _session->SendAsync(WebRequestMethod::Post, "/iap/validate",
                                         _serializer->Serialize(receipt), "application/octet-stream");
        EnsureServerSuccess(response, "Validating the receipt", {});
        if (!response.Data()) {
            throw MetagameServerError(response.ResponseCode(), "The receipt validation answered no body.");
        }
        validation =
            _serializer->Deserialize<IapValidationResponse>(std::span<const std::uint8_t>(*response.Data()));
    } catch (const OperationCancelled&) {
        throw;
    } catch (const std::exception& error) {
        // Left with the store: it offers the purchase again, and the next try validates it.
        Log::Warning("iap", "The receipt of {} could not be validated now: {}", receipt.ProductId,
                     error.what());
        co_return Finish(receipt, PurchaseStatus::FailureWillProcessLater);
    }
    if (!validation.Valid || validation.ValidationToken.empty()) {
        Log::Warning("iap", "The server refused the receipt of {}: {}", receipt.ProductId,
                     validation.Message);
        _provider->Consume(receipt.TransactionId);
        co_return Finish(receipt, PurchaseStatus::FailureUnrecoverable);
    }
    _dataModel.Ops().Run(std::make_shared<Cmd_ClaimIapPurchase>(receipt.ProductId, receipt.TransactionId,
                                                                validation.ValidationToken));
    co_await _dataModel.SyncUserData();  // flushes the claim, then reads what the server recorded
    const auto& recorded = _dataModel.Current()->GetUserData().IapTransactionIds;
    if (std::find(recorded.begin(), recorded.end(), receipt.TransactionId) == recorded.end()) {
        throw std::runtime_error("Iap flow error");
    }
    _provider->Consume(receipt.TransactionId);
    co_return Finish(receipt, PurchaseStatus::Success);
}

}  // namespace orvo
