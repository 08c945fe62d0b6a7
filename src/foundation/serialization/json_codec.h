// JSON with type names over the type registry. The only file that includes the JSON library is
// json_codec.cpp.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/type_info.h"

namespace orvo::JsonCodec {

/// Compact, or indented by two blanks with a blank after each colon.
std::string Write(const void* value, const TypeInfo& type, bool pretty);

/// Reads one JSON value into `value` (an instance of `type`), honouring a leading byte-order mark. On failure
/// throws SerializationError; `value` may then be partly written (ISerializationFacade reads into a fresh
/// one).
void Read(std::span<const std::uint8_t> bytes, void* value, const TypeInfo& type);

/// Nesting deeper than this is refused when reading and writing.
inline constexpr int kMaxDepth = 200;

}  // namespace orvo::JsonCodec
