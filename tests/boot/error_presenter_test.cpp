// The error presenter: which screen an exception in the log raises, filters, several errors at once, the
// button, and that a cancellation never raises one.
#include <thread>

#include "boot/boot_localization.h"
#include "boot/environment_config.h"
#include "boot/error_presenter.h"
#include "boot_fakes.h"
#include "engine/core/cancellation.h"
#include "engine/core/exception_log.h"
#include "engine/core/log.h"
#include "metagame/client/online/matchmaking_online.h"
#include "metagame/client/online/online_errors.h"

namespace orvo::test {
namespace {

// Returns the key as the text, so the tests compare keys and do not depend on the wording or on a
// language.
class KeyTexts final : public IBootLocalization {
public:
    void SetLocale(const std::string&) override {}
    void BindToLocaleUpdates() override {}
    std::string GetString(const std::string& key) const override { return key; }
};

class ErrorPresenterTest : public FrameFixture {
protected:
    // The action counts its calls in `presses`. View and factory belong to the fixture, so a
    // presenter made here works on the same view as the one before it.
    std::unique_ptr<UIErrorPresenter> Make(std::vector<std::string> filters = {}) {
        return std::make_unique<UIErrorPresenter>([this] { ++presses; }, view, factory, nullptr, filters);
    }
    void Next() { Frame(); }

    KeyTexts texts;
    // Read by the factory's lambda when it is called, so a test can change it after the factory
    // has been built.
    bool online = true;
    std::shared_ptr<ErrorPresenterStrategyFactory> factory =
        std::make_shared<ErrorPresenterStrategyFactory>(texts, [this] { return online; });
    FakeErrorView view;
    int presses = 0;
};

TEST_F(ErrorPresenterTest, TheExceptionTypeChoosesTheScreen) {
    struct Case {
        std::exception_ptr error;
        bool online;
        std::string message;
        std::string button;
        bool buttonHides;
    };
    // The two "boom" cases differ only in the connection flag: offline, an otherwise generic error
    // is shown as a connection problem. Maintenance adds the exception's own message to the text,
    // and the forced update is the one case whose button leaves the screen up.
    const std::vector<Case> cases = {
        {std::make_exception_ptr(TimeoutException("Please check internet connection")), true,
         "ErrorMessage/Connection", "ErrorMessage/ConnectionButton", true},
        {std::make_exception_ptr(ForcedUpdateException("Forced Update Requested. URL: https://x.example")), true,
         "ErrorMessage/UpdateNeeded", "ErrorMessage/UpdateNeededButton", false},
        {std::make_exception_ptr(MaintenanceException("Back soon: 14:00")), true,
         "ErrorMessage/Maintenance\n Back soon: 14:00", "ErrorMessage/MaintenanceButton", true},
        {std::make_exception_ptr(SaveUpgradeRequiredException()), true, "ErrorMessage/SaveUpgraded",
         "ErrorMessage/SaveUpgradedButton", true},
        {std::make_exception_ptr(std::runtime_error("boom")), true, "ErrorMessage/Generic",
         "ErrorMessage/GenericButton", true},
        {std::make_exception_ptr(std::runtime_error("boom")), false, "ErrorMessage/Connection",
         "ErrorMessage/ConnectionButton", true},
    };
    for (const Case& c : cases) {
        online = c.online;
        // The view is shared by the cases, so its record is wiped, while the presenter is new for
        // each and gone at the end of its round; an older one would react to the next exception
        // too.
        view.Forget();
        auto presenter = Make();
        Log::Exception("test", c.error);
        EXPECT_FALSE(view.shown) << "shown on the main thread's next frame";
        Next();
        SCOPED_TRACE(c.message);
        ASSERT_TRUE(view.shown);
        EXPECT_EQ(view.header, "ErrorMessage/Header");
        EXPECT_EQ(view.message, c.message);
        EXPECT_EQ(view.button, c.button);
        view.Click();
        EXPECT_EQ(view.shown, !c.buttonHides);
    }
    // One press per case, counting the forced update, whose button acts although its screen stays.
    EXPECT_EQ(presses, static_cast<int>(cases.size()));
}

TEST_F(ErrorPresenterTest, OnlyExceptionsOutsideTheFiltersRaiseAScreenAndCancellationsNever) {
    // Filters are regular expressions searched for within the message. The second one cannot be
    // compiled; it must neither stop the presenter from being built nor disable the first.
    auto presenter = Make({"ignore(d)? me", "[unclosed"});
    Log::Error("test", "TimeoutException: an error line, not an exception");
    Log::Exception("test", std::make_exception_ptr(std::runtime_error("please ignore me")));
    Log::Exception("test", std::make_exception_ptr(OperationCancelled()));
    // A cancelled task that nobody awaits is the second way a cancellation could reach the log.
    Task<>::FromCanceled().Forget();
    Next();
    EXPECT_FALSE(view.shown);
    // A filter matches the message, never the stack trace.
    presenter->OnLogException("std::runtime_error: real", "at ignore me");
    Next();
    EXPECT_TRUE(view.shown);
}

TEST_F(ErrorPresenterTest, SeveralErrorsShowTheFirstAndCountTheRest) {
    auto presenter = Make();
    Log::Exception("test", std::make_exception_ptr(TimeoutException("first")));
    // Joined before the next frame, so the order is certain, with the timeout first and the
    // worker's error second, and both are waiting when that frame shows the screen.
    std::thread other([] { Log::Exception("worker", std::make_exception_ptr(std::runtime_error("second"))); });
    other.join();
    Next();
    EXPECT_EQ(view.message, "ErrorMessage/Connection");
    EXPECT_EQ(view.showCount, 1);
    // A failure nobody awaited reaches the screen too, as one more error.
    Task<>::FromException(std::make_exception_ptr(std::runtime_error("third"))).Forget();
    Next();
    EXPECT_EQ(view.showCount, 1) << "later errors only update the text";
    // The click also resets the presenter, so the next exception counts as a first one again and
    // chooses its own text, here the generic one.
    view.Click();
    EXPECT_FALSE(view.shown);
    Log::Exception("test", std::make_exception_ptr(std::runtime_error("after the reset")));
    Next();
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(view.message, "ErrorMessage/Generic");
    // The second screen is still up at this point. The click after it must not reach the action,
    // so `presses` stays at the 1 of the earlier click.
    presenter->Dispose();
    view.Click();
    EXPECT_EQ(presses, 1) << "a disposed presenter neither listens nor acts";
}

TEST_F(ErrorPresenterTest, AnActionThatDisposesItsPresenterLeavesItSafe) {
    std::unique_ptr<UIErrorPresenter> presenter;
    // The variable is declared first so that the action can capture it by reference. The click
    // then destroys the presenter while its own handler is still running, so the handler may not
    // touch its members after the action.
    presenter = std::make_unique<UIErrorPresenter>([&] { presenter.reset(); }, view, factory, nullptr,
                                                   std::vector<std::string>{});
    Log::Exception("test", std::make_exception_ptr(std::runtime_error("x")));
    Next();
    view.Click();
    EXPECT_EQ(presenter, nullptr);
    // One more frame, to run whatever was still queued when the presenter went.
    Next();
}

}  // namespace
}  // namespace orvo::test
