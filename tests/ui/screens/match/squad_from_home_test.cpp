// The squad edited as a player edits it, in the window over an offline session: from the home screen's
// squad button (the mouse) to the squad screen, a bench card held and dragged into a slot (the mouse), a
// squad card and a bench card tapped and swapped (a finger), the bench sorted and filtered in its popup
// (the mouse), the collection paged (a finger's swipe, the gamepad's shoulder button and a key); then the
// home pitch, the next match's line-up and the game started again offline all show the edited squad. With
// ORVO_PICTURES set, each step is saved there.
#include "engine/input/virtual_gamepad.h"
#include "engine/platform/sdl/sdl_event_sink.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/toggle.h"
#include "metagame/client/save/offline_save_game.h"
#include "metagame/model/helpers/text_helpers.h"
#include "support/sdl_mouse.h"
#include "ui/screens/home/home_screen_panel.h"
#include "ui/screens/match/early_exit_popup.h"
#include "ui/screens/match/front_end_window.h"
#include "ui/screens/match/matchmaking_character_banner.h"
#include "ui/screens/squad/cards/ui_squad_card.h"
#include "ui/screens/squad/collection/ui_footballer_collection_panel.h"
#include "ui/screens/squad/display/ui_bench_display.h"
#include "ui/screens/squad/display/ui_bench_loop_scroll_viewer.h"
#include "ui/screens/squad/display/ui_squad_card_slot.h"
#include "ui/screens/squad/display/ui_squad_display.h"
#include "ui/screens/squad/panels/ui_squad_select_panel.h"
#include "ui/screens/squad/panels/ui_squad_select_sort_filter_panel.h"
#include "ui/screens/squad/sort_filter/squad_select_sort_filter_handler.h"
#include "ui/screens/squad/sort_filter/ui_sort_filter_group_item.h"

namespace orvo::test {
namespace {

using Ids = std::vector<std::string>;

class SquadFromHome : public FrontEndWindow {
protected:
    /// The starting five and nine more footballers unlocked in the save, as a player who has opened boxes.
    void UnlockBench() {
        OfflineSaveGameStorage storage(SerializationFacade::Create(), SavePath());
        session.handle->Dispose();
        Frames(1);
        UserData data = storage.Load();
        for (UserCharacterData& character : data.CharactersData)
            for (const char* id : {"fs_dash", "fin_vega", "pro_wall", "pm_maestro", "gk_ivy", "fin_titan", "cap_leo",
                                   "gk_zen", "pm_nova"})
                if (character.Id == id)
                    character.IsUnlocked = true;
        data.Currencies["TeamPoints"] = 12;
        storage.Save(data);
        StartSession(false);
        // A player past the tutorials: home shows no meta tutorial over its buttons.
        session.dataModel->Ops().SkipToFinishMetaFTUE();
    }
    void OpenFrontEnd() {
        frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
        ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
        DrawnFrames(20);
    }
    UISquadSelectPanel* Squad() { return Panel<UISquadSelectPanel>("UISquadSelect"); }
    UISquadCard* BenchCard(const std::string& id) {
        for (UISquadCard* card : Squad()->BenchDisplay()->List()->VisibleCards())
            if (card->Id() == id)
                return card;
        return nullptr;
    }
    UISquadCard* SlotCard(const std::string& id) {
        for (int slot = -1; slot < 4; ++slot)
            if (UISquadCard* card = Squad()->SquadDisplay()->CardInSlot(slot); card && card->Id() == id)
                return card;
        return nullptr;
    }
    SquadData Stored() {
        MetaModelSnapshot model = session.dataModel->Current();
        return *model->GetPlayerSquadAtIndex(model->GetUserData().SquadData.ActiveSquadIndex);
    }
    static Ids LineUp(const SquadData& squad) {
        Ids ids = squad.SoccerPlayerIds;
        ids.push_back(squad.GoalkeeperId);
        return ids;
    }
    Ids BenchShown() { return Squad()->BenchDisplay()->List()->Ids(); }
};

TEST_F(SquadFromHome, TheEditedSquadStandsAtHomeLinesUpForTheNextMatchAndSurvivesARestart) {
    UnlockBench();
    ASSERT_NO_FATAL_FAILURE(OpenFrontEnd());
    auto* home = Panel<HomeScreenPanel>("UIHomeScreen");
    ASSERT_NE(home, nullptr);
    Frame("squad-1-home.png");
    EXPECT_FALSE(lastDrawn.windowCovered) << "home shows the stadium";
    EXPECT_GT(lastDrawn.cameras, 0);

    // The mouse opens the squad from home.
    Click(*home->_btnSquad);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UISquadSelect"; }, 60));
    DrawnFrames(20);
    Frame("squad-2-screen.png");
    // The squad screen's opaque background hides the stadium: its cameras are not drawn under it.
    EXPECT_TRUE(lastDrawn.windowCovered);
    ASSERT_NE(Squad(), nullptr);
    EXPECT_EQ(LineUp(Stored()), (Ids{"fs_rico", "fin_bolt", "pro_stone", "int_hawk", "gk_oak"}));

    // The mouse holds a bench card and drags it into the third slot.
    UISquadCard* titan = BenchCard("fin_titan");
    ASSERT_NE(titan, nullptr);
    HoldAndDrag(At(titan->GetSceneObject()), At(Squad()->SquadDisplay()->Slot(2)->GetSceneObject()));
    EXPECT_EQ(Stored().SoccerPlayerIds, (Ids{"fs_rico", "fin_bolt", "fin_titan", "int_hawk"}));

    // A finger taps a squad card, then a bench card, and confirms the swap.
    ASSERT_NE(SlotCard("fin_bolt"), nullptr);
    TouchTap(SlotCard("fin_bolt")->GetSceneObject());
    ASSERT_NE(BenchCard("pro_wall"), nullptr);
    TouchTap(BenchCard("pro_wall")->GetSceneObject());
    UIPanel* swap = frontEnd->Manager()->FindCachedPanel("UISquadSwapDisplay");
    ASSERT_NE(swap, nullptr);
    ASSERT_TRUE(swap->GetSceneObject().IsActiveSelf());
    Frame("squad-3-swap.png");
    TouchTap(*swap->GetSceneObject().FindChild("Window/Swap"));
    EXPECT_EQ(Stored().SoccerPlayerIds, (Ids{"fs_rico", "pro_wall", "fin_titan", "int_hawk"}));

    // The mouse sorts the bench by level and keeps only the goalkeepers.
    Click(*Squad()->_btnFilter);
    auto* sort = Panel<UISquadSelectSortFilterPanel>("UISquadSelectSortFilter");
    ASSERT_TRUE(RunUntil([&] { return sort != nullptr && sort->GetSceneObject().IsActiveSelf(); }, 30));
    DrawnFrames(10);
    UISortFilterGroupItem* types = sort->FilterGroup(SquadSelectFilterKeys::Type);
    ASSERT_NE(types, nullptr);
    int keepers = -1;
    for (int i = 0; i < types->TogglesCount(); ++i)
        for (Label* label : types->ToggleAt(i)->GetSceneObject().GetComponentsInChildren<Label>())
            if (TextHelpers::EqualsIgnoringCase(label->Text(), "goalkeeper"))
                keepers = i;
    ASSERT_GE(keepers, 0) << "the archetype filter has a goalkeeper toggle";
    Click(types->ToggleAt(keepers)->GetSceneObject());
    Frame("squad-4-filter.png");
    SceneObject* sortTab = nullptr;
    for (Label* label : sort->GetSceneObject().GetComponentsInChildren<Label>())
        if (TextHelpers::EqualsIgnoringCase(label->Text(), "sort"))
            sortTab = label->GetSceneObject().Parent();
    ASSERT_NE(sortTab, nullptr);
    Click(*sortTab);
    UISortFilterGroupItem* rating = sort->SortGroup(SquadSelectSortKeys::Power);
    ASSERT_NE(rating, nullptr);
    Click(rating->ToggleAt(0)->GetSceneObject());  // the rating, ascending
    EXPECT_TRUE(rating->IsToggleOn(0));
    Frame("squad-4-sort.png");
    Click(*sort->_btnConfirm);
    DrawnFrames(5);
    const Ids shown = BenchShown();
    ASSERT_FALSE(shown.empty());
    for (const std::string& id : shown)
        EXPECT_EQ(id.rfind("gk_", 0), 0u) << id << " is no goalkeeper";
    EXPECT_EQ(shown.size(), 2u) << "the bench's two goalkeepers";
    int previous = 0;
    for (const std::string& id : shown) {
        UISquadCard* card = BenchCard(id);
        ASSERT_NE(card, nullptr) << id;
        EXPECT_GE(card->Rating(), previous) << "the lower rating first";
        previous = card->Rating();
    }
    Frame("squad-5-filtered.png");

    // The collection pages by a finger's swipe and by the gamepad's tab buttons.
    Click(*Squad()->_btnCollection);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIFootballerCollection"; }, 60));
    DrawnFrames(10);
    auto* collection = Panel<UIFootballerCollectionPanel>("UIFootballerCollection");
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->CurrentPageIndex(), 0);
    Frame("squad-6-collection.png");
    const glm::vec2 middle = glm::vec2(window->Size()) * glm::vec2(0.6f, 0.55f);
    Finger(SDL_FINGERDOWN, middle);
    for (int step = 1; step <= 6; ++step)
        Finger(SDL_FINGERMOTION, middle - glm::vec2(60.0f * step, 0));
    Finger(SDL_FINGERUP, middle - glm::vec2(360, 0));
    DrawnFrames(3);
    EXPECT_EQ(collection->CurrentPageIndex(), 1) << "a swipe to the left turns to the next page";
    {
        orvo::testing::VirtualGamepad pad;
        ASSERT_TRUE(pad.IsAttached()) << SDL_GetError();
        DrawnFrames(2);
        Pad(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        EXPECT_EQ(collection->CurrentPageIndex(), 0) << "the pad's left shoulder turns back";
    }
    DrawnFrames(2);
    Tap(SDL_SCANCODE_E);
    DrawnFrames(3);
    EXPECT_EQ(collection->CurrentPageIndex(), 1) << "the keyboard's right tab key turns on";
    Frame("squad-7-collection-paged.png");

    // Home again: the edited squad stands on the pitch.
    const Ids edited = LineUp(Stored());
    frontEnd->Manager()->OpenUIPanel("UIHomeScreen", true);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIHomeScreen"; }, 60));
    auto* figures = Panel<UIHomeScreenFootballers>("UIHomeScreenFootballers");
    ASSERT_TRUE(RunUntil([&] { return figures != nullptr && figures->ShownCharacters() == edited; }, 120));
    DrawnFrames(10);
    Frame("squad-8-home-edited.png");
    EXPECT_FALSE(lastDrawn.windowCovered) << "the stadium is drawn again at home";

    // The next match lines up the edited squad.
    Tap(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIMatchmaking"; }, 60));
    MatchInformation found;
    ASSERT_TRUE(RunUntilMatchFound(found, 300));
    ASSERT_EQ(found.LocalUser.UserId, session.dataModel->Current()->GetUserData().UserId);
    Ids lineUp;
    for (const MatchCharacter& character : found.LocalUser.SoccerPlayers)
        lineUp.push_back(character.CharacterId);
    lineUp.push_back(found.LocalUser.Goalkeeper.CharacterId);
    EXPECT_EQ(lineUp, edited);
    // Both line-ups as portraits of their figures, one banner each, the goalkeeper last.
    auto* search = Panel<MatchmakingPanel>("UIMatchmaking");
    ASSERT_NE(search, nullptr);
    auto allShown = [&] {
        for (const auto* banners : {&search->_homeSquadCharacterBanners, &search->_awaySquadCharacterBanners})
            for (const Ref<MatchmakingCharacterBanner>& banner : *banners)
                if (!banner || !banner->ShowsCharacter())
                    return false;
        return true;
    };
    EXPECT_TRUE(RunUntil(allShown, 60));
    DrawnFrames(30);
    Frame("squad-9-next-match.png");
    Tap(SDL_SCANCODE_ESCAPE);  // the search is left; home again
    RunUntil([&] { return TopScreen() == "UIHomeScreen"; }, 120);
    for (const Ref<MatchmakingCharacterBanner>& banner : search->_homeSquadCharacterBanners)
        EXPECT_FALSE(banner->ShowsCharacter()) << "leaving the search gives the portraits back";

    // Closed and started again offline: the save keeps the edited squad.
    RestartSession();
    EXPECT_EQ(LineUp(Stored()), edited);
    ASSERT_NO_FATAL_FAILURE(OpenFrontEnd());
    figures = Panel<UIHomeScreenFootballers>("UIHomeScreenFootballers");
    ASSERT_TRUE(RunUntil([&] { return figures != nullptr && figures->ShownCharacters() == edited; }, 120));
}

}  // namespace
}  // namespace orvo::test
