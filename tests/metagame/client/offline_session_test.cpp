/*
 * Boots offline sessions against a temporary folder and checks how the client's model, the
 * emulated server's copy and the save on disk agree through operations, syncs, restarts and store
 * purchases. The fixture installs its own clock and scheduler as the main ones, and tasks that
 * need frames advance only while a test pumps them, mostly through RunUntilDone. The session's
 * date is separate from that frame clock: it comes from a field the tests move by hand. Sessions
 * started within one test use the same save file, so each is disposed before the next begins.
 */
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/platform/temp_folder.h"
#include "foundation/platform/file_store.h"
#include "foundation/platform/platform_session.h"
#include "metagame/client/online/iap_facade.h"
#include "metagame/client/services/leaderboards.h"
#include "metagame/client/session/client_config_source_repository.h"
#include "metagame/client/session/metagame_session_offline.h"
#include "metagame/client/session/time_context_client_offline.h"
#include "metagame/client/trackers/trackers.h"
#include "metagame/fixture/meta_fixture.h"

namespace orvo::test {
namespace {

// The test framework builds a new object for each test, so the folder, the date and the reboot
// count start afresh every time.
class OfflineSessionTest : public ::testing::Test {
protected:
    OfflineSessionTest() {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
    }
    // The main pointers refer to members of this object. They are cleared here, before those
    // members are destroyed, so nothing is left pointing at a dead clock or scheduler.
    ~OfflineSessionTest() override {
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    // Pumps frames until the task ends, then hands over its result. The loop stops after 3000
    // frames, which is 50 seconds of virtual time at 1/60 each, so a task that never ends fails
    // the test instead of hanging it.
    template <typename T>
    T RunUntilDone(Task<T> task) {
        for (int i = 0; i < 3000 && !task.IsCompleted(); ++i) {
            // Virtual frames take almost no real time; the sleep gives work on other threads a
            // chance to finish too.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // The clock moves first, so what the scheduler runs in this frame already sees the new
            // time.
            clock.BeginFrame(1.0 / 60);
            scheduler.RunFrameStart();
            scheduler.RunEndOfFrame();
        }
        EXPECT_TRUE(task.IsCompleted());
        if constexpr (!std::is_void_v<T>) {
            return std::move(task.Result());
        } else {
            // There is no value to return, but reading the result of a faulted task throws, so its
            // failure is not lost.
            task.Result();
        }
    }

    // Without newSave an existing file in the folder is loaded. The statuses vector is held by
    // pointer in the callback, so it has to outlive any later status report.
    OfflineSession Start(bool newSave, bool emulation, std::vector<std::string>* statuses = nullptr) {
        OfflineSessionOptions options;
        options.content = &content;
        options.savePath = (folder / "OfflineSave.dat").string();
        // The lambda reads the field at each call, so a test that changes it moves the date of a
        // session already running.
        options.deviceClock = [this] { return now; };
        return RunUntilDone(MetagameSessionOffline::Create(
            newSave,
            [statuses](const std::string& status) {
                if (statuses)
                    statuses->push_back(status);
            },
            emulation, &platform, [this] { ++reboots; }, options));
    }

    // Declared before the scheduler, which takes its address; destruction then runs the other way
    // round.
    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    orvo::testing::TempFolder folder;
    Content content{MetaFixtureRoot()};
    PlatformSessionGeneric platform;
    DateTime now = MetaFixtureStart();
    // Counts calls of the reboot callback handed to the sessions and to the inactivity tracker.
    int reboots = 0;
};

TEST_F(OfflineSessionTest, RunsOperationsWithTheEmulationInStepAndReloadsTheSave) {
    std::vector<std::string> statuses;
    OfflineSession session = Start(false, true, &statuses);
    EXPECT_EQ(statuses, (std::vector<std::string>{"Boot/BootOffline"}));
    EXPECT_EQ(session.overlay.UserIdSource, "new save game");  // no file yet
    EXPECT_EQ(session.overlay.MetaServerTag, "emulation");
    EXPECT_EQ(session.overlay.ConfigHash, "local");
    GameDataModel& model = *session.dataModel;
    EXPECT_EQ(model.EnvironmentName(), "Offline");
    EXPECT_EQ(model.Current()->GetUserData().UserId, "someLocalOfflineUserId");
    EXPECT_EQ(model.Current()->GetUserData().LoginsCount, 1);  // start-session ran
    model.Tick();                                              // builds the store and the challenges

    std::vector<std::string> failures;
    Disposable listening =
        model.OperationFailed().Subscribe([&](const std::string& text) { failures.push_back(text); });
    int updates = 0;
    Disposable watching = model.Updates().Subscribe([&](const MetaModelSnapshot&) { ++updates; });
    EXPECT_EQ(updates, 1);  // the current model at once

    IDataModelOperations& ops = model.Ops();
    struct Step {
        std::function<bool()> run;
        std::string failure;  // empty: accepted
    };
    // The steps run on one session and build on each other: squad 1 is edited and later made
    // active, while index 2 is refused. A step with an empty failure must return true.
    const std::vector<Step> steps = {
        {[&] {
             return ops.UpdateSquad(1, {"play_rare", "fin_common"}, "keeper_common");
         },
         ""},
        {[&] { return ops.UpdateActiveSquadIndex(2); },
         "Attempting to update the active squad index to an invalid squad index!"},
        {[&] { return ops.UpdateActiveSquadIndex(1); }, ""},
        {[&] {
             return ops.BuyShopPackage({"pkg_coins", "Shop_Featured"});
         },
         ""},
        {[&] { return ops.SelectPlayerAvatar("avatar_star"); },
         "Attempting to set locked avatar avatar_star as the player's avatar!"},
        {[&] { return ops.NotifyMetaFTUEStepComplete("Meta_Squad"); }, ""},
        {[&] { return ops.SetPlayerName("Adele"); }, ""},
        {[&] { return ops.UpgradePlayerLevel(); },
         "Attempting to upgrade player level when it is not allowed!"},
        {[&] { return ops.RegisterAccountDeletionAttempt("req-1"); }, ""},
        {[&] { return ops.CompleteViewReward({Item("Coin", 1000)}); }, ""},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        // Cleared for each step, so the comparison below sees only this step's message.
        failures.clear();
        const int before = updates;
        EXPECT_EQ(steps[i].run(), steps[i].failure.empty());
        if (steps[i].failure.empty()) {
            EXPECT_TRUE(failures.empty());
            EXPECT_EQ(updates, before + 1);  // told before the operation returned
        } else {
            EXPECT_EQ(failures, (std::vector<std::string>{steps[i].failure}));
            // A refused operation leaves the model as it was and tells its observers nothing.
            EXPECT_EQ(updates, before);
        }
        // The emulated server read each command off the wire and holds the same data.
        EXPECT_EQ(session.emulation->Emulation().GetUserData(), model.Current()->GetUserData());
    }
    // Three steps were refused, but by the client's own model before anything was sent. Had those
    // commands reached the emulation, this count would not be 0.
    EXPECT_EQ(session.emulation->RefusedCount(), 0);
    RunUntilDone(model.SetDataCollectionData({true, false, true, true, false}));
    PlayerEndMatchStats stats;
    stats.MyGoalsScored = 2;
    // The match is started before it is ended, under the same id, because the emulation refuses an
    // end with no match started.
    model.StartMatch("m-1", false);
    RunUntilDone(model.EndMatch(stats, "m-1", false));
    EXPECT_EQ(model.Current()->GetUserData().TotalWins, 1);
    EXPECT_EQ(session.emulation->Emulation().GetUserData(), model.Current()->GetUserData());

    // A copy, to compare with the file now, after the handle is disposed and after the next
    // session has loaded it.
    const UserData last = model.Current()->GetUserData();
    // A second storage on the same path reads what is really on disk, independently of the
    // session's own objects.
    OfflineSaveGameStorage storage(SerializationFacade::Create(), (folder / "OfflineSave.dat").string());
    EXPECT_EQ(storage.Load(), last);
    listening.Dispose();
    watching.Dispose();
    session.handle->Dispose();
    EXPECT_FALSE(model.Ops().SetPlayerName("after"));  // disposed: nothing runs, nothing is saved
    EXPECT_EQ(storage.Load(), last);

    // The second session takes up the file the first one left, this time without the emulation.
    OfflineSession again = Start(false, false);
    EXPECT_EQ(again.overlay.UserIdSource, "from local file");
    EXPECT_EQ(again.overlay.MetaServerTag, "none");
    UserData reloaded = again.dataModel->Current()->GetUserData();
    EXPECT_EQ(reloaded.LoginsCount, 2);
    EXPECT_EQ(reloaded.PreviousLoggedIn, last.LastLoggedIn);
    // Starting a session changes the login count and both login dates. They are set back to the
    // saved values so that the comparison covers every other field.
    reloaded.LoginsCount = last.LoginsCount;
    reloaded.LastLoggedIn = last.LastLoggedIn;
    reloaded.PreviousLoggedIn = last.PreviousLoggedIn;
    EXPECT_EQ(reloaded, last);
    again.handle->Dispose();

    OfflineSession fresh = Start(true, false);
    EXPECT_EQ(fresh.overlay.UserIdSource, "new save requested");
    // The saved player was called Adele, so this name shows that the file was not loaded although
    // it exists.
    EXPECT_EQ(fresh.dataModel->Current()->GetUserData().ProfileData.UserName, "Rookie");
    EXPECT_EQ(storage.Load().ProfileData.UserName, "Rookie");  // the old save is overwritten at once
    fresh.handle->Dispose();
}

TEST_F(OfflineSessionTest, ComposesInItsDocumentedOrder) {
    std::vector<std::string> statuses;
    for (bool emulation : {false, true}) {
        SCOPED_TRACE(emulation);
        statuses.clear();
        // A new save is requested in both rounds. Otherwise the second would load the first one's
        // file and its login count would be 2.
        OfflineSession session = Start(true, emulation, &statuses);
        EXPECT_EQ(statuses, (std::vector<std::string>{"Boot/BootOffline"}));
        // The handle holds, first added first: the data model, the achievement manager, the inactivity
        // tracker and the save controller, and nothing else (the purchase facade is not the handle's).
        const auto& entries = session.handle->Entries();
        // An ASSERT, because the lines below index the four entries.
        ASSERT_EQ(entries.size(), 4u);
        // Both sides are compared as IDisposable pointers, so this checks that it is the very same
        // object and not merely one of the same type.
        EXPECT_EQ(entries[0].get(), static_cast<IDisposable*>(session.dataModel.get()));
        EXPECT_NE(dynamic_cast<MetagameAchievementManager*>(entries[1].get()), nullptr);
        EXPECT_NE(dynamic_cast<InactivityTracker*>(entries[2].get()), nullptr);
        EXPECT_NE(dynamic_cast<OfflineSaveGameController*>(entries[3].get()), nullptr);
        // The offline stand-ins of every remote service, and the executor the emulation switch chose.
        GameDataModelServices& services = session.dataModel->Services();
        EXPECT_NE(dynamic_cast<AnalyticsDummy*>(services.analytics.get()), nullptr);
        auto* matchmaking = dynamic_cast<MatchmakingFacadeOffline*>(services.matchmaking.get());
        ASSERT_NE(matchmaking, nullptr);
        EXPECT_EQ(matchmaking->EmulationDurationMS(), 2000);
        EXPECT_EQ(matchmaking->EntityId(), "OfflineUser");
        EXPECT_NE(dynamic_cast<LeaderboardFacadeOffline*>(services.leaderboards.get()), nullptr);
        EXPECT_NE(dynamic_cast<ProfanityFilterFacadeDummy*>(services.profanityFilter.get()), nullptr);
        EXPECT_NE(dynamic_cast<LeaderboardReporterDummy*>(services.leaderboardReporter.get()), nullptr);
        // With the emulation a sync reads back the emulation's copy; without one there is nothing to read.
        ASSERT_NE(services.userDataSync, nullptr);
        // The dummy must be there exactly when the emulation is not, so one comparison covers both
        // rounds.
        EXPECT_EQ(dynamic_cast<UserDataSyncProtocolDummy*>(services.userDataSync.get()) != nullptr, !emulation);
        EXPECT_NE(services.adProvider, nullptr);
        EXPECT_EQ(services.platform, &platform);
        EXPECT_FALSE(services.hasConfigChanged);  // no config-changed test offline
        EXPECT_EQ(session.emulation != nullptr, emulation);
        EXPECT_EQ(session.overlay.MetaServerTag, emulation ? "emulation" : "none");
        // The model ran start-session before the trackers came, and the save controller, added last, wrote
        // the first model update.
        EXPECT_EQ(session.dataModel->Current()->GetUserData().LoginsCount, 1);
        OfflineSaveGameStorage storage(SerializationFacade::Create(), (folder / "OfflineSave.dat").string());
        EXPECT_EQ(storage.Load(), session.dataModel->Current()->GetUserData());
        session.handle->Dispose();
        EXPECT_TRUE(session.handle->IsEmpty());
    }
}

TEST_F(OfflineSessionTest, TheOfflineBoardRanksThePlayerAmongGeneratedPlayers) {
    MetaFixture f;
    f.Data().LeagueData.CurrentTrophyCount = 260;
    f.Data().ProfileData.UserName = "Ada";
    // The trophies and the name are set before the board is built, because it is given the
    // player's data at construction.
    LeaderboardFacadeOffline boards(*f.configs, f.Data());
    const LeaderboardResponse all = RunUntilDone(boards.GetLeagueForPlayer());
    // The generated players plus the player.
    ASSERT_EQ(all.Rows.size(), LeaderboardFacadeOffline::kMockPlayers + 1u);
    int selves = 0;
    for (std::size_t i = 0; i < all.Rows.size(); ++i) {
        // Ranks start at 1, so row 0 has rank 1. Neighbours may have equal trophies and still get
        // different ranks.
        EXPECT_EQ(all.Rows[i].Rank, static_cast<int>(i + 1));
        if (i > 0) {
            EXPECT_GE(all.Rows[i - 1].Data.Trophies, all.Rows[i].Data.Trophies);
        }
        selves += all.Rows[i].IsPlayerSelf ? 1 : 0;
    }
    EXPECT_EQ(selves, 1);
    const LeaderboardResponse around = RunUntilDone(boards.GetAroundPlayer(2));
    auto self =
        std::find_if(around.Rows.begin(), around.Rows.end(), [](const auto& r) { return r.IsPlayerSelf; });
    ASSERT_NE(self, around.Rows.end());
    EXPECT_EQ(self->Data.PlayerName, "Ada");
    EXPECT_EQ(self->Data.Trophies, 260);
    // Two rows above, the player and two below make 5; there can be fewer when the player stands
    // near either end of the board.
    EXPECT_LE(around.Rows.size(), 5u);
    // Both ends of the range are included: ranks 3, 4, 5, 6 and 7.
    EXPECT_EQ(RunUntilDone(boards.GetBetweenRanks(3, 7)).Rows.size(), 5u);
    // A second board over the same data gives equal rows, so the generated players do not change
    // from one board to the next.
    EXPECT_EQ(RunUntilDone(LeaderboardFacadeOffline(*f.configs, f.Data()).GetLeagueForPlayer()),
              all);  // stable
    // Ranks start at 1, so 0 is out of range. The refusal is carried by the task and not thrown
    // from the call.
    Task<LeaderboardResponse> refused = boards.GetBetweenRanks(0, 3);
    EXPECT_TRUE(refused.IsFaulted());
}

TEST_F(OfflineSessionTest, ADamagedSaveStartsANewPlayer) {
    // Three bytes are no readable save; the session is expected to start all the same, with a new
    // player.
    File::WriteAllBytes((folder / "OfflineSave.dat").string(), {1, 2, 3});
    OfflineSession session = Start(false, false);
    EXPECT_EQ(session.overlay.UserIdSource, "new save game");
    // Disposed before the file is replaced, so the session's save controller cannot write over the
    // prepared one.
    session.handle->Dispose();
    // This save is serialized properly and differs in its version number, so the refusal concerns
    // the version and not unreadable bytes.
    OfflineSaveGame old;
    old.Version = 8;
    File::WriteAllBytes((folder / "OfflineSave.dat").string(), SerializationFacade::Create()->Serialize(old));
    OfflineSaveGameStorage storage(SerializationFacade::Create(), (folder / "OfflineSave.dat").string());
    try {
        storage.Load();
        // Reached only if Load did not throw. Unlike the session's start, the storage itself
        // reports a bad file as an error.
        ADD_FAILURE();
    } catch (const OfflineSaveError& error) {
        EXPECT_NE(std::string(error.what()).find("has version 8; this game reads version 9"),
                  std::string::npos);
    }
}

TEST_F(OfflineSessionTest, HousekeepingRefreshesTheStoreWhenItsTimeComes) {
    OfflineSession session = Start(true, true);
    GameDataModel& model = *session.dataModel;
    scheduler.RunEndOfFrame();  // the end-of-frame tick builds the store
    ASSERT_EQ(model.Current()->GetUserData().ShopData.ShopPartitionData.size(), 2u);
    const DateTime built = model.Current()->GetUserData().ShopData.LastStoreRefreshDate;
    // One hour on, the tick must leave the store alone; the next step brings the total to 13
    // hours, and then it is refreshed.
    now = DateTimeHelper::AddSeconds(now, 3600);
    scheduler.RunEndOfFrame();
    EXPECT_EQ(model.Current()->GetUserData().ShopData.LastStoreRefreshDate, built);  // not yet
    now = DateTimeHelper::AddSeconds(now, 12 * 3600);
    scheduler.RunEndOfFrame();
    // The refresh is stamped with the moved device date, not with the time it had been due.
    EXPECT_EQ(model.Current()->GetUserData().ShopData.LastStoreRefreshDate, now);
    EXPECT_EQ(session.emulation->Emulation().GetUserData(), model.Current()->GetUserData());
    session.handle->Dispose();
}

TEST_F(OfflineSessionTest, WithTheEmulationAStorePurchaseIsGrantedOnlyForAReceiptItChecked) {
    // The test keeps its own pointer to the store so that it can choose the receipt handed back
    // next. The prefix numbers the transactions, the first being offline-tx-1.
    auto store = std::make_shared<IapProvider_Mock>("offline-tx-");
    // The options are filled in here because Start has no parameter for a purchase provider.
    OfflineSessionOptions options;
    options.content = &content;
    options.savePath = (folder / "OfflineSave.dat").string();
    options.deviceClock = [this] { return now; };
    options.iapProvider = store;
    OfflineSession session =
        RunUntilDone(MetagameSessionOffline::Create(true, {}, true, &platform, [this] { ++reboots; }, options));
    GameDataModel& model = *session.dataModel;
    auto iap = std::dynamic_pointer_cast<IapFacade>(model.Iap());
    ASSERT_NE(iap, nullptr);
    ASSERT_NE(iap->ProductsList().Value(), nullptr);
    ASSERT_EQ(iap->ProductsList().Value()->size(), 1u);
    EXPECT_EQ(iap->ProductsList().Value()->front()->ConfigId(), "iap_box");
    EXPECT_EQ(iap->ProductsList().Value()->front()->LocalizedPriceString(), "0.99 EUR");
    // Reads the current model at each call, since operations and syncs replace the data it holds.
    auto boxes = [&] { return model.Current()->GetUserData().RewardsData.PendingGachas.size(); };
    struct Case {
        const char* what;
        // Empty lets the store issue its own receipt; a value makes it hand back that one instead.
        std::optional<IapReceipt> handedBack;
        PurchaseStatus status;
        std::size_t boxesAfter;
    };
    // The first purchase is granted as offline-tx-1. The forged payload names another transaction
    // than its receipt, and the third receipt is well formed but its transaction is already
    // claimed, so the count stays at 1.
    const Case cases[] = {
        {"a receipt of the store", std::nullopt, PurchaseStatus::Success, 1},
        {"a forged receipt", IapReceipt{"iap_box", "forged", "mock", "mock:iap_box:other"},
         PurchaseStatus::FailureUnrecoverable, 1},
        {"the same receipt again", IapReceipt{"iap_box", "offline-tx-1", "mock", "mock:iap_box:offline-tx-1"},
         PurchaseStatus::FailureUnrecoverable, 1},
    };
    for (const Case& c : cases) {
        if (c.handedBack)
            store->HandBackNext(*c.handedBack);
        EXPECT_EQ(RunUntilDone(iap->InitiatePurchase("iap_box")), c.status) << c.what;
        EXPECT_EQ(boxes(), c.boxesAfter) << c.what;
    }
    // The client's own claim with a token nobody issued: the emulation refuses it, and its copy, read back
    // at the next sync, is the one the session goes on with.
    EXPECT_TRUE(model.Ops().Run(std::make_shared<Cmd_ClaimIapPurchase>("iap_box", "made-up", "made-up-token")));
    // The client's model accepted the claim and the emulation did not, so the two copies differ
    // until the sync below.
    EXPECT_EQ(session.emulation->RefusedCount(), 1);
    RunUntilDone(model.SyncUserData());
    EXPECT_EQ(boxes(), 1u);
    // The forged receipt is recorded by the claim without a token, which granted nothing.
    EXPECT_EQ(model.Current()->GetUserData().IapTransactionIds, (std::vector<std::string>{"offline-tx-1", "forged"}));
    // The made-up transaction has also gone from the client, because the sync replaced its data
    // with the emulation's.
    EXPECT_EQ(session.emulation->Emulation().GetUserData(), model.Current()->GetUserData());
    session.handle->Dispose();
}

TEST_F(OfflineSessionTest, TrackersAndTheOfflineServices) {
    OfflineSession session = Start(true, false);
    GameDataModel& model = *session.dataModel;
    FTUEProgressionTrackingViaDataModel ftue(model);
    EXPECT_EQ(ftue.GetNextFTUEStep(), "Step_A");
    // A score of 70 is enough to move past Step_A. Skipping Step_B moves on as well, and an empty
    // name means no step is left.
    ftue.UpdateFTUEProgress("Step_A", 70);
    EXPECT_EQ(ftue.GetNextFTUEStep(), "Step_B");
    ftue.NotifyFTUETaskSkipped("Step_B");
    EXPECT_EQ(ftue.GetNextFTUEStep(), "");
    MetaFTUEProgressionTrackingViaDataModel meta(model);
    meta.NotifyMetaFTUEStepComplete("Meta_Shop");
    EXPECT_TRUE(meta.HasPassedMetaFTUEStep("Meta_Shop"));
    EXPECT_EQ(meta.GetNumMetaFTUEStepsCompleted(), 1);
    AchievementProgressionTrackingViaDataModel achievements(model);
    std::vector<std::string> unlocked;
    Disposable hearing = achievements.AchievementUnlockedEvent().Subscribe(
        [&](const std::string& id) { unlocked.push_back(id); });
    // Returns true only for the update that unlocks: 40 is too little, the first 100 unlocks, and
    // the repeated 100 changes nothing.
    EXPECT_FALSE(achievements.UpdateAchievementProgress("ach_goals", 40));
    EXPECT_TRUE(achievements.UpdateAchievementProgress("ach_goals", 100));
    EXPECT_FALSE(achievements.UpdateAchievementProgress("ach_goals", 100));  // only the change unlocks
    EXPECT_EQ(unlocked, (std::vector<std::string>{"ach_goals"}));
    EXPECT_TRUE(platform.Achievements().IsAchievementUnlocked("ach_goals"));  // mirrored by the manager

    Task<MatchTicketResult> search = model.Services().matchmaking->RunMatchmaking("offline", {});
    EXPECT_FALSE(search.IsCompleted());
    // The offline search lasts 2000 ms, which is 60 frames of 1/30 second. The limit of 200
    // frames, under 7 virtual seconds, leaves room without letting a stuck search hang the test.
    for (int i = 0; i < 200 && !search.IsCompleted(); ++i) {
        clock.BeginFrame(1.0 / 30);
        scheduler.RunFrameStart();
    }
    // The search ends in a failure and not in a ticket; checking that first keeps the next line
    // from reading a task that is still running.
    ASSERT_TRUE(search.IsFaulted());
    EXPECT_THROW(search.Result(), MatchmakingUnavailableError);

    // No server validates a receipt offline: the purchase waits with the store and grants nothing.
    auto iap = std::dynamic_pointer_cast<IapFacade>(model.Iap());
    ASSERT_NE(iap, nullptr);
    // A copy of the balances, so that they can be compared after the purchase attempt.
    const auto before = model.Current()->GetUserData().Currencies;
    EXPECT_EQ(RunUntilDone(iap->InitiatePurchase("gems.small")), PurchaseStatus::FailureWillProcessLater);
    EXPECT_EQ(model.Current()->GetUserData().Currencies, before);
    EXPECT_TRUE(model.Current()->GetUserData().IapTransactionIds.empty());

    TimeContextClientOffline offline([this] { return now; });
    // The offset is counted in ticks and added to the device clock: one day of ticks gives 86400
    // seconds.
    offline.SetDebugTimeOffset(DateTime::kTicksPerDay);
    EXPECT_EQ(offline.UtcNow(), DateTimeHelper::AddSeconds(now, 86400));
    session.handle->Dispose();
}

TEST_F(OfflineSessionTest, ALongPauseReboots) {
    // Stands in for the application's pause events: true is a pause, false a return.
    auto pauses = std::make_shared<Subject<bool>>();
    OfflineSessionOptions options;
    options.content = &content;
    options.savePath = (folder / "OfflineSave.dat").string();
    AppFlowObservable flow(pauses->AsObservable());
    // The tracker reads its time from this variable, so no real waiting is needed.
    double seconds = 0;
    InactivityTracker tracker(
        flow, *ClientConfigSourceRepository(nullptr).LoadLocal(&content), [this] { ++reboots; },
        [&] { return seconds; });
    pauses->OnNext(true);
    seconds = 599;  // InactivityMS 600,000
    pauses->OnNext(false);
    EXPECT_EQ(reboots, 0);
    pauses->OnNext(true);
    // The second pause begins at 599 and ends at 1200, a span of 601 seconds, just over the limit.
    // Each pause is measured from its own start.
    seconds += 601;
    pauses->OnNext(false);
    EXPECT_EQ(reboots, 1);
}

}  // namespace
}  // namespace orvo::test
