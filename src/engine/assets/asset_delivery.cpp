#include "engine/assets/asset_delivery.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/catalog_file.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene.h"

namespace orvo {

namespace {

constexpr const char* LogCategory = "Assets";

AssetDelivery* g_injected = nullptr;
ContentFetcher* g_defaultFetcher = nullptr;

std::map<std::string, AssetLoader>& Loaders() {
    static std::map<std::string, AssetLoader> loaders;
    return loaders;
}

std::function<AssetDelivery::Options()>& OptionsProvider() {
    static std::function<AssetDelivery::Options()> provider;
    return provider;
}

std::string WithoutExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path
                                                                                   : path.substr(0, dot);
}

std::shared_ptr<void> LoadTemplate(const LoadContext& context) {
    return context.content.BuildTemplate(WithoutExtension(context.location.Path));
}

std::shared_ptr<void> LoadSettingsAsset(const LoadContext& context, const TypeInfo& type) {
    std::string path = WithoutExtension(context.location.Path);
    if (path.rfind("settings/", 0) == 0) {
        path = path.substr(9);
    }
    std::shared_ptr<void> asset = context.content.LoadSettings(path, type);
    if (!asset) {
        throw ContentOperationError("The settings asset " + context.file.string() + " is missing.");
    }
    return asset;
}

bool ReadText(const std::filesystem::path& path, std::string& text) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return false;
    }
    std::ostringstream buffer;
    buffer << stream.rdbuf();
    text = buffer.str();
    return true;
}

/// Replaces the file with these bytes through a temporary beside it, so a crash leaves old or new content.
void WriteFile(const std::filesystem::path& path, const void* bytes, std::size_t size) {
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        if (!stream) {
            throw ContentOperationError("Could not write " + temporary.string() + ".");
        }
    }
    std::filesystem::rename(temporary, path);
}

std::string TextOf(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string FolderOfUrl(const std::string& url) {
    const std::size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(0, slash);
}

template <typename T>
void SucceedWith(const OperationHandle& handle, T value) {
    handle.Succeed(std::make_shared<T>(std::move(value)));
}

void FailWith(const OperationHandle& handle, const std::string& message) {
    handle.Fail(std::make_exception_ptr(ContentOperationError(message)));
}

void ReleaseWhenDone(const OperationHandle& handle, bool autoRelease) {
    if (autoRelease) {
        handle.ReleaseWhenDone();
    }
}

}  // namespace

struct AssetDelivery::Catalog {
    std::string id;
    std::string hash;
    bool remote = false;
    std::string base;                // folder or address the relative ids resolve against
    std::filesystem::path loadRoot;  // where its files are read from
    std::shared_ptr<ContentLocator> locator;
    std::vector<std::shared_ptr<ContentLocation>> bundles;
    std::unique_ptr<Content> content;
};

namespace {

std::shared_ptr<ContentLocation> MakeLocation(const std::string& key, const std::string& path,
                                              const std::string& type, const std::string& catalogId,
                                              const std::string& base, bool remote) {
    auto location = std::make_shared<ContentLocation>();
    location->PrimaryKey = key;
    location->Path = path;
    location->ResourceType = type;
    location->CatalogId = catalogId;
    location->InternalId = remote ? base + "/" + path : path;
    return location;
}

}  // namespace

static std::shared_ptr<AssetDelivery::Catalog> BuildCatalog(const CatalogFile& file, const std::string& base,
                                                            bool remote, std::filesystem::path loadRoot);

AssetDelivery::AssetDelivery(Options options) : _options(std::move(options)), _fetcher(g_defaultFetcher) {
    LoadLocalCatalog();
    LoadCachedRemoteCatalog();
}

AssetDelivery::~AssetDelivery() {
    *_alive = false;
}

AssetDelivery& AssetDelivery::Main() {
    if (g_injected != nullptr) {
        return *g_injected;
    }
    static AssetDelivery own([] {
        if (OptionsProvider()) {
            return OptionsProvider()();
        }
        Options options;
        options.localContent = Content::DefaultRoot();
        return options;
    }());
    return own;
}

void AssetDelivery::SetMain(AssetDelivery* delivery) {
    g_injected = delivery;
}

void AssetDelivery::SetDefaultOptionsProvider(std::function<Options()> provider) {
    OptionsProvider() = std::move(provider);
}

void AssetDelivery::RegisterLoader(const std::string& typeName, AssetLoader loader) {
    Loaders()[typeName] = std::move(loader);
}

void AssetDelivery::SetDefaultFetcher(ContentFetcher* fetcher) {
    g_defaultFetcher = fetcher;
}

// ---- catalogs

std::shared_ptr<AssetDelivery::Catalog> BuildCatalog(const CatalogFile& file, const std::string& base,
                                                     bool remote, std::filesystem::path loadRoot) {
    auto catalog = std::make_shared<AssetDelivery::Catalog>();
    catalog->id = file.catalogId;
    catalog->hash = file.hash;
    catalog->remote = remote;
    catalog->base = base;
    catalog->loadRoot = std::move(loadRoot);
    std::map<std::string, std::shared_ptr<ContentLocation>> bundles;
    for (const CatalogFileBundle& entry : file.bundles) {
        auto bundle = MakeLocation(entry.path, entry.path, BundleResourceType, file.catalogId, base, remote);
        bundle->Size = entry.size;
        bundle->Hash = entry.hash;
        bundles[entry.path] = bundle;
        catalog->bundles.push_back(bundle);
    }
    std::map<std::string, LocationList> locations;
    for (const CatalogFileEntry& entry : file.entries) {
        auto location = MakeLocation(entry.key, entry.path, entry.type, file.catalogId, base, remote);
        location->Labels = entry.labels;
        for (const std::string& dependency : entry.dependencies) {
            location->Dependencies.push_back(bundles.at(dependency));
        }
        locations[entry.key].push_back(location);
    }
    catalog->locator =
        std::make_shared<ContentLocator>(file.catalogId, file.hash, std::move(locations), base);
    return catalog;
}

void AssetDelivery::LoadLocalCatalog() {
    if (!_options.localContent) {
        return;
    }
    const std::filesystem::path file = *_options.localContent / "catalog.json";
    std::string text;
    if (!ReadText(file, text)) {
        Log::Warning(LogCategory, "No content catalog at {}: nothing can be loaded by key from there.",
                     file.string());
        return;
    }
    try {
        _catalogs.push_back(BuildCatalog(ParseCatalogFile(text, file.string()),
                                         _options.localContent->string(), false, *_options.localContent));
    } catch (const ContentOperationError& error) {
        Log::Error(LogCategory, "{}", error.what());
    }
}

std::filesystem::path AssetDelivery::RemoteFolder() const {
    return _options.cacheFolder / "remote";
}

void AssetDelivery::LoadCachedRemoteCatalog() {
    if (_options.remoteCatalogUrl.empty() || _options.cacheFolder.empty()) {
        return;
    }
    std::string source;
    std::string text;
    if (!ReadText(RemoteFolder() / "source.txt", source) || source != _options.remoteCatalogUrl ||
        !ReadText(RemoteFolder() / "catalog.json", text)) {
        return;
    }
    try {
        InstallRemote(ParseCatalogFile(text, (RemoteFolder() / "catalog.json").string()));
    } catch (const ContentOperationError& error) {
        Log::Warning(LogCategory, "The cached remote catalog is dropped: {}", error.what());
    }
}

void AssetDelivery::InstallRemote(const CatalogFile& file) {
    auto catalog =
        BuildCatalog(file, FolderOfUrl(_options.remoteCatalogUrl), true, RemoteFolder() / "bundles");
    std::erase_if(_catalogs, [](const auto& existing) { return existing->remote; });
    _catalogs.insert(_catalogs.begin(), catalog);  // remote content takes precedence over the local
}

std::vector<std::shared_ptr<const ContentLocator>> AssetDelivery::Locators() const {
    std::vector<std::shared_ptr<const ContentLocator>> locators;
    for (const auto& catalog : _catalogs) {
        locators.push_back(catalog->locator);
    }
    return locators;
}

std::shared_ptr<AssetDelivery::Catalog> AssetDelivery::FindCatalog(const ContentLocation& location) const {
    // The local and the remote catalog may carry one id (the same build served): the location's origin tells.
    for (const auto& catalog : _catalogs) {
        if (catalog->id == location.CatalogId && catalog->remote == location.IsRemote()) {
            return catalog;
        }
    }
    return nullptr;
}

std::shared_ptr<const ContentLocation> AssetDelivery::Locate(const AssetKey& key,
                                                             const std::string& type) const {
    if (!key.IsString()) {
        return nullptr;
    }
    for (const auto& catalog : _catalogs) {
        LocationList found = catalog->locator->Locate(key.Text(), type);
        if (!found.empty()) {
            return found.front();
        }
    }
    return nullptr;
}

Content& AssetDelivery::ContentOf(const ContentLocation& location) {
    auto catalog = FindCatalog(location);
    if (!catalog) {
        throw ContentOperationError("The catalog " + location.CatalogId + " is no longer loaded.");
    }
    if (!catalog->content) {
        catalog->content = std::make_unique<Content>(catalog->loadRoot);
        catalog->content->LoadLayers();
    }
    return *catalog->content;
}

std::string AssetDelivery::InternalIdOf(const ContentLocation& location) const {
    return _internalIdHook ? _internalIdHook(location) : location.InternalId;
}

void AssetDelivery::SetInternalIdTransform(std::function<std::string(const ContentLocation&)> hook) {
    _internalIdHook = std::move(hook);
}

int AssetDelivery::LoadCount(const AssetKey& key) const {
    auto found = _loadCounts.find(key);
    return found == _loadCounts.end() ? 0 : found->second;
}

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

// ---- fetching

Task<FetchResult> AssetDelivery::Fetch(std::string url) {
    if (_fetcher == nullptr) {
        co_return FetchResult{false, {}, "No HTTP client is installed to fetch " + url + "."};
    }
    TaskCompletionSource<FetchResult> source;
    _fetcher->Fetch(url, [source](FetchResult result) mutable { source.TrySetResult(std::move(result)); });
    co_return co_await source.GetTask();
}

Task<std::string> AssetDelivery::DownloadBundles(LocationList bundles, OperationHandle progress) {
    std::weak_ptr<bool> alive = _alive;
    DownloadStatus status;
    for (const auto& bundle : bundles) {
        status.TotalBytes += bundle->Size;
    }
    for (const auto& bundle : bundles) {
        const std::string url = InternalIdOf(*bundle);
        FetchResult fetched = co_await Fetch(url);
        if (alive.expired()) {
            co_return "The content delivery was shut down.";
        }
        if (!fetched.ok) {
            co_return "The download of " + url + " failed: " + fetched.error;
        }
        if (static_cast<std::int64_t>(fetched.body.size()) != bundle->Size ||
            Sha256Hex(fetched.body.data(), fetched.body.size()) != bundle->Hash) {
            co_return "The download of " + url + " does not match its catalog entry (size or hash).";
        }
        try {
            WriteFile(BundleFile(*bundle), fetched.body.data(), fetched.body.size());
            auto index = CachedIndex();
            index[bundle->Path] = bundle->Hash;
            StoreCachedIndex(index);
        } catch (const std::exception& error) {
            co_return std::string(error.what());
        }
        status.DownloadedBytes += bundle->Size;
        status.Percent = status.TotalBytes > 0
                             ? static_cast<float>(static_cast<double>(status.DownloadedBytes) /
                                                  static_cast<double>(status.TotalBytes))
                             : 1.0f;
        progress.SetDownloadStatus(status);
    }
    status.IsDone = true;
    status.Percent = 1;
    progress.SetDownloadStatus(status);
    co_return std::string();
}

// ---- loading

OperationHandle AssetDelivery::LoadAssetAsync(const AssetKey& key, const AssetType& type) {
    ++_loadCounts[key];
    OperationHandle handle = OperationHandle::Create(key.ToString());
    RunLoad(handle, key, type).Forget();
    return handle;
}

Task<bool> AssetDelivery::FetchMissingBundles(std::shared_ptr<const ContentLocation> location, AssetKey key,
                                              OperationHandle handle) {
    std::weak_ptr<bool> alive = _alive;
    InternalIdOf(*location);
    LocationList missing = MissingBundles({location});
    if (missing.empty()) {
        co_return true;
    }
    const std::string error = co_await DownloadBundles(missing, OperationHandle::Create(key.ToString()));
    if (alive.expired()) {
        co_return false;
    }
    if (!error.empty()) {
        Log::Error(LogCategory, "{}", error);
        FailWith(handle, error);
        co_return false;
    }
    co_return true;
}

Task<> AssetDelivery::RunLoad(OperationHandle handle, AssetKey key, AssetType type) {
    std::weak_ptr<bool> alive = _alive;
    co_await Scheduler::NextFrame();
    if (alive.expired()) {
        co_return;
    }
    std::shared_ptr<const ContentLocation> location = Locate(key, type.name);
    if (!location) {
        const std::string message =
            "No content of key \"" + key.ToString() + "\" and type " + type.name + " is in any catalog.";
        Log::Error(LogCategory, "{}", message);
        FailWith(handle, message);
        co_return;
    }
    if (!co_await FetchMissingBundles(location, key, handle)) {
        co_return;
    }
    try {
        Content& content = ContentOf(*location);
        LoadContext context{*location, content.Root() / location->Path, content};
        std::shared_ptr<void> asset;
        auto loader = Loaders().find(type.name);
        if (loader != Loaders().end()) {
            asset = loader->second(context);
        } else if (type.name == "SceneObject") {
            asset = LoadTemplate(context);
        } else if (const TypeInfo* registered = TypeRegistry::Get().Find(type.name)) {
            asset = LoadSettingsAsset(context, *registered);
        } else {
            throw ContentOperationError("No loader reads content of type " + type.name + " (key \"" +
                                        key.ToString() + "\").");
        }
        handle.Succeed(std::move(asset), type.cppType);
    } catch (const std::exception& error) {
        Log::Error(LogCategory, "The content \"{}\" could not be loaded: {}", key.ToString(), error.what());
        handle.Fail(std::current_exception());
    }
}

OperationHandle AssetDelivery::LoadResourceLocationsAsync(const std::string& label, const std::string& type) {
    OperationHandle handle = OperationHandle::Create(label);
    LocationList found;
    for (const auto& catalog : _catalogs) {
        for (const auto& [key, locations] : catalog->locator->Locations()) {
            for (const auto& location : locations) {
                const bool labelled = std::find(location->Labels.begin(), location->Labels.end(), label) !=
                                      location->Labels.end();
                // A key that an earlier catalog also holds is that catalog's.
                if (labelled && location->ResourceType == type && Locate(key, type) == location) {
                    found.push_back(location);
                }
            }
        }
    }
    CompleteNextFrame(handle,
                      [found = std::move(found)](const OperationHandle& done) { SucceedWith(done, found); });
    return handle;
}

void AssetDelivery::CompleteNextFrame(OperationHandle handle,
                                      std::function<void(const OperationHandle&)> complete) {
    [](OperationHandle handle, std::function<void(const OperationHandle&)> complete,
       std::weak_ptr<bool> alive) -> Task<> {
        co_await Scheduler::NextFrame();
        if (!alive.expired()) {
            complete(handle);
        }
    }(std::move(handle), std::move(complete), _alive)
                                         .Forget();
}

// ---- scenes

OperationHandle AssetDelivery::LoadSceneAsync(const AssetKey& key, LoadSceneMode mode, bool activateOnLoad,
                                              int priority, bool releaseOnUnload) {
    ++_loadCounts[key];
    OperationHandle handle = OperationHandle::Create(key.ToString());
    RunSceneLoad(handle, key, mode, releaseOnUnload).Forget();
    return handle;
}

Task<> AssetDelivery::RunSceneLoad(OperationHandle handle, AssetKey key, LoadSceneMode mode,
                                   bool releaseOnUnload) {
    std::weak_ptr<bool> alive = _alive;
    co_await Scheduler::NextFrame();
    if (alive.expired()) {
        co_return;
    }
    std::shared_ptr<const ContentLocation> location = Locate(key, "Scene");
    if (!location) {
        const std::string message = "No scene of key \"" + key.ToString() + "\" is in any catalog.";
        Log::Error(LogCategory, "{}", message);
        FailWith(handle, message);
        co_return;
    }
    if (!co_await FetchMissingBundles(location, key, handle)) {
        co_return;
    }
    try {
        Content& content = ContentOf(*location);
        std::vector<std::shared_ptr<SceneObject>> roots = content.BuildScene(WithoutExtension(
            location->Path.rfind("scenes/", 0) == 0 ? location->Path.substr(7) : location->Path));
        SceneManager& manager = SceneManager::Main();
        if (mode == LoadSceneMode::Single) {
            for (Scene* other : manager.Scenes()) {
                manager.UnloadScene(*other);
            }
        }
        Scene& scene = manager.CreateScene(location->PrimaryKey);
        for (auto& root : roots) {
            scene.AddRootObject(std::move(root));
        }
        if (mode == LoadSceneMode::Single) {
            manager.SetActiveScene(scene);
        }
        if (releaseOnUnload) {
            Scene* loaded = &scene;
            _sceneReleases[loaded] =
                manager.SceneUnloading.Subscribe([this, loaded, handle](Scene& unloading) {
                    if (&unloading == loaded) {
                        handle.Release();
                        _sceneReleases.erase(loaded);
                    }
                });
        }
        SucceedWith(handle, SceneInstance{Ref<Scene>(&scene)});
    } catch (const std::exception& error) {
        Log::Error(LogCategory, "The scene \"{}\" could not be loaded: {}", key.ToString(), error.what());
        handle.Fail(std::current_exception());
    }
}

OperationHandle AssetDelivery::UnloadSceneAsync(const OperationHandle& sceneHandle,
                                                bool unloadEmbeddedObjects, bool autoRelease) {
    OperationHandle handle = OperationHandle::Create("unload " + sceneHandle.Name());
    std::shared_ptr<SceneInstance> instance = sceneHandle.ResultAs<SceneInstance>();
    Ref<Scene> scene = instance ? instance->Scene : Ref<Scene>();
    if (scene != nullptr && scene->IsLoaded()) {
        scene->Manager().UnloadScene(*scene.Get());
    }
    ReleaseWhenDone(handle, autoRelease);
    // The scene's objects go at the end of a frame; the unload is done at the next frame start after that.
    [](OperationHandle done, Ref<Scene> gone) -> Task<> {
        co_await Scheduler::NextFrame();
        co_await Scheduler::Until([gone] { return gone == nullptr; });
        done.Succeed(nullptr, typeid(void));
    }(handle, scene)
                                                     .Forget();
    return handle;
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
    co_await Scheduler::NextFrame();
    if (alive.expired()) {
        co_return;
    }
    if (_options.remoteCatalogUrl.empty()) {
        SucceedWith(handle, std::vector<std::string>{});
        co_return;
    }
    FetchResult fetched = co_await Fetch(_options.remoteCatalogUrl);
    if (alive.expired()) {
        co_return;
    }
    if (!fetched.ok) {
        FailWith(handle, "The catalog check of " + _options.remoteCatalogUrl + " failed: " + fetched.error);
        co_return;
    }
    try {
        CatalogFile file = ParseCatalogFile(TextOf(fetched.body), _options.remoteCatalogUrl);
        std::vector<std::string> changed;
        auto current =
            std::find_if(_catalogs.begin(), _catalogs.end(), [](const auto& c) { return c->remote; });
        if (current == _catalogs.end() || (*current)->hash != file.hash) {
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
    FetchResult fetched = co_await Fetch(_options.remoteCatalogUrl);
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
        for (const std::string& id : ids) {
            if (id != file.catalogId) {
                throw ContentOperationError("No remote catalog has the id " + id + ".");
            }
        }
        WriteFile(RemoteFolder() / "catalog.json", text.data(), text.size());
        WriteFile(RemoteFolder() / "source.txt", _options.remoteCatalogUrl.data(),
                  _options.remoteCatalogUrl.size());
        InstallRemote(file);
        if (clean) {
            RemoveUnusedBundles();
        }
        updated.push_back(_catalogs.front()->locator);
        SucceedWith(handle, std::move(updated));
    } catch (const std::exception&) {
        handle.Fail(std::current_exception());
    }
}

// ---- download size and downloads

OperationHandle AssetDelivery::GetDownloadSizeAsync(const LocationList& locations) {
    OperationHandle handle = OperationHandle::Create("download size");
    std::int64_t size = 0;
    for (const auto& bundle : MissingBundles(locations)) {
        size += bundle->Size;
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
    const std::string error = co_await DownloadBundles(bundles, handle);
    if (alive.expired()) {
        co_return;
    }
    if (error.empty()) {
        handle.Succeed(nullptr, typeid(void));
    } else {
        Log::Error(LogCategory, "{}", error);
        FailWith(handle, error);
    }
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
