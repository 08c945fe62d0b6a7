// The sound system's state behind its handles. Internal to engine/audio: every access holds `mutex`.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_guid.h"
#include "engine/audio/audio_limiter.h"
#include "engine/audio/audio_system.h"

namespace orvo::detail {

/// Decoded sound: interleaved stereo float at the system's sample rate.
struct AudioSound {
    std::string name;
    std::vector<float> samples;

    std::int64_t Frames() const { return static_cast<std::int64_t>(samples.size() / 2); }
};

/// Decodes a WAV file and converts it to the mixer's format. Throws AudioBankError naming the file.
std::shared_ptr<AudioSound> LoadWavSound(const std::filesystem::path& file);

struct AudioEventDefinition {
    std::string path;
    AudioGuid id;
    std::string bus;
    std::vector<std::filesystem::path> sounds;
    float volume = 1.0f;
    bool loop = false;
};

struct AudioBankDefinition {
    std::vector<std::string> buses;
    std::vector<AudioEventDefinition> events;
};

/// Parses a bank's JSON text. Throws AudioBankError naming `source` and the field at fault.
AudioBankDefinition ParseBankDefinition(std::string_view json, std::string_view source);
/// Parses a bank manifest: the names of the banks to load, in order.
std::vector<std::string> ParseBankManifest(std::string_view json, std::string_view source);

struct BusNode {
    std::string path;
    std::uint32_t parent = 0;  // 0 for the master bus
    bool mute = false;
    float volume = 1.0f;
    int bankCount = 0;  // loaded banks that declare it
};

struct EventNode {
    std::uint32_t bank = 0;
    std::string path;
    AudioGuid id;
    std::string bus;
    std::vector<std::shared_ptr<AudioSound>> sounds;
    float volume = 1.0f;
    bool loop = false;
    std::size_t nextSound = 0;  // sounds take turns, one per start
};

struct InstanceNode {
    std::uint32_t event = 0;
    AudioPlaybackState state = AudioPlaybackState::Stopped;
    bool paused = false;
    bool released = false;
    float volume = 1.0f;
    std::size_t sound = 0;
    std::int64_t frame = 0;
    float gain = -1.0f;  // the gain mixed last, for smoothing; negative until the first mixed frame
    float pan = 0.0f;    // -1 left, 0 centre, 1 right
    float attenuation = 1.0f;  // the share distance leaves, 0..1, over the volume
    float panLeft = -1.0f, panRight = -1.0f;  // the channel shares mixed last; negative until the first frame
};

/// The left and right shares of a constant-power pan (both 1 at the centre, √2 and 0 at a side).
std::pair<float, float> PanShares(float pan);

struct BankNode {
    std::uint32_t id = 0;
    std::string name;
    std::vector<std::uint32_t> buses;
    std::vector<std::uint32_t> events;
};

struct AudioCore {
    AudioCore();

    std::uint32_t NewId() { return _nextId++; }
    /// Product of volume (0 when muted) from the bus up to the master; 0 when the bus is not loaded.
    float ChainGain(const std::string& busPath) const;
    const AudioSound* SoundOf(const InstanceNode& instance) const;
    void MixLocked(std::span<float> interleaved);

    std::mutex mutex;
    std::vector<BankNode> banks;
    std::unordered_map<std::uint32_t, BusNode> buses;
    std::unordered_map<std::string, std::uint32_t> busByPath;
    std::unordered_map<std::uint32_t, EventNode> events;
    std::unordered_map<std::string, std::uint32_t> eventByPath;
    std::unordered_map<AudioGuid, std::uint32_t> eventById;
    std::map<std::uint32_t, InstanceNode> instances;  // ordered: the mix sums in creation order
    AudioLimiter limiter;

private:
    std::uint32_t _nextId = 1;
};

constexpr int kFramesPerMs = AudioSystem::kSampleRate / 1000;

/// The parent of a bus path ("bus:/" for a top-level bus, empty for the master itself).
std::string ParentBusPath(const std::string& path);
/// The path and every ancestor up to the master, the master first.
std::vector<std::string> BusLineage(const std::string& path);
/// A finite volume clamped at 0; none for NaN or infinity.
std::optional<float> SanitisedVolume(float volume);

/// Runs `action` on the locked core when the handle's system still exists.
template <typename Result, typename Action>
Result WithCore(const std::weak_ptr<AudioCore>& weak, Result invalid, Action&& action) {
    auto core = weak.lock();
    if (!core) {
        return invalid;
    }
    std::lock_guard lock(core->mutex);
    return action(*core);
}

template <typename Map>
auto* FindNode(Map& map, std::uint32_t id) {
    auto found = map.find(id);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace orvo::detail
