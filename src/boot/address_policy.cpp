/*
 * Decides whether a server address may be used: CheckServerAddress cuts the host out with HostOf,
 * accepts https with a host, accepts plain http when IsLoopbackHost agrees, and throws for other
 * non-empty addresses.
 */
#include "boot/address_policy.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"

namespace orvo::AddressPolicy {
namespace {

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::string_view(text).substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string HostOf(const std::string& url) {
    std::size_t start = url.find("://");
    if (start == std::string::npos) {
        return {};
    }
    start += 3;
    std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
    // User info ends at the last @, so localhost@other:80 is judged as other and not as localhost.
    if (std::size_t at = authority.rfind('@'); at != std::string::npos) {
        authority = authority.substr(at + 1);
    }
    // An IPv6 host holds colons itself, so it is cut at its bracket: [::1]:8080 gives ::1, and an
    // unclosed bracket gives no host.
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        return close == std::string::npos ? std::string() : authority.substr(1, close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "::1") {
        return true;
    }
    // 127.0.0.0/8 written as an address, not a name that merely begins with it.
    const bool literal = std::all_of(host.begin(), host.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
    return literal && StartsWith(host, "127.");
}

void CheckServerAddress(const std::string& url, std::string_view what) {
    if (url.empty()) {
        return;
    }
    const std::string host = HostOf(url);
    // An https address without a host falls through to the throw.
    if (StartsWith(url, "https://") && !host.empty()) {
        return;
    }
    if (StartsWith(url, "http://") && IsLoopbackHost(host)) {
        Log::Warning("boot", "The {} {} is plain http: accepted only because it is this machine", what, url);
        return;
    }
    throw std::invalid_argument("The " + std::string(what) + " must be an https address (plain http only to "
                                "this machine), not \"" + url.substr(0, 200) + "\"");
}

}  // namespace orvo::AddressPolicy
