#pragma once
#include <stdexcept>

namespace orvo {

/// Every failure of the wire formats: malformed gzip or JSON, an unknown or unexpected type, a value that
/// does not fit its member, a record that cannot be written. The message names what was wrong and where.
class SerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace orvo
