/*
 * Converts ids between their 16 bytes and the dashed hexadecimal text, and hashes them for
 * unordered containers. Writing and reading both walk the bytes in order and consult the same dash
 * table, so text from ToString parses back to an equal id. Bad text yields nullopt, never a partly
 * filled id.
 */
#include "engine/audio/audio_guid.h"

namespace orvo {
namespace {

// Byte indices that a dash follows: after byte 3 eight digits are out, then each further pair of
// bytes adds four, which gives 8-4-4-4-12.
constexpr std::array<int, 4> kDashAfterByte = {3, 5, 7, 9};

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

bool AudioGuid::IsNull() const {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

std::string AudioGuid::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
        if (std::find(kDashAfterByte.begin(), kDashAfterByte.end(), static_cast<int>(i)) !=
            kDashAfterByte.end()) {
            text += '-';
        }
    }
    return text;
}

std::optional<AudioGuid> AudioGuid::Parse(std::string_view text) {
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') {
        text = text.substr(1, 36);
    }
    // This check is what bounds the reads below: 32 digits and 4 dashes take `at` to exactly 36. A
    // dash in a digit's place makes HexValue return -1 and fails the parse.
    if (text.size() != 36) {
        return std::nullopt;
    }
    AudioGuid id;
    std::size_t at = 0;
    for (std::size_t i = 0; i < id.bytes.size(); ++i) {
        const int high = HexValue(text[at]);
        const int low = HexValue(text[at + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        id.bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
        at += 2;
        if (std::find(kDashAfterByte.begin(), kDashAfterByte.end(), static_cast<int>(i)) !=
            kDashAfterByte.end()) {
            if (text[at] != '-') {
                return std::nullopt;
            }
            ++at;
        }
    }
    return id;
}

}  // namespace orvo

std::size_t std::hash<orvo::AudioGuid>::operator()(const orvo::AudioGuid& id) const noexcept {
    std::size_t hash = 1469598103934665603ull;
    for (std::uint8_t b : id.bytes) {
        hash = (hash ^ b) * 1099511628211ull;
    }
    return hash;
}
