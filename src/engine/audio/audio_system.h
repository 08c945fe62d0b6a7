// The sound system: banks of events and buses, event instances, and a float mixer that feeds the audio
// device.
//
// Banks come from content (see audio_bank_file.cpp for the format). Buses form a tree by path ("bus:/" is the
// master, "bus:/Music/MenuMusic" sits below "bus:/Music"); a bus's mute and volume apply to everything below
// it. Every handle (bank, bus, event description, event instance) is a small value that turns invalid once
// what it names is unloaded or released; calls on an invalid handle fail with AudioResult::InvalidHandle,
// never crash.
//
// Thread safety: every call takes the system's lock; the device's callback mixes under the same lock.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_guid.h"

namespace orvo {

namespace detail {
struct AudioCore;
}

enum class AudioResult { Ok, InvalidHandle, InvalidParameter, NotFound };

enum class AudioPlaybackState { Stopped, Playing };

/// A bank file that cannot be loaded: the message names the file and what is wrong in it.
class AudioBankError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AudioBus {
public:
    AudioBus() = default;

    bool IsValid() const;
    std::optional<std::string> GetPath() const;

    AudioResult SetMute(bool mute);
    std::optional<bool> GetMute() const;
    /// Linear gain, 1 = unchanged. Negative values count as 0; NaN or infinity is refused.
    AudioResult SetVolume(float volume);
    std::optional<float> GetVolume() const;

    friend bool operator==(const AudioBus&, const AudioBus&);

private:
    friend class AudioSystem;
    friend class AudioBank;
    AudioBus(std::weak_ptr<detail::AudioCore> core, std::uint32_t id) : _core(std::move(core)), _id(id) {}

    std::weak_ptr<detail::AudioCore> _core;
    std::uint32_t _id = 0;
};

class AudioEventInstance;

class AudioEventDescription {
public:
    AudioEventDescription() = default;

    /// False for an unknown event and once its bank is unloaded.
    bool IsValid() const;
    std::optional<std::string> GetPath() const;
    std::optional<AudioGuid> GetId() const;
    /// Length of the longest of its sounds, in milliseconds.
    std::optional<int> GetLengthMs() const;
    std::optional<bool> IsLooping() const;

    /// A new, stopped instance at volume 1; invalid when the description is.
    AudioEventInstance CreateInstance() const;

private:
    friend class AudioSystem;
    friend class AudioBank;
    friend class AudioEventInstance;
    AudioEventDescription(std::weak_ptr<detail::AudioCore> core, std::uint32_t id)
        : _core(std::move(core)), _id(id) {}

    std::weak_ptr<detail::AudioCore> _core;
    std::uint32_t _id = 0;
};

class AudioEventInstance {
public:
    AudioEventInstance() = default;

    bool IsValid() const;
    AudioEventDescription GetDescription() const;

    /// Plays from the start (again, when it is already playing).
    AudioResult Start();
    AudioResult Stop();
    AudioPlaybackState GetPlaybackState() const;

    AudioResult SetPaused(bool paused);
    std::optional<bool> GetPaused() const;
    /// Linear gain of this instance, 1 at creation. Negative values count as 0; NaN or infinity is refused.
    AudioResult SetVolume(float volume);
    std::optional<float> GetVolume() const;
    /// Where the sound sits between the speakers: -1 left, 0 centre (as made), 1 right, clamped; NaN is
    /// refused. The pan keeps the sound's power: a centred sound plays as it always did.
    AudioResult SetPan(float pan);
    std::optional<float> GetPan() const;
    /// The share of the volume that the sound's distance from the listener leaves, clamped to 0..1; NaN is
    /// refused. Apart from the volume, so a fade or a crossfade of the volume keeps the distance.
    AudioResult SetAttenuation(float attenuation);
    /// Milliseconds into the sound being played; a looping sound wraps, a one-shot past its end stops.
    AudioResult SetTimelinePosition(int milliseconds);
    std::optional<int> GetTimelinePosition() const;

    /// The instance is freed once it stops (at once when it is stopped); the handle then turns invalid.
    AudioResult Release();

    friend bool operator==(const AudioEventInstance&, const AudioEventInstance&);

private:
    friend class AudioEventDescription;
    AudioEventInstance(std::weak_ptr<detail::AudioCore> core, std::uint32_t id)
        : _core(std::move(core)), _id(id) {}

    std::weak_ptr<detail::AudioCore> _core;
    std::uint32_t _id = 0;
};

class AudioBank {
public:
    AudioBank() = default;

    bool IsValid() const;
    std::optional<std::string> GetName() const;
    /// The buses the bank declares, in its own order (a parent it did not name comes before its first child).
    std::vector<AudioBus> GetBusList() const;
    std::vector<AudioEventDescription> GetEventList() const;

private:
    friend class AudioSystem;
    AudioBank(std::weak_ptr<detail::AudioCore> core, std::uint32_t id) : _core(std::move(core)), _id(id) {}

    std::weak_ptr<detail::AudioCore> _core;
    std::uint32_t _id = 0;
};

class AudioSystem {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The process's system: the injected one, else one made on first use (without a device).
    static AudioSystem& Main();
    /// Injects a system (tests); nullptr goes back to the default one.
    static void SetMain(AudioSystem* system);

    /// Loads a bank file ("<Name>.bank.json"); its sounds are read relative to the file's folder.
    /// Throws AudioBankError, having loaded nothing, when the file or a sound in it is bad.
    AudioBank LoadBankFile(const std::filesystem::path& file);
    /// The same from text; `name` names the bank, `soundFolder` is where its sound paths start.
    AudioBank LoadBankText(std::string_view json, std::string_view name,
                           const std::filesystem::path& soundFolder);
    /// Loads the banks that `<folder>/banks.json` lists ({"banks": ["Master", ...]}), in that order.
    void LoadBankManifest(const std::filesystem::path& folder);
    AudioResult UnloadBank(const AudioBank& bank);
    void UnloadAll();

    /// Loaded banks in load order.
    std::vector<AudioBank> GetBankList() const;
    AudioBank GetBank(std::string_view name) const;
    /// Exact path match; an unknown path gives an invalid handle.
    AudioBus GetBus(std::string_view path) const;
    AudioEventDescription GetEvent(std::string_view path) const;
    AudioEventDescription GetEventById(const AudioGuid& id) const;

    /// Renders `frames` stereo frames of the mix (interleaved left, right), as the device would receive them.
    /// For tests and offline renders; do not call while a device is open unless stealing its samples is fine.
    std::vector<float> Mix(int frames);
    void MixInto(std::span<float> interleaved);

    /// Opens the default output device (float32 stereo) that pulls the mix. False, with a logged reason, when
    /// there is none.
    bool OpenDevice();
    void CloseDevice();
    bool IsDeviceOpen() const;

    /// Stops every playing instance.
    void StopAll();

private:
    std::shared_ptr<detail::AudioCore> _core;
    std::uint32_t _device = 0;
};

}  // namespace orvo
