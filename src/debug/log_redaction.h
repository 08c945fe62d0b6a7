// Log text made safe to show: the values of session tokens, tickets, login ids, passwords and other
// secrets are replaced by "<redacted>", whatever form the line gives them in (key=value, "key": "value",
// key: value, a bearer authorisation), and any JSON Web Token standing alone.
#pragma once
#include <string>
#include <string_view>

namespace orvo {

inline constexpr const char* kRedacted = "<redacted>";

/// Lines longer than 8,192 characters are cut there.
std::string RedactSecrets(std::string_view text);

}  // namespace orvo
