// The versions of the remote catalog on disk: restoring the one in effect after a restart, staging a new
// one, seeding it with the bundles it shares with the old, and committing it once it is whole.
#include <nlohmann/json.hpp>

#include "engine/assets/asset_delivery_internal.h"
#include "engine/assets/catalog_file.h"
#include "engine/content/content.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace orvo {

using namespace delivery;

namespace {

constexpr const char* CurrentName = "current.json";
constexpr const char* CatalogName = "catalog.json";

bool IsVersion(const std::string& text) {
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

/// What the cache held before versions had folders: its bundles were checked against a separate index,
/// which a kill could leave out of step with them. It is dropped, and downloaded again when needed.
void RemoveEarlierLayout(const std::filesystem::path& remote) {
    std::error_code ignored;
    for (const char* name : {"catalog.json", "source.txt", "bundles.json"}) {
        std::filesystem::remove(remote / name, ignored);
    }
    std::filesystem::remove_all(remote / "bundles", ignored);
}

}  // namespace

std::filesystem::path AssetDelivery::RemoteFolder() const {
    return _options.cacheFolder / "remote";
}

std::filesystem::path AssetDelivery::VersionFolder(const std::string& version) const {
    return RemoteFolder() / "versions" / version;
}

std::shared_ptr<AssetDelivery::Catalog> AssetDelivery::RemoteCatalog() const {
    auto found = std::find_if(_catalogs.begin(), _catalogs.end(), [](const auto& c) { return c->remote; });
    return found == _catalogs.end() ? nullptr : *found;
}

void AssetDelivery::PlaceFile(const std::filesystem::path& target, const void* bytes,
                              std::size_t size) const {
    WriteFile(target, bytes, size, RemoteFolder() / "tmp");
}

FetchLimits AssetDelivery::LimitsFor(std::uint64_t size) const {
    FetchLimits limits;
    limits.maxBytes = size;
    limits.stallSeconds = _options.stallSeconds;
    limits.totalSeconds =
        _options.baseSeconds + static_cast<double>(size) / std::max(1.0, _options.minimumBytesPerSecond);
    return limits;
}

bool AssetDelivery::PointRemoteCatalogAt(const std::string& url) {
    if (url == _options.remoteCatalogUrl) {
        return false;
    }
    if (_pending) {
        throw ContentOperationError("The remote catalog cannot move to " + url + " while an update from " +
                                    _options.remoteCatalogUrl + " waits for its bundles");
    }
    _options.remoteCatalogUrl = url;
    std::erase_if(_catalogs, [](const auto& catalog) { return catalog->remote; });
    LoadCachedRemoteCatalog();
    Log::Info(LogCategory, "The remote catalog is {}", url.empty() ? "none" : url);
    return true;
}

void AssetDelivery::LoadCachedRemoteCatalog() {
    if (_options.remoteCatalogUrl.empty() || _options.cacheFolder.empty()) {
        return;
    }
    RemoveEarlierLayout(RemoteFolder());
    std::error_code ignored;
    std::filesystem::remove_all(RemoteFolder() / "tmp", ignored);  // what a kill left half written
    std::string text;
    if (!ReadText(RemoteFolder() / CurrentName, text)) {
        return;
    }
    nlohmann::json current;
    try {
        current = ParseJsonText(text, {.maxDepth = 4});
    } catch (const JsonTextError&) {
        return;  // unreadable: no version in effect, as for a missing file
    }
    if (!current.is_object() || !current.contains("version") || !current["version"].is_string() ||
        !current.contains("source") || current["source"] != _options.remoteCatalogUrl) {
        return;  // another address's content, or no version in effect
    }
    const std::string version = current["version"].get<std::string>();
    const std::filesystem::path file = VersionFolder(IsVersion(version) ? version : "-") / CatalogName;
    std::string catalog;
    if (!IsVersion(version) || !ReadText(file, catalog) ||
        Sha256Hex(reinterpret_cast<const std::uint8_t*>(catalog.data()), catalog.size()) != version) {
        Log::Warning(LogCategory, "The cached remote catalog {} is damaged and dropped.", file.string());
        return;
    }
    try {
        InstallRemote(MakeRemoteCatalog(ParseCatalogFile(catalog, file.string()), version));
    } catch (const ContentOperationError& error) {
        Log::Warning(LogCategory, "The cached remote catalog is dropped: {}", error.what());
    }
}

std::shared_ptr<AssetDelivery::Catalog> AssetDelivery::MakeRemoteCatalog(const CatalogFile& file,
                                                                         const std::string& version) const {
    return BuildCatalog(file, FolderOfUrl(_options.remoteCatalogUrl), version,
                        VersionFolder(version) / "files");
}

void AssetDelivery::InstallRemote(std::shared_ptr<Catalog> catalog) {
    std::erase_if(_catalogs, [](const auto& existing) { return existing->remote; });
    _catalogs.insert(_catalogs.begin(),
                     std::move(catalog));  // remote content takes precedence over the local
}

void AssetDelivery::Stage(const CatalogFile& file, const std::string& text, const std::string& version) {
    std::shared_ptr<Catalog> active = RemoteCatalog();
    if (active && active->version == version) {
        _pending.reset();  // the server went back to what is in effect
        return;
    }
    if (!_pending || _pending->version != version) {
        const std::filesystem::path catalogFile = VersionFolder(version) / CatalogName;
        if (!std::filesystem::is_regular_file(catalogFile)) {
            PlaceFile(catalogFile, text.data(), text.size());
        }
        std::shared_ptr<Catalog> staged = MakeRemoteCatalog(file, version);
        SeedFromPresentBundles(*staged);
        if (_pending) {
            KeepOnlyVersions({active ? active->version : std::string(), version});  // a superseded update
        }
        _pending = std::move(staged);
    }
    CommitIfComplete();
}

std::shared_ptr<AssetDelivery::Catalog> AssetDelivery::BuiltInCatalogLike(const CatalogFile& file) const {
    auto found = std::find_if(_catalogs.begin(), _catalogs.end(), [&](const auto& catalog) {
        return !catalog->remote && catalog->id == file.catalogId && catalog->hash == file.hash;
    });
    return found == _catalogs.end() ? nullptr : *found;
}

void AssetDelivery::SeedFromPresentBundles(const Catalog& staged) const {
    // Bundles of the version in effect were checked when they arrived: one of the same hash serves as is.
    std::map<std::string, std::filesystem::path> cached;
    if (std::shared_ptr<Catalog> active = RemoteCatalog()) {
        for (const auto& bundle : active->bundles) {
            if (IsCached(*bundle)) {
                cached.emplace(bundle->Hash, BundleFile(*bundle));
            }
        }
    }
    // The built-in content's files are the application's own, which the catalog only describes: each is
    // read and checked against the staged entry before it is copied in (never linked, so that a rebuilt
    // file cannot change the cache's checked bytes), and only the bundles found in neither place download.
    std::map<std::string, std::pair<std::filesystem::path, std::int64_t>> builtIn;
    for (const auto& catalog : _catalogs) {
        if (!catalog->remote) {
            for (const auto& bundle : catalog->bundles) {
                builtIn.emplace(bundle->Hash, std::make_pair(catalog->loadRoot / bundle->Path, bundle->Size));
            }
        }
    }
    for (const auto& bundle : staged.bundles) {
        if (IsCached(*bundle)) {
            continue;
        }
        if (auto source = cached.find(bundle->Hash); source != cached.end()) {
            LinkFile(source->second, BundleFile(*bundle), RemoteFolder() / "tmp");
            continue;
        }
        auto source = builtIn.find(bundle->Hash);
        if (source == builtIn.end() || source->second.second != bundle->Size) {
            continue;
        }
        std::string bytes;
        if (!ReadText(source->second.first, bytes) ||
            static_cast<std::int64_t>(bytes.size()) != bundle->Size ||
            Sha256Hex(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) != bundle->Hash) {
            continue;  // changed since the build: downloaded like any other
        }
        PlaceFile(BundleFile(*bundle), bytes.data(), bytes.size());
    }
}

bool AssetDelivery::IsComplete(const Catalog& catalog) const {
    return std::all_of(catalog.bundles.begin(), catalog.bundles.end(),
                       [this](const auto& bundle) { return IsCached(*bundle); });
}

void AssetDelivery::CommitIfComplete() {
    if (!_pending || !IsComplete(*_pending)) {
        return;
    }
    const std::string current =
        nlohmann::json{{"version", _pending->version}, {"source", _options.remoteCatalogUrl}}.dump();
    PlaceFile(RemoteFolder() / CurrentName, current.data(), current.size());
    std::shared_ptr<Catalog> previous = RemoteCatalog();
    InstallRemote(std::move(_pending));
    _pending.reset();
    // The version before stays, so that a rollback on the server needs no download; older ones go.
    KeepOnlyVersions({RemoteCatalog()->version, previous ? previous->version : std::string()});
}

void AssetDelivery::KeepOnlyVersions(const std::set<std::string>& kept) const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(RemoteFolder() / "versions", error)) {
        if (!kept.contains(entry.path().filename().string())) {
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
}

}  // namespace orvo
