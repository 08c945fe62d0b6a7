// orvo-lab view --screen NAME: one screen template drawn on the empty stage "UiScreen".
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orvo {
class SceneManager;
class SceneObject;
struct OfflineSession;
}  // namespace orvo

namespace orvo::lab {

/// The scene the screens are drawn on.
inline constexpr const char* kScreenStage = "UiScreen";

/// The template path of the screen called `name`: "UIGallery" (or "Gallery") is the widget gallery; any
/// other is NAME.yaml below the content's ui/ folder. An error sentence when the name is not a plain name
/// or no such file exists.
std::optional<std::string> FindScreenTemplate(const std::string& name, std::string& error);
/// A panel template opened through the panel manager on the stage, over a player of the shipped game who has
/// unlocked a few footballers beyond the starting five; null, opening nothing, for a template that is not a
/// panel. The returned session keeps that player and manager until it is dropped.
std::shared_ptr<void> OpenPanelScreen(SceneManager& scenes, const std::string& templatePath);
/// Puts the template on the stage's canvas, shown; throws naming what is missing.
SceneObject* PlaceScreen(SceneManager& scenes, const std::string& templatePath);

/// A new player's offline session, saved in a scratch folder and dated at a fixed day, with a panel manager
/// on the stage: a screen that is a panel (and every panel it holds) is initialised and shown against it as
/// the game would.
class ScreenSession {
public:
    /// `runFrame` runs one frame of the loop (the session's start awaits a few).
    ScreenSession(SceneManager& scenes, const std::function<void()>& runFrame);
    ~ScreenSession();
    /// Initialises and shows the panel on `screen`'s root, then each panel below it; nothing for a template
    /// without panels.
    void Show(SceneObject& screen);

private:
    std::string _folder;
    std::shared_ptr<OfflineSession> _session;
};
/// Gives the selection to the object at `path` inside the screen ("Buttons/Play"), as a
/// keyboard or gamepad player's focus; throws naming a path that leads nowhere.
void SelectOnScreen(SceneManager& scenes, const std::string& path);
/// Presses the button at `path` on the stage's canvas (or inside a screen on it).
void ClickOnScreen(SceneManager& scenes, const std::string& path);

}  // namespace orvo::lab
