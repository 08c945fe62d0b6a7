// A sequence of whole packets in one buffer: each a little-endian u16 length, then its bytes. The seed
// inputs of the runner fuzz targets are written (by net_capture) and read this way.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace orvo::nettest {

/// The packets in `bytes`, at most `limit` of them; a last length that runs past the end takes what is left.
inline std::vector<std::span<const std::uint8_t>> SplitPackets(std::span<const std::uint8_t> bytes,
                                                               std::size_t limit) {
    std::vector<std::span<const std::uint8_t>> packets;
    std::size_t at = 0;
    while (bytes.size() - at >= 2 && packets.size() < limit) {
        std::size_t length = bytes[at] | (static_cast<std::size_t>(bytes[at + 1]) << 8);
        at += 2;
        length = std::min(length, bytes.size() - at);
        packets.push_back(bytes.subspan(at, length));
        at += length;
    }
    return packets;
}

/// The inverse of SplitPackets.
inline std::vector<std::uint8_t> JoinPackets(const std::vector<std::vector<std::uint8_t>>& packets) {
    std::vector<std::uint8_t> bytes;
    for (const auto& packet : packets) {
        bytes.push_back(static_cast<std::uint8_t>(packet.size() & 0xff));
        bytes.push_back(static_cast<std::uint8_t>(packet.size() >> 8));
        bytes.insert(bytes.end(), packet.begin(), packet.end());
    }
    return bytes;
}

}  // namespace orvo::nettest
