// Turns the first exception in the log into a full-screen error with a header, a message and one button.
// Which texts and whether the button hides the screen follow from the exception's type name (connection,
// forced update, maintenance, save upgraded, generic). A cancellation is never an exception here.
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "foundation/lifetime/disposable_interface.h"

namespace orvo {

class IBootLocalization;

/// The error screen, as the user interface shows it. Main thread only.
class IErrorView {
public:
    virtual ~IErrorView() = default;
    virtual void ShowView() = 0;
    virtual void HideView() = 0;
    virtual void SetHeaderText(const std::string& text) = 0;
    virtual void SetErrorText(const std::string& text) = 0;
    virtual void SetButtonText(const std::string& text) = 0;
    /// Raised when the player presses the screen's one button.
    virtual Event<>& ButtonClicked() = 0;
};

class IErrorPresenterStrategy {
public:
    virtual ~IErrorPresenterStrategy() = default;
    virtual void ShowErrorView(IErrorView& view, const std::string& errorContext) = 0;
    virtual void UpdateErrorView(IErrorView& view, const std::string& errorContext) = 0;
    virtual bool ShouldButtonClickResetErrorView() const = 0;
};

class ErrorPresenterStrategyBase : public IErrorPresenterStrategy {
public:
    void ShowErrorView(IErrorView& view, const std::string& errorContext) override;
    void UpdateErrorView(IErrorView& view, const std::string& errorContext) override;
    bool ShouldButtonClickResetErrorView() const override { return true; }

protected:
    virtual std::string GetHeaderText(const std::string& errorContext) const = 0;
    virtual std::string GenerateUserFacingErrorText(const std::string& errorContext) const { return errorContext; }
    virtual std::string GetButtonText(const std::string& errorContext) const = 0;
};

/// Texts from the boot localisation; the error's own text is never shown.
class ErrorPresenterStrategyWithBootLocalization : public ErrorPresenterStrategyBase {
public:
    ErrorPresenterStrategyWithBootLocalization(const IBootLocalization& localization, std::string messageKey,
                                               std::string buttonKey, bool buttonResets = true);
    bool ShouldButtonClickResetErrorView() const override { return _buttonResets; }
    const std::string& MessageKey() const { return _messageKey; }

protected:
    std::string GetHeaderText(const std::string& errorContext) const override;
    std::string GenerateUserFacingErrorText(const std::string& errorContext) const override;
    std::string GetButtonText(const std::string& errorContext) const override;

    const IBootLocalization& _localization;
    std::string _messageKey, _buttonKey;
    bool _buttonResets;
};

class ErrorPresenterStrategyConnection final : public ErrorPresenterStrategyWithBootLocalization {
public:
    explicit ErrorPresenterStrategyConnection(const IBootLocalization& localization)
        : ErrorPresenterStrategyWithBootLocalization(localization, "ErrorMessage/Connection",
                                                     "ErrorMessage/ConnectionButton") {}
};
/// Its button never hides the screen: every press runs the action (open the update address) again.
class ErrorPresenterStrategyForcedUpdate final : public ErrorPresenterStrategyWithBootLocalization {
public:
    explicit ErrorPresenterStrategyForcedUpdate(const IBootLocalization& localization)
        : ErrorPresenterStrategyWithBootLocalization(localization, "ErrorMessage/UpdateNeeded",
                                                     "ErrorMessage/UpdateNeededButton", false) {}
};
class ErrorPresenterStrategyGeneric final : public ErrorPresenterStrategyWithBootLocalization {
public:
    explicit ErrorPresenterStrategyGeneric(const IBootLocalization& localization)
        : ErrorPresenterStrategyWithBootLocalization(localization, "ErrorMessage/Generic",
                                                     "ErrorMessage/GenericButton") {}
};
class ErrorPresenterStrategySaveUpgraded final : public ErrorPresenterStrategyWithBootLocalization {
public:
    explicit ErrorPresenterStrategySaveUpgraded(const IBootLocalization& localization)
        : ErrorPresenterStrategyWithBootLocalization(localization, "ErrorMessage/SaveUpgraded",
                                                     "ErrorMessage/SaveUpgradedButton") {}
};
/// The localised maintenance text, a line feed, then the environment's own message.
class ErrorPresenterStrategyMaintenance final : public ErrorPresenterStrategyWithBootLocalization {
public:
    ErrorPresenterStrategyMaintenance(const IBootLocalization& localization, std::string maintenanceMessage);
    const std::string& MaintenanceMessage() const { return _maintenanceMessage; }

protected:
    std::string GenerateUserFacingErrorText(const std::string& errorContext) const override;

private:
    std::string _maintenanceMessage;
};

class IErrorPresenterStrategyFactory {
public:
    virtual ~IErrorPresenterStrategyFactory() = default;
    virtual std::shared_ptr<IErrorPresenterStrategy> GetDefaultStrategy() = 0;
    virtual std::shared_ptr<IErrorPresenterStrategy> GetStrategyFromException(const std::exception& error) = 0;
    virtual std::shared_ptr<IErrorPresenterStrategy> GetStrategyFromExceptionMessage(const std::string& message) = 0;
};

class ErrorPresenterStrategyFactory final : public IErrorPresenterStrategyFactory {
public:
    /// `internetReachable` is asked on the logging thread; a throw counts as no answer. None: reachable.
    explicit ErrorPresenterStrategyFactory(const IBootLocalization& localization,
                                           std::function<bool()> internetReachable = {});
    std::shared_ptr<IErrorPresenterStrategy> GetDefaultStrategy() override;
    std::shared_ptr<IErrorPresenterStrategy> GetStrategyFromException(const std::exception& error) override;
    std::shared_ptr<IErrorPresenterStrategy> GetStrategyFromExceptionMessage(const std::string& message) override;

private:
    const IBootLocalization& _bootLocalization;
    std::function<bool()> _internetReachable;
};

/// Listens to the log's exceptions (any thread) and shows them once a frame on the main thread. The view,
/// the factory's localisation and the scheduler must outlive it.
class UIErrorPresenter final : public IDisposable {
public:
    /// The most filters taken; further ones are dropped with a warning, as is one that is not a valid pattern.
    static constexpr std::size_t kMaxFilters = 64;

    UIErrorPresenter(std::function<void()> buttonPressedAction, IErrorView& errorView,
                     std::shared_ptr<IErrorPresenterStrategyFactory> strategyFactory,
                     std::shared_ptr<IErrorPresenterStrategy> strategyOverride,
                     const std::vector<std::string>& exceptionsFilter);
    ~UIErrorPresenter() override;
    UIErrorPresenter(const UIErrorPresenter&) = delete;
    UIErrorPresenter& operator=(const UIErrorPresenter&) = delete;

    void SetStrategy(std::shared_ptr<IErrorPresenterStrategy> strategy, bool resetErrorView);
    void SetAction(std::function<void()> buttonPressedAction);
    /// Hides the view and forgets the current error.
    void Reset();
    void Dispose() override;

    /// The strategy in force: the override, else the first error's, else a new default one.
    std::shared_ptr<IErrorPresenterStrategy> Strategy();
    /// The log handler (public for the log's thread and for tests).
    void OnLogException(std::string_view message, std::string_view stackTrace);

private:
    struct Shared;
    static Task<> DisplayLoop(std::shared_ptr<Shared> shared);
    static void OnButton(const std::shared_ptr<Shared>& shared);
    static void ResetShared(Shared& shared);
    static void HandleLog(Shared& shared, std::string_view message, std::string_view stackTrace);

    std::shared_ptr<Shared> _shared;
    int _logListener = 0;
    Disposable _button;
};

}  // namespace orvo
