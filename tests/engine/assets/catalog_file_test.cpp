/*
 * Feeds hand-built catalog texts to ParseCatalogFile and checks either the fields that come back
 * or the words carried by the ContentOperationError it throws. The Catalog helper builds a
 * document with one bundle and one location from three paths, so a case can spoil a single path
 * while the rest stays well formed. The path rule and the hash function are also tested directly,
 * through tables of inputs and a known digest. The tests share nothing but the constant Hash, so
 * they can run in any order.
 */
#include "engine/assets/catalog_file.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/assets/operation_handle.h"

namespace orvo::test {
namespace {

// Sixty-four hex digits, the text length of a SHA-256, so bundles carrying it get past the check
// that "x" fails below. The parentheses matter: braces would build a two-character string from the
// codes 64 and 'a'.
const std::string Hash(64, 'a');

// The arguments are pasted into the JSON unescaped, so a quote or backslash in one would change
// the document itself. For the catalog to be accepted, dependency has to name bundlePath, the one
// bundle listed.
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
    // ASSERT rather than EXPECT, because the next lines index element 0 and a wrong count must end
    // the test first.
    ASSERT_EQ(file.entries.size(), 1u);
    EXPECT_EQ(file.entries[0].key, "Cube");
    EXPECT_EQ(file.entries[0].labels, std::vector<std::string>{"Props"});
    ASSERT_EQ(file.bundles.size(), 1u);
    EXPECT_EQ(file.bundles[0].size, 3);
}

TEST(CatalogFile, RefusesBadCatalogsNamingWhatIsWrong) {
    // Pairs a text with a fragment its error message must contain. The bad bundle paths are
    // repeated as the dependency, so the dependency does resolve and the path is the one fault.
    // The last case nests 100000 brackets in a field the catalog does not use: it must end in an
    // ordinary error, where one recursive call per bracket could exhaust the stack.
    const std::pair<std::string, std::string> cases[] = {
        {"not json", "not valid JSON"},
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
        {R"({"catalogId": "c", "hash": "h", "bundles": [], "locations": [], "x": )" +
             std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested more than 8 levels"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            ParseCatalogFile(text, "catalog.json");
            // Records the failure without leaving the loop, so the remaining cases still run. An
            // exception of another type is not caught here and ends the test.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ContentOperationError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("catalog.json"), std::string::npos) << message;
            EXPECT_NE(message.find(expected), std::string::npos) << message;
        }
    }
}

TEST(CatalogFile, SizesNearTheLimitAreCheckedBeforeTheyAreAdded) {
    // Sizes are passed as text and pasted in as they stand, so numbers too big for an int64 and
    // forms such as 1e3 reach the parser unchanged. The ids b0, b1 and so on keep the bundles
    // distinct.
    const auto catalog = [](const std::vector<std::string>& sizes) {
        std::string bundles;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            bundles += std::string(i > 0 ? "," : "") + R"({"internalId": "b)" + std::to_string(i) +
                       R"(", "size": )" + sizes[i] + R"(, "hash": ")" + Hash + R"("})";
        }
        return R"({"catalogId": "c", "hash": "h", "bundles": [)" + bundles + R"(], "locations": []})";
    };
    const std::string largest = "9223372036854775807";  // 2^63 - 1
    EXPECT_EQ(ParseCatalogFile(catalog({largest}), "catalog.json").bundles[0].size,
              std::numeric_limits<std::int64_t>::max());
    // 2^63 - 2 plus 1 is exactly 2^63 - 1, so a total that lands on the limit is still accepted.
    EXPECT_EQ(ParseCatalogFile(catalog({"9223372036854775806", "1"}), "catalog.json").bundles.size(), 2u);
    // The first two rows have sizes that fit one by one but total 2^63. Adding them first would
    // overflow a signed 64-bit integer, which is undefined in C++, so the check has to compare
    // against the room left. 1e3 is refused for its form, although its value is small.
    const std::vector<std::string> refused[] = {
        {largest, "1"},
        {"4611686018427387904", "4611686018427387904"},  // 2^62 twice
        {"9223372036854775808"},                         // 2^63
        {"18446744073709551615"},                        // 2^64 - 1, -1 as a signed number
        {"1e3"},
    };
    for (const auto& sizes : refused) {
        EXPECT_THROW(ParseCatalogFile(catalog(sizes), "catalog.json"), ContentOperationError) << sizes[0];
    }
}

TEST(CatalogFile, SafeRelativePaths) {
    // Beside absolute and climbing paths, the table refuses empty segments (a//b, and a/ with its
    // empty last one), a "." segment, backslashes and a drive prefix. The empty path is refused
    // too.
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
    // size() leaves out the terminating null, so exactly three bytes are hashed. The digest is
    // expected in lower-case hex.
    EXPECT_EQ(Sha256Hex(reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace orvo::test
