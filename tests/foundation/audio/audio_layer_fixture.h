// A private sound system made the process's one, with a small bank layout like the game's.
#pragma once
#include "engine/audio/audio_fixture.h"
#include "foundation/audio/runtime_manager.h"

namespace orvo::testing {

// Gives each test its own sound system, installed as the main one, and a two-second sound at level
// 0.1 for its events to loop. RuntimeManager holds static lists of buses, so they are cleared on
// the way in and out, and no test sees handles from another's system. Tests call LoadGameLayout
// when they want the banks, since some need to act before any are loaded, and then measure events
// with LevelOf.
class AudioLayerTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        AudioSystem::SetMain(&_system);
        RuntimeManager::ResetCachesForTesting();
        WriteLevel("level.wav", 0.1f, 2.0f);
    }
    void TearDown() override {
        RuntimeManager::ResetCachesForTesting();
        AudioSystem::SetMain(nullptr);
        AudioTest::TearDown();
    }

    /// A looping event at level 0.1 on `bus`.
    static std::string LoopingEvent(const std::string& path, int id, const std::string& bus) {
        // Doubled braces are fmt's escape for a literal one. The id is padded to twelve hex
        // digits, so 1 ends in 000000000001.
        return fmt::format(R"({{"path": "{}", "id": "00000000-0000-0000-0000-{:012x}", "bus": "{}",
                              "sounds": ["level.wav"], "loop": true}})",
                           path, id, bus);
    }

    void LoadGameLayout() {
        Load("Master", R"({"buses": ["bus:/", "bus:/Music", "bus:/Music/MenuMusic", "bus:/Music/InGameMusic",
                                     "bus:/Cutscenes", "bus:/SFX", "bus:/SFX/UI"]})");
        Load("Sounds", R"({"events": [)" + LoopingEvent("event:/Menu", 1, "bus:/Music/MenuMusic") + "," +
                           LoopingEvent("event:/InGame", 2, "bus:/Music/InGameMusic") + "," +
                           LoopingEvent("event:/Cutscene", 3, "bus:/Cutscenes") + "," +
                           LoopingEvent("event:/Click", 4, "bus:/SFX/UI") + "]}");
    }

    /// The settled mix level of `event` playing alone.
    float LevelOf(const char* event) {
        AudioEventInstance instance = _system.GetEvent(event).CreateInstance();
        instance.Start();
        const float level = Mean(Settled());
        // Stopped and released so that the next event measured is heard alone.
        instance.Stop();
        instance.Release();
        return level;
    }
};

}  // namespace orvo::testing
