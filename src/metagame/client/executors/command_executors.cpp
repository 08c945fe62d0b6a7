/*
 * Replays the client's commands on a second copy of the player's data, in place of a server.
 * ModelCommandExecutorServerEmulation serialises each command with its timestamp;
 * InternalServerEmulation reads it back and runs it with itself as the authority, which judges
 * claims, match starts and texts. A purchase needs ValidateReceipt first, for the token that
 * ClaimPurchase compares. The new model and the claims take hold only after the command has
 * succeeded.
 */
#include "metagame/client/executors/command_executors.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "engine/core/log.h"

#include "foundation/serialization/wire_types.h"
#include "metagame/model/commands/inventory.h"
#include "metagame/model/configs/shop_configs.h"
#include "metagame/model/rules/name_rules.h"

namespace orvo {

InternalServerEmulation::InternalServerEmulation(UserData userData,
                                                 std::shared_ptr<const IConfigSource> configs,
                                                 std::shared_ptr<const ISerializationFacade> serializer)
    : _serializer(std::move(serializer)),
      _model(std::move(configs), std::move(userData), std::make_shared<FixedTimeContext>(DateTime{})) {
    // The first draw fills the upper 32 bits, the second the lower; the widening comes before the
    // shift, as shifting a 32-bit value by 32 is undefined.
    std::random_device random;
    _secret = (std::uint64_t{random()} << 32) ^ random();
}

void InternalServerEmulation::Execute(std::span<const std::uint8_t> bytes) {
    const CommandBatchItem item = _serializer->Deserialize<CommandBatchItem>(bytes);
    if (item.Command == nullptr) {
        throw ModelCommandError("The command batch item holds no command.");
    }
    // Drops claims left by an earlier command that threw before reaching the clear below.
    _claimsOfCommand.clear();
    // The result is built apart from _model, so a command that throws leaves the emulated data as
    // it was.
    MetaGameModel next = std::move(RunCommand(_model, *item.Command, item.Timestamp, this).Model);
    // A claim counts only once its command has applied whole.
    for (const std::string& transactionId : _claimsOfCommand) {
        _receipts[transactionId].claimed = true;
    }
    _claimsOfCommand.clear();
    _model = std::move(next);
}

Task<IapValidationResponse> InternalServerEmulation::ValidateReceipt(IapReceipt receipt) {
    IapValidationResponse answer;
    const auto packages = _model.Configs().GetAll<ShopPackageConfig>();
    // The empty id is turned away first, since it would match a package whose IapProductConfigId
    // is empty.
    const bool sold = !receipt.ProductId.empty() &&
                      std::any_of(packages.begin(), packages.end(), [&](const auto& package) {
                          return package->IapProductConfigId == receipt.ProductId;
                      });
    // Product "gems" with transaction "t1" needs the payload "mock:gems:t1"; a transaction id of
    // 128 characters still passes, one of 129 does not.
    if (!sold || receipt.TransactionId.empty() || receipt.TransactionId.size() > 128 ||
        receipt.Payload != "mock:" + receipt.ProductId + ":" + receipt.TransactionId) {
        answer.Message = "The store does not confirm this purchase.";
        co_return answer;
    }
    auto known = _receipts.find(receipt.TransactionId);
    if (known != _receipts.end() && known->second.productId != receipt.ProductId) {
        answer.Message = "The store transaction belongs to another purchase.";
        co_return answer;
    }
    if (known != _receipts.end() && known->second.claimed) {
        answer.Message = "The store transaction " + receipt.TransactionId + " has already been claimed.";
        co_return answer;
    }
    std::random_device random;
    std::string token;
    // Four 32-bit draws, padded to eight hex digits each, give a token of 32 characters.
    for (int i = 0; i < 4; ++i) {
        token += fmt::format("{:08x}", random());
    }
    // Validating an unclaimed transaction again replaces its token, so the earlier one no longer
    // passes ClaimPurchase.
    _receipts[receipt.TransactionId] = ValidatedReceipt{receipt.ProductId, token, false};
    answer.Valid = true;
    answer.ValidationToken = token;
    co_return answer;
}

void InternalServerEmulation::ClaimPurchase(const std::string& productId, const std::string& transactionId,
                                            const std::string& validationToken) {
    auto known = _receipts.find(transactionId);
    if (known == _receipts.end() || known->second.productId != productId || validationToken.empty() ||
        known->second.token != validationToken) {
        throw ModelCommandError(AuthorityRefusals::NoValidatedReceipt(transactionId));
    }
    // The claimed flag is set only after the command, so a second claim within the same command is
    // caught through _claimsOfCommand.
    if (known->second.claimed ||
        std::find(_claimsOfCommand.begin(), _claimsOfCommand.end(), transactionId) != _claimsOfCommand.end()) {
        throw ModelCommandError(AuthorityRefusals::AlreadyClaimed(transactionId));
    }
    _claimsOfCommand.push_back(transactionId);
}

bool InternalServerEmulation::HoldsPaidTrack(const std::string&) {
    return false;
}

MatchAuthorityKind InternalServerEmulation::StartMatch(const std::string& matchId) {
    if (std::find(_startedMatches.begin(), _startedMatches.end(), matchId) != _startedMatches.end()) {
        throw ModelCommandError(AuthorityRefusals::MatchAlreadyStarted(matchId));
    }
    _startedMatches.push_back(matchId);
    return MatchAuthorityKind::SinglePlayer;
}

std::optional<PlayerEndMatchStats> InternalServerEmulation::ReportedResult(const std::string&) {
    return std::nullopt;  // a match against the computer: its result is bounded, never reported
}

bool InternalServerEmulation::IsTextAcceptable(std::string_view text) {
    return NameRules::IsFreeOfWords(text, NameRules::DefaultProfanityWords());
}

// The purpose "box" is hashed as "box/" followed by the secret in decimal, and the secret is mixed
// in again by XOR, so seeds depend on this instance's own random draw.
std::uint64_t InternalServerEmulation::SecretSeed(std::string_view purpose) {
    return Inventory::StableHash(std::string(purpose) + "/" + std::to_string(_secret)) ^ _secret;
}

ModelCommandExecutorServerEmulation::ModelCommandExecutorServerEmulation(
    const UserData&, std::shared_ptr<const ITimeContext> timeContext,
    std::shared_ptr<const ISerializationFacade> serializer, std::shared_ptr<IServerEmulation> emulation)
    : _timeContext(std::move(timeContext)),
      _serializer(std::move(serializer)),
      _emulation(std::move(emulation)) {}

// The emulation has run by the time Send returns, which is why Flush can complete at once.
// Exceptions stop here, because the client has already applied the command.
void ModelCommandExecutorServerEmulation::Send(const std::shared_ptr<IModelCommand>& command,
                                               DateTime appliedAt) {
    CommandBatchItem item{appliedAt, command};
    try {
        _emulation->Execute(_serializer->Serialize(item));
    } catch (const std::exception& error) {
        ++_refused;
        const IModelCommand& refused = *command;
        Log::Error("metagame", "The server emulation refused {}: {}", DemangledName(typeid(refused)),
                   error.what());
    }
}

}  // namespace orvo
