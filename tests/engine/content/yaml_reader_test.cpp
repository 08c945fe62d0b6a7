/*
 * Checks the YAML readers against each other and against fixed expectations. The quick reader
 * either builds a tree or declines by returning false; where it accepts a text, its tree must
 * match the full reader's, which the tests decide by comparing both trees as dumped text. The
 * remaining tests go through ReadYaml, the general entry, and check its error messages, its limits
 * on depth and size, and how nodes are looked up and converted.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/content/content_error.h"
#include "engine/content/yaml_fast_reader.h"
#include "engine/content/yaml_file.h"

namespace orvo::test {
namespace {

using content_detail::ReadPlainYaml;
using content_detail::ReadWithFullReader;
using content_detail::ReadYaml;
using content_detail::YamlNode;

// Everything a reader of the tree can see: kinds, keys in order, texts, quoting, lines and columns.
void Dump(const YamlNode& node, std::string& out, int depth = 0) {
    // The position leads each line, so two trees with equal values still differ when a node was
    // placed at another line or column.
    out +=
        std::string(depth * 2, ' ') + std::to_string(node.Line()) + ":" + std::to_string(node.Column()) + " ";
    switch (node.GetKind()) {
        case YamlNode::Kind::Absent:
            out += "absent\n";
            return;
        case YamlNode::Kind::Null:
            out += "null\n";
            return;
        case YamlNode::Kind::Scalar:
            // Quoting is part of the dump because `1` and `"1"` carry the same text: one gives
            // `plain [1]`, the other `quoted [1]`.
            out += (node.Quoted() ? "quoted [" : "plain [") + node.Scalar() + "]\n";
            return;
        case YamlNode::Kind::Sequence:
            out += "list\n";
            for (const YamlNode& item : node.Items()) {
                Dump(item, out, depth + 1);
            }
            return;
        case YamlNode::Kind::Map:
            out += "map\n";
            for (const auto& entry : node.MapEntries()) {
                // A key goes one level in and its value two, so each value stands beneath its own
                // key. Entries keep the order of MapEntries, which makes a changed key order show
                // up as a difference.
                Dump(entry.first, out, depth + 1);
                Dump(entry.second, out, depth + 2);
            }
            return;
    }
}

std::string Dump(const YamlNode& node) {
    std::string out;
    Dump(node, out);
    return out;
}

// Binary mode keeps line endings as they are stored. This matters because the quick reader
// declines text with `\r\n`, and a translating read could hide that. A file that can't be opened
// comes back as empty text.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Without ORVO_SOURCE the content folders are looked up from the working directory.
std::filesystem::path Source() {
    const char* source = std::getenv("ORVO_SOURCE");
    return source != nullptr ? source : ".";
}

TEST(YamlReader, EveryContentFileReadsQuicklyAsTheFullReaderReadsIt) {
    int files = 0;
    for (const char* folder : {"content", "tests/engine/content/fixtures"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Source() / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".yaml") {
                continue;
            }
            const std::string text = ReadText(entry.path());
            const std::string name = entry.path().string();
            YamlNode full;
            try {
                // The full reader goes first because it decides whether a file counts at all: one
                // it refuses is skipped, and one it accepts must also be accepted by the quick
                // reader.
                full = ReadWithFullReader(text, name);
            } catch (const ContentError&) {
                continue;  // a fixture that is bad on purpose: the error cases below cover those
            }
            YamlNode quick;
            ASSERT_TRUE(ReadPlainYaml(text, name, quick)) << name << " is left to the full reader";
            ASSERT_EQ(Dump(quick), Dump(full)) << name;
            // Reached only after both trees matched, so skipped files don't add to the count.
            ++files;
        }
    }
    // Keeps the test from passing when the folders were found but held few or no usable files.
    EXPECT_GT(files, 100);
}

struct Case {
    const char* text;
    bool quick;  // read by the quick reader, rather than handed to the full one
};

TEST(YamlReader, SmallDocumentsReadTheSameEitherWay) {
    // The byte order mark is a literal of its own because `\xBF` followed directly by `a` would be
    // read as one longer hex escape.
    const Case cases[] = {
        {"", true},
        {"# only a comment\n\n", true},
        {"a: 1\nb: two words  # comment\nc:\nd: ~\ne: null\nf: 'it''s'\ng: \"q\\\"\\n\\t\\u00e9\\x41\"\n",
         true},
        {"a:\n  b:\n    - 1\n    -\n    - - x\n      - y\n    - k: v\n      l: w\n  c: [1, -2.5, {x: 1, y: "
         "[a, b]}]\n",
         true},
        {"list:\n- a\n- b\nnext: 1\n", true},
        {"- a\n- {k: v}\n- []\n- {}\n- 'x': 1\n  \"y\": 2\n", true},
        {"a: [1,\n    2]  # across lines\nb: {x: 1,\n  y: 2}\n", true},
        {"  indented: 1\n  top: 2\n", true},
        {"text: <color=#FFD23F>a</color>, and more\npath: <Keyboard>/w\namp: a&b\nurl: a:b\n", true},
        {"yes: no\nOn: OFF\n-1: -.inf\n", true},
        {"plain\n", true},
        {"k: \"\"\nl: ''\n", true},
        // Left to the full reader.
        {"a: &x 1\nb: *x\n", false},
        {"a: |\n  block\n  text\n", false},
        {"a: >\n  folded\n", false},
        {"---\na: 1\n", false},
        {"a: plain\n  continued\n", false},
        {"a: \"over\n  lines\"\n", false},
        {"a: [1, 2,]\n", false},
        {"a: [k: v]\n", false},
        {"a:\r\n  b: 1\r\n", false},
        {"\xEF\xBB\xBF"
         "a: 1\n",
         false},
        {"a: {b}\n", false},
        {"{a: 1}: 2\n", false},
        {"a: b # c\n  # d\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        YamlNode quick;
        // Pins which reader takes the text, so a document that moves from one to the other fails
        // here even if its tree stays the same.
        EXPECT_EQ(ReadPlainYaml(c.text, "case.yaml", quick), c.quick);
        // Holds for declined documents too: whichever way ReadYaml takes, the result must equal
        // the full reader's.
        EXPECT_EQ(Dump(ReadYaml(c.text, "case.yaml")), Dump(ReadWithFullReader(c.text, "case.yaml")));
    }
}

TEST(YamlReader, MalformedTextNamesTheFileAndLine) {
    // Each text is paired with the start of the message it must cause. `case.yaml:2:` fixes the
    // line, while a bare `case.yaml:` accepts any line.
    const std::pair<const char*, const char*> cases[] = {
        {"a: 1\n b: 2\n", "case.yaml:2:"},
        {"a:\n  - 1\n - 2\n", "case.yaml:3:"},
        {"a: 1\nb: [1, 2\n", "case.yaml:"},
        {"a: {x: 1\n", "case.yaml:"},
        {"a:\n\tb: 1\n", "case.yaml:2:"},
        {"a: b: c\n", "case.yaml:1:"},
        // What the full reader used to let through, or read as less than was written.
        {"a: 1\nb: \"not closed\n", "case.yaml:2: a quoted text is not closed"},
        {"a: 1\nb: 'not closed", "case.yaml:2:"},
        {"a: 1\n---\nb: 2\n", "case.yaml:2: a second YAML document"},
        {"a: 1\n...\n", "case.yaml:2: a document end marker"},
        {"...\n", "case.yaml:1: a document end marker"},
        {"a: [1,\n  2\n", "case.yaml:"},
        {"a: [1, , 2]\n", "case.yaml:1: a comma without an entry"},
        {"a: [1, 2]#c\n", "case.yaml:1: text right after the end of a flow list"},
        {"a:\n  b: [1,\n2]\n", "case.yaml:3: a line of a flow list or map must be indented"},
        {"a: \"x\"#c\n", "case.yaml:1: text right after the closing quote"},
        {"a:\n  b\nc\n", "case.yaml:3:"},
        {"a: >#c\n  x\n", "case.yaml:1: a comment right after a block text's indicator"},
        {"a: !tag 1\n", "case.yaml:1: a YAML tag"},
        {"? complex\n: key\n", "case.yaml:1: an explicit key"},
        {"a: 1\na: 2\n", "case.yaml:2: the key \"a\" appears twice in one mapping (first on line 1)"},
        {"a: {b: 1, b: 2}\n", "case.yaml:1: the key \"b\" appears twice"},
        {"a: 1\n%YAML 1.2\n", "case.yaml:2: a directive"},
    };
    // The explicit length carries the text past its NUL; built from the pointer alone, the string
    // would end after `x`.
    EXPECT_THROW(ReadYaml(std::string("a: 1\nb: x\0y\n", 13), "case.yaml"), ContentError) << "a NUL byte";
    for (const auto& [text, where] : cases) {
        SCOPED_TRACE(text);
        try {
            ReadYaml(text, "case.yaml");
            ADD_FAILURE() << "read without an error";
        } catch (const ContentError& error) {
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test: 0 when the message begins with `where`, npos otherwise.
            EXPECT_EQ(std::string(error.what()).rfind(where, 0), 0u) << error.what();
        }
    }
}

TEST(YamlReader, NestingAndSizeAreBounded) {
    std::string deep(200, '[');
    deep += std::string(200, ']');
    EXPECT_THROW(ReadYaml(deep, "deep.yaml"), ContentError);
    std::string block;
    for (int i = 0; i < 200; ++i) {
        // Each key is indented two spaces more than the last and so becomes its value, giving 200
        // nested maps without any brackets.
        block += std::string(i * 2, ' ') + "k:\n";
    }
    EXPECT_THROW(ReadYaml(block, "deep.yaml"), ContentError);
    std::string wide = "[";
    for (int i = 0; i < 250'000; ++i) {
        wide += "1,";
    }
    // The last entry has no comma after it, so the list is well formed with 250,001 entries and
    // only its size can be refused.
    wide += "1]";
    EXPECT_THROW(ReadYaml(wide, "wide.yaml"), ContentError);
    // Aliases, read by the full reader, count each time they are used: ten of ten of ten ... of ten.
    std::string aliases = "a0: &a0 [1, 1, 1, 1, 1, 1, 1, 1, 1, 1]\n";
    // Each list names the one before it ten times. a0 holds 10 values, a1 stands for 100 and a6
    // for 10,000,000, although the whole text is under 500 characters.
    for (int i = 1; i < 7; ++i) {
        const std::string previous = "*a" + std::to_string(i - 1);
        aliases += "a" + std::to_string(i) + ": &a" + std::to_string(i) + " [" + previous;
        for (int k = 1; k < 10; ++k) {
            aliases += ", " + previous;
        }
        aliases += "]\n";
    }
    EXPECT_THROW(ReadYaml(aliases, "aliases.yaml"), ContentError);
    // One byte over the limit, and all blanks, so there is no syntax to object to.
    EXPECT_THROW(ReadYaml(std::string(content_detail::kMaxFileBytes + 1, ' '), "big.yaml"), ContentError);
}

TEST(YamlReader, LookupsAndConversions) {
    YamlNode doc = ReadYaml("a: 1\nb: [x]\nc: ~\n", "doc.yaml");
    EXPECT_EQ(doc["a"].Scalar(), "1");
    EXPECT_FALSE(doc["missing"]);
    // A node converts to true when it is present, whatever its value: `c` is null yet there, while
    // `missing` is not.
    EXPECT_TRUE(doc["c"]);
    EXPECT_TRUE(doc["c"].IsNull());
    // Looking up a key in a list, or an index past its end, gives an absent node rather than an
    // error.
    EXPECT_FALSE(doc["b"]["x"]);
    // The typed zero selects the index lookup; a plain 0 is also a null pointer constant and could
    // match a text key.
    EXPECT_EQ(doc["b"][std::size_t{0}].Scalar(), "x");
    EXPECT_FALSE(doc["b"][std::size_t{1}]);

    // -1 marks a text that must be refused. Lower case, capitalised and upper case words are read,
    // but mixed case such as `tRue` is not.
    const std::pair<const char*, int> bools[] = {{"true", 1}, {"Yes", 1}, {"ON", 1},    {"y", 1},
                                                 {"off", 0},  {"No", 0},  {"FALSE", 0}, {"tRue", -1},
                                                 {"1", -1},   {"", -1}};
    for (const auto& [text, expected] : bools) {
        bool value = false;
        const bool ok = content_detail::DecodeBool(YamlNode::MakeScalar(text, false, 1, 1), value);
        EXPECT_EQ(ok ? int(value) : -1, expected) << text;
    }
    // NAN marks a text that must be refused, among them `1e400`, which is too large for a double.
    // Infinity is a valid result, so `-.inf` is read.
    const std::pair<const char*, double> numbers[] = {
        {"1.5", 1.5},  {"-2", -2},    {"+3e2", 300}, {".5", 0.5},          {"5.", 5}, {"1e400", NAN},
        {"0x10", NAN}, {"1.5x", NAN}, {" 1", NAN},   {"-.inf", -INFINITY}, {"", NAN}};
    for (const auto& [text, expected] : numbers) {
        double value = 0;
        const bool ok = content_detail::DecodeDouble(YamlNode::MakeScalar(text, false, 1, 1), value);
        EXPECT_EQ(ok, !std::isnan(expected)) << text;
        if (ok) {
            // Exact comparison works here because each expected value is either exactly
            // representable or infinite.
            EXPECT_EQ(value, expected) << text;
        }
    }
}

}  // namespace
}  // namespace orvo::test
