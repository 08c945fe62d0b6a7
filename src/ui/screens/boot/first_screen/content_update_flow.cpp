/*
 * Runs the content update as one coroutine, Worker, which checks for an update, fetches catalogs
 * and content when one is needed, and then opens home. Its network steps go through
 * PerformUserRetryableTask, while the facade's events drive the progress messages and the loading
 * bar. A download already running when Worker starts is not awaited: Worker returns and
 * OnDownloadCompleted carries on, to home or back to a fresh Worker. _isBackgroundDownload tells
 * that callback which case it is in, and _downloadFailure carries a failure from it to the retry
 * loop.
 */
#include "ui/screens/boot/first_screen/content_update_flow.h"

#include <fmt/format.h>
#include <cmath>

#include "assets/asset_management/asset_manager.h"
#include "engine/core/cancellation.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"

namespace orvo {
namespace {

// Rethrows the stored exception to reach its text. A null pointer, or an exception not derived
// from std::exception, gives an empty string.
std::string MessageOf(std::exception_ptr error) {
    if (!error) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return {};
    }
}

}  // namespace

ContentUpdateFlow::ContentUpdateFlow(IAssetManagementFacade& assets, IStatusScreenView& view,
                                     IScreenNavigator& navigator, int maxAutoRetryAttempts)
    : _assets(assets), _view(view), _navigator(navigator), _maxAutoRetryAttempts(maxAutoRetryAttempts) {
    _view.SetRetryButtonVisible(false);
}

ContentUpdateFlow::~ContentUpdateFlow() {
    Hide();
}

std::string ContentUpdateFlow::Megabytes(std::int64_t bytes) {
    return fmt::format("{}", AssetManager::BytesToMegabytes(bytes));
}

std::string ContentUpdateFlow::Percent(float fraction) {
    const double percent = std::nearbyint(static_cast<double>(fraction) * 100.0);
    std::string digits = fmt::format("{:.0f}", percent);
    for (int at = static_cast<int>(digits.size()) - 3; at > (digits.front() == '-' ? 1 : 0); at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
}

void ContentUpdateFlow::Show() {
    // Ends an earlier run first, so that two workers never drive the view together.
    Hide();
    _routines.Start(Worker());
}

void ContentUpdateFlow::Hide() {
    _routines.StopAll();
    // A routine stopped in the middle of a step does not reach its own call that releases these
    // subscriptions, so they are released here.
    SetGatherCallbacks(false);
    SetDownloadProgressCallbacks(false);
    _retry.Dispose();
}

void ContentUpdateFlow::SetMessage(ContentUpdateStatus state, std::vector<std::string> arguments) {
    // The enum's numbers select the texts in the view, so renumbering a status changes which
    // message appears.
    _view.SetMessageText(static_cast<int>(state), arguments);
}

void ContentUpdateFlow::SetGatherCallbacks(bool enable) {
    // Old subscriptions go first in either case, so enabling twice does not report each event
    // twice.
    _gatherLocations.Dispose();
    _gatherSize.Dispose();
    if (!enable) {
        return;
    }
    _gatherLocations = _assets.OnGatherLocationsStatusUpdate().Subscribe([this](std::int32_t total,
                                                                                std::int32_t current) {
        SetMessage(ContentUpdateStatus::GatheringAssetsToCheck,
                   {std::to_string(current), std::to_string(total)});
        // 3 of 4 locations fill the bar to 0.75; a total of zero gives an empty bar instead of a
        // division by zero.
        _view.SetLoadingBarFill(total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 0.0f);
    });
    _gatherSize = _assets.OnAddressableGatherDownloadSizeStarted().Subscribe(
        [this] { SetMessage(ContentUpdateStatus::GatheringDownloadSize); });
}

void ContentUpdateFlow::SetDownloadProgressCallbacks(bool enable) {
    _progress.Dispose();
    _completed.Dispose();
    if (enable) {
        // Emptied before it is activated, so the bar does not appear with the fill of an earlier
        // step.
        _view.SetLoadingBarFill(0.0f);
    }
    _barActive = enable;
    _view.SetLoadingBarActive(enable);
    if (!enable) {
        return;
    }
    _progress =
        _assets.OnAddressableDownloadProgressStatusUpdate().Subscribe([this](const DownloadStatus& status) {
            if (!_barActive) {
                _barActive = true;
                _view.SetLoadingBarFill(0.0f);
                _view.SetLoadingBarActive(true);
            }
            // The value is a fraction: 0.5 goes to the bar as it is and reads "50" in the message.
            _view.SetLoadingBarFill(status.Percent);
            SetMessage(
                ContentUpdateStatus::DownloadProgressStatusUpdate,
                {Megabytes(status.DownloadedBytes), Megabytes(status.TotalBytes), Percent(status.Percent)});
        });
    _completed = _assets.OnAddressableDownloadCompleted().Subscribe(
        [this](OperationStatus status, const std::string& message) { OnDownloadCompleted(status, message); });
}

void ContentUpdateFlow::OnDownloadCompleted(OperationStatus status, const std::string& message) {
    // In the foreground a success needs nothing here, because DownloadContent is awaiting the task
    // and continues by itself. Only a failure is kept, for PerformUserRetryableTask to read.
    if (!_isBackgroundDownload) {
        if (status == OperationStatus::Failed) {
            _downloadFailure = message;  // the foreground attempt failed, whatever its task reports
        }
        return;
    }
    if (status == OperationStatus::Succeeded) {
        SetDownloadProgressCallbacks(false);
        SetMessage(ContentUpdateStatus::UpdateComplete);
        _routines.Start(TransitionToHome());
    } else if (status == OperationStatus::Failed) {
        // Cleared before the new Worker starts, so that the completions of its own download are
        // handled as foreground ones. Left true, a failure there would start another Worker beside
        // the one still retrying.
        _isBackgroundDownload = false;
        SetDownloadProgressCallbacks(false);
        _routines.Start(Worker());  // again from the start, in the foreground
    }
}

Task<> ContentUpdateFlow::Worker() {
    if (_assets.IsDownloadTaskRunning()) {
        _isBackgroundDownload = true;
        SetDownloadProgressCallbacks(true);
        co_return;  // the completion callback takes over
    }
    _assets.UnregisterRemoteContentError();
    co_await UpdateContentStatus();
    SetMessage(ContentUpdateStatus::CheckForContentUpdate);
    if (!_contentUpdateNeeded) {
        SetMessage(ContentUpdateStatus::ContentUpToDate);
    } else {
        SetMessage(ContentUpdateStatus::UpdateContentNeeded);
        co_await CheckForCatalogUpdates();
        co_await DownloadContent();
    }
    SetMessage(ContentUpdateStatus::UpdateComplete);
    co_await TransitionToHome();
}

Task<> ContentUpdateFlow::UpdateContentStatus() {
    _view.SetLoadingBarActive(false);
    SetMessage(ContentUpdateStatus::GatheringInformation);
    SetGatherCallbacks(true);
    // Shared between this coroutine and the attempt that writes it. The inner lambda takes it as a
    // parameter rather than a capture, since by-value parameters are copied into the coroutine's
    // frame and live as long as the attempt.
    auto needed = std::make_shared<bool>(false);
    co_await PerformUserRetryableTask(
        [this, needed]() -> Task<> {
            return [](IAssetManagementFacade& assets, std::shared_ptr<bool> out) -> Task<> {
                *out = co_await assets.AddressablesCheckForUpdate();
            }(_assets, needed);
        },
        3, ContentUpdateStatus::GatheringInformation, ContentUpdateStatus::FailedToGatherAddressable);
    SetGatherCallbacks(false);
    // Reached only after an attempt has succeeded, so the value comes from a completed check and
    // not from the initial false.
    _contentUpdateNeeded = *needed;
}

Task<> ContentUpdateFlow::CheckForCatalogUpdates() {
    SetGatherCallbacks(true);
    co_await PerformUserRetryableTask(
        [this]() -> Task<> {
            return [](IAssetManagementFacade& assets) -> Task<> {
                co_await assets.AddressablesCheckForCatalogUpdates();
            }(_assets);
        },
        _maxAutoRetryAttempts, ContentUpdateStatus::UpdatingCatalog, ContentUpdateStatus::UpdateFailed);
    SetGatherCallbacks(false);
}

Task<> ContentUpdateFlow::DownloadContent() {
    // Stays subscribed across all the retries: the completion event is what fills
    // _downloadFailure, and without it a failure that the task does not throw would pass for
    // success.
    SetDownloadProgressCallbacks(true);
    co_await PerformUserRetryableTask([this] { return _assets.AddressablesPerformUpdate(); },
                                      _maxAutoRetryAttempts, ContentUpdateStatus::UpdatingContent,
                                      ContentUpdateStatus::UpdateFailed);
    SetDownloadProgressCallbacks(false);
}

// Runs rounds of automatic attempts with a button press between them. With a count of 3, the third
// failure brings attempt to 3, shows the failed message and waits; the click sets it back to 0 for
// three more. The count must be at least 1, because with 0 the loop ends without running the task.
Task<> ContentUpdateFlow::PerformUserRetryableTask(std::function<Task<>()> runTask, int autoAttemptCount,
                                                   ContentUpdateStatus inProgress,
                                                   ContentUpdateStatus failed) {
    int attempt = 0;
    while (attempt < autoAttemptCount) {
        SetMessage(inProgress);
        // A failure left from the last attempt would otherwise make this one count as failed too.
        _downloadFailure.reset();
        ++_attempts;
        std::string failure;
        bool succeeded = false;
        try {
            co_await runTask();
            // The task may finish without throwing although the completion event reported a
            // failure.
            succeeded = !_downloadFailure;
            failure = _downloadFailure.value_or("");
        } catch (const OperationCancelled&) {
            // Being stopped is not a failed attempt: it must leave the loop without a retry or a
            // failure message.
            throw;
        } catch (...) {
            failure = MessageOf(std::current_exception());
        }
        if (succeeded) {
            co_return;
        }
        Log::Warning("content", "A content update step failed (attempt {}): {}", attempt + 1, failure);
        ++attempt;
        if (attempt >= autoAttemptCount) {
            SetMessage(failed, {failure});
            // Held by both the click handler and the wait's condition, so it outlives whichever of
            // them goes first.
            auto clicked = std::make_shared<bool>(false);
            _retry = _view.RetryClicked().Subscribe([clicked] { *clicked = true; });
            _view.SetRetryButtonVisible(true);
            co_await Scheduler::Until([clicked] { return *clicked; });
            _retry.Dispose();
            _view.SetRetryButtonVisible(false);
            attempt = 0;
        }
    }
}

namespace {

// A free function that holds only the navigator, so it can finish after the flow's routines have
// stopped. The cameras come on once the home panel has opened.
Task<> OpenHome(IScreenNavigator& navigator) {
    co_await navigator.OpenPanel(ContentUpdateFlow::kHome, true);
    navigator.SetUICamerasVisibility(true);
}

}  // namespace

Task<> ContentUpdateFlow::TransitionToHome() {
    co_await _navigator.LoadUILabelsTask();
    // Set before the opening starts, so WentHome() can be true while home is still on its way.
    _wentHome = true;
    // Opening home hides this screen, which stops the flow's routines: the open runs on its own.
    OpenHome(_navigator).Forget();
}

}  // namespace orvo
