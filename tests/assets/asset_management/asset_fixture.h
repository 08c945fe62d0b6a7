// A private content folder with its catalog, a virtual clock, a scheduler, a world of scenes and a delivery
// platform, injected for one test; frames run by hand.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_delivery.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_manager.h"

namespace orvo {
class HttpContentFetcher;
}

namespace orvo::test {

/// A content folder in a fresh temporary directory, removed afterwards.
class TempContent {
public:
    TempContent();
    ~TempContent();
    const std::filesystem::path& Root() const { return _root; }
    void Write(const std::string& path, const std::string& text) const;
    /// Runs the content build's catalog step over the folder.
    void BuildCatalog(const std::string& id = "orvo") const;

private:
    std::filesystem::path _root;
};

class AssetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Makes the platform over `content` (local) and the remote catalog address, if any.
    void StartDelivery(const std::string& remoteCatalogUrl = "", bool withLocal = true);

    void RunFrame();
    /// Runs frames until the task completes (at most `maxFrames`, then the test fails).
    template <typename T>
    void Finish(const Task<T>& task, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) {
            RunFrame();
        }
        ASSERT_TRUE(task.IsCompleted()) << "still running after " << maxFrames << " frames";
    }
    template <typename T>
    T Await(Task<T>& task) {
        Finish(task);
        return task.Result();
    }

    /// Frames wait a little for this fetcher's transfers, so that loopback transfers can finish.
    HttpContentFetcher* fetcher = nullptr;

    TempContent content;
    std::filesystem::path cache;
    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager world;
    std::unique_ptr<AssetDelivery> delivery;
    std::vector<std::string> errors;
};

}  // namespace orvo::test
