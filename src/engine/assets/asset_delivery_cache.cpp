// The cache of downloaded bundles: their index, what is missing, and its clean-up.
#include <nlohmann/json.hpp>

#include "engine/assets/asset_delivery_internal.h"
#include "engine/assets/catalog_file.h"
#include "engine/content/content.h"
#include "engine/core/scheduler.h"

namespace orvo {

using namespace delivery;

// ---- the bundle cache

std::filesystem::path AssetDelivery::BundleFile(const ContentLocation& bundle) const {
    return RemoteFolder() / "bundles" / bundle.Path;
}

std::map<std::string, std::string> AssetDelivery::CachedIndex() const {
    std::map<std::string, std::string> index;
    std::string text;
    if (!ReadText(RemoteFolder() / "bundles.json", text)) {
        return index;
    }
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return index;
    }
    for (const auto& [path, hash] : json.items()) {
        if (hash.is_string()) {
            index[path] = hash.get<std::string>();
        }
    }
    return index;
}

void AssetDelivery::StoreCachedIndex(const std::map<std::string, std::string>& index) const {
    const std::string text = nlohmann::json(index).dump(1);
    WriteFile(RemoteFolder() / "bundles.json", text.data(), text.size());
}

bool AssetDelivery::IsCached(const ContentLocation& bundle,
                             const std::map<std::string, std::string>& index) const {
    if (!bundle.IsRemote()) {
        return true;
    }
    auto found = index.find(bundle.Path);
    return found != index.end() && found->second == bundle.Hash &&
           std::filesystem::is_regular_file(BundleFile(bundle));
}

LocationList AssetDelivery::Bundles(const LocationList& locations) const {
    LocationList bundles;
    std::set<const ContentLocation*> seen;
    auto add = [&](const std::shared_ptr<const ContentLocation>& location) {
        if (location->ResourceType == BundleResourceType && seen.insert(location.get()).second) {
            bundles.push_back(location);
        }
    };
    for (const auto& location : locations) {
        add(location);
        for (const auto& dependency : location->Dependencies) {
            add(dependency);
        }
    }
    return bundles;
}

LocationList AssetDelivery::MissingBundles(const LocationList& locations) const {
    const auto index = CachedIndex();
    LocationList missing;
    for (const auto& bundle : Bundles(locations)) {
        if (!IsCached(*bundle, index)) {
            missing.push_back(bundle);
        }
    }
    return missing;
}

LocationList AssetDelivery::LocationsOfKeys(const std::vector<AssetKey>& keys) const {
    LocationList locations;
    for (const AssetKey& key : keys) {
        if (!key.IsString()) {
            continue;
        }
        for (const auto& catalog : _catalogs) {
            for (const auto& location : catalog->locator->Locate(key.Text())) {
                locations.push_back(location);
            }
        }
    }
    return locations;
}

// ---- caches

void AssetDelivery::RemoveUnusedBundles() {
    std::set<std::string> used;
    for (const auto& catalog : _catalogs) {
        if (catalog->remote) {
            for (const auto& bundle : catalog->bundles) {
                used.insert(bundle->Path);
            }
        }
    }
    auto index = CachedIndex();
    for (auto it = index.begin(); it != index.end();) {
        if (!used.contains(it->first) && IsSafeRelativePath(it->first)) {
            std::error_code ignored;
            std::filesystem::remove(RemoteFolder() / "bundles" / it->first, ignored);
            it = index.erase(it);
        } else {
            ++it;
        }
    }
    StoreCachedIndex(index);
}

OperationHandle AssetDelivery::CleanBundleCache() {
    OperationHandle handle = OperationHandle::Create("bundle cache clean-up");
    CompleteNextFrame(handle, [this](const OperationHandle& done) {
        try {
            RemoveUnusedBundles();
            SucceedWith(done, true);
        } catch (const std::exception&) {
            done.Fail(std::current_exception());
        }
    });
    return handle;
}

bool AssetDelivery::ClearCache() {
    if (_options.cacheFolder.empty()) {
        return true;
    }
    std::error_code error;
    std::filesystem::remove_all(RemoteFolder() / "bundles", error);
    std::filesystem::remove(RemoteFolder() / "bundles.json", error);
    for (auto& catalog : _catalogs) {
        if (catalog->remote) {
            catalog->content.reset();
        }
    }
    return !error;
}

OperationHandle AssetDelivery::ClearDependencyCacheAsync(const AssetKey& key) {
    OperationHandle handle = OperationHandle::Create("dependency cache clean-up");
    CompleteNextFrame(handle, [this, key](const OperationHandle& done) {
        auto index = CachedIndex();
        for (const auto& bundle : Bundles(LocationsOfKeys({key}))) {
            if (bundle->IsRemote() && index.erase(bundle->Path) > 0) {
                std::error_code ignored;
                std::filesystem::remove(BundleFile(*bundle), ignored);
            }
        }
        StoreCachedIndex(index);
        SucceedWith(done, true);
    });
    return handle;
}

}  // namespace orvo
