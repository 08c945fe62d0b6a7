// JSON with type names over the type registry. Only the reader (json_codec.cpp, json_document.cpp) includes
// the JSON library.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/type_info.h"

namespace orvo::JsonCodec {

/// Compact, or indented by two blanks with a blank after each colon.
std::string Write(const void* value, const TypeInfo& type, bool pretty);

/// Reads one JSON value into `value` (an instance of `type`), honouring a leading byte-order mark. Every
/// failure, a payload past the limits below included, throws SerializationError and no other exception;
/// `value` may then be partly written (ISerializationFacade reads into a fresh one).
void Read(std::span<const std::uint8_t> bytes, void* value, const TypeInfo& type);

/// Nesting deeper than this is refused when reading and writing.
inline constexpr int kMaxDepth = 200;

/// The largest JSON text read, before it is parsed. The largest real payloads (a save, the configuration
/// cache) are about a megabyte; this leaves them room to grow many times over.
inline constexpr std::size_t kMaxPayloadBytes = std::size_t{32} << 20;

/// The most values (scalars and containers) one payload may hold: real payloads spend well over ten bytes of
/// text per value, so this admits every text of kMaxPayloadBytes shaped like a record while bounding the
/// memory of the parsed document.
inline constexpr std::size_t kMaxPayloadValues = std::size_t{4} << 20;

}  // namespace orvo::JsonCodec
