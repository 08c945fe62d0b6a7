// Catalog updates as transactions: a failed, interrupted or killed update leaves the previous version
// loading whole, after a restart too, and no bundle is ever loaded under another version's hash.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "assets/asset_management/remote_content_fixture.h"
#include "engine/assets/catalog_file.h"

extern char** environ;

namespace orvo::test {
namespace {

using Clock = std::chrono::steady_clock;

class ContentTransactionTest : public RemoteContentTest {
protected:
    /// Every bundle in every version's folder is the one its own catalog lists, byte for byte; no more
    /// versions are kept than the one in effect, the one before and a pending one.
    void ExpectEveryCachedBundleMatchesItsVersion() {
        const std::filesystem::path versions = cache / "remote" / "versions";
        if (!std::filesystem::is_directory(versions)) {
            return;
        }
        const auto kept = std::distance(std::filesystem::directory_iterator(versions),
                                        std::filesystem::directory_iterator());
        EXPECT_LE(kept, 3);
        for (const auto& version : std::filesystem::directory_iterator(versions)) {
            const std::string catalogText = Read(version.path() / "catalog.json");
            ASSERT_EQ(Hash(catalogText), version.path().filename().string()) << "a version names its catalog";
            std::map<std::string, std::string> hashes;
            for (const auto& bundle : ParseCatalogFile(catalogText, "cached").bundles) {
                hashes[bundle.path] = bundle.hash;
            }
            const std::filesystem::path files = version.path() / "files";
            if (!std::filesystem::is_directory(files)) {
                continue;
            }
            for (const auto& file : std::filesystem::recursive_directory_iterator(files)) {
                if (file.is_regular_file()) {
                    const std::string path = file.path().lexically_relative(files).string();
                    ASSERT_TRUE(hashes.contains(path)) << path << " is no bundle of its version";
                    EXPECT_EQ(Hash(Read(file.path())), hashes[path])
                        << path << " holds another version's bytes";
                }
            }
        }
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream stream(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    }
    static std::string Hash(const std::string& bytes) {
        return Sha256Hex(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
};

TEST_F(ContentTransactionTest, AFailedSecondUpdateLeavesTheFirstLoadingAfterARestart) {
    ASSERT_EQ(PerformUpdate().first, OperationStatus::Succeeded);
    ASSERT_EQ(LoadedName("Goal"), "Goal");

    // The second version changes Cube and adds Ball, whose bytes then no longer match the catalog.
    remote.Write("templates/Cube.yaml", "name: Cube 2\n");
    remote.Write("templates/Ball.yaml", "name: Ball\n");
    remote.BuildCatalog("remote");
    remote.Write("templates/Ball.yaml", "name: Not the ball\n");
    EXPECT_EQ(PerformUpdate().first, OperationStatus::Failed);
    EXPECT_EQ(LoadedName("Cube"), "Cube") << "the first version is still in effect, whole";
    EXPECT_EQ(LoadedName("Ball"), "");

    server.reset();  // after the restart only the cache can answer
    Restart();
    EXPECT_EQ(LoadedName("Cube"), "Cube");
    EXPECT_EQ(LoadedName("Goal"), "Goal");
    EXPECT_EQ(LoadedName("Ball"), "");
    ExpectEveryCachedBundleMatchesItsVersion();
}

TEST_F(ContentTransactionTest, ABundleNamedLikeATemporaryFileIsKept) {
    remote.Write("templates/Cube.yaml.part", "a bundle of its own\n");
    AddDependency("Cube", "templates/Cube.yaml.part");  // fetched just before Cube.yaml
    ASSERT_EQ(PerformUpdate().first, OperationStatus::Succeeded);
    auto rest = manager.AddressablesGetDownloadSizeInBytesForAllLocations();
    EXPECT_EQ(Await(rest), 0) << "both files are cached";
    EXPECT_EQ(LoadedName("Goal"), "Goal");
    Restart();
    auto afterRestart = manager.AddressablesGetDownloadSizeInBytesForAllLocations();
    EXPECT_EQ(Await(afterRestart), 0);
    ExpectEveryCachedBundleMatchesItsVersion();
}

TEST_F(ContentTransactionTest, AServerRolledBackFindsItsOwnVersionAgain) {
    ASSERT_EQ(PerformUpdate().first, OperationStatus::Succeeded);
    remote.Write("templates/Cube.yaml", "name: Cube 2\n");
    remote.BuildCatalog("remote");
    const std::string second = Read(remote.Root() / "catalog.json");
    ASSERT_EQ(PerformUpdate().first, OperationStatus::Succeeded);
    remote.Write("templates/Goal.yaml", "template: templates/Cube\nname: Goal 3\n");
    remote.BuildCatalog("remote");
    ASSERT_EQ(PerformUpdate().first, OperationStatus::Succeeded);
    EXPECT_EQ(LoadedName("Goal"), "Goal 3");

    // Back to the second version, whose Cube the server no longer has: the cache kept it.
    remote.Write("templates/Goal.yaml", "template: templates/Cube\nname: Goal\n");
    remote.Write("catalog.json", second);
    std::filesystem::remove(remote.Root() / "templates/Cube.yaml");
    EXPECT_EQ(PerformUpdate().first, OperationStatus::Succeeded);
    EXPECT_EQ(LoadedName("Cube"), "Cube 2");
    EXPECT_EQ(LoadedName("Goal"), "Goal");
    ExpectEveryCachedBundleMatchesItsVersion();
}

// ---- kills at random moments

constexpr const char* ChildEnvironment = "ORVO_UPDATE_CHILD";  // "<fd>\n<cache>\n<catalog address>"

/// Run by the kill loop in a process of its own: one whole update, telling the parent through a pipe when
/// it starts ('R') and ends ('D').
class ContentUpdateChild : public AssetTest {};

TEST_F(ContentUpdateChild, UpdatesOnce) {
    const char* setting = std::getenv(ChildEnvironment);
    if (setting == nullptr) {
        GTEST_SKIP() << "run by the kill loop only";
    }
    std::istringstream lines(setting);
    std::string fd;
    std::string cacheFolder;
    std::string url;
    std::getline(lines, fd);
    std::getline(lines, cacheFolder);
    std::getline(lines, url);
    const int pipe = std::stoi(fd);
    cache = cacheFolder;
    StartDelivery(url, false);
    HttpContentFetcher http;
    fetcher = &http;
    delivery->SetFetcher(&http);
    AssetManager manager(true);
    ASSERT_EQ(::write(pipe, "R", 1), 1);
    auto update = manager.AddressablesPerformUpdate();
    Finish(update);
    ASSERT_EQ(::write(pipe, "D", 1), 1);
    fetcher = nullptr;
}

class ContentKillLoopTest : public ContentTransactionTest {
protected:
    /// Two versions with the same names and other bytes, and one bundle they share.
    void WriteVersion(TempContent& folder, int version) {
        const std::string padding(24 * 1024, static_cast<char>('a' + version));
        folder.Write("templates/Cube.yaml", "name: Cube " + std::to_string(version) + "\n");
        folder.Write("templates/Goal.yaml",
                     "template: templates/Cube\nname: Goal " + std::to_string(version) + "\n");
        folder.Write("templates/Same.yaml", "name: Same\n");
        for (int i = 0; i < 6; ++i) {
            folder.Write("templates/Big" + std::to_string(i) + ".yaml",
                         "# " + padding + "\nname: Big " + std::to_string(version) + "\n");
        }
        folder.BuildCatalog("remote");
    }

    /// Makes the server serve `folder`: bundles first, the catalog last.
    void Serve(const TempContent& folder) {
        for (const char* name : {"templates", "catalog.hash", "catalog.json"}) {
            std::filesystem::copy(
                folder.Root() / name, remote.Root() / name,
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        }
    }

    /// The version the cache alone loads, whole: 1 or 2, or 0 when it loads neither.
    int VersionInEffect() {
        Restart();
        delivery->SetFetcher(nullptr);
        const std::string cube = LoadedName("Cube");
        const int version = cube == "Cube 1" ? 1 : cube == "Cube 2" ? 2 : 0;
        const std::string digit = std::to_string(version);
        bool whole = version != 0 && LoadedName("Goal") == "Goal " + digit && LoadedName("Same") == "Same";
        for (int i = 0; whole && i < 6; ++i) {
            whole = LoadedName("Big" + std::to_string(i)) == "Big " + digit;
        }
        return whole ? version : 0;
    }

    /// Starts an update in a process of its own; kills it `after` its start (none: lets it finish). Returns
    /// how long the update ran, or would have.
    Clock::duration RunChild(std::optional<Clock::duration> after) {
        int channel[2];
        EXPECT_EQ(::pipe(channel), 0);
        const std::string setting = ChildEnvironment + std::string("=") + std::to_string(channel[1]) + "\n" +
                                    cache.string() + "\n" + CatalogUrl();
        std::vector<char*> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            environment.push_back(*entry);
        }
        environment.push_back(const_cast<char*>(setting.c_str()));
        environment.push_back(nullptr);
        const std::string filter = "--gtest_filter=ContentUpdateChild.UpdatesOnce";
        char* arguments[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(filter.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, channel[0]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        EXPECT_EQ(posix_spawn(&child, arguments[0], &actions, nullptr, arguments, environment.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(channel[1]);
        char signal = 0;
        EXPECT_EQ(::read(channel[0], &signal, 1), 1);
        const auto started = Clock::now();
        if (after) {
            std::this_thread::sleep_for(*after);
            ::kill(child, SIGKILL);
        } else {
            EXPECT_EQ(::read(channel[0], &signal, 1), 1);
            EXPECT_EQ(signal, 'D');
        }
        const auto ran = Clock::now() - started;
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(channel[0]);
        return ran;
    }

    TempContent first;
    TempContent second;
};

TEST_F(ContentKillLoopTest, KillsAtRandomMomentsOfUpdatesAndRollbacksNeverLoadAMixture) {
    WriteVersion(first, 1);
    WriteVersion(second, 2);
    Serve(first);
    ASSERT_EQ(PerformUpdate().first, OperationStatus::Succeeded);
    ASSERT_EQ(VersionInEffect(), 1);

    // How long an update takes here, to spread the kills over it.
    Serve(second);
    Clock::duration longest = RunChild(std::nullopt);
    ASSERT_EQ(VersionInEffect(), 2);
    Serve(first);
    longest = std::max(longest, RunChild(std::nullopt));
    ASSERT_EQ(VersionInEffect(), 1);

    std::mt19937 random(20261229);
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(longest).count() * 11 / 10);
    constexpr int Runs = 200;
    int previous = 1;
    int changed = 0;
    for (int run = 0; run < Runs; ++run) {
        // Every other update is a rollback: the server goes back to the version before.
        const int wanted = run % 2 == 0 ? 2 : 1;
        Serve(wanted == 1 ? first : second);
        RunChild(std::chrono::microseconds(moment(random)));
        const int now = VersionInEffect();
        ASSERT_TRUE(now == previous || now == wanted) << "run " << run << ": no whole version loads";
        changed += now != previous ? 1 : 0;
        previous = now;
        ExpectEveryCachedBundleMatchesItsVersion();
        if (HasFatalFailure()) {
            return;
        }
    }
    std::printf(
        "kill loop: %d runs, %d ended with the new version in effect, %d with the old; a whole update "
        "takes %lld ms\n",
        Runs, changed, Runs - changed,
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()));
    EXPECT_GT(changed, 0);
    EXPECT_LT(changed, Runs) << "no kill landed before an update took effect";

    // Afterwards the server rolls back once more, and an update in this process completes it.
    Serve(previous == 1 ? second : first);
    Restart();
    ASSERT_EQ(PerformUpdate().first, OperationStatus::Succeeded);
    EXPECT_EQ(VersionInEffect(), previous == 1 ? 2 : 1);
    ExpectEveryCachedBundleMatchesItsVersion();
}

}  // namespace
}  // namespace orvo::test
