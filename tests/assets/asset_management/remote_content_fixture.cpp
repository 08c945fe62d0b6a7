/*
 * Sets up a content folder with two templates, serves it over HTTP and connects a delivery
 * platform and an asset manager to it. SetUp builds the catalog, starts the server, creates the
 * fetcher and then starts the delivery through Restart(), after which two subscriptions collect
 * download results and progress for the tests. PerformUpdate() and LoadedName() run whole
 * operations to their end and return plain values. The remaining helpers rewrite the served
 * catalog through EditCatalog(), so that a test can change content after the build.
 */
#include "assets/asset_management/remote_content_fixture.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/assets/catalog_file.h"
#include "engine/scene/scene_object.h"

namespace orvo::test {

void RemoteContentTest::SetUp() {
    AssetTest::SetUp();
    remote.Write("templates/Cube.yaml", "name: Cube\n");
    // Goal refers to Cube, which gives the tests a key that needs two bundles.
    remote.Write("templates/Goal.yaml", "template: templates/Cube\nname: Goal\n");
    remote.BuildCatalog("remote");
    ServicesServer::Options options;
    options.contentFolder = remote.Root();
    server = std::make_unique<ServicesServer>(options);
    server->Start();
    // Asked for after Start(), because the address contains the port the server listens on.
    catalogUrl = server->Url("/content/catalog.json");
    http = std::make_unique<HttpContentFetcher>();
    fetcher = http.get();
    Restart();
    downloads = manager.OnAddressableDownloadCompleted().Subscribe(
        [this](OperationStatus status, std::string text) { completions.emplace_back(status, text); });
    progress = manager.OnAddressableDownloadProgressStatusUpdate().Subscribe(
        [this](DownloadStatus status) { reports.push_back(status); });
}

void RemoteContentTest::TearDown() {
    manager.UnregisterRemoteContentError();
    AssetTest::TearDown();
    // fetcher is a plain pointer to the object http owns, so it is cleared before that object is
    // destroyed.
    fetcher = nullptr;
    http.reset();  // closes its connections, so that the server stops at once
    server.reset();
}

void RemoteContentTest::Restart(bool withLocal) {
    // Drops what the manager has loaded before the delivery beneath it is replaced.
    manager.Deinitialize();
    StartDelivery(CatalogUrl(), withLocal);
    delivery->SetFetcher(http.get());
}

std::pair<OperationStatus, std::string> RemoteContentTest::PerformUpdate() {
    completions.clear();
    auto update = manager.AddressablesPerformUpdate();
    Finish(update);
    update.Result();
    // An update that finds everything cached completes no download, which leaves the list empty;
    // None tells that apart from a success or a failure.
    return completions.empty() ? std::make_pair(OperationStatus::None, std::string("no download"))
                               : completions.back();
}

std::string RemoteContentTest::LoadedName(const std::string& key) {
    manager.Deinitialize();  // from the platform, not from an earlier load
    auto loaded = manager.LoadAsset<SceneObject>(key);
    Finish(loaded);
    std::shared_ptr<SceneObject> object = loaded.Result();
    return object ? object->GetName() : std::string();
}

// Reads the served catalog, lets edit change it and writes it back. The callback receives a
// pointer to the nlohmann::json object as void*, so the header needs no JSON include, and callers
// must cast it back to exactly that type.
void RemoteContentTest::EditCatalog(const std::function<void(void*)>& edit) {
    nlohmann::json catalog = nlohmann::json::parse(std::ifstream(remote.Root() / "catalog.json"));
    edit(&catalog);
    // The changed hash marks the catalog as a different version: "abc" becomes "edited-abc", and a
    // second edit gives "edited-edited-abc".
    catalog["hash"] = "edited-" + catalog["hash"].get<std::string>();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // a new modification time for the server
    std::ofstream(remote.Root() / "catalog.json") << catalog.dump(1);
}

void RemoteContentTest::PatchBundle(const std::string& path) {
    // Read in binary mode, so that size and hash are taken over the exact bytes in the file. The
    // file must already have its new content when this is called.
    std::ifstream bundle(remote.Root() / path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(bundle)), std::istreambuf_iterator<char>());
    EditCatalog([&](void* edited) {
        for (auto& entry : (*static_cast<nlohmann::json*>(edited))["bundles"]) {
            // A path that no entry has leaves the bundles as they were, though EditCatalog still
            // changes the catalog's hash.
            if (entry["internalId"] == path) {
                entry["size"] = bytes.size();
                entry["hash"] = Sha256Hex(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            }
        }
    });
}

void RemoteContentTest::AddDependency(const std::string& key, const std::string& path) {
    std::ifstream bundle(remote.Root() / path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(bundle)), std::istreambuf_iterator<char>());
    EditCatalog([&](void* edited) {
        nlohmann::json& catalog = *static_cast<nlohmann::json*>(edited);
        // The path serves as both key and internalId, and it is the path that the location's
        // dependency list refers to.
        catalog["bundles"].push_back(
            {{"key", path},
             {"internalId", path},
             {"size", bytes.size()},
             {"hash", Sha256Hex(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())}});
        for (auto& location : catalog["locations"]) {
            if (location["key"] == key) {
                location["dependencies"].insert(location["dependencies"].begin(), path);
            }
        }
    });
}

}  // namespace orvo::test
