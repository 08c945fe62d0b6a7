// What the player changes on the front end outlives the game: a new name through the full profile's popup
// and a pitch bought with store gems and chosen in the pitch select are what the next start of the offline
// game finds, from its save and its server emulation.
#include "shop_world.h"

#include "engine/ui/widgets/input_field.h"
#include "ui/screens/profile/edit_name_panel.h"
#include "ui/screens/profile/full_profile_panel.h"
#include "ui/screens/customisation/items/ui_customisation_record_item.h"
#include "ui/screens/customisation/lists/customisation_lists.h"
#include "ui/screens/profile/pitch_select.h"

namespace orvo::test {
namespace {

class FrontEndRestart : public ::testing::Test, public ShopWorld {
protected:
    void SetUp() override {
        StandIn("UIRewards", PanelType::Screen);
        Start();
        Open("UITopHUD");  // the front end's bar, beneath every screen
    }
    /// The game quits, keeping only its save; a new start reads it.
    void Restart() {
        Frames(10);  // the last commands reach the save
        session.handle->Dispose();
        scenes.Destroy(*root);
        canvas = nullptr;
        manager = nullptr;
        Frames(2);
        root = {};
        Start(true);
    }
    const UserData& User() const { return Model().GetUserData(); }
    const OwnedItemData* Pitch(const std::string& id) const {
        for (const OwnedItemData& pitch : User().PitchData.PitchDataList)
            if (pitch.Id == id)
                return &pitch;
        return nullptr;
    }
};

TEST_F(FrontEndRestart, ANewNameAndABoughtChosenPitchAreWhatTheNextStartFinds) {
    auto* profile = dynamic_cast<UIFullProfilePanel*>(Open("UIFullProfilePanel"));
    ASSERT_NE(profile, nullptr);
    profile->OnEditPlayerNameButtonClicked().Forget();
    Frames(5);
    auto* naming = dynamic_cast<UIEditNamePanel*>(manager->FindCachedPanel("UIEditName"));
    ASSERT_NE(naming, nullptr);
    naming->_nameInputField->SetText("Striker");
    naming->OnConfirmClicked().Forget();
    Frames(5);
    ASSERT_EQ(User().ProfileData.UserName, "Striker");
    manager->CloseUIPanel("UIFullProfilePanel");
    Frames(3);

    // Gems from the store, then the stadium pitch from the shop's cosmetics.
    Open("UIShop");
    ShowTab(ShopPartitionType::Resources);
    TapBuy("pkg_gems_small");
    Frames(10);
    ASSERT_GE(Currency("Gem"), 200);
    ASSERT_TRUE(session.dataModel->Ops().BuyShopPackage({"pkg_pitch_stadium", "Shop_Cosmetics"}));
    Frames(5);
    ASSERT_NE(Pitch("pitch_stadium"), nullptr);
    ASSERT_TRUE(Pitch("pitch_stadium")->IsUnlocked);

    auto* pitches = dynamic_cast<UIPitchSelectPanel*>(Open("UIPitchSelect"));
    ASSERT_NE(pitches, nullptr);
    ASSERT_NE(pitches->_loopScrollViewer, nullptr);
    UICustomisationRecordItem* stadium = nullptr;
    for (UIBenchItem* item : pitches->_loopScrollViewer->BenchItemsInUse())
        if (item->Id() == "pitch_stadium")
            stadium = dynamic_cast<UICustomisationRecordItem*>(item);
    ASSERT_NE(stadium, nullptr) << "the bought pitch has its card";
    stadium->OnItemClicked();  // chosen: previewed, and its Apply shows
    Frames(5);
    stadium->OnApplyButtonClicked();
    Frames(5);
    ASSERT_EQ(Model().GetPlayerSquadAtIndex(User().SquadData.ActiveSquadIndex)->ActivePitchId, "pitch_stadium");

    Restart();
    EXPECT_EQ(User().ProfileData.UserName, "Striker");
    EXPECT_EQ(Model().GetPlayerSquadAtIndex(User().SquadData.ActiveSquadIndex)->ActivePitchId, "pitch_stadium");
    EXPECT_EQ(session.emulation->Emulation().GetUserData().ProfileData.UserName, "Striker")
        << "the emulation, which stands for the server, holds it too";
    EXPECT_EQ(failures, std::vector<std::string>{});
}

}  // namespace
}  // namespace orvo::test
