// The game's way from start to the home screen: the boot sequence over the boot scene's own screens and the
// user interface of the shared scene, offline by default or against the services' environments.
#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace orvo {

class Boot;
class EngineLoop;
class IDataModel;
class SceneManager;
class UIBootFrontEnd;
struct BootScreens;

struct GameBootOptions {
    /// The environment list from the storage (ORVO_ENV_URL, else the local services) instead of the
    /// built-in offline environment.
    bool online = false;
    /// When the process started and, with a window, how long after that it opened: the cold-start report
    /// counts from there.
    std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
    std::optional<double> windowOpenedSeconds;
};

class GameBoot {
public:
    /// Finds the screens of the loaded boot scene, switches its input on and starts the boot sequence.
    /// Throws std::runtime_error when the boot scene lacks a screen.
    GameBoot(SceneManager& scenes, GameBootOptions options);
    /// Unloads the user interface first (its screens read the session's model), then stops the boot and
    /// disposes its session, a frame of `loop` after each so that what stopped ends. Destroy the GameBoot
    /// only once the loop has quit.
    void Stop(EngineLoop& loop);
    ~GameBoot();

    orvo::Boot& Boot() { return *_boot; }
    /// Whether the home panel shows.
    bool HomeShown() const;
    /// One line of the cold start's stages in seconds since the process started: the window's opening,
    /// the boot's start, each boot stage, and the home panel when it shows.
    std::string ColdStartReport() const;
    /// The running session's model; null between sessions.
    IDataModel* DataModel() const;
    /// Builds the session again over the same environment (see Boot::RebootSession).
    void Reboot();

private:
    SceneManager& _scenes;
    GameBootOptions _options;
    mutable std::optional<double> _homeShownSeconds;  // noted the first time it is seen
    std::unique_ptr<BootScreens> _screens;
    std::unique_ptr<UIBootFrontEnd> _frontEnd;
    std::unique_ptr<orvo::Boot> _boot;
    /// The last session's model, kept past the boot for the screen loads still in flight at the stop.
    std::shared_ptr<IDataModel> _lastModel;
};

}  // namespace orvo
