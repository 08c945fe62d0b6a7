// The one door through which the client loads delivered content: assets by key, labels, content scenes, and
// the check, update and download of remote content. Every task completes on the main thread.
//
// Every LoadAsset of a key is matched by one UnloadAsset of that key by the same user, including a
// LoadAsset that ended in a cancellation error: the use is taken before anything can wait or fail, so a
// caller that catches OperationCancelled (or any other error) from LoadAsset gives the use back with
// UnloadAsset. Only a load that completes with nothing (the platform load failed) has given its use back
// by itself.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_key.h"
#include "engine/assets/asset_type.h"
#include "engine/assets/content_location.h"
#include "engine/assets/operation_handle.h"
#include "engine/core/cancellation.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/scene/scene_manager.h"

namespace orvo {

class Scene;

class IAssetManagementFacade {
public:
    virtual ~IAssetManagementFacade() = default;

    /// Releases every handle and forgets all bookkeeping; every key starts again from no use. A load still in
    /// flight ends in OperationCancelled, its use to be given back as for any cancelled load.
    virtual void Deinitialize() = 0;

    /// Loads every asset of type T of each label, label after label; each holds one use.
    template <typename T>
    Task<> LoadLabelsIntoMemory(std::vector<std::string> labels) {
        return LoadLabelsIntoMemory(std::move(labels), AssetTypeOf<T>());
    }
    virtual Task<> LoadLabelsIntoMemory(std::vector<std::string> labels, AssetType type) = 0;

    /// Gives back one use of every asset of type T of each label.
    template <typename T>
    Task<> UnloadLabelsFromMemory(std::vector<std::string> labels) {
        return UnloadLabelsFromMemory(std::move(labels), AssetTypeOf<T>());
    }
    virtual Task<> UnloadLabelsFromMemory(std::vector<std::string> labels, AssetType type) = 0;

    /// Downloads what the asset needs without loading it. A failed download does not fail the task.
    virtual Task<> DownloadDependencies(std::string assetName) = 0;

    /// Loads a content scene (shared by every caller; no use count). Throws std::invalid_argument for an
    /// empty name, OperationCancelled when `token` is cancelled (the scene is then unloaded again), and the
    /// platform's error when the load fails.
    virtual Task<Ref<Scene>> LoadScene(std::string sceneName, LoadSceneMode mode,
                                       CancellationToken token = {}) = 0;
    /// Unloads a content scene for everybody. Throws "Scene <name> is not currently loaded." when it is not.
    virtual Task<> UnloadScene(std::string sceneName) = 0;

    /// Takes one use of the asset and loads it if needed; completes with null when the load failed (that use
    /// is then given back already). See the header comment for the use of a cancelled load.
    template <typename T>
    Task<std::shared_ptr<T>> LoadAsset(AssetKey assetName, CancellationToken token = {}) {
        std::shared_ptr<void> asset = co_await LoadAsset(std::move(assetName), AssetTypeOf<T>(), token);
        co_return std::static_pointer_cast<T>(asset);
    }
    virtual Task<std::shared_ptr<void>> LoadAsset(AssetKey assetName, AssetType type,
                                                  CancellationToken token) = 0;
    /// Gives back one use; the last one releases the asset. A key without uses is ignored.
    virtual void UnloadAsset(const AssetKey& assetName) = 0;

    /// The locations of type T under the label; empty when the query fails.
    template <typename T>
    Task<LocationList> GetLocationsForLabel(std::string label) {
        return GetLocationsForLabel(std::move(label), AssetTypeOf<T>());
    }
    virtual Task<LocationList> GetLocationsForLabel(std::string label, AssetType type) = 0;

    /// True when a catalog needs updating or some content still has to be downloaded.
    virtual Task<bool> AddressablesCheckForUpdate() = 0;
    /// The ids of the catalogs that have an update.
    virtual Task<std::vector<std::string>> AddressablesCheckForCatalogUpdates() = 0;
    virtual Task<std::vector<std::shared_ptr<const ContentLocator>>> AddressablesUpdateCatalogs(
        std::vector<std::string> catalogsToUpdate, bool autoCleanCacheBundle) = 0;
    /// The bytes still to download for every location of every catalog.
    virtual Task<std::int64_t> AddressablesGetDownloadSizeInBytesForAllLocations() = 0;
    /// Check, update catalogs, gather, download.
    virtual Task<> AddressablesPerformUpdate() = 0;

    /// Development builds: records every remote internal id requested from now on.
    virtual void RegisterRemoteContentError(const std::string& remoteBaseUrl) = 0;
    virtual void UnregisterRemoteContentError() = 0;

    /// A download ended (status and text), or there was nothing to download.
    virtual Event<OperationStatus, std::string>& OnAddressableDownloadCompleted() = 0;
    /// At most once a frame while a download runs and has progress.
    virtual Event<DownloadStatus>& OnAddressableDownloadProgressStatusUpdate() = 0;
    virtual Event<>& OnAddressableGatherDownloadSizeStarted() = 0;
    /// total, current: progress of the location gathering.
    virtual Event<std::int32_t, std::int32_t>& OnGatherLocationsStatusUpdate() = 0;

    /// Whether the catalog update, location gathering or download of a running update is under way.
    virtual bool IsDownloadTaskRunning() const = 0;
};

}  // namespace orvo
