// Random ids the client makes up itself (the analytics id, the fake back end's tickets).
#pragma once
#include <cstddef>
#include <string>

namespace orvo {

/// `bytes` bytes from the system's secure random source, as lower-case hex. Throws std::runtime_error when the
/// source fails.
std::string RandomHexId(std::size_t bytes);

}  // namespace orvo
