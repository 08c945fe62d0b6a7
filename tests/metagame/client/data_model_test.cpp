#include <thread>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/platform/temp_folder.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/session/metagame_session_offline.h"
#include "metagame/fixture/meta_fixture.h"

namespace orvo::test {
namespace {

/// A server that keeps the match open for a number of syncs (forever when negative).
class SlowServer final : public IUserDataSyncProtocol {
public:
    explicit SlowServer(int openFor) : openFor(openFor) {}
    Task<std::optional<UserData>> SyncUserData() override {
        ++syncs;
        UserData copy = data;
        // The counter has already gone up, so openFor = 2 leaves the match open in replies 1 and 2
        // and closes it in reply 3. Only the copy is marked; the stored data stays as the test set
        // it.
        if (openFor < 0 || syncs <= openFor) {
            copy.OpenMatchId = "m-1";
        }
        co_return copy;
    }
    UserData data;
    int openFor;
    int syncs = 0;
};

class DataModelTest : public ::testing::Test {
protected:
    DataModelTest() {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
    }
    ~DataModelTest() override {
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }
    template <typename T>
    void RunUntilDone(const Task<T>& task) {
        // Each turn sleeps a real millisecond, giving work on other threads a chance to finish,
        // and moves virtual time by a sixtieth of a second. After 3000 turns, about 50 virtual
        // seconds, the task is taken as stuck.
        for (int i = 0; i < 3000 && !task.IsCompleted(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            clock.BeginFrame(1.0 / 60);
            scheduler.RunFrameStart();
        }
        ASSERT_TRUE(task.IsCompleted());
    }
    std::shared_ptr<GameDataModel> Make(std::shared_ptr<IUserDataSyncProtocol> sync) {
        GameDataModelServices services;
        services.userDataSync = std::move(sync);
        // The model gets the fixture's own clock, which is separate from the virtual one that
        // drives the frames.
        auto created = GameDataModel::Create("Test", f.configs, f.model.GetUserData(),
                                             std::make_shared<ModelCommandExecutorDummy>(), f.clock,
                                             std::move(services));
        RunUntilDone(created);
        return created.Result();
    }

    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    MetaFixture f;
};

TEST_F(DataModelTest, EndMatchWaitsUntilTheServerClosesTheMatch) {
    auto server = std::make_shared<SlowServer>(2);
    auto model = Make(server);
    // The server starts from the model's own data, with one field changed, so that 41 can reach
    // the client only through a sync.
    server->data = model->Current()->GetUserData();
    server->data.TotalMatches = 41;
    Task<> end = model->EndMatch(PlayerEndMatchStats{}, "m-1", true);
    RunUntilDone(end);
    EXPECT_FALSE(end.IsFaulted());
    // Two replies with the match open and a third with it closed.
    EXPECT_EQ(server->syncs, 3);
    EXPECT_EQ(model->Current()->GetUserData().TotalMatches, 41);  // the server's data replaced the client's
}

TEST_F(DataModelTest, EndMatchGivesUpAfterTheConfiguredRetries) {
    auto server = std::make_shared<SlowServer>(-1);
    auto model = Make(server);
    Task<> end = model->EndMatch(PlayerEndMatchStats{}, "m-1", true);
    RunUntilDone(end);
    ASSERT_TRUE(end.IsFaulted());
    try {
        end.Result();
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Timed out while waiting for post-match sync");
    }
    // The server never closes the match here, so three syncs are the limit before the wait fails.
    EXPECT_EQ(server->syncs, 3);
}

TEST_F(DataModelTest, TheDebugOffsetNeedsAClockThatTakesOne) {
    auto model = Make(nullptr);
    try {
        // The offset goes through a cast of the model's clock, and the fixture's clock doesn't
        // offer that interface.
        model->SetDebugTimeOffset(10);
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Couldn't cast TimeContext to ITimeContextWithDebug");
    }
}

TEST_F(DataModelTest, ASessionThatCannotStartDisposesWhatItBuilt) {
    orvo::testing::TempFolder empty;
    // Content over an empty folder has no configuration to load, so the session fails while it is
    // being built.
    Content nothing(empty.Path());
    OfflineSessionOptions options;
    options.content = &nothing;
    options.savePath = (empty / "OfflineSave.dat").string();
    Task<OfflineSession> session = MetagameSessionOffline::Create(true, {}, false, nullptr, {}, options);
    RunUntilDone(session);
    ASSERT_TRUE(session.IsFaulted());
    EXPECT_THROW(session.Result(), ConfigKeyNotFoundError);  // no InitialUserDataConfig
    // A failed start must not leave a save file behind for a later one to find.
    EXPECT_FALSE(std::filesystem::exists(empty / "OfflineSave.dat"));
}

}  // namespace
}  // namespace orvo::test

namespace orvo::test {
namespace {

TEST(ServerEmulation, ReadsEachCommandOffTheWireAndCountsWhatItRefuses) {
    MetaFixture f;
    auto serializer = SerializationFacade::Create();
    UserData client = f.model.GetUserData();
    // Copied before the pitches are unlocked below, so the two sides disagree on just that.
    UserData server = client;
    for (OwnedItemData& pitch : client.PitchData.PitchDataList) {
        pitch.IsUnlocked = true;  // the client holds a pitch the server never granted
    }
    auto emulation = std::make_shared<InternalServerEmulation>(server, f.configs, serializer);
    auto executor =
        std::make_shared<ModelCommandExecutorServerEmulation>(server, f.clock, serializer, emulation);
    GameDataModel model("Test", f.configs, client, executor, f.clock, {});
    EXPECT_TRUE(model.Ops().SetPlayerName("Adele"));
    EXPECT_EQ(emulation->GetUserData().ProfileData.UserName, "Adele");
    EXPECT_EQ(executor->RefusedCount(), 0);
    EXPECT_TRUE(model.Ops().UpdateActivePitch("pitch_gold"));  // applied on the client...
    // The client checks a command against its own data and the server against its own, so one
    // command can succeed here and be refused there; the server's active pitch stays as it was.
    EXPECT_EQ(executor->RefusedCount(), 1);                    // ...refused by the server
    EXPECT_EQ(emulation->GetUserData().SquadData.Squads[0].ActivePitchId, "pitch_home");
    // Bytes that don't form a command throw while being read, unlike a readable command that the
    // server refuses.
    EXPECT_THROW(emulation->Execute(std::vector<std::uint8_t>{1, 2, 3}), SerializationError);
}

}  // namespace
}  // namespace orvo::test
