// Where in a content file an error is, and the error that names it.
#pragma once
#include <string>

#include "engine/content/content_error.h"
#include "engine/content/yaml_node.h"

namespace orvo::content_detail {

// Where an error is: file and line, object path, field.
struct Place {
    std::string file;
    std::string object;
    std::string field;
    int line = 0;

    std::string Describe() const {
        std::string text = file;
        if (line > 0) {
            text += ":" + std::to_string(line);
        }
        if (!object.empty()) {
            text += ": object " + object;
        }
        if (!field.empty()) {
            text += ": field " + field;
        }
        return text;
    }
};

[[noreturn]] inline void Fail(const Place& place, const std::string& problem) {
    throw ContentError(place.Describe() + ": " + problem);
}

inline Place At(Place place, const YamlNode& node) {
    if (node.Line() > 0) {
        place.line = node.Line();
    }
    return place;
}

inline std::string Scalar(const YamlNode& node) {
    return node.IsScalar() ? node.Scalar() : std::string("(not a scalar)");
}

}  // namespace orvo::content_detail
