// Commands to the server in batches: every 100 ms the commands applied since are sent as one batch, with an
// id counting up from 1 per session. A batch whose answer never came is kept and sent again with the same id,
// so the server, which remembers the ids it applied, applies each command exactly once across an outage.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/cancellation.h"
#include "foundation/lifetime/disposable_interface.h"
#include "metagame/client/executors/command_executors.h"
#include "metagame/client/online/session_protocol.h"
#include "metagame/wire/meta_messages.h"

namespace orvo {

class IMetagameCommandsProtocol {
public:
    virtual ~IMetagameCommandsProtocol() = default;
    /// The server's answer to one batch; throws MetagameServerError when there was none.
    virtual Task<CommandBatchResponse> SendBatch(CommandBatchRequest batch) = 0;
};

class MetagameCommandsProtocol final : public IMetagameCommandsProtocol {
public:
    MetagameCommandsProtocol(std::shared_ptr<IMetagameServerSessionProtocol> session,
                             std::shared_ptr<const ISerializationFacade> serializer, std::string buildTag);
    Task<CommandBatchResponse> SendBatch(CommandBatchRequest batch) override;

private:
    std::shared_ptr<IMetagameServerSessionProtocol> _session;
    std::shared_ptr<const ISerializationFacade> _serializer;
    std::string _buildTag;
};

struct BatchingOptions {
    double tickSeconds = 0.1;
    std::size_t maxItemsPerBatch = 256;
};

class ModelCommandExecutorOnlineWithBatching final : public IRemoteCommandExecutor, public IDisposable {
public:
    /// `onRefused` hears the server's text when it refused a command of a batch, or a whole batch for good
    /// (dropped, never sent again); an empty text when the server drew part of an outcome itself. Either way
    /// the client's copy differs from the server's: re-sync. Only transport failures are retried, with a
    /// back-off that doubles from one tick up to 30 s.
    /// `onUpgradeRequired` hears that the server no longer takes this build; the executor then stops.
    ModelCommandExecutorOnlineWithBatching(std::shared_ptr<IMetagameCommandsProtocol> protocol,
                                           std::function<void(const std::string&)> onRefused,
                                           std::function<void()> onUpgradeRequired = {},
                                           BatchingOptions options = {});
    ~ModelCommandExecutorOnlineWithBatching() override;

    void Send(const std::shared_ptr<IModelCommand>& command, DateTime appliedAt) override;
    /// Sends at once what is waiting and completes when the server has acknowledged all of it. Throws
    /// OperationCancelled once disposed, SaveUpgradeRequiredException once the build is refused.
    Task<> Flush() override;
    void Dispose() override;

    /// Commands not yet acknowledged, the one in flight included.
    std::size_t Unacknowledged() const;
    std::int64_t LastBatchId() const;

private:
    struct State;
    static Task<> Loop(std::shared_ptr<State> state, CancellationToken token);
    static Task<> Pump(std::shared_ptr<State> state);
    static void KeepForRetry(State& state, const std::string& why);

    std::shared_ptr<State> _state;
    CancellationSource _stop;
};

}  // namespace orvo
