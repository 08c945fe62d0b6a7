/*
 * Builds and reads the bytes a player presents when joining, takes a host address out of a region,
 * and settles who hosts a client-hosted match. Both decoders go through Split, so a malformed
 * token yields neither a user id nor a ticket, and callers see only an empty string. The encoder
 * writes just what Split accepts, and the two must change together.
 */
#include "match/session/runner/fusion_utils.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "engine/net/seat_ticket.h"

namespace orvo::FusionUtils {

namespace {
bool Printable(std::uint8_t byte) {
    return byte >= 0x20 && byte < 0x7f;
}
bool AllPrintable(auto begin, auto end) {
    // Taking each char as an unsigned byte puts negative values at 0x80 and above, where Printable
    // turns them down.
    return std::all_of(begin, end, [](std::uint8_t byte) { return Printable(byte); });
}

/// The user id and the ticket of a well-formed token.
bool Split(const std::vector<std::uint8_t>& token, std::string& userId, std::string& ticket) {
    auto separator = std::find(token.begin(), token.end(), std::uint8_t{'\n'});
    // The line break is itself not printable, so a second one makes the token malformed. "ab\ncd"
    // splits into "ab" and "cd", while "ab\n" is refused for its missing ticket.
    if (!AllPrintable(token.begin(), separator))
        return false;
    if (separator != token.end() &&
        (separator + 1 == token.end() || !AllPrintable(separator + 1, token.end())))
        return false;
    userId.assign(token.begin(), separator);
    ticket.assign(separator == token.end() ? separator : separator + 1, token.end());
    return true;
}
}  // namespace

std::vector<std::uint8_t> EncodeConnectionToken(const std::string& userId, const std::string& seatTicket) {
    if (!AllPrintable(userId.begin(), userId.end()) || !AllPrintable(seatTicket.begin(), seatTicket.end()))
        throw std::invalid_argument("a user id and a seat ticket are printable ASCII text");
    std::vector<std::uint8_t> token(userId.begin(), userId.end());
    // Without a ticket no line break may be written, since Split refuses a token that ends in one.
    if (!seatTicket.empty()) {
        token.push_back('\n');
        token.insert(token.end(), seatTicket.begin(), seatTicket.end());
    }
    return token;
}

std::string DecodeConnectionToken(const std::vector<std::uint8_t>& token) {
    std::string userId, ticket;
    return Split(token, userId, ticket) ? userId : std::string();
}

std::string DecodeSeatTicket(const std::vector<std::uint8_t>& token) {
    std::string userId, ticket;
    return Split(token, userId, ticket) ? ticket : std::string();
}

std::string GetUserId(const NetworkRunner& runner, PlayerRef player) {
    return DecodeConnectionToken(runner.GetPlayerConnectionToken(player));
}

bool ApplyRegionAddress(const std::string& region, StartGameArgs& args) {
    const auto colon = region.rfind(':');
    // Five digits at most keep the number within 99999, far from overflowing strtol.
    if (colon == std::string::npos || colon == 0 || colon > 253 || region.size() - colon - 1 > 5 ||
        region.size() == colon + 1)
        return false;
    const std::string host = region.substr(0, colon), digits = region.substr(colon + 1);
    const bool hostForm = std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-';
    });
    const bool portForm = std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); });
    const long port = portForm ? std::strtol(digits.c_str(), nullptr, 10) : 0;
    if (!hostForm || port < 1 || port > 65535)
        return false;
    // The arguments are written only after host and port both passed, so a refused region changes
    // neither.
    args.address = host;
    args.port = static_cast<std::uint16_t>(port);
    return true;
}

std::string SettleClientHostedRole(GameplayData& data) {
    if (!data.FusionAuthValues)
        return {};
    auto token = data.FusionAuthValues->parameters.find("token");
    if (token == data.FusionAuthValues->parameters.end())
        return {};
    std::string key;
    // A slash marks a token that carries the session key beside the ticket.
    if (token->second.find('/') != std::string::npos) {
        SeatTicket::TokenParts parts = SeatTicket::SplitToken(token->second);
        token->second = parts.ticket;  // only its own ticket ever travels
        key = parts.sessionKey;
    }
    // By now the token holds the ticket alone, so the key decides: present means Host, absent
    // means Client. Other modes and an empty token are left alone.
    if (data.FusionGameMode == GameMode::AutoHostOrClient && !token->second.empty())
        data.FusionGameMode = key.empty() ? GameMode::Client : GameMode::Host;
    return key;
}

}  // namespace orvo::FusionUtils
