/*
 * Finds mixer buses by path and applies mute or volume to them as a group. The named setters and
 * getters pass a fixed path to SetIsOn, SetVolume or TryGetVolume, which get their buses from
 * GetBusList; the sound-effect setters use GetSfxBusList instead. Both lists come from a walk over
 * the loaded banks and are kept in one shared cache. Mute goes to every bus of a group, while
 * volume goes only to those with no other group member above them.
 */
#include "foundation/audio/runtime_manager.h"

#include <map>
#include <mutex>

namespace orvo {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char x, char y) { return Lower(x) == Lower(y); }) != text.end();
}

// Walks the banks in order and keeps the buses whose path passes `keep`. A bus whose path cannot
// be read is left out, and one declared by two banks is added twice.
template <typename Keep>
std::vector<AudioBus> CollectBuses(Keep&& keep) {
    std::vector<AudioBus> group;
    for (const AudioBank& bank : AudioSystem::Main().GetBankList()) {
        for (const AudioBus& bus : bank.GetBusList()) {
            if (const auto path = bus.GetPath(); path && keep(*path)) {
                group.push_back(bus);
            }
        }
    }
    return group;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

/// Whether `ancestor` names a bus above `path` in the tree, ignoring letter case as group membership does.
bool IsBelow(std::string_view path, std::string_view ancestor) {
    // The root path already ends in its slash, so the separator test below would fail for it: in
    // "bus:/Music" the character at index 5 is 'M', not '/'.
    if (EqualsIgnoringCase(ancestor, "bus:/")) {
        return path.size() > ancestor.size() && StartsWithIgnoringCase(path, ancestor);
    }
    // The slash after the prefix keeps siblings apart: "bus:/MusicStingers" starts with
    // "bus:/Music" but is not below it, while "bus:/Music/MenuMusic" is. The strict length test
    // means a path is never below itself.
    return path.size() > ancestor.size() && StartsWithIgnoringCase(path, ancestor) &&
           path[ancestor.size()] == '/';
}

struct BusCaches {
    std::vector<AudioBus> sfxBusList;
    bool sfxBuilt = false;
    std::map<std::string, std::vector<AudioBus>, std::less<>> busListsKeyedByPath;  // guarded by `lock`
    std::mutex lock;
};

BusCaches& Caches() {
    static BusCaches caches;
    return caches;
}

}  // namespace

// Returns a copy, so a caller can go through the buses after the lock is released. The lock is
// held during the bank walk too, so `CollectBuses` and its predicate must not call back into this
// method.
std::vector<AudioBus> RuntimeManager::GetBusList(std::string_view busPath) {
    BusCaches& caches = Caches();
    std::lock_guard guard(caches.lock);
    // An empty entry counts as a miss, because a bank loaded since may hold the bus; the new
    // result then overwrites it.
    if (auto found = caches.busListsKeyedByPath.find(busPath);
        found != caches.busListsKeyedByPath.end() && !found->second.empty()) {
        return found->second;
    }
    std::vector<AudioBus> group =
        CollectBuses([&](std::string_view path) { return ContainsIgnoringCase(path, busPath); });
    caches.busListsKeyedByPath[std::string(busPath)] = group;
    return group;
}

std::vector<AudioBus> RuntimeManager::GetSfxBusList() {
    BusCaches& caches = Caches();
    if (!caches.sfxBuilt) {
        // Leaves out each path that contains the music path, so the buses under it go as well, but
        // only the exact root path. A bus at "bus:/Cutscenes" passes both tests, so the
        // sound-effect setters reach it too.
        caches.sfxBusList = CollectBuses([](std::string_view path) {
            return !ContainsIgnoringCase(path, _musicBusPath) && !EqualsIgnoringCase(path, _rootBusPath);
        });
        caches.sfxBuilt = true;
    }
    return caches.sfxBusList;
}

void RuntimeManager::ResetCachesForTesting() {
    BusCaches& caches = Caches();
    std::lock_guard guard(caches.lock);
    caches.busListsKeyedByPath.clear();
    caches.sfxBusList.clear();
    caches.sfxBuilt = false;
}

// For a group of "bus:/Music" and "bus:/Music/MenuMusic" at 0.5, only the first is set; setting
// both would leave menu music at 0.5 * 0.5 = 0.25.
void RuntimeManager::SetGroupVolume(const std::vector<AudioBus>& group, float volume) {
    std::vector<std::string> paths;
    for (const AudioBus& bus : group) {
        // Adds one entry per bus, readable or not, so that paths[i] belongs to group[i]. A bus
        // without a readable path is neither above nor below another and gets the volume directly.
        paths.push_back(bus.GetPath().value_or(""));
    }
    for (std::size_t i = 0; i < group.size(); ++i) {
        // Two entries with the same path do not rule each other out, so a bus listed twice is set
        // twice rather than not at all.
        const bool scaledFromAbove = std::any_of(paths.begin(), paths.end(), [&](const std::string& other) {
            return !other.empty() && IsBelow(paths[i], other);
        });
        if (!scaledFromAbove) {
            AudioBus(group[i]).SetVolume(volume);
        }
    }
}

void RuntimeManager::SetIsOn(std::string_view busPath, bool isOn) {
    for (AudioBus bus : GetBusList(busPath)) {
        bus.SetMute(!isOn);
    }
}

void RuntimeManager::SetVolume(std::string_view busPath, float volume) {
    SetGroupVolume(GetBusList(busPath), volume);
}

bool RuntimeManager::TryGetVolume(std::string_view busPath, float& volume) {
    for (const AudioBus& bus : GetBusList(busPath)) {
        if (const auto read = bus.GetVolume()) {
            volume = *read;
            return true;
        }
    }
    volume = 0.0f;
    return false;
}

void RuntimeManager::SetSfxIsOn(bool isOn) {
    for (AudioBus bus : GetSfxBusList()) {
        bus.SetMute(!isOn);
    }
}

void RuntimeManager::SetSfxVolume(float volume) {
    SetGroupVolume(GetSfxBusList(), volume);
}

// The music path is part of the menu and in-game music paths, so this reaches those buses as well:
// switching music on also lifts a mute set through SetMenuMusicIsOn or SetInGameMusicIsOn.
void RuntimeManager::SetBgmIsOn(bool isOn) {
    SetIsOn(_musicBusPath, isOn);
}
void RuntimeManager::SetBgmVolume(float volume) {
    SetVolume(_musicBusPath, volume);
}
bool RuntimeManager::TryGetBgmVolume(float& volume) {
    return TryGetVolume(_musicBusPath, volume);
}

void RuntimeManager::SetMenuMusicIsOn(bool isOn) {
    SetIsOn(_menuMusicBusPath, isOn);
}
void RuntimeManager::SetMenuMusicVolume(float volume) {
    SetVolume(_menuMusicBusPath, volume);
}
bool RuntimeManager::TryGetMenuMusicVolume(float& volume) {
    return TryGetVolume(_menuMusicBusPath, volume);
}

void RuntimeManager::SetInGameMusicIsOn(bool isOn) {
    SetIsOn(_inGameMusicBusPath, isOn);
}
void RuntimeManager::SetInGameMusicVolume(float volume) {
    SetVolume(_inGameMusicBusPath, volume);
}
bool RuntimeManager::TryGetInGameMusicVolume(float& volume) {
    return TryGetVolume(_inGameMusicBusPath, volume);
}

void RuntimeManager::SetCutsceneMusicIsOn(bool isOn) {
    SetIsOn(_cutsceneBusPath, isOn);
}
void RuntimeManager::SetCutsceneMusicVolume(float volume) {
    SetVolume(_cutsceneBusPath, volume);
}
bool RuntimeManager::TryGetCutsceneMusicVolume(float& volume) {
    return TryGetVolume(_cutsceneBusPath, volume);
}

}  // namespace orvo
