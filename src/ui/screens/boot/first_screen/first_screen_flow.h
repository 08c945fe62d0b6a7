// The first screen of every session: a player who has not finished the tutorial match, or who comes back
// after a long absence, first sees the welcome screen; then a new player goes into the tutorial match
// (downloading new content meanwhile when they agree) and everybody else to the content update.
#pragma once
#include <memory>
#include <string>

#include "ui/screens/boot/first_screen/screen_navigator.h"
#include "engine/core/routine.h"

namespace orvo {

class Blackboard;
class IAssetManagementFacade;
class IDataModel;
class IReadMetaGameModel;

enum class FirstScreenStatus : int {
    GatheringInformation = 0,
    GatheringDownloadSize = 1,
    GatheringAssetsToCheck = 2,
    BackgroundDownloadPrompt = 3,
    CheckIsPlayFTUE = 4,
};

struct FirstScreenDecision {
    bool tutorialFinished = false;
    bool showWelcome = false;
    /// Whole days since the previous session, as stored before this session began.
    std::int64_t daysAway = 0;
    bool operator==(const FirstScreenDecision&) const = default;
};

class FirstScreenFlow {
public:
    using ContentUpdateStatusStates = FirstScreenStatus;
    static constexpr const char* kPanelName = "UIContentUpdateAndFTUECheck";
    static constexpr const char* kWelcome = "UIBootWelcomeScreen";
    static constexpr const char* kTutorialLoading = "UIFTUELoading";
    static constexpr const char* kContentUpdate = "UIContentUpdate";
    static constexpr const char* MetaFTUEProgressionBlackboardKey = "MetaFTUEProgression";
    static constexpr const char* FTUEProgressionBlackboardKey = "FTUEProgression";

    /// `welcomeClosed` completes once the welcome screen the navigator opened has been hidden. The blackboard
    /// (the user interface's) receives the two tutorial trackers; none: not kept.
    FirstScreenFlow(IDataModel& dataModel, IAssetManagementFacade& assets, IStatusScreenView& view,
                    IScreenNavigator& navigator, Blackboard* blackboard = nullptr);
    ~FirstScreenFlow();

    /// The decision for a model: the days count from the previous login, which the session's start has not
    /// yet overwritten (the last login is this very session's).
    static FirstScreenDecision Decide(const IReadMetaGameModel& model);

    /// The screen is shown: runs the decision again.
    void Show(std::function<Task<>()> waitForWelcomeClosed = {});
    void Hide();

    bool ShouldBackgroundDownload() const { return _shouldBackgroundDownload; }
    bool ContentUpdateNeeded() const { return _contentUpdateNeeded; }
    /// Goes straight to the content update.
    void ContentUpdateOnlyFlow();
    /// Skips both tutorials and goes to the content update.
    void OnCancelStartGameplayFTUE();

private:
    Task<> ShowUI(std::function<Task<>()> waitForWelcomeClosed);
    Task<> WorkerCoroutine();
    Task<> FTUEFlow();
    Task<> TransitionToGameplayFTUE();
    Task<> TransitionToContentUpdate();

    IDataModel& _dataModel;
    IAssetManagementFacade& _assets;
    IStatusScreenView& _view;
    IScreenNavigator& _navigator;
    Blackboard* _blackboard;
    bool _contentUpdateNeeded = false;
    bool _shouldBackgroundDownload = false;
    RoutineSet _routines;
};

}  // namespace orvo
