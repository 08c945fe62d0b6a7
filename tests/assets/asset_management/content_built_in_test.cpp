// Remote content beside the built-in content: a storage that serves what the application ships with is no
// update, a changed one downloads only what the built-in files do not already hold, and a quit while a
// transfer is on its way leaves nothing waiting for it.
#include <gtest/gtest.h>

#include <fstream>

#include "assets/asset_management/remote_content_fixture.h"

namespace orvo::test {
namespace {

class ContentBuiltInTest : public RemoteContentTest {
protected:
    /// The local content the same build as the storage's: the same files and catalog.
    void ShipTheServedContent() {
        content.Write("templates/Cube.yaml", "name: Cube\n");
        content.Write("templates/Goal.yaml", "template: templates/Cube\nname: Goal\n");
        content.BuildCatalog("remote");
        Restart(true);
    }
    std::int64_t SizeOf(const std::string& path) const {
        return static_cast<std::int64_t>(std::filesystem::file_size(remote.Root() / path));
    }
    bool AnyVersionCached() const { return std::filesystem::exists(cache / "remote" / "versions"); }
};

TEST_F(ContentBuiltInTest, TheStorageOfTheBuiltInContentIsNoUpdateAndAChangedOneFetchesOnlyWhatChanged) {
    ShipTheServedContent();
    auto check = manager.AddressablesCheckForUpdate();
    EXPECT_FALSE(Await(check)) << "the storage serves what is built in";
    EXPECT_EQ(PerformUpdate().second, "No data found to download");
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(AnyVersionCached()) << "nothing of the built-in content is copied or fetched";
    EXPECT_EQ(LoadedName("Goal"), "Goal");

    // The storage gains a template, and one built-in file was changed after its build: both are fetched,
    // the rest of the new version comes from the built-in files.
    remote.Write("templates/Ball.yaml", "name: Ball\n");
    remote.BuildCatalog("remote");
    std::ofstream(content.Root() / "templates/Cube.yaml", std::ios::app) << "# edited after the build\n";
    auto changed = manager.AddressablesCheckForUpdate();
    EXPECT_TRUE(Await(changed));
    EXPECT_EQ(PerformUpdate().first, OperationStatus::Succeeded);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().TotalBytes, SizeOf("templates/Ball.yaml") + SizeOf("templates/Cube.yaml"));
    EXPECT_EQ(LoadedName("Ball"), "Ball");
    EXPECT_EQ(LoadedName("Goal"), "Goal") << "from the new version, its bundles checked";
    auto after = manager.AddressablesCheckForUpdate();
    EXPECT_FALSE(Await(after));
}

/// Keeps every fetch unanswered, as a server that has not answered yet when the game quits.
class UnansweredFetcher final : public ContentFetcher {
public:
    void Fetch(const std::string&, const FetchLimits&, std::function<void(FetchResult)> done) override {
        held.push_back(std::move(done));
    }
    std::vector<std::function<void(FetchResult)>> held;
};

TEST_F(ContentBuiltInTest, AQuitDuringTheCatalogUpdateEndsItAndEverythingThatWaitedForIt) {
    UnansweredFetcher silent;
    delivery->SetFetcher(&silent);
    fetcher = nullptr;
    auto update = manager.AddressablesUpdateCatalogs({"remote"}, false);
    for (int i = 0; i < 3; ++i)
        RunFrame();
    ASSERT_EQ(silent.held.size(), 1u) << "the catalog is on its way";
    ASSERT_FALSE(update.IsCompleted());

    delivery->StopTransfers();  // the quit
    ASSERT_TRUE(update.IsCompleted()) << "nothing stays suspended on the answer (LeakSanitizer checks)";
    EXPECT_TRUE(update.IsCancelled());
    silent.held.front()(FetchResult{true, {}, {}});  // the late answer finds the fetch over
    RunFrame();

    // The platform fetches as before afterwards.
    delivery->SetFetcher(http.get());
    fetcher = http.get();
    EXPECT_EQ(PerformUpdate().first, OperationStatus::Succeeded);
    EXPECT_EQ(LoadedName("Goal"), "Goal");
}

}  // namespace
}  // namespace orvo::test
