// The tornado: where it is summoned, what it hunts, what it takes and when it ends.
#include "match/footballers/abilities/ability_fixture.h"

#include "engine/core/random.h"

namespace orvo::abilitytest {
namespace {

// Summons a tornado from a scripted stick, then places the ball or changes its state by hand to
// see whether it is hunted, collected or let go. Ready() has to come first in a test: it sets the
// summoner that Execute() and TornadoAt() dereference, and it spawns the tornado object. The data
// object stays reachable through the fixture, so a test can adjust a setting after that.
class TornadoTest : public AbilityTest {
protected:
    TornadoTest() {
        // The key has to match the one written into the data below, as the tornado is spawned by
        // that name.
        NetworkPrefabTable::Global().Register(NetworkPrefabRef::FromKey("Test/Tornado"),
                                              [] { return NetworkObject::MakeDetached("Tornado"); });
        auto data = std::make_shared<TornadoRouletteData>();
        data->_tornadoPrefab = "Test/Tornado";
        data->_distanceRatioToCollectionTime = AnimationCurve::Linear(0, 0.1f, 1, 0.5f);
        tornadoData = data;
    }
    /// A summoner with the tornado spawned from the test's data.
    TornadoRoulette& Ready(glm::vec3 at) {
        summoner = &Spawn<TornadoKit>(TeamSide::Home, at);
        auto& tornado = AbilityOf<TornadoRoulette>(*summoner);
        // The data goes in before Initialize(), which needs the prefab name from it to spawn the
        // tornado.
        tornado.SetData(tornadoData);
        tornado.Initialize();
        FillCooldown(*summoner);
        return tornado;
    }
    void Execute(glm::vec2 stick) {
        Press(*summoner, InputActionState::Execute,
              AbilityOf<TornadoRoulette>(*summoner).CalculateInputActionData(stick));
        Step(1);
        Press(*summoner, InputActionState::None);
    }
    glm::vec3 TornadoAt() {
        return AbilityOf<TornadoRoulette>(*summoner).TornadoObject()->GetTransform().Position();
    }

    std::shared_ptr<TornadoRouletteData> tornadoData;
    MPSoccerPlayer* summoner = nullptr;
};

TEST_F(TornadoTest, ItIsSummonedAlongTheRawStickAndAZeroStickPlacesItOnTheSummoner) {
    TornadoRoulette& tornado = Ready({0, 0, 0});
    ASSERT_NE(tornado.TornadoObject(), nullptr);
    ball.position = {-15, 0.11f, 8};
    MPSoccerPlayer& mate = SpawnPlain(TeamSide::Home, {-15, 0, 8});
    ball.GiveTo(mate);  // a team-mate's ball: not hunted
    Execute({0.5f, 0});
    EXPECT_TRUE(tornado.IsAbilityActive());
    // Half a stick lands it 1.5 m away: the stick's length counts as well as its direction.
    EXPECT_NEAR(TornadoAt().x, 1.5f, 1e-4f);
    EXPECT_EQ(match.triggered, std::vector<AbilityEnum>{AbilityEnum::Tornado});

    Step(10 * 60 + 2);  // its time runs out
    EXPECT_FALSE(tornado.IsAbilityActive());
    EXPECT_LT(tornado.CooldownProgress(), 0.05f);
    // The cooldown has just restarted, so it is filled again for the second summons.
    FillCooldown(*summoner);
    Execute({0, 0});
    EXPECT_NEAR(glm::length(TornadoAt() - summoner->Position()), 0, 1e-4f);
}

TEST_F(TornadoTest, AHeldBallIsTakenOnlyWithinTheStunRadiusALooseOneWithinTheCollectionRadius) {
    TornadoRoulette& tornado = Ready({0, 0, 0});
    MPSoccerPlayer& opponent = SpawnPlain(TeamSide::Away, {1.6f, 0, 0});
    ball.GiveTo(opponent);
    ball.position = {1.6f, 0.11f, 0};
    // This is the same shared object that SetData() was given, so the speed can still be changed
    // here.
    tornadoData->_tornadoSpeed = 0;  // it stays put
    Execute({0, 0});                 // on the summoner: 1.6 m from the holder
    EXPECT_FALSE(tornado.CanCollectBall());
    // A held ball is out of reach at 1.6 m and within it at 1.49 m, on either side of the 1.5 m
    // stun radius.
    ball.position = {1.49f, 0.11f, 0};
    EXPECT_TRUE(tornado.CanCollectBall());
    ball.Drop();
    ball.position = {2.99f, 0.11f, 0};
    EXPECT_TRUE(tornado.CanCollectBall());
    // The loose ball's limit of 3 m is exclusive: 2.99 is taken, 3.0 is not.
    ball.position = {3.0f, 0.11f, 0};
    EXPECT_FALSE(tornado.CanCollectBall());
}

TEST_F(TornadoTest, ItHuntsAnOpponentsBallTakesItStunsTheHolderAndEndsAfterTheFling) {
    TornadoRoulette& tornado = Ready({0, 0, 0});
    MPSoccerPlayer& opponent = SpawnPlain(TeamSide::Away, {4, 0, 0});
    ball.GiveTo(opponent);
    ball.position = {4, 0.11f, 0};
    Execute({0, 0});
    EXPECT_TRUE(tornado.CanMoveTowardsBall());
    // From 4 m to 1.5 m leaves 2.5 m, about 50 ticks at 3 m/s, so 60 are enough.
    Step(60);  // 3 m/s: reach within 1.5 m after about a second
    EXPECT_EQ(ball.tornadoCollects, 1);
    EXPECT_EQ(ball.state, BallState::TornadoCollect);
    EXPECT_EQ(opponent.GetCurrentActionStateKey(), ActionStateKey::Stunned);
    EXPECT_GE(ball.fling.x, 0);  // never back towards the own goal
    EXPECT_NEAR(ball.tornadoCentre.y, 0.5f, 1e-6f);
    Step(10 * 60);  // past its time, but the ball is still in the tornado: it stays
    EXPECT_TRUE(tornado.IsAbilityActive());
    ball.state = BallState::Idle;  // flung out
    Step(1);
    EXPECT_FALSE(tornado.IsAbilityActive());
    EXPECT_EQ(summoner->GetSceneObject().GetComponent<TornadoRouletteFX>()->TriggerType(),
              TornadoRouletteFX::TornadoRouletteTriggerType::Deactivated);
}

TEST_F(TornadoTest, FlingsNeverPointBackwardsAndAGoalEndsTheHunt) {
    TornadoRoulette& tornado = Ready({0, 0, 0});
    for (int seed = 1; seed <= 20; ++seed) {
        // The fling is random, so twenty fixed seeds are tried; a failure prints its seed and can
        // be repeated.
        Random::Main().SetSeed(static_cast<std::uint32_t>(seed));
        ball.Drop();
        ball.position = {0.5f, 0.11f, 0};
        FillCooldown(*summoner);
        Execute({0, 0});
        Step(1);
        EXPECT_GE(ball.fling.x, 0) << seed;
        ball.state = BallState::Idle;
        Step(2);
        // The next round summons again, so the loop stops here if the tornado has not ended.
        ASSERT_FALSE(tornado.IsAbilityActive());
    }
    FillCooldown(*summoner);
    // About 18 m away, too far to be collected before the goal is set, so the goal is what ends
    // the hunt.
    ball.position = {15, 0.11f, 10};
    Execute({0, 0});
    ball.state = BallState::Goal;
    Step(1);
    EXPECT_FALSE(tornado.IsAbilityActive());
}

TEST_F(TornadoTest, ItStaysInsideThePitchByItsStunRadius) {
    TornadoRoulette& tornado = Ready({18, 0, 10});
    ball.position = {30, 0.11f, 30};  // out beyond the corner, loose
    Execute({1, 1});
    Step(60);
    const glm::vec3 at = TornadoAt();
    // The pitch reaches 20 by 12 from its centre, so the tornado's centre may go to 18.5 and 10.5,
    // with a millimetre for rounding.
    EXPECT_LE(at.x, 20 - 1.5f + 1e-3f);
    EXPECT_LE(at.z, 12 - 1.5f + 1e-3f);
    EXPECT_TRUE(tornado.IsAbilityActive());
}

}  // namespace
}  // namespace orvo::abilitytest
