// Remote content: the catalog check and update, the gathering of every location that may need fetching, the
// download size and the download with progress; the remote-request record; cache helpers.
#include <cmath>
#include <set>

#include "assets/asset_management/asset_manager.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"

namespace orvo {

namespace {

constexpr std::int32_t LocationsPerFrame = 250;

// An exception_ptr can be read only by rethrowing it, hence the throw and catch within one
// function. A null pointer, or an exception not derived from std::exception, gives "unknown
// error".
std::string MessageOf(const std::exception_ptr& error) {
    if (!error) {
        return "unknown error";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown error";
    }
}

/// A set of locations that keeps each once, in the order first added.
class LocationSet {
public:
    // Sameness is the object's address, so two separate location objects with equal contents are
    // both kept. The raw pointers in _seen stay valid because _items shares ownership of the same
    // objects.
    void Add(const std::shared_ptr<const ContentLocation>& location) {
        if (_seen.insert(location.get()).second) {
            _items.push_back(location);
        }
    }
    LocationList Result(bool remoteOnly) const {
        if (!remoteOnly) {
            return _items;
        }
        LocationList remote;
        for (const auto& location : _items) {
            if (location->IsRemote()) {
                remote.push_back(location);
            }
        }
        return remote;
    }

private:
    std::set<const ContentLocation*> _seen;
    LocationList _items;
};

}  // namespace

// A failed check does not throw: it is logged and yields the same empty list as a check that found
// nothing. AddressablesPerformUpdate then skips the catalog update and goes on to the download.
Task<std::vector<std::string>> AssetManager::AddressablesCheckForCatalogUpdates() {
    OperationHandle check = Platform().CheckForCatalogUpdates(false);
    co_await check.ToTask();
    std::vector<std::string> catalogs;
    if (check.Status() == OperationStatus::Succeeded) {
        if (auto ids = check.ResultAs<std::vector<std::string>>()) {
            // Copied out of the operation's result, so the list outlives the Release below.
            catalogs = *ids;
        }
    } else {
        Log::Warning("Assets", "The catalog check did not succeed: {}",
                     MessageOf(check.OperationException()));
    }
    std::string summary = "No catalogs found that need updating!";
    if (!catalogs.empty()) {
        summary = "found  catalogs: ";
        for (const std::string& id : catalogs) {
            summary += id + " | ";
        }
    }
    CatalogCheckSummary.Invoke(summary);
    check.Release();
    co_return catalogs;
}

Task<std::vector<std::shared_ptr<const ContentLocator>>> AssetManager::AddressablesUpdateCatalogs(
    std::vector<std::string> catalogsToUpdate, bool autoCleanCacheBundle) {
    OperationHandle update = Platform().UpdateCatalogs(catalogsToUpdate, autoCleanCacheBundle, true);
    co_await update.ToTask();
    if (update.Status() != OperationStatus::Succeeded) {
        // A failed update fails the task: the caller's attempt failed and may be retried.
        std::rethrow_exception(update.OperationException());
    }
    std::vector<std::shared_ptr<const ContentLocator>> locators;
    if (auto updated = update.ResultAs<std::vector<std::shared_ptr<const ContentLocator>>>()) {
        locators = *updated;
    }
    CatalogsUpdated.Invoke(locators);
    co_return locators;
}

// A location reached by two paths is listed once per path: if A needs B and C, and both need D,
// the result is A, B, D, C, D. LocationSet drops the repeats for the gatherers. The dependencies
// must not form a cycle, since the recursion ends only at locations without any.
LocationList AssetManager::CheckDependancieRecursives(
    const std::shared_ptr<const ContentLocation>& location) {
    LocationList result{location};
    for (const auto& dependency : location->Dependencies) {
        LocationList below = CheckDependancieRecursives(dependency);
        result.insert(result.end(), below.begin(), below.end());
    }
    return result;
}

Task<LocationList> AssetManager::GatherLocationsForRemoteRetrieval(std::int32_t numberToProcessAFrame,
                                                                   bool filterOutNonRemoteAssets) {
    LocationSet set;
    std::int32_t counter = 0;
    std::int32_t total = 0;
    std::int32_t position = 0;
    for (const auto& locator : Platform().Locators()) {
        if (!locator->IsLocationMap()) {
            continue;
        }
        // The total grows by one locator at a time, before that locator is walked, and counts a
        // location once for each key it is listed under. It is therefore a measure of progress and
        // not the size of the result.
        for (const auto& [key, locations] : locator->Locations()) {
            total += static_cast<std::int32_t>(locations.size());
        }
        for (const auto& [key, locations] : locator->Locations()) {
            for (const auto& location : locations) {
                set.Add(location);
                // A location without dependencies is already in the set, but it does not count
                // towards the frame's quota.
                if (!location->HasDependencies()) {
                    continue;
                }
                for (const auto& dependency : location->Dependencies) {
                    for (const auto& needed : CheckDependancieRecursives(dependency)) {
                        set.Add(needed);
                    }
                }
                ++counter;
                // With a limit of 250 the pause comes at the 251st counted location: position
                // becomes 251, then 502 at the next pause. The counter carries over from one
                // locator to the next.
                if (counter > numberToProcessAFrame) {
                    position += counter;
                    counter = 0;
                    _gatherStatus.Invoke(total, position);
                    co_await Scheduler::NextFrame();
                }
            }
        }
        // Brings the progress up to the total, which position alone need not reach, because
        // locations without dependencies and the last partial batch are not added to it.
        _gatherStatus.Invoke(total, total);
    }
    LocationList result = set.Result(filterOutNonRemoteAssets);
    OnAssetsGatheredForRemoteRetrieval.Invoke(result);
    co_return result;
}

// Visits keys and locations in the same order as the task version, so unchanged locators give the
// same list. The whole walk happens within the call.
LocationList AssetManager::GatherLocationsForRemoteRetrievalNow(bool filterOutNonRemoteAssets) {
    LocationSet set;
    for (const auto& locator : Platform().Locators()) {
        if (!locator->IsLocationMap()) {
            continue;
        }
        for (const auto& [key, locations] : locator->Locations()) {
            for (const auto& location : locations) {
                set.Add(location);
                for (const auto& dependency : location->Dependencies) {
                    for (const auto& needed : CheckDependancieRecursives(dependency)) {
                        set.Add(needed);
                    }
                }
            }
        }
    }
    LocationList result = set.Result(filterOutNonRemoteAssets);
    OnAssetsGatheredForRemoteRetrieval.Invoke(result);
    return result;
}

// Takes over the query handle and releases it on success and on failure alike, so callers must not
// release it themselves.
Task<std::int64_t> AssetManager::ComputeDownloadSize(OperationHandle query) {
    _downloadSizeStarted.Invoke();
    // At least one frame passes between the start event and the result, even when the query is
    // already finished.
    co_await Scheduler::NextFrame();
    co_await query.ToTask();
    if (query.Status() != OperationStatus::Succeeded) {
        // The error is taken from the handle before the handle is released, and rethrown after.
        std::exception_ptr error = query.OperationException();
        query.Release();
        std::rethrow_exception(error);
    }
    auto size = query.ResultAs<std::int64_t>();
    // A successful query without a result value counts as nothing to download.
    const std::int64_t bytes = size ? *size : 0;
    query.Release();
    DownloadSizeComputed.Invoke(bytes);
    co_return bytes;
}

// Not a coroutine itself: the platform query starts at the call, and the returned task follows it.
Task<std::int64_t> AssetManager::GetDownloadSize(LocationList locations) {
    return ComputeDownloadSize(Platform().GetDownloadSizeAsync(locations));
}

Task<std::int64_t> AssetManager::GetDownloadSize(std::vector<AssetKey> keys) {
    return ComputeDownloadSize(Platform().GetDownloadSizeAsync(keys));
}

// The download is passed as a function so that it starts only once the size is known to be above
// zero. A failed size query leaves as an exception without raising _downloadCompleted, whereas a
// failed download raises that event with its status and message and lets the task end normally.
// Callers that need the outcome must listen to the event.
Task<> AssetManager::Download(OperationHandle sizeQuery, std::function<OperationHandle()> start) {
    const std::int64_t size = co_await ComputeDownloadSize(std::move(sizeQuery));
    if (size <= 0) {
        _downloadCompleted.Invoke(OperationStatus::Succeeded, "No data found to download");
        co_return;
    }
    OperationHandle download = start();
    while (true) {
        if (download.IsDone()) {
            // Status and error are read, and the event raised, while the handle is still held;
            // Release comes last.
            const OperationStatus status = download.Status();
            _downloadCompleted.Invoke(status, status == OperationStatus::Succeeded
                                                  ? std::string("Download of all assets complete!")
                                                  : MessageOf(download.OperationException()));
            download.Release();
            co_return;
        }
        const DownloadStatus progress = download.GetDownloadStatus();
        // Polled once a frame; nothing is reported until the percentage leaves zero.
        if (progress.Percent > 0) {
            _downloadProgress.Invoke(progress);
        }
        co_await Scheduler::NextFrame();
    }
}

Task<> AssetManager::DownloadLocations(LocationList locations) {
    // The lambda holds its own copy of the list, because it runs after the size query, when this
    // function has returned and its parameter is gone.
    return Download(Platform().GetDownloadSizeAsync(locations),
                    [locations] { return Platform().DownloadDependenciesAsync(locations, false); });
}

Task<> AssetManager::DownloadKeys(std::vector<AssetKey> keys) {
    return Download(Platform().GetDownloadSizeAsync(keys),
                    [keys] { return Platform().DownloadDependenciesAsync(keys, false); });
}

Task<bool> AssetManager::AddressablesCheckForUpdate() {
    // A found catalog does not cut the check short: the gathering and the size query still run and
    // raise their events. No catalogs and a size of 10 bytes give true; no catalogs and 0 bytes
    // give false.
    bool answer = !(co_await AddressablesCheckForCatalogUpdates()).empty();
    LocationList locations = co_await GatherLocationsForRemoteRetrieval(LocationsPerFrame, false);
    const std::int64_t size = co_await GetDownloadSize(std::move(locations));
    co_return answer || size > 0;
}

Task<std::int64_t> AssetManager::AddressablesGetDownloadSizeInBytesForAllLocations() {
    LocationList locations = co_await GatherLocationsForRemoteRetrieval(LocationsPerFrame, false);
    co_return co_await GetDownloadSize(std::move(locations));
}

Task<> AssetManager::AddressablesPerformUpdate() {
    // Catalogs come first because the gathering walks the platform's locators, and the download
    // takes its list from the gathering. Changing the order would fetch for the locators as they
    // were before the update.
    std::vector<std::string> catalogs = co_await AddressablesCheckForCatalogUpdates();
    if (!catalogs.empty()) {
        auto update = std::make_shared<Task<std::vector<std::shared_ptr<const ContentLocator>>>>(
            AddressablesUpdateCatalogs(catalogs, false));
        // The member publishes the task, while the local pointer keeps it alive through the wait
        // even if the member is reset or replaced.
        CatalogUpdateTask = update;
        co_await *update;
    }
    auto gathering =
        std::make_shared<Task<LocationList>>(GatherLocationsForRemoteRetrieval(LocationsPerFrame, false));
    LocationsTask = gathering;
    LocationList locations = co_await *gathering;
    auto download = std::make_shared<Task<>>(DownloadLocations(std::move(locations)));
    DownloadTask = download;
    co_await *download;
    CatalogUpdateTask.reset();
    LocationsTask.reset();
    DownloadTask.reset();
}

bool AssetManager::IsDownloadTaskRunning() const {
    if (CatalogUpdateTask) {
        return !CatalogUpdateTask->IsCompleted();
    }
    if (DownloadTask) {
        return !DownloadTask->IsCompleted();
    }
    if (LocationsTask) {
        return !LocationsTask->IsCompleted();
    }
    return false;
}

void AssetManager::RegisterRemoteContentError(const std::string& remoteBaseUrl) {
    if (!_developmentBuild) {
        return;
    }
    RemoteContentCheckErrors.clear();
    // The transform only records: it returns each id unchanged. The rfind at position 0 is a
    // prefix test, so ids beginning with "https" match too. The lambda captures this manager,
    // which must outlive the transform or remove it with UnregisterRemoteContentError.
    Platform().SetInternalIdTransform([this](const ContentLocation& location) {
        if (location.InternalId.rfind("http", 0) == 0) {
            RemoteContentCheckErrors.push_back(location.InternalId);
        }
        return location.InternalId;
    });
}

void AssetManager::UnregisterRemoteContentError() {
    if (!_developmentBuild) {
        return;
    }
    // Removed before the list is cleared, so the transform no longer adds to it.
    Platform().SetInternalIdTransform(nullptr);
    RemoteContentCheckErrors.clear();
}

Task<> AssetManager::ClearBundleCache(std::vector<std::string> catalogIds) {
    OperationHandle clean = Platform().CleanBundleCache();
    co_await clean.ToTask();
    clean.Release();
    co_await Scheduler::NextFrame();
}

Task<> AssetManager::ClearAllCaching() {
    Platform().ClearCache();
    co_await Scheduler::NextFrame();
}

Task<> AssetManager::ClearDependancyCacheForAsset(AssetKey key) {
    // The clearing is not awaited: the task ends a frame later whether or not it has finished, and
    // the handle releases itself.
    Platform().ClearDependencyCacheAsync(key).ReleaseWhenDone();
    co_await Scheduler::NextFrame();
}

// For example, 1,234,567 bytes are about 1.1774, scaled to 117.74, rounded to 118 and returned as
// 1.18. A tie such as 131,072 bytes, 0.125 exactly, becomes 12.5, then 12, and returns 0.12.
double AssetManager::BytesToMegabytes(std::int64_t bytes) {
    const float megabytes = static_cast<float>(bytes) / 1024.0f / 1024.0f;
    return std::nearbyint(static_cast<double>(megabytes) * 100.0) / 100.0;
}

Task<std::vector<AssetKey>> AssetManager::ListAllKeys() {
    throw std::logic_error(
        "Listing all keys is not implemented: the keys it would list are not all valid for loading. Do not "
        "use it.");
    // Never reached, but its presence makes this function a coroutine, so the exception travels in
    // the returned task instead of being thrown at the call.
    co_return std::vector<AssetKey>{};
}

}  // namespace orvo
