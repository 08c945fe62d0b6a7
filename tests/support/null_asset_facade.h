// An asset facade that has nothing: every load completes with nothing, every query is empty, and no
// download ever runs. Fakes derive from it and answer the calls their test is about.
#pragma once
#include "assets/asset_management/i_asset_management_facade.h"

namespace orvo::testsupport {

// Answers the interface's calls without keeping anything about them: the arguments are ignored,
// and no coroutine body awaits, so once one runs it goes straight to its co_return. The only state
// is four events, handed out by reference and never raised by this class itself.
class NullAssetFacade : public IAssetManagementFacade {
public:
    // Having nothing is a normal completion, not an exception: the awaiting caller gets an empty
    // pointer. A test about a load that throws needs its own override.
    Task<std::shared_ptr<void>> LoadAsset(AssetKey, AssetType, CancellationToken) override { co_return nullptr; }
    void UnloadAsset(const AssetKey&) override {}
    void Deinitialize() override {}
    Task<> LoadLabelsIntoMemory(std::vector<std::string>, AssetType) override { co_return; }
    Task<> UnloadLabelsFromMemory(std::vector<std::string>, AssetType) override { co_return; }
    Task<> DownloadDependencies(std::string) override { co_return; }
    Task<Ref<Scene>> LoadScene(std::string, LoadSceneMode, CancellationToken) override { co_return Ref<Scene>(); }
    Task<> UnloadScene(std::string) override { co_return; }
    Task<LocationList> GetLocationsForLabel(std::string, AssetType) override { co_return LocationList{}; }
    // The update answers agree: no update, no catalogs, zero bytes. A fake that overrides just one
    // of them can report an update with nothing to download.
    Task<bool> AddressablesCheckForUpdate() override { co_return false; }
    Task<std::vector<std::string>> AddressablesCheckForCatalogUpdates() override { co_return std::vector<std::string>{}; }
    Task<std::vector<std::shared_ptr<const ContentLocator>>> AddressablesUpdateCatalogs(std::vector<std::string>,
                                                                                       bool) override {
        co_return std::vector<std::shared_ptr<const ContentLocator>>{};
    }
    Task<std::int64_t> AddressablesGetDownloadSizeInBytesForAllLocations() override { co_return 0; }
    Task<> AddressablesPerformUpdate() override { co_return; }
    void RegisterRemoteContentError(const std::string&) override {}
    void UnregisterRemoteContentError() override {}
    // The same member comes back on each call, so whoever subscribes and whoever raises meet at
    // one event. The reference is good only while this facade lives.
    Event<OperationStatus, std::string>& OnAddressableDownloadCompleted() override { return _completed; }
    Event<DownloadStatus>& OnAddressableDownloadProgressStatusUpdate() override { return _progress; }
    Event<>& OnAddressableGatherDownloadSizeStarted() override { return _gather; }
    Event<std::int32_t, std::int32_t>& OnGatherLocationsStatusUpdate() override { return _locations; }
    bool IsDownloadTaskRunning() const override { return false; }

private:
    Event<OperationStatus, std::string> _completed;
    Event<DownloadStatus> _progress;
    Event<> _gather;
    Event<std::int32_t, std::int32_t> _locations;
};

}  // namespace orvo::testsupport
