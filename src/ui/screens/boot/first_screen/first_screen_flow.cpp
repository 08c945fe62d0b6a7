/*
 * Decides where a session goes first and opens that panel. Show starts ShowUI, which puts the
 * welcome screen up when Decide asks for it and then runs WorkerCoroutine; that one branches to
 * the tutorial through FTUEFlow or to the content update. ContentUpdateOnlyFlow and
 * OnCancelStartGameplayFTUE cut in from outside by stopping the current routines and going
 * straight to the content update. An agreed background download is started here and left running,
 * for ContentUpdateFlow to pick up later.
 */
#include "ui/screens/boot/first_screen/first_screen_flow.h"

#include "assets/asset_management/i_asset_management_facade.h"
#include "engine/core/log.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/trackers/trackers.h"
#include "metagame/model/configs/general_configs.h"
#include "metagame/model/queries/meta_game_model.h"

namespace orvo {
namespace {

// 86,400 seconds of 10,000,000 ticks each, so one tick is 100 nanoseconds.
constexpr std::int64_t kTicksPerDay = 864'000'000'000;

}  // namespace

FirstScreenFlow::FirstScreenFlow(IDataModel& dataModel, IAssetManagementFacade& assets,
                                 IStatusScreenView& view, IScreenNavigator& navigator, Blackboard* blackboard)
    : _dataModel(dataModel), _assets(assets), _view(view), _navigator(navigator), _blackboard(blackboard) {}

FirstScreenFlow::~FirstScreenFlow() {
    // The routines use the flow's members, so they are stopped while those still exist.
    Hide();
}

FirstScreenDecision FirstScreenFlow::Decide(const IReadMetaGameModel& model) {
    FirstScreenDecision decision;
    const std::optional<FTUEStepConfig> next = model.GetNextFTUEStep();
    // Both no next step and a step with an empty ID mean that nothing is left to play.
    decision.tutorialFinished = !next || next->ID.empty();
    const UserData& user = model.GetUserData();
    // The start of this session has already moved the last login to now: the previous one is what counts.
    const std::int64_t elapsed = model.TimeContext().UtcNow().ticks - user.PreviousLoggedIn.ticks;
    // 47 hours away count as 1 day, so a threshold of 2 is met only from 48 hours on. A clock set
    // back gives zero or a negative count.
    decision.daysAway = elapsed / kTicksPerDay;  // truncated toward zero
    // An unfinished tutorial settles the answer by itself; the configured threshold is read only
    // for players who have finished it.
    decision.showWelcome = !decision.tutorialFinished ||
                           decision.daysAway >= model.GetGameplayConfig()->ReturningPlayerInactiveDays;
    return decision;
}

void FirstScreenFlow::Show(std::function<Task<>()> waitForWelcomeClosed) {
    Hide();
    // The callback is moved into the coroutine's by-value parameter, so it stays alive while the
    // routine is suspended.
    _routines.Start(ShowUI(std::move(waitForWelcomeClosed)));
}

void FirstScreenFlow::Hide() {
    _routines.StopAll();
}

Task<> FirstScreenFlow::ShowUI(std::function<Task<>()> waitForWelcomeClosed) {
    const FirstScreenDecision decision = Decide(*_dataModel.Current());
    if (decision.showWelcome) {
        co_await _navigator.OpenPanel(kWelcome, false);
        // Without a callback the flow goes on as soon as the welcome screen has opened, not when
        // it closes.
        if (waitForWelcomeClosed) {
            co_await waitForWelcomeClosed();
        }
    }
    co_await WorkerCoroutine();
}

Task<> FirstScreenFlow::WorkerCoroutine() {
    _view.SetMessageText(static_cast<int>(FirstScreenStatus::GatheringInformation), {});
    // Decided again from the current model, so a change made while the welcome screen was up
    // counts.
    const bool tutorialFinished = Decide(*_dataModel.Current()).tutorialFinished;
    if (_blackboard != nullptr) {
        _blackboard->SetValue(MetaFTUEProgressionBlackboardKey,
                              std::make_shared<MetaFTUEProgressionTrackingViaDataModel>(_dataModel));
        // Passed as a pointer to the interface, while the entry above is passed as a pointer to
        // its concrete class.
        _blackboard->SetValue(FTUEProgressionBlackboardKey,
                              std::shared_ptr<IFTUEProgressionTracking>(
                                  std::make_shared<FTUEProgressionTrackingViaDataModel>(_dataModel)));
    }
    // Has to finish before CanOpenPanel is asked below, since that answer depends on the panel's
    // template existing.
    co_await _navigator.LoadUILabelsTask();
    if (tutorialFinished) {
        co_await TransitionToContentUpdate();
    } else if (!_navigator.CanOpenPanel(kTutorialLoading)) {
        // A build without the tutorial match skips both tutorials, as the skip button does.
        Log::Info("first-screen", "No tutorial screen in this build: the tutorials count as finished");
        _dataModel.Ops().SkipToFinishFTUE();
        _dataModel.Ops().SkipToFinishMetaFTUE();
        co_await TransitionToContentUpdate();
    } else {
        co_await FTUEFlow();
    }
}

Task<> FirstScreenFlow::FTUEFlow() {
    Disposable locations =
        _assets.OnGatherLocationsStatusUpdate().Subscribe([this](std::int32_t total, std::int32_t current) {
            _view.SetMessageText(static_cast<int>(FirstScreenStatus::GatheringAssetsToCheck),
                                 {std::to_string(current), std::to_string(total)});
        });
    Disposable size = _assets.OnAddressableGatherDownloadSizeStarted().Subscribe(
        [this] { _view.SetMessageText(static_cast<int>(FirstScreenStatus::GatheringDownloadSize), {}); });
    // A failed check is not caught: it reaches the log and its error screen.
    _contentUpdateNeeded = co_await _assets.AddressablesCheckForUpdate();
    // Released before the prompt, so that a late gathering event cannot overwrite its text.
    locations.Dispose();
    size.Dispose();
    if (_contentUpdateNeeded) {
        _view.SetMessageText(static_cast<int>(FirstScreenStatus::BackgroundDownloadPrompt), {});
        // Either answer leads on to the tutorial; it only settles whether the download runs
        // meanwhile.
        _shouldBackgroundDownload = co_await _view.AskConfirmOrCancel();
    }
    co_await TransitionToGameplayFTUE();
}

Task<> FirstScreenFlow::TransitionToGameplayFTUE() {
    co_await _navigator.LoadUILabelsTask();
    // Nothing here waits for the download or handles its end. If it is still running when the
    // content update screen shows, ContentUpdateFlow::Worker finds it through
    // IsDownloadTaskRunning and follows it.
    if (_shouldBackgroundDownload) {
        _assets.UnregisterRemoteContentError();
        _assets.AddressablesPerformUpdate().Forget();  // runs while the tutorial plays
    }
    _navigator.StopMenuMusic();
    // Opened without clearing the stack and without waiting, so this routine ends here.
    _navigator.OpenPanel(kTutorialLoading, false).Forget();
}

Task<> FirstScreenFlow::TransitionToContentUpdate() {
    co_await _navigator.LoadUILabelsTask();
    // The open hides this screen, which stops the flow's routines: it runs on its own.
    _navigator.OpenPanel(kContentUpdate, true).Forget();
}

void FirstScreenFlow::ContentUpdateOnlyFlow() {
    // Stops a ShowUI still waiting on the welcome screen or the prompt, which could otherwise open
    // a second panel later.
    Hide();
    _routines.Start(TransitionToContentUpdate());
}

void FirstScreenFlow::OnCancelStartGameplayFTUE() {
    Hide();
    // Both tutorials are marked finished before the routine starts, so the content update opens
    // with the model already changed.
    _dataModel.Ops().SkipToFinishFTUE();
    _dataModel.Ops().SkipToFinishMetaFTUE();
    _routines.Start(TransitionToContentUpdate());
}

}  // namespace orvo
