// The front end's main screen, "UIHomeScreen": over the stadium with the squad on its pitch, the currency
// bar and the navigation bar, the league and its progress, the player's card, the ticket timer, the
// buttons into the rest of the game with their breadcrumbs, and the play button. Every showing and every
// model change while shown runs the home events, one per pass: a league promotion, the season-end
// notice, pending rewards and the XP bar.
#pragma once
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/screens/home/home_events.h"

namespace orvo {

class Label;
class UIAbridgedPlayerProfile;
class UIBreadcrumb;
class UIIcon;
class UIPlayerTicketTimer;
class UIRewardsAnimationController;
class UISliderBar;
class UiTweenAnimation;

class HomeScreenPanel : public UIPanel {
public:
    static constexpr const char* XpIconTransformKey = "HUDXpIconTransform";
    static constexpr const char* FootballersCollectionTransformKey = "HUDCollectionIconTransform";
    static constexpr const char* MetaFTUEProgressionBlackboardKey = "MetaFTUEProgression";
    static constexpr const char* FootballersPanel = "UIHomeScreenFootballers";

    HomeScreenPanel();
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    void UpdateUI(const IReadMetaGameModel& model) override;
    std::string GetPanelName() const override { return "UIHomeScreen"; }

    /// The home events of one pass; what it decided, for the screen's own record.
    HomeEvents::Decision ProcessHomeScreenEvents();
    void CheckSquadData();
    void DisplayLeagueInfo(const IReadMetaGameModel& model);
    void DisplayBreadcrumbs(const IReadMetaGameModel& model);

    void OnPlayButtonClicked();
    /// Opens the player's full profile.
    void OnBtnProfileClicked();
    /// The league button: the trophy road.
    void OnBtnLeagueClicked();
    /// The season pass button: the season pass screen.
    void OnSeasonPassButtonClicked();
    /// Opens a screen of the game by its name, without clearing the stack.
    void OpenScreen(const std::string& name);
    /// The multiplayer button (shown only with the debug menu's "Show MP Button"): the game-mode select.
    void OnBtnMultiplayerClicked();
    /// Shows or hides what the debug menu's home entries switch; run on every show and on each change.
    void ApplyDebugSwitches();
    /// `ApplyDebugSwitches` on the cached home screen, if there is one.
    static void ApplyDebugSwitchesToShown();

    // Authored on the template.
    Ref<SceneObject> _btnProfile, _btnMenu, _btnSeasonPass, _btnLeague, _playButton, _btnSquad, _btnShop;
    Ref<SceneObject> _btnMultiplayer;
    Ref<UIBreadcrumb> _uiProfileBreadcrumb, _uiSeasonPassBreadcrumb, _uiTrophyRoadBreadcrumb;
    Ref<UIIcon> _iconCurrentLeague;
    Ref<Label> _textLeagueName;
    Ref<UIPlayerTicketTimer> _uiPlayerTicketTimer;
    Ref<UIAbridgedPlayerProfile> _abridgedPlayerProfile;
    Ref<UISliderBar> _leagueSliderBar;
    Ref<Label> _textLeagueProgress;
    Ref<UIRewardsAnimationController> _rewardsFlowController;
    Ref<SceneObject> _loadingScreenBg;
    /// Played once the squad stands on the pitch; rests at its start (the chrome faded out) until then.
    Ref<UiTweenAnimation> _enterAnim;
    /// Played before the way into a match leaves the screen.
    Ref<UiTweenAnimation> _exitAnim;
    /// The name a squad without one gets: the pattern with the squad's number.
    std::string _squadTeamDefaultName = "Squad {0}";
    bool _isUseCoroutine = true;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Task<> ProcessHomeScreenEventsCoroutine();
    Task<> WaitForCharacterLoad();
    /// Once the home half of the pitch has loaded, the scene's fog comes on.
    Task<> TurnOnFog();
    /// The exit animation to its end, then the screen `name` opens.
    Task<> PlayExitAnimAndOpenPanel(std::string name);
    void PlayEnterAnim();
    void OnRewardAnimationStarted(const std::string& rewardId);

    std::vector<Disposable> _buttonWiring;
    Disposable _rewardStarted, _pitchStarted, _pitchFinished;
    RoutineSet _routines;
    ORVO_TYPE(HomeScreenPanel, UIPanel);
};

}  // namespace orvo
