// The post-match screen's own presentation over the shipped template: for each outcome its word, border,
// banner, decorations and sound; the camera's move, then the letters one after another (a space adds no
// wait), then the banner's intro and loop; Next during the move; the XP list's lines and total; and the
// post-match daily challenges, walked only while their item has the selection.
#include <gtest/gtest.h>

#include "engine/audio/audio_fixture.h"
#include "engine/content/content.h"
#include "engine/ui/clip_animation.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "foundation/audio/studio_event_emitter.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/screens/home/front_end_services.h"
#include "ui/framework/widgets/selectable_widgets.h"
#include "ui/screens/match/post_match_daily_challenges.h"
#include "ui/screens/match/post_match_world.h"
#include "ui/screens/match/post_match_xp_list.h"

namespace orvo::test {
namespace {

using PostMatch::Outcome;

// The pose is a pure function of progress, curve and distance, so it is checked here without a
// screen or frames. The lift is the distance times what is left of the eased progress, and alpha
// is 255 times the eased progress, rounded to a whole number.
TEST(PostMatch, ALetterSlidesDownAndFadesInAlongItsEasing) {
    const AnimationCurve easing = PostMatch::DefaultLetterEasing();
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
    struct Case {
        // 0 is the start of the slide and 1 its end; values outside that range are held to the
        // nearer end.
        float progress;
        const AnimationCurve* curve;
        // Scales the lift and leaves alpha alone: the linear curve at 0.25 with distance 4 gives a
        // lift of 4 × 0.75 = 3.
        float distance;
        PostMatch::LetterPose pose;
    };
    const Case cases[] = {
        {0, &easing, 1, {1, 0}},           // waiting above its place, unseen
        {-0.5f, &easing, 1, {1, 0}},       // before its start: as at its start
        {0.5f, &easing, 2, {1, 128}},      // half way: 127.5 rounds to the even 128
        {0.25f, &linear, 4, {3, 64}},      // 63.75
        {0.25f, &easing, 1, {0.84375f, 40}},  // 3t² − 2t³ = 0.15625: 39.84
        {1, &easing, 1, {0, 255}},         // landed
        {1.7f, &easing, 1, {0, 255}},      // a long frame past the end: at rest, not beyond
        {std::nanf(""), &easing, 1, {0, 255}},
    };
    // The last case has no usable progress at all; it must give the resting pose, so that a letter
    // ends up readable in its place.
    for (const Case& c : cases) {
        const PostMatch::LetterPose pose = PostMatch::LetterAt(c.progress, *c.curve, c.distance);
        EXPECT_FLOAT_EQ(pose.lift, c.pose.lift) << c.progress;
        // Alpha is a whole number and compared exactly, which pins the rounding as well; the lift
        // gets a float tolerance.
        EXPECT_EQ(pose.alpha, c.pose.alpha) << c.progress;
    }
    // A curve that overshoots is held to the letter's place and full alpha.
    const AnimationCurve overshoot = AnimationCurve::Linear(0, 0, 1, 2);
    // This curve gives 1.5 at 0.75. Held to 1 it means a lift of 0 and alpha 255; unheld, the
    // letter would sink 0.5 below its place and alpha would exceed 255.
    EXPECT_EQ(PostMatch::LetterAt(0.75f, overshoot, 1), (PostMatch::LetterPose{0, 255}));
}

/// The post-match screen with a private sound system that holds the three result sounds, and a stand-in
/// front-end stage whose camera the screen's move drives.
class PostMatchScreen : public orvo::testing::AudioTest {
protected:
    // Order matters: the base fixture first, then the main sound system and its banks, and the
    // screen's world after them, so the panel's emitters have their events to play.
    void SetUp() override {
        AudioTest::SetUp();
        AudioSystem::SetMain(&_system);
        // One sound file serves the three events, so the tests tell the results apart by which
        // emitter plays and not by what is heard.
        WriteLevel("result.wav", 0.1f, 3.0f);
        // The buses are loaded first, because the events in the next bank name bus:/SFX/UI as
        // their output.
        Load("Master", R"({"buses": ["bus:/", "bus:/SFX", "bus:/SFX/UI"]})");
        Load("Sfx", R"({"events": [
            {"path": "event:/UI/PostMatchVictory", "id": "00000000-0000-0000-0000-0000000000a1", "bus": "bus:/SFX/UI", "sounds": ["result.wav"]},
            {"path": "event:/UI/PostMatchDefeat", "id": "00000000-0000-0000-0000-0000000000a2", "bus": "bus:/SFX/UI", "sounds": ["result.wav"]},
            {"path": "event:/UI/PostMatchDraw", "id": "00000000-0000-0000-0000-0000000000a3", "bus": "bus:/SFX/UI", "sounds": ["result.wav"]}]})");
        post.emplace();
        stage = post->world.scenes.CreateObject("Stage");
        camera = post->world.scenes.CreateObject("Stadium Camera");
        // The camera is a child of the stage, so the stage pointer is enough for the screen to
        // reach it.
        camera->SetParent(stage.Get(), false);
        // A shared slot outside the fixture that holds a plain pointer; TearDown has to empty it
        // again.
        FrontEndServices::FrontEndStage() = stage.Get();
    }
    void TearDown() override {
        // Cleared before the world goes: the stage belongs to the world's scenes, and the slot
        // would otherwise point to a destroyed object.
        FrontEndServices::FrontEndStage() = nullptr;
        post.reset();
        // Follows the world's end, so the panel's emitters are gone before the main sound system
        // is taken away.
        AudioSystem::SetMain(nullptr);
        AudioTest::TearDown();
    }
    static SceneObject& Child(PostMatchPanel& panel, const char* path) {
        SceneObject* found = panel.GetSceneObject().FindChild(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    // Optional so that SetUp can build the world after the audio and TearDown can destroy it
    // before the audio.
    std::optional<PostMatchWorld> post;
    Ref<SceneObject> stage, camera;
};

TEST_F(PostMatchScreen, EachOutcomeShowsItsWordBorderBannerDecorationsAndSound) {
    struct Case {
        int home, away;
        // The score alone does not decide the outcome: the same 1-2 is a victory for the away
        // player and a defeat for the home player.
        bool localIsHome;
        Outcome outcome;
        const char* word;
        const char* banner;  // the only one shown
        // A pointer to member names a field without a panel. Each case opens its panel later and
        // reads the field from that one with panel->*c.border.
        Color PostMatchPanel::*border;
        Color PostMatchPanel::*graffiti;
        Ref<StudioEventEmitter> PostMatchPanel::*sound;
    };
    const Case cases[] = {
        {1, 2, false, Outcome::Victory, "VICTORY", "Banner/Victory", &PostMatchPanel::_victoryBackgroundColor,
         &PostMatchPanel::_victoryGraffitiBitsColor, &PostMatchPanel::_victoryAudio},  // away: its goals count
        {1, 2, true, Outcome::Defeat, "DEFEAT", "Banner/Defeat", &PostMatchPanel::_defeatBackgroundColor,
         &PostMatchPanel::_defeatGraffitiBitsColor, &PostMatchPanel::_loseAudio},
        {0, 0, true, Outcome::Draw, "DRAW", "Banner/Draw", &PostMatchPanel::_drawBackgroundColor,
         &PostMatchPanel::_drawGraffitiBitsColor, &PostMatchPanel::_drawAudio},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        PostMatchPanel* panel = post->Show(Scored(c.home, c.away, c.localIsHome), std::nullopt, 0);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->HasShownResult());
        EXPECT_EQ(panel->ShownOutcome(), c.outcome);
        EXPECT_EQ(panel->_textResultsWorldSpace->Text(), c.word);
        // One letter for each character, which holds here because none of the three words contains
        // a space.
        ASSERT_EQ(panel->Letters().size(), std::string(c.word).size());
        // Lift 0 and alpha 255 is the landed pose, so the whole word has arrived by the time these
        // checks run.
        for (const PostMatch::LetterPose& letter : panel->Letters())
            EXPECT_EQ(letter, (PostMatch::LetterPose{0, 255}));
        EXPECT_EQ(panel->_imgBackgroundBorder->color, panel->*c.border);
        for (const char* banner : {"Banner/Victory", "Banner/Defeat", "Banner/Draw"})
            EXPECT_EQ(Child(*panel, banner).IsActiveSelf(), std::string(banner) == c.banner) << banner;
        ASSERT_FALSE(panel->_imgGraffitiBitsList.empty());
        // Activity is checked through the hierarchy: a decoration that is itself on but sits under
        // a hidden parent would fail.
        for (const Ref<UiImage>& bit : panel->_imgGraffitiBitsList) {
            EXPECT_TRUE(bit->GetSceneObject().IsActiveInHierarchy()) << bit->GetSceneObject().GetName();
            EXPECT_EQ(bit->color, panel->*c.graffiti);
        }
        EXPECT_EQ(panel->_matchResultAnimation->Current(), panel->_matchResultLoopAnimationClip)
            << "the banner's intro, then its loop";
        // All three emitters are checked, so a wrong sound playing beside the right one is caught.
        // Each is then stopped, so that none runs on into the next case.
        for (auto sound : {&PostMatchPanel::_victoryAudio, &PostMatchPanel::_loseAudio, &PostMatchPanel::_drawAudio}) {
            ASSERT_TRUE(panel->*sound);
            EXPECT_EQ((panel->*sound)->IsPlaying(), sound == c.sound);
            (panel->*sound)->Stop();
        }
        EXPECT_TRUE(post->League(*panel).IsShown());
        EXPECT_EQ(panel->_textHomeScore->Text(), std::to_string(c.home));
        EXPECT_EQ(panel->_textAwayScore->Text(), std::to_string(c.away));
        // The camera came down from the search's view to the touch line home shows.
        EXPECT_NEAR(camera->GetTransform().LocalPosition().y, 1.5f, 1e-4f);
        // Only the end of the camera's move is checked here; its starting pose and its length
        // belong to the next test.
        EXPECT_NEAR(camera->GetTransform().LocalPosition().z, -7.6f, 1e-4f);
        // Closed at the end of each case, so the next result is presented by a new opening and not
        // on top of this one.
        post->world.manager->CloseUIPanel("UIPostMatch");
        post->world.Frames(2);
    }
}

TEST_F(PostMatchScreen, TheCameraMovesThenTheLettersLandOneByOneThenTheBannerAndNextHurriesOnlyThePage) {
    // With no result on the blackboard the panel opens but presents nothing. That leaves time to
    // change the word before the sequence starts.
    PostMatchPanel* panel = post->world.Open<PostMatchPanel>("UIPostMatch");  // no result yet: the pose only
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->HasShownResult());
    EXPECT_TRUE(panel->_textResultsWorldSpace->Text().empty());
    // Mixed case on purpose for the check at the end: the screen shows the word in capitals.
    panel->_victoryString = "Big win";  // a space has no letter to slide and adds no wait
    post->world.Board().SetValue(MatchBlackboard::kSessionResult, Result(3, 1));
    // Showing the open panel again makes it pick up the result just stored. No frame has run yet,
    // so the camera checks that follow see the very first pose.
    panel->ShowUI();
    EXPECT_NEAR(camera->GetTransform().LocalPosition().y, 8, 1e-4f) << "posed at the start of its move";
    EXPECT_NEAR(camera->GetTransform().LocalEulerAngles().x, 30, 1e-3f);

    const ClipAnimation& move = *panel->_cameraAnimation;
    // The length is taken from the clip, so the expected frame follows the clip when its timing is
    // edited.
    const float moveSeconds = move.ClipLength(move.DefaultClip());
    ASSERT_GT(moveSeconds, 0);
    // -1 means not seen yet; each value is written once, at the first frame where its event is
    // noticed.
    int frame = 0, moveEnded = -1, bannerShown = -1;
    // The frame at which each letter first became visible, in the letters' order.
    std::vector<int> letterStarts;
    bool pressedNext = false;
    // The limit of 360 frames, six seconds, ends the loop if the banner never comes; bannerShown
    // then stays -1 and the checks below fail instead of the test hanging.
    while (frame < 60 * 6 && bannerShown < 0) {
        post->world.Frames(1);
        ++frame;
        if (moveEnded < 0 && !move.IsPlaying())
            moveEnded = frame;
        // Starts at the first letter not yet recorded, so each is entered once. With two entries
        // the search begins at letter 2, and it can add more than one if several start in the same
        // frame.
        for (std::size_t i = letterStarts.size(); i < panel->Letters().size(); ++i)
            if (panel->Letters()[i].alpha > 0)
                letterStarts.push_back(frame);
        if (bannerShown < 0 && Child(*panel, "Banner/Victory").IsActiveInHierarchy())
            bannerShown = frame;
        // Frame 30 is half a second in, while the camera still moves. The page must be hidden
        // right before the press and shown right after it, with no frame between.
        if (!pressedNext && frame == 30) {
            // Next during the move shows the league page at once; the word goes on landing.
            EXPECT_FALSE(post->League(*panel).IsShown());
            panel->OnBtnNextClicked();
            EXPECT_TRUE(post->League(*panel).IsShown());
            pressedNext = true;
        }
    }
    // Seconds become frames at 60 a second: a move of 2 s would be expected to end at frame 120,
    // give or take 2.
    EXPECT_NEAR(moveEnded, moveSeconds * 60, 2);
    // Fatal, because front and back below need at least one entry. Six and not seven: the space
    // has no letter of its own.
    ASSERT_EQ(letterStarts.size(), 6u) << "B, I, G, W, I, N";
    EXPECT_GE(letterStarts.front(), moveEnded) << "the letters wait for the camera";
    // Every gap must be the same, including the one from G to W across the space. If the space
    // took a turn, that gap would be two delays long.
    for (std::size_t i = 1; i < letterStarts.size(); ++i)
        EXPECT_NEAR(letterStarts[i] - letterStarts[i - 1], panel->_delayBetweenLetters * 60, 1) << i;
    // The last letter starts and then needs one slide duration to land, so the banner is due that
    // long after its start.
    EXPECT_NEAR(bannerShown - letterStarts.back(), panel->_slideDuration * 60, 2)
        << "the banner comes when the last letter has landed";
    EXPECT_EQ(panel->_textResultsWorldSpace->Text(), "BIG WIN");
    EXPECT_TRUE(post->League(*panel).IsShown()) << "and the sequence shows the page again at its end";
}

TEST_F(PostMatchScreen, TheXpListHasALinePerXpLineInTheModelsOrderAndTheirTotal) {
    using K = MatchResultRewardGainItemType;
    // A copy of a 2-1 result with nothing but the outcome changed. Its goals are still there, yet
    // it must give no lines, so the outcome decides before the goals are looked at.
    auto undefined = std::make_shared<GameplayResult>(*Scored(2, 1));
    undefined->Outcome = GameplayResult::MatchOutcome::Undefined;
    struct Case {
        const char* what;
        std::shared_ptr<const GameplayResult> result;
        // The expected kinds in the order shown. A win by two goals earns the margin line, a loss
        // has none even though its goals differ, and a goalless draw leaves out the goals line.
        std::vector<K> kinds;
        std::vector<const char*> names;
    };
    const Case cases[] = {
        {"a 3-1 win", Scored(3, 1), {K::Victory, K::Goal, K::Margin}, {"Victory", "Goals scored", "Goal margin"}},
        {"a 1-2 loss", Scored(1, 2), {K::Lose, K::Goal}, {"Defeat", "Goals scored"}},
        {"a goalless draw", Scored(0, 0), {K::Draw}, {"Draw"}},
        {"no outcome", undefined, {}, {}},
    };
    // The list comes from its template, placed under the world's canvas, so the named children and
    // the cell layout checked below are the template's own.
    Ref<SceneObject> holder =
        Content::Main().Instantiate("templates/ui/match/PostMatchXpList", &post->world.canvas->GetSceneObject(),
                                    &post->world.scenes);
    ASSERT_TRUE(holder);
    auto* list = holder->FindChild("List")->GetComponent<UIPostMatchXPItemLoopScrollViewer>();
    ASSERT_NE(list, nullptr);
    list->Initialize(&post->world.model);
    // One list shows all the cases in turn, with 3, 2, 1 and then 0 lines, so any line left from a
    // longer case before would be noticed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->ShowUI(*c.result);
        // Lets the list build its cells before they are looked up by index.
        post->world.Frames(2);
        ASSERT_EQ(list->Lines().size(), c.kinds.size());
        const auto model = post->world.model.Current();
        // The amounts are computed from the model, so the test does not depend on the configured
        // numbers; kinds and names are written out by hand above.
        const std::vector<MatchResultXPGainResult> lines = PostMatch::XpLines(*c.result, *model);
        std::int64_t total = 0;
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            EXPECT_EQ(list->Lines()[i].XPGainType, c.kinds[i]) << i;
            EXPECT_EQ(list->Lines()[i].XPGained, lines[i].XPAmount) << i;
            total += lines[i].XPAmount;
            // The lookup can give null for a line with no visible cell, so it is checked before
            // the cell's children are read.
            SceneObject* cell = list->GetVisibleScrollCell(static_cast<int>(i));
            ASSERT_NE(cell, nullptr) << i;
            EXPECT_EQ(cell->FindChild("Name")->GetComponent<Label>()->Text(), c.names[i]);
            EXPECT_EQ(cell->FindChild("Amount")->GetComponent<Label>()->Text(),
                      "+" + std::to_string(lines[i].XPAmount) + " XP");
        }
        EXPECT_EQ(list->ScrollItemsCount(), c.kinds.size());
        // With no lines the loop adds nothing and the total reads "+0 XP": the label is refreshed,
        // not left at the previous case's sum.
        EXPECT_EQ(holder->FindChild("Total")->GetComponent<Label>()->Text(), "+" + std::to_string(total) + " XP");
    }
}

}  // namespace
}  // namespace orvo::test

namespace orvo::test {
namespace {

/// A vertical list that only counts its cells.
class CountingList final : public ILoopScrollRect {
public:
    // The sources are ignored and no cells are ever made, so the test sees the walk over the
    // indices apart from any drawing.
    void SetSources(ILoopScrollPrefabSource*, ILoopScrollDataSource*, const Object&) override {}
    int TotalCount() const override { return _count; }
    // The count given here is what TotalCount returns; it is the list's whole state.
    void SetTotalCount(int count) override { _count = count; }
    void RefillCells() override {}
    void RefreshCells() override {}
    void ClearCells() override {}
    void ScrollToCellWithinTime(int, float) override {}
    SceneObject* Content() const override { return nullptr; }
    bool IsHorizontal() const override { return false; }
    // Vertical, to go with the {0, -1} direction the test sends.
    bool IsVertical() const override { return true; }

private:
    int _count = 0;
};

TEST(PostMatchDailyChallenges, TheListWalksItsCellsOnlyWhileItsItemHasTheSelection) {
    PostMatchWorld post;
    Ref<SceneObject> item = post.world.scenes.CreateObject("Item");
    auto& selectable = item->AddComponent<UISelectableItem>();
    Ref<SceneObject> object = post.world.scenes.CreateObject("Challenges");
    auto& challenges = object->AddComponent<UIPostMatchDailyChallengeItemScrollViewer>();
    challenges._optUISelectableItem = Ref<UISelectableItem>(&selectable);
    // Turned off because the test calls OnInputNavigate itself, so each step below comes from a
    // visible call.
    challenges._followNavigateAction = false;
    CountingList list;
    challenges.list = &list;
    // The component was added to an active object, before its item was assigned. Switching the
    // object off and on runs the enabling again, now with the item to listen to.
    object->SetActive(false);
    object->SetActive(true);  // enabled with its item set: it listens to the item's selection
    // Three challenges give indices 0 to 2, enough for a step from 0 to 1 without reaching the
    // end.
    challenges.RefreshChallenges(std::vector<ChallengeData>(3));
    const glm::vec2 down{0, -1};

    challenges.OnInputNavigate(down);
    EXPECT_EQ(challenges.NavSelectedScrollCellIdx(), -1) << "not selected: the navigation is ignored";
    // Raises the item's own event, as a real selection would, so the check covers the subscription
    // as well as the reaction.
    selectable.OnSelectionChangedEvent.Invoke(true);
    EXPECT_TRUE(challenges.IsSelected());
    EXPECT_EQ(challenges.NavSelectedScrollCellIdx(), 0) << "selected: the first cell";
    challenges.OnInputNavigate(down);
    EXPECT_EQ(challenges.NavSelectedScrollCellIdx(), 1);
    // Losing the selection drops the index from 1 to -1; the old place is not kept, and the next
    // navigation does not bring it back.
    selectable.OnSelectionChangedEvent.Invoke(false);
    EXPECT_EQ(challenges.NavSelectedScrollCellIdx(), -1);
    challenges.OnInputNavigate(down);
    EXPECT_EQ(challenges.NavSelectedScrollCellIdx(), -1);

    // If the list still listened while disabled, the event that follows would select it.
    object->SetActive(false);  // disabled: it no longer listens
    selectable.OnSelectionChangedEvent.Invoke(true);
    EXPECT_FALSE(challenges.IsSelected());
}

}  // namespace
}  // namespace orvo::test
