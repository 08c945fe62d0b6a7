/*
 * Forwards the boot flows' requests to the UIManager, which is looked up anew on each call and not
 * stored. Only OpenPanel treats a missing manager as an error; label loading, cameras and music
 * then do nothing. CanOpenPanel does not need the manager, as it asks the template check chosen at
 * construction.
 */
#include "ui/screens/boot/ui_screen_navigator.h"

#include <filesystem>

#include "engine/content/content.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/notifications/ui_menu_music.h"

namespace orvo {

// An empty function is replaced by the content folder check, so CanOpenPanel can call _hasTemplate
// without testing it.
UIScreenNavigator::UIScreenNavigator(std::function<bool(const std::string&)> hasTemplate)
    : _hasTemplate(hasTemplate ? std::move(hasTemplate) : &ContentHasPanelTemplate) {}

Task<> UIScreenNavigator::OpenPanel(const std::string& panelName, bool clearStack) {
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        throw UIManagerError("No user-interface manager to open \"" + panelName + "\"");
    co_await manager->OpenUIPanelTask(panelName, clearStack);
}

Task<> UIScreenNavigator::LoadUILabelsTask() {
    Ref<UIManager> manager = UIManager::Instance();
    if (manager && manager->LoadUILabelsTask())
        co_await *manager->LoadUILabelsTask();
}

void UIScreenNavigator::SetUICamerasVisibility(bool visible) {
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->SetUICamerasVisibility(visible);
}

void UIScreenNavigator::StopMenuMusic() {
    if (Ref<UIManager> manager = UIManager::Instance())
        if (UIMenuMusic* music = manager->MenuMusic())
            music->StopMusic();
}

bool UIScreenNavigator::CanOpenPanel(const std::string& panelName) const {
    return _hasTemplate(panelName);
}

bool UIScreenNavigator::ContentHasPanelTemplate(const std::string& panelName) {
    // Looks exactly one folder deep: for "UIContentUpdate", a file ui/boot/UIContentUpdate.yaml
    // counts, but one directly in ui does not.
    const std::filesystem::path ui = Content::Main().Root() / "ui";
    std::error_code error;
    // A missing ui folder sets the error code instead of throwing, so the loop is skipped and the
    // answer is false.
    for (auto it = std::filesystem::directory_iterator(ui, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (it->is_directory() && std::filesystem::exists(it->path() / (panelName + ".yaml")))
            return true;
    }
    return false;
}

}  // namespace orvo
