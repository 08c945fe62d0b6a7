// orvo-services' server on a free loopback port serving a content folder ("remote"), and a delivery platform
// and asset manager that check, update and download it over HTTP.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/asset_management/asset_fixture.h"
#include "assets/asset_management/asset_manager.h"
#include "assets/asset_management/http_content_fetcher.h"
#include "services/services_server.h"

namespace orvo::test {

class RemoteContentTest : public AssetTest {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& CatalogUrl() const { return catalogUrl; }
    /// A new platform over the same cache, as after a restart, fetching over `http`.
    void Restart(bool withLocal = false);
    /// Runs a whole update (check, catalogs, gathering, download) and returns its download's outcome.
    std::pair<OperationStatus, std::string> PerformUpdate();
    /// The name of the loaded template `key`, or "" when it does not load.
    std::string LoadedName(const std::string& key);

    /// What a hostile server does: serves a bundle changed after the build, with a catalog entry that
    /// matches it.
    void PatchBundle(const std::string& path);
    /// Adds `path` (already in the remote folder) to the remote catalog as a bundle that `key` needs, listed
    /// before its other dependencies.
    void AddDependency(const std::string& key, const std::string& path);

    TempContent remote;
    std::unique_ptr<ServicesServer> server;
    std::string catalogUrl;
    std::unique_ptr<HttpContentFetcher> http;
    AssetManager manager{true};
    Disposable downloads;
    Disposable progress;
    std::vector<std::pair<OperationStatus, std::string>> completions;
    std::vector<DownloadStatus> reports;

private:
    void EditCatalog(const std::function<void(void*)>& edit);
};

}  // namespace orvo::test
