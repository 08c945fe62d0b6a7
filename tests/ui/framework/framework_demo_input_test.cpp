// The framework's demonstration screen in a window, driven by SDL events: the mouse and a finger press its
// buttons, a touch hides the focus ring, the keyboard brings it back and walks it between the buttons, and a
// pad moves it, submits and fires the screen's shortcut. Its currency bar counts a spend down over the
// decrease clip and the achievement toasts over it show one at a time, at a phone's size and a wide one.
#include <cstdlib>
#include <filesystem>

#include "engine/input/virtual_gamepad.h"
#include "engine/loc/localization_system.h"
#include "engine/render/graphics_device.h"
#include "engine/render/image.h"
#include "engine/ui/clip_animation.h"
#include "engine/ui/widgets/button.h"
#include "metagame/client/trackers/trackers.h"
#include "ui/framework/chrome/player_currency_hud.h"
#include "ui/framework/notifications/ui_achievement_notification_panel.h"
#include "window_screen_fixture.h"

namespace orvo::test {
namespace {

class FrameworkDemoInputTest : public WindowScreenFixture {
protected:
    void SetUp() override { OpenDemo({1280, 720}); }
    void TearDown() override { LocalizationSystem::SetMain(nullptr); }
    void OpenDemo(glm::ivec2 size) {
        OpenWindow(size);
        texts.SetStartupLocale("en");
        Task<> loaded = texts.InitializeAsync();
        Frames(1);
        ASSERT_TRUE(loaded.IsCompleted());
        loaded.Result();
        LocalizationSystem::SetMain(&texts);
        model.fixture.Data().Currencies["Coin"] = 1500;
        model.fixture.Data().Currencies["Gem"] = 40;
        model.Publish();
        assets.templates["UIAchievementNotification"] =
            Content::Main().BuildTemplate("ui/notifications/UIAchievementNotification");
        Start();
        MakeScreen("ui/demo/UIFrameworkDemo");
        // The notifications' parent spans the canvas over the screen, as on the shipped root.
        SceneObject& notifications = *manager->_NotificationParent.Get();
        auto& spread = notifications.AddComponent<RectTransform>();
        spread.anchorMin = glm::vec2(0);
        spread.anchorMax = glm::vec2(1);
        spread.sizeDelta = glm::vec2(0);
        notifications.SetParent(&canvas->GetSceneObject(), false);
        for (const char* name : {"Squad", "Play"}) {
            subscriptions.push_back(Find(std::string("Actions/") + name)
                                        .GetComponent<Button>()
                                        ->onClick.Subscribe([this, name] { clicks.push_back(name); }));
        }
        for (UIPanel* panel : screen->GetComponentsInChildren<UIPanel>(true)) {
            panel->Initialize(&model);
            panel->ShowUI();
        }
        Step(3);
    }
    void PadPress(testing::VirtualGamepad& pad, SDL_GameControllerButton button) {
        pad.Press(button, true);
        Step(2);
        pad.Press(button, false);
        Step(3);
    }
    /// The button whose focus ring shows, or "none".
    std::string Focused() {
        std::string shown = "none";
        for (const char* name : {"Squad", "Play"})
            if (Find(std::string("Actions/") + name + "/Focus").IsActiveSelf())
                shown = shown == "none" ? name : "both";
        return shown;
    }

    /// Draws the window into $ORVO_PICTURES/<name>-<w>x<h>.png when that folder is set.
    void Picture(const std::string& name) {
        const char* folder = std::getenv("ORVO_PICTURES");
        if (folder == nullptr)
            return;
        if (!device) {
            device = std::make_unique<GraphicsDevice>();
            device->SetScreenSize(window->DrawableSize());
        }
        CanvasDrawing::DrawFrame(*device);
        const glm::ivec2 size = window->DrawableSize();
        device->ReadPixels().SavePng(std::filesystem::path(folder) /
                                     (name + "-" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png"));
    }
    /// The achievement the toast on screen shows (its icon's name), or "" with none shown.
    std::string ToastShown() {
        auto* toast =
            dynamic_cast<UIAchievementNotificationPanel*>(manager->FindCachedPanel("UIAchievementNotification"));
        if (toast == nullptr || !toast->GetSceneObject().IsActiveInHierarchy() || toast->Content() == nullptr)
            return "";
        return toast->Content()->IconAssetName;
    }

    LocalizationSystem texts;
    std::unique_ptr<GraphicsDevice> device;
    std::vector<Disposable> subscriptions;
    std::vector<std::string> clicks;
};

using Clicks = std::vector<std::string>;

TEST_F(FrameworkDemoInputTest, MouseTouchKeyboardAndPadPressTheButtonsAndMoveTheFocus) {
    testing::VirtualGamepad pad;
    ASSERT_TRUE(pad.IsAttached()) << SDL_GetError();
    EXPECT_EQ(Focused(), "Play") << "the screen opens on its main action";

    Click("Actions/Play");
    EXPECT_EQ(clicks, (Clicks{"Play"}));
    Click("Cards/League");  // a card takes no press: nothing clicks
    EXPECT_EQ(clicks, (Clicks{"Play"}));

    // A finger presses EDIT SQUAD and hides the focus.
    Tap("Actions/Squad");
    EXPECT_EQ(clicks, (Clicks{"Play", "Squad"}));
    EXPECT_FALSE(inputManager->IsSelectionEnabled());
    EXPECT_EQ(Focused(), "none");

    // The keyboard: the first key shows the focus again, the next ones walk it and Enter submits.
    Key(SDL_SCANCODE_LEFT);
    EXPECT_TRUE(inputManager->IsSelectionEnabled());
    EXPECT_NE(Focused(), "none");
    Key(SDL_SCANCODE_LEFT);
    EXPECT_EQ(Focused(), "Squad");
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(clicks, (Clicks{"Play", "Squad", "Squad"}));

    // The pad: right to PLAY, the south button submits it, the right shoulder is the EDIT SQUAD shortcut.
    PadPress(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Focused(), "Play");
    PadPress(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicks, (Clicks{"Play", "Squad", "Squad", "Play"}));
    PadPress(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(clicks, (Clicks{"Play", "Squad", "Squad", "Play", "Squad"}));
    EXPECT_EQ(Focused(), "Play") << "a shortcut leaves the focus where it was";
}

class FrameworkDemoWindowSizes : public FrameworkDemoInputTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override { OpenDemo(GetParam()); }
};

TEST_P(FrameworkDemoWindowSizes, ASpendCountsTheCoinsDownAndTwoToastsQueueOneAtATime) {
    auto* hud = Find("TopHUD").GetComponent<PlayerCurrencyHUD>();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->ShownAmount("Coin"), 1500);
    Picture("demo");

    // A spend: the coin number falls step by step over the decrease clip and lands on the new amount.
    const float clip = hud->_coinsAnimation->ClipLength(hud->_currencyDecreaseAnimClip);
    ASSERT_GT(clip, 0.1f);
    model.fixture.Data().Currencies["Coin"] = 900;
    model.Publish();
    const double start = clock.Time();
    std::vector<std::pair<double, int>> shown;  // (time first shown, number)
    while (clock.Time() - start < clip + 0.5) {
        Step(1);
        const int amount = hud->ShownAmount("Coin");
        if (shown.empty() || shown.back().second != amount)
            shown.emplace_back(clock.Time() - start, amount);
        if (shown.size() == 3)
            Picture("demo-counting");
    }
    ASSERT_GE(shown.size(), 5u) << "a count, not a jump";
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_LT(shown[i].second, shown[i - 1].second);
    EXPECT_EQ(shown.back().second, 900);
    EXPECT_NEAR(shown.back().first, clip, 2.0 / 60);
    EXPECT_EQ(hud->ShownAmount("Gem"), 40);

    // Two unlocks in one frame: the toasts show one after the other, each for its two seconds, over the
    // screen below the bar.
    std::shared_ptr<AchievementProgressionTrackingViaDataModel> tracker;
    ASSERT_TRUE(manager->GetBlackboard().TryGetValue(UIManager::AchievementProgressionKey, tracker));
    ASSERT_TRUE(tracker);
    tracker->AchievementUnlockedEvent().Invoke("FirstGoal");
    tracker->AchievementUnlockedEvent().Invoke("TenGoals");
    std::vector<std::pair<double, std::string>> toasts;  // (time first shown, icon)
    const double unlocked = clock.Time();
    for (int frame = 0; frame < 60 * 6; ++frame) {
        Step(1);
        const std::string toast = ToastShown();
        if (!toast.empty() && (toasts.empty() || toasts.back().second != toast)) {
            toasts.emplace_back(clock.Time() - unlocked, toast);
            EXPECT_EQ(manager->QueuedAchievementNotifications(), toasts.size() == 1 ? 1u : 0u);
            Step(20);  // past its appear clip
            frame += 20;
            UiRect card = UiGeometry::CanvasRect(
                *manager->FindCachedPanel("UIAchievementNotification")->GetSceneObject().GetComponent<RectTransform>());
            UiRect bar = UiGeometry::CanvasRect(*Find("TopHUD").GetComponent<RectTransform>());
            const glm::vec2 canvasSize = UiGeometry::CanvasRect(*canvas->GetSceneObject().GetComponent<RectTransform>()).size;
            EXPECT_LE(card.position.y + card.size.y, bar.position.y + 0.5f) << "the toast sits below the bar";
            EXPECT_GE(card.position.x, 0.0f);
            EXPECT_LE(card.position.x + card.size.x, canvasSize.x);
            Picture("demo-toast-" + std::to_string(toasts.size()));
        }
    }
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0].second, "Icon_Achievement_FirstGoal");
    EXPECT_EQ(toasts[1].second, "Icon_Achievement_TenGoals");
    EXPECT_LT(toasts[0].first, 0.1);
    EXPECT_NEAR(toasts[1].first - toasts[0].first, 2.0, 0.05);
    EXPECT_EQ(ToastShown(), "");
    EXPECT_EQ(manager->QueuedAchievementNotifications(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameworkDemoWindowSizes,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(2340, 1080)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace orvo::test
