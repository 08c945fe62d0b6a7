// The fuzz target starts from what the encoder writes today: its seed folder must hold exactly that.
// ORVO_WRITE_SEEDS=1 writes the folder anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/serialization/gzip.h"
#include "foundation/serialization/wire_seeds.h"

namespace orvo::test {
namespace {

TEST(WireSeeds, TheFuzzSeedsAreWhatTheEncoderWritesNow) {
    const char* source = std::getenv("ORVO_SOURCE");
    if (source == nullptr) {
        GTEST_SKIP() << "ORVO_SOURCE names no source tree";
    }
    const std::filesystem::path folder = std::filesystem::path(source) / "fuzz/wire_decoder/seeds";
    const bool write = std::getenv("ORVO_WRITE_SEEDS") != nullptr;
    if (write) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    std::size_t count = 0;
    for (const auto& [name, bytes] : WireSeeds()) {
        const std::filesystem::path file = folder / name;
        if (write) {
            std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
        }
        std::ifstream in(file, std::ios::binary);
        const ByteArray stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A gzip seed is compared by what it inflates to: another zlib may pack the same bytes otherwise.
        const bool packed = (bytes.at(0) & 1) != 0 && stored.size() > 1;
        const auto content = [packed](const ByteArray& seed) {
            return packed ? Gzip::Decompress(std::span(seed).subspan(1)) : seed;
        };
        EXPECT_EQ(content(stored), content(bytes)) << file << " is stale: run this test with ORVO_WRITE_SEEDS=1";
        ++count;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
              static_cast<std::ptrdiff_t>(count))
        << folder << " holds files the encoder no longer writes";
}

}  // namespace
}  // namespace orvo::test
