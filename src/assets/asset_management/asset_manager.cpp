#include "assets/asset_management/asset_manager.h"

#include "engine/core/log.h"

namespace orvo {

AssetManager::AssetManager(bool developmentBuild) : _developmentBuild(developmentBuild) {}

bool AssetManager::IsDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

int AssetManager::UsageCount(const AssetKey& key) const {
    auto found = _assetUsageCount.find(key);
    return found == _assetUsageCount.end() ? 0 : found->second;
}

void AssetManager::Deinitialize() {
    for (auto* handles : {&_pendingHandles, &_completedHandles, &_pendingDependencyHandles}) {
        for (auto& [key, handle] : *handles) {
            if (handle.IsValid()) {
                handle.Release();
            }
        }
    }
    _pendingHandles.clear();
    _completedHandles.clear();
    _pendingDependencyHandles.clear();
    _assetUsageCount.clear();
    ++_generation;
}

void AssetManager::ThrowIfAbandoned(const AssetKey& key, std::uint64_t generation) {
    if (_generation == generation) {
        return;
    }
    // Deinitialize released this load with every other and forgot its use: the waiter, whose screen may
    // still be up, sees a cancellation rather than a missing asset, and the use it gives back for it is
    // taken again here so that it cannot take a use of the same key loaded since.
    ++_assetUsageCount[key];
    throw OperationCancelled();
}

std::shared_ptr<void> AssetManager::ResultOf(const OperationHandle& handle, const AssetKey& key,
                                             const AssetType& type) const {
    std::shared_ptr<void> result = handle.ResultPointer();
    if (result && handle.ResultType() != type.cppType) {
        throw std::invalid_argument("The asset \"" + key.ToString() + "\" is loaded as another type than " +
                                    type.name + ".");
    }
    return result;
}

Task<std::shared_ptr<void>> AssetManager::LoadAsset(AssetKey assetName, AssetType type,
                                                    CancellationToken token) {
    // The use is taken before anything can wait or fail; see the interface on who gives it back.
    ++_assetUsageCount[assetName];
    const std::uint64_t generation = _generation;

    if (auto pending = _pendingHandles.find(assetName); pending != _pendingHandles.end()) {
        OperationHandle shared = pending->second;
        co_await shared.ToTask();
        ThrowIfAbandoned(assetName, generation);
        token.ThrowIfCancelled();
        if (!shared.IsValid()) {
            // Every use was given back while it loaded, and the load was released with the last one: the
            // waiters receive nothing rather than start a load that no use would hold.
            co_return nullptr;
        }
    }

    if (auto completed = _completedHandles.find(assetName); completed != _completedHandles.end()) {
        token.ThrowIfCancelled();
        if (completed->second.IsValid()) {
            co_return ResultOf(completed->second, assetName, type);
        }
        _completedHandles.erase(completed);
    }

    OperationHandle handle = Platform().LoadAssetAsync(assetName, type);
    handle.OnCompleted([this, assetName](const OperationHandle& done) { RecordLoadCompletion(assetName, done); });
    _pendingHandles[assetName] = handle;
    co_await handle.ToTask();
    ThrowIfAbandoned(assetName, generation);

    if (handle.IsValid()) {
        if (auto pending = _pendingHandles.find(assetName);
            pending != _pendingHandles.end() && pending->second == handle) {
            _pendingHandles.erase(pending);
        }
        token.ThrowIfCancelled();
        co_return ResultOf(handle, assetName, type);
    }
    token.ThrowIfCancelled();
    co_return nullptr;
}

void AssetManager::RecordLoadCompletion(const AssetKey& key, const OperationHandle& handle) {
    // A load is released only when its key's last use was given back (or by Deinitialize), its loader's use
    // with it: its late completion must neither take a newer loader's use nor replace the newer record.
    if (!handle.IsValid()) {
        return;
    }
    if (handle.Status() != OperationStatus::Succeeded) {
        UnloadAsset(key);  // the failed loader's use
        return;
    }
    if (UsageCount(key) >= 1) {
        _completedHandles[key] = handle;
    }
}

void AssetManager::UnloadAsset(const AssetKey& assetName) {
    auto count = _assetUsageCount.find(assetName);
    if (count == _assetUsageCount.end()) {
        return;
    }
    if (--count->second > 0) {
        return;
    }
    _assetUsageCount.erase(count);
    if (auto pending = _pendingHandles.find(assetName); pending != _pendingHandles.end()) {
        pending->second.Release();
        _pendingHandles.erase(pending);
    } else if (auto completed = _completedHandles.find(assetName); completed != _completedHandles.end()) {
        completed->second.Release();
        _completedHandles.erase(completed);
    }
}

Task<> AssetManager::LoadLabelsIntoMemory(std::vector<std::string> labels, AssetType type) {
    for (const std::string& label : labels) {
        OperationHandle query = Platform().LoadResourceLocationsAsync(label, type.name);
        co_await query.ToTask();
        if (query.Status() != OperationStatus::Succeeded) {
            query.Release();
            continue;
        }
        std::shared_ptr<LocationList> locations = query.ResultAs<LocationList>();
        std::vector<Task<std::shared_ptr<void>>> loads;
        if (locations) {
            for (const auto& location : *locations) {
                loads.push_back(LoadAsset(AssetKey(location->PrimaryKey), type, CancellationToken::None()));
            }
        }
        query.Release();
        co_await WhenAll(std::move(loads));
    }
}

Task<> AssetManager::UnloadLabelsFromMemory(std::vector<std::string> labels, AssetType type) {
    for (const std::string& label : labels) {
        OperationHandle query = Platform().LoadResourceLocationsAsync(label, type.name);
        co_await query.ToTask();
        if (query.Status() == OperationStatus::Succeeded) {
            if (std::shared_ptr<LocationList> locations = query.ResultAs<LocationList>()) {
                for (const auto& location : *locations) {
                    UnloadAsset(AssetKey(location->PrimaryKey));
                }
            }
        }
        query.Release();
    }
}

Task<LocationList> AssetManager::GetLocationsForLabel(std::string label, AssetType type) {
    OperationHandle query = Platform().LoadResourceLocationsAsync(label, type.name);
    co_await query.ToTask();
    LocationList answer;
    if (query.Status() == OperationStatus::Succeeded) {
        if (std::shared_ptr<LocationList> locations = query.ResultAs<LocationList>()) {
            answer = *locations;
        }
    }
    query.Release();
    co_return answer;
}

Task<> AssetManager::DownloadDependencies(std::string assetName) {
    const AssetKey key(assetName);
    if (_completedHandles.contains(key) || _pendingDependencyHandles.contains(key)) {
        co_return;
    }
    OperationHandle download = Platform().DownloadDependenciesAsync(key, false);
    _pendingDependencyHandles[key] = download;
    co_await download.ToTask();
    if (auto found = _pendingDependencyHandles.find(key);
        found != _pendingDependencyHandles.end() && found->second == download) {
        _pendingDependencyHandles.erase(found);
    }
    download.Release();
}

}  // namespace orvo
