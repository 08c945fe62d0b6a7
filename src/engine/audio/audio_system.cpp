/*
 * Loads banks into a shared core, looks things up in it and feeds its mix to the audio device. A
 * load goes from JSON text to a parsed definition, decodes the sounds, then checks and inserts
 * nodes under the core's mutex; the handles returned refer to those nodes by id. The device's
 * callback holds a raw pointer to the core and takes the same mutex, so the device has to be
 * closed before the core goes away.
 */
#include "engine/audio/audio_system.h"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_core.h"
#include "engine/core/log.h"

namespace orvo {

namespace {

using detail::AudioCore;
using detail::FindNode;
using detail::WithCore;

// Not owned: whoever injects a system must call SetMain(nullptr) before destroying it.
AudioSystem* g_injected = nullptr;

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

// ---- AudioSystem

AudioSystem::AudioSystem() : _core(std::make_shared<AudioCore>()) {}

// The body runs before _core is released, so no callback is still using the core when it is freed.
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
    // The order matters: "Music.bank.json" loses ".json" first and then ".bank", leaving "Music",
    // the name that GetBank expects.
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
    // LoadBankText runs these checks before it changes the core, so a throw from here leaves the
    // loaded banks as they were.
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
        // A route may lead to another bank's bus, so the bank that declares a shared bus has to be
        // loaded first.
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
        // Parents are added along with the named bus and duplicates keep their first place, so
        // "bus:/Music" comes before "bus:/Music/MenuMusic". The insertion below relies on that
        // order.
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
            // Events that name the same file share one decoded sound.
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

    // Check and insertion share one lock, so no other load can take a name, path or id in between.
    std::lock_guard lock(_core->mutex);
    CheckBankFits(*_core, definition, name, bankBuses);
    detail::BankNode bank{_core->NewId(), std::string(name), {}, {}};
    for (const std::string& path : bankBuses) {
        // A bus that another bank already declared keeps its node, and with it its mute and
        // volume; only the count goes up. The 0 is a placeholder until NewId supplies the real id.
        auto [found, added] = _core->busByPath.try_emplace(path, 0);
        if (added) {
            found->second = _core->NewId();
            detail::BusNode& node = _core->buses[found->second];
            node.path = path;
            const std::string parent = detail::ParentBusPath(path);
            // A parent of 0 marks the top of the tree. Otherwise at() needs the parent to be in
            // the map already, which is why bankBuses lists it earlier.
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
    // Order counts, as later banks may route to buses of earlier ones. If one fails, the exception
    // leaves the ones before it loaded.
    for (const std::string& name : detail::ParseBankManifest(ReadTextFile(manifest), manifest.string())) {
        LoadBankFile(folder / (name + ".bank.json"));
    }
}

AudioResult AudioSystem::UnloadBank(const AudioBank& handle) {
    // Rejects default handles and those of another system, whose ids could match a bank here by
    // chance.
    if (handle._core.lock() != _core) {
        return AudioResult::InvalidHandle;
    }
    std::lock_guard lock(_core->mutex);
    auto bank = std::find_if(_core->banks.begin(), _core->banks.end(),
                             [&](const auto& node) { return node.id == handle._id; });
    if (bank == _core->banks.end()) {
        return AudioResult::InvalidHandle;
    }
    // Instances go first, playing ones included: Start and SetTimelinePosition look their event up
    // with at(), which would throw for a leftover.
    std::erase_if(_core->instances, [&](const auto& entry) {
        return std::find(bank->events.begin(), bank->events.end(), entry.second.event) != bank->events.end();
    });
    for (std::uint32_t id : bank->events) {
        const detail::EventNode& event = _core->events.at(id);
        // The path and id are read from the node, so the indexes are cleared before the node is
        // erased.
        _core->eventByPath.erase(event.path);
        _core->eventById.erase(event.id);
        _core->events.erase(id);
    }
    for (std::uint32_t id : bank->buses) {
        detail::BusNode& bus = _core->buses.at(id);
        // With "bus:/Music" declared by two banks, the first unload takes the count from 2 to 1
        // and keeps the bus; the second erases it.
        if (--bus.bankCount == 0) {
            _core->busByPath.erase(bus.path);
            _core->buses.erase(id);
        }
    }
    _core->banks.erase(bank);
    return AudioResult::Ok;
}

void AudioSystem::UnloadAll() {
    // Works on a copied list, because UnloadBank changes the core's list and takes the lock
    // itself.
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

// SDL calls this on its audio thread. The length is in bytes: 512 stereo frames arrive as 4096
// bytes and become 1024 floats. Long work under the mutex elsewhere delays this callback and can
// be heard as a gap.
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
    // The last 0 allows no changes to the format, so SDL converts if the hardware differs and
    // PullMix can count on stereo floats.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        Log::Warning("Audio", "No audio device: {}", SDL_GetError());
        // Undoes the init above, since CloseDevice returns early while _device is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens devices paused; the callback starts only now.
    SDL_PauseAudioDevice(_device, 0);
    Log::Info("Audio", "Audio device open ({}, {} Hz)", SDL_GetCurrentAudioDriver(), have.freq);
    return true;
}

void AudioSystem::CloseDevice() {
    if (_device == 0) {
        return;
    }
    // Closing waits for a running callback to return, so the core's mutex must not be held here:
    // the callback might be waiting for it.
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
        // erase returns the next entry, so the loop goes on without touching the freed node.
        // Unreleased instances stay and can be started again, as after Stop.
        it = it->second.released ? _core->instances.erase(it) : std::next(it);
    }
}

}  // namespace orvo
