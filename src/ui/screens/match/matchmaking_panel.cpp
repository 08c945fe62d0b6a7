/*
 * Runs the whole way from the search for an opponent to the open playing field. `ShowUI` resets
 * the panel and starts one long routine, which spins the carousel, finds an opponent, shows both
 * squads, swaps the stadium's pitches, launches the match and hands it over. Three things are
 * shared by the routine and the ways out of it: the cancellation source ends waits when the player
 * closes the search, a generation number ends portrait runs that are out of date, and
 * `_launchedHandle` holds the match until the playing field takes it.
 */
#include "ui/screens/match/matchmaking_panel.h"

#include <algorithm>

#include "match/presentation/camera/camera_manager.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/localized_label.h"
#include "foundation/audio/studio_event_emitter.h"
#include "foundation/blackboard/blackboard.h"
#include "foundation/logging/debug_switches.h"
#include "foundation/utils/small_utilities.h"
#include "match/client/gameplay_achievements.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/matchmaking/ai_matchmaking_data.h"
#include "metagame/client/online/matchmaking_online.h"
#include "metagame/client/services/offline_services.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/popup/ui_generic_popup_content.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/framework/widgets/ui_tween_animation.h"
#include "ui/screens/home/abridged_player_profile.h"
#include "ui/screens/home/front_end_services.h"
#include "ui/screens/home/gameplay_launcher_helper.h"
#include "ui/screens/home/match_result_routing.h"
#include "ui/screens/home/pitch_animation.h"
#include "ui/screens/home/pitch_controller.h"
#include "ui/screens/match/carousel/carousel_controller.h"
#include "ui/screens/match/early_exit_popup.h"
#include "ui/screens/match/matchmaking_character_banner.h"

namespace orvo {

// The panel tests each of these references before using it, so one that is left unset drops its
// own effect and does not stop the launch.
ORVO_REGISTER(MatchmakingPanel) {
    type.Field("countdownText", &MatchmakingPanel::_countdownText)
        .Field("btnClose", &MatchmakingPanel::_btnClose)
        .Field("playerProfile", &MatchmakingPanel::_playerProfile)
        .Field("opponentProfile", &MatchmakingPanel::_opponentProfile)
        .Field("versus", &MatchmakingPanel::_versus)
        .Field("carouselController", &MatchmakingPanel::_carouselController)
        .Field("homeSquadCharacterBanners", &MatchmakingPanel::_homeSquadCharacterBanners)
        .Field("awaySquadCharacterBanners", &MatchmakingPanel::_awaySquadCharacterBanners)
        .Field("renderTextureWidth", &MatchmakingPanel::_renderTextureWidth)
        .Field("renderTextureHeight", &MatchmakingPanel::_renderTextureHeight)
        .Field("delayBeforeShowCarousel", &MatchmakingPanel::_delayBeforeShowCarousel)
        .Field("delayBeforeSpinCarousel", &MatchmakingPanel::_delayBeforeSpinCarousel)
        .Field("delayBeforeShowPlayerCards", &MatchmakingPanel::_delayBeforeShowPlayerCards)
        .Field("delayBeforeCarouselout", &MatchmakingPanel::_delayBeforeCarouselout)
        .Field("aiDifficulty", &MatchmakingPanel::_aiDifficulty)
        .Field("carouselAnimIn", &MatchmakingPanel::_carouselAnimIn)
        .Field("centerAnimIn", &MatchmakingPanel::_centerAnimIn)
        .Field("vsAnimIn", &MatchmakingPanel::_vsAnimIn)
        .Field("carouselAnimOppenentFound", &MatchmakingPanel::_carouselAnimOppenentFound)
        .Field("carouselAnimExit", &MatchmakingPanel::_carouselAnimExit)
        .Field("carouselRotateMask", &MatchmakingPanel::_carouselRotateMask)
        .Field("centerTweenGO", &MatchmakingPanel::_centerTweenGO)
        .Field("centreParticles", &MatchmakingPanel::_centreParticles)
        .Field("centre3DCamera", &MatchmakingPanel::_centre3DCamera)
        .Field("loadStartAudio", &MatchmakingPanel::_loadStartAudio)
        .Field("loadLoopAudio", &MatchmakingPanel::_loadLoopAudio)
        .Field("loadLoopSlowAudio", &MatchmakingPanel::_loadLoopSlowAudio)
        .Field("loadFinishAudio", &MatchmakingPanel::_loadFinishAudio);
}

namespace {

// Null while there is no panel manager; callers test for it and skip their entry.
Blackboard* UiBlackboard() {
    Ref<UIManager> manager = UIManager::Instance();
    return manager ? &manager->GetBlackboard() : nullptr;
}

SceneManager& ScenesOf(SceneObject& object) {
    return object.Manager() != nullptr ? *object.Manager() : SceneManager::Main();
}

/// The footballers of a team in line-up order, the goalkeeper last, each with his line-up place.
std::vector<PortraitRequest> Portraits(const GameTeamData& team, bool userTeam, glm::ivec2 size) {
    std::vector<PortraitRequest> requests;
    auto add = [&](const std::string& id, bool goalkeeper, std::int32_t index) {
        PortraitRequest request;
        request.characterId = id;
        request.goalkeeper = goalkeeper;
        request.userTeam = userTeam;
        request.playerIndex = index;
        request.framing = PortraitFraming::FullBody;
        request.size = size;
        requests.push_back(request);
    };
    // A portrait's position in the list is also the index of its banner. With three footballers
    // they take places 0, 1 and 2 and the goalkeeper takes 3.
    for (std::size_t i = 0; i < team.SoccerPlayers.size(); ++i)
        add(team.SoccerPlayers[i].Character.CharacterId, false, static_cast<std::int32_t>(i));
    add(team.Goalkeeper.Character.CharacterId, true, static_cast<std::int32_t>(team.SoccerPlayers.size()));
    return requests;
}

Color FromVec(glm::vec4 v) {
    return Color(v.x, v.y, v.z, v.w);
}

/// Seconds the launch waits at most for the carousel to land: its slowing down and bounce take about 3.
constexpr double kCarouselLandingLimit = 8;

}  // namespace

MatchmakingPanel::MatchmakingPanel() {
    m_PanelType = PanelType::Screen;
    m_IsStackable = true;
}

// One search is shared by all panels of the process. The reference can be written, which is how
// the front end's host installs or clears it; an empty function means that the session is offline.
MatchmakingPanel::OnlineSearch& MatchmakingPanel::OnlineMatchmaking() {
    static OnlineSearch search;
    return search;
}

void MatchmakingPanel::Awake() {
    UIPanel::Awake();
    if (_btnClose)
        _closeWiring = UIClickWiring::Wire(*_btnClose, [this] { OnCloseButtonClicked(); });
}

void MatchmakingPanel::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    if (_playerProfile)
        _playerProfile->Initialize(dataModel, false);
    if (_opponentProfile)
        _opponentProfile->Initialize(dataModel, false);
    // The pictures start to load here, long before they are needed; `StartCarousel` waits for
    // whatever is left of it.
    if (_carouselController && dataModel != nullptr)
        _carouselControllerLoading.emplace(_carouselController->Initialize(*dataModel));
    _earlyExitPopupInfo = std::make_shared<UIGenericPopupContent>(
        LocalizedStringRef{}, LocalizedStringRef{}, LocalizedStringRef{}, LocalizedStringRef{},
        std::vector<FormatArgument>{}, true, true, true);
}

void MatchmakingPanel::Restart(const Ref<UiTweenAnimation>& animation) {
    if (animation)
        animation->Restart();
}

// The parameter is a reference that is read again after every frame waited, so callers must pass a
// member and not a temporary. A missing animation ends the wait at once.
Task<> MatchmakingPanel::WhilePlaying(const Ref<UiTweenAnimation>& animation) {
    // An animation whose object is hidden does not run: nothing waits for it then.
    while (animation && animation->IsPlaying() && animation->IsActiveAndEnabled())
        co_await Scheduler::NextFrame();
}

// Takes pointers to the members so that the list copies no reference; an emitter that is unset is
// skipped.
void MatchmakingPanel::StopSounds(std::initializer_list<const Ref<StudioEventEmitter>*> emitters) {
    for (const Ref<StudioEventEmitter>* emitter : emitters)
        if (*emitter)
            (*emitter)->Stop();
}

namespace {
void PlaySound(const Ref<StudioEventEmitter>& emitter) {
    if (emitter)
        emitter->Play();
}
void Stop(const Ref<UiTweenAnimation>& animation) {
    if (animation)
        animation->Stop();
}
}  // namespace

void MatchmakingPanel::Enable3DUICamera(bool enable) {
    if (_centre3DCamera)
        _centre3DCamera->SetActive(enable);
}

// Brings the panel back to its look before the search, since an earlier showing may have left
// animations, cards and pictures behind. The launch starts as the last step, when all of that is
// in place.
void MatchmakingPanel::ShowUI() {
    // Every animation rests at its start until the launch plays it.
    Stop(_carouselAnimExit);
    for (const Ref<UiTweenAnimation>* animation :
         {&_carouselAnimOppenentFound, &_carouselAnimIn, &_vsAnimIn, &_centerAnimIn, &_carouselRotateMask})
        if (*animation) {
            (*animation)->Restart();
            (*animation)->Pause();
        }
    if (_centerTweenGO)
        _centerTweenGO->SetActive(false);
    Enable3DUICamera(true);
    UIPanel::ShowUI();
    if (Ref<UIManager> manager = UIManager::Instance()) {
        // An error from closing this panel is swallowed on purpose: the search goes on whether or
        // not it could be closed.
        try {
            manager->CloseUIPanel("UIHomeScreenFootballers");
        } catch (const UIManagerError&) {
        }
        manager->OpenUIPanel("UIEmptyHUD");
        manager->OpenUIPanel("UIEmptyBottomNavigationBar");
    }
    if (_versus)
        _versus->SetActive(false);
    // The opponent's card and the versus sign stay hidden until `ShowSquads` knows whom to show.
    if (_opponentProfile)
        _opponentProfile->GetSceneObject().SetActive(false);
    DisposeSquadRenderTextures();
    // An empty snapshot leaves the player's card as it was.
    if (m_DataModel != nullptr && _playerProfile)
        if (MetaModelSnapshot model = m_DataModel->Current())
            _playerProfile->UpdateUI(*model);
    // The stadium's camera rises from the player's half to look over both, where the opponent's comes in.
    if (PitchAnimations* moves = PitchAnimations::OfStage(FrontEndServices::FrontEndStage()))
        moves->Play(PitchAnimEnum::AnimHomeToMatchmaking);
    StartRoutine(CountdownMatchmaking());
}

// The routines stop first, so that none goes on with the pictures and the launch released below.
// After a normal hand-over `_launchedHandle` is empty, so hiding the panel leaves the running
// match alone; in the middle of a launch the match is disposed here.
void MatchmakingPanel::HideUI() {
    StopAllRoutines();
    StopSounds({&_loadStartAudio, &_loadLoopAudio, &_loadLoopSlowAudio});
    DisposeSquadRenderTextures();
    DisposeLaunch();
    UIPanel::HideUI();
    Enable3DUICamera(false);
}

// The handle is dropped after its disposal, so a second call, for example from `TransitionToHome`
// after a failed launch, does nothing.
void MatchmakingPanel::DisposeLaunch() {
    if (_launchedHandle) {
        _launchedHandle->Dispose();
        _launchedHandle.reset();
    }
}

void MatchmakingPanel::OnCloseButtonClicked() {
    // Cancelling ends the waits that hold this source's token; they leave with
    // `OperationCancelled`, and the launch routine then returns without navigating. The fresh
    // source keeps the next search from starting out cancelled.
    _cts.Cancel();
    _cts = CancellationSource();
    TransitionToHome();
}

void MatchmakingPanel::SetStatus(const std::string& key) {
    _statusKey = key;
    if (_countdownText)
        _countdownText->SetEntry(UIPopupHelper::kTable, key);
}

void MatchmakingPanel::ShowSquads(const GameplayData& data) {
    // The sides are decided by user id, as the local player may be the away team. If the home
    // team's id is "B" and the local id is "A", `mine` is the away team and `theirs` the home
    // team.
    const bool localIsHome = data.homeTeam.PlayerProfile.UserID == data.LocalUserId;
    const GameTeamData& mine = localIsHome ? data.homeTeam : data.awayTeam;
    const GameTeamData& theirs = localIsHome ? data.awayTeam : data.homeTeam;
    if (_playerProfile)
        _playerProfile->UpdateUI(mine.PlayerProfile);
    if (_opponentProfile) {
        _opponentProfile->GetSceneObject().SetActive(true);
        _opponentProfile->UpdateUI(theirs.PlayerProfile);
    }
    if (_versus)
        _versus->SetActive(true);
    GenerateSquadPortraits(data);
}

void MatchmakingPanel::DisposeSquadRenderTextures() {
    // A run remembers the number it started with: one begun at 4 finds 5 here and ends, even if
    // new portraits have been requested in the meantime.
    ++_rtGenerationId;  // a portrait run under way stops at its next footballer
    for (auto* banners : {&_homeSquadCharacterBanners, &_awaySquadCharacterBanners})
        for (const Ref<MatchmakingCharacterBanner>& banner : *banners)
            if (banner) {
                banner->ResetCharacterTexture();
                banner->GetSceneObject().SetActive(false);  // shown again with its footballer
            }
    // Dropping the uses gives the portraits back. The runs refer to these two vectors, which stay
    // in place as members, and compare the generation before they index them.
    _homeSquadCharacterRT.clear();
    _awaySquadCharacterRT.clear();
}

void MatchmakingPanel::GenerateSquadPortraits(const GameplayData& data) {
    // This comes before the new requests: it empties the lists and raises the generation, which
    // the two runs started below then take as theirs.
    DisposeSquadRenderTextures();
    const glm::ivec2 size(_renderTextureWidth, _renderTextureHeight);
    const bool localIsHome = data.homeTeam.PlayerProfile.UserID == data.LocalUserId;
    // The player's squad stands under his card on the left, home or away; the opponent's under his.
    const GameTeamData& mine = localIsHome ? data.homeTeam : data.awayTeam;
    const GameTeamData& theirs = localIsHome ? data.awayTeam : data.homeTeam;
    FootballerPortraits& studio = FootballerPortraits::Main();
    for (const PortraitRequest& request : Portraits(mine, true, size))
        _homeSquadCharacterRT.push_back(studio.Acquire(request));
    for (const PortraitRequest& request : Portraits(theirs, false, size))
        _awaySquadCharacterRT.push_back(studio.Acquire(request));
    const TeamColourUtils& colours = TeamColourUtils::Current();
    // Both lists are complete before either run starts, because a run goes by the list's size. The
    // flag picks the player's own side and not the match's home team.
    StartRoutine(GeneratePics(true, FromVec(colours.GetTeamUiColor(true))));
    StartRoutine(GeneratePics(false, FromVec(colours.GetTeamUiColor(false))));
}

// Puts one side's portraits on their banners in order, waiting for each picture before going on to
// the next. Two of these run side by side, one for each squad.
Task<> MatchmakingPanel::GeneratePics(bool homeTeam, Color teamUiColour) {
    const int generation = _rtGenerationId;
    std::vector<FootballerPortraits::Use>& portraits = homeTeam ? _homeSquadCharacterRT : _awaySquadCharacterRT;
    std::vector<Ref<MatchmakingCharacterBanner>>& banners =
        homeTeam ? _homeSquadCharacterBanners : _awaySquadCharacterBanners;
    // The generation is compared first, so a list that was cleared during a wait is not indexed.
    for (std::size_t i = 0; generation == _rtGenerationId && i < portraits.size(); ++i) {
        // Drawn a few a frame by the studio; a released launch ends the run before its next footballer.
        while (generation == _rtGenerationId && !portraits[i].Texture()) {
            // Asked again each frame, since one call need not reach the portrait this run is
            // waiting for.
            FootballerPortraits::Main().RenderWaiting();
            co_await Scheduler::NextFrame();
        }
        // The loop above also ends when the generation has changed; without this test the next
        // line would index a list that may be empty.
        if (generation != _rtGenerationId)
            co_return;
        // Portraits beyond the number of banners are drawn but not shown: with five portraits and
        // four banners the last, the goalkeeper's, has no card.
        if (i < banners.size() && banners[i])
            banners[i]->Initialize(std::static_pointer_cast<Texture>(portraits[i].Texture()), teamUiColour);
    }
}

// Leaves with `OperationCancelled` when the player closes the search during one of the waits that
// carry the token; the caller catches it. Without a carousel it returns at once and the search
// goes straight on.
Task<> MatchmakingPanel::StartCarousel() {
    if (!_carouselController)
        co_return;
    if (_carouselControllerLoading) {
        // The task is polled and not awaited, so a failed load does not throw here. It is logged,
        // and the search goes on without the pictures.
        while (!_carouselControllerLoading->IsCompleted())
            co_await Scheduler::NextFrame(_cts.Token());
        if (_carouselControllerLoading->IsFaulted())
            Log::Warning("ui", "the match search's carousel has no pictures; it stays hidden");
    }
    co_await Scheduler::NextFrame();
    PlaySound(_loadStartAudio);
    co_await Scheduler::Seconds(_delayBeforeShowCarousel, _cts.Token());
    _carouselController->ShowCarouselImage();
    co_await Scheduler::Seconds(_delayBeforeSpinCarousel, _cts.Token());
    if (_centerTweenGO)
        _centerTweenGO->SetActive(true);
    Restart(_centerAnimIn);
    if (_centreParticles)
        _centreParticles->Play();
    _carouselController->StartScroll();
}

// Gives the queue for an online search, or nothing when the debug choice asks for the computer
// although the session is online. Without the debug switches it is the standard queue for the
// environment.
std::optional<std::string> MatchmakingPanel::OnlineQueueFor(const std::string& environmentName,
                                                            const IDebugFrontEndSwitches* debug) {
    const std::string standard = MatchmakingQueueIDs::GetForEnv(environmentName, true, false);
    if (debug == nullptr)
        return standard;
    switch (debug->GameModeOnPlay()) {
        case DebugGameMode::OfflineSingle:
            return std::nullopt;
        case DebugGameMode::OnlineWithClientHost:
            return MatchmakingQueueIDs::GetForEnv(environmentName, false, false);
        case DebugGameMode::OnlineRoomBased: {
            // Whoever picks the same room meets there; a client-hosted room asks the services for a match
            // that one of the two games hosts.
            const std::string room = debug->RoomCode();
            const std::vector<std::string>& rooms = MatchmakingRoomIDs::AllIDs();
            if (std::find(rooms.begin(), rooms.end(), room) == rooms.end())
                return standard;  // only the listed rooms: a stored id is no queue of its own
            // A listed room named "client_hosted_a" gives the queue "client_hosted_a_no_server"; a
            // listed room without "client_hosted" in its name is used unchanged.
            return room.find("client_hosted") != std::string::npos ? room + "_no_server" : room;
        }
        default:
            return standard;
    }
}

// Asks the online search when one is installed and a queue applies, otherwise makes up a computer
// opponent. Both ways can be cancelled through the token, and an error of the online search passes
// through to the caller.
Task<std::optional<MatchInformation>> MatchmakingPanel::FindOpponent() {
    const IDebugFrontEndSwitches* debug = DebugSwitches::FrontEnd();
    // When the search exists but no queue is given, control falls out of this branch to the
    // computer opponent below. The warning belongs to sessions without a search only.
    if (const OnlineSearch& online = OnlineMatchmaking()) {
        // A person, on a dedicated host or hosted by one of the two clients, as the services decide.
        if (std::optional<std::string> queue = OnlineQueueFor(m_DataModel->EnvironmentName(), debug))
            co_return co_await online(*queue, _cts.Token());
    } else if (debug != nullptr && debug->GameModeOnPlay() != DebugGameMode::Default &&
               debug->GameModeOnPlay() != DebugGameMode::OfflineSingle &&
               debug->GameModeOnPlay() != DebugGameMode::Legacy) {
        Log::Warning("ui", "\"Game Mode on Play\" asks for an online match, but this session is offline: the "
                           "computer plays the other side");
    }
    // Offline the computer takes the other side.
    co_await Scheduler::Seconds(_delayBeforeShowPlayerCards, _cts.Token());
    const bool localIsAway = debug != nullptr && debug->AwayTeamInSinglePlayer();
    // The computer's match is generated from the current model, with the panel's `_aiDifficulty`;
    // the debug switch can put the local player on the away side.
    co_return AIMatchmakingData::GenerateOfflineAIMatchInformation(*m_DataModel->Current(), 0, _aiDifficulty,
                                                                   0, localIsAway, "");
}

// The way home for a search that failed. No match has been launched and the cameras have not been
// hidden at that point, so unlike `TransitionToHome` it neither releases a launch nor switches
// cameras.
void MatchmakingPanel::CancelMatchmaking() {
    StopSounds({&_loadStartAudio, &_loadLoopAudio, &_loadLoopSlowAudio});
    SceneManager& scenes = ScenesOf(GetSceneObject());
    if (Scene* scene = scenes.GetScene(GameplayLauncherHelper::GameplaySceneName))
        scenes.UnloadScene(*scene);
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UIHomeScreen", true);
}

// The launch from start to end, in one routine. Until an opponent is found the player can close
// it; after that the close button is hidden, and it ends either with the playing field or with the
// early-exit popup.
Task<> MatchmakingPanel::CountdownMatchmaking() {
    if (m_DataModel == nullptr)
        co_return;
    // Ends waits left over from an earlier search before this one takes a token of its own.
    _cts.Cancel();
    _cts = CancellationSource();
    if (_btnClose)
        _btnClose->SetActive(true);
    SetStatus(kSearchingKey);
    // The search's view of the stadium: without the home squad standing on the near half.
    if (CameraManager* output = CameraManager::OfFrontEnd(FrontEndServices::FrontEndStage()))
        output->EnableMatchMakingCamera();
    try {
        co_await StartCarousel();
    } catch (const OperationCancelled&) {
        co_return;  // closed before the search began: the close has already gone home
    }
    // The match scene is loaded while the search is still to come, so the launcher can be looked
    // up in it later. Every way out before the match therefore has to unload it, as
    // `CancelMatchmaking` and `TransitionToHome` do.
    SceneManager& scenes = ScenesOf(GetSceneObject());
    Scene* matchScene = scenes.GetScene(GameplayLauncherHelper::GameplaySceneName);
    if (matchScene == nullptr)
        matchScene = &scenes.LoadScene(GameplayLauncherHelper::GameplaySceneName, LoadSceneMode::Additive);
    std::optional<MatchInformation> found;
    std::exception_ptr failure;
    PlaySound(_loadLoopAudio);
    try {
        found = co_await FindOpponent();
    } catch (const OperationCancelled&) {
        co_return;  // the player closed the search: the close has already gone home
    } catch (const std::exception&) {
        // Only kept here and judged below. `OperationCancelled` is caught separately, because in
        // that case the panel has already gone home.
        failure = std::current_exception();
    }
    if (failure) {
        if (_btnClose)
            _btnClose->SetActive(false);
        if (MatchResultRouting::ClassifySearchEnding(false, failure) ==
            MatchResultRouting::SearchEnding::CancelledOrTimedOut) {
            CancelMatchmaking();  // timed out: back home, nothing reported
            co_return;
        }
        // Any other failure also leads home first and is then thrown on with its message, so the
        // routine ends faulted: "no host" becomes "Matchmaking operation faulted, exception: no
        // host".
        CancelMatchmaking();
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            throw std::runtime_error(std::string("Matchmaking operation faulted, exception: ") +
                                     error.what());
        }
    }
    // The opponent is settled, and the waits from here on take no cancellation token, so the
    // search can no longer be closed.
    if (_btnClose)
        _btnClose->SetActive(false);
    if (Blackboard* board = UiBlackboard())
        board->SetValue(MatchBlackboard::kMatchInformation, *found);
    // Built once and used for the cards, the carousel's target and the pitches before the launcher
    // takes it over.
    GameplayData data = GameplayLauncherHelper::MakeGameplayDataFromMatchmakingInformationClient(
        *found, false, *m_DataModel, MPGameModeName::Classic);
    SetStatus(kFoundKey);
    ShowSquads(data);
    StopSounds({&_loadLoopAudio});
    PlaySound(_loadLoopSlowAudio);
    const bool localIsHome = data.homeTeam.PlayerProfile.UserID == data.LocalUserId;
    if (_carouselController) {
        // The carousel lands on the opponent's pitch.
        _carouselController->ScrollToIndex(localIsHome ? data.awayTeam.PitchData.PitchId
                                                       : data.homeTeam.PitchData.PitchId);
        // Bounded, so that a strip stopped on its way (hidden, its pictures gone) never holds the launch.
        const double landBy = Clock::Main().RealTime() + kCarouselLandingLimit;
        // Both waits below share this one limit, so together they last about 8 seconds at most. If
        // the scroll starts at real time 100, `landBy` is 108, and from then on each of them
        // passes whatever the carousel does.
        auto landed = [this, landBy](bool bounce) {
            return !_carouselController || Clock::Main().RealTime() > landBy ||
                   (bounce ? _carouselController->IsBounceStarted || _carouselController->IsScrollComplete
                           : _carouselController->IsScrollComplete);
        };
        // The first wait ends as soon as the bounce starts, so that the finishing sound falls on
        // the landing; the second lasts until the strip stands still.
        co_await Scheduler::Until([&] { return landed(true); });
        StopSounds({&_loadLoopSlowAudio});
        PlaySound(_loadFinishAudio);
        co_await Scheduler::Until([&] { return landed(false); });
    } else {
        // Without a carousel there is no landing to wait for, and the sounds change over at once.
        StopSounds({&_loadLoopSlowAudio});
        PlaySound(_loadFinishAudio);
    }
    Restart(_vsAnimIn);
    co_await WhilePlaying(_vsAnimIn);
    if (!localIsHome) {
        // Away: the carousel's mask turns round before the halves swap, the opponent's coming to the near side.
        Restart(_carouselRotateMask);
        co_await WhilePlaying(_carouselRotateMask);
    }
    // Awaited before the next animations start, so they do not play while the halves are still
    // being exchanged.
    co_await SwapInOpponentsPitch(FrontEndServices::PitchController(), data.homeTeam.PitchData.PitchId,
                                  data.awayTeam.PitchData.PitchId, localIsHome);
    // Both start together and are then awaited in turn, so the wait is as long as the longer one:
    // 2 and 3 seconds take 3, not 5.
    Restart(_carouselAnimIn);
    Restart(_carouselAnimOppenentFound);
    co_await WhilePlaying(_carouselAnimIn);
    co_await WhilePlaying(_carouselAnimOppenentFound);

    IGameplayLauncher& launcher = GameplayLauncherHelper::FindGameplayLauncher(scenes);
    std::shared_ptr<IFTUEProgressionTracking> ftue;
    std::shared_ptr<IAchievementProgressionTracking> achievement;
    // Both trackers start out null and are filled from the blackboard if it has them; the launch
    // is made either way.
    if (Blackboard* board = UiBlackboard()) {
        board->TryGetValue(MatchBlackboard::kFTUEProgression, ftue);
        board->TryGetValue(UIManager::AchievementProgressionKey, achievement);
    }
    SetStatus(kStartingKey);
    // The front-end stadium gives way before the match's scene comes in.
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->SetUICamerasVisibility(false);
    // `data` is moved away here. Whatever is needed from it, such as `localIsHome` and the pitch
    // ids, has been read before this point.
    Task<std::shared_ptr<IGameplaySetupResult>> setup =
        launcher.LoadAndInitializeGameplay(std::move(data), ftue, achievement, nullptr);
    launcher.OnGameplayLoadingScreenReadyForExit();
    std::shared_ptr<IGameplaySetupResult> result = co_await setup;
    // Held in the member while the closing animations play, so that `HideUI` can dispose the match
    // if the panel is hidden before the hand-over.
    _launchedHandle = result->GameplaySessionHandle();

    UIPopupData popup;
    // True only for a code that has an entry in the popup table; with any other code the launch
    // goes on to the playing field.
    if (UIPopupHelper::EarlyExitPopups().TryGetReasonPopupData(result->CompleteData().MatchEarlyExitErrorCode,
                                                               popup)) {
        StartRoutine(m_DataModel->SyncUserData());
        UIPopupHelper::OpenEarlyMatchExitPopup(_earlyExitPopupInfo, popup, [this] { TransitionToHome(); });
        // The match is released at once and does not wait for the confirm. When the player
        // confirms, `TransitionToHome` finds no handle left, unloads the scene and shows the
        // cameras again.
        DisposeLaunch();
        co_return;
    }
    co_await Scheduler::Seconds(_delayBeforeCarouselout);
    // The entry animations are stopped before the exit one starts, so that they do not run against
    // it.
    for (const Ref<UiTweenAnimation>* animation : {&_carouselAnimIn, &_carouselAnimOppenentFound, &_centerAnimIn})
        Stop(*animation);
    if (_centreParticles)
        _centreParticles->Stop();
    Restart(_carouselAnimExit);
    co_await WhilePlaying(_carouselAnimExit);
    Blackboard* board = UiBlackboard();
    // The launch above has already read this entry; it is removed so that the next match does not
    // find it.
    if (board != nullptr)
        board->Remove(MatchBlackboard::kFTUEProgression);
    // The second argument is true only for a match on a dedicated server; one hosted by a client
    // passes false.
    m_DataModel->StartMatch(found->MatchId, found->Authority == MultiplayerAuthority::DedicatedServer);
    // The handle goes on the blackboard before the member is reset and before the playing field
    // opens. The reset drops this panel's share without disposing the match, so a later `HideUI`
    // cannot end it.
    if (board != nullptr)
        board->SetValue(MatchBlackboard::kSessionHandle, _launchedHandle);
    _launchedHandle.reset();  // the playing field owns the match from here
    if (_carouselController)
        _carouselController->HideCarouselImage();
    DisposeSquadRenderTextures();
    // The stadium is out of sight for the match: its camera waits at home's view, so that home after the
    // match shows without the move back.
    if (PitchAnimations* moves = PitchAnimations::OfStage(FrontEndServices::FrontEndStage()))
        moves->Complete(PitchAnimEnum::AnimMatchmakingToHome);
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UIPlayingField", true);
}

// The ids are taken by value, because the routine outlives the call's arguments while it waits.
Task<> MatchmakingPanel::SwapInOpponentsPitch(IPitchController* pitch, std::string homePitchId,
                                              std::string awayPitchId, bool localIsHome) {
    if (pitch == nullptr)
        co_return;
    // The player's own pitch comes back when home shows again; until then model changes leave it be.
    pitch->SetReloadPitchOnDataModelUpdate(false);
    try {
        // At home the opponent's half is the far one; away, the near half is the opponent's and the far
        // one the player's own.
        Task<> home = localIsHome ? Task<>::CompletedTask() : pitch->LoadHomePitch(std::move(homePitchId));
        Task<> away = pitch->LoadAwayPitch(std::move(awayPitchId));
        // At home this task is already complete, so only the away half is really waited for.
        co_await home;
        co_await away;
    } catch (const std::exception& error) {
        // A pitch this game does not know keeps the halves as they are; the match goes on.
        Log::Warning("ui", "The stadium keeps its pitch: {}", error.what());
    }
}

// Serves both the close button and the popup's confirm, so it has to cope with any stage of the
// launch: no handle, no match scene, or cameras still on.
void MatchmakingPanel::TransitionToHome() {
    // The match is disposed before its scene is unloaded below.
    DisposeLaunch();
    DisposeSquadRenderTextures();
    SceneManager& scenes = ScenesOf(GetSceneObject());
    if (Scene* scene = scenes.GetScene(GameplayLauncherHelper::GameplaySceneName))
        scenes.UnloadScene(*scene);
    if (Ref<UIManager> manager = UIManager::Instance()) {
        manager->OpenUIPanel("UIHomeScreen", true);
        // Undoes the hiding done just before the launch; without it home would open with its
        // cameras off after an early exit.
        manager->SetUICamerasVisibility(true);
    }
}

}  // namespace orvo
