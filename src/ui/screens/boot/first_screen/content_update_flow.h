// Brings remote content up to date before the home screen: checks whether catalogs or content changed,
// checks the catalogs once more, downloads what is missing with progress, and retries each network step
// automatically before waiting for the player's retry. A download already running (one started before the
// tutorial match) is only followed to its end.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_management/i_asset_management_facade.h"
#include "ui/screens/boot/first_screen/screen_navigator.h"
#include "engine/core/routine.h"

namespace orvo {

enum class ContentUpdateStatus : int {
    GatheringInformation = 0,
    GatheringDownloadSize = 1,
    GatheringAssetsToCheck = 2,
    FailedToGatherAddressable = 3,
    DownloadProgressStatusUpdate = 4,
    CheckForContentUpdate = 5,
    UpdateContentNeeded = 6,
    UpdatingCatalog = 7,
    UpdatingContent = 8,
    UpdateFailed = 9,
    UpdateComplete = 10,
    ContentUpToDate = 11,
};

class ContentUpdateFlow {
public:
    using ContentUpdateStatusStates = ContentUpdateStatus;
    static constexpr const char* kPanelName = "UIContentUpdate";
    static constexpr const char* kHome = "UIHomeScreen";

    /// The facade, view and navigator must outlive the flow.
    ContentUpdateFlow(IAssetManagementFacade& assets, IStatusScreenView& view, IScreenNavigator& navigator,
                      int maxAutoRetryAttempts = 3);
    ~ContentUpdateFlow();

    /// The screen is shown: runs the flow on the flow's own routines (a new show restarts it).
    void Show();
    /// The screen is hidden: everything stops.
    void Hide();

    bool IsBackgroundDownload() const { return _isBackgroundDownload; }
    bool WentHome() const { return _wentHome; }
    /// Network attempts started, over the flow's life.
    int Attempts() const { return _attempts; }

    /// Megabytes with two decimals ("1.5" for 1,572,864 bytes) and a whole percentage with group separators.
    static std::string Megabytes(std::int64_t bytes);
    static std::string Percent(float fraction);

private:
    Task<> Worker();
    Task<> UpdateContentStatus();
    Task<> CheckForCatalogUpdates();
    Task<> DownloadContent();
    /// Ends only on success: `autoAttemptCount` attempts, then the retry button, without limit.
    Task<> PerformUserRetryableTask(std::function<Task<>()> runTask, int autoAttemptCount,
                                    ContentUpdateStatus inProgress, ContentUpdateStatus failed);
    Task<> TransitionToHome();
    void SetMessage(ContentUpdateStatus state, std::vector<std::string> arguments = {});
    void SetGatherCallbacks(bool enable);
    void SetDownloadProgressCallbacks(bool enable);
    void OnDownloadCompleted(OperationStatus status, const std::string& message);

    IAssetManagementFacade& _assets;
    IStatusScreenView& _view;
    IScreenNavigator& _navigator;
    int _maxAutoRetryAttempts;
    bool _contentUpdateNeeded = false;
    bool _isBackgroundDownload = false;
    bool _barActive = false;
    bool _wentHome = false;
    int _attempts = 0;
    /// A failed download reported during the current foreground attempt: that attempt failed, whatever its
    /// task says.
    std::optional<std::string> _downloadFailure;
    Disposable _gatherLocations, _gatherSize, _progress, _completed, _retry;
    RoutineSet _routines;
};

}  // namespace orvo
