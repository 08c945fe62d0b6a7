// Boot's front end in the game: the shared scene "Singletons" (the user-interface root, the settings, the
// effects, the front-end services) reloaded for each session, and the user-interface manager, its input,
// the effects' start-up and warm-up and the first screen driven in boot's order.
#pragma once
#include <string>

#include "boot/boot_front_end.h"

namespace orvo {

class SceneManager;

class UIBootFrontEnd final : public IBootFrontEnd {
public:
    static constexpr const char* kBootScene = "Boot";
    static constexpr const char* kSharedScene = "Singletons";

    explicit UIBootFrontEnd(SceneManager& scenes);
    /// Takes the session's matchmaking away from the play button.
    ~UIBootFrontEnd() override;

    void SetBootFrameRate() override;
    bool IsAudioBankLoaderEnabled() const override { return _bankLoaderEnabled; }
    void EnableAudioBankLoader(const std::string& storageBaseUrl) override;
    /// Unloads every scene but "Boot" (last loaded first), then loads "Singletons" again.
    Task<> ReloadSharedScenes() override;
    void PreloadUI() override;
    /// Loads every effect's template and warms its pool (the shared scene's effects manager).
    Task<> InitializeEffects() override;
    Task<> InitializeSettings() override;
    void InitializeUIInput() override;
    Task<> InitializeUI(IDataModel& dataModel, std::function<void()> reboot) override;
    IPitchController* PitchController() override;
    void InitializeGoalExplosionVisualizer(IDataModel& dataModel) override;
    /// Draws every effect template once, hidden, so that its shaders and buffers are ready before a match.
    Task<> WarmUpEffects(std::function<void(const std::string&)> status) override;
    void OpenUIPanel(const std::string& panelName) override;
    void DeinitializeUI() override;
    void StopAllAudio() override;

private:
    SceneManager& _scenes;
    bool _bankLoaderEnabled = false;
};

}  // namespace orvo
