// The front end signed in against orvo-services on loopback, played in the window with SDL's events: the
// player renamed through the full profile's name popup (a name too short is never sent, one the server's
// profanity check turns down is not either, a good one reaches the server, and one sent past the client's
// checks is refused there), and a squad edited on the squad screen that the next sign-in stands on home's
// pitch. With ORVO_PICTURES set, the steps are saved there.
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/selectable.h"
#include "ui/screens/home/home_screen_panel.h"
#include "ui/screens/match/online_front_end_window.h"
#include "ui/screens/profile/edit_name_panel.h"
#include "ui/screens/profile/full_profile_panel.h"
#include "ui/screens/squad/cards/ui_squad_card.h"
#include "ui/screens/squad/display/ui_bench_display.h"
#include "ui/screens/squad/display/ui_bench_loop_scroll_viewer.h"
#include "ui/screens/squad/display/ui_squad_card_slot.h"
#include "ui/screens/squad/display/ui_squad_display.h"
#include "ui/screens/squad/panels/ui_squad_select_panel.h"

namespace orvo::test {
namespace {

using Ids = std::vector<std::string>;

class OnlineFrontEnd : public OnlineFrontEndWindow {
protected:
    /// Signed in, past the tutorials, on the home screen.
    void SignInToHome() {
        ASSERT_NO_FATAL_FAILURE(SignIn());
        online.dataModel->Ops().SkipToFinishMetaFTUE();
        ASSERT_NO_FATAL_FAILURE(OpenFrontEnd());
        ASSERT_TRUE(Pump([&] { return TopScreen() == "UIHomeScreen"; }, 10));
        DrawnFrames(20);
    }
    const UserData& ClientData() const { return online.dataModel->Current()->GetUserData(); }
    /// The text typed into a focused field as the platform's text input reports it.
    void Type(const std::string& text) {
        for (char c : text) {
            SDL_Event event{};
            event.type = SDL_TEXTINPUT;
            event.text.windowID = window->Id();
            event.text.text[0] = c;
            Push(event);
        }
        DrawnFrames(2);
    }
    /// The field emptied with Backspace and `name` typed into it.
    void Retype(UIEditNamePanel& naming, const std::string& name) {
        Click(naming._nameInputField->GetSceneObject());
        while (!naming._nameInputField->Text().empty()) {
            const std::size_t before = naming._nameInputField->Text().size();
            Tap(SDL_SCANCODE_BACKSPACE);
            if (naming._nameInputField->Text().size() == before)
                break;
        }
        ASSERT_EQ(naming._nameInputField->Text(), "") << "Backspace empties the field";
        Type(name);
        ASSERT_EQ(naming._nameInputField->Text(), name);
    }
    static bool Interactable(const SceneObject& object) {
        auto* button = object.GetComponent<Selectable>();
        return button != nullptr && button->IsInteractable();
    }
    /// The name on the server once the commands sent before have arrived.
    std::string ServerName() { return ServerData().ProfileData.UserName; }
    Ids Shown() {
        auto* figures = Panel<UIHomeScreenFootballers>("UIHomeScreenFootballers");
        return figures != nullptr ? figures->ShownCharacters() : Ids{};
    }
    static Ids LineUp(const SquadData& squad) {
        Ids ids = squad.SoccerPlayerIds;
        ids.push_back(squad.GoalkeeperId);
        return ids;
    }
    static const SquadData& Active(const UserData& data) {
        return data.SquadData.Squads.at(static_cast<std::size_t>(data.SquadData.ActiveSquadIndex));
    }
};

TEST_F(OnlineFrontEnd, ARenameThroughTheProfileSendsOnlyANameBothChecksAcceptAndTheServerKeepsIt) {
    ASSERT_NO_FATAL_FAILURE(SignInToHome());
    const std::string before = ServerName();
    auto* home = Panel<HomeScreenPanel>("UIHomeScreen");
    ASSERT_NE(home, nullptr);
    Click(*home->_btnProfile);
    ASSERT_TRUE(Pump([&] { return TopScreen() == "UIFullProfilePanel"; }, 5));
    auto* profile = Panel<UIFullProfilePanel>("UIFullProfilePanel");
    ASSERT_NE(profile, nullptr);
    DrawnFrames(10);
    Frame("online-1-profile.png");
    Click(*profile->_btnEditPlayerName);
    UIEditNamePanel* naming = nullptr;
    ASSERT_TRUE(Pump(
        [&] {
            naming = Panel<UIEditNamePanel>("UIEditName");
            return naming != nullptr && naming->GetSceneObject().IsActiveInHierarchy();
        },
        5));
    DrawnFrames(5);

    // Three characters: the confirm button stays off and its click sends nothing.
    ASSERT_NO_FATAL_FAILURE(Retype(*naming, "Ada"));
    EXPECT_EQ(naming->CurrentState(), UIEditNamePanel::State::Invalid);
    EXPECT_FALSE(Interactable(*naming->_btnConfirm));
    Click(*naming->_btnConfirm);
    Frame("online-2-too-short.png");

    // Long enough, but the server's profanity check turns it down: the popup stays and says so.
    ASSERT_NO_FATAL_FAILURE(Retype(*naming, "Heckler"));
    EXPECT_TRUE(Interactable(*naming->_btnConfirm));
    Click(*naming->_btnConfirm);
    ASSERT_TRUE(Pump([&] { return naming->CurrentState() != UIEditNamePanel::State::Waiting; }, 5));
    EXPECT_EQ(naming->CurrentState(), UIEditNamePanel::State::UnacceptableName);
    EXPECT_TRUE(naming->GetSceneObject().IsActiveInHierarchy());
    DrawnFrames(3);
    Frame("online-3-refused.png");

    // A good name closes the popup and reaches the server.
    ASSERT_NO_FATAL_FAILURE(Retype(*naming, "Striker"));
    Click(*naming->_btnConfirm);
    ASSERT_TRUE(Pump([&] { return !naming->GetSceneObject().IsActiveInHierarchy(); }, 5));
    EXPECT_EQ(ClientData().ProfileData.UserName, "Striker");
    std::string onServer = before;
    ASSERT_TRUE(Pump(
        [&] {
            onServer = ServerName();
            return onServer != before;
        },
        10))
        << "the new name never reached the server";
    EXPECT_EQ(onServer, "Striker") << "only the accepted name was sent";
    DrawnFrames(5);
    Frame("online-4-renamed.png");

    // Past the client's checks, the server refuses on its own; the client takes the server's name back.
    online.dataModel->Ops().SetPlayerName("Heckler");
    online.dataModel->Ops().SetPlayerName("Ada");
    Pump([&] { return false; }, 3);
    EXPECT_EQ(ServerName(), "Striker");
    EXPECT_TRUE(Pump([&] { return ClientData().ProfileData.UserName == "Striker"; }, 10));

    // Signed in again, the name is the server's.
    SignOut();
    ASSERT_NO_FATAL_FAILURE(SignInToHome());
    EXPECT_EQ(ClientData().ProfileData.UserName, "Striker");
}

TEST_F(OnlineFrontEnd, TheSquadEditedOnTheSquadScreenIsWhatTheNextSignInStandsOnHomesPitch) {
    // A player who has opened boxes: a first sign-in makes him, the server's store unlocks his bench.
    ASSERT_NO_FATAL_FAILURE(SignIn());
    const std::string userId = ClientData().UserId;
    SignOut();
    server.reset();
    EditStoredData(userId, [](UserData& data) {
        for (UserCharacterData& character : data.CharactersData)
            for (const char* id : {"fs_dash", "fin_vega", "pro_wall", "fin_titan", "gk_zen"})
                if (character.Id == id)
                    character.IsUnlocked = true;
        data.Currencies["TeamPoints"] = 12;
    });
    StartServices();
    ASSERT_NO_FATAL_FAILURE(SignInToHome());
    auto* home = Panel<HomeScreenPanel>("UIHomeScreen");
    ASSERT_NE(home, nullptr);

    // The mouse opens the squad and drags a bench card into the third slot.
    Click(*home->_btnSquad);
    ASSERT_TRUE(Pump([&] { return TopScreen() == "UISquadSelect"; }, 5));
    DrawnFrames(20);
    auto* squad = Panel<UISquadSelectPanel>("UISquadSelect");
    ASSERT_NE(squad, nullptr);
    UISquadCard* titan = nullptr;
    for (UISquadCard* card : squad->BenchDisplay()->List()->VisibleCards())
        if (card->Id() == "fin_titan")
            titan = card;
    ASSERT_NE(titan, nullptr) << "the server's unlocked footballer is on the bench";
    HoldAndDrag(At(titan->GetSceneObject()), At(squad->SquadDisplay()->Slot(2)->GetSceneObject()));
    Frame("online-squad-1-edited.png");
    const Ids edited = LineUp(Active(ClientData()));
    ASSERT_EQ(edited[2], "fin_titan");
    ASSERT_TRUE(Pump([&] { return LineUp(Active(ServerData())) == edited; }, 10))
        << "the edited squad never reached the server";

    // Signed out and in again: home's pitch stands the squad the server kept.
    SignOut();
    ASSERT_NO_FATAL_FAILURE(SignInToHome());
    EXPECT_EQ(LineUp(Active(ClientData())), edited);
    EXPECT_TRUE(Pump([&] { return Shown() == edited; }, 10)) << "home's pitch shows another squad";
    DrawnFrames(10);
    EXPECT_EQ(scenes.FindObjectsOfType<UIManager>(true).size(), 1u) << "the last front end left its screens behind";
    EXPECT_EQ(scenes.FindObjectOfType<UISquadSelectPanel>(), nullptr) << "the squad screen of before still shows";
    Frame("online-squad-2-home-after-sign-in.png");
}

}  // namespace
}  // namespace orvo::test
