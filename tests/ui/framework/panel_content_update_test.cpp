// A content update changes a screen: the server publishes a new "UIPanel" template under a screen's name,
// the client updates its catalog and downloads it, and the manager's next open of that name shows the new
// template instead of the one shipped with the game.
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "assets/asset_management/asset_manager.h"
#include "engine/assets/asset_delivery.h"
#include "engine/assets/content_fetcher.h"
#include "engine/content/content.h"
#include "engine/ui/label.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

constexpr const char* kServer = "http://content.test/";

/// Serves a folder as the content server would, answering on the next frame.
class FolderFetcher final : public ContentFetcher {
public:
    explicit FolderFetcher(std::filesystem::path root) : _root(std::move(root)) {}
    void Fetch(const std::string& url, const FetchLimits& limits, std::function<void(FetchResult)> done) override {
        FetchResult result;
        std::ifstream file;
        if (url.starts_with(kServer))
            file.open(_root / url.substr(std::string(kServer).size()), std::ios::binary);
        if (file) {
            std::ostringstream bytes;
            bytes << file.rdbuf();
            const std::string text = bytes.str();
            result.body.assign(text.begin(), text.end());
            result.bodyRefused = limits.maxBytes != 0 && result.body.size() > limits.maxBytes;
            result.ok = !result.bodyRefused;
        } else {
            result.error = "HTTP 404 for " + url;
        }
        fetched.push_back(url);
        Scheduler::Main().Post([done = std::move(done), result = std::move(result)] { done(result); });
    }
    std::vector<std::string> fetched;

private:
    std::filesystem::path _root;
};

class PanelContentUpdateTest : public UIFixture {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("orvo-panel-update-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "remote/ui/demo");
        Write("addresses.yaml", "labels:\n  UIPanel: [\"ui/*.yaml\"]\n");
        fetcher = std::make_unique<FolderFetcher>(folder / "remote");
        AssetDelivery::Options options;
        options.localContent = Content::DefaultRoot();
        options.cacheFolder = folder / "cache";
        options.remoteCatalogUrl = std::string(kServer) + "catalog.json";
        delivery = std::make_unique<AssetDelivery>(options);
        delivery->SetFetcher(fetcher.get());
        AssetDelivery::SetMain(delivery.get());
        facade = std::make_unique<AssetManager>(false);
        manager->SetAssets(facade.get());
        Start();
    }
    void TearDown() override {
        Frames(3);
        scenes.UnloadAll();
        facade.reset();
        AssetDelivery::SetMain(nullptr);
        delivery.reset();
        std::filesystem::remove_all(folder);
    }
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(folder / "remote" / path) << text;
    }
    /// Publishes the remote folder: the content build's catalog step over it.
    void Publish() {
        const char* source = std::getenv("ORVO_SOURCE");
        const std::string command = "python3 " + std::string(source ? source : ".") +
                                    "/tools/content_catalog.py --content '" + (folder / "remote").string() +
                                    "' --id remote";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    template <typename T>
    void Finish(const Task<T>& task) {
        for (int i = 0; i < 600 && !task.IsCompleted(); ++i)
            Frames(1);
        ASSERT_TRUE(task.IsCompleted());
    }
    std::string TitleOf(UIPanel& panel) {
        SceneObject* title = panel.GetSceneObject().FindChild("Title");
        return title != nullptr && title->GetComponent<Label>() ? title->GetComponent<Label>()->Text() : "none";
    }

    std::filesystem::path folder;
    std::unique_ptr<FolderFetcher> fetcher;
    std::unique_ptr<AssetDelivery> delivery;
    std::unique_ptr<AssetManager> facade;
};

TEST_F(PanelContentUpdateTest, AnUpdatedPanelTemplateIsWhatTheNextOpenShows) {
    // Shipped: the demonstration screen as the game was built.
    Task<Ref<UIPanel>> shipped = manager->OpenUIPanelTask("UIFrameworkDemo", false);
    Finish(shipped);
    ASSERT_TRUE(shipped.Result());
    EXPECT_EQ(TitleOf(*shipped.Result()), "SQUAD READY");

    // The server replaces it; the client downloads the update.
    Write("ui/demo/UIFrameworkDemo.yaml", R"(name: UIFrameworkDemo
components:
  - type: RectTransform
    anchorMin: [0, 0]
    anchorMax: [1, 1]
    sizeDelta: [0, 0]
  - type: UIBasicPanel
    panelType: Screen
    panelName: UIFrameworkDemo
    enableInputShortcuts: false
children:
  - name: Title
    components:
      - type: RectTransform
        sizeDelta: [640, 72]
      - type: Label
        text: NEW SEASON
)");
    Publish();
    Task<> update = facade->AddressablesPerformUpdate();
    Finish(update);
    update.Result();
    EXPECT_NE(std::find(fetcher->fetched.begin(), fetcher->fetched.end(),
                        std::string(kServer) + "ui/demo/UIFrameworkDemo.yaml"),
              fetcher->fetched.end());

    // A panel once made stays cached until the user interface is made again, as a reboot does: the
    // manager lets the panels' label go, the facade its loads, and a fresh manager opens the new template.
    EXPECT_EQ(TitleOf(*manager->FindCachedPanel("UIFrameworkDemo")), "SQUAD READY");
    Task<> deinitialized = manager->Deinitialize();
    Finish(deinitialized);
    facade->Deinitialize();
    scenes.Destroy(manager->GetSceneObject());
    Frames(1);
    Ref<SceneObject> root = scenes.CreateObject("UI again");
    Ref<SceneObject> screens = scenes.CreateObject("Screens");
    screens->SetParent(root.Get(), false);
    UIManager& again = root->AddComponent<UIManager>();
    again._ScreenParent = screens;
    again._modalNames.clear();
    again.SetAssets(facade.get());
    Task<> started = again.Initialize(&model, {});
    Finish(started);
    Task<Ref<UIPanel>> updated = again.OpenUIPanelTask("UIFrameworkDemo", false);
    Finish(updated);
    ASSERT_TRUE(updated.Result());
    EXPECT_EQ(TitleOf(*updated.Result()), "NEW SEASON");
    EXPECT_TRUE(updated.Result()->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(updated.Result()->GetSceneObject().Parent(), screens.Get());
}

}  // namespace
}  // namespace orvo::test
