/*
 * Writes the player's data to one file and reads it back, with a version number beside it. The
 * controller listens to the data model and saves each new snapshot; loading goes the other way,
 * from file bytes through Decode, which both the blocking and the asynchronous read share.
 * Failures to read reach the caller as OfflineSaveError, while the controller catches and counts
 * failures to write.
 */
#include "metagame/client/save/offline_save_game.h"

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "foundation/platform/file_store.h"
#include "foundation/serialization/wire_types.h"
#include "metagame/client/data_model/data_model.h"

namespace orvo {

ORVO_REGISTER(OfflineSaveGame) {
    type.Field("Version", &OfflineSaveGame::Version).Field("UserData", &OfflineSaveGame::UserData);
}
ORVO_WIRE_TYPE(OfflineSaveGame, "Orvo.Client.OfflineSaveGame", "Orvo.Client")

OfflineSaveGameStorage::OfflineSaveGameStorage(std::shared_ptr<const ISerializationFacade> serializer,
                                               std::string path)
    : _serializer(std::move(serializer)), _path(std::move(path)) {
    if (_path.empty()) {
        _path = (Paths::DataFolder() / "OfflineSave.dat").string();
    }
}

void OfflineSaveGameStorage::Save(const UserData& userData) {
    OfflineSaveGame save;
    save.UserData = userData;
    // Serialised before the lock is taken and the file touched: a failure here leaves the old save
    // alone, and other writers wait only for the disk.
    std::vector<std::uint8_t> bytes = _serializer->Serialize(save);
    std::lock_guard lock(_writer);
    File::WriteAllBytes(_path, bytes);
}

UserData OfflineSaveGameStorage::Decode(const std::vector<std::uint8_t>& bytes) const {
    OfflineSaveGame save;
    try {
        save = _serializer->Deserialize<OfflineSaveGame>(bytes);
    } catch (const std::exception& error) {
        throw OfflineSaveError("The offline save " + _path + " cannot be read: " + error.what());
    }
    // Only an exact match is accepted, so a save of version 8 or 10 is refused when the current
    // one is 9; raising the constant shuts out every existing save.
    if (save.Version != OfflineSaveGame::kCurrentVersion) {
        throw OfflineSaveError("The offline save " + _path + " has version " + std::to_string(save.Version) +
                               "; this game reads version " +
                               std::to_string(OfflineSaveGame::kCurrentVersion) + ".");
    }
    // The explicit move is needed: a member of a local is not moved by a plain return, and the
    // whole user data would be copied.
    return std::move(save.UserData);
}

UserData OfflineSaveGameStorage::Load() const {
    if (!File::Exists(_path)) {
        throw OfflineSaveError("There is no offline save at " + _path + ".");
    }
    // Only file errors are translated here; the OfflineSaveError thrown by Decode already has its
    // final form and passes through.
    try {
        return Decode(File::ReadAllBytes(_path));
    } catch (const FileStoreError& error) {
        throw OfflineSaveError(error.what());
    }
}

Task<UserData> OfflineSaveGameStorage::LoadAsync() {
    if (!File::Exists(_path)) {
        throw OfflineSaveError("There is no offline save at " + _path + ".");
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = co_await File::ReadAllBytesAsync(_path);
    } catch (const FileStoreError& error) {
        throw OfflineSaveError(error.what());
    }
    co_return Decode(bytes);
}

OfflineSaveGameController::OfflineSaveGameController(std::shared_ptr<IOfflineSaveGameStorage> storage,
                                                     IDataModel& dataModel)
    : _storage(std::move(storage)) {
    // The callback captures this object, so the subscription must end before the object does; the
    // destructor disposes of it.
    _subscription = dataModel.Updates().Subscribe([this](const MetaModelSnapshot& model) {
        // Snapshots are compared by address, not content: the same one published twice is written
        // once, but a new one with equal data is written again.
        if (model == nullptr || model == _lastSaved) {
            return;
        }
        try {
            _storage->Save(model->GetUserData());
            // Set only after the write succeeded, so a snapshot whose save failed is tried again
            // if it is published again.
            _lastSaved = model;
        } catch (const std::exception& error) {
            ++_failedWrites;
            Log::Error("metagame", "The offline save could not be written; the previous one stays: {}",
                       error.what());
        }
    });
}

}  // namespace orvo
