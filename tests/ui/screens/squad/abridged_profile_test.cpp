// The small profile card over the shipped configuration and the match screens' card template: the local
// player's avatar, title and banner, a match side's resolved through the game's own records, the same
// banner kept while it is wanted again, the full profile's card asking for the big banner.
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/loc/localization_system.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_image.h"
#include "foundation/blackboard/blackboard.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "engine/ui/ui_icon.h"
#include "match/core/bridge/gameplay_data.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "squad_world.h"
#include "ui/framework/icons/display_asset_slot.h"
#include "ui/screens/home/abridged_player_profile.h"

namespace orvo::squadtest {
namespace {

/// The banner templates by name, each name asked for counted.
class BannerAssets final : public testsupport::NullAssetFacade {
public:
    Task<std::shared_ptr<void>> LoadAsset(AssetKey key, AssetType, CancellationToken) override {
        const std::string name = key.ToString();
        // Logged before the file check, so a name without a template counts as a request too.
        loads.push_back(name);
        const std::string path = "templates/ui/customisation/banners/" + name;
        // A name without a yaml file answers null instead of throwing, which is why the tests
        // check the banner's Instance() before using it.
        if (!std::filesystem::exists(Content::Main().Root() / (path + ".yaml")))
            co_return nullptr;
        co_return std::static_pointer_cast<void>(Content::Main().BuildTemplate(path));
    }
    // Names in the order asked for, repeats included, so a test can compare the whole list or just
    // the latest entry.
    std::vector<std::string> loads;
};

class AbridgedCard : public ::testing::Test, public SquadWorld {
protected:
    AbridgedCard() {
        LocalizationSystem::SetMain(&texts);
        Task<> loading = texts.InitializeAsync();
        Frames(2);
        DisplayAssetSlot::SetAssets(&banners);
    }
    ~AbridgedCard() override {
        // The cards go first, while the banner source and the texts they use are still set. Both
        // are members of this fixture and die right after this body, before SquadWorld's own
        // destructor, so the global pointers to them must be cleared here.
        scenes.UnloadAll();
        DisplayAssetSlot::SetAssets(nullptr);
        LocalizationSystem::SetMain(nullptr);
    }
    // Builds a new card on each call, under the canvas's first child; the scene keeps it until
    // UnloadAll(). With `fullProfile` false the card asks for BannerSmall_ templates, with true
    // for BannerBig_ ones.
    UIAbridgedPlayerProfile& Card(bool fullProfile = false) {
        SceneObject* card = Content::Main().Instantiate("templates/ui/match/ProfileCard", canvas->GetSceneObject().Children().front().get(), &scenes).Get();
        auto& profile = *card->GetComponent<UIAbridgedPlayerProfile>();
        profile.Initialize(&model, fullProfile);
        return profile;
    }
    /// The match card with an XP bar fitted (the kit's bar, filling its Fill).
    UIAbridgedPlayerProfile& CardWithBar() {
        UIAbridgedPlayerProfile& card = Card();
        SceneObject* bar = Content::Main().Instantiate("templates/ui/kit/Bar", &card.GetSceneObject(), &scenes).Get();
        // The slider is added and wired by hand: its fill image is what Fill() reads, and the card
        // must point at the slider before the first SetPlayerLevelAndXp.
        auto& slider = bar->AddComponent<UISliderBar>();
        slider._imgBarFill = bar->FindChild("Fill")->GetComponent<UiImage>();
        card._xpBar = &slider;
        return card;
    }
    // Goes through the bar without a null check, so use it with a card from CardWithBar().
    static float Fill(const UIAbridgedPlayerProfile& card) { return card._xpBar->_imgBarFill->fillAmount; }
    static std::string Title(const UIAbridgedPlayerProfile& card) { return card._textProfileTitle->Text(); }

    LocalizationSystem texts;
    BannerAssets banners;
};

TEST_F(AbridgedCard, ShowsTheAvatarTitleAndBannerOfThePlayerAndOfAMatchSide) {
    model.Edit([](UserData& data) {
        data.ProfileData.AvatarData.ActiveAvatar = "avatar_fox";
        data.ProfileData.TitleData.ActiveTitle = "title_playmaker";
        data.ProfileData.BannerData.ActiveBanner = "banner_waves";
    });
    UIAbridgedPlayerProfile& card = Card();
    card.UpdateUI(*model.Current());
    Frames(3);
    EXPECT_EQ(card._avatarIcon->AssetName(), "Icon_avatar_fox");
    EXPECT_EQ(Title(card), "Playmaker");
    EXPECT_EQ(card._textProfileTitle->color, *Color::ParseHtml("#66CCFF"));
    // Comparing the whole list shows two things at once: one request only, and for the small
    // banner.
    EXPECT_EQ(banners.loads, (std::vector<std::string>{"BannerSmall_banner_waves"}));
    ASSERT_NE(card.BannerAsset().Instance(), nullptr);
    EXPECT_EQ(card.BannerAsset().Instance()->Parent(), card._bannerHolder.Get());

    card.UpdateUI(*model.Current());
    Frames(2);
    EXPECT_EQ(banners.loads.size(), 1u) << "the same banner again loads nothing";

    // A match side: its title by its localised id, its avatar and banner by id; an unknown title shows
    // the no-title text and leaves the colour as it was.
    GamePlayerProfileData side;
    side.Name = "Rival";
    side.AvatarID = "avatar_owl";
    // A match side carries the key of the title's text, "Title_" before the id, where the player's
    // own data above holds the bare id.
    side.LocalizedTitleID = "Title_title_wall";
    side.BannerID = "banner_default";
    card.UpdateUI(side);
    Frames(3);
    EXPECT_EQ(card._avatarIcon->AssetName(), "Icon_avatar_owl");
    EXPECT_EQ(Title(card), "The Wall");
    EXPECT_EQ(banners.loads.back(), "BannerSmall_banner_default");
    // Taken while "The Wall" is shown, so the last check would notice an unknown title resetting
    // the colour.
    const Color before = card._textProfileTitle->color;
    side.LocalizedTitleID = "Title_unknown";
    card.UpdateUI(side);
    Frames(2);
    EXPECT_EQ(Title(card), "Rookie");
    EXPECT_EQ(card._textProfileTitle->color, before);
}

TEST_F(AbridgedCard, TheFullProfilesCardShowsTheBigBannerOfEveryShippedBanner) {
    UIAbridgedPlayerProfile& card = Card(true);
    card.SetPlayerBanner("banner_gold");
    Frames(2);
    EXPECT_EQ(banners.loads, (std::vector<std::string>{"BannerBig_banner_gold"}));
    const auto shipped = model.Current()->Configs().GetAll<PlayerBannerConfig>();
    // Without this an empty list would skip the loop and pass with nothing checked.
    ASSERT_FALSE(shipped.empty());
    for (const auto& banner : shipped) {
        card.SetPlayerBanner(banner->Id);
        Frames(2);
        SceneObject* shown = card.BannerAsset().Instance();
        ASSERT_NE(shown, nullptr) << banner->BigPrefabAssetName << " is in the content";
        // This holds even if the first record is banner_gold, already on show: no new load is
        // logged then, but the last entry is still its name.
        EXPECT_EQ(banners.loads.back(), banner->BigPrefabAssetName);
        EXPECT_EQ(shown->Parent(), card._bannerHolder.Get());
    }
}

TEST_F(AbridgedCard, AnEmptyNameShowsTheNoNameTextInItalicAndAMatchSidesTrophiesStayHidden) {
    UIAbridgedPlayerProfile& card = Card();
    // Trophies are switched on and the side below brings 480 of them, yet the template has no row,
    // so UpdateUI has to manage without that label.
    card._showTrophies = true;
    // Read before the first update, because the placeholder for an empty name switches the label
    // to the italic font.
    const std::string normalFont = card._textName->Font();
    GamePlayerProfileData side;
    side.AvatarID = "avatar_owl";
    side.LeagueTrophies = 480;
    side.Level = 7;
    card.UpdateUI(side);
    Frames(2);
    EXPECT_EQ(card._textName->Text(), "Unnamed");
    EXPECT_EQ(card._textName->Font(), "Lato-Italic");
    EXPECT_EQ(card._textLevel->Text(), "7");
    EXPECT_EQ(card._levelLocalizeStringEvent->GetSceneObject().GetComponent<Label>()->Text(), "LEVEL 7");
    EXPECT_EQ(card.GetSceneObject().FindChild("Trophies"), nullptr) << "the match card has no trophies row";
    ASSERT_TRUE(card._textTrophies == nullptr);
    side.Name = "Rival";
    card.UpdateUI(side);
    // The wrapping makes markup typed into a player's name show as plain text. No frame runs after
    // UpdateUI here, so text and font must both be set within the call.
    EXPECT_EQ(card._textName->Text(), "<noparse>Rival</noparse>");
    EXPECT_EQ(card._textName->Font(), normalFont);
}

TEST_F(AbridgedCard, TheXpBarJumpsOrFillsOverTheXpRewardsFlightAndIgnoresCallsMeanwhile) {
    UIAbridgedPlayerProfile& card = CardWithBar();
    // The card looks up the reward's duration on this board, stored as a pair of reward id and
    // seconds under a single key.
    Blackboard& board = manager->GetBlackboard();
    // Level 2 runs from 150 to 350 XP in the shipped progression.
    card.SetPlayerLevelAndXp(2, 200);
    // The fill is the share of the level's own span: (200 - 150) / (350 - 150) = 0.25.
    EXPECT_FLOAT_EQ(Fill(card), 0.25f);
    // The text gets the same figures, 50 earned of the 200 this level needs, not the running
    // totals.
    EXPECT_EQ(card._xpBar->ShownText().Arguments, (std::vector<FormatArgument>{50.0, 200.0}));

    // Another reward's duration is left alone and the bar jumps.
    board.SetValue("RewardAnimationDuration", std::pair<std::string, float>("Coin", 1.f));
    card.SetPlayerLevelAndXp(2, 250);
    EXPECT_FLOAT_EQ(Fill(card), 0.5f);
    EXPECT_FALSE(card.IsAnimatingXpBar());
    EXPECT_TRUE(board.ContainsKey("RewardAnimationDuration"));

    // Replaces the Coin entry under the same key, so the next call finds a duration meant for XP.
    board.SetValue("RewardAnimationDuration", std::pair<std::string, float>("Xp", 0.5f));
    // 300 XP is 150 of 200, so the bar heads for 0.75 from the 0.5 it jumped to before.
    card.SetPlayerLevelAndXp(2, 350 - 50);
    EXPECT_FALSE(board.ContainsKey("RewardAnimationDuration")) << "the XP duration is taken";
    EXPECT_TRUE(card.IsAnimatingXpBar());
    // Few enough frames to catch the bar partway through its half second.
    Frames(6);
    EXPECT_GT(Fill(card), 0.5f);
    EXPECT_LT(Fill(card), 0.75f) << "it fills from what the card showed last";
    card.SetPlayerLevelAndXp(5, 9999);  // ignored while the bar fills, the level text too
    EXPECT_EQ(card._textLevel->Text(), "2");
    // Long enough for the fill to finish. Ending at 0.75 shows that the ignored call was dropped,
    // not kept for later.
    Frames(40);
    EXPECT_FALSE(card.IsAnimatingXpBar());
    EXPECT_FLOAT_EQ(Fill(card), 0.75f);

    // At the top level the bar is full and says so; a level past the records is an error.
    card.SetPlayerLevelAndXp(30, 24650);
    EXPECT_FLOAT_EQ(Fill(card), 1.f);
    EXPECT_EQ(card._xpBar->ShownText().TableEntryReference, "MaxLevel");
    // The card throws here rather than falling back to the last level's record.
    EXPECT_THROW(card.SetPlayerLevelAndXp(31, 0), std::runtime_error);
}

// Uses the whole profile panel with the bar its template brings, so the count label's path and
// wiring are tested too, which the hand-fitted bar above can't show.
TEST_F(AbridgedCard, TheFullProfilesCardWritesTheXpCountOnItsBar) {
    SceneObject* root = Content::Main().Instantiate("ui/profile/UIFullProfilePanel",
                                                    canvas->GetSceneObject().Children().front().get(), &scenes).Get();
    ASSERT_NE(root, nullptr);
    SceneObject* object = root->FindChild("Card");
    ASSERT_NE(object, nullptr);
    auto& card = *object->GetComponent<UIAbridgedPlayerProfile>();
    // The card comes with the panel and not from Card(), so it has to be given its model here
    // before any XP is set.
    card.Initialize(&model, true);
    SceneObject* count = object->FindChild("Xp/Count");
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->IsActiveInHierarchy());
    card.SetPlayerLevelAndXp(2, 200);  // level 2 runs from 150 to 350 XP
    Frames(1);
    // 200 - 150 = 50 earned, out of 350 - 150 = 200. This reads the finished text on the label,
    // where the test above checks only the arguments handed to it.
    EXPECT_EQ(count->GetComponent<Label>()->Text(), "50 / 200 XP");
    card.SetPlayerLevelAndXp(30, 24650);
    Frames(1);
    // At the top level the words replace the count altogether.
    EXPECT_EQ(count->GetComponent<Label>()->Text(), "MAX LEVEL");
}

}  // namespace
}  // namespace orvo::squadtest
