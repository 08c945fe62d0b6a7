// Remote catalogs: fetching, the catalog check and update, download sizes and downloads.
#include <limits>

#include "engine/assets/asset_delivery_internal.h"
#include "engine/assets/catalog_file.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"

namespace orvo {

using namespace delivery;

namespace {

/// Sizes of one catalog add up within 64 bits (its reader checks that); bundles of two versions at the
/// most stop at the largest count rather than wrap.
std::int64_t AddBytes(std::int64_t total, std::int64_t size) {
    // Compares against the room left instead of adding first, because a signed sum past the
    // maximum is undefined. This relies on a total of 0 or more: with 5 bytes of room, a size of 5
    // gives exactly the maximum and a size of 6 is clamped to it.
    return size > std::numeric_limits<std::int64_t>::max() - total ? std::numeric_limits<std::int64_t>::max()
                                                                   : total + size;
}

}  // namespace

// ---- fetching

Task<FetchResult> AssetDelivery::Fetch(std::string url, FetchLimits limits) {
    // With no client the caller gets an ordinary failed result, so it goes through the same error
    // path as a transfer that failed.
    if (_fetcher == nullptr) {
        co_return FetchResult{false, {}, "No HTTP client is installed to fetch " + url + "."};
    }
    TaskCompletionSource<FetchResult> source;
    // Finished fetches are dropped when the next one starts, not when they end, so the list holds
    // the running ones plus those that ended since the last call.
    std::erase_if(_fetches, [](const auto& fetch) { return fetch.IsCompleted(); });
    // Copies of the source stand for one fetch: this one lets StopTransfers end it, the callback's
    // copy delivers the answer, and the local one is awaited below.
    _fetches.push_back(source);
    _fetcher->Fetch(url, limits,
                    [source](FetchResult result) mutable { source.TrySetResult(std::move(result)); });
    co_return co_await source.GetTask();  // OperationCancelled when the transfers are stopped
}

void AssetDelivery::StopTransfers() {
    std::vector<TaskCompletionSource<FetchResult>> stopped;
    // The list is emptied before any fetch is ended, so a waiter that resumes during the loop and
    // calls Fetch again changes _fetches and not the vector being walked.
    stopped.swap(_fetches);
    for (auto& fetch : stopped) {
        // The fetcher's own answer, should it still come, finds the fetch over.
        fetch.TrySetException(std::make_exception_ptr(OperationCancelled()));
    }
}

// Fetches the bundles one after another and returns an empty string on success, or the message of
// the first failure. Bundles already placed by then are kept. Cancellation is not returned: it
// leaves the co_await as OperationCancelled, which RunDownload turns into a failed handle.
Task<std::string> AssetDelivery::DownloadBundles(LocationList bundles, OperationHandle progress) {
    // The delivery may be gone after any co_await, so this local weak copy is tested before a
    // member is touched again.
    std::weak_ptr<bool> alive = _alive;
    DownloadStatus status;
    // The total is summed before the first transfer, so that the percentage has a fixed
    // denominator.
    for (const auto& bundle : bundles) {
        status.TotalBytes = AddBytes(status.TotalBytes, bundle->Size);
    }
    for (const auto& bundle : bundles) {
        const std::string url = InternalIdOf(*bundle);
        FetchResult fetched = co_await Fetch(url, LimitsFor(static_cast<std::uint64_t>(bundle->Size)));
        if (alive.expired()) {
            co_return "The content delivery was shut down.";
        }
        // Tested before ok, so that a body refused for its length is reported as a mismatch with
        // the catalog and not as a failed transfer.
        if (fetched.bodyRefused) {
            co_return "The download of " + url + " does not match its catalog entry of " +
                std::to_string(bundle->Size) + " bytes: " + fetched.error;
        }
        if (!fetched.ok) {
            co_return "The download of " + url + " failed: " + fetched.error;
        }
        // A body shorter than its entry stays within the byte limit, so the exact size is compared
        // here. It comes before the hash, which is then computed only for a body of the right
        // length.
        if (static_cast<std::int64_t>(fetched.body.size()) != bundle->Size ||
            Sha256Hex(fetched.body.data(), fetched.body.size()) != bundle->Hash) {
            co_return "The download of " + url + " does not match its catalog entry (size or hash).";
        }
        // Only bytes that passed the check above may be placed, since SeedFromPresentBundles later
        // reuses cached bundles of the version in effect without hashing them again.
        try {
            PlaceFile(BundleFile(*bundle), fetched.body.data(), fetched.body.size());
        } catch (const std::exception& error) {
            co_return std::string(error.what());
        }
        status.DownloadedBytes = AddBytes(status.DownloadedBytes, bundle->Size);
        // Percent is a fraction from 0 to 1: with bundles of 30 and 70 bytes it is 0.3 after the
        // first and 1 after the second. A total of 0 bytes counts as 1 and avoids the division by
        // zero.
        status.Percent = status.TotalBytes > 0
                             ? static_cast<float>(static_cast<double>(status.DownloadedBytes) /
                                                  static_cast<double>(status.TotalBytes))
                             : 1.0f;
        progress.SetDownloadStatus(status);
    }
    // Reached with an empty bundle list too, so a pending update that is already whole can take
    // effect through a download that has nothing to fetch.
    try {
        CommitIfComplete();  // the pending update, when these were the last bundles it lacked
    } catch (const std::exception& error) {
        co_return "The update could not take effect: " + std::string(error.what());
    }
    // Set only after the commit, so that the progress does not report done for an update that
    // could not take effect.
    status.IsDone = true;
    status.Percent = 1;
    progress.SetDownloadStatus(status);
    co_return std::string();
}

// ---- remote catalogs

OperationHandle AssetDelivery::CheckForCatalogUpdates(bool autoRelease) {
    OperationHandle handle = OperationHandle::Create("catalog check");
    ReleaseWhenDone(handle, autoRelease);
    RunCatalogCheck(handle).Forget();
    return handle;
}

Task<> AssetDelivery::RunCatalogCheck(OperationHandle handle) {
    std::weak_ptr<bool> alive = _alive;
    // Even an outcome known at once, such as an empty address, arrives a frame later, when the
    // caller already holds its handle.
    co_await Scheduler::NextFrame();
    if (alive.expired()) {
        co_return;
    }
    // Without a remote address the check succeeds with nothing to update, whereas RunCatalogUpdate
    // fails in that state once it is given an id.
    if (_options.remoteCatalogUrl.empty()) {
        SucceedWith(handle, std::vector<std::string>{});
        co_return;
    }
    FetchResult fetched;
    try {
        fetched = co_await Fetch(_options.remoteCatalogUrl, LimitsFor(_options.maxCatalogBytes));
    } catch (const OperationCancelled&) {
        handle.Fail(std::current_exception());
        co_return;
    }
    if (alive.expired()) {
        co_return;
    }
    if (!fetched.ok) {
        FailWith(handle, "The catalog check of " + _options.remoteCatalogUrl + " failed: " + fetched.error);
        co_return;
    }
    try {
        CatalogFile file = ParseCatalogFile(TextOf(fetched.body), _options.remoteCatalogUrl);
        // Stays empty unless the hash differs; a check stages and installs nothing. The hash
        // compared is the field written inside the catalog, not the SHA-256 of its text that names
        // a version.
        std::vector<std::string> changed;
        std::shared_ptr<Catalog> current = RemoteCatalog();
        // With no remote version in effect the built-in content is what shows: a storage that serves
        // exactly that (the same build) has nothing new.
        if (current ? current->hash != file.hash : BuiltInCatalogLike(file) == nullptr) {
            changed.push_back(file.catalogId);
        }
        SucceedWith(handle, std::move(changed));
    } catch (const std::exception&) {
        handle.Fail(std::current_exception());
    }
}

OperationHandle AssetDelivery::UpdateCatalogs(const std::vector<std::string>& ids, bool autoCleanBundleCache,
                                              bool autoRelease) {
    OperationHandle handle = OperationHandle::Create("catalog update");
    ReleaseWhenDone(handle, autoRelease);
    RunCatalogUpdate(handle, ids, autoCleanBundleCache).Forget();
    return handle;
}

// The ids are taken by value because the coroutine runs on after UpdateCatalogs has returned and
// the caller's vector may be gone.
Task<> AssetDelivery::RunCatalogUpdate(OperationHandle handle, std::vector<std::string> ids, bool clean) {
    std::weak_ptr<bool> alive = _alive;
    co_await Scheduler::NextFrame();
    if (alive.expired()) {
        co_return;
    }
    std::vector<std::shared_ptr<const ContentLocator>> updated;
    if (ids.empty()) {
        SucceedWith(handle, updated);
        co_return;
    }
    if (_options.remoteCatalogUrl.empty()) {
        FailWith(handle, "No remote catalog is configured to update " + ids.front() + " from.");
        co_return;
    }
    FetchResult fetched;
    try {
        fetched = co_await Fetch(_options.remoteCatalogUrl, LimitsFor(_options.maxCatalogBytes));
    } catch (const OperationCancelled&) {
        handle.Fail(std::current_exception());  // its waiters end too: nothing is left suspended
        co_return;
    }
    if (alive.expired()) {
        co_return;
    }
    if (!fetched.ok) {
        FailWith(handle,
                 "The catalog update from " + _options.remoteCatalogUrl + " failed: " + fetched.error);
        co_return;
    }
    try {
        const std::string text = TextOf(fetched.body);
        CatalogFile file = ParseCatalogFile(text, _options.remoteCatalogUrl);
        // The ids are all checked before Stage runs, so one unknown id fails the whole update
        // while the disk and the pending version are still untouched.
        for (const std::string& id : ids) {
            if (id != file.catalogId) {
                throw ContentOperationError("No remote catalog has the id " + id + ".");
            }
        }
        // The version is the SHA-256 of the fetched bytes, so LoadCachedRemoteCatalog can hash the
        // stored file after a restart and compare it with the version's name.
        Stage(file, text, Sha256Hex(fetched.body.data(), fetched.body.size()));
        if (clean) {
            RemoveUnusedBundles();
        }
        // A pending catalog remains only while bundles are lacking. Otherwise Stage has installed
        // the new version or found it already in effect, so a remote catalog exists to take the
        // locator from.
        updated.push_back(_pending ? _pending->locator : RemoteCatalog()->locator);
        SucceedWith(handle, std::move(updated));
    } catch (const std::exception&) {
        handle.Fail(std::current_exception());
    }
}

// ---- download size and downloads

OperationHandle AssetDelivery::GetDownloadSizeAsync(const LocationList& locations) {
    OperationHandle handle = OperationHandle::Create("download size");
    std::int64_t size = 0;
    // The size is taken at the time of the call and counts only the bundles still missing, so it
    // is 0 when there are none; just the completion waits for the next frame.
    for (const auto& bundle : MissingBundles(locations)) {
        size = AddBytes(size, bundle->Size);
    }
    CompleteNextFrame(handle, [size](const OperationHandle& done) { SucceedWith(done, size); });
    return handle;
}

OperationHandle AssetDelivery::GetDownloadSizeAsync(const std::vector<AssetKey>& keys) {
    return GetDownloadSizeAsync(LocationsOfKeys(keys));
}

OperationHandle AssetDelivery::DownloadDependenciesAsync(const LocationList& locations, bool autoRelease) {
    OperationHandle handle = OperationHandle::Create("download");
    ReleaseWhenDone(handle, autoRelease);
    // The missing bundles are worked out now, in the caller's frame, and the list is handed to the
    // coroutine by value.
    RunDownload(handle, MissingBundles(locations)).Forget();
    return handle;
}

OperationHandle AssetDelivery::DownloadDependenciesAsync(const std::vector<AssetKey>& keys,
                                                         bool autoRelease) {
    return DownloadDependenciesAsync(LocationsOfKeys(keys), autoRelease);
}

OperationHandle AssetDelivery::DownloadDependenciesAsync(const AssetKey& key, bool autoRelease) {
    return DownloadDependenciesAsync(std::vector<AssetKey>{key}, autoRelease);
}

Task<> AssetDelivery::RunDownload(OperationHandle handle, LocationList bundles) {
    std::weak_ptr<bool> alive = _alive;
    co_await Scheduler::NextFrame();
    if (alive.expired()) {
        co_return;
    }
    std::string error;
    try {
        error = co_await DownloadBundles(bundles, handle);
    } catch (const OperationCancelled&) {
        handle.Fail(std::current_exception());
        co_return;
    }
    if (alive.expired()) {
        co_return;
    }
    // An empty text is DownloadBundles' sign of success. The operation has no result, hence the
    // null value typed as void.
    if (error.empty()) {
        handle.Succeed(nullptr, typeid(void));
    } else {
        Log::Error(LogCategory, "{}", error);
        FailWith(handle, error);
    }
}

}  // namespace orvo
