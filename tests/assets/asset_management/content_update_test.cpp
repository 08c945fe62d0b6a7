// Remote content end to end: orvo-services' server on a free loopback port serves a content folder, the
// client checks, updates and downloads it over HTTP, and loads what arrived.
#include <gtest/gtest.h>

#include <fstream>

#include "assets/asset_management/remote_content_fixture.h"
#include "engine/scene/scene_object.h"

namespace orvo::test {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ContentUpdateTest : public RemoteContentTest {};

// Goes through two generations of content: first everything the fixture put in the remote folder,
// then two files added by a rebuild. The fixture's subscriptions fill completions and reports
// during both, so the second half clears them before it measures again.
TEST_F(ContentUpdateTest, AnUpdateDownloadsNewContentWithProgressAndTheNewKeyLoads) {
    auto check = manager.AddressablesCheckForUpdate();
    EXPECT_TRUE(Await(check)) << "no remote catalog is loaded yet";
    // A check must not start a download by itself.
    EXPECT_FALSE(manager.IsDownloadTaskRunning());

    auto update = manager.AddressablesPerformUpdate();
    RunFrame();
    Finish(update);
    // Result() throws when the operation has failed, as the unreachable server test shows, so the
    // call checks something although its value is dropped.
    update.Result();
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0],
              std::make_pair(OperationStatus::Succeeded, std::string("Download of all assets complete!")));
    ASSERT_FALSE(reports.empty());
    EXPECT_GT(reports.back().TotalBytes, 0);
    EXPECT_GT(reports.front().DownloadedBytes, 0) << "reported only once there is progress";
    EXPECT_LT(reports.back().DownloadedBytes, reports.back().TotalBytes)
        << "the end is told by the completion";
    // Starts at 1 because each report is compared with the one before it. Equal counts are
    // allowed, a falling count is not.
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_GE(reports[i].DownloadedBytes, reports[i - 1].DownloadedBytes);
    }
    EXPECT_EQ(manager.CatalogUpdateTask, nullptr);
    EXPECT_EQ(manager.DownloadTask, nullptr);

    // Goal's file names templates/Cube as its template, so this load needs both downloaded
    // bundles.
    auto goal = manager.LoadAsset<SceneObject>("Goal");
    ASSERT_NE(Await(goal), nullptr);
    EXPECT_EQ(goal.Result()->GetName(), "Goal");

    auto nothingNew = manager.AddressablesCheckForUpdate();
    EXPECT_FALSE(Await(nothingNew)) << "catalog current and everything cached";

    // New content on the server: a catalog update and a download of just the new bundle.
    remote.Write("templates/Ball.yaml", "name: Ball\n");
    remote.Write("templates/Net.yaml", "name: Net\n");
    remote.BuildCatalog("remote");
    // The expected size comes from the files themselves. The two texts have 11 and 10 characters,
    // so written unchanged they give 21 bytes, and Cube and Goal must add nothing to that.
    const auto newBytes =
        static_cast<std::int64_t>(std::filesystem::file_size(remote.Root() / "templates/Ball.yaml") +
                                  std::filesystem::file_size(remote.Root() / "templates/Net.yaml"));
    // Declared before the subscription, whose callback refers to it: locals are destroyed in
    // reverse order, so the list outlives the handle.
    std::vector<std::string> summaries;
    auto summary =
        manager.CatalogCheckSummary.Subscribe([&](std::string text) { summaries.push_back(text); });
    auto catalogs = manager.AddressablesCheckForCatalogUpdates();
    EXPECT_EQ(Await(catalogs), std::vector<std::string>{"remote"});
    // The summary is compared whole, including the two spaces after "found" and the closing
    // separator.
    EXPECT_EQ(summaries, std::vector<std::string>{"found  catalogs: remote | "});
    // Without clearing, completions would hold two entries, and the results of the first download
    // would mix with those of the second.
    completions.clear();
    reports.clear();
    // Registered with the server's root address just before the update, so the list checked below
    // holds the URLs of the two new bundles in order, and nothing for the catalog or for the
    // bundles already cached. The fixture's TearDown unregisters it.
    manager.RegisterRemoteContentError(server->Url(""));
    auto second = manager.AddressablesPerformUpdate();
    Finish(second);
    second.Result();
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].first, OperationStatus::Succeeded);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().TotalBytes, newBytes) << "only the new bundles are fetched";
    EXPECT_EQ(manager.RemoteContentCheckErrors,
              (std::vector<std::string>{server->Url("/content/templates/Ball.yaml"),
                                        server->Url("/content/templates/Net.yaml")}));

    // The first catalog did not know Ball, so this load shows that the new catalog is in effect
    // without a Restart().
    auto ball = manager.LoadAsset<SceneObject>("Ball");
    ASSERT_NE(Await(ball), nullptr);
    EXPECT_EQ(ball.Result()->GetName(), "Ball");
}

TEST_F(ContentUpdateTest, ABundleThatDoesNotMatchItsCatalogIsRefused) {
    // The appended line is a YAML comment, so the file still parses to the same template. What
    // differs is its size and hash, which leaves the catalog check as the reason for the refusal.
    std::ofstream(remote.Root() / "templates/Cube.yaml", std::ios::app) << "# changed after the build\n";
    auto update = manager.AddressablesPerformUpdate();
    Finish(update);
    update.Result();  // a failed download does not fail the update
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].first, OperationStatus::Failed);
    EXPECT_NE(completions[0].second.find("does not match its catalog"), std::string::npos)
        << completions[0].second;
    auto cube = manager.LoadAsset<SceneObject>("Cube");
    EXPECT_EQ(Await(cube), nullptr) << "nothing unchecked is loaded";
}

// Takes the steps of an update one at a time instead of through AddressablesPerformUpdate: find
// the catalogs, update them, ask for the size, then download by key.
TEST_F(ContentUpdateTest, DownloadDependenciesFetchesWithoutLoading) {
    auto catalogs = manager.AddressablesCheckForCatalogUpdates();
    auto ids = Await(catalogs);
    auto update = manager.AddressablesUpdateCatalogs(ids, false);
    ASSERT_EQ(Await(update).size(), 1u);
    auto size = manager.AddressablesGetDownloadSizeInBytesForAllLocations();
    EXPECT_GT(Await(size), 0);
    auto download = manager.DownloadDependencies("Goal");
    Finish(download);
    download.Result();
    // Fetching leaves no completed handle behind: the bundles are in the cache, but nothing has
    // been loaded from them.
    EXPECT_FALSE(manager.HasCompletedHandle("Goal"));
    // The remote folder holds just Cube and Goal, so a remaining size of 0 means that the one key
    // brought in both bundles.
    auto rest = manager.AddressablesGetDownloadSizeInBytesForAllLocations();
    EXPECT_EQ(Await(rest), 0) << "Goal needs Cube too: both are cached";
}

TEST_F(ContentUpdateTest, LocalAndRemoteCatalogsOfOneIdEachLoadFromTheirOwnPlace) {
    // Both catalogs carry the id "remote", but Flag exists in the local folder alone and Goal on
    // the server alone. If one catalog replaced the other, one of the two loads below would give
    // null.
    content.Write("templates/Flag.yaml", "name: Flag\n");
    content.BuildCatalog("remote");
    // The second argument brings in the local content, which the fixture's own start leaves out.
    // The delivery started here needs the fetcher set again before it can update.
    StartDelivery(server->Url("/content/catalog.json"), true);
    delivery->SetFetcher(http.get());
    auto update = manager.AddressablesPerformUpdate();
    Finish(update);
    update.Result();
    auto flag = manager.LoadAsset<SceneObject>("Flag");
    auto goal = manager.LoadAsset<SceneObject>("Goal");
    ASSERT_NE(Await(flag), nullptr) << "from the local content";
    ASSERT_NE(Await(goal), nullptr) << "from the download cache";
}

// LoadedName() deinitializes the manager before it loads, so each answer reflects the catalog in
// effect at that moment and not an object loaded earlier.
TEST_F(ContentUpdateTest,
       PointedAtAnotherStorageThePlatformDropsTheOldCatalogAndTakesTheNewOnesCachedVersion) {
    ASSERT_EQ(PerformUpdate().first, OperationStatus::Succeeded);
    ASSERT_EQ(LoadedName("Goal"), "Goal");
    // A storage of which nothing is cached: the remote content of the old one is no longer found.
    const std::string other = server->Url("/other/catalog.json");
    // True means that the address changed; giving the same address a second time returns false, as
    // checked below.
    EXPECT_TRUE(delivery->PointRemoteCatalogAt(other));
    EXPECT_EQ(delivery->RemoteCatalogUrl(), other);
    EXPECT_EQ(LoadedName("Goal"), "");
    // Back at the first storage, the version of it kept in the cache is in effect again.
    EXPECT_TRUE(delivery->PointRemoteCatalogAt(CatalogUrl()));
    EXPECT_FALSE(delivery->PointRemoteCatalogAt(CatalogUrl())) << "the address already";
    // No update runs after the switch back, so the name has to come from what the first update
    // left in the cache.
    EXPECT_EQ(LoadedName("Goal"), "Goal");
}

TEST_F(ContentUpdateTest, EveryNameTheContentBuildAcceptsIsDelivered) {
    // Blank, '#' and '%' have a meaning in URLs. Put into one unescaped, this name would be cut at
    // '#', where a fragment begins, and '%' would be read as the start of an escape.
    remote.Write("templates/Goal #1 (home) 100%.yaml", "name: Home Goal\n");
    // The quotes are needed: in YAML a blank followed by '#' starts a comment, so the unquoted
    // value would end at "templates/Goal".
    remote.Write("templates/Net.yaml", "template: \"templates/Goal #1 (home) 100%\"\nname: Net\n");
    remote.BuildCatalog("remote");
    auto update = manager.AddressablesPerformUpdate();
    Finish(update);
    update.Result();
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].first, OperationStatus::Succeeded) << completions[0].second;
    // The key is the file name without folder and extension, while GetName() gives the name
    // written inside the file, here "Home Goal".
    auto goal = manager.LoadAsset<SceneObject>("Goal #1 (home) 100%");
    auto net = manager.LoadAsset<SceneObject>("Net");
    ASSERT_NE(Await(goal), nullptr);
    EXPECT_EQ(goal.Result()->GetName(), "Home Goal");
    ASSERT_NE(Await(net), nullptr) << "its reference to the name is a dependency";
    EXPECT_EQ(net.Result()->GetName(), "Net");
}

TEST_F(ContentUpdateTest, ADownloadedTemplateNamingAPathOutsideItsContentIsRefused) {
    content.Write("secret.yaml", "name: Secret\n");
    // The path from the file system root, without the leading slash and without ".yaml", since
    // template references are written without the extension.
    const std::string secret = (content.Root() / "secret").lexically_relative("/").string();
    std::string upwards;
    // At the root ".." stays at the root, so thirty steps reach it from a folder of any depth up
    // to thirty, and the exact depth need not be known.
    for (int i = 0; i < 30; ++i) {
        upwards += "../";
    }
    // The same file in two spellings: climbing out with "../" steps, and as an absolute path.
    for (const std::string& outside : {upwards + secret, "/" + secret}) {
        // A hostile server: a template that passes its catalog's checks and names a local file.
        remote.Write("templates/Lure.yaml", "name: Lure\n");
        // Evil is catalogued while it is still a plain template and rewritten afterwards.
        // PatchBundle then gives its entry the new size and hash; otherwise the mismatch check
        // would refuse the bundle before its template path was looked at.
        remote.Write("templates/Evil.yaml", "name: Evil\n");
        remote.BuildCatalog("remote");
        remote.Write("templates/Evil.yaml", "template: " + outside + "\n");
        PatchBundle("templates/Evil.yaml");
        Restart();
        PerformUpdate();
        // Drops what the restart and the update may have reported, so that the last error belongs
        // to the load of Evil.
        errors.clear();
        auto evil = manager.LoadAsset<SceneObject>("Evil");
        EXPECT_EQ(Await(evil), nullptr) << outside;
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find("leaves the content folder"), std::string::npos) << errors.back();
        auto lure = manager.LoadAsset<SceneObject>("Lure");
        EXPECT_NE(Await(lure), nullptr) << "the rest of the content loads";
    }
}

TEST_F(ContentUpdateTest, AnUnreachableServerFailsTheUpdateAttempt) {
    const std::string url = server->Url("/content/catalog.json");
    // Stopped before anything was fetched, so there is no cached catalog to fall back on. TearDown
    // resets the pointer again, which does nothing on null.
    server.reset();
    auto catalogs = manager.AddressablesCheckForCatalogUpdates();
    EXPECT_TRUE(Await(catalogs).empty()) << "a failed check is no catalog to update";
    // The id is written out because the failed check returned none. The check turns the failure
    // into an empty list, whereas updating a named catalog reports it by throwing from Result().
    auto update = manager.AddressablesUpdateCatalogs({"remote"}, false);
    Finish(update);
    EXPECT_THROW(update.Result(), ContentOperationError);
}

}  // namespace
}  // namespace orvo::test
