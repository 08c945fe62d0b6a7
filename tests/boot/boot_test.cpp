// The boot flow with the real offline session over the shipped content: the status keys in order, the
// environment choice's time-out, retries and forced update, failures of the session and the reboot.
#include "boot/boot.h"
#include "boot/boot_localization.h"
#include "boot/session_factory.h"
#include "boot_fakes.h"
#include "engine/assets/asset_delivery.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/online/online_errors.h"
#include "support/null_asset_facade.h"
#include "support/null_build_info.h"

namespace orvo::test {
namespace {

/// The table of texts the tests read: the key is its own English text.
class KeyTexts final : public IBootLocalization {
public:
    void SetLocale(const std::string&) override {}
    // A counter rather than a flag, so that the offline boot test can check that one start binds
    // the texts exactly once.
    void BindToLocaleUpdates() override { ++binds; }
    // An expected message in the tests is therefore the bare key, plus whatever the boot adds to
    // it, as in the maintenance case.
    std::string GetString(const std::string& key) const override { return key; }
    int binds = 0;
};

/// The real offline session, or first a failure when asked.
class CountingSessions final : public IMetagameSessionFactory {
public:
    // The path is handed over once, so every offline session made through this object works on the
    // same save.
    explicit CountingSessions(std::filesystem::path savePath) {
        OfflineSessionOptions options;
        options.savePath = savePath.string();
        real = std::make_shared<MetagameSessionFactory>(options);
    }
    // Counts the call before anything can fail, so `offline` includes refused attempts. As this is
    // a coroutine, the exception goes to the task's promise and not straight out of the call.
    Task<BootSessionResult> CreateOffline(bool newSave, std::function<void(const std::string&)> status,
                                          bool emulation, IPlatformSession* platform,
                                          std::function<void()> reboot) override {
        ++offline;
        // With `failuresLeft` at 1, the first call throws and leaves 0; the second goes through to
        // the real factory, with `offline` then at 2.
        if (failuresLeft > 0) {
            --failuresLeft;
            throw SaveUpgradeRequiredException();
        }
        BootSessionResult result =
            co_await real->CreateOffline(newSave, std::move(status), emulation, platform, std::move(reboot));
        // Reached only after the real factory has delivered, so a failed attempt adds no entry and
        // the indexes follow the successful builds.
        models.push_back(result.dataModel);
        co_return result;
    }
    Task<BootSessionResult> CreateOnline(std::function<void(const std::string&)>, const EnvSettings&,
                                         IPlatformSession&, IUIUserDataConsentCollection*,
                                         std::function<void()>) override {
        // Counted before the throw: a test can tell that the boot chose the online path even
        // though no session comes of it.
        ++online;
        throw std::logic_error("no online session in these tests");
        // Never runs, but its presence makes this function a coroutine, so that the throw above
        // ends up in the task.
        co_return BootSessionResult{};
    }

    std::shared_ptr<MetagameSessionFactory> real;
    int offline = 0;
    int online = 0;
    int failuresLeft = 0;
    // Weak, so that this list keeps no model alive: the reboot test uses expired() to see when the
    // boot lets go of each one.
    std::vector<std::weak_ptr<IDataModel>> models;
};

/// What a development build's build-info strip is told, as one line per report.
class BuildInfoLog final : public orvo::testing::NullBuildInfoPresenter {
public:
    void SetEnvinronmentInfo(const std::string& info) override { lines.push_back("environment " + info); }
    void SetMetaServerTag(const std::string& tag) override { lines.push_back("server " + tag); }
    void SetUserId(const std::string& user) override { lines.push_back("user " + user); }
    void SetConfigHash(const std::string& hash) override { lines.push_back("config " + hash); }
    void SetStatus(const std::string& status) override { lines.push_back("status " + status); }
    void Clear() override { lines.push_back("clear"); }
    // One list for all the setters, in order of arrival, so that a test can compare the positions
    // of different kinds of report.
    std::vector<std::string> lines;
};

// Runs a Boot over fake screens and a recording front end, with the real offline session behind
// CountingSessions. A test sets `answers` and the other inputs, calls MakeBoot and Start, then
// runs frames until the state or the view it waits for appears. The fakes and counters belong to
// the fixture and carry over from one boot to the next within a test, so a test that boots twice
// clears what it wants to count afresh.
class BootTest : public FrameFixture {
protected:
    /// Each attempt of the environment choice answers the next entry; past the end, the last one.
    struct Answer {
        std::optional<EnvLoadResult> result;  // none: never answers
        // Looked at before `result`: an answer with an error throws whatever else it holds.
        std::exception_ptr error;
    };

    // Builds a boot without starting it. The services point at the fixture's members and the
    // lambdas capture `this`, so the boot must be gone before the fixture is.
    std::unique_ptr<Boot> MakeBoot() {
        frontEnd.bankLoaderEnabled = false;  // a new run of the application: the boot scene's loader is off
        BootServices services;
        services.loading = &loading;
        services.errorView = &view;
        services.assets = &assets;
        services.frontEnd = &frontEnd;
        services.sessions = sessions;
        services.localization = texts;
        services.useCommandLine = false;
        // The same for each boot made here, which is what lets a second boot in one test count as
        // the same version and skip the warm-up.
        services.appVersion = "1.4.2";
        // Taken at this moment: a test that wants a content hook must set the member before it
        // calls MakeBoot.
        services.pointContentAt = pointContentAt;
        services.openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        // Reads `answers` at the time of the call, so a test may still change them after MakeBoot.
        services.loadEnvironments = [this](std::optional<std::string>) -> Task<EnvLoadResult> {
            // The index is the count before this call: with two answers, calls one, two and three
            // read entries 0, 1 and 1, and `attempts` ends at 3. The list must not be empty, or
            // at() throws.
            const Answer& answer = answers.at(std::min(attempts++, answers.size() - 1));
            if (answer.error) {
                // The lambda is no coroutine, so this exception leaves the call itself and never
                // sits in a task. The boot has to cope with a loader that fails this way too.
                std::rethrow_exception(answer.error);
            }
            if (!answer.result) {
                // All unanswered attempts share this one source; completing it answers every one
                // of them.
                return never.GetTask();
            }
            return Task<EnvLoadResult>::FromResult(*answer.result);
        };
        return std::make_unique<Boot>(std::move(services));
    }

    // The name and the list are independent, so a test can choose a name that the list lacks. The
    // last field, the update address, stays unset.
    static EnvLoadResult Named(std::string name, std::vector<EnvSettings> list = {}) {
        return EnvLoadResult{EnvironmentConfig(std::move(list)), std::move(name), std::nullopt};
    }

    FakeLoading loading;
    FakeErrorView view;
    testsupport::NullAssetFacade assets;
    RecordingFrontEnd frontEnd;
    std::shared_ptr<KeyTexts> texts = std::make_shared<KeyTexts>();
    std::shared_ptr<CountingSessions> sessions =
        std::make_shared<CountingSessions>(folder / "OfflineSave.dat");
    // By default each attempt is answered at once with the offline environment, so a plain test
    // never meets the error screen.
    std::vector<Answer> answers{{Named("Offline"), nullptr}};
    std::size_t attempts = 0;
    // Left open until a test completes it by hand, as the time-out test does to play a late
    // answer.
    TaskCompletionSource<EnvLoadResult> never;
    std::vector<std::string> opened;
    std::function<void(const std::string&)> pointContentAt;
};

TEST_F(BootTest, OfflineBootStepsThroughTheStatusKeysAndOpensTheFirstScreen) {
    auto boot = MakeBoot();
    boot->Start();
    ASSERT_TRUE(RunUntil([&] { return boot->State() == BootState::Running; }));
    // "Offline" is not in the (empty) list: the built-in offline environment stands in.
    EXPECT_EQ(boot->Options()->Environment, EnvironmentConfig::Offline());
    EXPECT_EQ(loading.keys, (std::vector<std::string>{"Boot/FindingEnvs", "Boot/BootOffline", "Boot/AllDone",
                                                      "Boot/PreparingShaders"}));
    EXPECT_FALSE(loading.shown);
    EXPECT_EQ(frontEnd.panels, (std::vector<std::string>{"UIContentUpdateAndFTUECheck"}));
    EXPECT_EQ(boot->DataModel()->EnvironmentName(), "Offline");
    EXPECT_EQ(texts->binds, 1);
    EXPECT_EQ(Boot::RemoteContentBaseUrl(), "");
    EXPECT_FALSE(view.shown);
    std::vector<std::string> stages;
    for (const BootStageTime& stage : boot->StageTimes()) {
        stages.push_back(stage.stage);
    }
    // The stages mix the status keys with marks that the loading screen never shows. The order
    // matters: the user interface comes after the session, and the first screen opens only once
    // the effects are warmed up.
    EXPECT_EQ(stages, (std::vector<std::string>{"Boot/FindingEnvs", "EnvironmentChosen", "Boot/BootOffline",
                                                "SharedScenesLoaded", "SessionBuilt", "UserInterfaceReady",
                                                "EffectsReady", "Boot/AllDone", "Boot/PreparingShaders",
                                                "EffectsWarmedUp", "FirstScreenOpened"}));

    // The warm-up ran for this version: the next boot of the same version skips it.
    boot.reset();
    // The fake keeps adding to its list across boots; without this the second expectation would
    // also see the first boot's keys.
    loading.keys.clear();
    auto again = MakeBoot();
    again->Start();
    ASSERT_TRUE(RunUntil([&] { return again->State() == BootState::Running; }));
    EXPECT_EQ(loading.keys,
              (std::vector<std::string>{"Boot/FindingEnvs", "Boot/BootOffline", "Boot/AllDone"}));
}

TEST_F(BootTest, TheBuildInfoStripHearsTheEnvironmentTheStatusAndTheSession) {
    BuildInfoLog info;
    const orvo::testing::BuildInfoPresenterScope listening(&info);
    auto boot = MakeBoot();
    boot->Start();
    ASSERT_TRUE(RunUntil([&] { return boot->State() == BootState::Running; }));
    // Detached before the checks, so that the log stands still while the boot lives on to the end
    // of the test.
    DebugBuildInfo::SetPresenter(nullptr);
    // Gives the position of the first matching line, or lines.size() if there is none; comparing
    // with the size therefore tells whether the line was heard at all.
    auto at = [&](const std::string& line) {
        return std::find(info.lines.begin(), info.lines.end(), line) - info.lines.begin();
    };
    // The strip starts the session over, then hears the session's own facts and every status key.
    ASSERT_LT(at("clear"), static_cast<long>(info.lines.size()));
    EXPECT_LT(at("clear"), at("environment Offline"));
    EXPECT_LT(at("environment Offline"), at("user new save game"));
    EXPECT_LT(at("status Boot/BootOffline"), at("config local"));
    EXPECT_LT(at("config local"), at("status Boot/AllDone"));
    EXPECT_LT(at("server none"), static_cast<long>(info.lines.size()));
    EXPECT_EQ(info.lines.back(), "status Boot/PreparingShaders");
}

TEST_F(BootTest, AnEnvironmentTimeOutShowsTheConnectionScreenAndItsButtonRetries) {
    answers = {{std::nullopt, nullptr}, {Named("Offline"), nullptr}};
    auto boot = MakeBoot();
    boot->Start();
    // A frame counts as a thirtieth of a second: 270 frames are 9 s, still short of the limit. The
    // 60 frames allowed next reach 11 s, so the time-out must fall between the two.
    RunUntil([&] { return view.shown; }, 30 * 9);
    EXPECT_FALSE(view.shown) << "no screen before ten seconds";
    ASSERT_TRUE(RunUntil([&] { return view.shown; }, 60));
    EXPECT_EQ(view.message, "ErrorMessage/Connection");
    EXPECT_EQ(view.button, "ErrorMessage/ConnectionButton");
    // The late answer is ignored, and nothing retries until the button.
    never.TrySetResult(Named("Offline"));
    // A condition that never holds makes RunUntil a plain wait of 30 frames, enough for an
    // unwanted retry to show up.
    RunUntil([] { return false; }, 30);
    EXPECT_EQ(attempts, 1u);
    EXPECT_EQ(boot->State(), BootState::ChoosingEnvironment);
    view.Click();
    EXPECT_FALSE(view.shown);
    ASSERT_TRUE(RunUntil([&] { return boot->State() == BootState::Running; }));
    EXPECT_EQ(attempts, 2u);
}

TEST_F(BootTest, AForcedUpdateKeepsItsScreenAndEveryPressOpensTheAddressWithoutRetrying) {
    // No name but an update address: this combination is what makes the choice a forced update.
    answers = {{EnvLoadResult{EnvironmentConfig(), std::nullopt, std::string("https://store.example/orvo")},
                nullptr}};
    auto boot = MakeBoot();
    boot->Start();
    ASSERT_TRUE(RunUntil([&] { return view.shown; }));
    EXPECT_EQ(view.message, "ErrorMessage/UpdateNeeded");
    for (int press = 0; press < 3; ++press) {
        view.Click();
        // Frames between the presses give a wrongly started retry the time to raise `attempts`.
        RunUntil([] { return false; }, 30);
    }
    // Unlike the connection screen, which goes away at the click, this one has to survive all
    // three presses.
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(opened, std::vector<std::string>(3, "https://store.example/orvo"));
    EXPECT_EQ(attempts, 1u);
    EXPECT_EQ(boot->State(), BootState::ChoosingEnvironment);
}

TEST_F(BootTest, EachFailedChoiceShowsItsScreenAndRetriesAfterTheButton) {
    const EnvSettings live{"Live", "https://api.example", "https://cdn.example/", "", {}};
    EnvSettings closed = live;
    closed.MaintenanceMessage = "Back at 14:00: new league";
    EnvSettings plain = live;
    plain.BaseUrl = "http://api.example";
    struct Case {
        const char* name;
        Answer answer;
        std::string message;
    };
    // The maintenance text follows its key after a line break and a space. The other four cases,
    // different as their causes are, all end in the generic message.
    const std::vector<Case> cases = {
        {"maintenance",
         {Named("Live", {closed}), nullptr},
         "ErrorMessage/Maintenance\n Back at 14:00: new league"},
        {"name not in the list", {Named("Staging", {live}), nullptr}, "ErrorMessage/Generic"},
        {"neither name nor update",
         {EnvLoadResult{EnvironmentConfig({live}), std::nullopt, std::nullopt}, nullptr},
         "ErrorMessage/Generic"},
        {"plain http to another host", {Named("Live", {plain}), nullptr}, "ErrorMessage/Generic"},
        {"the list failed",
         {std::nullopt, std::make_exception_ptr(EnvironmentConfigError("not JSON"))},
         "ErrorMessage/Generic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers = {c.answer, {Named("Live", {live}), nullptr}};
        // The loader picks its answer by this counter, so each case must start from 0 to get its
        // failing answer first and the good one second.
        attempts = 0;
        view.Forget();
        auto boot = MakeBoot();
        boot->Start();
        ASSERT_TRUE(RunUntil([&] { return view.shown; }));
        EXPECT_EQ(view.message, c.message);
        RunUntil([] { return false; }, 10);
        EXPECT_EQ(attempts, 1u) << "no retry without the button";
        view.Click();
        // The second answer names an online environment; the online session is refused here, which the
        // global presenter shows in turn: the choice itself is done.
        ASSERT_TRUE(RunUntil([&] { return boot->Options().has_value(); }));
        EXPECT_EQ(attempts, 2u);
        EXPECT_EQ(boot->Options()->Environment, live);
        // Runs on until the refused online session has been reported; only then is the `online`
        // count below settled.
        RunUntil([&] { return boot->State() == BootState::Failed; });
        EXPECT_EQ(sessions->online, 1);
        // The factory outlives the boot of this pass, so the count is put back for the next case.
        sessions->online = 0;
    }
}

TEST_F(BootTest, AFailedSessionShowsItsScreenAndTheButtonRebootsIt) {
    sessions->failuresLeft = 1;
    auto boot = MakeBoot();
    boot->Start();
    ASSERT_TRUE(RunUntil([&] { return view.shown; }));
    EXPECT_EQ(boot->State(), BootState::Failed);
    EXPECT_EQ(view.message, "ErrorMessage/SaveUpgraded");
    EXPECT_TRUE(loading.shown) << "the loading screen stays under the error screen";
    view.Click();
    ASSERT_TRUE(RunUntil([&] { return boot->State() == BootState::Running; }));
    EXPECT_FALSE(view.shown);
    EXPECT_EQ(sessions->offline, 2);
    // One panel for two attempts: the failed start opened no first screen.
    EXPECT_EQ(frontEnd.panels.size(), 1u);
}

TEST_F(BootTest, ARebootTearsTheSessionDownAndBuildsItAgain) {
    auto boot = MakeBoot();
    boot->Start();
    ASSERT_TRUE(RunUntil([&] { return boot->State() == BootState::Running; }));
    ASSERT_TRUE(frontEnd.reboot);
    // From here the list holds the reboot's keys only.
    loading.keys.clear();
    frontEnd.reboot();
    frontEnd.reboot();  // a second request while the first runs is ignored
    EXPECT_EQ(boot->State(), BootState::Rebooting);
    EXPECT_TRUE(loading.shown);
    ASSERT_TRUE(RunUntil([&] { return boot->State() == BootState::Running; }));
    // Two requests were made after the first session; a count of 3 would mean that the second had
    // not been ignored.
    EXPECT_EQ(boot->SessionsBuilt(), 2);
    // No search for environments, since the reboot keeps the choice already made, and no shader
    // step, since the warm-up is done.
    EXPECT_EQ(loading.keys, (std::vector<std::string>{"Boot/BootOffline", "Boot/AllDone"}));
    EXPECT_FALSE(loading.shown);
    EXPECT_EQ(frontEnd.panels.size(), 2u);
    ASSERT_EQ(sessions->models.size(), 2u);
    // The first session's handle is disposed; its stopped model stays in memory for its old screens until
    // the next reboot or boot's end.
    EXPECT_FALSE(sessions->models[0].expired());
    EXPECT_FALSE(sessions->models[1].expired());
    // The first three calls belong to the first start and are skipped. If a start comes to record
    // more or fewer calls, this offset has to follow.
    const std::vector<std::string> order(frontEnd.calls.begin() + 3, frontEnd.calls.end());
    EXPECT_EQ(order, (std::vector<std::string>{"StopAllAudio", "DeinitializeUI", "ReloadSharedScenes",
                                               "InitializeUI"}));
    boot.reset();
    EXPECT_TRUE(sessions->models[0].expired()) << "boot's end frees both";
    EXPECT_TRUE(sessions->models[1].expired()) << "boot's end stops the session";
}

TEST_F(BootTest, TheContentPlatformTakesItsRemoteCatalogFromTheChosenEnvironmentsStorage) {
    AssetDelivery::Options options;
    options.cacheFolder = folder / "cache";
    options.remoteCatalogUrl = "https://set-up.example/catalog.json";  // what the process started with
    AssetDelivery delivery(options);
    // The delivery is a local object registered for the whole process, so the registration is
    // withdrawn at the end of the test, before the object goes.
    AssetDelivery::SetMain(&delivery);
    struct Case {
        const char* storage;
        std::string catalog;
    };
    // One delivery serves all the passes, so the order counts: the last case expects the address
    // left by the case before it, not the one from the options. The first two show that a missing
    // final slash is supplied before catalog.json is joined on.
    const std::vector<Case> cases = {
        {"https://cdn.example/orvo/", "https://cdn.example/orvo/catalog.json"},
        {"https://cdn.example/orvo", "https://cdn.example/orvo/catalog.json"},
        {"", "https://cdn.example/orvo/catalog.json"},  // none named (offline): the platform keeps its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storage);
        // An offline session over an environment that names a storage of its own.
        answers = {{Named("Shop", {EnvSettings{"Shop", "", c.storage, "", {}}}), nullptr}};
        attempts = 0;
        pointContentAt = &Boot::PointDeliveryAtStorage;
        auto boot = MakeBoot();
        boot->Start();
        ASSERT_TRUE(RunUntil([&] { return boot->State() == BootState::Running; }));
        // The base address is given back just as the environment spells it; only the catalog
        // address has the slash evened out.
        EXPECT_EQ(Boot::RemoteContentBaseUrl(), c.storage);
        EXPECT_EQ(delivery.RemoteCatalogUrl(), c.catalog);
    }
    AssetDelivery::SetMain(nullptr);
}

TEST_F(BootTest, TheForceEnvSwitchIsReadInAnyLetterCaseAndIgnoredInLastPlace) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::string> value;
    };
    // In the second case the switch appears twice, and the first one wins: Offline, not Other.
    const std::vector<Case> cases = {
        {{"orvo", "-forceEnv", "Live"}, "Live"},
        {{"orvo", "-FORCEENV", "Offline", "-forceEnv", "Other"}, "Offline"},
        {{"orvo", "--online", "-forceEnv"}, std::nullopt},
        {{"orvo"}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Boot::GetEnvironmentOverrideArg(c.arguments), c.value);
    }
}

}  // namespace
}  // namespace orvo::test
