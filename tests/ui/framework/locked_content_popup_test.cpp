// The locked item's popup: which deep-link rows show, and that filtering never changes the item's record.
#include "engine/scene/scene_object.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "ui/framework/popup/ui_locked_content_popup.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/framework/widgets/ui_click_target.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

using Sources = std::vector<ContentSourceType>;

// Each test opens the popup through the manager, from a template built in memory. The item travels
// on the blackboard and not in the popup's content, which carries just the close callback, so a
// test can follow the item and the callback separately.
class LockedContentPopupTest : public UIFixture {
protected:
    void SetUp() override {
        for (const char* name : {"UIHomeScreen", "UISeasonPass", "UITrophyRoad", "UIShop"})
            AddPanel(name, PanelType::Screen);
        std::shared_ptr<SceneObject> root = SceneObject::MakeDetached("UILockedContentPopup");
        auto& popup = root->AddComponent<UILockedContentPopup>();
        popup.m_PanelType = PanelType::PopupWindow;
        popup.m_EnableInputShortcuts = false;
        // Three rows are fewer than the five sources one case asks for, so that case shows where
        // the list is cut.
        for (int i = 0; i < 3; ++i) {
            std::shared_ptr<SceneObject> row = SceneObject::MakeDetached("Row" + std::to_string(i));
            row->SetParent(root.get(), false);
            std::shared_ptr<SceneObject> go = SceneObject::MakeDetached("Go");
            go->AddComponent<UIClickTarget>();
            go->SetParent(row.get(), false);
            auto& entry = row->AddComponent<UIDeeplinkEntry>();
            entry._btnGo = Ref<SceneObject>(go.get());
            // Every row gets the text of all five source types, because which source lands in
            // which row depends on the item. The Shop key, for instance, gives "Source_Shop".
            for (const char* source : {"LeagueTrophyRoad", "DailyChallenges", "SeasonPass", "Shop", "PlayerProfile"})
                entry._contentSourceLocStrings[source] = LocalizedStringRef("Common", std::string("Source_") + source);
            // The order of this list is the order in which rows are filled and read back, and the
            // season pass test clicks by position in it.
            popup._deeplinkEntries.push_back(Ref<UIDeeplinkEntry>(&entry));
        }
        assets.templates["UILockedContentPopup"] = root;
        Start();
        Open("UIHomeScreen");
    }
    /// Opens the popup for an item of these sources; the destinations of the rows shown.
    std::vector<ContentSourceType> OpenFor(Sources sources, std::string season = "Season_1") {
        // A new item for each call keeps one case's record out of the next. The member holds on to
        // it so that a test can compare the record after the popup has run.
        item = std::make_shared<PitchConfig>();
        item->Id = "Pitch_Locked";
        item->Sources = std::move(sources);
        item->SourceSeasonPassID = std::move(season);
        // Stored as a pointer to the base type and set before the opening, since the popup finds
        // its item under this key.
        manager->GetBlackboard().SetValue(UILockedContentPopup::LockedItemConfig, std::shared_ptr<UnlockableContentConfig>(item));
        content = std::make_shared<UIGenericPopupContent>();
        content->OnCloseButtonClicked = [this] { ++closes; };
        Task<> open = manager->OpenGenericUIPopupTask(content, "UILockedContentPopup");
        // The open task needs a frame to run before its result is taken.
        Frames(1);
        open.Result();
        std::vector<ContentSourceType> shown;
        // The cached panel is read even when the popup has already closed itself, as it does for
        // an item with no sources. The rows' own active flags then still tell what was shown, and
        // a destination is read just from active rows.
        for (const Ref<UIDeeplinkEntry>& row : Popup()->_deeplinkEntries) {
            if (row->GetSceneObject().IsActiveSelf())
                shown.push_back(*row->Destination());
        }
        return shown;
    }
    UILockedContentPopup* Popup() const {
        return dynamic_cast<UILockedContentPopup*>(manager->FindCachedPanel("UILockedContentPopup"));
    }
    std::shared_ptr<PitchConfig> item;
    std::shared_ptr<UIGenericPopupContent> content;
    int closes = 0;
};

TEST_F(LockedContentPopupTest, ShowsARowPerSourceLeavingOutOtherSeasonsPasses) {
    using S = ContentSourceType;
    struct Case {
        const char* name;
        Sources sources;
        const char* season;
        Sources shown;
        bool stays;
    };
    // Season_1 counts as the current season. An item left with no row after filtering stays open,
    // while one whose record has no sources closes, so the two empty results must be told apart.
    // With five sources the first three fill the rows in order, and the second Shop never reaches
    // one.
    const Case cases[] = {
        {"current season", {S::SeasonPass, S::Shop}, "Season_1", {S::SeasonPass, S::Shop}, true},
        {"other season", {S::Shop, S::SeasonPass}, "Season_2", {S::Shop}, true},
        {"only another season's pass", {S::SeasonPass}, "Season_2", {}, true},
        {"five sources, three rows", {S::Shop, S::DailyChallenges, S::LeagueTrophyRoad, S::PlayerProfile, S::Shop},
         "", {S::Shop, S::DailyChallenges, S::LeagueTrophyRoad}, true},
        {"no sources", {}, "", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all the cases, so the count starts again for each.
        closes = 0;
        EXPECT_EQ(OpenFor(c.sources, c.season), c.shown);
        EXPECT_EQ(item->Sources, c.sources);  // the record keeps every source it had
        EXPECT_EQ(Shown("UILockedContentPopup"), c.stays);
        EXPECT_EQ(closes, c.stays ? 0 : 1);  // closing for want of sources runs the close callback
        if (c.stays)
            manager->CloseUIPanel("UILockedContentPopup");
    }
}

TEST_F(LockedContentPopupTest, GoingToTheSeasonPassHandsOverTheItemAndClosesThePopup) {
    // The default season is the current one, so both rows show and index 1 is the season pass.
    OpenFor({ContentSourceType::Shop, ContentSourceType::SeasonPass});
    ASSERT_TRUE(UIClickWiring::Click(*Popup()->_deeplinkEntries[1]->_btnGo));
    Frames(1);
    EXPECT_FALSE(Shown("UILockedContentPopup"));
    EXPECT_TRUE(Shown("UISeasonPass"));
    // Following a link closes the popup without its close callback, unlike the closing for want of
    // sources.
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(manager->GetBlackboard().ContainsKey(UILockedContentPopup::LockedItemConfig));
    std::shared_ptr<UnlockableContentConfig> target;
    EXPECT_TRUE(manager->GetBlackboard().TryGetValue("TargetScrollItem", target));
    // Compares pointers: the season pass screen is handed the very same item, now under its own
    // key, and the popup's key is gone.
    EXPECT_EQ(target, item);
}

}  // namespace
}  // namespace orvo::test
