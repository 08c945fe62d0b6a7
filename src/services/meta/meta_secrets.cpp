/*
 * Turns random bytes and BLAKE2b digests into lower-case hex, and compares and checks such text.
 * RandomHex, HashHex and ConstantTimeEquals start libsodium first through EnsureSodium; the two
 * form checks are plain character tests.
 */
#include "services/meta/meta_secrets.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace orvo::MetaSecrets {

namespace {

// The static runs sodium_init once, even with several threads, and keeps a failed result too, so
// each later call throws again.
void EnsureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        throw std::runtime_error("libsodium could not start: no secure random source.");
    }
}

// sodium_bin2hex also writes a closing null, hence the extra character that pop_back drops: 2
// bytes need 5 characters and return 4.
std::string ToHex(const unsigned char* bytes, std::size_t size) {
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

}  // namespace

std::string RandomHex(std::size_t bytes) {
    EnsureSodium();
    std::vector<unsigned char> buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    return ToHex(buffer.data(), buffer.size());
}

std::string HashHex(std::string_view text) {
    EnsureSodium();
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                       nullptr, 0);
    return ToHex(hash, sizeof hash);
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    EnsureSodium();
    // Sizes are compared first because sodium_memcmp reads the same count from both.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool IsHex(std::string_view text, std::size_t length) {
    if (text.size() != length) {
        return false;
    }
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

bool IsLoginIdForm(std::string_view text) {
    if (text.size() != 36) {
        return false;
    }
    // The length test above keeps these positions in range.
    for (std::size_t at : {8u, 13u, 18u, 23u}) {
        if (text[at] != '-') {
            return false;
        }
    }
    return IsHex(text.substr(0, 8), 8) && IsHex(text.substr(9, 4), 4) && IsHex(text.substr(14, 4), 4) &&
           IsHex(text.substr(19, 4), 4) && IsHex(text.substr(24, 12), 12);
}

}  // namespace orvo::MetaSecrets
