// The settings in an off-screen window, driven by SDL events as a player drives them: the side panel's
// language, the button layout editor's drag and the rebinding page's new key, each stored so that a new
// start of the game finds it; the next match on a touch screen has its pass stick where the editor left
// it, and a finger there passes; a pad walks the rebinding list. Pictures are written beside the test.
#include "settings_window.h"

namespace orvo::test {

TEST_P(SettingsWindow, LanguageLayoutAndKeyAreChosenStoredAndKeptAcrossAStart) {
    // The language, on the side panel's second page.
    auto& side = Open<UIMainMenuSettingsSidePanel>("UIMainMenuSettingsSidePanel");
    Picture("settings-side");
    EXPECT_EQ(LabelText(side, "Frame/Next/Label"), "NEXT");
    Click(Find(side, "Frame/Next"));
    ASSERT_EQ(side.CurrentPageIndex(), 1);
    side._dropdownLanguage->SetValue(1);  // the list's second entry, German
    Frames(2);
    EXPECT_EQ(texts->SelectedLocale().code, "de");
    EXPECT_EQ(LabelText(side, "Frame/Next/Label"), "WEITER");
    Picture("settings-side-de");

    // The pass button, moved right and down into free space in the layout editor.
    Click(Find(side, "Frame/Back"));
    const glm::vec2 moved = MovePassButtonInTheEditor(side, {60, -60});
    side.OnCloseButtonClicked();
    Frames(2);

    // Shoot, on the settings screen's rebinding page, onto K; saved with the screen's button.
    auto& screen = Open<UISettingsConfigurations>("UISettingsConfigurations");
    auto* page = dynamic_cast<UIInputRebindingSettingsPage*>(screen._settingsCategories[0].settingsPage.Get());
    ASSERT_NE(page, nullptr);
    UIInputRebindableAction& shoot = *page->Rows()[0];
    Frames(2);
    Picture("settings-controls");
    ASSERT_EQ(shoot.PromptTexts(), (std::vector<std::string>{"Right Button"}));
    SceneObject* prompt = nullptr;
    for (const auto& child : shoot._promptContainer->Children())
        if (!child->IsDestroyed() && child->IsActiveSelf())
            prompt = child.get();
    ASSERT_NE(prompt, nullptr);
    Click(*prompt);
    ASSERT_TRUE(page->IsInRebindingOperation());
    Picture("settings-rebinding");
    Key(SDL_SCANCODE_K);
    Frames(12);
    EXPECT_FALSE(page->IsInRebindingOperation());
    EXPECT_EQ(shoot.PromptTexts(), (std::vector<std::string>{"K"}));
    Click(Find(screen, "Window/Save"));
    const std::string saved = model.Current()->GetUserData().GameSettings.PlayerMapRebindingsJson;
    EXPECT_NE(saved.find("<Keyboard>/k"), std::string::npos);
    screen.OnCloseButtonClicked();
    Frames(2);
    EXPECT_FALSE(screen.GetSceneObject().IsActiveSelf());

    // A new start finds all three where the player left them; the match's controls take the stored layout.
    QuitGame();
    StartGame();
    EXPECT_EQ(texts->SelectedLocale().code, "de");
    EXPECT_NEAR(settings->SwitchPassBtnPosition().x, moved.x, 0.01f);
    std::optional<TouchButtonLayout> layout = TouchButtonLayout::FromSettings();
    ASSERT_TRUE(layout.has_value());
    EXPECT_NEAR(layout->switchPass.x, moved.x, 0.01f);
    auto& again = Open<UISettingsConfigurations>("UISettingsConfigurations");
    auto* pageAgain = dynamic_cast<UIInputRebindingSettingsPage*>(again._settingsCategories[0].settingsPage.Get());
    EXPECT_EQ(pageAgain->Rows()[0]->PromptTexts(), (std::vector<std::string>{"K"}));
    Picture("settings-controls-restarted");
}

TEST_P(SettingsWindow, TheNextTouchMatchTakesThePassWhereTheEditorMovedItsButton) {
    // Into the middle of the screen, left past the shot: far from the factory place.
    auto& side = Open<UIMainMenuSettingsSidePanel>("UIMainMenuSettingsSidePanel");
    const glm::vec2 factory = settings->SwitchPassBtnPosition();
    const glm::vec2 moved = MovePassButtonInTheEditor(side, {-460, 0});
    side.OnCloseButtonClicked();
    Frames(2);
    QuitGame();
    StartGame();

    StartTouchMatch();
    TouchInputSource* touch = match->TouchInput();
    ASSERT_NE(touch, nullptr) << "the match scene holds the on-screen controls";
    auto* client = match->Match().Client();
    for (int frame = 0; frame < 60 * 20 && client->CurrentClientState() != ClientMatchStateName::KickOff; ++frame)
        Frames();
    ASSERT_EQ(client->CurrentClientState(), ClientMatchStateName::KickOff);
    Frames(2);
    SceneObject& stick = touch->_passJoystick->GetSceneObject();
    EXPECT_NEAR(stick.GetComponent<RectTransform>()->anchoredPosition.x, moved.x, 0.01f);
    EXPECT_NEAR(stick.GetComponent<RectTransform>()->anchoredPosition.y, moved.y, 0.01f);
    Picture("settings-match-moved-pass");

    // The factory place passes no more; the button where the editor left it takes the kick-off.
    FingerSwipe(ScreenPoint(stick, factory - moved));
    EXPECT_FALSE(HostPasses(20)) << "a finger on the factory place passed";
    FingerSwipe(ScreenPoint(stick));
    EXPECT_TRUE(HostPasses(20)) << "a finger on the moved pass button took no kick-off";
}

TEST_P(SettingsWindow, APadMovingDownTheRebindingListScrollsEachRowIntoViewOverTheScrollTime) {
    testing::VirtualGamepad pad;
    ASSERT_TRUE(pad.IsAttached()) << SDL_GetError();
    auto& screen = Open<UISettingsConfigurations>("UISettingsConfigurations");
    auto* page = dynamic_cast<UIInputRebindingSettingsPage*>(screen._settingsCategories[0].settingsPage.Get());
    ASSERT_NE(page, nullptr);
    ScrollRect& list = *page->_scrollRect;
    UiEventSystem* events = UiEventSystem::Current();
    ASSERT_NE(events, nullptr);
    const UiRect view = UiGeometry::CanvasRect(*list.viewport);
    auto inView = [&](SceneObject& object) {
        const UiRect rect = UiGeometry::CanvasRect(*object.GetComponent<RectTransform>());
        return rect.position.y >= view.position.y - 0.5f &&
               rect.position.y + rect.size.y <= view.position.y + view.size.y + 0.5f;
    };
    auto press = [&](SDL_GameControllerButton button) {
        pad.Press(button, true);
        Frames();
        pad.Press(button, false);
        Frames();
    };
    press(SDL_CONTROLLER_BUTTON_LEFTSTICK);  // the pad becomes the active device: the selection shows
    Frames(2);
    ASSERT_NE(events->CurrentSelected(), nullptr);
    ASSERT_EQ(events->CurrentSelected()->GetComponentInParent<UIInputRebindableAction>(), page->Rows()[0].Get());
    EXPECT_FLOAT_EQ(list.VerticalNormalizedPosition(), 1.0f) << "the list opens at its top";

    // Down to the last row: a row below the view scrolls the list, not at once but over the scroll time.
    const auto& rows = page->Rows();
    bool scrolledGradually = false;
    for (size_t row = 1; row < rows.size(); ++row) {
        const float before = list.VerticalNormalizedPosition();
        press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        SceneObject* selected = events->CurrentSelected();
        ASSERT_NE(selected, nullptr);
        ASSERT_EQ(selected->GetComponentInParent<UIInputRebindableAction>(), rows[row].Get()) << row;
        if (page->IsScrolling()) {
            Frames(3);
            const float midway = list.VerticalNormalizedPosition();
            scrolledGradually = scrolledGradually || (midway < before && page->IsScrolling());
        }
        Frames(static_cast<int>(page->_scrollToDuration * 60) + 2);
        EXPECT_FALSE(page->IsScrolling()) << "the scroll ends once its time has run";
        EXPECT_TRUE(inView(*selected)) << "row " << row << " stays out of view";
    }
    EXPECT_TRUE(scrolledGradually);
    EXPECT_LT(list.VerticalNormalizedPosition(), 0.5f);
    Picture("settings-controls-scrolled");

    // And back up to the first: the list returns to its top.
    for (size_t row = rows.size() - 1; row > 0; --row)
        press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    Frames(static_cast<int>(page->_scrollToDuration * 60) + 2);
    ASSERT_EQ(events->CurrentSelected()->GetComponentInParent<UIInputRebindableAction>(), rows[0].Get());
    EXPECT_TRUE(inView(*events->CurrentSelected()));
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 1.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SettingsWindow, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(2340, 1080)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

}  // namespace orvo::test
