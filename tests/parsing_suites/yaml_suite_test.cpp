// Every case of the public YAML suite through the content loader's YAML reading: the quick reader and the
// full reader. A case is read whole to the suite's value, or refused with an error naming the file; an
// invalid case is never accepted, and the quick reader reads nothing the full reader reads otherwise.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/content/content_error.h"
#include "engine/content/yaml_fast_reader.h"
#include "engine/content/yaml_file.h"
#include "parsing_suites/suite_cases.h"

namespace orvo::content_detail {
namespace {

using suites::Case;
using suites::Value;

// Quoting decides here: a plain ~ or an empty plain scalar is null, while the same text in quotes
// stays a string. The spellings are matched by exact case, so "nULL" is ordinary text. A list or
// map that is not itself null gives false.
bool NullText(const YamlNode& node) {
    if (node.IsNull()) {
        return true;
    }
    const std::string& t = node.Scalar();
    return node.IsScalar() && !node.Quoted() &&
           (t.empty() || t == "~" || t == "null" || t == "Null" || t == "NULL");
}

/// Empty when `node` reads as `expected` the way the content reads a scalar for a field of the value's kind.
std::string Mismatch(const YamlNode& node, const Value& expected, const std::string& at) {
    // Each kind returns the first mismatch found, prefixed with a path that grows on the way down,
    // such as $[2].name. The same empty-or-reason result is passed up unchanged through the
    // recursion.
    switch (expected.kind) {
        case Value::Kind::Null:
            return NullText(node) ? "" : at + ": expected null";
        case Value::Kind::Bool: {
            bool value = false;
            // Quotes are ruled out before decoding, so a quoted "true" does not pass for a boolean
            // even though its text would decode.
            return node.IsScalar() && !node.Quoted() && DecodeBool(node, value) && value == expected.boolean
                       ? ""
                       : at + ": expected " + (expected.boolean ? "true" : "false");
        }
        case Value::Kind::Number: {
            double value = 0;
            const double want = suites::NumberOf(expected);
            // The comparison is exact, without a tolerance. Infinity equals itself under ==, but
            // NaN does not, so two NaNs need the second test to count as the same number.
            const bool same = node.IsScalar() && !node.Quoted() && DecodeDouble(node, value) &&
                              (value == want || (std::isnan(value) && std::isnan(want)));
            return same ? ""
                        : at + ": expected the number " + expected.text + ", read \"" + node.Scalar() + "\"";
        }
        case Value::Kind::String:
            // Quoting is left out of this check on purpose of the kind: a string may be written
            // plain or quoted, and only the resulting text counts.
            return node.IsScalar() && node.Scalar() == expected.text
                       ? ""
                       : at + ": expected the text \"" + expected.text + "\", read \"" + node.Scalar() + "\"";
        case Value::Kind::Array: {
            // The sizes are compared before the loop, which keeps index i within both lists.
            if (!node.IsSequence() || node.size() != expected.items.size()) {
                return at + fmt::format(": expected a list of {}", expected.items.size());
            }
            for (std::size_t i = 0; i < node.size(); ++i) {
                if (std::string why = Mismatch(node[i], expected.items[i], fmt::format("{}[{}]", at, i));
                    !why.empty()) {
                    return why;
                }
            }
            return "";
        }
        case Value::Kind::Object: {
            // Equal counts, together with every expected name being found below, leave no room for
            // an extra key as long as the names are distinct.
            if (!node.IsMap() || node.size() != expected.names.size()) {
                return at + fmt::format(": expected a map of {}", expected.names.size());
            }
            // The suite's values list members in its runtime's order: found by name, not by place.
            for (std::size_t i = 0; i < expected.names.size(); ++i) {
                const std::string& key = expected.names[i];
                const Value& value = expected.items[i];
                const YamlNode* found = nullptr;
                for (const auto entry : node.MapEntries()) {
                    // JSON names are strings, so a null key that is not a scalar can only stand
                    // for the empty name. A list or map used as a key matches nothing. The scan
                    // does not stop at a hit, so the last matching entry is the one compared.
                    if (entry.first.IsScalar() ? entry.first.Scalar() == key
                                               : key.empty() && NullText(entry.first)) {
                        found = &entry.second;
                    }
                }
                if (found == nullptr) {
                    return at + ": no key \"" + key + "\"";
                }
                if (std::string why = Mismatch(*found, value, at + "." + key); !why.empty()) {
                    return why;
                }
            }
            return "";
        }
    }
    return "";
}

/// Empty when the two readers' nodes are the same: kinds, texts, quoting, children in order.
std::string Difference(const YamlNode& quick, const YamlNode& full, const std::string& at) {
    // Kinds are compared first and sizes before any child, so the recursion below walks two nodes
    // of the same shape and neither side runs out first.
    if (quick.GetKind() != full.GetKind()) {
        return at + ": the kinds differ";
    }
    if (quick.Scalar() != full.Scalar() || quick.Quoted() != full.Quoted()) {
        return at + ": \"" + quick.Scalar() + "\" against \"" + full.Scalar() + "\"";
    }
    if (quick.size() != full.size()) {
        return at + ": the sizes differ";
    }
    if (quick.IsSequence()) {
        for (std::size_t i = 0; i < quick.size(); ++i) {
            if (std::string why = Difference(quick[i], full[i], fmt::format("{}[{}]", at, i)); !why.empty()) {
                return why;
            }
        }
    }
    if (quick.IsMap()) {
        // Both maps are stepped together, so a different order of the same keys counts as a
        // difference, unlike in Mismatch, which looks members up by name.
        auto q = quick.MapEntries().begin();
        auto f = full.MapEntries().begin();
        for (std::size_t i = 0; i < quick.size(); ++i, ++q, ++f) {
            // A YAML key may itself be a list or a map, so the path gives the entry's position
            // instead of its text. Doubled braces print as single ones: entry 0 under $ becomes
            // $.{0}.
            const std::string key = fmt::format("{}.{{{}}}", at, i);
            if (std::string why = Difference((*q).first, (*f).first, key); !why.empty()) {
                return why;
            }
            if (std::string why = Difference((*q).second, (*f).second, key); !why.empty()) {
                return why;
            }
        }
    }
    return "";
}

// Each case goes through ReadYaml first, then the quick reader, and only then is its value judged.
// Refusing a valid case is counted and listed, not failed; the failures are wrong values, accepted
// invalid cases, errors without the file name and disagreement between readers.
TEST(YamlSuite, ContentYamlReadsEachCaseWholeOrRefusesIt) {
    const std::vector<Case> cases = suites::LoadCases("yaml");
    int equal = 0;
    int quickEqual = 0;
    int noValue = 0;
    std::map<std::string, std::vector<std::string>> refusedValid;  // reason -> cases
    int refusedInvalid = 0;
    for (const Case& c : cases) {
        const std::string name = c.name + ".yaml";
        SCOPED_TRACE(suites::Describe(c));
        YamlNode read;
        // An empty text after the try block stands for "accepted"; the later branches rely on this
        // instead of a separate flag.
        std::string error;
        try {
            read = ReadYaml(c.input, name);
        } catch (const ContentError& e) {
            error = e.what();
        }
        YamlNode quick;
        bool quickRead = false;
        try {
            // The quick reader may decline by returning false or by throwing ContentError. Both
            // leave quickRead false, and neither is a failure, because it need not cover all of
            // YAML.
            quickRead = ReadPlainYaml(c.input, name, quick);
        } catch (const ContentError&) {
        }
        if (quickRead) {
            EXPECT_TRUE(error.empty()) << "the quick reader reads what the loader refuses: " << error;
            try {
                // The full reader is called directly, so the comparison does not depend on which
                // reader ReadYaml used for this input.
                const YamlNode full = ReadWithFullReader(c.input, name);
                const std::string why = Difference(quick, full, "$");
                EXPECT_EQ(why, "") << "the quick reader and the full reader disagree";
                quickEqual += why.empty() ? 1 : 0;
            } catch (const ContentError& e) {
                ADD_FAILURE() << "the quick reader reads what the full reader refuses: " << e.what();
            }
        }
        if (!error.empty()) {
            // Searching backwards from position 0 can only match at the very start, which makes
            // this a prefix test.
            EXPECT_EQ(error.rfind(name, 0), 0u) << "the error names the file: " << error;
            if (c.expect == Case::Expect::Invalid) {
                ++refusedInvalid;
            } else {
                // the reason without the file and line
                const std::size_t colon = error.find(": ", error.find(':') + 1);
                // For "X.yaml:3: bad indent" the first colon is at 6 and the next ": " at 8, so
                // the reason starts at 10 with "bad indent". Without such a second separator the
                // whole message is used. Reasons are cut to 70 characters, so longer ones with the
                // same start share an entry.
                refusedValid[error.substr(colon == std::string::npos ? 0 : colon + 2, 70)].push_back(c.name);
            }
            continue;
        }
        if (c.expect == Case::Expect::Invalid) {
            ADD_FAILURE() << "an invalid case was accepted";
            continue;
        }
        const Value null;
        // A stream of zero documents is compared with a default Value, whose kind is Null,
        // whatever the case holds as its value.
        const Value* expected = c.documents == 0 ? &null : c.value.get();
        if (expected == nullptr) {
            ++noValue;
            continue;
        }
        const std::string why = Mismatch(read, *expected, "$");
        EXPECT_EQ(why, "") << "read to a different value";
        equal += why.empty() ? 1 : 0;
    }
    std::string listing;
    int refusedValidCount = 0;
    for (const auto& [reason, names] : refusedValid) {
        refusedValidCount += static_cast<int>(names.size());
        listing += fmt::format("  {} ({}): {}\n", reason, names.size(), fmt::join(names, " "));
    }
    // The totals are printed for information and not asserted, so a change in how many valid cases
    // are refused shows up here and not as a failed test.
    std::cout << fmt::format(
        "content YAML: {} cases; {} valid read whole and equal to the suite's value ({} also by the quick "
        "reader, "
        "equal to the full reader), {} valid read with no value to compare; {} invalid refused; {} valid "
        "refused:\n{}",
        cases.size(), equal, quickEqual, noValue, refusedInvalid, refusedValidCount, listing);
}

}  // namespace
}  // namespace orvo::content_detail
