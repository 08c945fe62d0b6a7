// The selection trail and pulse, the follower, and the highlighter.
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/particles/trail_renderer.h"
#include "match/core/fake_shooter.h"
#include "match/presentation/markers/on_pitch_helpers.h"
#include "match/presentation/markers/ui_team_selection.h"
#include "match/presentation/presentation_fakes.h"
#include "match/presentation/scene_fixture.h"

namespace orvo::presentationtest {
namespace {

class MarkerTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        selection = &Add<UITeamSelection>("Selection");
        head = &Add<MeshRenderer>("Head");
        selection->_selectorTrailHeadRenderer = head;
        trail = &head->GetSceneObject().AddComponent<TrailRenderer>();
        selection->_trailRenderer = trail;
        selection->_trailUserTeamColorGradient = Gradient::Between(Color(0, 1, 1, 1), Color(0, 0, 1, 0));
        selection->_trailOpponentTeamColorGradient = Gradient::Between(Color(1, 0, 0, 1), Color(1, 1, 0, 0));
        selection->ball = &ball;
        selection->Initialize(nullptr, nullptr, nullptr, nullptr, true);
    }
    UITeamSelection* selection = nullptr;
    MeshRenderer* head = nullptr;
    TrailRenderer* trail = nullptr;
    FakeBall ball;
};

TEST_F(MarkerTest, TheTrailFliesAt45UnitsASecondFromTheOldTarget) {
    FakeKeeper keeper;
    keeper.position = {-15, 0, 0};
    matchtest::FakeShooter striker({0, 0, 0}, {1, 0, 0});
    selection->OnControlledPlayerChanged(&keeper);  // the first switch places the marker without a trail
    EXPECT_FALSE(head->GetSceneObject().IsActiveSelf());
    trail->Advance(0.1f);  // a ribbon left from wherever the head stood before
    selection->OnControlledPlayerChanged(&striker);  // from the goalkeeper to an outfield footballer: a trail
    ASSERT_TRUE(head->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(head->GetTransform().Position(), keeper.position);
    EXPECT_TRUE(trail->Points().empty());  // placed, so the ribbon starts at the goalkeeper
    EXPECT_EQ(trail->ColorGradient().Evaluate(0), Color(0, 1, 1, 1));  // the user side's gradient
    trail->Advance(0);
    selection->Frame(1.0f / 30);
    trail->Advance(1.0f / 30);
    EXPECT_NEAR(head->GetTransform().Position().x, -13.5f, 1e-4f);
    for (int i = 0; i < 9 && head->IsEnabled(); ++i) {
        selection->Frame(1.0f / 30);
        trail->Advance(1.0f / 30);
    }
    EXPECT_EQ(head->GetTransform().Position(), striker.Position());
    EXPECT_FALSE(head->IsEnabled());  // arrived: the head hides and the pulse plays
    // The ribbon runs from the goalkeeper to the striker, one point per frame of flight.
    ASSERT_GE(trail->Points().size(), 10u);
    EXPECT_EQ(trail->Points().front().position, keeper.position);
    EXPECT_EQ(trail->Points().back().position, striker.Position());
}

TEST_F(MarkerTest, ASwitchToThePassReceiverMovesTheMarkerAtOnce) {
    matchtest::FakeShooter passer({-5, 0, 0}, {1, 0, 0}), receiver({5, 0, 2}, {1, 0, 0});
    selection->OnControlledPlayerChanged(&passer);
    ball.passingTarget = &receiver;
    selection->OnControlledPlayerChanged(&receiver);
    EXPECT_FALSE(head->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(head->GetTransform().Position(), receiver.Position());
    EXPECT_EQ(selection->Target(), &receiver);
}

TEST_F(MarkerTest, AFollowerLerpsByItsShareAndMirrorsWithTheFacing) {
    FakePlayer player;
    player.position = {4, 0, 0};
    player.forward = {-1, 0, 0};
    for (auto [lerp, expectedX] : {std::pair{1.0f, 6.0f}, {0.0f, 0.0f}, {0.5f, 3.0f}}) {
        auto& follower = Add<MPPlayerFollowerComponent>("Follower");
        follower._xOffsetFromCharacter = 2;
        follower._lerpSpeed = lerp;
        follower.SetTrackedPlayer(&player);
        follower.Follow();
        // Facing -x: the offset goes to +x, behind the footballer; the scale's x turns negative.
        EXPECT_FLOAT_EQ(follower.GetTransform().Position().x, expectedX);
        EXPECT_LT(follower.GetTransform().LocalScale().x, 0);
    }
    auto& idle = Add<MPPlayerFollowerComponent>("Idle");
    idle.SetTrackedPlayer(nullptr);
    EXPECT_FALSE(idle.IsEnabled());
}

TEST_F(MarkerTest, TheHighlighterKeepsOneCopy) {
    auto& highlighter = Add<UIHighlighter>("Highlighter");
    auto& first = Add<UIHighlightMarker>("First");
    auto& second = Add<UIHighlightMarker>("Second");
    highlighter.SetActiveMarker(&first);
    SceneObject* copy = highlighter.CurrentActive();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().Parent(), &highlighter.GetTransform());
    highlighter.SetActiveMarker(&second);
    EXPECT_NE(highlighter.CurrentActive(), copy);
    highlighter.SetActiveMarker(nullptr);
    EXPECT_EQ(highlighter.CurrentActive(), nullptr);
}

}  // namespace
}  // namespace orvo::presentationtest
