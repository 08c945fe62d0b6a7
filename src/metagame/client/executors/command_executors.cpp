#include "metagame/client/executors/command_executors.h"

#include <algorithm>
#include <random>
#include "engine/core/log.h"

#include "foundation/serialization/wire_types.h"
#include "metagame/model/commands/inventory.h"
#include "metagame/model/rules/name_rules.h"

namespace orvo {

InternalServerEmulation::InternalServerEmulation(UserData userData,
                                                 std::shared_ptr<const IConfigSource> configs,
                                                 std::shared_ptr<const ISerializationFacade> serializer)
    : _serializer(std::move(serializer)),
      _model(std::move(configs), std::move(userData), std::make_shared<FixedTimeContext>(DateTime{})) {
    std::random_device random;
    _secret = (std::uint64_t{random()} << 32) ^ random();
}

void InternalServerEmulation::Execute(std::span<const std::uint8_t> bytes) {
    const CommandBatchItem item = _serializer->Deserialize<CommandBatchItem>(bytes);
    if (item.Command == nullptr) {
        throw ModelCommandError("The command batch item holds no command.");
    }
    _model = std::move(RunCommand(_model, *item.Command, item.Timestamp, this).Model);
}

void InternalServerEmulation::ClaimPurchase(const std::string&, const std::string& transactionId,
                                            const std::string&) {
    // Offline, no store receipt is ever validated: a claimed purchase is recorded and grants nothing.
    throw ModelCommandError(AuthorityRefusals::NoValidatedReceipt(transactionId));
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

std::uint64_t InternalServerEmulation::SecretSeed(std::string_view purpose) {
    return Inventory::StableHash(std::string(purpose) + "/" + std::to_string(_secret)) ^ _secret;
}

ModelCommandExecutorServerEmulation::ModelCommandExecutorServerEmulation(
    const UserData&, std::shared_ptr<const ITimeContext> timeContext,
    std::shared_ptr<const ISerializationFacade> serializer, std::shared_ptr<IServerEmulation> emulation)
    : _timeContext(std::move(timeContext)),
      _serializer(std::move(serializer)),
      _emulation(std::move(emulation)) {}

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
