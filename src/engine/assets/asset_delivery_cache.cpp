// The cache of downloaded bundles: where each is kept, what is missing, and its clean-up.
#include "engine/assets/asset_delivery_internal.h"
#include "engine/assets/catalog_file.h"
#include "engine/content/content.h"
#include "engine/core/scheduler.h"

namespace orvo {

using namespace delivery;

// ---- the bundle cache

std::filesystem::path AssetDelivery::BundleFile(const ContentLocation& bundle) const {
    // The version is part of the path, so one bundle listed by two catalog versions has two
    // separate files, and clearing one version never touches the other's copy.
    return VersionFolder(bundle.CatalogVersion) / "files" / bundle.Path;
}

// Local bundles count as cached without a look at the disk. For remote ones the presence of the
// file is the whole test, so nothing unchecked may be written under files/.
bool AssetDelivery::IsCached(const ContentLocation& bundle) const {
    // Only bundles checked against their version's catalog are ever placed in its folder.
    return !bundle.IsRemote() || std::filesystem::is_regular_file(BundleFile(bundle));
}

// Follows dependencies one level deep and keeps first-seen order. Duplicates are recognised by the
// address of the location object, not by path: three items sharing one bundle location give one
// entry.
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
    LocationList missing;
    for (const auto& bundle : Bundles(locations)) {
        if (!IsCached(*bundle)) {
            missing.push_back(bundle);
        }
    }
    return missing;
}

LocationList AssetDelivery::LocationsOfKeys(const std::vector<AssetKey>& keys) const {
    LocationList locations;
    for (const AssetKey& key : keys) {
        // Only string keys can be looked up in a locator; others are skipped without an error, so
        // a list of nothing else gives an empty result.
        if (!key.IsString()) {
            continue;
        }
        // Goes through Locators() rather than _catalogs, so that a pending update's catalog is
        // searched in place of the one in effect. Repeated locations are left in, since Bundles()
        // drops duplicates later.
        for (const auto& locator : Locators()) {
            for (const auto& location : locator->Locate(key.Text())) {
                locations.push_back(location);
            }
        }
    }
    return locations;
}

// ---- caches

void AssetDelivery::RemoveUnusedBundles() {
    std::set<std::string> used;
    if (auto active = RemoteCatalog()) {
        used.insert(active->version);
    }
    // A pending version must be kept as well, or the bundles already gathered for it would be
    // deleted before it can take effect.
    if (_pending) {
        used.insert(_pending->version);
    }
    KeepOnlyVersions(used);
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
    // Each version keeps its catalog: what it lacks now is fetched again when it is needed.
    bool cleared = true;
    std::error_code error;
    // With the error_code overload a missing versions folder gives an empty loop instead of an
    // exception, and the result stays true.
    for (const auto& entry : std::filesystem::directory_iterator(RemoteFolder() / "versions", error)) {
        std::error_code removed;
        std::filesystem::remove_all(entry.path() / "files", removed);
        // One folder that can't be removed makes the result false, but the remaining versions are
        // still cleared.
        cleared = cleared && !removed;
    }
    // The Content objects of remote catalogs were built over the files just removed, so they are
    // dropped. Local catalogs keep theirs.
    for (auto& catalog : _catalogs) {
        if (catalog->remote) {
            catalog->content.reset();
        }
    }
    if (_pending) {
        _pending->content.reset();
    }
    return cleared;
}

OperationHandle AssetDelivery::ClearDependencyCacheAsync(const AssetKey& key) {
    OperationHandle handle = OperationHandle::Create("dependency cache clean-up");
    CompleteNextFrame(handle, [this, key](const OperationHandle& done) {
        LocationList locations;
        for (const auto& catalog : _catalogs) {
            if (catalog->remote && key.IsString()) {
                for (const auto& location : catalog->locator->Locate(key.Text())) {
                    locations.push_back(location);
                }
            }
        }
        // A bundle that other keys also depend on goes too; their next load finds it missing and
        // downloads it again.
        for (const auto& bundle : Bundles(locations)) {
            std::error_code ignored;
            std::filesystem::remove(BundleFile(*bundle), ignored);
        }
        SucceedWith(done, true);
    });
    return handle;
}

}  // namespace orvo
