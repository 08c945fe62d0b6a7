// orvo-lab view --screen NAME: one screen template drawn on the empty stage "UiScreen".
#pragma once
#include <memory>
#include <optional>
#include <string>

namespace orvo {
class SceneManager;
}

namespace orvo::lab {

/// The scene the screens are drawn on.
inline constexpr const char* kScreenStage = "UiScreen";

/// The template path of the screen called `name`: "UIGallery" (or "Gallery") is the widget gallery; any
/// other is NAME.yaml below the content's ui/ folder. An error sentence when the name is not a plain name
/// or no such file exists.
std::optional<std::string> FindScreenTemplate(const std::string& name, std::string& error);
/// Puts the template on the stage's canvas, shown; throws naming what is missing. A panel template opens
/// through the panel manager instead, over a player of the shipped game who has unlocked a few footballers
/// beyond the starting five; the returned session keeps that player and manager until it is dropped.
std::shared_ptr<void> PlaceScreen(SceneManager& scenes, const std::string& templatePath);
/// Gives the selection to the object at `path` inside the screen ("Buttons/Play"), as a
/// keyboard or gamepad player's focus; throws naming a path that leads nowhere.
void SelectOnScreen(SceneManager& scenes, const std::string& path);

}  // namespace orvo::lab
