#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "engine/platform/temp_folder.h"
#include "foundation/platform/file_store.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/save/offline_save_game.h"
#include "metagame/fixture/meta_fixture.h"

namespace orvo::test {
namespace {

// A child process saves without pause, telling each save's number once Save has returned; it is killed at a
// random moment. The file then holds the last acknowledged save, or the one after it whose acknowledgement
// the kill cut off: never a torn or older one.
TEST(OfflineSaveGameStorage, AProcessKilledWhileSavingReloadsTheLastAcknowledgedSave) {
    orvo::testing::TempFolder folder;
    const std::string path = (folder / "OfflineSave.dat").string();
    MetaFixture f;
    UserData data = f.model.GetUserData();
    std::mt19937 random(20260105);
    std::uniform_int_distribution<int> delayMicros(0, 40000);
    std::int32_t next = 1;
    int acknowledgedRuns = 0;
    int inFlightLanded = 0;
    constexpr int kRuns = 200;
    for (int run = 0; run < kRuns; ++run) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            OfflineSaveGameStorage storage(SerializationFacade::Create(), path);
            for (std::int32_t n = next;; ++n) {
                data.TotalMatches = n;
                storage.Save(data);
                if (write(pipeEnds[1], &n, sizeof n) != sizeof n) {
                    _exit(3);
                }
            }
        }
        close(pipeEnds[1]);
        std::int32_t acknowledged = next - 1;
        std::int32_t value = 0;
        // Most runs wait for a first save so that the kill lands mid-save however slow the machine is; the
        // rest may kill the child before it has saved at all.
        if (run % 4 != 0 && read(pipeEnds[0], &value, sizeof value) == sizeof value) {
            acknowledged = value;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        while (read(pipeEnds[0], &value, sizeof value) == sizeof value) {
            acknowledged = value;
        }
        close(pipeEnds[0]);
        acknowledgedRuns += acknowledged >= next ? 1 : 0;
        if (acknowledged == 0 && !File::Exists(path)) {
            continue;  // killed before the first save ended
        }
        const UserData loaded = OfflineSaveGameStorage(SerializationFacade::Create(), path).Load();
        EXPECT_TRUE(loaded.TotalMatches == acknowledged || loaded.TotalMatches == acknowledged + 1)
            << "run " << run << ": acknowledged " << acknowledged << ", loaded " << loaded.TotalMatches;
        inFlightLanded += loaded.TotalMatches == acknowledged + 1 ? 1 : 0;
        next = loaded.TotalMatches + 1;
        data.TotalMatches = loaded.TotalMatches;
        EXPECT_EQ(loaded, data);
    }
    EXPECT_GT(acknowledgedRuns, kRuns / 2);  // most kills came in the middle of saving
    std::printf(
        "%d kills, %d after at least one acknowledged save, %d with the unacknowledged save on disk, %d "
        "saves\n",
        kRuns, acknowledgedRuns, inFlightLanded, next - 1);
}

class FlakyStorage final : public IOfflineSaveGameStorage {
public:
    explicit FlakyStorage(std::string path) : _inner(SerializationFacade::Create(), std::move(path)) {}
    void Save(const UserData& userData) override {
        if (failNext) {
            failNext = false;
            throw FileStoreError("Error occurred when writing file: the disk is full");
        }
        _inner.Save(userData);
    }
    Task<UserData> LoadAsync() override { return _inner.LoadAsync(); }
    UserData Load() const { return _inner.Load(); }
    bool failNext = false;

private:
    OfflineSaveGameStorage _inner;
};

TEST(OfflineSaveGameController, AFailedWriteKeepsThePreviousSaveAndTheNextUpdateSavesAgain) {
    orvo::testing::TempFolder folder;
    auto storage = std::make_shared<FlakyStorage>((folder / "OfflineSave.dat").string());
    MetaFixture f;
    auto timeContext = std::make_shared<FixedTimeContext>(MetaFixtureStart());
    auto model = std::make_shared<GameDataModel>("Offline", f.configs, f.model.GetUserData(),
                                                 std::make_shared<ModelCommandExecutorDummy>(), timeContext,
                                                 GameDataModelServices{});
    OfflineSaveGameController controller(storage, *model);
    EXPECT_EQ(storage->Load(), model->Current()->GetUserData());  // the first update writes the save
    const UserData first = storage->Load();
    storage->failNext = true;
    ASSERT_TRUE(model->Ops().SetPlayerName("Adele"));
    EXPECT_EQ(controller.FailedWrites(), 1);
    EXPECT_EQ(storage->Load(), first);
    ASSERT_TRUE(model->Ops().SetPlayerName("Beatrix"));
    EXPECT_EQ(storage->Load().ProfileData.UserName, "Beatrix");
    controller.Dispose();
    ASSERT_TRUE(model->Ops().SetPlayerName("Cyrus"));
    EXPECT_EQ(storage->Load().ProfileData.UserName, "Beatrix");
}

}  // namespace
}  // namespace orvo::test
