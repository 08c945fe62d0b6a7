// The plain answers the connection gate gives when it refuses a request before any route sees it.
#pragma once
#include <string>

namespace orvo {

/// A whole HTTP/1.1 answer with `status` that closes the connection; 429 and 503 ask the client to retry
/// in a second.
std::string RefusalText(int status, const std::string& text);

/// One attempt, never blocking: a client that cannot take a short answer at once does not get one.
void SendRefusal(int fd, int status, const std::string& text);

}  // namespace orvo
