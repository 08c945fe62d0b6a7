#include "engine/audio/audio_system.h"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_core.h"
#include "engine/core/log.h"

namespace orvo {
namespace detail {
namespace {

constexpr int kFramesPerMs = AudioSystem::kSampleRate / 1000;
// Gain changes glide over 5 ms so that a mute or a volume step does not click.
constexpr int kGainRampFrames = AudioSystem::kSampleRate / 200;
// The limiter lets through at most -1 dBFS and recovers over 150 ms.
constexpr float kLimiterCeiling = 0.891f;
constexpr float kLimiterReleaseSeconds = 0.15f;

std::string ParentBusPath(const std::string& path) {
    if (path == "bus:/") {
        return {};
    }
    const auto slash = path.find_last_of('/');
    return slash <= 4 ? std::string("bus:/") : path.substr(0, slash);
}

/// The path and every ancestor up to the master, the master first.
std::vector<std::string> BusLineage(const std::string& path) {
    std::vector<std::string> lineage;
    for (std::string at = path; !at.empty(); at = ParentBusPath(at)) {
        lineage.push_back(at);
    }
    std::reverse(lineage.begin(), lineage.end());
    return lineage;
}

std::optional<float> SanitisedVolume(float volume) {
    if (!std::isfinite(volume)) {
        return std::nullopt;
    }
    return std::max(volume, 0.0f);
}

}  // namespace

AudioCore::AudioCore() : limiter(kLimiterCeiling, kLimiterReleaseSeconds, AudioSystem::kSampleRate) {}

float AudioCore::ChainGain(const std::string& busPath) const {
    auto found = busByPath.find(busPath);
    if (found == busByPath.end()) {
        return 0.0f;
    }
    float gain = 1.0f;
    for (std::uint32_t id = found->second; id != 0;) {
        const BusNode& bus = buses.at(id);
        gain *= bus.mute ? 0.0f : bus.volume;
        id = bus.parent;
    }
    return gain;
}

const AudioSound* AudioCore::SoundOf(const InstanceNode& instance) const {
    const EventNode& event = events.at(instance.event);
    return event.sounds.empty() ? nullptr : event.sounds[instance.sound].get();
}

void AudioCore::MixLocked(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    const std::int64_t frames = static_cast<std::int64_t>(out.size() / 2);
    for (auto it = instances.begin(); it != instances.end();) {
        InstanceNode& instance = it->second;
        if (instance.state == AudioPlaybackState::Playing && !instance.paused) {
            const EventNode& event = events.at(instance.event);
            const AudioSound& sound = *SoundOf(instance);
            const float target = instance.volume * event.volume * ChainGain(event.bus);
            const float start = instance.gain < 0.0f ? target : instance.gain;
            const float step = (target - start) / static_cast<float>(kGainRampFrames);
            float gain = start;
            for (std::int64_t f = 0; f < frames; ++f) {
                if (instance.frame >= sound.Frames()) {
                    if (!event.loop) {
                        instance.state = AudioPlaybackState::Stopped;
                        instance.frame = 0;
                        break;
                    }
                    instance.frame %= sound.Frames();
                }
                gain = f < kGainRampFrames ? start + step * static_cast<float>(f + 1) : target;
                out[2 * f] += sound.samples[2 * instance.frame] * gain;
                out[2 * f + 1] += sound.samples[2 * instance.frame + 1] * gain;
                ++instance.frame;
            }
            instance.gain = gain;
        }
        if (instance.released && instance.state == AudioPlaybackState::Stopped) {
            it = instances.erase(it);
        } else {
            ++it;
        }
    }
    limiter.Process(out);
}

}  // namespace detail

namespace {

using detail::AudioCore;

AudioSystem* g_injected = nullptr;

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

std::string ReadTextFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw AudioBankError(fmt::format("{}: cannot be read", file.string()));
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

}  // namespace

// ---- AudioBus

bool AudioBus::IsValid() const {
    return WithCore(_core, false, [&](AudioCore& core) { return core.buses.contains(_id); });
}

std::optional<std::string> AudioBus::GetPath() const {
    return WithCore(_core, std::optional<std::string>(), [&](AudioCore& core) -> std::optional<std::string> {
        auto* bus = FindNode(core.buses, _id);
        return bus ? std::optional(bus->path) : std::nullopt;
    });
}

AudioResult AudioBus::SetMute(bool mute) {
    return WithCore(_core, AudioResult::InvalidHandle, [&](AudioCore& core) {
        auto* bus = FindNode(core.buses, _id);
        if (!bus) {
            return AudioResult::InvalidHandle;
        }
        bus->mute = mute;
        return AudioResult::Ok;
    });
}

std::optional<bool> AudioBus::GetMute() const {
    return WithCore(_core, std::optional<bool>(), [&](AudioCore& core) -> std::optional<bool> {
        auto* bus = FindNode(core.buses, _id);
        return bus ? std::optional(bus->mute) : std::nullopt;
    });
}

AudioResult AudioBus::SetVolume(float volume) {
    const auto sanitised = detail::SanitisedVolume(volume);
    return WithCore(_core, AudioResult::InvalidHandle, [&](AudioCore& core) {
        auto* bus = FindNode(core.buses, _id);
        if (!bus) {
            return AudioResult::InvalidHandle;
        }
        if (!sanitised) {
            return AudioResult::InvalidParameter;
        }
        bus->volume = *sanitised;
        return AudioResult::Ok;
    });
}

std::optional<float> AudioBus::GetVolume() const {
    return WithCore(_core, std::optional<float>(), [&](AudioCore& core) -> std::optional<float> {
        auto* bus = FindNode(core.buses, _id);
        return bus ? std::optional(bus->volume) : std::nullopt;
    });
}

bool operator==(const AudioBus& a, const AudioBus& b) {
    return a._id == b._id && !a._core.owner_before(b._core) && !b._core.owner_before(a._core);
}

// ---- AudioEventDescription

bool AudioEventDescription::IsValid() const {
    return WithCore(_core, false, [&](AudioCore& core) { return core.events.contains(_id); });
}

std::optional<std::string> AudioEventDescription::GetPath() const {
    return WithCore(_core, std::optional<std::string>(), [&](AudioCore& core) -> std::optional<std::string> {
        auto* event = FindNode(core.events, _id);
        return event ? std::optional(event->path) : std::nullopt;
    });
}

std::optional<AudioGuid> AudioEventDescription::GetId() const {
    return WithCore(_core, std::optional<AudioGuid>(), [&](AudioCore& core) -> std::optional<AudioGuid> {
        auto* event = FindNode(core.events, _id);
        return event ? std::optional(event->id) : std::nullopt;
    });
}

std::optional<int> AudioEventDescription::GetLengthMs() const {
    return WithCore(_core, std::optional<int>(), [&](AudioCore& core) -> std::optional<int> {
        auto* event = FindNode(core.events, _id);
        if (!event) {
            return std::nullopt;
        }
        std::int64_t longest = 0;
        for (const auto& sound : event->sounds) {
            longest = std::max(longest, sound->Frames());
        }
        return static_cast<int>(longest / detail::kFramesPerMs);
    });
}

std::optional<bool> AudioEventDescription::IsLooping() const {
    return WithCore(_core, std::optional<bool>(), [&](AudioCore& core) -> std::optional<bool> {
        auto* event = FindNode(core.events, _id);
        return event ? std::optional(event->loop) : std::nullopt;
    });
}

AudioEventInstance AudioEventDescription::CreateInstance() const {
    return WithCore(_core, AudioEventInstance(), [&](AudioCore& core) {
        if (!core.events.contains(_id)) {
            return AudioEventInstance();
        }
        const std::uint32_t id = core.NewId();
        core.instances[id].event = _id;
        return AudioEventInstance(_core, id);
    });
}

// ---- AudioEventInstance

namespace {

/// Runs `action` on the instance's node; InvalidHandle when there is none.
template <typename Action>
AudioResult WithInstance(const std::weak_ptr<AudioCore>& weak, std::uint32_t id, Action&& action) {
    return WithCore(weak, AudioResult::InvalidHandle, [&](AudioCore& core) {
        auto* instance = FindNode(core.instances, id);
        return instance ? action(core, *instance) : AudioResult::InvalidHandle;
    });
}

template <typename T, typename Read>
std::optional<T> ReadInstance(const std::weak_ptr<AudioCore>& weak, std::uint32_t id, Read&& read) {
    return WithCore(weak, std::optional<T>(), [&](AudioCore& core) -> std::optional<T> {
        auto* instance = FindNode(core.instances, id);
        return instance ? std::optional<T>(read(core, *instance)) : std::nullopt;
    });
}

}  // namespace

bool AudioEventInstance::IsValid() const {
    return WithCore(_core, false, [&](AudioCore& core) { return core.instances.contains(_id); });
}

AudioEventDescription AudioEventInstance::GetDescription() const {
    return WithCore(_core, AudioEventDescription(), [&](AudioCore& core) {
        auto* instance = FindNode(core.instances, _id);
        return instance ? AudioEventDescription(_core, instance->event) : AudioEventDescription();
    });
}

AudioResult AudioEventInstance::Start() {
    return WithInstance(_core, _id, [](AudioCore& core, detail::InstanceNode& instance) {
        detail::EventNode& event = core.events.at(instance.event);
        instance.sound = event.nextSound;
        event.nextSound = (event.nextSound + 1) % event.sounds.size();
        instance.frame = 0;
        instance.gain = -1.0f;
        instance.state = AudioPlaybackState::Playing;
        return AudioResult::Ok;
    });
}

AudioResult AudioEventInstance::Stop() {
    return WithCore(_core, AudioResult::InvalidHandle, [&](AudioCore& core) {
        auto found = core.instances.find(_id);
        if (found == core.instances.end()) {
            return AudioResult::InvalidHandle;
        }
        found->second.state = AudioPlaybackState::Stopped;
        found->second.frame = 0;
        if (found->second.released) {
            core.instances.erase(found);
        }
        return AudioResult::Ok;
    });
}

AudioPlaybackState AudioEventInstance::GetPlaybackState() const {
    return ReadInstance<AudioPlaybackState>(
               _core, _id, [](AudioCore&, detail::InstanceNode& instance) { return instance.state; })
        .value_or(AudioPlaybackState::Stopped);
}

AudioResult AudioEventInstance::SetPaused(bool paused) {
    return WithInstance(_core, _id, [&](AudioCore&, detail::InstanceNode& instance) {
        instance.paused = paused;
        return AudioResult::Ok;
    });
}

std::optional<bool> AudioEventInstance::GetPaused() const {
    return ReadInstance<bool>(_core, _id,
                              [](AudioCore&, detail::InstanceNode& instance) { return instance.paused; });
}

AudioResult AudioEventInstance::SetVolume(float volume) {
    const auto sanitised = detail::SanitisedVolume(volume);
    return WithInstance(_core, _id, [&](AudioCore&, detail::InstanceNode& instance) {
        if (!sanitised) {
            return AudioResult::InvalidParameter;
        }
        instance.volume = *sanitised;
        return AudioResult::Ok;
    });
}

std::optional<float> AudioEventInstance::GetVolume() const {
    return ReadInstance<float>(_core, _id,
                               [](AudioCore&, detail::InstanceNode& instance) { return instance.volume; });
}

AudioResult AudioEventInstance::SetTimelinePosition(int milliseconds) {
    return WithInstance(_core, _id, [&](AudioCore& core, detail::InstanceNode& instance) {
        if (milliseconds < 0) {
            return AudioResult::InvalidParameter;
        }
        const std::int64_t length = core.SoundOf(instance)->Frames();
        std::int64_t frame = static_cast<std::int64_t>(milliseconds) * detail::kFramesPerMs;
        if (core.events.at(instance.event).loop) {
            frame %= length;
        }
        instance.frame = std::min(frame, length);
        return AudioResult::Ok;
    });
}

std::optional<int> AudioEventInstance::GetTimelinePosition() const {
    return ReadInstance<int>(_core, _id, [](AudioCore&, detail::InstanceNode& instance) {
        return static_cast<int>(instance.frame / detail::kFramesPerMs);
    });
}

AudioResult AudioEventInstance::Release() {
    return WithCore(_core, AudioResult::InvalidHandle, [&](AudioCore& core) {
        auto found = core.instances.find(_id);
        if (found == core.instances.end()) {
            return AudioResult::InvalidHandle;
        }
        found->second.released = true;
        if (found->second.state == AudioPlaybackState::Stopped) {
            core.instances.erase(found);
        }
        return AudioResult::Ok;
    });
}

bool operator==(const AudioEventInstance& a, const AudioEventInstance& b) {
    return a._id == b._id && !a._core.owner_before(b._core) && !b._core.owner_before(a._core);
}

// ---- AudioBank

namespace {

const detail::BankNode* FindBank(const AudioCore& core, std::uint32_t id) {
    auto found =
        std::find_if(core.banks.begin(), core.banks.end(), [&](const auto& bank) { return bank.id == id; });
    return found == core.banks.end() ? nullptr : &*found;
}

}  // namespace

bool AudioBank::IsValid() const {
    return WithCore(_core, false, [&](AudioCore& core) { return FindBank(core, _id) != nullptr; });
}

std::optional<std::string> AudioBank::GetName() const {
    return WithCore(_core, std::optional<std::string>(), [&](AudioCore& core) -> std::optional<std::string> {
        const auto* bank = FindBank(core, _id);
        return bank ? std::optional(bank->name) : std::nullopt;
    });
}

std::vector<AudioBus> AudioBank::GetBusList() const {
    return WithCore(_core, std::vector<AudioBus>(), [&](AudioCore& core) {
        std::vector<AudioBus> list;
        if (const auto* bank = FindBank(core, _id)) {
            for (std::uint32_t bus : bank->buses) {
                list.push_back(AudioBus(_core, bus));
            }
        }
        return list;
    });
}

std::vector<AudioEventDescription> AudioBank::GetEventList() const {
    return WithCore(_core, std::vector<AudioEventDescription>(), [&](AudioCore& core) {
        std::vector<AudioEventDescription> list;
        if (const auto* bank = FindBank(core, _id)) {
            for (std::uint32_t event : bank->events) {
                list.push_back(AudioEventDescription(_core, event));
            }
        }
        return list;
    });
}

// ---- AudioSystem

AudioSystem::AudioSystem() : _core(std::make_shared<AudioCore>()) {}

AudioSystem::~AudioSystem() {
    CloseDevice();
}

AudioSystem& AudioSystem::Main() {
    if (g_injected != nullptr) {
        return *g_injected;
    }
    static AudioSystem fallback;
    return fallback;
}

void AudioSystem::SetMain(AudioSystem* system) {
    g_injected = system;
}

AudioBank AudioSystem::LoadBankFile(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    for (std::string_view suffix : {".json", ".bank"}) {
        if (name.ends_with(suffix)) {
            name.resize(name.size() - suffix.size());
        }
    }
    return LoadBankText(ReadTextFile(file), name, file.parent_path());
}

namespace {

/// Checks a parsed bank against itself and the loaded ones; throws naming the bank and the clash.
void CheckBankFits(const AudioCore& core, const detail::AudioBankDefinition& definition,
                   std::string_view name, const std::vector<std::string>& bankBuses) {
    auto fail = [&](const std::string& what) {
        throw AudioBankError(fmt::format("bank {}: {}", name, what));
    };
    if (std::any_of(core.banks.begin(), core.banks.end(),
                    [&](const auto& bank) { return bank.name == name; })) {
        fail("is already loaded");
    }
    std::unordered_set<std::string> paths;
    std::unordered_set<AudioGuid> ids;
    for (const auto& event : definition.events) {
        if (!paths.insert(event.path).second || core.eventByPath.contains(event.path)) {
            fail(fmt::format("event {} is declared twice (here or in a loaded bank)", event.path));
        }
        if (!ids.insert(event.id).second || core.eventById.contains(event.id)) {
            fail(fmt::format("event {}: id {} is already used by another event", event.path,
                             event.id.ToString()));
        }
        const bool busHere = std::find(bankBuses.begin(), bankBuses.end(), event.bus) != bankBuses.end();
        if (!busHere && !core.busByPath.contains(event.bus)) {
            fail(fmt::format("event {} routes to {}, which neither this bank nor a loaded one declares",
                             event.path, event.bus));
        }
    }
}

}  // namespace

AudioBank AudioSystem::LoadBankText(std::string_view json, std::string_view name,
                                    const std::filesystem::path& soundFolder) {
    const std::string source = fmt::format("bank {}", name);
    const detail::AudioBankDefinition definition = detail::ParseBankDefinition(json, source);

    std::vector<std::string> bankBuses;
    for (const std::string& bus : definition.buses) {
        for (std::string& path : detail::BusLineage(bus)) {
            if (std::find(bankBuses.begin(), bankBuses.end(), path) == bankBuses.end()) {
                bankBuses.push_back(std::move(path));
            }
        }
    }
    // Decoding happens outside the lock so that the device keeps playing meanwhile.
    std::map<std::filesystem::path, std::shared_ptr<detail::AudioSound>> sounds;
    for (const auto& event : definition.events) {
        for (const auto& sound : event.sounds) {
            if (sounds.contains(sound)) {
                continue;
            }
            try {
                sounds[sound] = detail::LoadWavSound(soundFolder / sound);
            } catch (const AudioBankError& error) {
                throw AudioBankError(fmt::format("{}: event {}: {}", source, event.path, error.what()));
            }
        }
    }

    std::lock_guard lock(_core->mutex);
    CheckBankFits(*_core, definition, name, bankBuses);
    detail::BankNode bank{_core->NewId(), std::string(name), {}, {}};
    for (const std::string& path : bankBuses) {
        auto [found, added] = _core->busByPath.try_emplace(path, 0);
        if (added) {
            found->second = _core->NewId();
            detail::BusNode& node = _core->buses[found->second];
            node.path = path;
            const std::string parent = detail::ParentBusPath(path);
            node.parent = parent.empty() ? 0 : _core->busByPath.at(parent);
        }
        ++_core->buses.at(found->second).bankCount;
        bank.buses.push_back(found->second);
    }
    for (const auto& definitionEvent : definition.events) {
        const std::uint32_t id = _core->NewId();
        detail::EventNode& event = _core->events[id];
        event.bank = bank.id;
        event.path = definitionEvent.path;
        event.id = definitionEvent.id;
        event.bus = definitionEvent.bus;
        event.volume = definitionEvent.volume;
        event.loop = definitionEvent.loop;
        for (const auto& sound : definitionEvent.sounds) {
            event.sounds.push_back(sounds.at(sound));
        }
        _core->eventByPath[event.path] = id;
        _core->eventById[event.id] = id;
        bank.events.push_back(id);
    }
    _core->banks.push_back(std::move(bank));
    return AudioBank(_core, _core->banks.back().id);
}

void AudioSystem::LoadBankManifest(const std::filesystem::path& folder) {
    const auto manifest = folder / "banks.json";
    for (const std::string& name : detail::ParseBankManifest(ReadTextFile(manifest), manifest.string())) {
        LoadBankFile(folder / (name + ".bank.json"));
    }
}

AudioResult AudioSystem::UnloadBank(const AudioBank& handle) {
    if (handle._core.lock() != _core) {
        return AudioResult::InvalidHandle;
    }
    std::lock_guard lock(_core->mutex);
    auto bank = std::find_if(_core->banks.begin(), _core->banks.end(),
                             [&](const auto& node) { return node.id == handle._id; });
    if (bank == _core->banks.end()) {
        return AudioResult::InvalidHandle;
    }
    std::erase_if(_core->instances, [&](const auto& entry) {
        return std::find(bank->events.begin(), bank->events.end(), entry.second.event) != bank->events.end();
    });
    for (std::uint32_t id : bank->events) {
        const detail::EventNode& event = _core->events.at(id);
        _core->eventByPath.erase(event.path);
        _core->eventById.erase(event.id);
        _core->events.erase(id);
    }
    for (std::uint32_t id : bank->buses) {
        detail::BusNode& bus = _core->buses.at(id);
        if (--bus.bankCount == 0) {
            _core->busByPath.erase(bus.path);
            _core->buses.erase(id);
        }
    }
    _core->banks.erase(bank);
    return AudioResult::Ok;
}

void AudioSystem::UnloadAll() {
    for (const AudioBank& bank : GetBankList()) {
        UnloadBank(bank);
    }
}

std::vector<AudioBank> AudioSystem::GetBankList() const {
    std::lock_guard lock(_core->mutex);
    std::vector<AudioBank> list;
    for (const auto& bank : _core->banks) {
        list.push_back(AudioBank(_core, bank.id));
    }
    return list;
}

AudioBank AudioSystem::GetBank(std::string_view name) const {
    std::lock_guard lock(_core->mutex);
    for (const auto& bank : _core->banks) {
        if (bank.name == name) {
            return AudioBank(_core, bank.id);
        }
    }
    return {};
}

AudioBus AudioSystem::GetBus(std::string_view path) const {
    std::lock_guard lock(_core->mutex);
    auto found = _core->busByPath.find(std::string(path));
    return found == _core->busByPath.end() ? AudioBus() : AudioBus(_core, found->second);
}

AudioEventDescription AudioSystem::GetEvent(std::string_view path) const {
    std::lock_guard lock(_core->mutex);
    auto found = _core->eventByPath.find(std::string(path));
    return found == _core->eventByPath.end() ? AudioEventDescription()
                                             : AudioEventDescription(_core, found->second);
}

AudioEventDescription AudioSystem::GetEventById(const AudioGuid& id) const {
    std::lock_guard lock(_core->mutex);
    auto found = _core->eventById.find(id);
    return found == _core->eventById.end() ? AudioEventDescription()
                                           : AudioEventDescription(_core, found->second);
}

std::vector<float> AudioSystem::Mix(int frames) {
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * kChannels);
    MixInto(out);
    return out;
}

void AudioSystem::MixInto(std::span<float> interleaved) {
    std::lock_guard lock(_core->mutex);
    _core->MixLocked(interleaved);
}

namespace {

void PullMix(void* user, Uint8* stream, int length) {
    auto* core = static_cast<AudioCore*>(user);
    std::lock_guard lock(core->mutex);
    core->MixLocked(
        std::span(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float)));
}

}  // namespace

bool AudioSystem::OpenDevice() {
    if (_device != 0) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio", "No audio: {}", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 512;
    want.callback = PullMix;
    want.userdata = _core.get();
    SDL_AudioSpec have{};
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        Log::Warning("Audio", "No audio device: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(_device, 0);
    Log::Info("Audio", "Audio device open ({}, {} Hz)", SDL_GetCurrentAudioDriver(), have.freq);
    return true;
}

void AudioSystem::CloseDevice() {
    if (_device == 0) {
        return;
    }
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _device = 0;
}

bool AudioSystem::IsDeviceOpen() const {
    return _device != 0;
}

void AudioSystem::StopAll() {
    std::lock_guard lock(_core->mutex);
    for (auto it = _core->instances.begin(); it != _core->instances.end();) {
        it->second.state = AudioPlaybackState::Stopped;
        it->second.frame = 0;
        it = it->second.released ? _core->instances.erase(it) : std::next(it);
    }
}

}  // namespace orvo
