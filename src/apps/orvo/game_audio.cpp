/*
 * Sound is brought up and torn down on the process-wide AudioSystem, so the object holds no state:
 * its lifetime decides how long banks and device stay in use.
 */
#include "apps/orvo/game_audio.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace orvo {

GameAudio::GameAudio(const std::filesystem::path& contentRoot) {
    AudioSystem::Main().LoadBankManifest(contentRoot / "audio");
    if (!AudioSystem::Main().OpenDevice()) {
        Log::Warning("orvo", "No sound device: the game runs silent");
    }
}

GameAudio::~GameAudio() {
    AudioSystem::Main().StopAll();
    AudioSystem::Main().CloseDevice();
    AudioSystem::Main().UnloadAll();
}

std::unique_ptr<GameAudio> StartGameAudio(const std::filesystem::path& contentRoot) {
    // When the constructor throws, no GameAudio exists and its destructor does not run.
    try {
        return std::make_unique<GameAudio>(contentRoot);
    } catch (const std::exception& error) {
        Log::Error("orvo", "The game's sounds cannot be loaded: {}", error.what());
        return nullptr;
    }
}

}  // namespace orvo
