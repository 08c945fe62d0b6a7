// The tutorial's presenter and mask: the bubble's letter-by-letter reveal, a tap that only completes it and
// the tap that closes, a hide that ends a waiting instruction, the presenter's slide; the mask's openings
// (up to five), its mesh cut along them, and the measure of an element through its active children.
#include "engine/core/scheduler.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/widgets/button.h"
#include "ui/framework/tutorial/cutout_mask.h"
#include "ui/framework/tutorial/instruction_presenter.h"
#include "ui/framework/tutorial/speech_bubble.h"

namespace orvo::test {
namespace {

// Runs the tutorial's instruction presenter through whole instructions, and its cutout mask
// through single calls. The presenter tests build the full object tree, start an instruction as a
// task and step frames at 30 a second, checking the reveal, the taps and the task between steps.
// They depend on a main scheduler, which this fixture owns and drives along with the scenes. The
// mask tests need only a laid-out canvas and compare openings, mesh area and bounds with numbers
// worked out by hand.
class TutorialPresenterTest : public orvo::testing::UiFixture {
protected:
    TutorialPresenterTest() { Scheduler::SetMain(&scheduler); }
    ~TutorialPresenterTest() override {
        // The scenes are unloaded while the scheduler is still the main one, and the pointer is
        // cleared before the scheduler member is destroyed.
        scenes.UnloadAll();
        Scheduler::SetMain(nullptr);
    }
    // Advances whole frames of 1/30 second, so 14 steps are about 0.47 s. The clock moves first,
    // so everything in the frame sees the new time; destroyed objects are flushed last, once the
    // frame's other work is done.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.BeginFrame(1.0 / 30);
            scheduler.RunFrameStart();
            scenes.RunStarts();
            scenes.RunUpdates();
            scenes.RunLateUpdates();
            scheduler.RunEndOfFrame();
            scenes.FlushDestroyed();
        }
    }

    /// A presenter with one character (Wevra, full body), a left and a right bubble and the tap area.
    FTUEInstructionPresenter& MakePresenter() {
        // Made inactive and filled in, then shown, as a template's object is.
        SceneObject& root = Object("Presenter", {0, 0}, {1280, 720});
        root.SetActive(false);
        SceneObject& parent = Object("Parent", {-400, -200}, {300, 280}, &root);
        SceneObject& figure = Object("Figure", {0, 0}, {200, 240}, &parent);
        figure.GetComponent<RectTransform>()->anchoredPosition = {150, 16};
        SceneObject& anchor = Object("Anchor", {300, 80}, {0, 0}, &parent);
        // Builds one bubble: a balloon with the text and the tap hint under it, and the
        // component's fields pointed at them.
        auto bubble = [&](const char* name) -> UISpeechBubble& {
            SceneObject& object = Object(name, {0, 0}, {560, 176}, &root);
            SceneObject& balloon = Object("Balloon", {0, 0}, {560, 176}, &object);
            SceneObject& text = Object("Text", {0, 0}, {500, 80}, &balloon);
            text.AddComponent<Label>();
            SceneObject& hint = Object("Tap", {0, -60}, {300, 30}, &balloon);
            auto& speech = object.AddComponent<UISpeechBubble>();
            speech._textSpeechBubbleText = Ref<Label>(text.GetComponent<Label>());
            speech._tapToContinue = Ref<SceneObject>(&hint);
            speech._balloonTransform = Ref<RectTransform>(balloon.GetComponent<RectTransform>());
            return speech;
        };
        UISpeechBubble& left = bubble("Left");
        UISpeechBubble& right = bubble("Right");
        auto& pair = root.AddComponent<FTUESpeechBubble>();
        pair._leftSpeechBubble = Ref<UISpeechBubble>(&left);
        pair._rightSpeechBubble = Ref<UISpeechBubble>(&right);
        auto& tap = Add<Button>("TapArea", {0, 0}, {1280, 720}, &root);
        auto& presenter = root.AddComponent<FTUEInstructionPresenter>();
        // One entry, keyed by pose and character. Its figure is the object the tests watch appear
        // and leave.
        presenter._presentingSpriteConfigMapping = {{FTUEInstructionPresenterPoseType::Fullbody,
                                                     FTUEInstructionPresenterType::Wevra,
                                                     Ref<RectTransform>(figure.GetComponent<RectTransform>())}};
        presenter._presenterParent = Ref<RectTransform>(parent.GetComponent<RectTransform>());
        presenter._presenterSpeechBubbleAnchor = Ref<RectTransform>(anchor.GetComponent<RectTransform>());
        presenter._btnBg = Ref<Button>(&tap);
        presenter._speechBubble = Ref<FTUESpeechBubble>(&pair);
        // Only the left bubble is kept, since that is where an instruction with default data shows
        // its text.
        _left = &left;
        _figure = &figure;
        // Activated once every reference is filled in; the step after it runs the components'
        // starts before a test uses them.
        root.SetActive(true);
        Step();
        return presenter;
    }
    // Writes straight into the label, because the tests leave the instruction's own text unset. It
    // is called after ShowInstruction and before the next step, so the reveal finds the text in
    // place.
    void SetMessage(const std::string& text) { _left->_textSpeechBubbleText->SetText(text); }

    Scheduler scheduler{&clock};
    UISpeechBubble* _left = nullptr;
    SceneObject* _figure = nullptr;
};

TEST_F(TutorialPresenterTest, ATapDuringTheRevealCompletesTheTextAndTheNextTapCloses) {
    FTUEInstructionPresenter& presenter = MakePresenter();
    EXPECT_FALSE(_figure->IsActiveSelf()) << "the character waits below the screen, hidden";
    int taps = 0;
    Disposable listener = presenter.TapAnywhere.Subscribe([&] { ++taps; });
    InstructionData data;
    Task<> shown = presenter.ShowInstruction(data, FTUEInstructionPresenterType::Wevra);
    SetMessage("Welcome to your club, new manager!");  // 34 characters: a little over a second at 30 a second
    Step(14);  // the slide (0.25 s) and the pause before the text (0.2 s)
    EXPECT_TRUE(_figure->IsActiveSelf());
    // 24 frames are 0.8 s; less the 0.45 s before the text, that leaves about 0.35 s, or some ten
    // of the 34 characters.
    Step(10);
    const int partway = _left->VisibleCharacters();
    EXPECT_GT(partway, 0);
    EXPECT_LT(partway, 34);
    presenter.OnTap();  // completes the text only
    Step(2);
    EXPECT_EQ(_left->VisibleCharacters(), 34);
    // The first tap is used up by the reveal: listeners hear nothing and the instruction stays
    // open, but from now on it can be closed and the hint shows.
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_TRUE(presenter.CanReceiveClose());
    EXPECT_TRUE(_left->_tapToContinue->IsActiveSelf());
    presenter.OnTap();
    Step(2);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(presenter._btnBg->GetSceneObject().IsActiveSelf()) << "the tap area goes with the instruction";
}

TEST_F(TutorialPresenterTest, HidingEndsAWaitingInstructionAndSlidesThePresenterAway) {
    FTUEInstructionPresenter& presenter = MakePresenter();
    InstructionData data;
    data.DisableAutoClose = true;  // no tap closes it: only a hide does
    Task<> shown = presenter.ShowInstruction(data, FTUEInstructionPresenterType::Wevra);
    SetMessage("Open your squad.");
    // About 1.33 s. The slide, the pause and 16 characters take roughly 0.98 s, so the text is
    // complete and the instruction is waiting only for a hide.
    Step(40);
    EXPECT_FALSE(presenter._btnBg->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(shown.IsCompleted());
    Task<> hidden = presenter.HideInstruction();
    // 0.4 s, enough for the slide out. The hide completes its own task and also the one still
    // waiting in ShowInstruction.
    Step(12);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(hidden.IsCompleted());
    EXPECT_FALSE(_figure->IsActiveSelf());
    EXPECT_FALSE(presenter.CurrentPresenter().has_value());
    // The curve must end at exactly 1, or the figure would come to rest beside its place.
    EXPECT_FLOAT_EQ(FTUEInstructionPresenter::EaseOutBack(1), 1);
    EXPECT_GT(FTUEInstructionPresenter::EaseOutBack(0.8f), 1) << "the slide in overshoots and settles";
    // In the first half the curve is four times the cube: 4 x 0.015625 = 0.0625.
    EXPECT_FLOAT_EQ(FTUEInstructionPresenter::EaseInOutCubic(0.25f), 0.0625f);
}

// The base fixture is enough here, as the mask is updated by direct calls and not over time.
class CutoutMaskTest : public orvo::testing::UiFixture {};

TEST_F(CutoutMaskTest, EveryElementUpToFiveGetsAnOpeningAndTheMeshLeavesThemOut) {
    SceneObject& maskObject = Object("Mask", {0, 0}, {1280, 720});
    auto& mask = maskObject.AddComponent<UICutoutMask>();
    SceneObject& frame = Object("Frame0", {0, 0}, {0, 0});
    frame.SetActive(false);
    // One highlight frame for five openings: the number of frames does not limit the openings, and
    // this one follows the first.
    mask._highlightFrames = {Ref<RectTransform>(frame.GetComponent<RectTransform>())};
    std::vector<const RectTransform*> targets;
    // Centres run from -500 to 500 in steps of 200, so the openings, each 108 wide, never overlap
    // and their areas can simply be added.
    for (int i = 0; i < 6; ++i)
        targets.push_back(Object("Target" + std::to_string(i), {-500.0f + 200 * i, 0}, {100, 50}).GetComponent<RectTransform>());
    Frame();
    // The 4 widens each opening on every side: 100 by 50 becomes 108 by 58. For target 0, x runs
    // from 90 - 4 = 86 to 190 + 4 = 194, and y from 335 - 4 = 331 to 385 + 4 = 389.
    mask.UpdateHighlightForList(targets, false, 4);
    EXPECT_EQ(mask.CutoutCount(), 5) << "all five slots are used; the sixth element is left out";
    // The canvas's lower left corner is its origin: target 0 sits at x 640 - 500 - 50 = 90.
    EXPECT_EQ(mask.CutoutRects()[0], glm::vec4(86, 331, 194, 389));
    EXPECT_TRUE(frame.IsActiveSelf());
    // The frame is one percent larger than its opening: 108 x 1.01 = 109.08.
    EXPECT_NEAR(frame.GetComponent<RectTransform>()->sizeDelta.x, 108 * 1.01f, 1e-3f);

    std::vector<DrawItem> items;
    mask.CollectDrawItems(UiDrawContext{}, items);
    ASSERT_EQ(items.size(), 1u);
    float area = 0;
    const auto& positions = items[0].mesh->Positions();
    // The mesh is read as quads of four vertices in which the first and third are opposite
    // corners, so their differences give width and height.
    for (std::size_t q = 0; q + 3 < positions.size(); q += 4)
        area += (positions[q + 2].x - positions[q].x) * (positions[q + 2].y - positions[q].y);
    // Five openings of 6264 leave 921600 - 31320 = 890280. Overlapping quads or a missed opening
    // would be off by far more than the tolerance.
    EXPECT_NEAR(area, 1280.0f * 720 - 5 * 108 * 58, 1.0f);

    mask.HideHighlight();
    EXPECT_EQ(mask.CutoutCount(), 0);
    EXPECT_FALSE(frame.IsActiveSelf());
}

TEST_F(CutoutMaskTest, AnInactiveElementIsMeasuredThroughItsActiveChildren) {
    SceneObject& group = Object("Group", {0, 0}, {400, 400});
    Object("A", {-100, 0}, {50, 50}, &group);
    Object("B", {100, 20}, {50, 50}, &group);
    // Its far edge is at 190 + 10 = 200, exactly the group's own, so no child reaches outside the
    // group's rectangle.
    Object("Hidden", {190, 190}, {20, 20}, &group).SetActive(false);
    Frame();
    // FindBounds adds to the bounds it is given, so they start empty; bounds that are still empty
    // afterwards mean that nothing was measured.
    glm::vec4 bounds = UICutoutMask::EmptyBounds();
    UICutoutMask::FindBounds(*group.GetComponent<RectTransform>(), true, bounds);
    EXPECT_EQ(bounds, glm::vec4(440, 160, 840, 560)) << "children included: the group's own rectangle covers them";
    group.SetActive(false);
    // Switches the children on by their own flag, except the hidden one, while their parent stays
    // off.
    for (const auto& child : group.Children())
        child->SetActive(child->GetName() != "Hidden");
    // Reset first, or the rectangle from the earlier measurement would still be in it.
    bounds = UICutoutMask::EmptyBounds();
    UICutoutMask::FindBounds(*group.GetComponent<RectTransform>(), false, bounds);
    EXPECT_EQ(bounds.x, UICutoutMask::EmptyBounds().x) << "an inactive group's children are inactive too";
}

}  // namespace
}  // namespace orvo::test
