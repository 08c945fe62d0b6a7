// The playing field over a match that ends early: the popup's confirm goes home once however many matches
// ended so before, and the settings side panel its menu opened closes with the menu button and the screen.
#include <gtest/gtest.h>

#include "engine/core/task.h"
#include "foundation/blackboard/blackboard.h"
#include "foundation/settings/local_game_settings_manager.h"
#include "match/core/bridge/gameplay_result.h"
#include "ui/framework/ui_fixture.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/match/early_exit_popup.h"
#include "ui/screens/match/playing_field_panel.h"
#include "ui/screens/settings/button_layout_editor.h"
#include "ui/screens/settings/settings_side_panels.h"

namespace orvo::test {
namespace {

/// A match session that ends when the test says so.
class EndedByTest final : public IGameplaySessionHandle {
public:
    // The task stays pending until the test calls Complete, so a match lasts as many frames as the
    // test wants.
    Task<GameplayCompleteData> Begin() override { return ended.GetTask(); }
    void Complete(GameplayCompleteData data) override { ended.TrySetResult(std::move(data)); }
    // A count instead of a flag, so that a second disposal would show as 2.
    void Dispose() override { ++disposed; }
    TaskCompletionSource<GameplayCompleteData> ended;
    int disposed = 0;
};

class PlayingField : public UIFixture {
protected:
    // The panels are registered before Start, and home is opened last, so a match begins with home
    // already up.
    PlayingField() {
        Ref<SceneObject> settingsObject = scenes.CreateObject("Settings");
        settingsObject->AddComponent<LocalGameSettingsManager>();
        AddPanel("UIHomeScreen", PanelType::Screen);
        AddPanel("UIEmptyHUD", PanelType::HUD);
        AddPanel("UIEmptyBottomNavigationBar", PanelType::NavBar);
        AddGenericPopup();
        auto& field = AddPanelOf<UIPlayingField>("UIPlayingField", PanelType::Screen);
        // The button is held by this local pointer until the constructor returns. The tests click
        // it later through _btnMenu, so it must be parented to the field's object before then.
        std::shared_ptr<SceneObject> menu = SceneObject::MakeDetached("Menu");
        menu->AddComponent<UIClickTarget>();
        menu->SetParent(&field.GetSceneObject(), false);
        field._btnMenu = Ref<SceneObject>(menu.get());
        AddPanelOf<UIGameSettingsSidePanel>("UIGameSettingsSidePanel", PanelType::PopupWindow);
        Start();
        home = Open("UIHomeScreen");
    }

    /// Shows the playing field over a new session; returns the session.
    std::shared_ptr<EndedByTest> StartMatch() {
        auto session = std::make_shared<EndedByTest>();
        // Stored under the interface type, before the panel opens. The blackboard and the test
        // share one session: the test completes it and reads its disposal count.
        manager->GetBlackboard().SetValue(MatchBlackboard::kSessionHandle,
                                          std::static_pointer_cast<IGameplaySessionHandle>(session));
        Task<Ref<UIPanel>> open = manager->OpenUIPanelTask("UIPlayingField", true);
        Frames(3);
        // The cast gives null when the opened panel is no UIPlayingField, hence the tests' check
        // of field after each start.
        field = dynamic_cast<UIPlayingField*>(open.Result().Get());
        return session;
    }
    // The validity is Success although the match was cut short; the error code alone marks the
    // early exit.
    static GameplayCompleteData OpponentLeft() {
        return GameplayCompleteData{GameplayResultValidity::Success, MatchEarlyExitErrorCode::OpponentDisconnect,
                                    nullptr};
    }
    UIPanel* SidePanel() const { return manager->FindCachedPanel("UIGameSettingsSidePanel"); }

    TestPanel* home = nullptr;
    UIPlayingField* field = nullptr;
};

TEST_F(PlayingField, EachEarlyExitsConfirmGoesHomeOnce) {
    int firstShows = -1;  // home's showings after the first match's confirm (the popup's close shows it too)
    // All matches run on one fixture, so a handler left behind by match 1 would add to match 2's
    // count: 2 showings where the first match had 1, for example.
    for (int match = 1; match <= 3; ++match) {
        SCOPED_TRACE(match);
        std::shared_ptr<EndedByTest> session = StartMatch();
        ASSERT_NE(field, nullptr);
        session->Complete(OpponentLeft());
        Frames(3);
        ASSERT_TRUE(field->HasHandledMatchEnd());
        ASSERT_TRUE(Shown("UIPopupGeneric")) << "the opponent left: the popup says so";
        // Taken after the popup is up and before the click, so the difference covers the confirm
        // and nothing earlier.
        const int homeShows = home->shows;
        auto* popup = dynamic_cast<UIGenericPopup*>(manager->FindCachedPanel("UIPopupGeneric"));
        ASSERT_TRUE(UIClickWiring::Click(*popup->GetSceneObject().FindChild("Confirm")));
        Frames(3);
        // The first pass sets the baseline; matches two and three are held against it.
        if (firstShows < 0)
            firstShows = home->shows - homeShows;
        EXPECT_EQ(home->shows - homeShows, firstShows) << "the confirm goes home as often as after the first match";
        EXPECT_TRUE(Shown("UIHomeScreen"));
        // Each pass has a new session, so the expected count is 1 and not a running total.
        EXPECT_EQ(session->disposed, 1) << "leaving the playing field ended the session";
    }
}

TEST_F(PlayingField, TheMenusSidePanelClosesWithTheMenuButtonAndWithTheScreen) {
    std::shared_ptr<EndedByTest> session = StartMatch();
    ASSERT_NE(field, nullptr);
    // The button case must come first: it leaves the field open for the second click, while the
    // other case hides the field.
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "the button hides" : "the screen hides");
        ASSERT_TRUE(UIClickWiring::Click(*field->_btnMenu));
        Frames(3);
        ASSERT_NE(SidePanel(), nullptr);
        ASSERT_TRUE(Shown("UIGameSettingsSidePanel"));
        if (byButton) {
            field->SetBtnMenuVisibility(false);  // as at a goal
            EXPECT_FALSE(field->_btnMenu->IsActiveSelf());
            Frames(2);
            EXPECT_FALSE(Shown("UIGameSettingsSidePanel"));
            // The button has to be back before the next pass, which clicks it again.
            field->SetBtnMenuVisibility(true);  // the kick-off
        } else {
            // Hiding the field both closes the side panel and disposes the session, checked
            // together below.
            field->HideUI();
            Frames(2);
            EXPECT_FALSE(Shown("UIGameSettingsSidePanel"));
            EXPECT_EQ(session->disposed, 1);
        }
    }
}

}  // namespace
}  // namespace orvo::test
