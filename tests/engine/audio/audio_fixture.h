// Small sound files and banks written to a private folder, and measurements of the mix.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"

namespace orvo::testing {

/// Writes 32-bit float WAV data (interleaved when channels is 2).
inline void WriteFloatWav(const std::filesystem::path& file, const std::vector<float>& samples, int channels,
                          int rate = AudioSystem::kSampleRate) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * sizeof(float));
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(3);  // IEEE float
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 4));
    u16(static_cast<std::uint16_t>(channels * 4));
    u16(32);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

/// A constant level on both channels: the mix of it shows the gain applied, sample for sample.
inline std::vector<float> Level(float value, float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * AudioSystem::kSampleRate) * 2, value);
}

inline float Peak(const std::vector<float>& mix) {
    float peak = 0.0f;
    for (float s : mix) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

inline float Mean(const std::vector<float>& mix) {
    double sum = 0.0;
    for (float s : mix) {
        sum += s;
    }
    return mix.empty() ? 0.0f : static_cast<float>(sum / static_cast<double>(mix.size()));
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _folder = std::filesystem::temp_directory_path() /
                  fmt::format("orvo-audio-{}-{}-{}", ::getpid(), info->test_suite_name(), info->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    const std::filesystem::path& Folder() const { return _folder; }

    void WriteLevel(const std::string& name, float value, float seconds = 1.0f) {
        WriteFloatWav(_folder / name, Level(value, seconds), 2);
    }

    AudioBank Load(const std::string& name, const std::string& json) {
        return _system.LoadBankText(json, name, _folder);
    }

    /// Mixes long enough for gain changes to settle, then returns the next `frames`.
    std::vector<float> Settled(int frames = 480) {
        _system.Mix(480);
        return _system.Mix(frames);
    }

    AudioSystem _system;

private:
    std::filesystem::path _folder;
};

}  // namespace orvo::testing
