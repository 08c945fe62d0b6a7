// The content storage that remote catalogs and bundles are fetched from: a built content folder, of which
// only the catalog and the files it lists are served.
#pragma once
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace orvo {

class ContentStorage {
public:
    explicit ContentStorage(std::filesystem::path folder);

    /// The file to serve for a request path below the storage ("catalog.json", "templates/x/Y.yaml"), or
    /// none: the path is not the catalog or a bundle of it. Request paths are never joined to the folder
    /// unless the catalog lists them exactly. The catalog is read again whenever it changes on disk.
    std::optional<std::filesystem::path> Find(const std::string& path);

    const std::filesystem::path& Folder() const { return _folder; }

private:
    void ReloadIfChanged();

    std::filesystem::path _folder;
    std::mutex _mutex;
    std::set<std::string> _served;
    std::filesystem::file_time_type _catalogTime{};
    bool _loaded = false;
};

}  // namespace orvo
