#include "match/session/runner/fusion_utils.h"

#include <algorithm>
#include <stdexcept>

namespace orvo::FusionUtils {

namespace {
bool Printable(std::uint8_t byte) {
    return byte >= 0x20 && byte < 0x7f;
}
bool AllPrintable(auto begin, auto end) {
    return std::all_of(begin, end, [](std::uint8_t byte) { return Printable(byte); });
}

/// The user id and the ticket of a well-formed token.
bool Split(const std::vector<std::uint8_t>& token, std::string& userId, std::string& ticket) {
    auto separator = std::find(token.begin(), token.end(), std::uint8_t{'\n'});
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

}  // namespace orvo::FusionUtils
