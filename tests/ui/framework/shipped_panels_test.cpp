// The shipped panel templates, delivered by the real asset layer from the built content's catalog: the
// manager preloads the "UIPanel" label, opens the start-up modal, and a popup opens by its screen name.
#include <unistd.h>

#include "assets/asset_management/asset_manager.h"
#include "engine/assets/asset_delivery.h"
#include "engine/content/content.h"
#include "ui/framework/notifications/ad_status_modal.h"
#include "ui/framework/popup/ui_generic_popup.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

// Opens panels from real content: the setup makes an asset delivery the main one, gives the panel
// manager an asset manager and starts the preload, and the test then opens a modal and a popup
// through the panel manager. Loading is asynchronous, so each task is driven frame by frame until
// it completes. Teardown releases these pieces in the opposite order.
class ShippedPanels : public UIFixture {
protected:
    void SetUp() override {
        AssetDelivery::Options options;
        options.localContent = Content::DefaultRoot();
        // The process id keeps test processes that run side by side out of each other's cache
        // folder.
        options.cacheFolder = std::filesystem::temp_directory_path() / ("orvo-ui-cache-" + std::to_string(::getpid()));
        delivery = std::make_unique<AssetDelivery>(options);
        AssetDelivery::SetMain(delivery.get());
        facade = std::make_unique<AssetManager>(false);
        manager->SetAssets(facade.get());
        manager->_modalNames = {"UIAdStatusModal"};
        manager->Preload();
    }
    void TearDown() override {
        Frames(3);
        // The scenes go first, while the asset manager and delivery still exist; the main pointer
        // is cleared before the delivery it points to is destroyed.
        scenes.UnloadAll();
        facade.reset();
        AssetDelivery::SetMain(nullptr);
        delivery.reset();
    }
    template <typename T>
    void Finish(const Task<T>& task) {
        // At most 120 frames, so a load that never ends fails the assertion below instead of
        // hanging the run.
        for (int i = 0; i < 120 && !task.IsCompleted(); ++i)
            Frames(1);
        ASSERT_TRUE(task.IsCompleted());
    }
    std::unique_ptr<AssetDelivery> delivery;
    std::unique_ptr<AssetManager> facade;
};

TEST_F(ShippedPanels, TheModalOpensAtStartAndAPopupOpensByItsScreenName) {
    Task<> started = manager->Initialize(&model, {});
    Finish(started);
    started.Result();
    ASSERT_TRUE(manager->LoadUILabelsTask().has_value());
    // The label load is a task of its own and is waited for separately from Initialize.
    Finish(*manager->LoadUILabelsTask());
    Frames(10);
    ASSERT_EQ(manager->Modals().size(), 1u);
    ASSERT_TRUE(manager->Modals()[0]);
    EXPECT_NE(dynamic_cast<AdStatusModal*>(manager->Modals()[0].Get()), nullptr);
    EXPECT_EQ(manager->Modals()[0]->GetSceneObject().GetName(), "UIAdStatusModal(Clone)");
    // Modals and popups hang under different parents: index 5 here, index 2 for the popup below.
    EXPECT_EQ(manager->Modals()[0]->GetSceneObject().Parent(), parents[5]);

    bool confirmed = false;
    auto content = std::make_shared<UIGenericPopupContent>(LocalizedStringRef("Common", "Popup_Close"));
    content->OnConfirmButtonClicked = [&] { confirmed = true; };
    Task<> popup = manager->OpenGenericUIPopupTask(content, "UIPopupGeneric");
    Finish(popup);
    popup.Result();
    // The cast gives null both for a missing panel and for one of another type, so the next
    // assertion covers both.
    auto* shown = dynamic_cast<UIGenericPopup*>(manager->FindCachedPanel("UIPopupGeneric"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetSceneObject().GetName(), "UIPopupGeneric(Clone)");
    EXPECT_EQ(shown->GetSceneObject().Parent(), parents[2]);
    EXPECT_TRUE(shown->GetSceneObject().IsActiveSelf());
    // Confirming runs the content's callback and also hides the popup.
    shown->OnConfirmButtonClicked();
    EXPECT_TRUE(confirmed);
    EXPECT_FALSE(shown->GetSceneObject().IsActiveSelf());
}

}  // namespace
}  // namespace orvo::test
