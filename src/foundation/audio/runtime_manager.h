// Mute and volume of named groups of mixer buses: sound effects, all music, menu music, in-game music,
// cutscenes.
//
// A path group holds every bus of every loaded bank whose path contains the group's path, ignoring case, in
// bank order and then each bank's bus order (a bus two banks declare appears twice). A group found empty is
// looked for again on the next call; once it holds a bus it is kept for the life of the process. The
// sound-effect group is every bus but the master and the music buses; it is gathered once, on first use, even
// when it comes out empty.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_system.h"

namespace orvo {

class RuntimeManager {
public:
    static constexpr std::string_view _rootBusPath = "bus:/";
    static constexpr std::string_view _musicBusPath = "bus:/Music";
    static constexpr std::string_view _menuMusicBusPath = "bus:/Music/MenuMusic";
    static constexpr std::string_view _inGameMusicBusPath = "bus:/Music/InGameMusic";
    static constexpr std::string_view _cutsceneBusPath = "bus:/Cutscenes";

    static void SetSfxIsOn(bool isOn);
    static void SetSfxVolume(float volume);

    static void SetBgmIsOn(bool isOn);
    static void SetBgmVolume(float volume);
    static bool TryGetBgmVolume(float& volume);

    static void SetMenuMusicIsOn(bool isOn);
    static void SetMenuMusicVolume(float volume);
    static bool TryGetMenuMusicVolume(float& volume);

    static void SetInGameMusicIsOn(bool isOn);
    static void SetInGameMusicVolume(float volume);
    static bool TryGetInGameMusicVolume(float& volume);

    static void SetCutsceneMusicIsOn(bool isOn);
    static void SetCutsceneMusicVolume(float volume);
    static bool TryGetCutsceneMusicVolume(float& volume);

    /// Mutes (isOn false) or unmutes every bus of the group.
    static void SetIsOn(std::string_view busPath, bool isOn);
    /// Sets the volume of the group's outermost buses: a bus below another bus of the same group keeps its
    /// own volume, since the one above already scales it (setting both would apply the volume twice).
    static void SetVolume(std::string_view busPath, float volume);
    /// The volume of the first bus of the group that can be read; false and 0 when none can.
    static bool TryGetVolume(std::string_view busPath, float& volume);

    static std::vector<AudioBus> GetBusList(std::string_view busPath);
    static std::vector<AudioBus> GetSfxBusList();

    /// Forgets both caches, as at process start. For tests, which load and unload banks between cases.
    static void ResetCachesForTesting();

private:
    static void SetGroupVolume(const std::vector<AudioBus>& group, float volume);
};

}  // namespace orvo
