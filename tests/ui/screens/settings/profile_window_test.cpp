// The profile in an off-screen window, offline: a rename by mouse and keys, and one by the pad through the
// platform's on-screen keyboard, each reaching the player's data and the profile's card.
#include "settings_window.h"

#include "engine/ui/widgets/input_field.h"
#include "ui/screens/home/abridged_player_profile.h"
#include "ui/screens/profile/edit_name_panel.h"
#include "ui/screens/profile/full_profile_panel.h"

namespace orvo::test {

class ProfileWindow : public SettingsWindow {
public:
    void Type(const std::string& text) {
        for (char c : text) {
            SDL_Event event{};
            event.type = SDL_TEXTINPUT;
            event.text.windowID = window.Id();
            event.text.text[0] = c;
            PushSdlEvent(event);
            Frames();
        }
    }
    void Press(testing::VirtualGamepad& pad, SDL_GameControllerButton button) {
        pad.Press(button, true);
        Frames();
        pad.Press(button, false);
        Frames(3);
    }
    SceneObject* Selected() const {
        UiEventSystem* events = UiEventSystem::Current();
        return events != nullptr ? events->CurrentSelected() : nullptr;
    }
    UIEditNamePanel* Naming() { return dynamic_cast<UIEditNamePanel*>(manager->FindCachedPanel("UIEditName")); }
    std::string Stored() { return model.Current()->GetUserData().ProfileData.UserName; }
};

TEST_P(ProfileWindow, AnOfflineRenameByKeysAndOneThroughThePadsOnScreenKeyboardReachTheCard) {
    auto& profile = Open<UIFullProfilePanel>("UIFullProfilePanel");
    Frames(5);
    Label& cardName = *Find(profile, "Card/Name").GetComponent<Label>();

    // By mouse and keys: three letters are too few and send nothing; seven are kept.
    Click(*profile._btnEditPlayerName);
    Frames(3);
    UIEditNamePanel* naming = Naming();
    ASSERT_NE(naming, nullptr);
    ASSERT_TRUE(naming->GetSceneObject().IsActiveInHierarchy());
    Click(naming->_nameInputField->GetSceneObject());
    Type("Ada");
    EXPECT_EQ(naming->CurrentState(), UIEditNamePanel::State::Invalid);
    Click(*naming->_btnConfirm);
    EXPECT_TRUE(offline.names.empty());
    Click(naming->_nameInputField->GetSceneObject());
    Type("mira");
    EXPECT_EQ(naming->_nameInputField->Text(), "Adamira");
    Picture("profile-rename-typed");
    Click(*naming->_btnConfirm);
    Frames(3);
    EXPECT_FALSE(naming->GetSceneObject().IsActiveInHierarchy());
    EXPECT_EQ(offline.names, (std::vector<std::string>{"Adamira"}));
    EXPECT_EQ(Stored(), "Adamira");
    EXPECT_NE(cardName.Text().find("Adamira"), std::string::npos) << cardName.Text();
    EXPECT_EQ(offline.platform.keyboard.opened, 0) << "with keys and mouse the game's own field takes the text";
    Picture("profile-renamed");

    // By the pad: the field's selection opens the platform's keyboard, whose text fills the field; the
    // confirm button is selected next and the pad's A sends the name.
    testing::VirtualGamepad pad;
    ASSERT_TRUE(pad.IsAttached()) << SDL_GetError();
    Frames(3);  // the platform reports the new controller
    Press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // the pad becomes the active device
    ASSERT_TRUE(root->GetComponent<UIInputManager>()->IsActiveDeviceGamepad());
    root->GetComponent<UIInputManager>()->SetSelectedGameObject(profile._btnEditPlayerName.Get());
    Frames();
    Press(pad, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(naming->GetSceneObject().IsActiveInHierarchy());
    EXPECT_EQ(Selected(), &naming->_nameInputField->GetSceneObject());
    EXPECT_EQ(offline.platform.keyboard.opened, 1);
    offline.platform.keyboard.submitted.Invoke("Winger");
    Frames(2);
    EXPECT_EQ(naming->_nameInputField->Text(), "Winger");
    EXPECT_EQ(Selected(), naming->_btnConfirm.Get());
    Picture("profile-rename-pad");
    Press(pad, SDL_CONTROLLER_BUTTON_A);
    Frames(3);
    EXPECT_FALSE(naming->GetSceneObject().IsActiveInHierarchy());
    EXPECT_EQ(offline.names, (std::vector<std::string>{"Adamira", "Winger"}));
    EXPECT_NE(cardName.Text().find("Winger"), std::string::npos) << cardName.Text();
    EXPECT_GE(offline.platform.keyboard.closed, 1) << "the keyboard closes with the popup";
    Picture("profile-renamed-pad");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ProfileWindow, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(2340, 1080)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

}  // namespace orvo::test
