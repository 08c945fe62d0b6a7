// Passes, slides and first-time shots played through the footballers' own input on the headless host of a
// whole match, with the networked ball and the rules the match installs.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "match/ball/rules/gameplay_utils_passing.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/core/gameplay/user_input_cache.h"
#include "match/core/match/soccer_ball.h"
#include "match/core/match/team.h"
#include "match/footballers/action_states/tackle_states.h"
#include "match/footballers/passing/ball_play_rules.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shooting/archetype_stats.h"
#include "match/footballers/shooting/shot_types.h"
#include "match/footballers/shooting/soccer_player_shoot.h"
#include "match/session/match_fixture.h"

namespace orvo {
namespace {

using matchtest::MatchWorld;
using matchtest::Script;
using Action = InputActionName;
using State = InputActionState;

/// Each footballer's input, set by the test.
class ScriptedInputs : public MPUserInputCache {
public:
    bool TryGetPlayerInputData(const IReadOnlyBasePlayer& player, PlayerInputData& data) const override {
        auto found = inputs.find(&player);
        data = found != inputs.end() ? found->second : PlayerInputData{};
        return true;
    }
    std::map<const IReadOnlyBasePlayer*, PlayerInputData> inputs;
    ORVO_TYPE(ScriptedInputs, MPUserInputCache);
};

}  // namespace

ORVO_REGISTER(ScriptedInputs) {}

namespace {

class BallPlayOnTheHost : public ::testing::Test {
protected:
    void SetUp() override {
        host = &world.Add(GameMode::Single, "home-user", Script("length 120\nkickoff 0.5\n"));
        ASSERT_TRUE(world.RunUntil(
            [&] {
                MatchStatus* status = world.HostStatus();
                return status != nullptr && status->MatchState() == MatchStateName::Running;
            },
            30));
        world.RunUntil([] { return false; }, 1.0);  // the kick-off pass settles
        ball = MPSoccerBall::Of(host->Runner());
        ASSERT_NE(ball, nullptr);
    }

    MPSoccerPlayer& Footballer(TeamSide side, std::int32_t index) {
        MPGameMode& mode = *MPGameMode::Of(host->Runner());
        auto& player = *mode.Teams()->Team(side)->FootballerObject(index)->GetBehaviour<MPSoccerPlayer>();
        // Scripted from here on: its own user's input no longer reaches it.
        player.GetComponent<MPPlayerInput>()->SetUserInputCache(&inputs);
        inputs.inputs[&player];
        return player;
    }
    void Place(MPSoccerPlayer& player, glm::vec3 position) { player.GetTransform().SetPosition(position); }
    void Give(MPSoccerPlayer& player) {
        if (ball->HasOwner()) {
            auto* owner = dynamic_cast<MPBasePlayer*>(const_cast<IReadOnlyBasePlayer*>(ball->Owner()));
            if (owner != nullptr && owner != &player)
                owner->LosePossession();
        }
        player.TakePossession(*ball);
        world.Step();
        ASSERT_TRUE(player.HasPossession());
    }
    PlayerInputData& Input(const MPSoccerPlayer& player) { return inputs.inputs[&player]; }
    void Act(const MPSoccerPlayer& player, Action action, State state, NetworkBehaviourID target = {},
             glm::vec3 actionVector = glm::vec3(0), float held = 0.05f) {
        PlayerInputData& input = Input(player);
        input.ActionName = action;
        input.ActionState = state;
        input.ActionData.TargetId = target;
        input.ActionData.ActionVector = actionVector;
        input.ActionData.Time = held;
    }
    /// Holds the action for one frame and lets go of it.
    void Press(const MPSoccerPlayer& player, Action action, State state, NetworkBehaviourID target = {},
               glm::vec3 actionVector = glm::vec3(0)) {
        Act(player, action, state, target, actionVector);
        world.Step();
        Input(player).ActionName = Action::None;
        Input(player).ActionState = State::None;
    }
    bool Until(const std::function<bool()>& done, double seconds = 5) {
        return world.RunUntil(done, seconds);
    }
    float Now() const { return host->Runner()->SimulationTime(); }

    MatchWorld world;
    HeadlessMatch* host = nullptr;
    MPSoccerBall* ball = nullptr;
    ScriptedInputs inputs;
};

TEST_F(BallPlayOnTheHost, TheMatchInstallsThePassingAndTacklingRulesUntilItEnds) {
    EXPECT_NE(BallPlayRules::Passing, nullptr);
    EXPECT_NE(BallPlayRules::Tackling, nullptr);
    // The installed rules find the match's own ball.
    auto* passing = dynamic_cast<const GameplayUtilsPassing*>(BallPlayRules::Passing);
    ASSERT_NE(passing, nullptr);
    EXPECT_EQ(passing->SoccerBall(), static_cast<const IReadOnlySoccerBall*>(ball));
}

TEST(BallPlayRulesOfTheMatch, AreClearedWhenTheMatchIsTornDown) {
    {
        MatchWorld world;
        world.Add(GameMode::Single, "home-user", Script("length 60\nkickoff 0.5\n"));
        ASSERT_TRUE(world.RunUntil([] { return BallPlayRules::Passing != nullptr; }, 30));
    }
    EXPECT_EQ(BallPlayRules::Passing, nullptr);
    EXPECT_EQ(BallPlayRules::Tackling, nullptr);
}

TEST_F(BallPlayOnTheHost, AGroundPassReachesAMovingTeamMateAtTheComputedTime) {
    MPSoccerPlayer& passer = Footballer(TeamSide::Home, 0);
    MPSoccerPlayer& receiver = Footballer(TeamSide::Home, 1);
    Place(passer, {-6, 0, 0});
    Place(receiver, {0, 0, -4});
    Give(passer);
    Input(receiver).MovementDirection = {0, 1};  // running along +z
    Input(receiver).MovementMagnitude = 1;
    world.RunUntil([] { return false; }, 0.5);
    ASSERT_GT(glm::length(receiver.GetVelocity()), 1.0f);

    Press(passer, Action::Pass, State::Execute, receiver.NetworkBehaviourID());
    ASSERT_EQ(ball->GetState(), BallState::Pass);
    EXPECT_EQ(receiver.GetCurrentActionStateKey(), ActionStateKey::ReceivingPass);
    const float due = ball->PassData().StartTime + ball->PassData().TotalTime;
    ASSERT_TRUE(Until([&] { return receiver.HasPossession(); }));
    EXPECT_NEAR(Now(), due, 0.1f);
    EXPECT_FALSE(passer.HasPossession());
}

// Disabled: on the headless host the runner spawns into no scene, so no footballer's collider ever enters
// the physics world (it holds 0 colliders while stepped) and the slide passes through the holder without a
// contact. Giving the runner a spawn scene puts the 10 bodies in the world, but its objects then outlive the
// runner at shutdown (a contact reaches a destroyed runner); the host must despawn them first.
TEST_F(BallPlayOnTheHost, DISABLED_ASlideWinsTheBallFromAnOpponentAndIsExtendedOnce) {
    MPSoccerPlayer& tackler = Footballer(TeamSide::Home, 0);
    MPSoccerPlayer& holder = Footballer(TeamSide::Away, 0);
    Place(tackler, {-3, 0, 5});
    Place(holder, {0, 0, 5});
    Give(holder);
    Press(tackler, Action::Tackle, State::StartCharge);
    EXPECT_EQ(tackler.GetCurrentActionStateKey(), ActionStateKey::TackleBuildUp);
    Press(tackler, Action::Tackle, State::Execute, holder.NetworkBehaviourID());
    ASSERT_EQ(tackler.GetCurrentActionStateKey(), ActionStateKey::Tackle);
    auto& slide = dynamic_cast<MPActionState_SlideTackle&>(*tackler.CurrentState());
    const float planned = slide.Duration();
    ASSERT_TRUE(Until([&] { return tackler.HasPossession(); }, 2));
    EXPECT_EQ(holder.GetCurrentActionStateKey(), ActionStateKey::Stunned);
    world.Step();
    ASSERT_TRUE(slide.PossessionGained());
    const float extended = slide.Duration();
    EXPECT_GT(extended, planned - 1e-3f);
    EXPECT_NE(extended, planned);
    world.Step();
    EXPECT_FLOAT_EQ(slide.Duration(), extended) << "extended once only";
}

TEST_F(BallPlayOnTheHost, AFootballersShotFromInputUsesItsArchetypesKinds) {
    MPSoccerPlayer& shooter = Footballer(TeamSide::Home, 0);  // a Finisher
    ASSERT_FALSE(shooter.ArchetypeStats().ShotTypes.empty())
        << "the match gives the archetype its shot kinds";
    const IReadOnlyGoal* goal = GameplayMatchSystems::PlayingFieldLocator->GetOppositionGoal(TeamSide::Home);
    ASSERT_NE(goal, nullptr);
    Place(shooter, {6, 0, 0});
    Give(shooter);
    const glm::vec3 target = goal->Position() + glm::vec3(0, 1, 0);
    const glm::vec3 toGoal = glm::normalize(glm::vec3(target.x, 0, target.z) - glm::vec3(6, 0, 0));
    shooter.GetTransform().SetRotation(glm::angleAxis(std::atan2(toGoal.x, toGoal.z), glm::vec3(0, 1, 0)));
    world.Step();
    ASSERT_GT(glm::dot(shooter.Forward(), toGoal), 0.5f);
    Press(shooter, Action::Shoot, State::Execute, {}, target);
    ASSERT_TRUE(Until([&] { return ball->GetState() == BallState::Shot; }, 1));
    EXPECT_EQ(shooter.GetCurrentActionStateKey(), ActionStateKey::Shot);
}

TEST_F(BallPlayOnTheHost, AFirstTimeShotIsReleasedAsThePassArrives) {
    MPSoccerPlayer& passer = Footballer(TeamSide::Home, 0);
    MPSoccerPlayer& shooter = Footballer(TeamSide::Home, 1);
    // This one takes any first-time shot along the ground within a half turn of his facing.
    auto firstTime = std::make_shared<FirstTimeShot>();
    firstTime->_maxAngleAccuracy = 180;
    firstTime->_shotQueueAnim = PlayerAnimationStates::VolleyStart;
    auto archetype = std::make_shared<ArchetypeStats>();
    archetype->ShotTypes.push_back(firstTime);
    shooter.GetComponent<MPSoccerPlayerShoot>()->SetArchetypeStats(archetype);
    Place(passer, {2, 0, 0});
    Place(shooter, {9, 0, 0});  // in the opposition's half
    Give(passer);
    Press(passer, Action::Pass, State::Execute, shooter.NetworkBehaviourID());
    ASSERT_EQ(shooter.GetCurrentActionStateKey(), ActionStateKey::ReceivingPass);
    const float due = ball->PassData().StartTime + ball->PassData().TotalTime;
    const IReadOnlyGoal* goal = GameplayMatchSystems::PlayingFieldLocator->GetOppositionGoal(TeamSide::Home);
    ASSERT_NE(goal, nullptr);
    Press(shooter, Action::Shoot, State::Execute, {}, goal->Position() + glm::vec3(0, 1, 0));
    EXPECT_EQ(shooter.GetCurrentActionStateKey(), ActionStateKey::FirstTimeShotBuildUp);
    EXPECT_EQ(ball->GetState(), BallState::Pass) << "nothing is kicked before the ball arrives";
    ASSERT_TRUE(Until([&] { return ball->GetState() == BallState::Shot; }));
    EXPECT_NEAR(Now(), due, 0.1f);
    EXPECT_EQ(shooter.GetCurrentActionStateKey(), ActionStateKey::Shot);
}

}  // namespace
}  // namespace orvo
