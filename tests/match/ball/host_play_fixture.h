// A whole single-player match on the headless host whose footballers the test steers: each one it names
// takes its input from the test instead of its user, and the helpers place, equip and press for them.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "match/core/gameplay/user_input_cache.h"
#include "match/core/match/soccer_ball.h"
#include "match/core/match/team.h"
#include "match/footballers/goalkeeper/goalkeeper.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/player/soccer_player.h"
#include "match/session/match_fixture.h"

namespace orvo::hostplay {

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

class HostPlayTest : public ::testing::Test {
protected:
    /// The line-ups and the rest of the match's record, as a test wants them.
    virtual void EditGameplayData(GameplayData&) {}

    void SetUp() override {
        host = &world.Add(GameMode::Single, "home-user", Script("length 120\nkickoff 0.5\n"),
                          [this](GameplayData& data) { EditGameplayData(data); });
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
    /// The side's footballers in a row along the far touchline, out of the way of play in the middle.
    void StandAside(TeamSide side) {
        for (std::int32_t i = 0; i < MPGameMode::Of(host->Runner())->Teams()->Team(side)->PlayerCount(); ++i)
            Place(Footballer(side, i), {-6.0f + 4.0f * static_cast<float>(i), 0, -8});
    }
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
    MPGoalkeeper& Keeper(TeamSide side) {
        MPGameMode& mode = *MPGameMode::Of(host->Runner());
        auto& keeper = *mode.Teams()->Team(side)->GoalkeeperObject()->GetBehaviour<MPGoalkeeper>();
        keeper.GetComponent<MPPlayerInput>()->SetUserInputCache(&inputs);
        inputs.inputs[&keeper];
        return keeper;
    }
    PlayerInputData& Input(const IReadOnlyBasePlayer& player) { return inputs.inputs[&player]; }
    /// Holds the pass charging for `seconds` of ticks (a lob once past the lob activation time).
    void ChargePass(const MPSoccerPlayer& player, float seconds) {
        Press(player, Action::Pass, State::StartCharge);
        Act(player, Action::Pass, State::Charging);
        world.RunUntil([] { return false; }, seconds);
    }
    void Act(const IReadOnlyBasePlayer& player, Action action, State state, NetworkBehaviourID target = {},
             glm::vec3 actionVector = glm::vec3(0), float held = 0.05f) {
        PlayerInputData& input = Input(player);
        input.ActionName = action;
        input.ActionState = state;
        input.ActionData.TargetId = target;
        input.ActionData.ActionVector = actionVector;
        input.ActionData.Time = held;
    }
    /// Holds the action for one frame and lets go of it.
    void Press(const IReadOnlyBasePlayer& player, Action action, State state, NetworkBehaviourID target = {},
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

}  // namespace orvo::hostplay
