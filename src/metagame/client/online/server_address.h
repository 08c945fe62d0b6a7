// Which deployment of the meta-game server this build talks to: the environment names one base address, and
// a deployment for this very build may run beside it under a host label patched with the build tag.
#pragma once
#include <string>

#include "engine/core/task.h"

namespace orvo::MetagameServerBaseUrlResolver {

/// The base address with its first host label followed by `delim` and the build tag (dots made dashes).
std::string PatchURL(const std::string& baseUrl, const std::string& buildTag, const std::string& delim);

/// Probes the "---" and then the "--" variant's "/live" (both at once, 60 s each) and returns the first that
/// answers 2xx, else the base address. An address with "localhost", or whose host is an IPv4 address (it has
/// no label to patch), is returned as it is, unprobed.
Task<std::string> SelectBaseUrl(std::string baseUrlForEnv, std::string buildTag);

}  // namespace orvo::MetagameServerBaseUrlResolver
