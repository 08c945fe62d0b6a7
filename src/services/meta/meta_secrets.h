// Random ids and tokens, their stored hashes and their comparison, through libsodium.
#pragma once
#include <string>
#include <string_view>

namespace orvo::MetaSecrets {

/// `bytes` random bytes from the system's secure source, as lower-case hex. Throws when libsodium cannot
/// start.
std::string RandomHex(std::size_t bytes);
/// The BLAKE2b-256 of `text` as 64 lower-case hex digits: how a secret is kept in the database.
std::string HashHex(std::string_view text);
/// Equal length and content, in time that depends only on the length.
bool ConstantTimeEquals(std::string_view a, std::string_view b);
/// Exactly `length` hex digits.
bool IsHex(std::string_view text, std::size_t length);
/// A login id's form: a UUID, 8-4-4-4-12 hex digits.
bool IsLoginIdForm(std::string_view text);

}  // namespace orvo::MetaSecrets
