// Transfers from a hostile or slow content server: bodies are bounded while they arrive (a catalog by the
// setting, a bundle by its catalog's size), and what ends a transfer is a stall or a total time fitting the
// size, so that a live but slow download of a large bundle finishes.
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "assets/asset_management/asset_fixture.h"
#include "assets/asset_management/asset_manager.h"
#include "assets/asset_management/content_delivery_settings.h"
#include "assets/asset_management/http_content_fetcher.h"
#include "engine/assets/catalog_file.h"
#include "engine/content/content.h"
#include "engine/scene/scene_object.h"

namespace orvo::test {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t BundleBytes = 256 * 1024;

// The first segment of the requested path selects how the server behaves: "endless" spoils the
// catalog, "longer" and "stall" spoil the bundle, and another word such as "slow" gets both served
// whole. The bundle and its catalog stay the same throughout.
class ContentTransferTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        // The padding is one YAML comment line, so the object parsed from it has only a name. The
        // text comes to 262141 bytes, three fewer than `BundleBytes`, which is why the catalog
        // takes its size from the string itself.
        bundle = "# " + std::string(BundleBytes - 16, 'x') + "\nname: Big\n";
        const std::string hash =
            Sha256Hex(reinterpret_cast<const std::uint8_t*>(bundle.data()), bundle.size());
        // Size and hash are computed from the bytes served, so a complete transfer passes the
        // checks and a failure comes from the way the server sends.
        catalog =
            R"({"catalogId": "remote", "hash": "h", "bundles": [{"internalId": "templates/Big.yaml", "size": )" +
            std::to_string(bundle.size()) + R"(, "hash": ")" + hash +
            R"("}], "locations": [{"key": "Big", "internalId": "templates/Big.yaml", "type": "SceneObject", )"
            R"("dependencies": ["templates/Big.yaml"]}]})";
        // The handlers run on the server's threads and read `catalog` and `bundle` without a lock.
        // Both must therefore be filled before the server starts and left alone afterwards.
        server.Get(R"(/(\w+)/catalog.json)",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       if (request.matches[1] == "endless") {
                           response.set_chunked_content_provider("application/json", Endless());
                       } else {
                           response.set_content(catalog, "application/json");
                       }
                   });
        server.Get(R"(/(\w+)/templates/Big.yaml)", [this](const httplib::Request& request,
                                                          httplib::Response& response) {
            const std::string mode = request.matches[1];
            if (mode == "longer") {
                response.set_chunked_content_provider("text/plain", Endless());
                return;
            }
            // A chunked response announces no length, so the client can only find out the size by
            // counting what arrives. The provider runs after the handler has returned, hence the
            // copy of `mode`.
            response.set_chunked_content_provider(
                "text/plain", [this, mode](std::size_t offset, httplib::DataSink& sink) {
                    // 8 KiB every 50 ms: 160 KiB/s, about 1.6 s for the bundle, never a stall but for
                    // "stall".
                    if (offset >= bundle.size()) {
                        sink.done();
                        return true;
                    }
                    // The bundle takes 32 writes, the last of 8189 bytes. "stall" pauses once, at
                    // offset 131072 after 16 writes or about 0.8 s, and for three times the 0.5 s
                    // allowed.
                    std::this_thread::sleep_for(mode == "stall" && offset == 16 * 8192 ? 1500ms : 50ms);
                    const std::size_t count = std::min<std::size_t>(8 * 1024, bundle.size() - offset);
                    // A failed write, as when the client has hung up, returns false and ends the
                    // response.
                    return sink.write(bundle.data() + offset, count);
                });
        });
        // Bound before the thread starts, so the port is known when `Start` builds the address.
        port = server.bind_to_any_port("127.0.0.1");
        serving = std::thread([this] { server.listen_after_bind(); });
        fetcher = &http;
    }

    void TearDown() override {
        AssetTest::TearDown();
        // `http` belongs to this class and is destroyed before the base class, which must not keep
        // a pointer to it.
        fetcher = nullptr;
        // `listen_after_bind` returns only once the server is stopped, so the join has to come
        // second. Destroying a thread that was not joined would terminate the process.
        server.stop();
        serving.join();
    }

    /// Never ends: bytes for as long as the client takes them.
    static httplib::ContentProviderWithoutLength Endless() {
        return [](std::size_t offset, httplib::DataSink& sink) {
            static const std::string chunk(64 * 1024, ' ');
            // Gives up at 4 GiB, so even a client without any limit would not keep the server
            // sending forever.
            return offset < (std::size_t(4) << 30) && sink.write(chunk.data(), chunk.size());
        };
    }

    void Start(const std::string& mode) {
        AssetDelivery::Options options;
        options.cacheFolder = cache;
        options.remoteCatalogUrl = "http://127.0.0.1:" + std::to_string(port) + "/" + mode + "/catalog.json";
        // Far above the few hundred bytes of the real catalog, while a single chunk of the endless
        // one already fills it.
        options.maxCatalogBytes = 64 * 1024;
        // Ten times the usual 50 ms between writes, so only the deliberate pause exceeds it.
        options.stallSeconds = 0.5;
        options.baseSeconds = 1;
        options.minimumBytesPerSecond = 64 * 1024;  // 256 KiB: 5 s in all
        // Assigning `delivery` destroys the previous one, so the global pointer is cleared first
        // and set again once the new delivery has its fetcher.
        AssetDelivery::SetMain(nullptr);
        delivery = std::make_unique<AssetDelivery>(options);
        delivery->SetFetcher(&http);
        AssetDelivery::SetMain(delivery.get());
    }

    /// Updates the catalog and downloads what it lists; the download's outcome and how long it all took.
    std::pair<OperationStatus, SteadyClock::duration> Update() {
        const auto start = SteadyClock::now();
        // Stays empty when the completion event never comes. That case and a faulted update both
        // count as `Failed`, so callers have a single status to compare.
        std::optional<OperationStatus> outcome;
        auto done = manager.OnAddressableDownloadCompleted().Subscribe(
            [&](OperationStatus status, std::string text) { outcome = status; });
        auto update = manager.AddressablesPerformUpdate();
        Finish(update, 20'000);
        if (update.IsFaulted() || !outcome) {
            return {OperationStatus::Failed, SteadyClock::now() - start};
        }
        return {*outcome, SteadyClock::now() - start};
    }

    httplib::Server server;
    std::thread serving;
    int port = 0;
    std::string bundle;
    std::string catalog;
    HttpContentFetcher http;
    AssetManager manager{true};
};

TEST_F(ContentTransferTest, AnEndlessOrOversizedBodyEndsItsTransferWithAnError) {
    Start("endless");
    const auto start = SteadyClock::now();
    auto catalogs = manager.AddressablesUpdateCatalogs({"remote"}, false);
    Finish(catalogs, 20'000);
    EXPECT_THROW(catalogs.Result(), ContentOperationError) << "an endless catalog";
    EXPECT_LT(SteadyClock::now() - start, 3s) << "ended by its size, not by a time-out";

    Start("longer");
    const auto [status, took] = Update();
    // The fourth 64 KiB chunk brings the body to 262144 bytes, three more than the catalog lists.
    EXPECT_EQ(status, OperationStatus::Failed) << "a bundle longer than its catalog says";
    EXPECT_LT(took, 3s);
    auto big = manager.LoadAsset<SceneObject>("Big");
    // Nothing of the oversized body may be loadable as the asset.
    EXPECT_EQ(Await(big), nullptr);
}

TEST_F(ContentTransferTest, ASlowButLiveDownloadFinishesAndAStallEndsIt) {
    Start("slow");
    const auto [slow, slowTook] = Update();
    EXPECT_EQ(slow, OperationStatus::Succeeded);
    // Twice the stall limit: what counts is the silence between bytes, not the length of the
    // transfer.
    EXPECT_GT(slowTook, 1s) << "longer than any stall allowed";
    auto big = manager.LoadAsset<SceneObject>("Big");
    ASSERT_NE(Await(big), nullptr);
    EXPECT_EQ(big.Result()->GetName(), "Big");

    manager.Deinitialize();
    // The slow download left the same bundle in the first cache. An empty folder makes the stalled
    // run really fetch it.
    cache = cache.parent_path() / ".stalled-cache";
    Start("stall");
    const auto [stalled, stalledTook] = Update();
    EXPECT_EQ(stalled, OperationStatus::Failed);
    // The silence begins at about 0.8 s and is cut off near 1.3 s. Had the client waited, the
    // server would have resumed at about 2.3 s and finished after 3 s.
    EXPECT_LT(stalledTook, 2500ms) << "ended by the stall, not by the server resuming";
}

TEST(ContentDeliverySettingsTest, TheTransferLimitsAreAuthoredInContent) {
    TempContent content;
    // Four different values, so that a setting applied to the wrong option would show.
    content.Write("settings/ContentDelivery.yaml",
                  "type: ContentDeliverySettings\nmaxCatalogBytes: 1000\nstallSeconds: 2\nbaseSeconds: 3\n"
                  "minimumBytesPerSecond: 4\n");
    Content reader(content.Root());
    auto settings = reader.LoadSettings<ContentDeliverySettings>(ContentDeliverySettings::Path);
    ASSERT_NE(settings, nullptr);
    AssetDelivery::Options options;
    // Writes into existing options, here the defaults, instead of returning new ones.
    settings->ApplyTo(options);
    EXPECT_EQ(options.maxCatalogBytes, 1000u);
    EXPECT_EQ(options.stallSeconds, 2);
    EXPECT_EQ(options.baseSeconds, 3);
    EXPECT_EQ(options.minimumBytesPerSecond, 4);
}

}  // namespace
}  // namespace orvo::test
