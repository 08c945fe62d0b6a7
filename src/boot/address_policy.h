// Which server addresses the client talks to: https, or plain http only to this machine.
#pragma once
#include <string>
#include <string_view>

namespace orvo::AddressPolicy {

/// The host of an absolute http(s) address, without port or brackets; empty when it has none.
std::string HostOf(const std::string& url);
bool IsLoopbackHost(const std::string& host);

/// Accepts an https address, and a plain http one to a loopback host, which is flagged in the log (it would
/// carry session tickets in the clear elsewhere). Throws std::invalid_argument naming `what` and the address
/// for anything else. An empty address (none used) passes.
void CheckServerAddress(const std::string& url, std::string_view what);

}  // namespace orvo::AddressPolicy
