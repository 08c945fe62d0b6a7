// What the files of the delivery platform share: the loaded catalog record and small helpers for files,
// handles and addresses.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_delivery.h"
#include "engine/assets/operation_handle.h"

namespace orvo {

struct CatalogFile;

struct AssetDelivery::Catalog {
    std::string id;
    std::string hash;
    bool remote = false;
    std::string version;             // remote: the SHA-256 of its catalog file, which names its folder
    std::string base;                // folder or address the relative ids resolve against
    std::filesystem::path loadRoot;  // where its files are read from
    std::shared_ptr<ContentLocator> locator;
    std::vector<std::shared_ptr<ContentLocation>> bundles;
    std::unique_ptr<Content> content;
};

namespace delivery {

inline constexpr const char* LogCategory = "Assets";

std::map<std::string, AssetLoader>& Loaders();
bool ReadText(const std::filesystem::path& path, std::string& text);
/// Replaces `path` with these bytes, written first to a fresh file in `temporaryFolder` (on the same file
/// system) and renamed into place, so that a kill leaves the old file or the whole new one.
void WriteFile(const std::filesystem::path& path, const void* bytes, std::size_t size,
               const std::filesystem::path& temporaryFolder);
/// Puts `source` (which is never changed in place) at `path` too, the same way.
void LinkFile(const std::filesystem::path& source, const std::filesystem::path& path,
              const std::filesystem::path& temporaryFolder);
std::string TextOf(const std::vector<std::uint8_t>& bytes);
std::string FolderOfUrl(const std::string& url);

template <typename T>
void SucceedWith(const OperationHandle& handle, T value) {
    handle.Succeed(std::make_shared<T>(std::move(value)));
}

void FailWith(const OperationHandle& handle, const std::string& message);
void ReleaseWhenDone(const OperationHandle& handle, bool autoRelease);

/// `version` is empty for local content.
std::shared_ptr<AssetDelivery::Catalog> BuildCatalog(const CatalogFile& file, const std::string& base,
                                                     const std::string& version,
                                                     std::filesystem::path loadRoot);

}  // namespace delivery
}  // namespace orvo
