/*
 * Turns the JSON text of a catalog into plain structs, or throws ContentOperationError at the
 * first thing it cannot accept, so a caller does not see a half-read catalog. ParseCatalogFile
 * reads the header fields, then the bundles, then the locations; the bundles come first because
 * the locations' dependencies are looked up among their paths. The small readers above it leave
 * through Refuse, which puts the catalog's source in front of the message. The path check and the
 * hash helper keep no state between calls.
 */
#include "engine/assets/catalog_file.h"

#include <sodium.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/operation_handle.h"
#include "engine/core/json_text.h"

namespace orvo {

namespace {

using Json = nlohmann::json;

// Does not return, which is why the readers below can use their iterator right after a check
// without a return in the failing branch.
[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    throw ContentOperationError("The catalog " + where + " is refused: " + what + ".");
}

// The result refers into the parsed JSON and is valid only as long as that lives, so callers copy
// it. An empty string passes here; a field that must not be empty needs its own test, as catalogId
// has.
const std::string& StringField(const Json& object, const char* name, const std::string& where,
                               const std::string& entry) {
    auto found = object.find(name);
    if (found == object.end() || !found->is_string()) {
        Refuse(where, entry + " has no text field \"" + name + "\"");
    }
    return found->get_ref<const std::string&>();
}

std::vector<std::string> StringList(const Json& object, const char* name, const std::string& where,
                                    const std::string& entry) {
    std::vector<std::string> list;
    auto found = object.find(name);
    // A field that is absent counts as an empty list, but one that is present as null is refused
    // below, since null is not an array.
    if (found == object.end()) {
        return list;
    }
    if (!found->is_array()) {
        Refuse(where, entry + ": \"" + name + "\" is not a list");
    }
    for (const Json& item : *found) {
        if (!item.is_string()) {
            Refuse(where, entry + ": \"" + name + "\" holds something other than text");
        }
        list.push_back(item.get<std::string>());
    }
    return list;
}

const Json& ArrayField(const Json& object, const char* name, const std::string& where) {
    auto found = object.find(name);
    if (found == object.end() || !found->is_array()) {
        Refuse(where, std::string("it has no list \"") + name + "\"");
    }
    return *found;
}

std::string CheckedPath(const std::string& path, const std::string& where, const std::string& entry) {
    if (!IsSafeRelativePath(path)) {
        Refuse(where,
               entry + " has the path \"" + path + "\", which is not a relative path inside its folder");
    }
    return path;
}

/// A size of 0 to 2^63 - 1 bytes: larger unsigned numbers would wrap to negative ones.
std::int64_t BundleSize(const Json& item, const std::string& where, const std::string& path) {
    auto size = item.find("size");
    // The library's is_number_integer is also true for unsigned values, so the second case
    // excludes them; otherwise 2^63 would slip past the first limit and be read as a signed
    // number. A value with a fraction part, even 10.0, fits neither case and is refused.
    const bool fits =
        size != item.end() &&
        ((size->is_number_unsigned() &&
          size->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int64_t>::max())) ||
         (size->is_number_integer() && !size->is_number_unsigned() && size->get<std::int64_t>() >= 0));
    if (!fits) {
        Refuse(where, "the bundle \"" + path + "\" has no size of 0 bytes or more");
    }
    return size->get<std::int64_t>();
}

}  // namespace

bool IsSafeRelativePath(const std::string& path) {
    // The length of 3 is given because the set ends in a null character, at which a plain literal
    // would stop. A path with an embedded null would be cut short by system calls that take C
    // strings.
    if (path.empty() || path.front() == '/' ||
        path.find_first_of(std::string("\\:\0", 3)) != std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    // The bound includes the size itself so that a trailing slash is seen: "a/" gives the segment
    // "a", then start is 2, equal to the size, and the empty last segment is refused. For "a/b"
    // start ends at 4, past the size of 3, and the path passes.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string Sha256Hex(const std::uint8_t* bytes, std::size_t size) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, bytes, size);
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : digest) {
        // The high half of the byte comes first and zeros are kept, so 0x0f gives "0f" and the 32
        // bytes give exactly 64 characters.
        text += hex[byte >> 4];
        text += hex[byte & 15];
    }
    return text;
}

CatalogFile ParseCatalogFile(const std::string& text, const std::string& where) {
    // A catalog nests four deep: anything deeper is refused while it is read, before it takes memory.
    constexpr int DeepestNesting = 8;
    Json root;
    try {
        root = ParseJsonText<Json>(text, {.maxDepth = DeepestNesting});
    } catch (const JsonTextError& error) {
        Refuse(where, std::string("it is not valid JSON: ") + error.what());
    }
    if (!root.is_object()) {
        Refuse(where, "it is not a JSON object");
    }
    CatalogFile file;
    file.catalogId = StringField(root, "catalogId", where, "it");
    file.hash = StringField(root, "hash", where, "it");
    if (file.catalogId.empty()) {
        Refuse(where, "its catalogId is empty");
    }
    std::set<std::string> bundlePaths;
    std::int64_t totalSize = 0;  // every sum of sizes below stays within it
    for (const Json& item : ArrayField(root, "bundles", where)) {
        if (!item.is_object()) {
            Refuse(where, "a bundle is not an object");
        }
        CatalogFileBundle bundle;
        bundle.path = CheckedPath(StringField(item, "internalId", where, "a bundle"), where, "a bundle");
        bundle.size = BundleSize(item, where, bundle.path);
        // Tested before the addition, which could overflow. Both numbers are 0 or more, so the
        // subtraction itself cannot.
        if (bundle.size > std::numeric_limits<std::int64_t>::max() - totalSize) {
            Refuse(where, "its bundles' sizes add up to more than " +
                              std::to_string(std::numeric_limits<std::int64_t>::max()) + " bytes");
        }
        totalSize += bundle.size;
        bundle.hash = StringField(item, "hash", where, "the bundle \"" + bundle.path + "\"");
        // Upper-case digits are refused because the hash is later compared as text with the output
        // of Sha256Hex, which is lower-case.
        if (bundle.hash.size() != 64 ||
            bundle.hash.find_first_not_of("0123456789abcdef") != std::string::npos) {
            Refuse(where, "the bundle \"" + bundle.path + "\" has no SHA-256 hash");
        }
        // Copied into the set before the next line moves the bundle, and its path with it, away.
        bundlePaths.insert(bundle.path);
        file.bundles.push_back(std::move(bundle));
    }
    for (const Json& item : ArrayField(root, "locations", where)) {
        if (!item.is_object()) {
            Refuse(where, "a location is not an object");
        }
        CatalogFileEntry entry;
        entry.key = StringField(item, "key", where, "a location");
        const std::string name = "the location \"" + entry.key + "\"";
        entry.path = CheckedPath(StringField(item, "internalId", where, name), where, name);
        entry.type = StringField(item, "type", where, name);
        entry.labels = StringList(item, "labels", where, name);
        entry.dependencies = StringList(item, "dependencies", where, name);
        for (const std::string& dependency : entry.dependencies) {
            // The match is on exact text, so a dependency must be spelled just like the bundle's
            // internalId, including its case.
            if (!bundlePaths.contains(dependency)) {
                Refuse(where, name + " depends on \"" + dependency + "\", which is no bundle of the catalog");
            }
        }
        file.entries.push_back(std::move(entry));
    }
    return file;
}

}  // namespace orvo
