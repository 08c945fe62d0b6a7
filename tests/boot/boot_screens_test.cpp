// Boot through the real screens: the boot scene's loading screen, consent popup and error view, the shared
// scene's user interface with the shipped panel templates from the built content, and the real offline
// session over a save in a private folder.
#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>

#include "assets/asset_management/asset_management_facade.h"
#include "assets/asset_management/http_content_fetcher.h"
#include "boot/boot.h"
#include "boot/boot_localization.h"
#include "boot/front_end/boot_mode_selection.h"
#include "boot/front_end/boot_screens.h"
#include "boot/front_end/ui_boot_front_end.h"
#include "engine/scene/scene.h"
#include "boot/session_factory.h"
#include "engine/assets/asset_delivery.h"
#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/temp_folder.h"
#include "engine/scene/engine_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/loc/localization_system.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/window.h"
#include "engine/render/graphics_device.h"
#include "engine/render/image.h"
#include "engine/render/scene_rendering.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/dropdown.h"
#include "engine/ui/widgets/toggle.h"
#include "foundation/http/http_transport.h"
#include "loopback_services.h"
#include "support/offscreen_window.h"
#include "foundation/settings/local_game_settings_manager.h"
#include "match/client/view/window_match.h"
#include "match/control/touch/touch_input_source.h"
#include "metagame/client/data_model/data_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/boot/ui_boot_loading.h"
#include "ui/screens/boot/ui_boot_mode_selection.h"
#include "ui/screens/boot/ui_boot_welcome_screen.h"
#include "ui/screens/boot/first_screen/content_update_flow.h"
#include "ui/screens/boot/ui_content_update.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "engine/ui/ui_image.h"
#include "ui/screens/boot/ui_error_view.h"
#include "ui/screens/boot/ui_user_data_consent_collection.h"
#include "ui/screens/match/window_gameplay_launcher.h"
#include "engine/input/input_system.h"
#include "engine/platform/event_pump.h"
#include "support/tutorial_player.h"
#include "ui/screens/boot/meta_tutorial/meta_ftue_steps.h"
#include "ui/screens/boot/meta_tutorial/ui_meta_ftue_overlay.h"

#include <gtest/gtest.h>

namespace orvo::test {
namespace {


/// Fails the first transfer of a bundle (not of the catalog) as a dropped connection would; every other
/// transfer goes to the real HTTP client.
class FirstBundleFails final : public ContentFetcher {
public:
    void Fetch(const std::string& url, const FetchLimits& limits,
               std::function<void(FetchResult)> done) override {
        const bool catalog = url.find("catalog.") != std::string::npos;
        ++(catalog ? catalogFetches : bundleFetches);
        if (!catalog && failures == 0) {
            ++failures;
            [](std::function<void(FetchResult)> report, std::string address) -> Task<> {
                co_await Scheduler::NextFrame();  // later, as a transfer would end
                report(FetchResult{false, {}, "connection reset while fetching " + address, false});
            }(std::move(done), url).Forget();
            return;
        }
        HttpContentFetcher::Main().Fetch(url, limits, std::move(done));
    }
    int catalogFetches = 0, bundleFetches = 0, failures = 0;
};

class BootScreensTest : public ::testing::Test {
protected:
    BootScreensTest() {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        PrefsStore::SetMain(&prefs);
        SceneManager::SetMain(&scenes);
        AssetDelivery::Options options;
        options.localContent = Content::DefaultRoot();
        options.cacheFolder = folder / "cache";
        delivery = std::make_unique<AssetDelivery>(options);
        AssetDelivery::SetMain(delivery.get());
        tweens = TweenRunner::Main().AttachTo(scheduler);
        Content::Main().InstallSceneSource(scenes);
        OpenPictureWindow();
        loop.SetFixedDelta(1.0 / 30);
        loop.Start("Boot");
        screens = BootScreens::Find(scenes);
        loading = scenes.FindObjectOfType<UIBootLoading>(true);
        errorView = scenes.FindObjectOfType<UIErrorView>(true);
        consent = scenes.FindObjectOfType<UIUserDataConsentCollection>(true);
        loading->OnStatusShownEvent()
            .Subscribe([this](const std::string& key) {
                shownKeys.push_back(key);
                shownFills.push_back(loading->BarFill());
            })
            .AddTo(*loading);
    }
    ~BootScreensTest() override {
        StopAsTheGameDoes();
        scenes.UnloadAll();
        AssetManagementFacade::Instance().Deinitialize();
        tweens.Dispose();
        TweenRunner::Main().KillAll();
        AssetDelivery::SetMain(nullptr);
        SceneManager::SetMain(nullptr);
        PrefsStore::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
        device.reset();
        window.reset();
    }

    /// With ORVO_PICTURES set, the screens are drawn in an offscreen window of ORVO_PICTURES_SIZE (1280x720
    /// unless given) and Picture saves them there; otherwise nothing is drawn.
    void OpenPictureWindow() {
        if (std::getenv("ORVO_PICTURES") == nullptr)
            return;
        WindowOptions options = orvo::testing::OffscreenWindowOptions();
        if (const char* size = std::getenv("ORVO_PICTURES_SIZE"))
            std::sscanf(size, "%dx%d", &options.width, &options.height);
        window = std::make_unique<Window>(options);
        window->Attach(pump);
        device = std::make_unique<GraphicsDevice>();
        device->SetScreenSize(window->DrawableSize());
    }
    void Picture(const std::string& name) {
        if (!device)
            return;
        RenderScene(*device);
        for (Canvas* canvas : Canvas::Active())
            CanvasDrawing::Draw(*canvas, *device);
        const glm::ivec2 size = window->DrawableSize();
        device->ReadPixels().SavePng(std::filesystem::path(std::getenv("ORVO_PICTURES")) /
                                     (name + "-" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png"));
        window->Swap();
    }

    void MakeBoot(std::function<Task<EnvLoadResult>(std::optional<std::string>)> environments = {},
                  std::shared_ptr<IMetagameSessionFactory> sessions = {}) {
        BootServices services = screens.Services(*frontEnd);
        services.useCommandLine = false;
        services.appVersion = "1.4.2";
        OfflineSessionOptions offline;
        offline.savePath = (folder / "OfflineSave.dat").string();
        services.sessions =
            sessions ? std::move(sessions) : std::make_shared<MetagameSessionFactory>(offline);
        services.loadEnvironments = environments ? std::move(environments) : &EnvironmentLoader::OfflineOnly;
        boot = std::make_unique<Boot>(std::move(services));
        boot->Start();
    }

    /// The meta-game server of orvo-services on loopback, and boot's way to it.
    void StartServicesAndBootOnline() {
        server = StartLoopbackServices(folder.Path() / "server", port);
        MakeBoot(LoopbackEnvironments(&port),
                 std::make_shared<MetagameSessionFactory>(OfflineSessionOptions{},
                                                          LoopbackOnlineOptions(folder.Path())));
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (server)
                HttpTransport::Main().WaitForActivity(1);
            if (HttpContentFetcher::Main().InFlight() > 0)
                HttpContentFetcher::Main().WaitForActivity(2);
            std::this_thread::sleep_for(std::chrono::microseconds(300));  // the save's file work
            loop.RunFrame();
        }
    }
    /// What the game does at quit: every scene but "Boot" unloads, then the boot and its session go.
    void StopAsTheGameDoes() {
        for (Scene* scene : scenes.Scenes())
            if (!scene->IsPersistent() && scene->GetName() != UIBootFrontEnd::kBootScene)
                scenes.UnloadScene(*scene);
        Frames(1);
        boot.reset();
        Frames(2);
        frontEnd = std::make_unique<UIBootFrontEnd>(scenes);  // the next start is a new game's
    }
    bool RunUntil(const std::function<bool()>& done, int frames = 900) {
        for (int i = 0; i < frames && !done(); ++i)
            Frames(1);
        return done();
    }
    /// The named panel of the user-interface manager, when it is showing.
    UIPanel* Showing(const std::string& name) const {
        Ref<UIManager> manager = UIManager::Instance();
        UIPanel* panel = manager ? manager->FindCachedPanel(name) : nullptr;
        return panel != nullptr && panel->GetSceneObject().IsActiveInHierarchy() ? panel : nullptr;
    }
    static std::string Text(SceneObject& root, const std::string& path) {
        SceneObject* object = root.FindChild(path);
        Label* label = object != nullptr ? object->GetComponent<Label>() : nullptr;
        return label != nullptr ? label->Text() : "<no label at " + path + ">";
    }

    orvo::testing::TempFolder folder;
    PrefsStore prefs{folder / "prefs.json"};
    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager scenes;
    EngineLoop loop{scenes, clock, scheduler};
    std::unique_ptr<AssetDelivery> delivery;
    EventPump pump;
    std::unique_ptr<Window> window;
    std::unique_ptr<GraphicsDevice> device;
    Disposable tweens;
    BootScreens screens;
    std::unique_ptr<UIBootFrontEnd> frontEnd = std::make_unique<UIBootFrontEnd>(scenes);  // a game's own
    UIBootLoading* loading = nullptr;
    UIErrorView* errorView = nullptr;
    UIUserDataConsentCollection* consent = nullptr;
    std::vector<std::string> shownKeys;
    std::vector<float> shownFills;
    std::unique_ptr<ServicesServer> server;
    int port = 0;
    std::unique_ptr<Boot> boot;
};

TEST_F(BootScreensTest, AFirstStartGoesThroughTheWelcomeToHomeAndARebootOrSecondStartGoesStraightThere) {
    MakeBoot();
    ASSERT_TRUE(RunUntil([&] { return Showing("UIBootWelcomeScreen") != nullptr || errorView->IsShown(); }));
    ASSERT_FALSE(errorView->IsShown()) << Text(errorView->GetSceneObject(), "Panel/Body");
    // The bar stepped through the offline keys in order, each at its share.
    // The first start of this version warms the effects up after the rest: the bar shows it at 90%.
    EXPECT_EQ(shownKeys, (std::vector<std::string>{"Boot/FindingEnvs", "Boot/BootOffline", "Boot/AllDone",
                                                   "Boot/PreparingShaders"}));
    EXPECT_EQ(shownFills, (std::vector<float>{0.15f, 0.5f, 1.0f, 0.9f}));
    EXPECT_EQ(Text(loading->GetSceneObject(), "LoadingSpace/Bar/Count"), "90%");
    RunUntil([&] { return !loading->GetSceneObject().IsActiveSelf(); }, 60);
    Frames(30);
    EXPECT_NE(Showing("UIContentUpdateAndFTUECheck"), nullptr) << "the welcome opens over the first screen";
    EXPECT_FALSE(loading->GetSceneObject().IsActiveSelf()) << "the loading screen fades out";

    // A reboot while the welcome shows: the old screens go with the old session, and the welcome comes back.
    boot->RebootSession(false);
    ASSERT_TRUE(RunUntil([&] {
        return (boot->SessionsBuilt() == 2 && Showing("UIBootWelcomeScreen") != nullptr) ||
               errorView->IsShown();
    }));
    EXPECT_FALSE(errorView->IsShown());
    auto* welcome = dynamic_cast<UIBootWelcomeScreen*>(Showing("UIBootWelcomeScreen"));
    ASSERT_NE(welcome, nullptr);
    ASSERT_TRUE(UIClickWiring::Click(*welcome->_continueButton));
    // A new player goes into the tutorial match. This one has the tutorial marked finished, as its skip does:
    // the match, with no step left to play, ends (or the player leaves it) and home follows.
    ASSERT_TRUE(RunUntil([&] { return Showing("UIPlayingFieldFTUE") != nullptr || errorView->IsShown(); }));
    ASSERT_FALSE(errorView->IsShown()) << Text(errorView->GetSceneObject(), "Panel/Body");
    UIManager::Instance()->DataModel()->Ops().SkipToFinishFTUE();
    int waited = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (++waited == 120)
            if (Scene* scene = scenes.GetScene("Multiplayer"))
                for (const auto& root : scene->RootObjects())
                    if (auto* launcher = root->GetComponent<WindowGameplayLauncher>())
                        if (WindowMatch* match = launcher->CurrentMatch())
                            match->Match().RequestQuit();
        return Showing("UIHomeScreen") != nullptr || errorView->IsShown();
    }));
    EXPECT_EQ(Showing("UIContentUpdateAndFTUECheck"), nullptr);
    EXPECT_EQ(Showing("UIContentUpdate"), nullptr);

    // A reboot tears the session and the user interface down and ends on home again, without the welcome.
    int welcomes = 0;
    boot->RebootSession(false);
    ASSERT_TRUE(RunUntil([&] {
        welcomes += Showing("UIBootWelcomeScreen") != nullptr;
        return (boot->State() == BootState::Running && Showing("UIHomeScreen") != nullptr) ||
               errorView->IsShown();
    }));
    EXPECT_FALSE(errorView->IsShown());
    EXPECT_EQ(boot->SessionsBuilt(), 3);
    EXPECT_EQ(welcomes, 0);

    // The next start over the same save and preferences goes straight home too. The game stops as it
    // does at quit: the user interface (whose screens read the session's model) first, then the boot.
    StopAsTheGameDoes();
    MakeBoot();
    ASSERT_TRUE(RunUntil([&] {
        welcomes += Showing("UIBootWelcomeScreen") != nullptr;
        return Showing("UIHomeScreen") != nullptr || errorView->IsShown();
    }));
    EXPECT_FALSE(errorView->IsShown());
    EXPECT_EQ(welcomes, 0);
}

TEST_F(BootScreensTest, SettingsSavedInOneStartApplyToTheScreensAndTheMatchControlsOfTheNext) {
    MakeBoot();
    ASSERT_TRUE(RunUntil([&] { return Showing("UIBootWelcomeScreen") != nullptr || errorView->IsShown(); }));
    ASSERT_FALSE(errorView->IsShown());
    Ref<LocalGameSettingsManager> settings = LocalGameSettingsManager::Instance();
    ASSERT_TRUE(settings && settings->IsInitialized()) << "boot set the shared settings up";
    EXPECT_EQ(Text(Showing("UIBootWelcomeScreen")->GetSceneObject(), "Window/Header"), "Welcome to Orvo");
    // What the settings screens store: German, the pass button moved, vibration off.
    settings->SetSelectedLanguage("de");
    settings->SetSwitchPassBtnPosition({-321, 123});
    settings->SetHapticsIsOn(false);
    ASSERT_TRUE(prefs.Save());

    // A new start of the game, whose process knows only the stored preferences.
    StopAsTheGameDoes();
    LocalizationSystem::Main().SetSelectedLocale("en");
    PrefsStore reread(folder / "prefs.json");
    PrefsStore::SetMain(&reread);
    struct BackToTheFixturesStore {
        PrefsStore* store;
        ~BackToTheFixturesStore() { PrefsStore::SetMain(store); }
    } restore{&prefs};
    MakeBoot();
    ASSERT_TRUE(RunUntil([&] { return Showing("UIBootWelcomeScreen") != nullptr || errorView->IsShown(); }));
    ASSERT_FALSE(errorView->IsShown());
    EXPECT_EQ(LocalizationSystem::Main().SelectedLocale().code, "de");
    EXPECT_EQ(Text(Showing("UIBootWelcomeScreen")->GetSceneObject(), "Window/Header"), "Willkommen bei Orvo");
    settings = LocalGameSettingsManager::Instance();
    ASSERT_TRUE(settings && settings->IsInitialized());
    EXPECT_FALSE(settings->HapticsIsOn());
    // The match's on-screen controls take the stored layout.
    std::optional<TouchButtonLayout> layout = TouchButtonLayout::FromSettings();
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->switchPass, glm::vec2(-321, 123));
    StopAsTheGameDoes();
    LocalizationSystem::Main().SetSelectedLocale("en");
}

TEST_F(BootScreensTest, ANewPlayersFirstStartPlaysTheWholeTutorialMatchByKeysAndMouseAndEndsHomeWithTheMetaTutorial) {
    // The platform's events reach the devices as in the game: a person's keys and mouse, injected.
    EventPump pump;
    InputSystem input(pump);
    const Disposable pumping = loop.AddFrameStartHook([&] { pump.PumpEvents(); });
    MakeBoot();
    ASSERT_TRUE(RunUntil([&] { return Showing("UIBootWelcomeScreen") != nullptr || errorView->IsShown(); }));
    ASSERT_FALSE(errorView->IsShown()) << Text(errorView->GetSceneObject(), "Panel/Body");
    auto* welcome = dynamic_cast<UIBootWelcomeScreen*>(Showing("UIBootWelcomeScreen"));
    ASSERT_NE(welcome, nullptr);
    ASSERT_TRUE(UIClickWiring::Click(*welcome->_continueButton));
    // The first screen sends the new player into the tutorial match.
    ASSERT_TRUE(RunUntil([&] {
        return (Showing("UIPlayingFieldFTUE") != nullptr && ftue::TutorialMatchRuntime::Current() != nullptr) ||
               errorView->IsShown();
    }));
    ASSERT_FALSE(errorView->IsShown()) << Text(errorView->GetSceneObject(), "Panel/Body");

    testing::TutorialPlayer person([this] { Frames(1); });
    int frame = 0;
    const bool home = RunUntil(
        [&] {
            person.Decide(++frame);
            if (std::getenv("ORVO_TUTORIAL_TRACE") != nullptr && frame % 150 == 0)
                testing::TutorialPlayer::Trace(frame);
            return Showing("UIHomeScreen") != nullptr || errorView->IsShown();
        },
        30 * 60 * 12);
    person.ReleaseAll();
    IDataModel* model = UIManager::Instance()->DataModel();
    ASSERT_NE(model, nullptr);
    std::vector<std::string> recorded;
    for (const auto& step : model->Current()->GetUserData().UserFTUEData.FTUEProgress)
        if (step.ID.rfind("skipFtueTask_", 0) != 0)
            recorded.push_back(step.ID);
    ASSERT_TRUE(home) << "recorded: " << ::testing::PrintToString(recorded);
    ASSERT_FALSE(errorView->IsShown()) << Text(errorView->GetSceneObject(), "Panel/Body");
    EXPECT_EQ(recorded, (std::vector<std::string>{"ftue_movement", "ftue_passing", "ftue_tackling", "ftue_shooting"}));
    EXPECT_FALSE(model->Current()->GetNextFTUEStep().has_value()) << "the tutorial counts as finished";
    EXPECT_EQ(ftue::TutorialMatchRuntime::Current(), nullptr) << "the tutorial match is gone";
    // Home, with the meta tutorial's first step over it.
    ASSERT_TRUE(RunUntil([&] {
        auto* overlay = dynamic_cast<UIMetaFTUEOverlay*>(Showing("UIMetaFTUEOverlay"));
        return overlay != nullptr && overlay->CurrentStep() != nullptr;
    }, 30 * 10));
    EXPECT_EQ(dynamic_cast<UIMetaFTUEOverlay*>(Showing("UIMetaFTUEOverlay"))->CurrentStep()->StepId, "Meta_Home");
}

TEST_F(BootScreensTest, AnEnvironmentThatNeverAnswersShowsTheConnectionScreenWhoseButtonRetries) {
    int loads = 0;
    std::vector<std::shared_ptr<TaskCompletionSource<EnvLoadResult>>> unanswered;
    MakeBoot([&](std::optional<std::string>) -> Task<EnvLoadResult> {
        ++loads;
        unanswered.push_back(std::make_shared<TaskCompletionSource<EnvLoadResult>>());
        return unanswered.back()->GetTask();  // no answer, ever
    });
    ASSERT_TRUE(RunUntil([&] { return errorView->IsShown(); }, 400));  // 10 s of frames and a little
    EXPECT_EQ(loads, 1);
    BootLocalizationNaive texts;
    EXPECT_EQ(Text(errorView->GetSceneObject(), "Panel/Body"), texts.GetString("ErrorMessage/Connection"));
    EXPECT_EQ(Text(errorView->GetSceneObject(), "Panel/Button/Label"),
              texts.GetString("ErrorMessage/ConnectionButton"));
    Frames(30);
    EXPECT_EQ(loads, 1) << "no retry without the button";
    ASSERT_TRUE(UIClickWiring::Click(*errorView->_button));
    EXPECT_FALSE(errorView->IsShown());
    EXPECT_TRUE(RunUntil([&] { return loads == 2; }, 10));
    for (auto& load : unanswered)  // the late answers end the loads, which nobody waits for any more
        load->TrySetCanceled();
    Frames(2);
}

TEST_F(BootScreensTest, TheConsentRecordedIsWhatTheTogglesShowWhenThePlayerAnswers) {
    BootLocalizationNaive texts;
    screens.consent->SetLocalization(texts);
    struct Case {
        bool accept;
        bool advertising, personalised, storage;
        DataCollectionPopupResults expected;
    };
    const std::vector<Case> cases = {
        {true, true, true, true, {false, true, true, true, true}},
        {true, true, false, true, {false, true, true, false, true}},
        {false, true, true, true, {false, true, false, false, false}},
    };
    for (const Case& c : cases) {
        Task<DataCollectionPopupResults> answer = screens.consent->Show();
        EXPECT_TRUE(consent->GetSceneObject().IsActiveSelf());
        EXPECT_EQ(Text(consent->GetSceneObject(), "Window/Header"),
                  texts.GetString("DataConsent/DataConsent_Header"));
        consent->_advertisingUseToggle->SetIsOn(c.advertising);
        consent->_adPersonalizationToggle->SetIsOn(c.personalised);
        consent->_adStorageToggle->SetIsOn(c.storage);
        UIClickWiring::Click(c.accept ? *consent->_acceptButton : *consent->_rejectButton);
        UIClickWiring::Click(*consent->_acceptButton);  // a second tap changes nothing
        ASSERT_TRUE(answer.IsCompleted());
        EXPECT_EQ(answer.Result(), c.expected);
        EXPECT_FALSE(consent->GetSceneObject().IsActiveSelf());
    }
}

TEST_F(BootScreensTest, AnOnlineFirstStartAsksForConsentAndRecordsWhatTheTogglesShow) {
    StartServicesAndBootOnline();
    ASSERT_TRUE(
        RunUntil([&] { return consent->GetSceneObject().IsActiveSelf() || errorView->IsShown(); }, 3000));
    ASSERT_FALSE(errorView->IsShown()) << Text(errorView->GetSceneObject(), "Panel/Body");
    consent->_adPersonalizationToggle->SetIsOn(false);
    ASSERT_TRUE(UIClickWiring::Click(*consent->_acceptButton));
    ASSERT_TRUE(
        RunUntil([&] { return Showing("UIBootWelcomeScreen") != nullptr || errorView->IsShown(); }, 3000));
    ASSERT_FALSE(errorView->IsShown()) << Text(errorView->GetSceneObject(), "Panel/Body");
    EXPECT_EQ(boot->Options()->Environment.Name, "Local");
    const std::optional<DataCollectionData>& recorded =
        boot->DataModel()->Current()->GetUserData().DataCollectionData;
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(*recorded, (DataCollectionData{true, true, true, false, true}));
}

TEST_F(BootScreensTest, AContentUpdateFromTheServicesStorageShowsItsProgressRetriesAFailedAttemptAndEndsHome) {
    // The storage of orvo-services serves content this player lacks: four new templates in a remote catalog.
    const std::filesystem::path storage = folder.Path() / "storage";
    for (int i = 1; i <= 4; ++i) {
        std::filesystem::create_directories(storage / "templates/update");
        std::ofstream(storage / ("templates/update/UpdateBanner" + std::to_string(i) + ".yaml"))
            << "# " << std::string(48 * 1024, 'x') << "\nname: UpdateBanner" << i << "\n";
    }
    const char* source = std::getenv("ORVO_SOURCE");
    const std::string catalog = "python3 " + std::string(source ? source : ".") +
                                "/tools/content_catalog.py --content '" + storage.string() + "' --id remote";
    ASSERT_EQ(std::system(catalog.c_str()), 0) << catalog;
    server = StartLoopbackServices(folder.Path() / "server", port, storage);
    // The player's content platform reads its remote catalog from that storage, through a connection that
    // drops the first bundle once.
    FirstBundleFails fetcher;
    AssetDelivery::Options options;
    options.localContent = Content::DefaultRoot();
    options.cacheFolder = folder / "cache";
    options.remoteCatalogUrl = server->Url("/content/catalog.json");
    AssetDelivery::SetMain(nullptr);
    delivery = std::make_unique<AssetDelivery>(options);
    delivery->SetFetcher(&fetcher);
    AssetDelivery::SetMain(delivery.get());
    IAssetManagementFacade& assets = AssetManagementFacade::Instance();
    std::vector<float> progress;
    std::vector<OperationStatus> completions;
    Disposable onProgress =
        assets.OnAddressableDownloadProgressStatusUpdate().Subscribe([&](const DownloadStatus& status) {
            progress.push_back(status.Percent);
        });
    Disposable onDone = assets.OnAddressableDownloadCompleted().Subscribe(
        [&](OperationStatus status, const std::string&) { completions.push_back(status); });

    MakeBoot(LoopbackEnvironments(&port),
             std::make_shared<MetagameSessionFactory>(OfflineSessionOptions{}, LoopbackOnlineOptions(folder.Path())));
    ASSERT_TRUE(RunUntil([&] { return consent->GetSceneObject().IsActiveSelf() || errorView->IsShown(); }, 3000));
    ASSERT_TRUE(UIClickWiring::Click(*consent->_acceptButton));
    ASSERT_TRUE(
        RunUntil([&] { return Showing("UIBootWelcomeScreen") != nullptr || errorView->IsShown(); }, 3000));
    ASSERT_FALSE(errorView->IsShown()) << Text(errorView->GetSceneObject(), "Panel/Body");
    EXPECT_EQ(boot->Options()->Environment.StorageBaseUrl + "catalog.json", options.remoteCatalogUrl)
        << "the storage the environment list names";
    // A player past the tutorial (as its skip button leaves one): the first screen goes to the update.
    boot->DataModel()->Ops().SkipToFinishFTUE();
    boot->DataModel()->Ops().SkipToFinishMetaFTUE();
    auto* welcome = dynamic_cast<UIBootWelcomeScreen*>(Showing("UIBootWelcomeScreen"));
    ASSERT_TRUE(UIClickWiring::Click(*welcome->_continueButton));

    std::vector<int> statuses;  // what the update screen's message said, in order, without repeats
    std::vector<float> fills;   // its bar while it downloaded
    ASSERT_TRUE(RunUntil(
        [&] {
            if (auto* update = dynamic_cast<UIContentUpdate*>(Showing("UIContentUpdate"))) {
                if (statuses.empty() || statuses.back() != update->ShownStatus())
                    statuses.push_back(update->ShownStatus());
                const float fill = update->_loadingBar->_imgBarFill->fillAmount;
                if (update->ShownStatus() == static_cast<int>(ContentUpdateStatus::DownloadProgressStatusUpdate) &&
                    (fills.empty() || fills.back() != fill)) {
                    fills.push_back(fill);
                    if (fills.size() == 2)
                        Picture("boot-update-bar");
                }
            }
            return Showing("UIHomeScreen") != nullptr || errorView->IsShown();
        },
        3000))
        << [&] {
               std::string seen;
               for (const char* name : {"UIContentUpdateAndFTUECheck", "UIContentUpdate", "UIBootWelcomeScreen",
                                        "UIFTUELoading"})
                   if (auto* panel = dynamic_cast<UIStatusScreenPanel*>(Showing(name)))
                       seen += std::string(name) + " status " + std::to_string(panel->ShownStatus()) + "; ";
                   else if (Showing(name))
                       seen += std::string(name) + "; ";
               for (int status : statuses)
                   seen += std::to_string(status) + " ";
               return seen;
           }();
    ASSERT_FALSE(errorView->IsShown()) << Text(errorView->GetSceneObject(), "Panel/Body");
    EXPECT_EQ(fetcher.failures, 1);
    EXPECT_EQ(completions, (std::vector<OperationStatus>{OperationStatus::Failed, OperationStatus::Succeeded}))
        << "the failed attempt is reported as failed, and retried at once";
    EXPECT_EQ(fetcher.bundleFetches, 5) << "the dropped bundle, then all four";
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin() + (progress.size() > 4 ? 1 : 0), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 0.75f) << "three of four bundles in; the fourth completes it";
    ASSERT_GE(fills.size(), 2u) << "the bar moved while the bundles arrived";
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    const auto saw = [&](ContentUpdateStatus status) {
        return std::find(statuses.begin(), statuses.end(), static_cast<int>(status)) != statuses.end();
    };
    EXPECT_TRUE(saw(ContentUpdateStatus::UpdatingContent));
    EXPECT_TRUE(saw(ContentUpdateStatus::DownloadProgressStatusUpdate));
    EXPECT_FALSE(saw(ContentUpdateStatus::UpdateFailed)) << "one failure is retried without the player";
    auto* update = dynamic_cast<UIContentUpdate*>(UIManager::Instance()->FindCachedPanel("UIContentUpdate"));
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->ShownStatus(), static_cast<int>(ContentUpdateStatus::UpdateComplete)) << "its last word";
    // The downloaded template loads from the player's cache.
    Task<std::shared_ptr<SceneObject>> banner = assets.LoadAsset<SceneObject>("UpdateBanner3");
    ASSERT_TRUE(RunUntil([&] { return banner.IsCompleted(); }, 60));
    ASSERT_NE(banner.Result(), nullptr);
    EXPECT_EQ(banner.Result()->GetName(), "UpdateBanner3");
    assets.UnloadAsset("UpdateBanner3");
}

TEST_F(BootScreensTest, AForcedUpdateFromTheServicesKeepsItsScreenAndEveryPressOpensTheAddressWithoutRetrying) {
    server = StartLoopbackServices(folder.Path() / "server", port, {}, "https://orvo.example/update/[Platform]");
    int loads = 0;
    std::vector<std::string> opened;
    const auto environments = LoopbackEnvironments(&port);
    BootServices services = screens.Services(*frontEnd);
    services.useCommandLine = false;
    services.loadEnvironments = [&](std::optional<std::string> forced) {
        ++loads;
        return environments(std::move(forced));
    };
    services.openUrl = [&](const std::string& address) {
        opened.push_back(address);
        return true;
    };
    boot = std::make_unique<Boot>(std::move(services));
    boot->Start();
    ASSERT_TRUE(RunUntil([&] { return errorView->IsShown(); }, 600));
    EXPECT_EQ(loads, 1);
    for (int press = 1; press <= 3; ++press) {
        ASSERT_TRUE(UIClickWiring::Click(*errorView->_button));
        Frames(60);
        EXPECT_EQ(static_cast<int>(opened.size()), press);
        EXPECT_TRUE(errorView->IsShown()) << "the forced-update screen stays";
    }
    EXPECT_EQ(loads, 1) << "a forced update never retries";
    EXPECT_EQ(opened.back().rfind("https://orvo.example/update/", 0), 0u) << opened.back();
    EXPECT_EQ(boot->State(), BootState::ChoosingEnvironment);
}

TEST_F(BootScreensTest, QuittingWhileTheLoadingScreenShowsLeavesItReadingNothingOfTheBootThatWent) {
    MakeBoot();
    ASSERT_TRUE(RunUntil([&] { return !shownKeys.empty(); }));
    ASSERT_TRUE(loading->IsShowing());
    StopAsTheGameDoes();  // the boot, its texts among them, goes; the boot scene and its screen stay
    EXPECT_FALSE(loading->IsShowing());
    Frames(static_cast<int>(5 * 30));  // past the next hint, which would read the texts that went
    EXPECT_FALSE(loading->GetSceneObject().IsActiveSelf());
}

TEST_F(BootScreensTest, ThePickerOffersTheListOrOnlyOfflineWithItsHintAndAnswersItsFirstPress) {
    // On the boot scene's canvas, as the boot scene would hold it.
    Ref<SceneObject> object =
        Content::Main().Instantiate("ui/boot/UIBootModeSelection", loading->GetSceneObject().Parent(), &scenes);
    auto* picker = object->GetComponent<UIBootModeSelection>();
    ASSERT_NE(picker, nullptr);
    BootModeSelection selection(*picker);
    Task<BootOptions> offline = selection.Show(nullptr);
    EXPECT_EQ(picker->_dropdown->options.size(), 1u);
    EXPECT_EQ(picker->_dropdown->options[0].text, "Offline");
    EXPECT_NE(picker->_subtitle->Text().find("Your device is probably offline"), std::string::npos);
    picker->PressStart();
    picker->PressStart();  // a later press changes nothing
    ASSERT_TRUE(offline.IsCompleted());
    EXPECT_EQ(offline.Result().Environment.Name, "Offline");
    EXPECT_FALSE(offline.Result().WithNewSave);
    EXPECT_FALSE(object->IsActiveSelf());

    const EnvironmentConfig config({EnvSettings{"Live", "https://a", "https://b", "", {}},
                                    EnvSettings{"Staging", "https://c", "https://d", "", {}},
                                    EnvSettings{"Staging", "https://e", "https://f", "", {}}});
    Task<BootOptions> chosen = selection.Show(&config);
    Frames(2);
    EXPECT_FALSE(chosen.IsCompleted()) << "the picker's first frames answer nothing before a press";
    Picture("boot-mode-selection");
    EXPECT_EQ(picker->_dropdown->options.size(), 3u);
    EXPECT_EQ(picker->_subtitle->Text(), "");
    picker->_dropdown->SetValue(2);
    picker->_toggleNewGame->SetIsOn(true);
    picker->PressStart();
    ASSERT_TRUE(chosen.IsCompleted());
    EXPECT_EQ(chosen.Result().Environment.BaseUrl, "https://c") << "the first of the chosen name";
    EXPECT_TRUE(chosen.Result().WithNewSave);
}

TEST_F(BootScreensTest, HintsRotateThroughAllFifteenBeforeAnyRepeats) {
    BootLocalizationNaive texts;
    screens.loading->SetLocalization(texts);
    Subject<std::string> status;
    screens.loading->ShowLoading(status.AsObservable());
    const std::string first = Text(loading->GetSceneObject(), "Content/Hint");
    EXPECT_NE(first, " ") << "the first hint shows at once";
    Frames(static_cast<int>(3.8 * 30));
    EXPECT_EQ(Text(loading->GetSceneObject(), "Content/Hint"), first);
    Frames(static_cast<int>(0.4 * 30));
    EXPECT_NE(Text(loading->GetSceneObject(), "Content/Hint"), first) << "the next after the interval";
    std::vector<std::string> hints{Text(loading->GetSceneObject(), "Content/Hint")};
    for (int i = 0; i < 29; ++i) {
        loading->UpdateMessage();
        hints.push_back(Text(loading->GetSceneObject(), "Content/Hint"));
    }
    // The second hint shown began a round of 15: every hint once, then a new round.
    const std::set<std::string> round(hints.begin() + 0, hints.begin() + 14);
    const std::set<std::string> next(hints.begin() + 14, hints.begin() + 29);
    EXPECT_EQ(round.size() + 1, 15u);
    EXPECT_EQ(next.size(), 15u);
    // A key outside the table changes only the status line.
    status.OnNext("Boot/LoggingIn");
    status.OnNext("Boot/InitConfigs");
    EXPECT_FLOAT_EQ(loading->BarFill(), 0.6f);
    EXPECT_EQ(Text(loading->GetSceneObject(), "LoadingSpace/Status"), texts.GetString("Boot/InitConfigs"));
    EXPECT_EQ(Text(loading->GetSceneObject(), "LoadingSpace/Bar/Count"), "60%");
}

}  // namespace
}  // namespace orvo::test
