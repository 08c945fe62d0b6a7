// The asset manager: shares one platform load of a key among all its users and releases it when the last
// user gives it back; loads labels and content scenes; checks, updates and downloads remote content.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/asset_management/i_asset_management_facade.h"
#include "engine/assets/asset_delivery.h"

namespace orvo {

class AssetManager final : public IAssetManagementFacade {
public:
    /// Uses AssetDelivery::Main() at each call. `developmentBuild` enables the remote-request record.
    explicit AssetManager(bool developmentBuild = IsDevelopmentBuild());

    /// Builds without NDEBUG are development builds.
    static bool IsDevelopmentBuild();

    void Deinitialize() override;
    Task<> LoadLabelsIntoMemory(std::vector<std::string> labels, AssetType type) override;
    Task<> UnloadLabelsFromMemory(std::vector<std::string> labels, AssetType type) override;
    Task<> DownloadDependencies(std::string assetName) override;
    Task<Ref<Scene>> LoadScene(std::string sceneName, LoadSceneMode mode,
                               CancellationToken token = {}) override;
    Task<> UnloadScene(std::string sceneName) override;
    using IAssetManagementFacade::LoadAsset;
    Task<std::shared_ptr<void>> LoadAsset(AssetKey assetName, AssetType type,
                                          CancellationToken token) override;
    void UnloadAsset(const AssetKey& assetName) override;
    using IAssetManagementFacade::GetLocationsForLabel;
    using IAssetManagementFacade::LoadLabelsIntoMemory;
    using IAssetManagementFacade::UnloadLabelsFromMemory;
    Task<LocationList> GetLocationsForLabel(std::string label, AssetType type) override;

    Task<bool> AddressablesCheckForUpdate() override;
    Task<std::vector<std::string>> AddressablesCheckForCatalogUpdates() override;
    Task<std::vector<std::shared_ptr<const ContentLocator>>> AddressablesUpdateCatalogs(
        std::vector<std::string> catalogsToUpdate, bool autoCleanCacheBundle) override;
    Task<std::int64_t> AddressablesGetDownloadSizeInBytesForAllLocations() override;
    Task<> AddressablesPerformUpdate() override;
    void RegisterRemoteContentError(const std::string& remoteBaseUrl) override;
    void UnregisterRemoteContentError() override;

    Event<OperationStatus, std::string>& OnAddressableDownloadCompleted() override {
        return _downloadCompleted;
    }
    Event<DownloadStatus>& OnAddressableDownloadProgressStatusUpdate() override { return _downloadProgress; }
    Event<>& OnAddressableGatherDownloadSizeStarted() override { return _downloadSizeStarted; }
    Event<std::int32_t, std::int32_t>& OnGatherLocationsStatusUpdate() override { return _gatherStatus; }
    bool IsDownloadTaskRunning() const override;

    // Content-update helpers outside the interface.
    /// Every location that may have to be fetched, yielding a frame after every numberToProcessAFrame + 1
    /// locations that have dependencies; only the remote ones with filterOutNonRemoteAssets.
    Task<LocationList> GatherLocationsForRemoteRetrieval(std::int32_t numberToProcessAFrame,
                                                         bool filterOutNonRemoteAssets);
    /// The same gathering at once, without progress or frame yields.
    LocationList GatherLocationsForRemoteRetrievalNow(bool filterOutNonRemoteAssets);
    /// The location, then depth first the whole result for each of its dependencies.
    static LocationList CheckDependancieRecursives(const std::shared_ptr<const ContentLocation>& location);
    Task<std::int64_t> GetDownloadSize(LocationList locations);
    Task<std::int64_t> GetDownloadSize(std::vector<AssetKey> keys);
    Task<> DownloadLocations(LocationList locations);
    Task<> DownloadKeys(std::vector<AssetKey> keys);
    Task<> ClearBundleCache(std::vector<std::string> catalogIds);
    Task<> ClearAllCaching();
    Task<> ClearDependancyCacheForAsset(AssetKey key);
    /// bytes / 1024 / 1024 in single precision, rounded to 2 decimals (ties to even).
    static double BytesToMegabytes(std::int64_t bytes);
    /// Always fails: the keys it would list are not all valid for loading.
    Task<std::vector<AssetKey>> ListAllKeys();

    /// The summary of each catalog check: "No catalogs found that need updating!" or "found  catalogs: a | ".
    Event<std::string> CatalogCheckSummary;
    Event<std::vector<std::shared_ptr<const ContentLocator>>> CatalogsUpdated;
    Event<LocationList> OnAssetsGatheredForRemoteRetrieval;
    /// Declared for its subscribers; never raised.
    Event<std::vector<AssetKey>> OnAssetsGatheredForRemoteRetrievalAsObjects;
    Event<std::int64_t> DownloadSizeComputed;

    std::shared_ptr<Task<std::vector<std::shared_ptr<const ContentLocator>>>> CatalogUpdateTask;
    std::shared_ptr<Task<>> DownloadTask;
    std::shared_ptr<Task<LocationList>> LocationsTask;
    /// Remote internal ids requested while the record is on (development builds).
    std::vector<std::string> RemoteContentCheckErrors;

    // Read-only views of the bookkeeping, for tests and the debug pages.
    int UsageCount(const AssetKey& key) const;
    bool HasPendingHandle(const AssetKey& key) const { return _pendingHandles.contains(key); }
    bool HasCompletedHandle(const AssetKey& key) const { return _completedHandles.contains(key); }
    /// Every key in use with its count of uses, in key order.
    const std::map<AssetKey, std::int32_t>& UsageCounts() const { return _assetUsageCount; }

private:
    static AssetDelivery& Platform() { return AssetDelivery::Main(); }
    void RecordLoadCompletion(const AssetKey& key, const OperationHandle& handle);
    /// Throws OperationCancelled when Deinitialize ran since the load of `key` began in `generation`.
    void ThrowIfAbandoned(const AssetKey& key, std::uint64_t generation);
    void RecordSceneCompletion(const AssetKey& key, const OperationHandle& handle);
    std::shared_ptr<void> ResultOf(const OperationHandle& handle, const AssetKey& key,
                                   const AssetType& type) const;
    Task<std::int64_t> ComputeDownloadSize(OperationHandle query);
    Task<> Download(OperationHandle size, std::function<OperationHandle()> start);

    std::map<AssetKey, OperationHandle> _pendingHandles;
    std::map<AssetKey, OperationHandle> _completedHandles;
    std::map<AssetKey, std::int32_t> _assetUsageCount;
    std::map<AssetKey, OperationHandle> _pendingDependencyHandles;
    Event<OperationStatus, std::string> _downloadCompleted;
    Event<DownloadStatus> _downloadProgress;
    Event<> _downloadSizeStarted;
    Event<std::int32_t, std::int32_t> _gatherStatus;
    bool _developmentBuild;
    std::uint64_t _generation = 0;  // counts the Deinitialize calls
};

}  // namespace orvo
