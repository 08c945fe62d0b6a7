// The boot through the real screens: the boot scene's loading screen, consent popup and error view, the shared
// scene's user interface with the shipped panel templates from the built content, and the real offline
// session over a save in a private folder. Shared by the boot screens' test files.
#pragma once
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


/// Fails the first transfer of a bundle (not of the catalog) as a dropped connection would; every other
/// transfer goes to the real HTTP client.
class FirstBundleFails final : public ContentFetcher {
public:
    void Fetch(const std::string& url, const FetchLimits& limits,
               std::function<void(FetchResult)> done) override {
        const bool catalog = url.find("catalog.") != std::string::npos;
        // Counted before the failure is decided, so the failed attempt is included in
        // bundleFetches.
        ++(catalog ? catalogFetches : bundleFetches);
        if (!catalog && failures == 0) {
            ++failures;
            // The lambda has no captures on purpose: its parameters are copied into the coroutine
            // and survive the wait, whereas captures would be lost with the temporary lambda. The
            // address is a string of its own for the same reason, as the caller's reference may be
            // gone by the next frame.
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

// Starts the Boot scene in the constructor and shuts it down in the destructor, but leaves
// starting the boot to MakeBoot or StartServicesAndBootOnline. Time moves only through Frames, so
// a test alternates between stepping frames and looking at screens.
class BootScreensTest : public ::testing::Test {
protected:
    // The order matters: the process-wide clock, scheduler, preferences, scene manager and asset
    // delivery are set first, then the scene source is installed, and only then can the loop start
    // the Boot scene. The screens are looked up after that, because they come from the scene.
    BootScreensTest() {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        PrefsStore::SetMain(&prefs);
        SceneManager::SetMain(&scenes);
        AssetDelivery::Options options;
        options.localContent = Content::DefaultRoot();
        // The cache lives in the test's own folder, so bundles from one test cannot satisfy
        // another.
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
        // Key and bar fill are recorded together, so the same index in both lists refers to one
        // status. The subscription is tied to the loading screen's lifetime.
        loading->OnStatusShownEvent()
            .Subscribe([this](const std::string& key) {
                shownKeys.push_back(key);
                shownFills.push_back(loading->BarFill());
            })
            .AddTo(*loading);
    }
    // Shutting down still runs frames, so it comes first, while clock, scheduler and scenes are in
    // place. The process-wide pointers are cleared here because the members they point to are
    // destroyed right after this body.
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
        // The graphics device was created on top of the window, so it is released before it.
        device.reset();
        window.reset();
    }

    /// With ORVO_PICTURES set, the screens are drawn in an offscreen window of ORVO_PICTURES_SIZE (1280x720
    /// unless given) and Picture saves them there; otherwise nothing is drawn.
    void OpenPictureWindow() {
        if (std::getenv("ORVO_PICTURES") == nullptr)
            return;
        WindowOptions options = orvo::testing::OffscreenWindowOptions();
        // A size such as "800x600" replaces both numbers. Text that does not start with a number
        // leaves the defaults, and "800" alone changes only the width.
        if (const char* size = std::getenv("ORVO_PICTURES_SIZE"))
            std::sscanf(size, "%dx%d", &options.width, &options.height);
        window = std::make_unique<Window>(options);
        window->Attach(pump);
        device = std::make_unique<GraphicsDevice>();
        device->SetScreenSize(window->DrawableSize());
    }
    void Picture(const std::string& name) {
        // The device exists only when pictures were asked for, so tests can call this freely
        // without checking.
        if (!device)
            return;
        RenderScene(*device);
        // Canvases are drawn after the scene so that the interface lies on top of it.
        for (Canvas* canvas : Canvas::Active())
            CanvasDrawing::Draw(*canvas, *device);
        const glm::ivec2 size = window->DrawableSize();
        // The pixels are read before the swap, since the back buffer's content is not dependable
        // afterwards. The size goes into the name, so "Welcome" at 1280 by 720 is saved as
        // Welcome-1280x720.png.
        device->ReadPixels().SavePng(std::filesystem::path(std::getenv("ORVO_PICTURES")) /
                                     (name + "-" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png"));
        window->Swap();
    }

    // With no arguments this is an offline boot over a save in the test's folder; either argument
    // can be replaced alone. It only starts the boot, and frames must be run for it to progress.
    // To start again, call StopAsTheGameDoes first, because the new Boot is constructed before the
    // assignment destroys an old one.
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
        // The port is passed by address, so the variable must outlive the boot; it is a member
        // declared before it.
        MakeBoot(LoopbackEnvironments(&port),
                 std::make_shared<MetagameSessionFactory>(OfflineSessionOptions{},
                                                          LoopbackOnlineOptions(folder.Path())));
    }

    // The game clock is virtual and can outrun real transfers and file work, so each frame first
    // gives those some real time. The waits apply only with a server running or a download in
    // flight, which keeps offline tests quick.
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
        // Persistent scenes and the Boot scene stay loaded, so a test can start a second boot on
        // the same screens.
        for (Scene* scene : scenes.Scenes())
            if (!scene->IsPersistent() && scene->GetName() != UIBootFrontEnd::kBootScene)
                scenes.UnloadScene(*scene);
        Frames(1);
        // The boot was given a reference to the front end, so it must be gone before the front end
        // is replaced below. The frames between let work left over from each step run.
        boot.reset();
        Frames(2);
        frontEnd = std::make_unique<UIBootFrontEnd>(scenes);  // the next start is a new game's
    }
    // The condition is tested before each frame, so one that already holds costs no frames. The
    // default of 900 frames is 30 seconds of game time at the fixed step.
    bool RunUntil(const std::function<bool()>& done, int frames = 900) {
        for (int i = 0; i < frames && !done(); ++i)
            Frames(1);
        return done();
    }
    /// The named panel of the user-interface manager, when it is showing.
    UIPanel* Showing(const std::string& name) const {
        Ref<UIManager> manager = UIManager::Instance();
        UIPanel* panel = manager ? manager->FindCachedPanel(name) : nullptr;
        // The manager keeps panels that are hidden, so being found is not enough; the panel must
        // also be active along with its parents.
        return panel != nullptr && panel->GetSceneObject().IsActiveInHierarchy() ? panel : nullptr;
    }
    static std::string Text(SceneObject& root, const std::string& path) {
        SceneObject* object = root.FindChild(path);
        Label* label = object != nullptr ? object->GetComponent<Label>() : nullptr;
        // A missing object or label gives a text naming the path instead of a crash, so a failed
        // comparison shows what was looked for.
        return label != nullptr ? label->Text() : "<no label at " + path + ">";
    }

    // Members are built in this order and destroyed in reverse: the folder comes before the
    // preferences stored in it, and the clock, scheduler and scenes before the loop that refers to
    // them.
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
    // Null for an offline test, which is also how Frames decides whether to wait for the
    // transport.
    std::unique_ptr<ServicesServer> server;
    int port = 0;
    // Declared last so that it would be destroyed before the front end, server and port that it
    // may refer to.
    std::unique_ptr<Boot> boot;
};

}  // namespace orvo::test
