// The connection token a peer presents when it joins: its user id as ASCII bytes, then, when it has one,
// a line break and its seat ticket for the match. And where a networked match meets: a match made by the
// services names its host's address and UDP port as its region ("127.0.0.1:40123").
#pragma once
#include <string>
#include <vector>

#include "engine/net/network_runner.h"
#include "match/core/bridge/gameplay_data.h"

namespace orvo::FusionUtils {

/// Bytes outside printable ASCII are refused (std::invalid_argument): a user id and a ticket are plain text.
std::vector<std::uint8_t> EncodeConnectionToken(const std::string& userId,
                                                const std::string& seatTicket = {});
/// The player's user id; empty when the player presented none or its token is not of the form above.
std::string GetUserId(const NetworkRunner& runner, PlayerRef player);
std::string DecodeConnectionToken(const std::vector<std::uint8_t>& token);
/// The seat ticket of a token; empty when it carries none or is not of the form above.
std::string DecodeSeatTicket(const std::vector<std::uint8_t>& token);

/// When `region` is "HOST:PORT" (a host name or IPv4 address of letters, digits, '.' and '-', and a port
/// from 1 to 65535), sets the start's address and port from it and answers true; any other region (a
/// region's name) leaves them as they are.
bool ApplyRegionAddress(const std::string& region, StartGameArgs& args);

/// Settles a client-hosted match's roles before it starts: the participant whose token carries the
/// session's key (SeatTicket::HostToken) hosts, admitting by tickets under that key, and keeps only its own
/// ticket as its token; one with a plain ticket joins. Any other record stays as it is. The key, or empty.
std::string SettleClientHostedRole(GameplayData& data);

}  // namespace orvo::FusionUtils
