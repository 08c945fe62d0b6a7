// A shot's trail and impact, triggered on a host and shown on a client over the in-process link.
#include <gtest/gtest.h>

#include "match/ball/fake_ball.h"
#include "match/ball/fake_soccer_players.h"
#include "match/ball/loopback_peers.h"
#include "match/ball/presentation/ball_shot_fx.h"

namespace orvo {
namespace {

using balltest::FakeBall;
using balltest::LoopbackPeers;
using Q = ShotTimingQuality;

// Checks the two lookups without peers or a ball. In the checked cases only Awesome gives a trail
// key, and the second argument then picks blue or red.
TEST(BallShotFX, Tables) {
    EXPECT_EQ(BallShotFX::TrailFor(Q::Awesome, true), FXKey::ShotVariation_Blue);
    EXPECT_EQ(BallShotFX::TrailFor(Q::Awesome, false), FXKey::ShotVariation_Red);
    for (Q q : {Q::Weak, Q::Common, Q::Miss})
        EXPECT_FALSE(BallShotFX::TrailFor(q, true));
    EXPECT_EQ(BallShotFX::DamageFor(Q::Weak), FXKey::ShotDamage_Weak);
    EXPECT_EQ(BallShotFX::DamageFor(Q::Common), FXKey::ShotDamage_Medium);
    EXPECT_EQ(BallShotFX::DamageFor(Q::Awesome), FXKey::ShotDamage_Strong);
    EXPECT_EQ(BallShotFX::DamageFor(static_cast<Q>(3)), FXKey::ShotDamage_Weak);
}

// Each peer has its own BallShotFX, but both point at the same FakeBall. The ball's state and shot
// therefore reach the client directly, not over the link.
struct ShotFXPeers : ::testing::Test {
    LoopbackPeers peers;
    FakeBall ball;  // one ball both peers read
    balltest::FakeSoccerPlayer shooter;
    BallShotFX* host = nullptr;
    BallShotFX* client = nullptr;

    // The frames between the spawn and the lookup let the object arrive on the client, because
    // FindObject's result is dereferenced at once.
    void SetUp() override {
        NetworkObject* object = peers.host->Spawn(balltest::RegisterPrefab<BallShotFX>("Test/BallShotFX"));
        host = object->GetBehaviour<BallShotFX>();
        host->SetBall(&ball);
        peers.Frames(20);
        client = peers.client->FindObject(object->Id())->GetBehaviour<BallShotFX>();
        client->SetBall(&ball);
        // Set on the client alone; it compares addresses, so only this fixture's shooter counts as
        // a local team-mate.
        client->isOnLocalTeam = [this](const IReadOnlySoccerPlayer& p) { return &p == &shooter; };
    }
    // Plays one whole shot. The shot data is set before the state turns to Shot, since FakeBall
    // reports a shot only in that state, and each state is held for 20 frames so both peers can
    // act on it. The shown counters keep adding up over several calls.
    void Shoot(Q quality, BallState endsIn) {
        ShotData shot;
        shot.Player = &shooter;
        shot.ShotQuality = quality;
        ball.shot = shot;
        ball.state = BallState::Shot;
        peers.Frames(20);
        ball.state = endsIn;
        peers.Frames(20);
    }
};

TEST_F(ShotFXPeers, AnAwesomeShotThatIsStoppedShowsItsTrailAndAnImpact) {
    Shoot(Q::Awesome, BallState::Possessed);
    EXPECT_EQ(client->TrailsShown(), 1);
    EXPECT_FALSE(client->IsTrailShown());  // ended with the shot
    EXPECT_EQ(client->ImpactsShown(), 1);
    EXPECT_EQ(client->LastImpact(), FXKey::ShotDamage_Strong);
}

TEST_F(ShotFXPeers, AGoalEndsTheTrailWithoutAnImpactAndAMissNeverShowsOne) {
    Shoot(Q::Awesome, BallState::Goal);
    EXPECT_EQ(client->TrailsShown(), 1);
    EXPECT_EQ(client->ImpactsShown(), 0);
    // Counts carry over from the goal above, so an unchanged 1 and 0 mean the miss added neither a
    // trail nor an impact.
    Shoot(Q::Miss, BallState::Idle);
    EXPECT_EQ(client->TrailsShown(), 1);  // no trail below Awesome
    EXPECT_EQ(client->ImpactsShown(), 0);
    Shoot(Q::Common, BallState::Idle);
    EXPECT_EQ(client->ImpactsShown(), 1);
    EXPECT_EQ(client->LastImpact(), FXKey::ShotDamage_Medium);
}

}  // namespace
}  // namespace orvo
