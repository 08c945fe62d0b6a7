// The on-screen control set follows the control flags: exactly the allowed controls are enabled, and a
// control's canvas group hides it and lets touches through while it is not.
#include <gtest/gtest.h>

#include "engine/loc/localization_system.h"
#include "engine/loc/string_table.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/temp_folder.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "foundation/settings/local_game_settings_manager.h"
#include "match/control/input/ui_input_button.h"
#include "match/control/input/ui_mobile_joystick.h"
#include "match/control/input/ui_swipe_joystick.h"
#include "match/control/touch/touch_input_source.h"
#include "match/control/touch/ui_highlight_marker.h"
#include "widget_scene.h"

namespace orvo {
namespace {

// Checks TouchInputSource in two settings. The first test wires detached controls by hand and
// calls ApplyControlFlags and TryGetUIHighlightMarker directly, with no frame run. The fixture
// tests build the same kind of controls in a widget scene, where a LocalGameSettingsManager
// supplies the button positions. Order matters there: the settings have to exist before the first
// Frame, because the source places its controls when it starts, and Initialize has to run before a
// save event for the source to follow it.
TEST(TouchInputSource, EnablesExactlyTheControlsTheFlagsAllow) {
    std::vector<std::shared_ptr<SceneObject>> objects;
    // The vector shares ownership of the objects, so a returned reference stays valid as the
    // vector grows: growth moves the pointers, not the objects. The canvas group is added here
    // because the loop below reads it without a null check.
    auto make = [&](const char* name) -> SceneObject& {
        objects.push_back(SceneObject::MakeDetached(name));
        objects.back()->AddComponent<CanvasGroup>();
        return *objects.back();
    };
    auto source = SceneObject::MakeDetached("TouchInputSource");
    auto& touch = source->AddComponent<TouchInputSource>();
    // The ability and skill sticks stay unset, so ApplyControlFlags also has to cope with empty
    // references.
    touch._movementJoystick = Ref<UIMobileJoystick>(&make("Move").AddComponent<UIMobileJoystick>());
    touch._switchJoystick = Ref<UISwipeJoystick>(&make("Switch").AddComponent<UISwipeJoystick>());
    touch._passJoystick = Ref<UISwipeJoystick>(&make("Pass").AddComponent<UISwipeJoystick>());
    touch._shootJoystick = Ref<UISwipeJoystick>(&make("Shoot").AddComponent<UISwipeJoystick>());
    touch._tackleButton = Ref<UIInputButton>(&make("Tackle").AddComponent<UIInputButton>());
    using F = InputControlFlags;
    struct Case {
        F flags;
        bool move, switchStick, pass, shoot, tackle;
    };
    // The rows run on one source without a reset, so a row must also switch off what the row
    // before enabled. Pass, for example, is on in the second row and off in the third, and Shoot
    // is on in the third and off in the fourth.
    for (const Case& c : std::vector<Case>{{F::None, false, false, false, false, false},
                                           {F::Movement | F::Pass, true, false, true, false, false},
                                           {F::Movement | F::Shoot | F::Tackle, true, false, false, true, true},
                                           {F::Movement | F::Switch | F::Tackle, true, true, false, false, true}}) {
        touch.ApplyControlFlags(c.flags);
        EXPECT_EQ(touch._movementJoystick->IsEnabled(), c.move);
        EXPECT_EQ(touch._switchJoystick->IsEnabled(), c.switchStick);
        EXPECT_EQ(touch._passJoystick->IsEnabled(), c.pass);
        EXPECT_EQ(touch._shootJoystick->IsEnabled(), c.shoot);
        EXPECT_EQ(touch._tackleButton->IsEnabled(), c.tackle);
        // One control stands for the rest: the switch stick is off in the first three rows and on
        // in the last, so both states of its group are seen.
        CanvasGroup* hidden = touch._switchJoystick->GetSceneObject().GetComponent<CanvasGroup>();
        EXPECT_EQ(hidden->alpha, c.switchStick ? 1.0f : 0.0f);
        EXPECT_EQ(hidden->blocksRaycasts, c.switchStick);
    }
    // The tutorial's highlight: the ring a control carries as its child "HighlightMarker", none without one.
    UIHighlightMarker* marker = nullptr;
    EXPECT_FALSE(touch.TryGetUIHighlightMarker(UIInputHighlightElement::Pass, marker));
    auto ring = SceneObject::MakeDetached(UIHighlightMarker::kChildName);
    auto& passRing = ring->AddComponent<UIHighlightMarker>();
    ring->SetParent(&touch._passJoystick->GetSceneObject(), false);
    EXPECT_TRUE(touch.TryGetUIHighlightMarker(UIInputHighlightElement::Pass, marker));
    EXPECT_EQ(marker, &passRing);
    // The pointer still holds the pass ring from the lookup before, so a failed lookup has to
    // reset it to null as well as return false.
    EXPECT_FALSE(touch.TryGetUIHighlightMarker(UIInputHighlightElement::Shoot, marker));
    EXPECT_EQ(marker, nullptr);
    EXPECT_FALSE(touch.TryGetUIHighlightMarker(UIInputHighlightElement::SuperTactic, marker));
}

// The controls take the places of the person's saved button layout: at start, and again each time the
// layout editor saves, once the source was initialised. Without initialised settings they keep their own.
class TouchLayoutTest : public testing::WidgetScene {
protected:
    // The strings come from the table added in memory, since the fixture puts nothing at the texts
    // folder path.
    TouchLayoutTest() {
        PrefsStore::SetMain(&store);
        texts.SetTextsFolder(folder / "no-texts");
        texts.SetStartupLocale("en");
        texts.AddTable(StringTable::FromCsv("Settings", "Key,en\nSettings/On,On\n", "Settings.csv"));
        SceneObject& area = Rect("Move", nullptr, {240, 240}, {420, 420}).GetSceneObject();
        movement = &area.AddComponent<UIMobileJoystick>();
        RectTransform& base = Rect("Base", &area, {0, 0}, {176, 176});
        // These private references are set by their registered names. A wrong name or type records
        // a failure and leaves SetField, not this constructor, so the set-up would go on with the
        // field unset.
        testing::SetField(*movement, "_bufferRect", Ref<RectTransform>(area.GetComponent<RectTransform>()));
        testing::SetField(*movement, "_joyStickRect", Ref<RectTransform>(&base));
        SceneObject& source = *scenes.CreateObject("TouchInputSource").Get();
        touch = &source.AddComponent<TouchInputSource>();
        touch->_movementJoystick = Ref<UIMobileJoystick>(movement);
        // Switch and Pass start at the same place, as do Shoot and Tackle, because one stored
        // position serves both controls of such a pair.
        touch->_switchJoystick = Ref<UISwipeJoystick>(&Control<UISwipeJoystick>("Switch", {-200, 200}));
        touch->_passJoystick = Ref<UISwipeJoystick>(&Control<UISwipeJoystick>("Pass", {-200, 200}));
        touch->_shootJoystick = Ref<UISwipeJoystick>(&Control<UISwipeJoystick>("Shoot", {-440, 150}));
        touch->_tackleButton = Ref<UIInputButton>(&Control<UIInputButton>("Tackle", {-440, 150}));
        touch->_abilityJoystick = Ref<UISwipeJoystick>(&Control<UISwipeJoystick>("Ability", {-430, 400}));
        touch->_skillJoystick = Ref<UISwipeJoystick>(&Control<UISwipeJoystick>("Skill", {-180, 460}));
        // No clearance stick: a control missing from the scene takes no place.
    }
    // This body runs before the fixture's own members are destroyed, while the base class
    // destructor runs after them. Unloading here removes the settings component while the texts it
    // points to, and the preference store, still exist.
    ~TouchLayoutTest() override {
        scenes.UnloadAll();
        PrefsStore::SetMain(nullptr);
    }
    template <typename T>
    T& Control(const char* name, glm::vec2 position) {
        return Rect(name, nullptr, position, {200, 200}).GetSceneObject().template AddComponent<T>();
    }
    // Reads the rectangle of the control's own object. For the movement stick that is the touch
    // area, not the base that the layout moves.
    glm::vec2 At(OnScreenControl* control) {
        return control->GetSceneObject().GetComponent<RectTransform>()->anchoredPosition;
    }
    // Call this before the first Frame. No position is set before that frame, so these defaults
    // act as the stored layout, and they differ from the scene places so that a move shows: Shoot
    // goes from (-440, 150) to (-460, 140). A helper that returns a value cannot use ASSERT, hence
    // the EXPECT.
    LocalGameSettingsManager& Settings() {
        auto& settings = scenes.CreateObject("Settings")->AddComponent<LocalGameSettingsManager>();
        settings.SetLocalization(&texts);
        UIDefaultControlsLayout layout;
        layout._dPadDefaultPosition = {20, -10};
        layout._abilityBtnDefaultPosition = {-400, 420};
        layout._clearShootBtnDefaultPosition = {-460, 140};
        layout._switchPassBtnDefaultPosition = {-210, 190};
        layout._skillBtnDefaultPosition = {-170, 470};
        settings.SetDefaultControlsLayout(layout);
        EXPECT_TRUE(settings.Initialize().IsCompletedSuccessfully());
        return settings;
    }

    testing::TempFolder folder;
    // Built from the folder's path, so the folder has to be declared first.
    PrefsStore store{folder / "prefs.json"};
    LocalizationSystem texts;
    UIMobileJoystick* movement = nullptr;
    TouchInputSource* touch = nullptr;
};

TEST_F(TouchLayoutTest, WithoutSettingsTheControlsKeepTheirScenePlaces) {
    Frame();
    EXPECT_EQ(At(touch->_shootJoystick.Get()), glm::vec2(-440, 150));
    EXPECT_EQ(movement->BaseRect()->anchoredPosition, glm::vec2(0));
    // Missing settings are a valid state for Initialize too, not just for the start.
    EXPECT_NO_THROW(touch->Initialize());
}

TEST_F(TouchLayoutTest, TheStoredLayoutPlacesTheControlsAndASavedOneMovesThemAtOnce) {
    LocalGameSettingsManager& settings = Settings();
    Frame();  // the source starts: every control off, then the stored places
    EXPECT_EQ(movement->BaseRect()->anchoredPosition, glm::vec2(20, -10)) << "the base moves inside its area";
    EXPECT_EQ(movement->DefaultPosition(), glm::vec2(20, -10)) << "and that is its new home";
    EXPECT_EQ(At(movement), glm::vec2(240, 240)) << "the touch area stays";
    EXPECT_EQ(At(touch->_abilityJoystick.Get()), glm::vec2(-400, 420));
    for (OnScreenControl* shared : {static_cast<OnScreenControl*>(touch->_shootJoystick.Get()),
                                    static_cast<OnScreenControl*>(touch->_tackleButton.Get())})
        EXPECT_EQ(At(shared), glm::vec2(-460, 140));
    EXPECT_EQ(At(touch->_switchJoystick.Get()), glm::vec2(-210, 190));
    EXPECT_EQ(At(touch->_passJoystick.Get()), glm::vec2(-210, 190));
    EXPECT_EQ(At(touch->_skillJoystick.Get()), glm::vec2(-170, 470));

    settings.SetSkillBtnPosition({-150, 500});
    // The test raises the event itself, in place of the layout editor's save.
    settings.OnSettingsSaveInputEvent.Invoke();
    EXPECT_EQ(At(touch->_skillJoystick.Get()), glm::vec2(-170, 470)) << "not followed before Initialize";
    // A repeated Initialize has to be harmless: the save below must still end with the stored
    // places.
    touch->Initialize();
    touch->Initialize();
    settings.SetDpadPosition({-30, 40});
    settings.OnSettingsSaveInputEvent.Invoke();
    // The skill position was set before Initialize and its save went unheard. The later save
    // changes just the pad, yet the skill button moves as well, because the whole layout is read
    // again and not only the latest change.
    EXPECT_EQ(At(touch->_skillJoystick.Get()), glm::vec2(-150, 500));
    EXPECT_EQ(movement->DefaultPosition(), glm::vec2(-30, 40));
}

}  // namespace
}  // namespace orvo
