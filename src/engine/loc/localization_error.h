#pragma once
#include <stdexcept>

namespace orvo {

/// A bad text table (its file and line named) or a bad format pattern.
class LocalizationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace orvo
