/*
 * Loads a suite's case file into Case values for the parsing tests and helps those tests report
 * and compare them. LoadCases reads and parses the whole file, decodes each input from hex and has
 * Untag rebuild the expected value as a tree. Hex lets the file, itself JSON, carry inputs that
 * are not valid text. A file that is missing or holds no case throws, so a test cannot pass by
 * looping over nothing.
 */
#include "parsing_suites/suite_cases.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#ifndef ORVO_PARSING_SUITES
#error "the build names the folder of the suites' cases"
#endif

namespace orvo::suites {
namespace {

std::string FromHex(const std::string& hex) {
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    // Takes two digits at a time; a single digit left at the end is dropped, and a pair that does
    // not start with a hex digit makes stoi throw.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

// Each value comes as an array led by its kind, such as ["num", "1.5"] or ["arr", [["null"]]].
// Numbers stay as text until NumberOf is called.
Value Untag(const nlohmann::json& tagged) {
    Value value;
    const std::string kind = tagged.at(0).get<std::string>();
    if (kind == "null") {
        value.kind = Value::Kind::Null;
    } else if (kind == "bool") {
        value.kind = Value::Kind::Bool;
        value.boolean = tagged.at(1).get<bool>();
    } else if (kind == "num") {
        value.kind = Value::Kind::Number;
        value.text = tagged.at(1).get<std::string>();
    } else if (kind == "str") {
        value.kind = Value::Kind::String;
        value.text = FromHex(tagged.at(1).get<std::string>());
    } else if (kind == "arr") {
        value.kind = Value::Kind::Array;
        for (const auto& item : tagged.at(1)) {
            value.items.push_back(Untag(item));
        }
    } else {
        // Any tag not matched above is read as an object. Names and items are filled in step, so
        // names[i] belongs to items[i].
        value.kind = Value::Kind::Object;
        for (const auto& member : tagged.at(1)) {
            value.names.push_back(FromHex(member.at(0).get<std::string>()));
            value.items.push_back(Untag(member.at(1)));
        }
    }
    return value;
}

}  // namespace

std::vector<Case> LoadCases(const std::string& suite) {
    const std::string path = std::string(ORVO_PARSING_SUITES) + "/" + suite + "_cases.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path + ": missing (the build fetches the suites with npm)");
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<Case> cases;
    for (const auto& entry : nlohmann::json::parse(text.str())) {
        Case c;
        c.name = entry.at("name").get<std::string>();
        c.title = entry.value("title", "");
        c.input = FromHex(entry.at("input").get<std::string>());
        const std::string expect = entry.at("expect").get<std::string>();
        // Any word other than valid or invalid becomes Either.
        c.expect = expect == "valid"     ? Case::Expect::Valid
                   : expect == "invalid" ? Case::Expect::Invalid
                                         : Case::Expect::Either;
        c.documents = entry.value("documents", 1);
        // A bare null means the suite gives no value. An expected JSON null arrives as ["null"],
        // so the two are not confused.
        if (!entry.at("value").is_null()) {
            c.value = std::make_shared<const Value>(Untag(entry.at("value")));
        }
        cases.push_back(std::move(c));
    }
    if (cases.empty()) {
        throw std::runtime_error(path + ": holds no case");
    }
    return cases;
}

std::string Describe(const Case& c) {
    std::string bytes;
    // Shows at most 200 bytes, with control characters escaped so they cannot disturb the test
    // output.
    for (const char ch : c.input.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(ch);
        bytes += u < 0x20 || u == 0x7F ? fmt::format("\\x{:02x}", u) : std::string(1, ch);
    }
    return fmt::format("{}{}{} [{}]", c.name, c.title.empty() ? "" : ": ", c.title, bytes);
}

double NumberOf(const Value& value) {
    return std::strtod(value.text.c_str(), nullptr);
}

}  // namespace orvo::suites
