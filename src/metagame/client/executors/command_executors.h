// Where a command goes after the client has applied it: nowhere (offline), a local emulation of the server
// (in the editor), or the server itself (online, elsewhere).
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/task.h"
#include "foundation/serialization/serialization_facade.h"
#include "metagame/client/executors/receipt_validator.h"
#include "metagame/model/commands/model_command.h"
#include "metagame/wire/meta_messages.h"

namespace orvo {

class IRemoteCommandExecutor {
public:
    virtual ~IRemoteCommandExecutor() = default;
    /// Hands on a command the client has just applied at `appliedAt`.
    virtual void Send(const std::shared_ptr<IModelCommand>& command, DateTime appliedAt) = 0;
    /// Completes once everything handed on has been delivered.
    virtual Task<> Flush() = 0;
};

/// Talks to nobody.
class ModelCommandExecutorDummy final : public IRemoteCommandExecutor {
public:
    void Send(const std::shared_ptr<IModelCommand>&, DateTime) override {}
    Task<> Flush() override { co_return; }
};

class IServerEmulation {
public:
    virtual ~IServerEmulation() = default;
    /// Runs one serialised CommandBatchItem on the emulated server's data; throws what the command throws.
    virtual void Execute(std::span<const std::uint8_t> item) = 0;
    virtual const UserData& GetUserData() const = 0;
};

/// The server's logic on its own copy of the data, reading commands off the wire as the server would, and
/// judging what the server judges: it checks the mock store's receipts as the server does (a claim grants
/// only with the token of a receipt it validated, once), stands in for the matchmaking of matches against
/// the computer (each match id starts once), runs the profanity check and draws the contents of gacha
/// boxes from a seed of its own.
class InternalServerEmulation final : public IServerEmulation, public IReceiptValidator, private ICommandAuthority {
public:
    InternalServerEmulation(UserData userData, std::shared_ptr<const IConfigSource> configs,
                            std::shared_ptr<const ISerializationFacade> serializer);
    void Execute(std::span<const std::uint8_t> item) override;
    const UserData& GetUserData() const override { return _model.GetUserData(); }
    /// A receipt of the mock store is valid for a product a shop package sells when its payload is
    /// "mock:<product id>:<transaction id>" and its transaction was not claimed or validated for another
    /// product; the answer's token is the only one a claim of that transaction is granted with.
    Task<IapValidationResponse> ValidateReceipt(IapReceipt receipt) override;

private:
    void ClaimPurchase(const std::string& productId, const std::string& transactionId,
                       const std::string& validationToken) override;
    bool HoldsPaidTrack(const std::string& seasonId) override;
    MatchAuthorityKind StartMatch(const std::string& matchId) override;
    std::optional<PlayerEndMatchStats> ReportedResult(const std::string& matchId) override;
    bool IsTextAcceptable(std::string_view text) override;
    std::uint64_t SecretSeed(std::string_view purpose) override;

    struct ValidatedReceipt {
        std::string productId;
        std::string token;
        bool claimed = false;
    };

    std::shared_ptr<const ISerializationFacade> _serializer;
    MetaGameModel _model;
    std::vector<std::string> _startedMatches;
    std::uint64_t _secret = 0;
    std::map<std::string, ValidatedReceipt> _receipts;  // by transaction id
    std::vector<std::string> _claimsOfCommand;          // claimed by the command running now
};

/// Sends each command through the wire format to the emulation. A command the emulation refuses means the
/// two copies disagree: it is logged, and the client's copy is what the session goes on with.
class ModelCommandExecutorServerEmulation final : public IRemoteCommandExecutor {
public:
    ModelCommandExecutorServerEmulation(const UserData& userData,
                                        std::shared_ptr<const ITimeContext> timeContext,
                                        std::shared_ptr<const ISerializationFacade> serializer,
                                        std::shared_ptr<IServerEmulation> emulation);
    void Send(const std::shared_ptr<IModelCommand>& command, DateTime appliedAt) override;
    Task<> Flush() override { co_return; }

    const IServerEmulation& Emulation() const { return *_emulation; }
    /// How many commands the emulation refused.
    int RefusedCount() const { return _refused; }

private:
    std::shared_ptr<const ITimeContext> _timeContext;
    std::shared_ptr<const ISerializationFacade> _serializer;
    std::shared_ptr<IServerEmulation> _emulation;
    int _refused = 0;
};

}  // namespace orvo
