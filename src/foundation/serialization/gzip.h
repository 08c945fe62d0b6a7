// One gzip stream (RFC 1952) in memory, through zlib.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace orvo::Gzip {

/// Deflate at the default level, wrapped in a gzip header and trailer; nothing else around it.
std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes);

/// The whole input as gzip (members one after another are joined). Throws SerializationError when the data is
/// not gzip, is damaged or ends early, or would inflate beyond kMaxInflatedBytes.
std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> bytes);

/// A guard against a small payload that inflates without bound. The largest real payloads (a save, the
/// configuration cache) inflate to about a megabyte; the JSON reader takes no more than this either.
inline constexpr std::size_t kMaxInflatedBytes = std::size_t{32} << 20;

}  // namespace orvo::Gzip
