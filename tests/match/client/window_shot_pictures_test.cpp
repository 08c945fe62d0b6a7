// A shot, a save and a goal in the window's match, as the person's footballer on the host takes them: the
// shot low at the goalkeeper is saved, the one into the far top corner goes in. With ORVO_PICTURES set the
// frames of the shot in flight, the save and the ball in the net are kept for looking at, those of the arrow
// a held pass shows and of the ring a held shot shows, and the names over the person's footballers.
#include <glm/gtc/quaternion.hpp>

#include "window_match_fixture.h"

#include "engine/loc/localization_system.h"
#include "foundation/utils/small_utilities.h"
#include "match/footballers/presentation/player_canvas.h"

namespace orvo::window_test {
namespace {

class WindowShotTest : public WindowMatchTest {};

TEST_F(WindowShotTest, AShotAtTheKeeperIsSavedAndOneIntoTheFarTopCornerEndsInTheNet) {
    ASSERT_TRUE(KickOffWithTheMouse());
    Frames(30);
    MPSoccerPlayer* shooter = GiveTheControlledFootballerTheBall();
    ASSERT_NE(shooter, nullptr);
    MPSoccerBall* ball = Ball();
    ASSERT_NE(ball, nullptr);
    const IReadOnlyGoalKeeper* keeper = AwayKeeper();
    ASSERT_NE(keeper, nullptr);

    // A Common shot low at the keeper from 9 m out, straight along the pitch: saved.
    const float keeperZ = keeper->Position().z;
    ASSERT_TRUE(ShootFrom(*shooter, {11, 0, keeperZ}, {20, 0.4f, keeperZ}, 0.33f));
    ASSERT_TRUE(RunUntil([&] { return ball->GetState() == BallState::Shot; }, 60));
    Frames(8);
    Frame("match-shot-in-flight.png");
    ASSERT_TRUE(RunUntil([&] { return ball->GetState() != BallState::Shot; }, 120));
    Frame("match-save.png");
    EXPECT_NE(ball->GetState(), BallState::Goal) << "the keeper caught or parried it";
    EXPECT_EQ(match->Match().Peer().Score().HomeScore, 0);
    Frames(20);
    Frame("match-save-after.png");

    // An Awesome shot into the far top corner: a goal, the ball held in the net.
    const float far = keeperZ > 0 ? -2.1f : 2.1f;
    ASSERT_TRUE(ShootFrom(*shooter, {11, 0, -far * 0.5f}, {20, 1.8f, far}, 0.6f));
    ASSERT_TRUE(RunUntil([&] { return match->Match().Peer().Score().HomeScore == 1; }, 180));
    Frames(4);
    Frame("match-ball-in-net.png");
    Frames(20);
    Frame("match-ball-in-net-later.png");
    EXPECT_EQ(match->Match().Peer().Score().HomeScore, 1);
}

// What a held action shows on the pitch (a picture of each with ORVO_PICTURES): the pass (the left button)
// its arrow along the aim, the shot (the right button, in the other side's half, the only place a shot is
// charged) the sweet-spot ring under the footballer; the other marker stays hidden, and both go with the
// release.
struct HeldCase {
    const char* name;
    Uint8 button;
    InputActionName action;
    bool inTheOtherHalf;
    const char* shown;
    const char* hidden;
    const char* picture;
};

class WindowHeldActionTest : public WindowShotTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(WindowHeldActionTest, ShowsItsOwnMarkerOnThePitch) {
    const HeldCase c = GetParam();
    ASSERT_TRUE(KickOffWithTheMouse());
    Frames(30);
    MPSoccerPlayer* footballer = GiveTheControlledFootballerTheBall();
    ASSERT_NE(footballer, nullptr);
    if (c.inTheOtherHalf) {
        footballer->GetTransform().SetPosition({8, 0, 0});
        footballer->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        ASSERT_TRUE(RunUntil([&] { return Allowed(InputControlFlags::ShootCharge); }, 30));
    }
    SceneObject& root = footballer->GetSceneObject();
    SceneObject* shown = root.FindChild(c.shown);
    SceneObject* hidden = root.FindChild(c.hidden);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(hidden, nullptr);

    MouseMove(640, 360);
    MouseButton(c.button, true, 640, 360);
    Frames(2);
    MouseMove(725, 335);
    Frames(10);
    Frame(c.picture);
    EXPECT_EQ(LastControlledInput().ActionName, c.action);
    EXPECT_TRUE(shown->IsActiveInHierarchy()) << c.shown;
    EXPECT_FALSE(hidden->IsActiveInHierarchy()) << c.hidden;
    MouseButton(c.button, false, 725, 335);
    Frames(2);
    EXPECT_FALSE(shown->IsActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    PassAndShot, WindowHeldActionTest,
    ::testing::Values(HeldCase{"Pass", SDL_BUTTON_LEFT, InputActionName::Pass, false, "PassMarker", "ShotRing",
                               "match-pass-charge.png"},
                      HeldCase{"Shot", SDL_BUTTON_RIGHT, InputActionName::Shoot, true, "ShotRing", "PassMarker",
                               "match-shot-charge.png"}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvo::window_test

namespace orvo::window_test {
namespace {

// The person's own footballers carry their names over their heads in his side's colour; the opponents'
// carry none. The demonstration match's stand-ins have no name in the texts and show no label; a real
// footballer's name shows in the current language.
TEST_F(WindowShotTest, OnlyThePersonsFootballersAreNamedAndInHisColour) {
    LocalizationSystem texts;
    LocalizationSystem::SetMain(&texts);
    texts.InitializeAsync();
    ASSERT_TRUE(texts.IsInitialized());
    ASSERT_TRUE(KickOffWithTheMouse());
    Frames(10);
    const glm::vec4 user = TeamColourUtils::Current().GetTeamPrimaryColor(true);
    int named = 0, unnamed = 0;
    UIPlayerCanvas* controlled = nullptr;
    for (MPBasePlayer* player : scenes.FindObjectsOfType<MPBasePlayer>()) {
        auto* canvas = player->GetSceneObject().GetComponent<UIPlayerCanvas>();
        ASSERT_NE(canvas, nullptr);
        const bool home = player->TeamSide() == TeamSide::Home;
        EXPECT_EQ(canvas->IsNameVisible(), home) << player->GetSceneObject().GetName();
        if (!home) {
            ++unnamed;
            continue;
        }
        ++named;
        EXPECT_EQ(canvas->NameKey(), UIPlayerCanvas::CharacterNameKey(player->CharacterId()));
        EXPECT_FALSE(canvas->IsNameKnown()) << "a stand-in, " << player->CharacterId();
        EXPECT_EQ(canvas->NameColor(), Color(user.x, user.y, user.z, 1));
        if (player == ControlledOnTheHost())
            controlled = canvas;
    }
    EXPECT_EQ(named, 5);
    EXPECT_EQ(unnamed, 5);
    ASSERT_NE(controlled, nullptr);
    SceneObject* frame = controlled->GetSceneObject().FindChild("NameTag")->FindChild("Frame");
    EXPECT_FALSE(frame->IsActiveSelf()) << "no name, no label";

    controlled->SetPlayerNameLocalizedString(UIPlayerCanvas::_characterTableId, "Footballer_fs_rico_Name");
    Frames(2);
    EXPECT_EQ(controlled->NameText(), "Rico");
    EXPECT_TRUE(frame->IsActiveSelf());
    Frame("match-names.png");
    LocalizationSystem::SetMain(nullptr);
}

}  // namespace
}  // namespace orvo::window_test
