/*
 * Loads a WAV file through SDL and turns it into interleaved stereo floats at the mixer's rate.
 * LoadBankText calls it before taking the core's lock. Each failure it detects throws
 * AudioBankError with the file's path.
 */
#include <SDL.h>

#include "engine/audio/audio_core.h"

namespace orvo::detail {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, std::string_view what) {
    throw AudioBankError(fmt::format("sound {}: {}", file.string(), what));
}

// Frees SDL's buffer on each way out of the loader, thrown errors included. A copy would free it
// twice.
struct WavBuffer {
    Uint8* data = nullptr;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

}  // namespace

std::shared_ptr<AudioSound> LoadWavSound(const std::filesystem::path& file) {
    SDL_AudioSpec wavFormat{};
    WavBuffer wav;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.string().c_str(), &wavFormat, &wav.data, &length) == nullptr) {
        Fail(file, SDL_GetError());
    }
    SDL_AudioCVT convert;
    const int built = SDL_BuildAudioCVT(&convert, wavFormat.format, wavFormat.channels, wavFormat.freq,
                                        AUDIO_F32SYS, AudioSystem::kChannels, AudioSystem::kSampleRate);
    if (built < 0) {
        Fail(file, fmt::format("cannot be converted to the mixer's format ({})", SDL_GetError()));
    }
    // SDL converts in place, so the buffer must have room for the result: 16-bit mono to float
    // stereo at the same rate grows fourfold.
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) *
                             static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(bytes.data(), wav.data, length);
    convert.buf = bytes.data();
    convert.len = static_cast<int>(length);
    if (built > 0 && SDL_ConvertAudio(&convert) < 0) {
        Fail(file, fmt::format("conversion failed ({})", SDL_GetError()));
    }
    const std::size_t converted = built > 0 ? static_cast<std::size_t>(convert.len_cvt) : length;
    auto sound = std::make_shared<AudioSound>();
    sound->name = file.filename().string();
    // Drops an incomplete last frame: 30 bytes hold 7 floats, of which 6 are kept.
    sound->samples.resize(converted / sizeof(float) / 2 * 2);
    std::memcpy(sound->samples.data(), bytes.data(), sound->samples.size() * sizeof(float));
    if (sound->samples.empty()) {
        Fail(file, "holds no samples");
    }
    return sound;
}

}  // namespace orvo::detail
