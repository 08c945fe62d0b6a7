/*
 * Queues applied commands and delivers them in order, one batch at a time. Send only appends to
 * the pending queue; Loop wakes on each tick and runs Pump, which moves commands into the single
 * in-flight batch and keeps that batch until it is answered or refused for good. Flush drives the
 * same Pump without waiting for a tick, and the `sending` flag keeps the two from overlapping.
 * Failures set a back-off that only Loop counts down, so Flush relies on Loop to get past it. The
 * coroutines share one State by shared pointer, so a suspended one can outlive the executor.
 */
#include "metagame/client/online/batching_executor.h"

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "metagame/client/online/online_errors.h"

#include <algorithm>
#include <cmath>

namespace orvo {

MetagameCommandsProtocol::MetagameCommandsProtocol(std::shared_ptr<IMetagameServerSessionProtocol> session,
                                                   std::shared_ptr<const ISerializationFacade> serializer,
                                                   std::string buildTag)
    : _session(std::move(session)), _serializer(std::move(serializer)), _buildTag(std::move(buildTag)) {}

// Takes the batch by value, so the build tag is stamped on this copy and the caller's batch stays
// as it was for a resend. A success status without a body also counts as a failure, because
// nothing then confirms which commands were applied.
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

namespace {

/// A status that no resend changes: a client error other than a time-out or the rate limit.
bool IsRefusedForGood(int status) {
    // 400 or 413 gives true and the batch is dropped; 408, 429, 500 and also 200 give false, so
    // the batch is kept and retried.
    return status >= 400 && status < 500 && status != 408 && status != 429;
}

}  // namespace

struct ModelCommandExecutorOnlineWithBatching::State {
    std::shared_ptr<IMetagameCommandsProtocol> protocol;
    std::function<void(const std::string&)> onRefused;
    std::function<void()> onUpgradeRequired;
    BatchingOptions options;
    std::deque<CommandBatchItem> pending;
    // Holds a value from the moment a batch is built until it is acknowledged or dropped. A failed
    // attempt leaves it in place, which is how the resend carries the same id and the same items.
    std::optional<CommandBatchRequest> inFlight;
    std::int64_t nextBatchId = 1;
    // True while a Pump runs, including while it is suspended on the server's answer. Loop and
    // Flush both test it before starting one; two Pumps at once would send the same in-flight
    // batch twice.
    bool sending = false;
    bool disposed = false;
    bool upgradeRequired = false;
    /// Transport failures in a row, and the ticks to wait before the next try.
    int failures = 0;
    int waitTicks = 0;
};

namespace {

/// Ticks of back-off after this many transport failures in a row: doubling from one, up to 30 s.
int BackOffTicks(int failures, double tickSeconds) {
    // With ticks of 0.1 s the limit is 300 ticks: failure 1 waits 1 tick, failure 5 waits 16, and
    // failure 10 would wait 512 but gets 300. The lower bound on tickSeconds avoids a division by
    // zero, and capping the exponent keeps the power small however long an outage lasts.
    const double most = 30.0 / std::max(tickSeconds, 0.001);
    return static_cast<int>(std::min(most, std::pow(2.0, std::min(failures, 20) - 1)));
}

}  // namespace

ModelCommandExecutorOnlineWithBatching::ModelCommandExecutorOnlineWithBatching(
    std::shared_ptr<IMetagameCommandsProtocol> protocol, std::function<void(const std::string&)> onRefused,
    std::function<void()> onUpgradeRequired, BatchingOptions options)
    : _state(std::make_shared<State>()) {
    _state->protocol = std::move(protocol);
    _state->onRefused = std::move(onRefused);
    _state->onUpgradeRequired = std::move(onUpgradeRequired);
    _state->options = options;
    // Started last, because Loop may read the options and callbacks as soon as it runs.
    Loop(_state, _stop.Token()).Forget();
}

ModelCommandExecutorOnlineWithBatching::~ModelCommandExecutorOnlineWithBatching() {
    Dispose();
}

void ModelCommandExecutorOnlineWithBatching::Dispose() {
    // A second call does nothing, so the destructor can follow an explicit Dispose without logging
    // or cancelling again.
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
    // Pump moves commands out of the queue into the batch, so none is counted twice.
    return _state->pending.size() + (_state->inFlight ? _state->inFlight->Items.size() : 0);
}

std::int64_t ModelCommandExecutorOnlineWithBatching::LastBatchId() const {
    // 0 until the first batch is built. A resend does not raise it, since the id is taken once per
    // batch.
    return _state->nextBatchId - 1;
}

void ModelCommandExecutorOnlineWithBatching::KeepForRetry(State& state, const std::string& why) {
    // No answer, or one we could not read: the batch stays and goes again, with its id, after a back-off.
    ++state.failures;
    state.waitTicks = BackOffTicks(state.failures, state.options.tickSeconds);
    Log::Warning("metagame", "A command batch is kept and sent again in {} ticks: {}", state.waitTicks, why);
}

Task<> ModelCommandExecutorOnlineWithBatching::Loop(std::shared_ptr<State> state, CancellationToken token) {
    while (!state->disposed && !state->upgradeRequired) {
        co_await Scheduler::RealSeconds(state->options.tickSeconds, token);
        // A waiting tick only counts down. After a wait of 1, the next tick brings it to 0 and the
        // tick after that sends.
        if (state->waitTicks > 0) {
            --state->waitTicks;
        } else if (!state->sending) {
            co_await Pump(state);
        }
    }
}

Task<> ModelCommandExecutorOnlineWithBatching::Pump(std::shared_ptr<State> state) {
    state->sending = true;
    try {
        // Repeats until nothing is left, so a backlog larger than one batch goes out in a single
        // run: 600 commands at 256 per batch become 256, 256 and 88. Commands queued while an
        // answer is awaited are picked up too.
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
            // Passes a copy; the original stays in `inFlight` in case the call throws.
            CommandBatchResponse response = co_await state->protocol->SendBatch(*state->inFlight);
            // The executor may have been disposed during the wait. Its callbacks must not run
            // then, so the answer is ignored.
            if (state->disposed) {
                break;
            }
            // An answer for another batch proves nothing about this one. Status 200 is not a
            // refusal for good, so the throw ends in KeepForRetry and the batch is sent again.
            if (response.BatchId != state->inFlight->BatchId) {
                throw MetagameServerError(200, "The server answered batch " +
                                                   std::to_string(response.BatchId) + " for batch " +
                                                   std::to_string(state->inFlight->BatchId));
            }
            // Worked out before the reset below, which destroys the items it reads.
            const bool serverDrew =
                std::any_of(state->inFlight->Items.begin(), state->inFlight->Items.end(),
                            [](const CommandBatchItem& item) {
                                return item.Command != nullptr && item.Command->DrawnByAuthority();
                            });
            // Cleared before the callbacks run, so a callback that asks for Unacknowledged no
            // longer sees this batch.
            state->inFlight.reset();
            state->failures = 0;
            std::vector<RefusedCommand> refused = response.Refused;
            if (refused.empty() && !response.Accepted) {
                refused.push_back({response.RefusedIndex, response.Message});  // a server of the older kind
            }
            for (const RefusedCommand& command : refused) {
                Log::Warning("metagame", "The server refused command {} of a batch: {}", command.Index,
                             command.Message);
            }
            // At most one call per batch, even with several refusals: one re-sync covers them all.
            // A refusal takes precedence over a server draw because it has a text to pass on.
            if (!refused.empty() && state->onRefused) {
                state->onRefused(refused.front().Message);  // the session re-syncs to the server's data
            } else if (serverDrew && state->onRefused) {
                state->onRefused({});  // the server drew what the client could not: take its data
            }
        }
    } catch (const SaveUpgradeRequiredException&) {
        // Ends both Pump and Loop. The batch stays in flight, so a Flush still finds work left and
        // throws instead of reporting success.
        state->upgradeRequired = true;
        if (state->onUpgradeRequired) {
            state->onUpgradeRequired();
        }
    } catch (const OperationCancelled&) {
        // The rethrow skips the reset at the end of Pump, so the flag is cleared here. Cancelling
        // is not a transport failure and adds no back-off.
        state->sending = false;
        throw;
    } catch (const MetagameServerError& error) {
        if (IsRefusedForGood(error.Status())) {
            // The server will never take this batch (malformed, too large, not signed in): sending it again
            // would block every command after it. It is dropped and the session hears why.
            Log::Error("metagame", "A command batch of {} commands was refused and dropped: {}",
                       state->inFlight ? state->inFlight->Items.size() : 0, error.what());
            state->inFlight.reset();
            state->failures = 0;
            if (state->onRefused) {
                state->onRefused(error.what());
            }
        } else {
            KeepForRetry(*state, error.what());
        }
    } catch (const std::exception& error) {
        // Catches what is left, such as an answer that could not be deserialized. The server may
        // have applied the batch already, so it keeps its id.
        KeepForRetry(*state, error.what());
    }
    state->sending = false;
}

Task<> ModelCommandExecutorOnlineWithBatching::Flush() {
    // Copied before the first suspension, so the rest of the coroutine does not go through `this`.
    std::shared_ptr<State> state = _state;
    CancellationToken token = _stop.Token();
    while (state->inFlight || !state->pending.empty()) {
        if (state->upgradeRequired) {
            throw SaveUpgradeRequiredException();
        }
        token.ThrowIfCancelled();
        // While Loop is already pumping or a back-off is running, Flush sleeps a tick and looks
        // again; it does not shorten the back-off.
        if (!state->sending && state->waitTicks == 0) {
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
