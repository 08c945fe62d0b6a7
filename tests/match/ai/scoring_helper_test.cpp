// The utility-scoring states' weighted choice, and the states themselves switched to directly (nothing in
// the match leads there).
#include <gtest/gtest.h>

#include "ai_match_fixture.h"
#include "match/ai/opponent/ai_user_controller.h"
#include "match/ai/opponent/ai_user_state_scoring.h"
#include "match/ai/opponent/scoring_helper.h"

namespace orvo::ai::testing {
namespace {

// Checks the weighted choice on small hand-made score tables, then drives the attack and defend
// scoring states directly. ScoringFixture sets up a computer for the away side, and its Enter
// switches the controller to a state and returns that state for inspection. The state tests first
// give the ball to the side that makes the state fit, then read BuildScores or call Execute and
// look at the charge flags. Each test builds its own fixture, so no positions or charges carry
// over.
ScoreTable Table(std::initializer_list<std::pair<ScoringActions, float>> entries) {
    ScoreTable table;
    for (auto [action, score] : entries) {
        table.Set(action, score);
    }
    return table;
}

TEST(ScoringHelper, ChoosesAlongTheWeightsWithThePlaceMultipliersOnTheLowestScores) {
    AIUserSettings s;  // multipliers 1.5, 1.25, 1.1
    using A = ScoringActions;
    ScoreTable two = Table({{A::Skill, 0.8f}, {A::MoveToGoal, 0.2f}});
    // Weights 0.3 (0.2 × 1.5) and 1.0 (0.8 × 1.25), S = 1.3.
    struct Case {
        float bias;
        ScoringActions expected;
    };
    // The bias is a share of S walked from the lowest score up: 0.2 gives 0.26, inside
    // MoveToGoal's 0.3, while 0.5 gives 0.65 and lands on Skill. Biases below 0 and above 1 must
    // still give the first and the last action.
    for (Case c : {Case{0.2f, A::MoveToGoal}, Case{0.5f, A::Skill}, Case{-0.5f, A::MoveToGoal}, Case{1.0f, A::Skill},
                   Case{3.0f, A::Skill}}) {
        EXPECT_EQ(ScoringHelper::SelectActionWithBias(s, two, c.bias), c.expected) << c.bias;
    }
    // Zero and negative scores cannot be chosen, so a table holding nothing else gives None, as an
    // empty one does. A single positive score wins however small it is.
    EXPECT_EQ(ScoringHelper::SelectActionWithBias(s, Table({{A::Skill, 0}, {A::PassToP1, -1}}), 0.5f), A::None);
    EXPECT_EQ(ScoringHelper::SelectActionWithBias(s, Table({{A::StartShoot, 0.01f}}), 0.99f), A::StartShoot);
    EXPECT_EQ(ScoringHelper::SelectActionFromScores(s, ScoreTable()), A::None);
}

TEST(ScoringHelper, TheDefaultBiasCurveReachesOneOnlyAtAHalf) {
    AIUserSettings s;
    EXPECT_FLOAT_EQ(s.RandomBiasFromCurve(0.5f), 1.0f);
    // 0.49 and 0.51 sit close on either side of the peak, so a flat top around a half would fail.
    for (float input : {0.0f, 0.25f, 0.49f, 0.51f, 0.75f, 1.0f}) {
        EXPECT_LT(s.RandomBiasFromCurve(input), 1.0f) << input;
    }
}

TEST(ScoringHelper, PrintDebugListsTheWeightedScores) {
    // The fields are score, multiplier and action. The listing must show the product, 0.2 × 1.5 =
    // 0.3, not the raw score.
    std::vector<ScoringHelper::ScoreData> sorted = {{0.2f, 1.5f, ScoringActions::MoveToGoal}};
    EXPECT_EQ(ScoringHelper::PrintDebug(ScoringActions::MoveToGoal, 0.3f, sorted),
              "Selected Action: MoveToGoal\nSelected Score: 0.3000\n\nAction Values\nMoveToGoal: 0.3\n");
}

struct ScoringFixture : AIMatchFixture {
    AIUserSoccerPlayerController controller{difficulty};
    ScoringFixture() { controller.Initialize(awayController, context, AITeamData{0}); }
    // The cast is unchecked, so S must be the class registered under the key.
    template <typename S>
    S& Enter(LocalAIUserStates key) {
        controller.SetState(key);
        return static_cast<S&>(controller.StateMachine()->GetState(key));
    }
    // Returns -1 for an action missing from the table, which keeps it apart from one that is
    // present with a score of 0.
    static float Score(const ScoreTable& table, ScoringActions action) {
        for (auto [a, s] : table.Entries()) {
            if (a == action) {
                return s;
            }
        }
        return -1;
    }
};

TEST(AttackScoring, ScoresTheControlledTeammateZeroAndClosenessFromTheGoalArea) {
    ScoringFixture f;
    f.GiveBall(&f.Away(0));
    auto& state = f.Enter<AIUser_State_Attack_Scoring>(LocalAIUserStates::Attack_Scoring);
    EXPECT_NEAR(state.DecisionCooldownTimer() - f.clock.RealTime(), f.settings->_startAttackReaction, 1e-6);
    f.Home(0).position = f.Away(0).position + glm::vec3(1, 0, 0);  // a close opponent makes passing attractive
    f.home.controlled = &f.Home(0);
    FieldRect area = f.field.GetGoalAreaBoundaries(TeamSide::Home);
    struct Case {
        float x;
        float closeness;
    };
    // The away side attacks the home goal, so closeness is 1 at the edge of the home goal area and
    // 0 at halfway. The opponent is moved along to stay 1 m away, leaving the distance to goal as
    // the main change between cases.
    for (Case c : {Case{area.x + area.width, 1}, Case{0, 0}}) {
        f.Away(0).position = glm::vec3(c.x, 0, 0);
        f.Home(0).position = f.Away(0).position + glm::vec3(1, 0, 0);
        ScoreTable table = state.BuildScores();
        EXPECT_NEAR(ScoringFixture::Score(table, ScoringActions::StartShoot), c.closeness, 1e-5f) << c.x;
        EXPECT_EQ(ScoringFixture::Score(table, ScoringActions::PassToP1), 0.0f) << "the controlled footballer";
        EXPECT_GT(ScoringFixture::Score(table, ScoringActions::PassToP2), 0.0f);
    }
}

TEST(AttackScoring, AClearanceChargeStaysScoredAndSurvivesLeavingTheState) {
    ScoringFixture f;
    f.GiveBall(&f.Away(0));
    auto& state = f.Enter<AIUser_State_Attack_Scoring>(LocalAIUserStates::Attack_Scoring);
    state.Execute(ScoringActions::StartClear);
    EXPECT_TRUE(state.IsChargingClearBall());
    EXPECT_EQ(f.controller.Accumulator().ActionName(), InputActionName::Clear);
    f.controller.SetState(LocalAIUserStates::Idle);
    // The reference stays usable after the switch because the machine keeps its state objects. The
    // defend state behaves differently: leaving it ends its tackle charge.
    EXPECT_TRUE(state.IsChargingClearBall()) << "a clearance charge is not released on exit";
}

TEST(DefendScoring, AnUnreachableStateStillScoresAndLeavesThroughPossession) {
    ScoringFixture f;
    f.GiveBall(&f.Home(0));
    auto& state = f.Enter<AIUser_State_Defend_Scoring>(LocalAIUserStates::Defend_Scoring);
    ScoreTable table = state.BuildScores();
    EXPECT_FLOAT_EQ(ScoringFixture::Score(table, ScoringActions::MoveToTackle), f.settings->_defendMoveScore);
    EXPECT_EQ(ScoringFixture::Score(table, ScoringActions::SwitchToP1), 0.0f);
    state.Execute(ScoringActions::StartTackle);
    EXPECT_TRUE(state.IsChargingTackle());
    // The change of possession alone moves the machine to Attack; no Update is called in between.
    f.GiveBall(&f.Away(1));
    EXPECT_EQ(f.controller.StateMachine()->GetCurrentState(), LocalAIUserStates::Attack);
    EXPECT_FALSE(state.IsChargingTackle()) << "leaving releases the tackle";
}

}  // namespace
}  // namespace orvo::ai::testing
