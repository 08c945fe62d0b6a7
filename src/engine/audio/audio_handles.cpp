// The handles over the sound system's state: buses, event descriptions, event instances and banks.
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_core.h"

namespace orvo {

using detail::AudioCore;
using detail::FindNode;
using detail::WithCore;

// ---- AudioBus

bool AudioBus::IsValid() const {
    // A bus stays valid while at least one loaded bank declares it, since UnloadBank erases the
    // node only when its bank count reaches 0.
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
    // The handle is checked before the value: NaN on an unloaded bus gives InvalidHandle, not
    // InvalidParameter. A refused value leaves the old volume in place.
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

// owner_before compares which core the handles belong to without locking it, so the result stays
// the same after the system is gone. Equal ids from two systems differ, while two default handles
// are equal: both have id 0 and no core.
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
        // An event may hold sounds of different lengths and Start picks one per play, so a single
        // pass can be shorter than this. The division drops any part of a millisecond.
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

// The instance lives in the core, not in the handle, so dropping the handle frees nothing. It goes
// away through Release once stopped, or when UnloadBank removes its event.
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
    // The node reference holds only while the action runs. Stop and Release do their own lookup
    // because they may erase the node and need its iterator.
    return WithCore(weak, AudioResult::InvalidHandle, [&](AudioCore& core) {
        auto* instance = FindNode(core.instances, id);
        return instance ? action(core, *instance) : AudioResult::InvalidHandle;
    });
}

// The reading counterpart of WithInstance: nullopt means that the instance is gone, which keeps it
// apart from a real value such as false or 0.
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

// Sounds take turns: with three sounds, successive starts play 0, 1, 2, 0. The cursor sits in the
// event, so its instances share one rotation. The modulo needs an event with at least one sound.
// The paused flag is left alone, so an instance paused earlier stays paused after Start.
AudioResult AudioEventInstance::Start() {
    return WithInstance(_core, _id, [](AudioCore& core, detail::InstanceNode& instance) {
        detail::EventNode& event = core.events.at(instance.event);
        instance.sound = event.nextSound;
        event.nextSound = (event.nextSound + 1) % event.sounds.size();
        // A position set before Start is lost here; seek afterwards.
        instance.frame = 0;
        instance.gain = -1.0f;
        instance.state = AudioPlaybackState::Playing;
        return AudioResult::Ok;
    });
}

// Stopping an instance that is already stopped also returns Ok. Unless it was released, the node
// stays with its volume, pan and paused flag, and can be started again.
AudioResult AudioEventInstance::Stop() {
    return WithCore(_core, AudioResult::InvalidHandle, [&](AudioCore& core) {
        auto found = core.instances.find(_id);
        if (found == core.instances.end()) {
            return AudioResult::InvalidHandle;
        }
        found->second.state = AudioPlaybackState::Stopped;
        found->second.frame = 0;
        // Release left a playing instance for this moment; erasing it turns the handles to it
        // invalid.
        if (found->second.released) {
            core.instances.erase(found);
        }
        return AudioResult::Ok;
    });
}

// Pausing does not touch the state, so a paused instance still reads as Playing. One that is gone
// reads as Stopped, and IsValid tells it from one that merely stopped.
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

AudioResult AudioEventInstance::SetPan(float pan) {
    return WithInstance(_core, _id, [&](AudioCore&, detail::InstanceNode& instance) {
        // std::clamp lets NaN through, as its comparisons with NaN are false, hence the explicit
        // check. Infinity needs none: it clamps to 1 or -1.
        if (std::isnan(pan))
            return AudioResult::InvalidParameter;
        instance.pan = std::clamp(pan, -1.0f, 1.0f);
        return AudioResult::Ok;
    });
}

AudioResult AudioEventInstance::SetAttenuation(float attenuation) {
    return WithInstance(_core, _id, [&](AudioCore&, detail::InstanceNode& instance) {
        if (std::isnan(attenuation))
            return AudioResult::InvalidParameter;
        instance.attenuation = std::clamp(attenuation, 0.0f, 1.0f);
        return AudioResult::Ok;
    });
}

std::optional<float> AudioEventInstance::GetPan() const {
    return ReadInstance<float>(_core, _id, [](AudioCore&, detail::InstanceNode& instance) { return instance.pan; });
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
        // The position is measured in this instance's current sound, not in the longest one that
        // GetLengthMs reports.
        const std::int64_t length = core.SoundOf(instance)->Frames();
        // Widened before multiplying, because a large millisecond count times the frames per
        // millisecond could overflow an int.
        std::int64_t frame = static_cast<std::int64_t>(milliseconds) * detail::kFramesPerMs;
        // For a 2000 ms sound, a seek to 5000 ms lands at 1000 ms when the event loops and at the
        // end, 2000 ms, when it does not. The modulo needs a length above 0, which holds because
        // LoadWavSound refuses empty sounds.
        if (core.events.at(instance.event).loop) {
            frame %= length;
        }
        instance.frame = std::min(frame, length);
        return AudioResult::Ok;
    });
}

// Rounds down to whole milliseconds, so the value can trail the exact frame by almost 1 ms. Stop
// rewinds it to 0.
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
        // While it plays, the instance is only marked: the handle keeps working, and Stop or
        // StopAll erases the node later. Releasing a playing instance twice changes nothing more,
        // but once the node is erased the next call returns InvalidHandle.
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

// Banks are kept in load order and not by id, so this is a linear search. The pointer is good only
// until the bank list changes and must not leave the locked section.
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

// A bank that is gone gives an empty list, as does one without buses. A bus shared by two banks
// appears in both lists, as equal handles.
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
            // The ids are in the order the bank declares its events, because LoadBankText appends
            // each one as it adds the event.
            for (std::uint32_t event : bank->events) {
                list.push_back(AudioEventDescription(_core, event));
            }
        }
        return list;
    });
}

}  // namespace orvo
