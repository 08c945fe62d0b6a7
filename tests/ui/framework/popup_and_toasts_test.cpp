// The generic popup runs the pressed button's callback only; achievement toasts show one at a time.
#include "engine/scene/scene_object.h"
#include "engine/ui/localized_label.h"
#include "metagame/client/trackers/trackers.h"
#include "ui/framework/notifications/ui_achievement_notification_panel.h"
#include "ui/framework/popup/ui_generic_popup.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/framework/widgets/ui_click_target.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

// Exercises three overlays through the UI manager: a popup filled from a shared content record,
// toasts raised by an achievement tracker, and a modal that follows an advert. The popup tests
// hand over a record, press buttons, and read which callbacks ran and what is visible. The toast
// test raises several unlocks at once and samples the screen frame by frame. The advert test
// builds its own world, because the modal's views must be attached to its template before the
// manager starts.
class GenericPopup : public UIFixture {
protected:
    void SetUp() override {
        AddPanel("UIHomeScreen", PanelType::Screen);
        AddGenericPopup();
        Start();
        Open("UIHomeScreen");
    }
    // Looked up in the manager's cache at each call, so it also finds the popup after it has
    // closed. Null when it was never made or has another type.
    UIGenericPopup* Popup() const { return dynamic_cast<UIGenericPopup*>(manager->FindCachedPanel("UIPopupGeneric")); }
    // Needs a popup that has been made already, as the lookup is not checked for null.
    SceneObject* Button(const char* name) const { return Popup()->GetSceneObject().FindChild(name); }
    // Opens the popup with the given record and steps one frame for the task to complete. A failed
    // assertion here leaves this helper but not the calling test, which carries on with its own
    // checks.
    void Show(std::shared_ptr<UIGenericPopupContent> content) {
        Task<> open = manager->OpenGenericUIPopupTask(std::move(content), "UIPopupGeneric");
        Frames(1);
        ASSERT_TRUE(open.IsCompleted());
        open.Result();
    }
};

TEST_F(GenericPopup, RunsOnlyThePressedButtonsCallbackAndCloses) {
    for (const char* pressed : {"Close", "Confirm", "Cancel"}) {
        SCOPED_TRACE(pressed);
        // Made anew for each button, and the callbacks hold it by reference. The record must not
        // be used after its round, which is why the popup's content is expected to be null once
        // closed.
        std::map<std::string, int> ran;
        // Only the first text is given and the rest are empty. The three flags enable close,
        // confirm and cancel, and the callbacks follow in that same order.
        auto content = std::make_shared<UIGenericPopupContent>(
            LocalizedStringRef("Common", "Popup_Confirm"), LocalizedStringRef(), LocalizedStringRef(),
            LocalizedStringRef(), std::vector<FormatArgument>{}, true, true, true, [&] { ++ran["Close"]; },
            [&] { ++ran["Confirm"]; }, [&] { ++ran["Cancel"]; });
        Show(content);
        ASSERT_TRUE(Shown("UIPopupGeneric"));
        EXPECT_FALSE(Button("Header")->IsActiveSelf());  // no header text: the line hides
        ASSERT_TRUE(UIClickWiring::Click(*Button(pressed)));
        // An entry appears only when its callback runs, so comparing the whole map catches a wrong
        // button's callback as well as one that runs twice.
        EXPECT_EQ(ran, (std::map<std::string, int>{{pressed, 1}}));
        EXPECT_FALSE(Shown("UIPopupGeneric"));
        EXPECT_EQ(Popup()->CurrentContent(), nullptr);
    }
    EXPECT_EQ(model.analytics.transitions.back(), (Transition{"PopupWindow", "UIPopupGeneric", "None"}));
}

TEST_F(GenericPopup, ShowsTheButtonsTheRecordAsksFor) {
    struct Case {
        const char* name;
        std::shared_ptr<UIGenericPopupContent> content;
        bool close, confirm, cancel;
    };
    // The constructor that takes a text turns all three buttons on, as the second case expects, so
    // the flags are cleared by hand. A default-constructed record shows Close alone.
    auto none = std::make_shared<UIGenericPopupContent>(LocalizedStringRef("Common", "Popup_Close"));
    none->IsCloseButtonEnabled = none->IsConfirmButtonEnabled = none->IsCancelButtonEnabled = false;
    const Case cases[] = {
        {"authored default", std::make_shared<UIGenericPopupContent>(), true, false, false},
        {"full constructor", std::make_shared<UIGenericPopupContent>(LocalizedStringRef("Common", "Popup_Close")), true,
         true, true},
        {"all off", none, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.content);
        EXPECT_EQ(Button("Close")->IsActiveSelf(), c.close);
        EXPECT_EQ(Button("Confirm")->IsActiveSelf(), c.confirm);
        EXPECT_EQ(Button("Cancel")->IsActiveSelf(), c.cancel);
        // Closed between cases, so that each record is applied by a new opening.
        manager->CloseUIPanel("UIPopupGeneric");
    }
    // No record: the popup closes at once and nothing runs.
    Show(nullptr);
    // The opening task still completes when there is no record, so the assertions inside Show hold
    // here too.
    EXPECT_FALSE(Shown("UIPopupGeneric"));
}

TEST_F(GenericPopup, AnEmptyArgumentListKeepsThoseTheDescriptionHad) {
    auto content = std::make_shared<UIGenericPopupContent>(LocalizedStringRef("Common", "Quantity"));
    // Opening copies this list into the description's own arguments. The second opening finds the
    // list empty and must leave the earlier 3 in place rather than wipe it.
    content->PopupDescriptionTextArguments = {std::int64_t{3}};
    Show(content);
    manager->CloseUIPanel("UIPopupGeneric");
    content->PopupDescriptionTextArguments.clear();
    Show(content);
    EXPECT_EQ(content->PopupDescriptionText.Arguments, (std::vector<FormatArgument>{std::int64_t{3}}));
    // This popup cannot be opened by name alone: without going through the record call, the
    // manager throws.
    EXPECT_THROW(manager->OpenUIPanel("UIPopupGeneric"), UIManagerError);
}

class AchievementToasts : public UIFixture {
protected:
    void SetUp() override {
        AddPanel("UIHomeScreen", PanelType::Screen);
        auto& toast = AddPanelOf<UIAchievementNotificationPanel>("UIAchievementNotification", PanelType::Notification);
        // In milliseconds; the test below expects gaps of 2.0 seconds.
        toast._showDuration = 2000;
        Start();
    }
    // Gives the icon name of the visible toast, or an empty string when the panel is not made yet,
    // is inactive or has no content. The checks run in that order because each relies on the one
    // before.
    std::string ShownAchievement() const {
        auto* toast = dynamic_cast<UIAchievementNotificationPanel*>(manager->FindCachedPanel("UIAchievementNotification"));
        if (toast == nullptr || !toast->GetSceneObject().IsActiveSelf() || toast->Content() == nullptr)
            return "";
        return toast->Content()->IconAssetName;
    }
};

TEST_F(AchievementToasts, UnlocksInOneFrameShowOneAtATimeInOrderForTheirDuration) {
    std::shared_ptr<AchievementProgressionTrackingViaDataModel> tracker;
    ASSERT_TRUE(manager->GetBlackboard().TryGetValue(UIManager::AchievementProgressionKey, tracker));
    ASSERT_TRUE(tracker);
    // All three are raised without a frame between them, so the later two have to wait in the
    // manager's queue.
    tracker->AchievementUnlockedEvent().Invoke("FirstGoal");
    tracker->AchievementUnlockedEvent().Invoke("TenGoals");
    tracker->AchievementUnlockedEvent().Invoke("Playmaker");
    Frames(1);
    std::vector<std::pair<double, std::string>> seen;  // (time first shown, icon)
    // 480 frames of 1/60 s make 8 s, enough for three toasts of 2 s each with about 2 s to spare.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        const std::string shown = ShownAchievement();
        // A name is recorded when it differs from the last one, so a toast on screen for some 120
        // frames gives one entry, and frames with nothing shown are skipped.
        if (!shown.empty() && (seen.empty() || seen.back().second != shown))
            seen.emplace_back(clock.Time(), shown);
        Frames(1, 1.0 / 60);
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].second, "Icon_Achievement_FirstGoal");
    EXPECT_EQ(seen[1].second, "Icon_Achievement_TenGoals");
    EXPECT_EQ(seen[2].second, "Icon_Achievement_Playmaker");
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i].first - seen[i - 1].first, 2.0, 0.05);  // each shown for its 2 s
    // The gaps above measure only the first two toasts. The empty screen shows that the third has
    // ended as well.
    EXPECT_EQ(ShownAchievement(), "");
    EXPECT_EQ(manager->QueuedAchievementNotifications(), 0u);
}

}  // namespace
}  // namespace orvo::test

#include "ui/framework/notifications/ad_status_modal.h"

namespace orvo::test {
namespace {

TEST(AdStatusModalTest, FollowsAnAdvertFromRequestToItsResultView) {
    UIWorld world;
    // This is the component on the template. Its view references are set before the start, when
    // the manager makes its modals.
    auto& modal = world.AddPanelOf<AdStatusModal>("UIAdStatusModal", PanelType::AdModal);
    std::shared_ptr<SceneObject> root = world.assets.templates["UIAdStatusModal"];
    std::map<std::string, SceneObject*> views;
    for (const char* name : {"Background", "Showing", "Rewarded", "Cancelled"}) {
        // The local pointer ends with each pass, so the parent is what keeps the view alive; the
        // map holds plain pointers.
        std::shared_ptr<SceneObject> view = SceneObject::MakeDetached(name);
        view->SetParent(root.get(), false);
        views[name] = view.get();
    }
    modal._backgroundUI = Ref<SceneObject>(views["Background"]);
    modal._showAdUI = Ref<SceneObject>(views["Showing"]);
    modal._finishAdRewardedUI = Ref<SceneObject>(views["Rewarded"]);
    modal._finishAdCancelledUI = Ref<SceneObject>(views["Cancelled"]);  // no failed view: the background hides
    world.manager->_modalNames = {"UIAdStatusModal"};
    ASSERT_NO_FATAL_FAILURE(world.Start());
    world.Frames(2);
    ASSERT_EQ(world.manager->Modals().size(), 1u);
    // The views are looked up by name in the modal the manager holds, because the `views` map
    // points into the template.
    SceneObject& shown = world.manager->Modals()[0]->GetSceneObject();
    auto view = [&](const char* name) { return shown.FindChild(name)->IsActiveSelf(); };
    EXPECT_FALSE(view("Background"));
    struct Case {
        AdShowResult result;
        bool background, rewarded, cancelled;
    };
    // Rewarded and Cancelled keep the background up behind their own view. Failed has no view
    // assigned, so the background goes too.
    for (const Case& c : {Case{AdShowResult::Rewarded, true, true, false}, Case{AdShowResult::Cancelled, true, false, true},
                          Case{AdShowResult::Failed, false, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        // No frame is stepped between an event and the checks, so the modal has to react within
        // the call.
        world.model.ads->TryShowAdObservable().OnNext("placement");
        EXPECT_TRUE(view("Background"));
        EXPECT_TRUE(view("Showing"));
        world.model.ads->FinishShowAdObservable().OnNext({"placement", c.result});
        EXPECT_FALSE(view("Showing"));
        EXPECT_EQ(view("Background"), c.background);
        EXPECT_EQ(view("Rewarded"), c.rewarded);
        EXPECT_EQ(view("Cancelled"), c.cancelled);
        // Closes the result view, so the next case starts from the state before a request.
        dynamic_cast<AdStatusModal&>(*world.manager->Modals()[0]).CloseFinishUI();
    }
}

}  // namespace
}  // namespace orvo::test
