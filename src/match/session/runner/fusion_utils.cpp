#include "match/session/runner/fusion_utils.h"

#include <stdexcept>

namespace orvo::FusionUtils {

namespace {
bool Printable(std::uint8_t byte) {
    return byte >= 0x20 && byte < 0x7f;
}
}  // namespace

std::vector<std::uint8_t> EncodeConnectionToken(const std::string& userId) {
    std::vector<std::uint8_t> token(userId.begin(), userId.end());
    for (std::uint8_t byte : token)
        if (!Printable(byte))
            throw std::invalid_argument("a user id is printable ASCII text");
    return token;
}

std::string DecodeConnectionToken(const std::vector<std::uint8_t>& token) {
    for (std::uint8_t byte : token)
        if (!Printable(byte))
            return {};
    return std::string(token.begin(), token.end());
}

std::string GetUserId(const NetworkRunner& runner, PlayerRef player) {
    return DecodeConnectionToken(runner.GetPlayerConnectionToken(player));
}

}  // namespace orvo::FusionUtils
