#include "engine/assets/catalog_file.h"

#include <gtest/gtest.h>

#include "engine/assets/operation_handle.h"

namespace orvo::test {
namespace {

const std::string Hash(64, 'a');

std::string Catalog(const std::string& bundlePath, const std::string& entryPath,
                    const std::string& dependency) {
    return R"({"catalogId": "orvo", "hash": "h", "bundles": [{"internalId": ")" + bundlePath +
           R"(", "size": 3, "hash": ")" + Hash + R"("}], "locations": [{"key": "Cube", "internalId": ")" +
           entryPath + R"(", "type": "SceneObject", "labels": ["Props"], "dependencies": [")" + dependency +
           R"("]}]})";
}

TEST(CatalogFile, ReadsEntriesAndBundles) {
    CatalogFile file = ParseCatalogFile(
        Catalog("templates/Cube.yaml", "templates/Cube.yaml", "templates/Cube.yaml"), "test");
    EXPECT_EQ(file.catalogId, "orvo");
    ASSERT_EQ(file.entries.size(), 1u);
    EXPECT_EQ(file.entries[0].key, "Cube");
    EXPECT_EQ(file.entries[0].labels, std::vector<std::string>{"Props"});
    ASSERT_EQ(file.bundles.size(), 1u);
    EXPECT_EQ(file.bundles[0].size, 3);
}

TEST(CatalogFile, RefusesBadCatalogsNamingWhatIsWrong) {
    const std::pair<std::string, std::string> cases[] = {
        {"not json", "not a JSON object"},
        {R"({"hash": "h", "bundles": [], "locations": []})", "\"catalogId\""},
        {R"({"catalogId": "c", "hash": "h", "locations": []})", "\"bundles\""},
        {Catalog("../secret", "templates/Cube.yaml", "../secret"), "\"../secret\""},
        {Catalog("/etc/passwd", "templates/Cube.yaml", "/etc/passwd"), "\"/etc/passwd\""},
        {Catalog("a.yaml", "templates/../../Cube.yaml", "a.yaml"), "\"templates/../../Cube.yaml\""},
        {Catalog("a.yaml", "a.yaml", "b.yaml"), "depends on \"b.yaml\""},
        {R"({"catalogId": "c", "hash": "h", "bundles": [{"internalId": "a", "size": -1, "hash": "x"}], "locations": []})",
         "size"},
        {R"({"catalogId": "c", "hash": "h", "bundles": [{"internalId": "a", "size": 1, "hash": "x"}], "locations": []})",
         "SHA-256"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            ParseCatalogFile(text, "catalog.json");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ContentOperationError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("catalog.json"), std::string::npos) << message;
            EXPECT_NE(message.find(expected), std::string::npos) << message;
        }
    }
}

TEST(CatalogFile, SafeRelativePaths) {
    const std::pair<const char*, bool> cases[] = {
        {"templates/Cube.yaml", true},
        {"a", true},
        {"", false},
        {"/abs", false},
        {"../up", false},
        {"a/../b", false},
        {"a//b", false},
        {"a/./b", false},
        {"a\\b", false},
        {"c:/x", false},
        {"a/", false},
        {"..", false},
    };
    for (const auto& [path, safe] : cases) {
        EXPECT_EQ(IsSafeRelativePath(path), safe) << path;
    }
}

TEST(CatalogFile, Sha256) {
    const std::string abc = "abc";
    EXPECT_EQ(Sha256Hex(reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace orvo::test
