#include "metagame/client/online/batching_executor.h"

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "metagame/client/online/online_errors.h"

namespace orvo {

MetagameCommandsProtocol::MetagameCommandsProtocol(std::shared_ptr<IMetagameServerSessionProtocol> session,
                                                   std::shared_ptr<const ISerializationFacade> serializer,
                                                   std::string buildTag)
    : _session(std::move(session)), _serializer(std::move(serializer)), _buildTag(std::move(buildTag)) {}

Task<CommandBatchResponse> MetagameCommandsProtocol::SendBatch(CommandBatchRequest batch) {
    batch.BuildTag = _buildTag;
    WebRequestResponse response = co_await _session->SendAsync(
        WebRequestMethod::Post, "/commands", _serializer->Serialize(batch), "application/octet-stream");
    EnsureServerSuccess(response, "Sending commands", {});
    if (!response.Data()) {
        throw MetagameServerError(response.ResponseCode(), "The command batch was answered with no body.");
    }
    co_return _serializer->Deserialize<CommandBatchResponse>(std::span<const std::uint8_t>(*response.Data()));
}

struct ModelCommandExecutorOnlineWithBatching::State {
    std::shared_ptr<IMetagameCommandsProtocol> protocol;
    std::function<void(const std::string&)> onRefused;
    std::function<void()> onUpgradeRequired;
    BatchingOptions options;
    std::deque<CommandBatchItem> pending;
    std::optional<CommandBatchRequest> inFlight;
    std::int64_t nextBatchId = 1;
    bool sending = false;
    bool disposed = false;
    bool upgradeRequired = false;
};

ModelCommandExecutorOnlineWithBatching::ModelCommandExecutorOnlineWithBatching(
    std::shared_ptr<IMetagameCommandsProtocol> protocol, std::function<void(const std::string&)> onRefused,
    std::function<void()> onUpgradeRequired, BatchingOptions options)
    : _state(std::make_shared<State>()) {
    _state->protocol = std::move(protocol);
    _state->onRefused = std::move(onRefused);
    _state->onUpgradeRequired = std::move(onUpgradeRequired);
    _state->options = options;
    Loop(_state, _stop.Token()).Forget();
}

ModelCommandExecutorOnlineWithBatching::~ModelCommandExecutorOnlineWithBatching() { Dispose(); }

void ModelCommandExecutorOnlineWithBatching::Dispose() {
    if (_state->disposed) {
        return;
    }
    _state->disposed = true;
    if (!_state->pending.empty() || _state->inFlight) {
        Log::Warning("metagame", "The session ends with {} commands the server has not acknowledged.",
                     Unacknowledged());
    }
    _stop.Cancel();
}

void ModelCommandExecutorOnlineWithBatching::Send(const std::shared_ptr<IModelCommand>& command,
                                                  DateTime appliedAt) {
    if (_state->disposed) {
        throw std::logic_error("The command executor is disposed.");
    }
    _state->pending.push_back({appliedAt, command});
}

std::size_t ModelCommandExecutorOnlineWithBatching::Unacknowledged() const {
    return _state->pending.size() + (_state->inFlight ? _state->inFlight->Items.size() : 0);
}

std::int64_t ModelCommandExecutorOnlineWithBatching::LastBatchId() const { return _state->nextBatchId - 1; }

Task<> ModelCommandExecutorOnlineWithBatching::Loop(std::shared_ptr<State> state, CancellationToken token) {
    while (!state->disposed && !state->upgradeRequired) {
        co_await Scheduler::RealSeconds(state->options.tickSeconds, token);
        if (!state->sending) {
            co_await Pump(state);
        }
    }
}

Task<> ModelCommandExecutorOnlineWithBatching::Pump(std::shared_ptr<State> state) {
    state->sending = true;
    try {
        while (!state->disposed && !state->upgradeRequired && (state->inFlight || !state->pending.empty())) {
            if (!state->inFlight) {
                CommandBatchRequest batch;
                batch.BatchId = state->nextBatchId++;
                while (!state->pending.empty() && batch.Items.size() < state->options.maxItemsPerBatch) {
                    batch.Items.push_back(std::move(state->pending.front()));
                    state->pending.pop_front();
                }
                state->inFlight = std::move(batch);
            }
            CommandBatchResponse response = co_await state->protocol->SendBatch(*state->inFlight);
            if (state->disposed) {
                break;
            }
            if (response.BatchId != state->inFlight->BatchId) {
                throw MetagameServerError(200, "The server answered batch " + std::to_string(response.BatchId) +
                                                   " for batch " + std::to_string(state->inFlight->BatchId));
            }
            state->inFlight.reset();
            if (!response.Accepted) {
                Log::Warning("metagame", "The server refused command {} of a batch: {}", response.RefusedIndex,
                             response.Message);
                if (state->onRefused) {
                    state->onRefused(response.Message);
                }
            }
        }
    } catch (const SaveUpgradeRequiredException&) {
        state->upgradeRequired = true;
        if (state->onUpgradeRequired) {
            state->onUpgradeRequired();
        }
    } catch (const OperationCancelled&) {
        state->sending = false;
        throw;
    } catch (const std::exception& error) {
        // No answer, or one we could not read: the batch stays and goes again, with its id, next tick.
        Log::Warning("metagame", "A command batch is kept for the next try: {}", error.what());
    }
    state->sending = false;
}

Task<> ModelCommandExecutorOnlineWithBatching::Flush() {
    std::shared_ptr<State> state = _state;
    CancellationToken token = _stop.Token();
    while (state->inFlight || !state->pending.empty()) {
        if (state->upgradeRequired) {
            throw SaveUpgradeRequiredException();
        }
        token.ThrowIfCancelled();
        if (!state->sending) {
            co_await Pump(state);
        }
        if (state->inFlight || !state->pending.empty()) {
            co_await Scheduler::RealSeconds(state->options.tickSeconds, token);
        }
    }
    if (state->upgradeRequired) {
        throw SaveUpgradeRequiredException();
    }
}

}  // namespace orvo
