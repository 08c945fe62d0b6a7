// One edge of the asset-dependency inspector: what refers to what. The running game does not use it.
#pragma once
#include <string>

namespace orvo {

struct DependencyDescriptor {
    DependencyDescriptor(std::string fromPath, std::string toPath)
        : FromPath(std::move(fromPath)), ToPath(std::move(toPath)) {}

    const std::string FromPath;
    const std::string ToPath;

    std::string ToString() const { return FromPath + " -> " + ToPath; }
};

}  // namespace orvo
