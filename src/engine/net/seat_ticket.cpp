/*
 * Derives two levels of keyed hashes: the server secret and session name give a session key, and
 * that key and a user id give a ticket. Nothing is stored, so verifying means issuing the ticket
 * again and comparing. Keys and tickets share one form, 64 lower-case hex digits, which is checked
 * before they are used.
 */
#include "engine/net/seat_ticket.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace orvo::SeatTicket {

namespace {

constexpr std::size_t kHexLength = 2 * crypto_auth_hmacsha256_BYTES;

void StartSodium() {
    // sodium_init returns 1 when the library is already started, so calling this for each hash is
    // fine; only a negative result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not start");
}

bool IsHex(std::string_view text) {
    return text.size() == kHexLength && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

/// HMAC-SHA-256 of a domain label and `message` under `key`, as lower-case hex. The label keeps a session
/// key from passing for a ticket and the reverse.
std::string Mac(std::string_view key, std::string_view label, std::string_view message) {
    StartSodium();
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.data()), key.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(label.data()), label.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(message.data()),
                                  message.size());
    std::array<unsigned char, crypto_auth_hmacsha256_BYTES> digest{};
    crypto_auth_hmacsha256_final(&state, digest.data());
    // One more char than the digits, as sodium_bin2hex also writes a terminating zero; the
    // returned string leaves it out.
    std::array<char, kHexLength + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    sodium_memzero(&state, sizeof state);
    return std::string(hex.data(), kHexLength);
}

}  // namespace

std::string SessionKey(std::string_view serverSecret, std::string_view session) {
    if (serverSecret.empty())
        throw std::invalid_argument("a seat ticket's session key needs the server secret");
    // The length 13 counts the zero byte after the 12 letters, which marks where the label ends
    // and the session name begins.
    return Mac(serverSecret, std::string_view("orvo-session\0", 13), session);
}

std::string Issue(std::string_view sessionKey, std::string_view userId) {
    if (!IsHex(sessionKey))
        throw std::invalid_argument("a session key is 64 hex digits");
    // The key goes in as its 64 hex characters, not as the 32 bytes they spell, so any other
    // issuer must do the same.
    return Mac(sessionKey, std::string_view("orvo-seat\0", 10), userId);
}

bool Verify(std::string_view sessionKey, std::string_view userId, std::string_view ticket) {
    // Checking the form first keeps Issue from throwing and makes sure the comparison has
    // kHexLength bytes to read on both sides.
    if (!IsHex(sessionKey) || !IsHex(ticket))
        return false;
    const std::string expected = Issue(sessionKey, userId);
    return sodium_memcmp(expected.data(), ticket.data(), kHexLength) == 0;
}

std::string HostToken(std::string_view ticket, std::string_view sessionKey) {
    if (!IsHex(ticket) || !IsHex(sessionKey))
        throw std::invalid_argument("a host token joins a ticket and a session key of 64 hex digits each");
    return std::string(ticket) + "/" + std::string(sessionKey);
}

TokenParts SplitToken(std::string_view token) {
    if (IsHex(token))
        return {std::string(token), {}};
    // The joined form is 129 characters: digits 0 to 63, '/' at 64, digits 65 to 128.
    if (token.size() == 2 * kHexLength + 1 && token[kHexLength] == '/' && IsHex(token.substr(0, kHexLength)) &&
        IsHex(token.substr(kHexLength + 1)))
        return {std::string(token.substr(0, kHexLength)), std::string(token.substr(kHexLength + 1))};
    return {};
}

}  // namespace orvo::SeatTicket
