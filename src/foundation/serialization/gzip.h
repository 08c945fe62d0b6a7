// One gzip stream (RFC 1952) in memory, through zlib.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace orvo::Gzip {

/// What a compression spends: zlib's default level, or its fastest (a somewhat larger output for a fraction
/// of the time), for data written far more often than it is read.
enum class Effort { Default, Fast };

/// Deflate at the effort's level, wrapped in a gzip header and trailer; nothing else around it. Either
/// effort reads back alike.
std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes, Effort effort = Effort::Default);

/// The whole input as gzip (members one after another are joined). Throws SerializationError when the data is
/// not gzip, is damaged or ends early, or would inflate beyond kMaxInflatedBytes.
std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> bytes);

/// A guard against a small payload that inflates without bound. The largest real payloads (a save, the
/// configuration cache) inflate to about a megabyte; the JSON reader takes no more than this either.
inline constexpr std::size_t kMaxInflatedBytes = std::size_t{32} << 20;

}  // namespace orvo::Gzip
