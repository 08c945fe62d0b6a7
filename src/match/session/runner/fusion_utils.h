// The connection token a peer presents when it joins: its user id as ASCII bytes, nothing else.
#pragma once
#include <string>
#include <vector>

#include "engine/net/network_runner.h"

namespace orvo::FusionUtils {

/// Bytes outside printable ASCII are refused (std::invalid_argument): a user id is plain text.
std::vector<std::uint8_t> EncodeConnectionToken(const std::string& userId);
/// The player's token as text; empty when the player presented none or it is not printable ASCII.
std::string GetUserId(const NetworkRunner& runner, PlayerRef player);
std::string DecodeConnectionToken(const std::vector<std::uint8_t>& token);

}  // namespace orvo::FusionUtils
