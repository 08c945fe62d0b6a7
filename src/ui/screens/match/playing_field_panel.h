// "UIPlayingField": the screen over a running match. It waits for the match's end, records it in the
// player's data through the session (only a valid match that finished or was conceded counts), keeps the
// result for the post-match screens and routes the player on: the post-match screen, home, or an early-exit
// popup first. Hiding it always ends the match session. While a popup covers the match (the menu's side
// panel, the button layout) the match's HUD, drawn above the screens, is not drawn.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "match/core/bridge/gameplay_launcher.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/screens/home/match_result_routing.h"

namespace orvo {

class UIGameSettingsSidePanel;
class UIGenericPopupContent;
struct GameplayCompleteData;

class UIPlayingField : public UIPanel {
public:
    UIPlayingField();
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    std::string GetPanelName() const override { return "UIPlayingField"; }

    /// The running match's session from the blackboard; throws when there is none.
    std::shared_ptr<IGameplaySessionHandle> GetGameplaySessionHandle() const;
    /// Hiding the button also closes the match's settings side panel.
    void SetBtnMenuVisibility(bool visible);
    /// Closes the settings side panel the menu button opened, when it is open.
    void SendGameSettingsCloseSignal();
    /// The match's end to the analytics, when the search left the match's information.
    void SendMatchEndAnalytics(const GameplayCompleteData& complete);
    virtual void OnBtnMenuClicked();
    void TransitionToHome();
    /// The early-exit popup's confirm: takes its own step off the popup's confirm, then home.
    void OnDisconnectConfirmButtonPressed();
    /// What the last match's end decided.
    const MatchEndDecision& LastDecision() const { return _lastDecision; }
    /// Set once the end of the last match has been handled.
    bool HasHandledMatchEnd() const { return _handled; }

    Ref<SceneObject> _btnMenu;
    bool _isTutorial = false;
    /// How long the final whistle's scoreboard shows before the post-match screen.
    float _finalWhistleSeconds = 3;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Task<> RunMatch();
    Task<> OpenGameSettings();
    float MatchLengthSeconds() const;

    /// The settings side panel the menu button opened; none before.
    Ref<UIGameSettingsSidePanel> _gameSettingsSidePanel;
    std::shared_ptr<UIGenericPopupContent> _disconnectPopupInfo;
    /// The popup's confirm before this screen added its own step.
    std::function<void()> _disconnectConfirmBefore;
    Disposable _showButtons;
    MatchEndDecision _lastDecision;
    bool _handled = false;
    Disposable _menuWiring;
    ORVO_TYPE(UIPlayingField, UIPanel);
};

}  // namespace orvo
