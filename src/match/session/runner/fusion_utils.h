// The connection token a peer presents when it joins: its user id as ASCII bytes, then, when it has one,
// a line break and its seat ticket for the match.
#pragma once
#include <string>
#include <vector>

#include "engine/net/network_runner.h"

namespace orvo::FusionUtils {

/// Bytes outside printable ASCII are refused (std::invalid_argument): a user id and a ticket are plain text.
std::vector<std::uint8_t> EncodeConnectionToken(const std::string& userId,
                                                const std::string& seatTicket = {});
/// The player's user id; empty when the player presented none or its token is not of the form above.
std::string GetUserId(const NetworkRunner& runner, PlayerRef player);
std::string DecodeConnectionToken(const std::vector<std::uint8_t>& token);
/// The seat ticket of a token; empty when it carries none or is not of the form above.
std::string DecodeSeatTicket(const std::vector<std::uint8_t>& token);

}  // namespace orvo::FusionUtils
