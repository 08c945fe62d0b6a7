/*
 * Logged exceptions pass from HandleLog, on whichever thread logs them, into a mutex-guarded
 * record, and from there through DisplayLoop, once a frame, to the view. The first error fixes the
 * text and, by the type names found in its message, the fallback strategy; later ones only raise a
 * counter until a reset. The strategy supplies header, text and button label, and an override wins
 * over the fallback. A button press runs the action first and then asks the strategy whether to
 * hide the screen. Disposal clears a flag that ends the loop and makes late log calls do nothing.
 */
#include "boot/error_presenter.h"

#include "boot/boot_localization.h"
#include "engine/core/exception_log.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/core/type_name.h"

namespace orvo {

void ErrorPresenterStrategyBase::ShowErrorView(IErrorView& view, const std::string& errorContext) {
    view.SetHeaderText(GetHeaderText(errorContext));
    view.SetErrorText(GenerateUserFacingErrorText(errorContext));
    view.SetButtonText(GetButtonText(errorContext));
    view.ShowView();
}

// Replaces the message alone and does not call ShowView, so header, button and visibility stay as
// an earlier ShowErrorView left them.
void ErrorPresenterStrategyBase::UpdateErrorView(IErrorView& view, const std::string& errorContext) {
    view.SetErrorText(GenerateUserFacingErrorText(errorContext));
}

ErrorPresenterStrategyWithBootLocalization::ErrorPresenterStrategyWithBootLocalization(
    const IBootLocalization& localization, std::string messageKey, std::string buttonKey, bool buttonResets)
    : _localization(localization),
      _messageKey(std::move(messageKey)),
      _buttonKey(std::move(buttonKey)),
      _buttonResets(buttonResets) {}

std::string ErrorPresenterStrategyWithBootLocalization::GetHeaderText(const std::string&) const {
    return _localization.GetString("ErrorMessage/Header");
}

std::string ErrorPresenterStrategyWithBootLocalization::GenerateUserFacingErrorText(const std::string&) const {
    return _localization.GetString(_messageKey);
}

std::string ErrorPresenterStrategyWithBootLocalization::GetButtonText(const std::string&) const {
    return _localization.GetString(_buttonKey);
}

// An empty message is replaced by a fixed text, so the line below the localised one is not left
// blank.
ErrorPresenterStrategyMaintenance::ErrorPresenterStrategyMaintenance(const IBootLocalization& localization,
                                                                     std::string maintenanceMessage)
    : ErrorPresenterStrategyWithBootLocalization(localization, "ErrorMessage/Maintenance",
                                                 "ErrorMessage/MaintenanceButton"),
      _maintenanceMessage(maintenanceMessage.empty() ? "No Maintenance Message" : std::move(maintenanceMessage)) {}

std::string ErrorPresenterStrategyMaintenance::GenerateUserFacingErrorText(const std::string&) const {
    return _localization.GetString(_messageKey) + "\n" + _maintenanceMessage;
}

ErrorPresenterStrategyFactory::ErrorPresenterStrategyFactory(const IBootLocalization& localization,
                                                             std::function<bool()> internetReachable)
    : _bootLocalization(localization), _internetReachable(std::move(internetReachable)) {}

std::shared_ptr<IErrorPresenterStrategy> ErrorPresenterStrategyFactory::GetDefaultStrategy() {
    return std::make_shared<ErrorPresenterStrategyGeneric>(_bootLocalization);
}

std::shared_ptr<IErrorPresenterStrategy> ErrorPresenterStrategyFactory::GetStrategyFromException(
    const std::exception& error) {
    // Builds the same "<type name>: <message>" text that the log handler passes on, so both entry
    // points follow one set of rules. The parameter is a reference to a polymorphic type, so
    // typeid yields the thrown class and not std::exception.
    return GetStrategyFromExceptionMessage(DemangledName(typeid(error)) + ": " + error.what());
}

std::shared_ptr<IErrorPresenterStrategy> ErrorPresenterStrategyFactory::GetStrategyFromExceptionMessage(
    const std::string& message) {
    // "<type name>: <message>": the type's own "::" is not the separator, the first colon with a blank is.
    std::size_t colon = message.find(": ");
    if (colon == std::string::npos) {
        colon = message.find(':');
    }
    const std::string maintenanceText = colon == std::string::npos ? std::string() : message.substr(colon + 1);
    auto contains = [&](const char* name) { return message.find(name) != std::string::npos; };
    // These tests search the whole text, not only the type name, and the first hit wins: a message
    // holding both "TimeoutException" and "MaintenanceException" gets the connection screen.
    if (contains("TimeoutException")) {
        return std::make_shared<ErrorPresenterStrategyConnection>(_bootLocalization);
    }
    if (contains("ForcedUpdateException")) {
        return std::make_shared<ErrorPresenterStrategyForcedUpdate>(_bootLocalization);
    }
    if (contains("MaintenanceException")) {
        return std::make_shared<ErrorPresenterStrategyMaintenance>(_bootLocalization, maintenanceText);
    }
    if (contains("SaveUpgradeRequiredException")) {
        return std::make_shared<ErrorPresenterStrategySaveUpgraded>(_bootLocalization);
    }
    // Reachability is asked only when no name matched, so an error of another type still gets the
    // connection texts while the device is offline.
    try {
        if (_internetReachable && !_internetReachable()) {
            return std::make_shared<ErrorPresenterStrategyConnection>(_bootLocalization);
        }
    } catch (...) {
        // No answer off the main thread: the generic screen.
    }
    return GetDefaultStrategy();
}

// State shared by the presenter, its log listener and the display loop, each of which holds a
// reference, so it can outlive the presenter. After construction the filters are read without the
// lock; the other fields need it.
struct UIErrorPresenter::Shared {
    std::mutex lock;
    bool alive = true;
    IErrorView* view = nullptr;
    std::function<void()> action;
    std::shared_ptr<IErrorPresenterStrategyFactory> factory;
    std::shared_ptr<IErrorPresenterStrategy> override;
    std::shared_ptr<IErrorPresenterStrategy> fallback;
    bool strategyChanged = false;
    std::vector<std::regex> filters;
    std::string currentExceptionString;
    // Errors accepted since the last reset, and how many of them the screen already accounts for.
    // The loop draws only while the two differ.
    int received = 0;
    int displayed = 0;

    /// The caller holds the lock.
    std::shared_ptr<IErrorPresenterStrategy> StrategyLocked() {
        if (override) {
            return override;
        }
        // Reached when no override is set and no error has picked a strategy yet. The default is
        // kept until a first error replaces it.
        if (!fallback) {
            fallback = factory->GetDefaultStrategy();
        }
        return fallback;
    }
};

UIErrorPresenter::UIErrorPresenter(std::function<void()> buttonPressedAction, IErrorView& errorView,
                                   std::shared_ptr<IErrorPresenterStrategyFactory> strategyFactory,
                                   std::shared_ptr<IErrorPresenterStrategy> strategyOverride,
                                   const std::vector<std::string>& exceptionsFilter)
    : _shared(std::make_shared<Shared>()) {
    _shared->view = &errorView;
    _shared->action = std::move(buttonPressedAction);
    _shared->factory = std::move(strategyFactory);
    _shared->override = std::move(strategyOverride);
    errorView.HideView();
    // The button handler holds the record weakly, so the subscription alone does not keep it
    // alive.
    std::weak_ptr<Shared> weak = _shared;
    _button = errorView.ButtonClicked().Subscribe([weak] {
        if (auto shared = weak.lock()) {
            OnButton(shared);
        }
    });
    for (const std::string& filter : exceptionsFilter) {
        // The limit counts compiled patterns, so an invalid one, skipped below, does not use up a
        // place.
        if (_shared->filters.size() >= kMaxFilters) {
            Log::Warning("boot", "More than {} exception filters: the rest are ignored", kMaxFilters);
            break;
        }
        try {
            _shared->filters.emplace_back(filter, std::regex::ECMAScript | std::regex::optimize);
        } catch (const std::regex_error& error) {
            Log::Warning("boot", "The exception filter \"{}\" is not a valid pattern ({}); it is ignored",
                         filter.substr(0, 200), error.what());
        }
    }
    // Registered only once the filters are complete, because HandleLog reads them without the lock
    // and another thread may log at once. The listener owns a reference, so the record lives at
    // least as long as the listener.
    std::shared_ptr<Shared> shared = _shared;
    _logListener = Log::AddExceptionListener(
        [shared](std::string_view message, std::string_view trace) { HandleLog(*shared, message, trace); });
    DisplayLoop(_shared).Forget();
}

UIErrorPresenter::~UIErrorPresenter() {
    Dispose();
}

void UIErrorPresenter::OnLogException(std::string_view message, std::string_view stackTrace) {
    HandleLog(*_shared, message, stackTrace);
}

void UIErrorPresenter::HandleLog(Shared& shared, std::string_view message, std::string_view stackTrace) {
    const std::string text(message);
    // The filters are read-only after construction: tested outside the lock.
    for (const std::regex& filter : shared.filters) {
        if (std::regex_search(text, filter)) {
            return;
        }
    }
    if (text.find("OperationCancelled") != std::string::npos) {
        return;  // a cancellation ends quietly
    }
    std::lock_guard guard(shared.lock);
    if (!shared.alive) {
        return;
    }
    // Only the first error since a reset sets the text and the strategy. The strategy is chosen
    // from the message without the stack trace, so type names in the trace have no influence.
    if (shared.received == 0) {
        shared.currentExceptionString = text + "\n" + std::string(stackTrace);
        shared.fallback = shared.factory->GetStrategyFromExceptionMessage(text);
    }
    ++shared.received;
}

Task<> UIErrorPresenter::DisplayLoop(std::shared_ptr<Shared> shared) {
    while (true) {
        {
            std::unique_lock guard(shared->lock);
            if (!shared->alive) {
                co_return;
            }
            if (shared->received != shared->displayed) {
                std::shared_ptr<IErrorPresenterStrategy> strategy = shared->StrategyLocked();
                // A full draw sets header and button too. With one error in the first frame,
                // received is 1 and displayed 0, so the draw is full; two more make it 3 against
                // 1, and the update reads "Showing first of 3 errors:". Three errors before the
                // first draw give one full draw without that line.
                const bool full = shared->displayed == 0 || shared->strategyChanged;
                const std::string text = full ? shared->currentExceptionString
                                              : "Showing first of " + std::to_string(shared->received) +
                                                    " errors:\n" + shared->currentExceptionString;
                shared->strategyChanged = false;
                shared->displayed = shared->received;
                IErrorView* view = shared->view;
                guard.unlock();  // the view runs on this thread; the log handler may wait meanwhile
                if (full) {
                    strategy->ShowErrorView(*view, text);
                } else {
                    strategy->UpdateErrorView(*view, text);
                }
            }
        }
        // The lock's scope has ended here, so it is not held while the loop is suspended and other
        // threads can log between frames.
        co_await Scheduler::NextFrame();
    }
}

void UIErrorPresenter::OnButton(const std::shared_ptr<Shared>& shared) {
    std::function<void()> action;
    {
        std::lock_guard guard(shared->lock);
        if (!shared->alive) {
            return;
        }
        action = shared->action;
    }
    if (action) {
        action();  // may replace the action or dispose the presenter: `shared` stays alive meanwhile
    }
    // Fetched after the action has run, so a strategy the action has just set decides whether the
    // screen closes. The alive flag is tested again because the action may have disposed the
    // presenter.
    std::shared_ptr<IErrorPresenterStrategy> strategy;
    {
        std::lock_guard guard(shared->lock);
        if (!shared->alive) {
            return;
        }
        strategy = shared->StrategyLocked();
    }
    if (strategy->ShouldButtonClickResetErrorView()) {
        ResetShared(*shared);
    }
}

void UIErrorPresenter::ResetShared(Shared& shared) {
    IErrorView* view = nullptr;
    {
        std::lock_guard guard(shared.lock);
        if (!shared.alive) {
            return;
        }
        view = shared.view;
        // Both counters go back to zero together: the loop finds nothing to draw, and the next
        // error counts as the first again. The fallback strategy stays in place until that error
        // replaces it.
        shared.currentExceptionString.clear();
        shared.received = 0;
        shared.displayed = 0;
    }
    view->HideView();
}

void UIErrorPresenter::Reset() {
    ResetShared(*_shared);
}

std::shared_ptr<IErrorPresenterStrategy> UIErrorPresenter::Strategy() {
    std::lock_guard guard(_shared->lock);
    return _shared->StrategyLocked();
}

// A null strategy hands the choice back to the fallback. Without a reset, the texts on screen stay
// until another error arrives; the flag then makes that draw a full one, so header and button
// follow the new strategy.
void UIErrorPresenter::SetStrategy(std::shared_ptr<IErrorPresenterStrategy> strategy, bool resetErrorView) {
    {
        std::lock_guard guard(_shared->lock);
        _shared->override = std::move(strategy);
        _shared->strategyChanged = true;
    }
    if (resetErrorView) {
        Reset();
    }
}

void UIErrorPresenter::SetAction(std::function<void()> buttonPressedAction) {
    std::lock_guard guard(_shared->lock);
    _shared->action = std::move(buttonPressedAction);
}

// The listener id is swapped for 0, so a second call, such as the destructor's after an explicit
// one, does not remove it again. The display loop ends when it next wakes, and the view is left as
// it is.
void UIErrorPresenter::Dispose() {
    if (_logListener != 0) {
        Log::RemoveExceptionListener(std::exchange(_logListener, 0));
    }
    _button.Dispose();
    std::lock_guard guard(_shared->lock);
    _shared->alive = false;
}

}  // namespace orvo
