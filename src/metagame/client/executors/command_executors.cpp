#include "metagame/client/executors/command_executors.h"

#include "engine/core/log.h"
#include "foundation/serialization/wire_types.h"

namespace orvo {

InternalServerEmulation::InternalServerEmulation(UserData userData,
                                                 std::shared_ptr<const IConfigSource> configs,
                                                 std::shared_ptr<const ISerializationFacade> serializer)
    : _serializer(std::move(serializer)),
      _model(std::move(configs), std::move(userData), std::make_shared<FixedTimeContext>(DateTime{})) {}

void InternalServerEmulation::Execute(std::span<const std::uint8_t> bytes) {
    const CommandBatchItem item = _serializer->Deserialize<CommandBatchItem>(bytes);
    if (item.Command == nullptr) {
        throw ModelCommandError("The command batch item holds no command.");
    }
    _model = std::move(RunCommand(_model, *item.Command, item.Timestamp).Model);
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
