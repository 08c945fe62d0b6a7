// Each ability used through its footballer's input on the headless host of a whole match: the state and
// ball transitions it makes with the networked ball, and the cooldown that starts again after it.
#include "host_play_fixture.h"

#include "match/footballers/abilities/magnetizer.h"
#include "match/footballers/abilities/meteor_shot.h"
#include "match/footballers/abilities/through_ball.h"
#include "match/footballers/abilities/tornado_roulette.h"

namespace orvo {
namespace {

using hostplay::Action;
using hostplay::HostPlayTest;
using hostplay::State;

/// The home side carries one of each ability: 0 the magnet, 1 the meteor shot, 2 the through ball, 3 the
/// tornado.
class AbilitiesOnTheHost : public HostPlayTest {
protected:
    void EditGameplayData(GameplayData& data) override {
        // The position in this array is the footballer's index in the home team, and the tests
        // rely on it: Footballer(TeamSide::Home, 2) must be the one with the through ball.
        // Reordering the names means changing those indices too.
        const char* abilities[] = {"Magnetizer", "MeteorShot", "ThroughBall", "Tornado"};
        for (std::size_t i = 0; i < 4 && i < data.homeTeam.SoccerPlayers.size(); ++i)
            data.homeTeam.SoccerPlayers[i].Character.AbilityId = abilities[i];
    }
    // Fetches the footballer's ability as type T and waits until its cooldown is full, so that a
    // test's first use cannot be refused for a cooldown still running. The world moves on while it
    // waits, which is why the tests call it before they place anybody.
    template <typename T>
    T& Ready(MPSoccerPlayer& player) {
        auto* ability = dynamic_cast<T*>(player.AbilityComponent());
        EXPECT_NE(ability, nullptr) << "the line-up's ability id chose the footballer's template";
        // EXPECT_NE records the failure but lets the function go on, and ASSERT_NE cannot be used
        // where a reference is returned. The throw keeps a null from being dereferenced below.
        if (ability == nullptr)
            throw std::logic_error("no such ability");
        EXPECT_TRUE(Until([&] { return ability->CooldownProgress() >= ability->CooldownDuration(); }, 60))
            << "the cooldown never filled: " << ability->CooldownProgress() << " of " << ability->CooldownDuration();
        return *ability;
    }
    // Sends one Execute through the input for a single step. The input is then reset to its
    // default, or the next step would read the same Execute again.
    void UseAbility(MPSoccerPlayer& player, const InputActionData& data) {
        Input(player).ActionName = Action::Ability;
        Input(player).ActionState = State::Execute;
        Input(player).ActionData = data;
        world.Step();
        Input(player) = PlayerInputData{};
    }
    /// The away side's first footballer holds the ball `distance` ahead of `user` along x, the rest aside.
    MPSoccerPlayer& OpponentWithTheBall(MPSoccerPlayer& user, float distance) {
        // The away side is sent aside before the holder gets his place, so that the position given
        // here is the last one set for him. The ball is handed over at the end, once both
        // footballers stand where the test wants them.
        MPSoccerPlayer& holder = Footballer(TeamSide::Away, 0);
        StandAside(TeamSide::Away);
        Place(user, {0, 0, 0});
        Place(holder, {distance, 0, 0});
        Give(holder);
        return holder;
    }
};

// Follows the magnet through its stages: the ball goes to MagnetPass and its holder is stunned,
// the puller gains possession, and only then are the end of the pull and the restarted cooldown
// checked.
TEST_F(AbilitiesOnTheHost, TheMagnetPullsAnOpponentsBallStunsHimAndStartsAgain) {
    MPSoccerPlayer& user = Footballer(TeamSide::Home, 0);
    Magnetizer& magnet = Ready<Magnetizer>(user);
    MPSoccerPlayer& holder = OpponentWithTheBall(user, 3);
    UseAbility(user, magnet.CalculateInputActionData({0, 0}));
    ASSERT_TRUE(Until([&] { return ball->GetState() == BallState::MagnetPass; }, 1));
    EXPECT_EQ(holder.GetCurrentActionStateKey(), ActionStateKey::Stunned);
    ASSERT_TRUE(Until([&] { return user.HasPossession(); }, 3)) << "the pulled ball reaches its puller";
    // One more step lets the ability take note of the possession before its state and cooldown are
    // read.
    world.Step();
    EXPECT_FALSE(magnet.IsBallMagnetized());
    EXPECT_LT(magnet.CooldownProgress(), 0.1f);
    EXPECT_FALSE(magnet.CanUseAbility());
}

// The input and the kick are two separate moments. Right after the input the attempt is marked and
// the footballer is in his Shot action, but the ball's own state turns to Shot up to two seconds
// later, and the cooldown is read after that.
TEST_F(AbilitiesOnTheHost, TheMeteorShotLeavesOnTheKickAndItsCooldownStartsThen) {
    MPSoccerPlayer& shooter = Footballer(TeamSide::Home, 1);
    MeteorShot& meteor = Ready<MeteorShot>(shooter);
    StandAside(TeamSide::Away);
    Place(shooter, {6, 0, 0});
    Give(shooter);
    UseAbility(shooter, meteor.CalculateInputActionData({0, 0}));
    EXPECT_TRUE(meteor.HasAttemptedShot());
    EXPECT_EQ(shooter.GetCurrentActionStateKey(), ActionStateKey::Shot);
    ASSERT_TRUE(Until([&] { return ball->GetState() == BallState::Shot; }, 2)) << "the kick event sent it";
    world.Step();
    EXPECT_TRUE(meteor.IsAbilityActive());
    EXPECT_LT(meteor.CooldownProgress(), 0.1f);
}

// Covers the whole charge: StartCharge for one step, Charging while held, then Execute with the
// hold time. The team-mate ahead has to end up with the ball.
TEST_F(AbilitiesOnTheHost, AHeldThroughBallIsKickedIntoTheRunOfTheTeamMateAhead) {
    MPSoccerPlayer& passer = Footballer(TeamSide::Home, 2);
    ThroughBall& through = Ready<ThroughBall>(passer);
    StandAside(TeamSide::Away);
    MPSoccerPlayer& ahead = Footballer(TeamSide::Home, 0);
    Place(passer, {-4, 0, 0});
    Place(ahead, {3, 0, 3});
    Place(Footballer(TeamSide::Home, 1), {-10, 0, -6});
    Place(Footballer(TeamSide::Home, 3), {-10, 0, 6});
    // A quarter turn about y takes +z to +x, towards the team-mate at x = 3. The two others stand
    // at x = -10, behind the passer at x = -4, which leaves one candidate ahead of him.
    passer.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // facing +x
    Give(passer);
    InputActionData aim = through.CalculateInputActionData({0, 0});
    // Everything after this depends on the chosen target, so a wrong one ends the test here
    // instead of showing up later as a pass nobody received.
    ASSERT_EQ(aim.TargetId, ahead.NetworkBehaviourID());
    Input(passer).ActionName = Action::Ability;
    Input(passer).ActionState = State::StartCharge;
    Input(passer).ActionData = aim;
    world.Step();
    Input(passer).ActionState = State::Charging;
    // The condition is never true, so this simply holds the charge for the full 0.3 seconds. The
    // release below reports 0.32, a little more than that wait.
    world.RunUntil([] { return false; }, 0.3);
    aim.Time = 0.32f;
    UseAbility(passer, aim);
    EXPECT_EQ(ball->GetState(), BallState::ThroughBall);
    EXPECT_TRUE(through.IsAbilityActive());
    EXPECT_LT(through.CooldownProgress(), 0.1f);
    ASSERT_TRUE(Until([&] { return ahead.HasPossession(); }, 4)) << "the run meets the ball";
}

// The tornado's cooldown is read only after the ability has ended, unlike the meteor shot and the
// through ball, whose cooldown has restarted while they are still active.
TEST_F(AbilitiesOnTheHost, TheTornadoTakesAnOpponentsBallAndItsCooldownStartsAgain) {
    MPSoccerPlayer& summoner = Footballer(TeamSide::Home, 3);
    TornadoRoulette& tornado = Ready<TornadoRoulette>(summoner);
    MPSoccerPlayer& holder = OpponentWithTheBall(summoner, 1);
    UseAbility(summoner, tornado.CalculateInputActionData({0, 0}));  // on the summoner: the holder is within reach
    EXPECT_TRUE(tornado.IsAbilityActive());
    ASSERT_NE(tornado.TornadoObject(), nullptr);
    ASSERT_TRUE(Until(
        [&] {
            // Either state proves that the ball was taken: collecting turns into spinning by
            // itself, and the test need not catch the first of the two.
            BallState state = ball->GetState();
            return state == BallState::TornadoCollect || state == BallState::TornadoSpin;
        },
        3))
        << "the tornado takes the ball";
    EXPECT_FALSE(holder.HasPossession());
    ASSERT_TRUE(Until([&] { return !tornado.IsAbilityActive(); }, 15));
    EXPECT_LT(tornado.CooldownProgress(), 0.1f);
}

}  // namespace
}  // namespace orvo
