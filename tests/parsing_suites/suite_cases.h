// The public JSON and YAML parsing suites as the reader tests use them: each case's bytes, what the suite
// says of it, and the value a conforming reader gives (written by tools/parsing_suites.mjs at build time).
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace orvo::suites {

/// A JSON value as the suites give it: numbers keep their text, objects their members in order.
struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    std::string text;                // a number's or a string's
    std::vector<Value> items;        // an array's items, an object's member values
    std::vector<std::string> names;  // an object's member names, in order
};

struct Case {
    std::string name;
    std::string title;  // YAML cases
    std::string input;  // the bytes
    enum class Expect { Valid, Invalid, Either } expect = Expect::Either;
    int documents = 1;                   // YAML cases: the documents of the stream
    std::shared_ptr<const Value> value;  // absent when the suite gives none or the text is not JSON
};

/// The cases of "json" or "yaml"; throws std::runtime_error naming the file when it is missing or unreadable.
std::vector<Case> LoadCases(const std::string& suite);

/// How a case is named in a failure: its name, its title and its bytes with control characters escaped.
std::string Describe(const Case& c);

/// The numeric value of a number's text ("1e5", "Infinity", "NaN").
double NumberOf(const Value& value);

}  // namespace orvo::suites
