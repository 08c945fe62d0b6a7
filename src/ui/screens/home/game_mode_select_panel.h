// Two small menus on the way into a match: "UIGameModeSelect" offers a quick match or local play, and
// "UILocalMultiplayer" starts a match from the local-play page. Both lead to the search ("UIMatchmaking").
// The home screen reaches them through its multiplayer button and, with the local multiplayer flow on,
// through its play button (both development switches of the debug menu). Both are popups over the home
// screen: going on to the search closes them first, so that none stays over the search.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

/// The frame a menu showed: the key press that opened it (the home screen's submit) reaches the button the
/// menu selects in that same frame, and must not also choose in it.
class MenuOpeningPress {
public:
    void Shown();
    /// Whether a press now is the one that opened the menu.
    bool IsOpeningPress() const;

private:
    std::int64_t _shownFrame = -1;
};

class GameModeSelectPanel : public UIPanel {
public:
    GameModeSelectPanel();
    std::string GetPanelName() const override { return "UIGameModeSelect"; }
    void ShowUI() override;
    void OnBtnQuickPlayClicked();
    void OnBtnLocalPlayClicked();

    Ref<SceneObject> _btnQuickPlay, _btnLocalPlay, _btnClose;

protected:
    void Awake() override;

private:
    std::vector<Disposable> _wiring;
    MenuOpeningPress _opening;
    ORVO_TYPE(GameModeSelectPanel, UIPanel);
};

class LocalMultiplayerPanel : public UIPanel {
public:
    LocalMultiplayerPanel();
    std::string GetPanelName() const override { return "UILocalMultiplayer"; }
    void ShowUI() override;
    void OnBtnPlayClicked();

    Ref<SceneObject> _btnPlay, _btnClose;

protected:
    void Awake() override;

private:
    std::vector<Disposable> _wiring;
    MenuOpeningPress _opening;
    ORVO_TYPE(LocalMultiplayerPanel, UIPanel);
};

}  // namespace orvo
