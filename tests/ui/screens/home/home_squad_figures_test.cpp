// The home squad's figures on their own: the heights a pass aims at and where a figure stands, and the home
// menu button's open and collapsed forms.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "ui/screens/home/home_screen_footballers.h"
#include "ui/screens/home/ui_front_end_footballer.h"
#include "ui/screens/home/ui_home_screen_button.h"

namespace orvo::test {
namespace {

// Exercises the home squad's figures, the ball and a menu button on objects put together in code,
// with no prefab or layout loaded. The fixture makes its own clock and scene manager the global
// ones, and its helpers build the few objects a component needs. Tests wire a component's
// references by hand where it has any, then call its methods themselves, so time and movement go
// just as far as the test says.
class HomeSquadFiguresTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::SetMain(&clock);
        SceneManager::SetMain(&manager);
        scene = &manager.CreateScene("Home");
    }
    // The manager quits while both globals are still set, and the globals are cleared before the
    // members they point to are destroyed.
    void TearDown() override {
        manager.Quit();
        SceneManager::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }
    /// A figure standing at `at` with, when `headHeight` is above 0, a head bone that high.
    UIFrontEndFootballer& Figure(glm::vec3 at, float headHeight) {
        SceneObject& root = *scene->CreateObject("Figure").Get();
        root.GetTransform().SetPosition(at);
        if (headHeight > 0) {
            SceneObject& head = *scene->CreateObject("Head", &root).Get();
            head.SetTag("HeadBone");
            head.GetTransform().SetLocalPosition({0, headHeight, 0});
        }
        // The component goes on last, so the head already has its tag and height when the
        // component is created.
        return root.AddComponent<UIFrontEndFootballer>();
    }
    UIBreadcrumb& Breadcrumb(const char* name) {
        SceneObject& object = *scene->CreateObject(name).Get();
        SceneObject& marker = *scene->CreateObject("Marker", &object).Get();
        // Starts hidden, so a marker found active was switched on by an update.
        marker.SetActive(false);
        auto& crumb = object.AddComponent<UIBreadcrumb>();
        crumb._objBreadcrumb = Ref<SceneObject>(&marker);
        crumb._textDisplay = Ref<Label>(&marker.AddComponent<Label>());
        return crumb;
    }

    Clock clock{Clock::Mode::Virtual};
    SceneManager manager;
    Scene* scene = nullptr;
};

TEST_F(HomeSquadFiguresTest, PassHeightsComeFromTheHeadAndAFigureWithoutOneKeepsNone) {
    const UIFrontEndFootballer& tall = Figure({2, 0.5f, 0}, 1.5f);
    // The root stands at 0.5, which puts the head at 2.0 in the world, yet the height counts from
    // the root: 1.5 * 1.4 = 2.1. Knee and feet are 0.3 and 0.1 of that, 0.63 and 0.21.
    EXPECT_NEAR(tall.HeadTargetHeight(), 1.5f * 1.4f, 1e-4f);
    EXPECT_NEAR(tall.KneeTargetHeight(), 0.3f * 1.5f * 1.4f, 1e-4f);
    EXPECT_NEAR(tall.FeetTargetHeight(), 0.1f * 1.5f * 1.4f, 1e-4f);
    // Mid is what a figure reports before UpdateStandPosition has run; at z 0 that call gives
    // Forward, as the next test shows.
    EXPECT_EQ(tall.StandPosition(), UIFrontEndFootballer::FEPlayerStandPosition::Mid);

    const UIFrontEndFootballer& headless = Figure({0, 0, 0}, 0);
    EXPECT_EQ(headless.HeadBone(), nullptr);
    EXPECT_EQ(headless.HeadTargetHeight(), 0);
    EXPECT_EQ(headless.KneeTargetHeight(), 0);
    EXPECT_EQ(headless.FeetTargetHeight(), 0);
}

TEST_F(HomeSquadFiguresTest, WhereAFigureStandsFollowsHowFarItSteppedFromItsPlace) {
    using Stand = UIFrontEndFootballer::FEPlayerStandPosition;
    struct Case {
        float z;
        Stand expected;
    };
    // The cases sit on both sides of the limits: somewhere between -0.6 and -0.4 Back turns into
    // Mid, and 0 itself already counts as Forward while -0.01 doesn't.
    const Case cases[] = {{-0.8f, Stand::Back}, {-0.6f, Stand::Back}, {-0.4f, Stand::Mid},
                          {-0.01f, Stand::Mid}, {0.0f, Stand::Forward}, {0.4f, Stand::Forward}};
    UIFrontEndFootballer& figure = Figure({0, 0, 0}, 1.5f);
    for (const Case& c : cases) {
        figure.GetTransform().SetLocalPosition({0, 0, c.z});
        figure.UpdateStandPosition();
        EXPECT_EQ(figure.StandPosition(), c.expected) << "at z " << c.z;
    }
}

TEST_F(HomeSquadFiguresTest, TheLookTurnsTowardsItsTargetAndGoesBackToTheBallAfterASecond) {
    UIFrontEndFootballer& figure = Figure({0, 0, 0}, 1.5f);
    SceneObject& ball = *scene->CreateObject("Ball").Get();
    ball.GetTransform().SetPosition({0, 0.1f, 3});
    SceneObject& mate = *scene->CreateObject("Mate").Get();
    mate.GetTransform().SetPosition({3, 1.5f, 0});  // to his right, at head height
    figure.SetBallTransform(&ball.GetTransform());
    figure.SetLookAtTransform(&mate.GetTransform());
    // The clock and the figure advance by the same step, and the clock goes first so that
    // AfterAnimation runs at the new time.
    auto frame = [&] {
        clock.BeginFrame(0.1);
        figure.AfterAnimation(0.1f);
    };
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_GT(figure.LookSide(), 30.0f);  // turning right, towards 90 degrees
    EXPECT_EQ(figure.LookAtTransform(), &mate.GetTransform());
    // Five frames before and six now make 1.1 seconds, a whole frame past the second, so rounding
    // of 0.1 can't decide the outcome.
    for (int i = 0; i < 6; ++i)
        frame();
    EXPECT_EQ(figure.LookAtTransform(), &ball.GetTransform());  // a second on: back to the ball
}

TEST_F(HomeSquadFiguresTest, ABallFallingOnTheGrassBouncesWithSevenTenthsOfItsSpeed) {
    SceneObject& panelObject = *scene->CreateObject("UIHomeScreenFootballers").Get();
    auto& panel = panelObject.AddComponent<UIHomeScreenFootballers>();
    SceneObject& ball = *scene->CreateObject("Ball").Get();
    ball.GetTransform().SetPosition({0, 0.4f, 0});
    panel._soccerBall = Ref<Transform>(&ball.GetTransform());
    const float dt = 1.0f / 30;
    int bounces = 0;
    for (int frame = 0; frame < 90; ++frame) {
        const float before = panel.BallYVelocity();
        panel.ProcessPassingState(dt);
        const float after = panel.BallYVelocity();
        const float y = ball.GetTransform().Position().y;
        EXPECT_GE(y, panel._ballRadius - 1e-6f) << "frame " << frame;
        // The sum is the velocity the ball reaches by falling in this frame. If it points down and
        // the ball comes out of the call moving up, it hit the grass: a fall reaching -2 must come
        // out as 1.4.
        if (before + panel._gravity * dt < 0 && after > 0) {  // this frame's fall ended on the grass
            ++bounces;
            EXPECT_NEAR(after, 0.7f * std::fabs(before + panel._gravity * dt), 1e-4f);
            // The ball's centre is put back at one radius above the ground, however far below it
            // the step would have carried it.
            EXPECT_NEAR(y, panel._ballRadius, 1e-6f);
        }
    }
    // Without this count the checks inside the if could go unrun and the test would still pass.
    EXPECT_GE(bounces, 2);
}

TEST_F(HomeSquadFiguresTest, TheMenuButtonsFormsEachKeepTheirOwnBreadcrumb) {
    SceneObject& root = *scene->CreateObject("Button").Get();
    auto& button = root.AddComponent<Button>();
    // The open form's image sits on the root beside the button, not on the Open object, so hiding
    // that object leaves the button itself active.
    auto& openImage = root.AddComponent<UiImage>();
    SceneObject& open = *scene->CreateObject("Open", &root).Get();
    SceneObject& closed = *scene->CreateObject("Closed", &root).Get();
    auto& closedImage = closed.AddComponent<UiImage>();
    auto& home = root.AddComponent<UIHomeScreenButton>();
    home._openLayoutElement = Ref<LayoutElement>(&open.AddComponent<LayoutElement>());
    home._closedLayoutElement = Ref<LayoutElement>(&closed.AddComponent<LayoutElement>());
    UIBreadcrumb& openCrumb = Breadcrumb("OpenCrumb");
    UIBreadcrumb& closedCrumb = Breadcrumb("ClosedCrumb");
    home._openBreadcrumb = Ref<UIBreadcrumb>(&openCrumb);
    home._closedBreadcrumb = Ref<UIBreadcrumb>(&closedCrumb);
    home._menuElementButton = Ref<Button>(&button);
    home._openButtonImage = Ref<UiImage>(&openImage);
    home._closedButtonImage = Ref<UiImage>(&closedImage);

    // No form has been chosen yet and the button starts open, so this count goes to the open
    // breadcrumb.
    home.UpdateBreadcrumb(3);
    EXPECT_TRUE(openCrumb._objBreadcrumb->IsActiveSelf());
    home.Minimise();
    EXPECT_EQ(home.State(), UIHomeScreenButton::HomeScreenElementState::Minimised);
    EXPECT_FALSE(open.IsActiveSelf());
    EXPECT_TRUE(closed.IsActiveSelf());
    EXPECT_EQ(button.targetGraphic.Get(), &closedImage);
    home.UpdateBreadcrumb(2);
    EXPECT_TRUE(closedCrumb._objBreadcrumb->IsActiveSelf());
    home.UpdateBreadcrumb(0);  // hides the collapsed form's only
    EXPECT_FALSE(closedCrumb._objBreadcrumb->IsActiveSelf());
    // Still on from the count of 3: an update reaches the form in use and leaves the other's
    // marker alone.
    EXPECT_TRUE(openCrumb._objBreadcrumb->IsActiveSelf());
    home.Maximise();
    EXPECT_EQ(home.State(), UIHomeScreenButton::HomeScreenElementState::Maximised);
    EXPECT_TRUE(open.IsActiveSelf());
    EXPECT_FALSE(closed.IsActiveSelf());
    EXPECT_EQ(button.targetGraphic.Get(), &openImage);
}

}  // namespace
}  // namespace orvo::test
