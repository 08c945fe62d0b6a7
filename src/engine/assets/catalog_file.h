// Reading catalog.json: the entries of one catalog, checked before anything uses them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvo {

struct CatalogFileBundle {
    std::string path;
    std::int64_t size = 0;
    std::string hash;  // SHA-256, lower-case hex
};

struct CatalogFileEntry {
    std::string key;
    std::string path;
    std::string type;
    std::vector<std::string> labels;
    std::vector<std::string> dependencies;  // bundle paths
};

struct CatalogFile {
    std::string catalogId;
    std::string hash;
    std::vector<CatalogFileEntry> entries;
    std::vector<CatalogFileBundle> bundles;
};

/// Parses a catalog. Throws ContentOperationError naming `where` and the bad entry: not JSON, a missing or
/// mistyped field, a path that is absolute or leaves its folder (".."), or a dependency on a bundle the
/// catalog does not list.
CatalogFile ParseCatalogFile(const std::string& text, const std::string& where);

/// A relative path that stays below its folder: no empty, "." or ".." segment, no backslash or colon.
bool IsSafeRelativePath(const std::string& path);

/// SHA-256 of the bytes, lower-case hex.
std::string Sha256Hex(const std::uint8_t* bytes, std::size_t size);

}  // namespace orvo
