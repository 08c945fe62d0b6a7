// The offline save: the player's data in one file, replaced whole on every change so that a crash leaves
// either the old save or the new one.
#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/task.h"
#include "foundation/lifetime/disposable_interface.h"
#include "foundation/serialization/serialization_facade.h"
#include "metagame/model/queries/meta_game_model.h"

namespace orvo {

class IDataModel;

/// What the save file holds.
struct OfflineSaveGame {
    static constexpr std::int32_t kCurrentVersion = 9;
    std::int32_t Version = kCurrentVersion;
    UserData UserData;
    ORVO_STRUCT(OfflineSaveGame)
};

class OfflineSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IOfflineSaveGameStorage {
public:
    virtual ~IOfflineSaveGameStorage() = default;
    /// Writes the whole save; when it throws, the save before it is still the one on disk.
    virtual void Save(const UserData& userData) = 0;
    /// Fails with OfflineSaveError when the file is missing, unreadable or of another version.
    virtual Task<UserData> LoadAsync() = 0;
};

class OfflineSaveGameStorage final : public IOfflineSaveGameStorage {
public:
    /// `path` defaults to "OfflineSave.dat" in the player data folder.
    explicit OfflineSaveGameStorage(std::shared_ptr<const ISerializationFacade> serializer,
                                    std::string path = {});

    void Save(const UserData& userData) override;
    Task<UserData> LoadAsync() override;
    /// The same read, at once.
    UserData Load() const;
    const std::string& Path() const { return _path; }

private:
    UserData Decode(const std::vector<std::uint8_t>& bytes) const;

    std::shared_ptr<const ISerializationFacade> _serializer;
    std::string _path;
    std::mutex _writer;  // one writer at a time
};

/// Saves the model's user data on every model update, from the first one on, until disposed. A failed write
/// is logged; the previous save stays.
class OfflineSaveGameController final : public IDisposable {
public:
    OfflineSaveGameController(std::shared_ptr<IOfflineSaveGameStorage> storage, IDataModel& dataModel);
    ~OfflineSaveGameController() override { Dispose(); }
    void Dispose() override { _subscription.Dispose(); }
    int FailedWrites() const { return _failedWrites; }

private:
    std::shared_ptr<IOfflineSaveGameStorage> _storage;
    Disposable _subscription;
    std::shared_ptr<const MetaGameModel> _lastSaved;  // held, so that its address is never reused
    int _failedWrites = 0;
};

}  // namespace orvo
