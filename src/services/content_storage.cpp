/*
 * Decides which file of a content folder may be served for a request path. Find holds the mutex
 * for the whole lookup and first calls ReloadIfChanged, which rebuilds the set of served paths
 * when the catalog's write time differs from the last one seen. A catalog that is missing or
 * refused leaves the set empty, so nothing is found.
 */
#include "services/content_storage.h"

#include <fstream>
#include <sstream>

#include "engine/assets/catalog_file.h"
#include "engine/assets/operation_handle.h"
#include "engine/core/log.h"

namespace orvo {

namespace {
constexpr const char* CatalogName = "catalog.json";
constexpr const char* HashName = "catalog.hash";
}  // namespace

ContentStorage::ContentStorage(std::filesystem::path folder) : _folder(std::move(folder)) {}

void ContentStorage::ReloadIfChanged() {
    const std::filesystem::path catalog = _folder / CatalogName;
    std::error_code error;
    // Taken before the content is read, so a catalog rewritten during the read shows a different
    // time on the next call and is read again.
    const auto time = std::filesystem::last_write_time(catalog, error);
    if (error) {
        if (_loaded || _served.empty()) {
            Log::Warning("Services", "No catalog at {}: no content is served.", catalog.string());
        }
        _served.clear();
        _loaded = false;
        return;
    }
    if (_loaded && time == _catalogTime) {
        return;
    }
    std::ifstream stream(catalog, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    try {
        CatalogFile file = ParseCatalogFile(text.str(), catalog.string());
        _served = {CatalogName, HashName};
        for (const CatalogFileBundle& bundle : file.bundles) {
            _served.insert(bundle.path);  // already checked to stay inside the folder
        }
    } catch (const ContentOperationError& refused) {
        Log::Error("Services", "{} No content is served until it is mended.", refused.what());
        _served.clear();
    }
    // Set after a refused catalog too, so a bad file is parsed and logged once, not on every
    // request, until its time changes.
    _catalogTime = time;
    _loaded = true;
}

std::optional<std::filesystem::path> ContentStorage::Find(const std::string& path) {
    std::lock_guard lock(_mutex);
    ReloadIfChanged();
    if (!_served.contains(path) || !IsSafeRelativePath(path)) {
        return std::nullopt;
    }
    std::filesystem::path file = _folder / path;
    if (!std::filesystem::is_regular_file(file)) {
        return std::nullopt;
    }
    return file;
}

}  // namespace orvo
