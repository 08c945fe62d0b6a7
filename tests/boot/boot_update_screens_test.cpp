// The boot's content updates, forced updates, the environment picker and the loading screen's hints through the
// real screens (the fixture of boot_screens_fixture.h).
#include "boot_screens_fixture.h"

namespace orvo::test {
namespace {

// The order of the set-up matters: the catalog is built before the server that serves it, the
// server gives the port used in the catalog's address, and the delivery is made the main one
// before the boot starts. Then the presses go from consent to welcome to the update screen, and
// the run ends at Home. Frame by frame the test samples what the update screen shows, and checks
// those samples together with the two event streams once Home is up.
TEST_F(BootScreensTest, AContentUpdateFromTheServicesStorageShowsItsProgressRetriesAFailedAttemptAndEndsHome) {
    // The storage of orvo-services serves content this player lacks: four new templates in a remote catalog.
    const std::filesystem::path storage = folder.Path() / "storage";
    // The padding is a YAML comment of 48 KiB, so it gives the file weight and adds nothing to the
    // template. The four files differ by one digit and have the same size, which is why three
    // finished bundles come to exactly 0.75 below.
    for (int i = 1; i <= 4; ++i) {
        std::filesystem::create_directories(storage / "templates/update");
        std::ofstream(storage / ("templates/update/UpdateBanner" + std::to_string(i) + ".yaml"))
            << "# " << std::string(48 * 1024, 'x') << "\nname: UpdateBanner" << i << "\n";
    }
    // getenv returns null for an unset variable, and a std::string must not be built from null,
    // hence the fallback to the working directory.
    const char* source = std::getenv("ORVO_SOURCE");
    const std::string catalog = "python3 " + std::string(source ? source : ".") +
                                "/tools/content_catalog.py --content '" + storage.string() + "' --id remote";
    ASSERT_EQ(std::system(catalog.c_str()), 0) << catalog;
    // Sets `port` to the one the server listens on, so nothing that builds an address from it may
    // come earlier.
    server = StartLoopbackServices(folder.Path() / "server", port, storage);
    // The player's content platform reads its remote catalog from that storage, through a connection that
    // drops the first bundle once.
    FirstBundleFails fetcher;
    AssetDelivery::Options options;
    options.localContent = Content::DefaultRoot();
    options.cacheFolder = folder / "cache";
    options.remoteCatalogUrl = server->Url("/content/catalog.json");
    // The assignment below destroys whatever delivery the member held, so the main pointer is
    // cleared first and cannot point at a destroyed object in between.
    AssetDelivery::SetMain(nullptr);
    delivery = std::make_unique<AssetDelivery>(options);
    delivery->SetFetcher(&fetcher);
    AssetDelivery::SetMain(delivery.get());
    IAssetManagementFacade& assets = AssetManagementFacade::Instance();
    std::vector<float> progress;
    std::vector<OperationStatus> completions;
    // Subscribed before the boot is made, so the first attempt's events are caught too. The
    // vectors are declared before the subscriptions that write into them and are therefore
    // destroyed after them.
    Disposable onProgress =
        assets.OnAddressableDownloadProgressStatusUpdate().Subscribe([&](const DownloadStatus& status) {
            progress.push_back(status.Percent);
        });
    Disposable onDone = assets.OnAddressableDownloadCompleted().Subscribe(
        [&](OperationStatus status, const std::string&) { completions.push_back(status); });

    MakeBoot(LoopbackEnvironments(&port),
             std::make_shared<MetagameSessionFactory>(OfflineSessionOptions{}, LoopbackOnlineOptions(folder.Path())));
    // The wait also ends on the error view, so a failed boot stops the test early instead of
    // running to the limit. The same pattern is used in the waits below, where a check of the
    // error view follows and prints its text.
    ASSERT_TRUE(RunUntil([&] { return consent->GetSceneObject().IsActiveSelf() || errorView->IsShown(); }, 3000));
    ASSERT_TRUE(UIClickWiring::Click(*consent->_acceptButton));
    ASSERT_TRUE(
        RunUntil([&] { return Showing("UIBootWelcomeScreen") != nullptr || errorView->IsShown(); }, 3000));
    ASSERT_FALSE(errorView->IsShown()) << Text(errorView->GetSceneObject(), "Panel/Body");
    // The two parts are joined without a separator, so the environment's storage address has to
    // end in a slash.
    EXPECT_EQ(boot->Options()->Environment.StorageBaseUrl + "catalog.json", options.remoteCatalogUrl)
        << "the storage the environment list names";
    // A player past the tutorial (as its skip button leaves one): the first screen goes to the update.
    boot->DataModel()->Ops().SkipToFinishFTUE();
    boot->DataModel()->Ops().SkipToFinishMetaFTUE();
    auto* welcome = dynamic_cast<UIBootWelcomeScreen*>(Showing("UIBootWelcomeScreen"));
    ASSERT_TRUE(UIClickWiring::Click(*welcome->_continueButton));

    // Filled by the predicate of the wait below, which compares with the last entry only: a
    // message that returns after another one is recorded again.
    std::vector<int> statuses;  // what the update screen's message said, in order, without repeats
    std::vector<float> fills;   // its bar while it downloaded
    // The predicate does the sampling, because the screen's messages pass while frames run and
    // could not be read afterwards.
    ASSERT_TRUE(RunUntil(
        [&] {
            // Casting a null pointer gives null, so this block is passed over whenever another
            // screen is up.
            if (auto* update = dynamic_cast<UIContentUpdate*>(Showing("UIContentUpdate"))) {
                if (statuses.empty() || statuses.back() != update->ShownStatus())
                    statuses.push_back(update->ShownStatus());
                const float fill = update->_loadingBar->_imgBarFill->fillAmount;
                // The fill counts only under the download message, and equal neighbours are
                // merged: samples of 0, 0, 0.25, 0.25 would be kept as 0, 0.25.
                if (update->ShownStatus() == static_cast<int>(ContentUpdateStatus::DownloadProgressStatusUpdate) &&
                    (fills.empty() || fills.back() != fill)) {
                    fills.push_back(fill);
                    // The list grows by one at a time, so its size is 2 just once, and one picture
                    // is taken, at the second distinct fill.
                    if (fills.size() == 2)
                        Picture("boot-update-bar");
                }
            }
            return Showing("UIHomeScreen") != nullptr || errorView->IsShown();
        },
        3000))
        << [&] {
               // A streamed message is evaluated only when the assertion fails, so this lambda
               // runs at that moment and names the screens then showing and the messages seen so
               // far.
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
    // The wait above succeeds for Home and for the error view alike; this tells the two apart.
    ASSERT_FALSE(errorView->IsShown()) << Text(errorView->GetSceneObject(), "Panel/Body");
    EXPECT_EQ(fetcher.failures, 1);
    EXPECT_EQ(completions, (std::vector<OperationStatus>{OperationStatus::Failed, OperationStatus::Succeeded}))
        << "the failed attempt is reported as failed, and retried at once";
    // Four bundles are needed and the first fetch is dropped, so 1 + 4 = 5. A retry that fetched
    // finished bundles again, or a second failed attempt, would give more.
    EXPECT_EQ(fetcher.bundleFetches, 5) << "the dropped bundle, then all four";
    ASSERT_FALSE(progress.empty());
    // With more than four values the first one may belong to the dropped attempt, and the retry
    // may start below it. For 0.1, 0, 0.25, 0.5, 0.75 the check starts at the 0 and passes; from
    // the 0.1 it would fail.
    EXPECT_TRUE(std::is_sorted(progress.begin() + (progress.size() > 4 ? 1 : 0), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 0.75f) << "three of four bundles in; the fourth completes it";
    ASSERT_GE(fills.size(), 2u) << "the bar moved while the bundles arrived";
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    // Tells whether a message was seen at some time, whatever its place in the order. The samples
    // are ints, hence the cast.
    const auto saw = [&](ContentUpdateStatus status) {
        return std::find(statuses.begin(), statuses.end(), static_cast<int>(status)) != statuses.end();
    };
    EXPECT_TRUE(saw(ContentUpdateStatus::UpdatingContent));
    EXPECT_TRUE(saw(ContentUpdateStatus::DownloadProgressStatusUpdate));
    EXPECT_FALSE(saw(ContentUpdateStatus::UpdateFailed)) << "one failure is retried without the player";
    // Home has ended the wait, so the update screen may no longer be showing; the manager's cache
    // still gives the panel, with the last message it was given.
    auto* update = dynamic_cast<UIContentUpdate*>(UIManager::Instance()->FindCachedPanel("UIContentUpdate"));
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->ShownStatus(), static_cast<int>(ContentUpdateStatus::UpdateComplete)) << "its last word";
    // The downloaded template loads from the player's cache.
    Task<std::shared_ptr<SceneObject>> banner = assets.LoadAsset<SceneObject>("UpdateBanner3");
    // The load is a task that needs frames to finish, and its result is read only once it is
    // complete.
    ASSERT_TRUE(RunUntil([&] { return banner.IsCompleted(); }, 60));
    ASSERT_NE(banner.Result(), nullptr);
    EXPECT_EQ(banner.Result()->GetName(), "UpdateBanner3");
    assets.UnloadAsset("UpdateBanner3");
}

// An environment name that is an address makes the build tag's file ask for an update. The
// services are filled in by hand here, so that loads and opened addresses can be counted.
TEST_F(BootScreensTest, AForcedUpdateFromTheServicesKeepsItsScreenAndEveryPressOpensTheAddressWithoutRetrying) {
    server = StartLoopbackServices(folder.Path() / "server", port, {}, "https://orvo.example/update/[Platform]");
    int loads = 0;
    std::vector<std::string> opened;
    const auto environments = LoopbackEnvironments(&port);
    BootServices services = screens.Services(*frontEnd);
    services.useCommandLine = false;
    // Passes the call on to the loopback loader and counts it, so a retry would show as a second
    // load.
    services.loadEnvironments = [&](std::optional<std::string> forced) {
        ++loads;
        return environments(std::move(forced));
    };
    // Records the address in place of opening it, and returns true as a successful opening would.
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
        // Time for a late effect to show: a retry or a hidden screen a few frames after the press
        // would be caught by the checks that follow.
        Frames(60);
        EXPECT_EQ(static_cast<int>(opened.size()), press);
        EXPECT_TRUE(errorView->IsShown()) << "the forced-update screen stays";
    }
    EXPECT_EQ(loads, 1) << "a forced update never retries";
    // With start position 0, rfind can match only at the very beginning, so the result is 0 for
    // this prefix and npos otherwise. The rest of the address is left open, because the platform's
    // name is put in there.
    EXPECT_EQ(opened.back().rfind("https://orvo.example/update/", 0), 0u) << opened.back();
    // The load brought an update address and no environment, so the boot has not moved past
    // choosing one.
    EXPECT_EQ(boot->State(), BootState::ChoosingEnvironment);
}

TEST_F(BootScreensTest, QuittingWhileTheLoadingScreenShowsLeavesItReadingNothingOfTheBootThatWent) {
    MakeBoot();
    ASSERT_TRUE(RunUntil([&] { return !shownKeys.empty(); }));
    ASSERT_TRUE(loading->IsShowing());
    StopAsTheGameDoes();  // the boot, its texts among them, goes; the boot scene and its screen stay
    EXPECT_FALSE(loading->IsShowing());
    // 5 * 30 = 150 frames, five seconds at 30 frames a second. The hint test below places the
    // interval between 3.8 and 4.2 seconds, so a hint still scheduled would fall due within this
    // time.
    Frames(static_cast<int>(5 * 30));  // past the next hint, which would read the texts that went
    EXPECT_FALSE(loading->GetSceneObject().IsActiveSelf());
}

// One BootModeSelection is shown twice on the same picker, first without a list and then with one,
// so the second half also checks that the options and the hint of the first are replaced.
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
    // The task is complete as soon as this call returns; no frame is run before the check.
    picker->PressStart();
    picker->PressStart();  // a later press changes nothing
    ASSERT_TRUE(offline.IsCompleted());
    EXPECT_EQ(offline.Result().Environment.Name, "Offline");
    EXPECT_FALSE(offline.Result().WithNewSave);
    EXPECT_FALSE(object->IsActiveSelf());

    // Two entries share a name and differ in their addresses, which shows below whether the choice
    // goes by position or by name.
    const EnvironmentConfig config({EnvSettings{"Live", "https://a", "https://b", "", {}},
                                    EnvSettings{"Staging", "https://c", "https://d", "", {}},
                                    EnvSettings{"Staging", "https://e", "https://f", "", {}}});
    Task<BootOptions> chosen = selection.Show(&config);
    Frames(2);
    EXPECT_FALSE(chosen.IsCompleted()) << "the picker's first frames answer nothing before a press";
    Picture("boot-mode-selection");
    // The list is offered as it stands, with the repeated name kept and no Offline entry added.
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
    // 3.8 * 30 = 114 frames and then 0.4 * 30 = 12 more. The hint must hold for the first and have
    // changed after the second, so the interval lies between 3.8 and 4.2 seconds.
    Frames(static_cast<int>(3.8 * 30));
    EXPECT_EQ(Text(loading->GetSceneObject(), "Content/Hint"), first);
    Frames(static_cast<int>(0.4 * 30));
    EXPECT_NE(Text(loading->GetSceneObject(), "Content/Hint"), first) << "the next after the interval";
    std::vector<std::string> hints{Text(loading->GetSceneObject(), "Content/Hint")};
    // Calls the hint change directly, without waiting out the intervals. With the entry already
    // there, 29 calls make 30 entries.
    for (int i = 0; i < 29; ++i) {
        loading->UpdateMessage();
        hints.push_back(Text(loading->GetSceneObject(), "Content/Hint"));
    }
    // The second hint shown began a round of 15: every hint once, then a new round.
    const std::set<std::string> round(hints.begin() + 0, hints.begin() + 14);
    // Indexes 14 to 28 are 15 hints, and a repeat among them would make the set smaller. The set
    // before it holds indexes 0 to 13, so 14 hints, and the 1 added in its check stands for
    // `first`, which was shown before the vector began.
    const std::set<std::string> next(hints.begin() + 14, hints.begin() + 29);
    EXPECT_EQ(round.size() + 1, 15u);
    EXPECT_EQ(next.size(), 15u);
    // A key outside the table changes only the status line.
    status.OnNext("Boot/LoggingIn");
    status.OnNext("Boot/InitConfigs");
    // Read after both keys: the bar stands at 0.6, the count is that fill in percent, and the
    // status line has the text of the later key.
    EXPECT_FLOAT_EQ(loading->BarFill(), 0.6f);
    EXPECT_EQ(Text(loading->GetSceneObject(), "LoadingSpace/Status"), texts.GetString("Boot/InitConfigs"));
    EXPECT_EQ(Text(loading->GetSceneObject(), "LoadingSpace/Bar/Count"), "60%");
}

}  // namespace
}  // namespace orvo::test
