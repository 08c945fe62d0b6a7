// "UIMatchmaking": the way from the play button into a match. It finds an opponent (the computer offline,
// or a person through the services' matchmaking online), shows both squads and players, loads the match
// scene, builds the match's set-up, launches it through the scene's launcher and hands the running match
// to the playing field. Closing it during the search cancels the search; hiding it once a launch has
// begun ends that launch's match, so that no match is left running behind the front end.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/cancellation.h"
#include "engine/core/ref.h"
#include "match/core/bridge/gameplay_launcher.h"
#include "metagame/wire/meta_messages.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/portraits/footballer_portraits.h"

namespace orvo {

class CarouselController;
class IDebugFrontEndSwitches;
class IPitchController;
class LocalizedLabel;
class ParticleSystem;
class StudioEventEmitter;
class UiTweenAnimation;
class MatchmakingCharacterBanner;
class UIAbridgedPlayerProfile;
class UIGenericPopupContent;

class MatchmakingPanel : public UIPanel {
public:
    static constexpr const char* kSearchingKey = "Matchmaking_Searching";
    static constexpr const char* kFoundKey = "Matchmaking_Found";
    static constexpr const char* kStartingKey = "Matchmaking_Starting";

    MatchmakingPanel();
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    void OnCloseButtonClicked() override;
    std::string GetPanelName() const override { return "UIMatchmaking"; }

    /// The search for a person through the services' matchmaking (queue id and cancellation in, the found
    /// match out); unset offline, where the computer is the opponent.
    using OnlineSearch = std::function<Task<MatchInformation>(std::string queueId, CancellationToken token)>;
    static OnlineSearch& OnlineMatchmaking();
    /// The queue an online search asks for: the environment's queue with a dedicated server, or what the
    /// debug menu's "Game Mode on Play" picks (the client-hosted queue, a debug room); none when it picks
    /// the computer.
    static std::optional<std::string> OnlineQueueFor(const std::string& environmentName,
                                                     const IDebugFrontEndSwitches* debug);
    /// The status line's text key now.
    const std::string& StatusKey() const { return _statusKey; }
    /// Swaps the stadium's halves to a found match's, the opponent's pitch on the opponent's side: the far
    /// half when the player is home; the near one (and the player's own far) when away. Model updates stop
    /// reloading the player's own pitch until home asks again. A pitch the controller does not know keeps
    /// the halves as they are. Nothing without a controller.
    static Task<> SwapInOpponentsPitch(IPitchController* pitch, std::string homePitchId, std::string awayPitchId,
                                       bool localIsHome);
    /// Releases the portraits of the current launch and stops a portrait run under way.
    void DisposeSquadRenderTextures();
    int PortraitGeneration() const { return _rtGenerationId; }

    Ref<LocalizedLabel> _countdownText;
    Ref<SceneObject> _btnClose;
    Ref<UIAbridgedPlayerProfile> _playerProfile, _opponentProfile;
    Ref<SceneObject> _versus;
    Ref<CarouselController> _carouselController;
    /// One card per footballer and one for the goalkeeper (last): the player's side (left, "home" here, whichever
    /// side he plays) and the opponent's.
    std::vector<Ref<MatchmakingCharacterBanner>> _homeSquadCharacterBanners, _awaySquadCharacterBanners;
    std::int32_t _renderTextureWidth = 128, _renderTextureHeight = 512;
    float _delayBeforeShowCarousel = 1;
    float _delayBeforeSpinCarousel = 1;
    float _delayBeforeShowPlayerCards = 1;
    float _delayBeforeCarouselout = 1;
    std::int32_t _aiDifficulty = 1;
    /// The launch's animations: the carousel coming in, the centre, "VS", the opponent found, the exit and
    /// the mask turning when the player plays away.
    Ref<UiTweenAnimation> _carouselAnimIn, _centerAnimIn, _vsAnimIn, _carouselAnimOppenentFound, _carouselAnimExit,
        _carouselRotateMask;
    /// The centre decoration, hidden until the carousel spins, and its particles.
    Ref<SceneObject> _centerTweenGO;
    Ref<ParticleSystem> _centreParticles;
    /// The camera that draws the centre's 3D effects, on while the panel shows (the match's camera manager
    /// comes only with the match's scene, after the launch).
    Ref<SceneObject> _centre3DCamera;
    /// The start, the searching loop, the slow loop while the carousel stops, and the finish.
    Ref<StudioEventEmitter> _loadStartAudio, _loadLoopAudio, _loadLoopSlowAudio, _loadFinishAudio;

protected:
    void Awake() override;

private:
    Task<> CountdownMatchmaking();
    Task<std::optional<MatchInformation>> FindOpponent();
    void SetStatus(const std::string& key);
    void ShowSquads(const GameplayData& data);
    /// Shows the carousel on the player's pitch and sets it spinning once its pictures are in.
    Task<> StartCarousel();
    /// Asks for both teams' portraits and starts showing them on the banners as they are drawn.
    void GenerateSquadPortraits(const GameplayData& data);
    Task<> GeneratePics(bool homeTeam, Color teamUiColour);

    void TransitionToHome();
    /// The search ended without a match: the panel closes, the match scene goes and nothing is reported.
    void CancelMatchmaking();
    /// Ends the match of a launch that has not been handed on.
    void DisposeLaunch();
    /// Switches the camera for the 3D user interface the launch shows (its centre particles) on or off.
    void Enable3DUICamera(bool enable);
    static Task<> WhilePlaying(const Ref<UiTweenAnimation>& animation);
    static void Restart(const Ref<UiTweenAnimation>& animation);
    static void StopSounds(std::initializer_list<const Ref<StudioEventEmitter>*> emitters);

    CancellationSource _cts;
    std::shared_ptr<UIGenericPopupContent> _earlyExitPopupInfo;
    std::shared_ptr<IGameplaySessionHandle> _launchedHandle;  // until the playing field takes it
    std::string _statusKey;
    std::optional<Task<>> _carouselControllerLoading;
    std::vector<FootballerPortraits::Use> _homeSquadCharacterRT, _awaySquadCharacterRT;
    int _rtGenerationId = 0;
    Disposable _closeWiring;
    ORVO_TYPE(MatchmakingPanel, UIPanel);
};

}  // namespace orvo
