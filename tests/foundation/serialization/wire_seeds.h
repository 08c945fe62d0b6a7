// The fuzz target's starting inputs, written by our own encoder: each is a selector byte (bit 0: the gzip
// layer; the rest, modulo kSeedTypes: the expected type, in the order of WireSeedType) and a payload.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "foundation/serialization/serialization_facade.h"

namespace orvo::test {

enum class WireSeedType { UserData, ConfigList, ConfigEntity, CommandBatchItem, Counters };
inline constexpr int kSeedTypes = 5;

/// The selector byte of a seed: which layer reads the payload and as what.
std::uint8_t SeedSelector(WireSeedType type, bool gzip);

/// Named seeds, each as the fuzz target reads it.
std::vector<std::pair<std::string, ByteArray>> WireSeeds();

}  // namespace orvo::test
