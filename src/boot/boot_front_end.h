// What boot needs of the screens and services in front of it. The user interface implements these; boot
// drives them in its fixed order and never reaches a screen by any other way.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/reactive.h"
#include "engine/core/task.h"
#include "metagame/model/data/meta_records.h"

namespace orvo {

class IBootLocalization;
class IDataModel;
class IPitchController;

/// The loading screen: a status line and bar fed by the boot status keys.
class IUIBootLoading {
public:
    virtual ~IUIBootLoading() = default;
    /// Shows the screen and follows the stream until HideLoading.
    virtual void ShowLoading(Observable<std::string> statusSource) = 0;
    /// Called once, before the first ShowLoading.
    virtual void SetLocalization(const IBootLocalization& localization) = 0;
    virtual void HideLoading() = 0;
};

/// The data-consent question of an online session whose player has not answered yet.
class IUIUserDataConsentCollection {
public:
    virtual ~IUIUserDataConsentCollection() = default;
    virtual void SetLocalization(const IBootLocalization& localization) = 0;
    /// Completes with what the toggles show when the player answers.
    virtual Task<DataCollectionPopupResults> Show() = 0;
};

/// The shared scenes, the user interface and the effects, in the order boot calls them. Every call has a
/// harmless default, so a head without screens (a test, a benchmark, a headless run) implements only what
/// it watches.
class IBootFrontEnd {
public:
    virtual ~IBootFrontEnd() = default;
    /// Frame rate 30, vertical sync off.
    virtual void SetBootFrameRate() {}
    /// The boot scene's own input, switched off once the environment is chosen.
    virtual void SwitchOffBootInput() {}
    /// Whether the audio banks already load (they must not before the storage address is known).
    virtual bool IsAudioBankLoaderEnabled() const { return false; }
    virtual void EnableAudioBankLoader(const std::string& storageBaseUrl) { (void)storageBaseUrl; }
    /// The build-info overlay, cleared and given the environment's name.
    virtual void ResetBuildInfo(const std::string& environmentName) { (void)environmentName; }
    /// Unloads every scene but "Boot" and loads "Singletons" again.
    virtual Task<> ReloadSharedScenes() { co_return; }
    virtual void PreloadUI() {}
    virtual Task<> InitializeEffects() { co_return; }
    virtual Task<> InitializeSettings() { co_return; }
    virtual void InitializeUIInput() {}
    /// The user-interface manager over the session's model, with the action that reboots the session.
    virtual Task<> InitializeUI(IDataModel& dataModel, std::function<void()> reboot) {
        (void)dataModel;
        (void)reboot;
        co_return;
    }
    virtual void InitializeGoalExplosionVisualizer(IDataModel& dataModel) { (void)dataModel; }
    /// The front-end stadium of the shared scene just loaded (the service locator's); none: no pitch.
    virtual IPitchController* PitchController() { return nullptr; }
    virtual void InitializeSceneManager() {}
    /// Warms shaders and effects up, pushing "Boot/PreparingShaders".
    virtual Task<> WarmUpEffects(std::function<void(const std::string&)> status) {
        (void)status;
        co_return;
    }
    /// Opens a panel by its screen name without clearing the stack.
    virtual void OpenUIPanel(const std::string& panelName) { (void)panelName; }
    virtual void DeinitializeUI() {}
    /// Stops every sound at once (the master bus).
    virtual void StopAllAudio() {}
};

}  // namespace orvo
