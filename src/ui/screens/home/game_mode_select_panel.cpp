/*
 * Connects the buttons of two popup menus to the next step towards a match. Awake wires the clicks
 * and ShowUI notes the frame of each showing; a choice made in that same frame is ignored. Quick
 * play and the local page's play button share one way out, which closes the menus and then opens
 * the search.
 */
#include "ui/screens/home/game_mode_select_panel.h"

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(GameModeSelectPanel) {
    type.Field("btnQuickPlay", &GameModeSelectPanel::_btnQuickPlay)
        .Field("btnLocalPlay", &GameModeSelectPanel::_btnLocalPlay)
        .Field("btnClose", &GameModeSelectPanel::_btnClose);
}

ORVO_REGISTER(LocalMultiplayerPanel) {
    type.Field("btnPlay", &LocalMultiplayerPanel::_btnPlay).Field("btnClose", &LocalMultiplayerPanel::_btnClose);
}

namespace {

// An unset button is skipped, so a layout may leave it out. The handle goes into the panel's own
// list, which ties it to the panel's lifetime.
void Wire(std::vector<Disposable>& wiring, const Ref<SceneObject>& button, std::function<void()> onClick) {
    if (button)
        wiring.push_back(UIClickWiring::Wire(*button, std::move(onClick)));
}

/// Closes the named popups that are open, then opens the search over the screen stack.
void GoToMatchmaking(std::initializer_list<const char*> popups) {
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        return;
    for (const char* popup : popups) {
        // Each close has its own try, so a popup that cannot be closed stops neither the next one
        // nor the search.
        try {
            manager->CloseUIPanel(popup);
        } catch (const UIManagerError&) {
        }
    }
    manager->OpenUIPanel("UIMatchmaking", false);
}

}  // namespace

void MenuOpeningPress::Shown() { _shownFrame = Clock::Main().FrameCount(); }

bool MenuOpeningPress::IsOpeningPress() const { return Clock::Main().FrameCount() == _shownFrame; }

GameModeSelectPanel::GameModeSelectPanel() {
    m_PanelType = PanelType::PopupWindow;
    m_IsStackable = true;
}

void GameModeSelectPanel::Awake() {
    UIPanel::Awake();
    Wire(_wiring, _btnQuickPlay, [this] {
        if (!_opening.IsOpeningPress())
            OnBtnQuickPlayClicked();
    });
    Wire(_wiring, _btnLocalPlay, [this] {
        if (!_opening.IsOpeningPress())
            OnBtnLocalPlayClicked();
    });
    // Closing has no opening-press check, unlike the two choices above.
    Wire(_wiring, _btnClose, [this] { OnCloseButtonClicked(); });
}

void GameModeSelectPanel::ShowUI() {
    // Noted before the base class shows the panel, so a press arriving during that call is already
    // recognised.
    _opening.Shown();
    UIPanel::ShowUI();
}

void GameModeSelectPanel::OnBtnQuickPlayClicked() {
    GoToMatchmaking({"UIGameModeSelect"});
}

void GameModeSelectPanel::OnBtnLocalPlayClicked() {
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UILocalMultiplayer", false);
}

LocalMultiplayerPanel::LocalMultiplayerPanel() {
    m_PanelType = PanelType::PopupWindow;
    m_IsStackable = true;
}

void LocalMultiplayerPanel::Awake() {
    UIPanel::Awake();
    Wire(_wiring, _btnPlay, [this] {
        if (!_opening.IsOpeningPress())
            OnBtnPlayClicked();
    });
    Wire(_wiring, _btnClose, [this] { OnCloseButtonClicked(); });
}

void LocalMultiplayerPanel::ShowUI() {
    _opening.Shown();
    UIPanel::ShowUI();
}

void LocalMultiplayerPanel::OnBtnPlayClicked() {
    // The mode menu stays open beneath the local page, so both are named here.
    GoToMatchmaking({"UILocalMultiplayer", "UIGameModeSelect"});
}

}  // namespace orvo
