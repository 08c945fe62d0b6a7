// The shipped content-update template as its flow drives it: each status shows its text with the flow's
// arguments, a status without a text leaves the message, the bar and the retry button show and hide, and
// the question's two buttons answer once.
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/loc/localization_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/boot/first_screen/content_update_flow.h"
#include "ui/screens/boot/ui_content_update.h"

namespace orvo::test {
namespace {

class StatusScreenPanelTest : public ::testing::Test {
protected:
    StatusScreenPanelTest() {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        scenes.CreateScene("Test");
        Task<> texts = LocalizationSystem::Main().InitializeAsync();
        for (int i = 0; i < 100 && !texts.IsCompleted(); ++i)
            Frame();
        texts.Result();
        root = Content::Main().Instantiate("ui/boot/UIContentUpdate", nullptr, &scenes);
        panel = root->GetComponent<UIContentUpdate>();
    }
    ~StatusScreenPanelTest() override {
        scenes.UnloadAll();
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }
    void Frame() {
        clock.BeginFrame(1.0 / 30);
        scheduler.RunFrameStart();
        scheduler.RunEndOfFrame();
    }
    std::string Message() const { return root->FindChild("Centre/Message")->GetComponent<Label>()->Text(); }
    bool Shown(const char* path) const { return root->FindChild(path)->IsActiveSelf(); }

    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager scenes;
    Ref<SceneObject> root;
    UIContentUpdate* panel = nullptr;
};

TEST_F(StatusScreenPanelTest, StatusesShowTheirTextsWithTheFlowsArgumentsAndTheButtonsAnswerOnce) {
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Shown("Centre/Retry")) << "hidden at creation";
    EXPECT_FALSE(Shown("Centre/Confirm"));
    const int progress = static_cast<int>(ContentUpdateStatus::DownloadProgressStatusUpdate);
    panel->SetMessageText(
        progress, {ContentUpdateFlow::Megabytes(1'572'864), "3", ContentUpdateFlow::Percent(0.4567f)});
    EXPECT_EQ(Message(), "Downloading 1.5 MB of 3 MB (46%)");
    panel->SetMessageText(42, {});  // no text for that status
    EXPECT_EQ(Message(), "Downloading 1.5 MB of 3 MB (46%)");
    EXPECT_EQ(panel->ShownStatus(), progress);
    // A status without arguments after one with: its own text, and the old one never rendered without them.
    panel->SetMessageText(static_cast<int>(ContentUpdateStatus::ContentUpToDate), {});
    EXPECT_EQ(Message(), "Your game is up to date.");

    panel->SetLoadingBarActive(true);
    EXPECT_TRUE(Shown("Centre/Bar"));
    panel->SetLoadingBarActive(false);
    EXPECT_FALSE(Shown("Centre/Bar"));
    int retries = 0;
    Disposable counting = panel->RetryClicked().Subscribe([&] { ++retries; });
    panel->SetRetryButtonVisible(true);
    ASSERT_TRUE(UIClickWiring::Click(*root->FindChild("Centre/Retry")));
    EXPECT_EQ(retries, 1);

    for (bool confirm : {true, false}) {
        Task<bool> answer = panel->AskConfirmOrCancel();
        EXPECT_TRUE(Shown("Centre/Confirm"));
        EXPECT_TRUE(Shown("Centre/Cancel"));
        ASSERT_TRUE(UIClickWiring::Click(*root->FindChild(confirm ? "Centre/Confirm" : "Centre/Cancel")));
        UIClickWiring::Click(*root->FindChild("Centre/Confirm"));  // a second tap: the question is gone
        ASSERT_TRUE(answer.IsCompleted());
        EXPECT_EQ(answer.Result(), confirm);
        EXPECT_FALSE(Shown("Centre/Confirm"));
        EXPECT_FALSE(Shown("Centre/Cancel"));
    }
}

}  // namespace
}  // namespace orvo::test
