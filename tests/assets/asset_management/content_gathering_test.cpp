// The gathering of every location that may need fetching, and the update steps when nothing is remote.
#include <gtest/gtest.h>

#include <fstream>

#include "assets/asset_management/asset_fixture.h"
#include "assets/asset_management/asset_manager.h"

namespace orvo::test {
namespace {

// Built on local files only: no server is started, and the progress pairs of each gathering pile
// up in `reports` in the order they arrive.
class ContentGatheringTest : public AssetTest {
protected:
    /// A catalog of `count` locations, each depending on one shared bundle.
    void WriteCatalog(int count) {
        std::string locations;
        for (int i = 0; i < count; ++i) {
            // Four characters and the terminator for counts up to 1000, and even the longest int
            // fits in 16.
            char key[16];
            std::snprintf(key, sizeof key, "k%03d", i);
            locations +=
                std::string(i ? "," : "") + R"({"key": ")" + key +
                R"(", "internalId": "shared.yaml", "type": "SceneObject", "dependencies": ["shared.yaml"]})";
        }
        // These are 13 bytes, the size the catalog below gives for the bundle. The two must change
        // together.
        content.Write("shared.yaml", "name: Shared\n");
        content.Write("catalog.json",
                      R"({"catalogId": "orvo", "hash": "h", "bundles": [{"internalId": "shared.yaml",)"
                      R"( "size": 13, "hash": ")" +
                          std::string(64, '0') + R"("}], "locations": [)" + locations + "]}");
        StartDelivery();
        // Subscribed before a test gathers, so that its first report is not missed.
        status = manager.OnGatherLocationsStatusUpdate().Subscribe(
            [this](std::int32_t total, std::int32_t current) { reports.emplace_back(total, current); });
    }

    AssetManager manager;
    // Declared after `manager`, so it is destroyed before it.
    Disposable status;
    std::vector<std::pair<std::int32_t, std::int32_t>> reports;
};

TEST_F(ContentGatheringTest, YieldsAFrameAfterEveryBatchOfLocationsWithDependencies) {
    WriteCatalog(600);
    // The call itself runs the first batch. A batch ends once its count exceeds 250, so 600
    // locations split into 251, 251 and 98, with a frame yielded after each of the first two.
    auto gathering = manager.GatherLocationsForRemoteRetrieval(250, false);
    EXPECT_FALSE(gathering.IsCompleted());
    RunFrame();
    EXPECT_FALSE(gathering.IsCompleted());
    RunFrame();
    ASSERT_TRUE(gathering.IsCompleted()) << "two frames yielded";
    EXPECT_EQ(reports,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{600, 251}, {600, 502}, {600, 600}}));
    // All 600 locations name the shared bundle, yet it adds a single entry: 600 + 1.
    EXPECT_EQ(gathering.Result().size(), 601u) << "every location once, and the shared bundle once";

    auto remoteOnly = manager.GatherLocationsForRemoteRetrieval(250, true);
    Finish(remoteOnly);
    EXPECT_TRUE(remoteOnly.Result().empty()) << "nothing here is remote";
    // Returns the same set within the call, no frame having to run.
    EXPECT_EQ(manager.GatherLocationsForRemoteRetrievalNow(false).size(), 601u);
}

TEST_F(ContentGatheringTest, WithNothingRemoteThereIsNoUpdateAndNothingToDownload) {
    WriteCatalog(3);
    std::vector<std::string> summaries;
    std::vector<std::int64_t> sizes;
    int sizeStarted = 0;
    std::vector<std::pair<OperationStatus, std::string>> completions;
    // The handles come after the variables their callbacks write to by reference, so they are
    // destroyed first.
    auto a = manager.CatalogCheckSummary.Subscribe([&](std::string text) { summaries.push_back(text); });
    auto b = manager.DownloadSizeComputed.Subscribe([&](std::int64_t size) { sizes.push_back(size); });
    auto c = manager.OnAddressableGatherDownloadSizeStarted().Subscribe([&] { ++sizeStarted; });
    auto d = manager.OnAddressableDownloadCompleted().Subscribe(
        [&](OperationStatus s, std::string text) { completions.emplace_back(s, text); });

    EXPECT_FALSE(manager.IsDownloadTaskRunning());
    auto check = manager.AddressablesCheckForUpdate();
    EXPECT_FALSE(Await(check));
    EXPECT_EQ(summaries, std::vector<std::string>{"No catalogs found that need updating!"});
    // Three locations fill no batch, which leaves the closing report alone. This is checked before
    // the update below, whose own gathering may report again.
    EXPECT_EQ(reports, (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 3}}));
    EXPECT_EQ(sizeStarted, 1);
    // A size of zero is still announced, once.
    EXPECT_EQ(sizes, std::vector<std::int64_t>{0});

    auto update = manager.AddressablesPerformUpdate();
    Finish(update);
    // `Result` throws when the operation failed, so a failed update cannot pass unnoticed.
    update.Result();
    EXPECT_EQ(completions, (std::vector<std::pair<OperationStatus, std::string>>{
                               {OperationStatus::Succeeded, "No data found to download"}}));
    EXPECT_FALSE(manager.IsDownloadTaskRunning());
    EXPECT_EQ(manager.LocationsTask, nullptr);
}

TEST_F(ContentGatheringTest, AnUpdateRunsWhileItGathers) {
    // Enough locations for the gathering to stretch over frames, where the running state can be
    // observed.
    WriteCatalog(600);
    auto update = manager.AddressablesPerformUpdate();
    bool sawRunning = false;
    // The bound turns an update that never completes into a failed assertion instead of a hang.
    for (int i = 0; i < 20 && !update.IsCompleted(); ++i) {
        RunFrame();
        sawRunning = sawRunning || (manager.LocationsTask != nullptr && manager.IsDownloadTaskRunning());
    }
    ASSERT_TRUE(update.IsCompleted());
    EXPECT_TRUE(sawRunning);
    EXPECT_FALSE(manager.IsDownloadTaskRunning());
}

TEST_F(ContentGatheringTest, ListingAllKeysIsRefused) {
    WriteCatalog(1);
    auto keys = manager.ListAllKeys();
    // The refusal needs no frame: the task is already complete and holds its error until the
    // result is asked for.
    ASSERT_TRUE(keys.IsCompleted());
    EXPECT_THROW(keys.Result(), std::logic_error);
}

TEST_F(ContentGatheringTest, DependenciesExpandDepthFirst) {
    auto leaf = std::make_shared<ContentLocation>();
    leaf->PrimaryKey = "leaf";
    auto middle = std::make_shared<ContentLocation>();
    middle->PrimaryKey = "middle";
    middle->Dependencies = {leaf};
    auto top = std::make_shared<ContentLocation>();
    top->PrimaryKey = "top";
    // `leaf` is reachable through `middle` and directly, so three locations give four entries.
    // This expansion does not remove duplicates, unlike the gathered list, where a shared bundle
    // appears once.
    top->Dependencies = {middle, leaf};
    std::vector<std::string> keys;
    for (const auto& location : AssetManager::CheckDependancieRecursives(top)) {
        keys.push_back(location->PrimaryKey);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"top", "middle", "leaf", "leaf"}))
        << "a location reached twice is listed twice";
}

}  // namespace
}  // namespace orvo::test
