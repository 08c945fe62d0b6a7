/*
 * Gives each test its own content folder and installs the test's clock, scheduler, scene world and
 * delivery as the main ones. SetUp installs the first three, StartDelivery the last, and tests
 * then advance time through RunFrame. TearDown first runs a few frames, then takes the pieces away
 * in an order that keeps the scheduler and clock in place until the world is unloaded.
 */
#include "assets/asset_management/asset_fixture.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "assets/asset_management/http_content_fetcher.h"

namespace orvo::test {

namespace {
std::atomic<int> g_folders{0};
}

TempContent::TempContent() {
    _root = std::filesystem::temp_directory_path() /
            ("orvo-assets-" + std::to_string(getpid()) + "-" + std::to_string(g_folders++));
    // A folder of this name can remain from an earlier process that had the same id.
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root);
}

TempContent::~TempContent() {
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
}

void TempContent::Write(const std::string& path, const std::string& text) const {
    std::filesystem::create_directories((_root / path).parent_path());
    std::ofstream(_root / path, std::ios::binary) << text;
}

void TempContent::BuildCatalog(const std::string& id) const {
    const char* source = std::getenv("ORVO_SOURCE");
    const std::string command = "python3 " + std::string(source ? source : ".") +
                                "/tools/content_catalog.py --content '" + _root.string() + "' --id " + id;
    // A fatal assertion returns only from this function; the caller's next lines still run.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

void AssetTest::SetUp() {
    Clock::SetMain(&clock);
    Scheduler::SetMain(&scheduler);
    SceneManager::SetMain(&world);
    cache = content.Root() / ".cache";
    Log::SetListener([this](LogLevel level, std::string_view, std::string_view message) {
        if (level == LogLevel::Error) {
            errors.emplace_back(message);
        }
    });
}

void AssetTest::TearDown() {
    for (int i = 0; i < 3; ++i) {
        RunFrame();  // lets operations started last finish
    }
    // Unregistered before it is destroyed, so the main pointer never refers to a dead delivery.
    AssetDelivery::SetMain(nullptr);
    delivery.reset();
    Log::SetListener(nullptr);
    world.UnloadAll();
    SceneManager::SetMain(nullptr);
    Scheduler::SetMain(nullptr);
    Clock::SetMain(nullptr);
}

void AssetTest::StartDelivery(const std::string& remoteCatalogUrl, bool withLocal) {
    AssetDelivery::Options options;
    if (withLocal) {
        options.localContent = content.Root();
    }
    options.cacheFolder = cache;
    options.remoteCatalogUrl = remoteCatalogUrl;
    // A second call replaces the delivery; clearing the pointer first keeps it off the old object,
    // which the assignment below destroys.
    AssetDelivery::SetMain(nullptr);
    delivery = std::make_unique<AssetDelivery>(options);
    AssetDelivery::SetMain(delivery.get());
}

void AssetTest::RunFrame() {
    if (fetcher != nullptr && fetcher->InFlight() > 0) {
        fetcher->WaitForActivity(2);
    }
    // Each frame passes a fixed sixtieth of a second, however long the wait above took.
    clock.BeginFrame(1.0 / 60);
    scheduler.RunFrameStart();
    world.RunStarts();
    world.RunUpdates();
    scheduler.RunEndOfFrame();
    world.FlushDestroyed();
}

}  // namespace orvo::test
