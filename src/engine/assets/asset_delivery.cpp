// The platform itself: construction, loaders, and the loaded catalogs (local and cached remote).
#include "engine/assets/asset_delivery.h"

#include <unistd.h>
#include <cctype>

#include <atomic>
#include <fstream>
#include <sstream>

#include "engine/assets/asset_delivery_internal.h"
#include "engine/assets/catalog_file.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/application.h"

namespace orvo {

namespace {

// Not owned: the caller of SetMain keeps the object alive for as long as it is set here.
AssetDelivery* g_injected = nullptr;
ContentFetcher* g_defaultFetcher = nullptr;

std::function<AssetDelivery::Options()>& OptionsProvider() {
    // A static inside the function is built on first use, so a provider can be set during another
    // file's static initialisation.
    static std::function<AssetDelivery::Options()> provider;
    return provider;
}

}  // namespace

namespace delivery {

std::map<std::string, AssetLoader>& Loaders() {
    // One table for the whole process, shared by every AssetDelivery. Access is not locked.
    static std::map<std::string, AssetLoader> loaders;
    return loaders;
}

bool ReadText(const std::filesystem::path& path, std::string& text) {
    // Binary mode keeps line endings as they are on disk. False means the file could not be
    // opened; an empty file gives an empty text and true.
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return false;
    }
    std::ostringstream buffer;
    buffer << stream.rdbuf();
    text = buffer.str();
    return true;
}

namespace {

/// A fresh name in `folder`, which holds only temporaries: it never meets a bundle's name.
std::filesystem::path TemporaryIn(const std::filesystem::path& folder) {
    // The process id separates running processes that share the folder, and the atomic counter
    // separates threads and calls within one: 812-0.part, then 812-1.part.
    static std::atomic<std::uint64_t> counter{0};
    std::filesystem::create_directories(folder);
    return folder / (std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".part");
}

}  // namespace

// Writes the bytes under a temporary name and renames the finished file into place, so a reader of
// `path` never meets a half-written one. The temporary folder must be on the same file system as
// `path`, since a rename cannot cross file systems.
void WriteFile(const std::filesystem::path& path, const void* bytes, std::size_t size,
               const std::filesystem::path& temporaryFolder) {
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path temporary = TemporaryIn(temporaryFolder);
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        // Buffered bytes may fail only when they reach the disk, so they are pushed out before the
        // stream is tested.
        stream.flush();
        if (!stream) {
            std::error_code ignored;
            // A failed removal is ignored so that the write error is the one the caller sees.
            std::filesystem::remove(temporary, ignored);
            throw ContentOperationError("Could not write " + path.string() + ".");
        }
    }
    std::filesystem::rename(temporary, path);
}

void LinkFile(const std::filesystem::path& source, const std::filesystem::path& path,
              const std::filesystem::path& temporaryFolder) {
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path temporary = TemporaryIn(temporaryFolder);
    std::error_code linked;
    // Linked under a temporary name first, because creating a link fails when the name is already
    // taken, while the rename replaces an existing file.
    std::filesystem::create_hard_link(source, temporary, linked);
    if (linked) {
        // Any linking error leads here. If the source itself is missing, this copy throws.
        std::filesystem::copy_file(source, temporary);  // a file system without hard links
    }
    std::filesystem::rename(temporary, path);
}

std::string TextOf(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Cuts at the last slash, so "a/b/catalog.json" gives "a/b"; text without a slash comes back
// whole.
std::string FolderOfUrl(const std::string& url) {
    const std::size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(0, slash);
}

void FailWith(const OperationHandle& handle, const std::string& message) {
    // The error is packed without being thrown, so it reaches whoever reads the handle and not the
    // caller of FailWith.
    handle.Fail(std::make_exception_ptr(ContentOperationError(message)));
}

void ReleaseWhenDone(const OperationHandle& handle, bool autoRelease) {
    if (autoRelease) {
        handle.ReleaseWhenDone();
    }
}

namespace {

/// Each segment percent-encoded (RFC 3986: all but the unreserved characters), so that any name the content
/// build accepts ("Goal #1.yaml", "Ball 100%.png") names exactly its file in the address.
std::string EncodePath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string encoded;
    // Unsigned matters: a byte above 127 in a signed char would be negative, which isalnum does
    // not allow and which would index before the start of `hex`.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // High four bits, then low four: '#' is 0x23 and becomes %23. A character of several
            // UTF-8 bytes gives one such group per byte.
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}

std::shared_ptr<ContentLocation> MakeLocation(const std::string& key, const std::string& path,
                                              const std::string& type, const std::string& catalogId,
                                              const std::string& base, const std::string& version) {
    // An empty version is the mark of a local catalog throughout this code, so a remote one must
    // always be given a version.
    const bool remote = !version.empty();
    auto location = std::make_shared<ContentLocation>();
    location->PrimaryKey = key;
    location->Path = path;
    location->ResourceType = type;
    location->CatalogId = catalogId;
    location->CatalogVersion = version;
    // A local path stays as it is, since it is a file name and not an address; remotely "Goal
    // #1.yaml" ends up as "Goal%20%231.yaml" behind the base.
    location->InternalId = remote ? base + "/" + EncodePath(path) : path;
    return location;
}

}  // namespace

// Bundles are built before entries because each entry's dependencies point at the bundle locations
// themselves. Entries that need the same bundle therefore share one object, the one also listed in
// the catalog.
std::shared_ptr<AssetDelivery::Catalog> BuildCatalog(const CatalogFile& file, const std::string& base,
                                                     const std::string& version,
                                                     std::filesystem::path loadRoot) {
    auto catalog = std::make_shared<AssetDelivery::Catalog>();
    catalog->id = file.catalogId;
    catalog->hash = file.hash;
    catalog->remote = !version.empty();
    catalog->version = version;
    catalog->base = base;
    catalog->loadRoot = std::move(loadRoot);
    std::map<std::string, std::shared_ptr<ContentLocation>> bundles;
    for (const CatalogFileBundle& entry : file.bundles) {
        auto bundle = MakeLocation(entry.path, entry.path, BundleResourceType, file.catalogId, base, version);
        bundle->Size = entry.size;
        bundle->Hash = entry.hash;
        bundles[entry.path] = bundle;
        catalog->bundles.push_back(bundle);
    }
    std::map<std::string, LocationList> locations;
    for (const CatalogFileEntry& entry : file.entries) {
        auto location = MakeLocation(entry.key, entry.path, entry.type, file.catalogId, base, version);
        location->Labels = entry.labels;
        for (const std::string& dependency : entry.dependencies) {
            // at() throws std::out_of_range for a bundle the file does not list, so the parsed
            // file must name only listed ones.
            location->Dependencies.push_back(bundles.at(dependency));
        }
        // A key may have several entries, for example of different types; they keep the order of
        // the file.
        locations[entry.key].push_back(location);
    }
    catalog->locator =
        std::make_shared<ContentLocator>(file.catalogId, file.hash, std::move(locations), base);
    return catalog;
}

}  // namespace delivery

using namespace delivery;

// Takes the default fetcher as it stands now; a later SetDefaultFetcher does not reach this
// object.
AssetDelivery::AssetDelivery(Options options) : _options(std::move(options)), _fetcher(g_defaultFetcher) {
    LoadLocalCatalog();
    LoadCachedRemoteCatalog();
    // A quit while a catalog or a bundle is on its way leaves no operation waiting for its answer.
    _quitting = Application::Quitting().Subscribe([this] { StopTransfers(); });
}

AssetDelivery::~AssetDelivery() {
    *_alive = false;
}

// An injected instance wins on every call. Otherwise the process's own one is built on the first
// call that needs it, and it lives on unused while another is injected.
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

// Null goes back to the process's own instance. References taken from Main earlier still point at
// the previous object.
void AssetDelivery::SetMain(AssetDelivery* delivery) {
    g_injected = delivery;
}

// Read once, when Main builds its own instance; set after that, it changes nothing.
void AssetDelivery::SetDefaultOptionsProvider(std::function<Options()> provider) {
    OptionsProvider() = std::move(provider);
}

void AssetDelivery::RegisterLoader(const std::string& typeName, AssetLoader loader) {
    // A second loader for the same type name replaces the first.
    Loaders()[typeName] = std::move(loader);
}

void AssetDelivery::SetDefaultFetcher(ContentFetcher* fetcher) {
    g_defaultFetcher = fetcher;
}

// ---- catalogs

void AssetDelivery::LoadLocalCatalog() {
    if (!_options.localContent) {
        return;
    }
    const std::filesystem::path file = *_options.localContent / "catalog.json";
    std::string text;
    // A missing catalog is only a warning, and construction goes on without local content.
    if (!ReadText(file, text)) {
        Log::Warning(LogCategory, "No content catalog at {}: nothing can be loaded by key from there.",
                     file.string());
        return;
    }
    try {
        // The empty version marks the catalog as local, so its locations keep plain paths. A
        // ContentOperationError is logged below and adds no catalog.
        _catalogs.push_back(BuildCatalog(ParseCatalogFile(text, file.string()),
                                         _options.localContent->string(), "", *_options.localContent));
    } catch (const ContentOperationError& error) {
        Log::Error(LogCategory, "{}", error.what());
    }
}

std::vector<std::shared_ptr<const ContentLocator>> AssetDelivery::Locators() const {
    std::vector<std::shared_ptr<const ContentLocator>> locators;
    for (const auto& catalog : _catalogs) {
        // A pending version takes the place of the remote catalog in effect, so the order of the
        // list stays the same and the two are not both offered.
        locators.push_back(catalog->remote && _pending ? _pending->locator : catalog->locator);
    }
    // With no remote catalog yet there is no place to take, so the pending one goes ahead of the
    // others.
    if (_pending && !RemoteCatalog()) {
        locators.insert(locators.begin(), _pending->locator);
    }
    return locators;
}

std::shared_ptr<AssetDelivery::Catalog> AssetDelivery::FindCatalog(const ContentLocation& location) const {
    // The local and the remote catalog may carry one id (the same build served), and a pending remote
    // version the id of the one in effect: the location's version tells.
    if (_pending && _pending->version == location.CatalogVersion && _pending->id == location.CatalogId) {
        return _pending;
    }
    for (const auto& catalog : _catalogs) {
        if (catalog->id == location.CatalogId && catalog->version == location.CatalogVersion) {
            return catalog;
        }
    }
    // Happens when a location outlives the catalog version it came from; ContentOf turns this into
    // an error.
    return nullptr;
}

// Searches the catalogs in effect only, so a pending version that Locators already shows is not
// found here. The first catalog with a match decides, and its first location is returned.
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
    // Opened on first use and kept with the catalog, so later loads share it. The returned
    // reference lasts no longer than the catalog's content.
    if (!catalog->content) {
        catalog->content = std::make_unique<Content>(catalog->loadRoot);
        catalog->content->LoadLayers();
    }
    return *catalog->content;
}

std::string AssetDelivery::InternalIdOf(const ContentLocation& location) const {
    // The hook's answer replaces the address entirely; setting an empty function brings the
    // location's own back.
    return _internalIdHook ? _internalIdHook(location) : location.InternalId;
}

void AssetDelivery::SetInternalIdTransform(std::function<std::string(const ContentLocation&)> hook) {
    _internalIdHook = std::move(hook);
}

int AssetDelivery::LoadCount(const AssetKey& key) const {
    // find() rather than [], which would add an entry for each key merely asked about and is not
    // allowed in a const method.
    auto found = _loadCounts.find(key);
    return found == _loadCounts.end() ? 0 : found->second;
}

}  // namespace orvo
