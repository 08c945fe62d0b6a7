// Where an item of content comes from and what it needs: the stand-in for remote delivery's locations and
// locators (loaded catalogs).
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orvo {

class ContentLocation;
using LocationList = std::vector<std::shared_ptr<const ContentLocation>>;

class ContentLocation {
public:
    /// The address it is loaded by.
    std::string PrimaryKey;
    /// Where its content comes from: a path in the local content, or an http(s) address.
    std::string InternalId;
    /// The catalog's type name ("SceneObject", "Scene", "Texture2D"...); bundles are "Bundle".
    std::string ResourceType;
    std::vector<std::string> Labels;
    /// The bundles (files) it needs, itself included for an asset.
    LocationList Dependencies;

    // Filled for bundles: size in bytes and SHA-256 of the file, for the cache.
    std::int64_t Size = 0;
    std::string Hash;
    /// The file's path relative to its catalog's folder.
    std::string Path;
    /// The catalog it came from.
    std::string CatalogId;
    /// Which version of a remote catalog (the SHA-256 of its file); empty for local content.
    std::string CatalogVersion;

    bool HasDependencies() const { return !Dependencies.empty(); }
    /// Remote content has an internal id that begins with "http" ("https" included).
    bool IsRemote() const { return InternalId.rfind("http", 0) == 0; }
};

inline constexpr const char* BundleResourceType = "Bundle";

/// One loaded catalog. A location map: each key maps to its locations (one a type).
class ContentLocator {
public:
    ContentLocator(std::string id, std::string hash, std::map<std::string, LocationList> locations,
                   std::string baseAddress)
        : _id(std::move(id)),
          _hash(std::move(hash)),
          _locations(std::move(locations)),
          _baseAddress(std::move(baseAddress)) {}

    const std::string& LocatorId() const { return _id; }
    const std::string& Hash() const { return _hash; }
    /// Where relative internal ids were resolved from: a folder, or the address the catalog was fetched from.
    const std::string& BaseAddress() const { return _baseAddress; }
    bool IsLocationMap() const { return true; }
    const std::map<std::string, LocationList>& Locations() const { return _locations; }
    /// The locations of `key`, of `type` when given; empty when there are none.
    LocationList Locate(const std::string& key, const std::string& type = {}) const;

private:
    std::string _id;
    std::string _hash;
    std::map<std::string, LocationList> _locations;
    std::string _baseAddress;
};

}  // namespace orvo
