// The content delivery platform: catalogs of keys, labels and bundles; loads by key and type with handles;
// content scenes; remote catalogs checked, updated and downloaded over HTTP into a cache.
//
// The local catalog is catalog.json in the content folder (written by tools/content_catalog.py). A remote
// catalog is fetched from an address; its relative internal ids resolve against that address, so its items
// are remote, and their bundles are downloaded into <cache>/remote/ before they load. Every operation
// completes on the main thread at a later frame, never inside the call that starts it.
//
// Updates are transactional. Each version of the remote catalog has a folder of its own,
// <cache>/remote/versions/<SHA-256 of the catalog file>/, holding the catalog and, below files/, only bundles
// checked against it (written through <cache>/remote/tmp/ and renamed into place). A new catalog is staged
// there and takes effect only once every bundle it lists is present; then current.json, replaced in one
// rename, names it. A kill at any moment leaves the previous version whole, and a catalog rolled back on the
// server finds its own folder, never bytes checked against another version.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset_key.h"
#include "engine/assets/asset_type.h"
#include "engine/assets/content_fetcher.h"
#include "engine/assets/content_location.h"
#include "engine/assets/operation_handle.h"
#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/scene/scene_manager.h"

namespace orvo {

class Content;
struct CatalogFile;
class Scene;

/// The result of a content scene load.
struct SceneInstance {
    Ref<orvo::Scene> Scene;
};

/// What a loader gets: the location, the file on disk, and the content it belongs to.
struct LoadContext {
    const ContentLocation& location;
    std::filesystem::path file;
    Content& content;
};
/// Builds the asset of one location; throws to fail the load (the message names the file).
using AssetLoader = std::function<std::shared_ptr<void>(const LoadContext&)>;

class AssetDelivery {
public:
    struct Options {
        /// The folder of the local catalog; none: no local catalog.
        std::optional<std::filesystem::path> localContent;
        /// Where downloaded bundles and updated catalogs are kept.
        std::filesystem::path cacheFolder;
        /// The address of a remote catalog.json, if any.
        std::string remoteCatalogUrl;
        /// The largest remote catalog taken, in bytes; a bundle may be as large as its catalog says.
        std::uint64_t maxCatalogBytes = 32 * 1024 * 1024;
        /// A transfer fails after this long without a byte.
        double stallSeconds = 30;
        /// A transfer may take baseSeconds plus its size at minimumBytesPerSecond, so that a slow but live
        /// download of a large bundle finishes.
        double baseSeconds = 60;
        double minimumBytesPerSecond = 16 * 1024;
    };

    explicit AssetDelivery(Options options);
    ~AssetDelivery();
    AssetDelivery(const AssetDelivery&) = delete;
    AssetDelivery& operator=(const AssetDelivery&) = delete;

    /// The process's platform: the content folder's catalog, the player's cache folder, and the remote
    /// catalog of ORVO_CONTENT_URL when set. Tests inject their own.
    static AssetDelivery& Main();
    static void SetMain(AssetDelivery* delivery);
    /// What Main() is made with on first use (the player's cache folder, the content's address).
    static void SetDefaultOptionsProvider(std::function<Options()> provider);

    /// Installs the loader of a catalog type name ("Texture2D"); later modules add theirs at load time.
    static void RegisterLoader(const std::string& typeName, AssetLoader loader);
    /// The HTTP client remote catalogs use (not owned; null: remote operations fail with a clear error).
    static void SetDefaultFetcher(ContentFetcher* fetcher);
    void SetFetcher(ContentFetcher* fetcher) { _fetcher = fetcher; }

    // Loading
    /// Loads the item of `key` and `type`. A key that no catalog holds fails the handle with an error naming
    /// the key; it is never turned into a path.
    OperationHandle LoadAssetAsync(const AssetKey& key, const AssetType& type);
    /// Succeeds with the LocationList of the label's items of `type` (empty for an unknown label).
    OperationHandle LoadResourceLocationsAsync(const std::string& label, const std::string& type);
    /// Loads the content scene `key`. With releaseOnUnload, unloading the scene by any route releases the
    /// handle. `priority` orders nothing here.
    OperationHandle LoadSceneAsync(const AssetKey& key, LoadSceneMode mode, bool activateOnLoad = true,
                                   int priority = 100, bool releaseOnUnload = true);
    /// Unloads the scene a scene handle loaded; with autoRelease the returned handle releases itself.
    OperationHandle UnloadSceneAsync(const OperationHandle& sceneHandle, bool unloadEmbeddedObjects = true,
                                     bool autoRelease = true);

    // Catalogs
    /// The loaded catalogs; while an update is pending, its new remote catalog stands in for the one in
    /// effect, so that gathering and downloading fetch what the update needs.
    std::vector<std::shared_ptr<const ContentLocator>> Locators() const;
    /// Succeeds with a vector<string> of the ids of the remote catalogs that changed since loaded.
    OperationHandle CheckForCatalogUpdates(bool autoRelease = false);
    /// Replaces the catalogs `ids` with their remote versions and keeps them in the cache; succeeds with a
    /// vector of the new locators. autoCleanBundleCache drops cached bundles no catalog uses any more.
    OperationHandle UpdateCatalogs(const std::vector<std::string>& ids, bool autoCleanBundleCache,
                                   bool autoRelease = true);

    // Downloads
    /// Succeeds with the number of bytes (int64_t) still to fetch for these locations and their dependencies.
    OperationHandle GetDownloadSizeAsync(const LocationList& locations);
    OperationHandle GetDownloadSizeAsync(const std::vector<AssetKey>& keys);
    /// Fetches the missing bundles of these locations, reporting DownloadStatus as they arrive.
    OperationHandle DownloadDependenciesAsync(const LocationList& locations, bool autoRelease = false);
    OperationHandle DownloadDependenciesAsync(const std::vector<AssetKey>& keys, bool autoRelease = false);
    OperationHandle DownloadDependenciesAsync(const AssetKey& key, bool autoRelease = false);

    // Caches
    /// Removes cached bundles that no loaded catalog uses.
    OperationHandle CleanBundleCache();
    /// Removes every downloaded bundle.
    bool ClearCache();
    OperationHandle ClearDependencyCacheAsync(const AssetKey& key);

    /// Every location's internal id passes through `hook` before it is used; null removes it.
    void SetInternalIdTransform(std::function<std::string(const ContentLocation&)> hook);

    /// Platform loads started, over the delivery's life, per key (a test and a benchmark aid).
    int LoadCount(const AssetKey& key) const;

    /// Where the versions of the remote catalog and their bundles are kept.
    std::filesystem::path RemoteFolder() const;
    /// The address of the remote catalog; empty when there is none.
    const std::string& RemoteCatalogUrl() const { return _options.remoteCatalogUrl; }
    /// Takes the remote catalog from `url` from now on: the catalog of the old address leaves, and the
    /// version of the new one kept in the cache, if any, takes effect. False when it is the address already.
    /// Throws ContentOperationError while an update of the old address waits for its bundles.
    bool PointRemoteCatalogAt(const std::string& url);
    /// Ends every transfer in flight at once (the application quits): the operations waiting on them fail
    /// with OperationCancelled, so that nothing stays suspended on an answer that never comes. Later
    /// operations fetch as before. The application's quit calls it.
    void StopTransfers();

    struct Catalog;

private:
    std::shared_ptr<Catalog> FindCatalog(const ContentLocation& location) const;
    std::shared_ptr<const ContentLocation> Locate(const AssetKey& key, const std::string& type) const;
    LocationList LocationsOfKeys(const std::vector<AssetKey>& keys) const;
    /// The bundles of these locations and of their dependencies, each once.
    LocationList Bundles(const LocationList& locations) const;
    LocationList MissingBundles(const LocationList& locations) const;
    bool IsCached(const ContentLocation& bundle) const;
    std::filesystem::path BundleFile(const ContentLocation& bundle) const;
    std::string InternalIdOf(const ContentLocation& location) const;
    void LoadLocalCatalog();

    // Versions of the remote catalog on disk
    std::filesystem::path VersionFolder(const std::string& version) const;
    std::shared_ptr<Catalog> RemoteCatalog() const;  // the one in effect, or null
    /// The built-in catalog of this id and hash: the content the application ships with, or null.
    std::shared_ptr<Catalog> BuiltInCatalogLike(const CatalogFile& file) const;
    /// Puts into a staged version the bundles it shares (by hash) with the version in effect and with the
    /// built-in content, each checked against its catalog entry first.
    void SeedFromPresentBundles(const Catalog& staged) const;
    void LoadCachedRemoteCatalog();
    std::shared_ptr<Catalog> MakeRemoteCatalog(const CatalogFile& file, const std::string& version) const;
    void InstallRemote(std::shared_ptr<Catalog> catalog);
    /// Makes the fetched catalog `text` pending, with whatever bundles it shares with the version in effect,
    /// and commits it when nothing is missing.
    void Stage(const CatalogFile& file, const std::string& text, const std::string& version);
    bool IsComplete(const Catalog& catalog) const;
    void CommitIfComplete();
    /// Removes the folders of every other version.
    void KeepOnlyVersions(const std::set<std::string>& kept) const;
    /// Writes bytes to `target` through a temporary of the cache's own, never beside a bundle.
    void PlaceFile(const std::filesystem::path& target, const void* bytes, std::size_t size) const;
    FetchLimits LimitsFor(std::uint64_t size) const;
    void RemoveUnusedBundles();
    Content& ContentOf(const ContentLocation& location);
    void CompleteNextFrame(OperationHandle handle, std::function<void(const OperationHandle&)> complete);

    Task<> RunLoad(OperationHandle handle, AssetKey key, AssetType type);
    Task<> RunSceneLoad(OperationHandle handle, AssetKey key, LoadSceneMode mode, bool releaseOnUnload);
    Task<> RunCatalogCheck(OperationHandle handle);
    Task<> RunCatalogUpdate(OperationHandle handle, std::vector<std::string> ids, bool clean);
    Task<> RunDownload(OperationHandle handle, LocationList bundles);
    Task<FetchResult> Fetch(std::string url, FetchLimits limits);
    /// Fetches, checks and stores each bundle, reporting progress on `progress`; the error text, or empty.
    Task<std::string> DownloadBundles(LocationList bundles, OperationHandle progress);
    /// Downloads the bundles `location` still lacks. False when the download failed (`handle` has then failed
    /// with the reason) or the platform went away meanwhile; the caller then stops without touching it.
    Task<bool> FetchMissingBundles(std::shared_ptr<const ContentLocation> location, AssetKey key,
                                   OperationHandle handle);

    Options _options;
    ContentFetcher* _fetcher = nullptr;
    std::vector<std::shared_ptr<Catalog>> _catalogs;  // in effect, the remote catalog first
    std::shared_ptr<Catalog> _pending;                // a remote version still lacking bundles
    std::function<std::string(const ContentLocation&)> _internalIdHook;
    std::map<AssetKey, int> _loadCounts;
    std::map<const Scene*, Disposable> _sceneReleases;
    std::vector<TaskCompletionSource<FetchResult>> _fetches;  // in flight (completed ones pruned lazily)
    Disposable _quitting;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace orvo
