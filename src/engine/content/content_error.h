// The error of a bad content file: it names the file (and line), the object path and the field.
#pragma once
#include <stdexcept>
#include <string>

namespace orvo {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace orvo
