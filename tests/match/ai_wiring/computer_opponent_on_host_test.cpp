// The computer opponent's controllers in a whole match over the real host, both sides on the computer: their
// initialisation, the input they send and the override state against possession.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "match/ai_wiring/computer_match.h"
#include "match/core/shared/network_input.h"
#include "match/ai_wiring/opponent_access.h"

namespace orvo::ai {
namespace {

using namespace host_access;

// Every action either side's direct controllers execute reaches the host in exactly one input, even when the
// team would switch footballer before the next poll: the action stands in that footballer's slot of the
// first input sent after it, and of no other before his next one; no slot carries an execution nobody raised.
TEST(ComputerOpponentOnTheHost, AnExecutedActionIsInExactlyOneInputSentToTheHost) {
    ComputerMatchRun run({.length = 90});
    run.Match().recordInputs = true;
    ASSERT_TRUE(run.RunUntil([&] { return run.IsRunning(); }, 30));
    struct Executed {
        PlayerInputSlot slot;
        InputActionName action;
        std::size_t sentBefore;  // inputs already sent when it was executed
    };
    std::vector<Executed> executed;
    std::vector<Disposable> listeners;
    for (TeamController* team : Teams(run))
        listeners.push_back(team->PlayerExecuteAction.Subscribe(
            [&](const IReadOnlyBasePlayer& player, InputActionName action, const InputActionData&) {
                executed.push_back({PlayerInputSlot::Of(player), action, run.Match().sentInputs.size()});
            }));
    run.RunUntil([] { return false; }, 40);
    listeners.clear();
    const auto& sent = run.Match().sentInputs;
    std::vector<SingleplayerInputData> inputs(sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        // Nothing is written while the client has no team controllers.
        ASSERT_TRUE(sent[i].empty() || sent[i].size() == sizeof(SingleplayerInputData)) << sent[i].size();
        if (!sent[i].empty())
            std::memcpy(&inputs[i], sent[i].data(), sizeof(SingleplayerInputData));
    }
    std::map<InputActionName, int> kinds;
    int checked = 0;
    for (std::size_t e = 0; e < executed.size(); ++e) {
        const Executed& action = executed[e];
        std::size_t end = inputs.size();
        for (std::size_t later = e + 1; later < executed.size(); ++later)
            if (executed[later].slot.Side == action.slot.Side && executed[later].slot.IsGoalkeeper == action.slot.IsGoalkeeper &&
                executed[later].slot.Index == action.slot.Index) {
                end = executed[later].sentBefore;
                break;
            }
        if (action.sentBefore >= inputs.size())
            continue;  // executed in the last frame, not sent yet
        int carrying = 0;
        std::size_t first = end;
        for (std::size_t i = action.sentBefore; i < end; ++i) {
            const PlayerInputData* slot = inputs[i].Find(action.slot);
            if (slot != nullptr && slot->ActionName == action.action && slot->ActionState == InputActionState::Execute) {
                ++carrying;
                first = std::min(first, i);
            }
        }
        EXPECT_EQ(carrying, 1) << Describe(action.slot) << " action " << KeyName(action.action)
                               << " executed before input " << action.sentBefore;
        EXPECT_EQ(first, action.sentBefore) << "not in the first input sent after its execution";
        ++kinds[action.action];
        ++checked;
    }
    EXPECT_GE(kinds[InputActionName::Pass], 2);
    EXPECT_GE(kinds[InputActionName::Tackle], 1);
    // No executed action reaches the host without its execution raised: the direct controllers' slots
    // carry no more executions than were raised.
    int executionsSent = 0;
    for (SingleplayerInputData& input : inputs)
        for (TeamInputData* block : {&input.HomeTeamInputData, &input.AwayTeamInputData})
            for (PlayerInputData* player : block->AllPlayers())
                executionsSent += player->ActionState == InputActionState::Execute ? 1 : 0;
    EXPECT_EQ(executionsSent, checked);
}

// With the override state current, neither a possession change the host replicates nor a request to decide
// from possession moves the controller, and its reaction timer is not restarted; a classic match supplies
// no game-mode behaviour, so the controller's next update leaves the state.
TEST(ComputerOpponentOnTheHost, TheGameModeOverrideIgnoresTheHostsPossessionChanges) {
    ComputerMatchRun run({.length = 90});
    ASSERT_TRUE(run.RunUntil([&] { return run.IsRunning(); }, 30));
    TeamController& team = *Teams(run).front();
    AIUserSoccerPlayerController& computer = OutfieldComputer(team);
    auto& possession = run.Computer().Context().events->PossessionChangedEvent;
    bool overridden = false;
    std::size_t listenersBefore = 0, listenersAfter = 0;
    LocalAIUserStates stateAfter = LocalAIUserStates::Idle;
    Disposable listener = possession.Subscribe([&](const IReadOnlyBasePlayer*, const IReadOnlyBasePlayer* owner) {
        if (overridden || owner == nullptr || !run.IsRunning())
            return;
        // Called before the controller's own possession listener, which entering the override removes.
        overridden = true;
        listenersBefore = possession.ListenerCount();
        computer.SetReactionTimer(0);
        computer.SetState(LocalAIUserStates::GameModeOverride);
        listenersAfter = possession.ListenerCount();
        computer.SetStateFromPossession();
        stateAfter = computer.StateMachine()->GetCurrentState();
    });
    // The controller's listener must come after the test's: re-entering its state subscribes it again.
    computer.StateMachine()->SetState(computer.StateMachine()->GetCurrentState(), true, true, true);
    ASSERT_TRUE(run.RunUntil([&] { return overridden; }, 60)) << "the ball never changed hands";
    EXPECT_EQ(listenersAfter + 1, listenersBefore) << "the override keeps no possession listener";
    EXPECT_EQ(stateAfter, LocalAIUserStates::GameModeOverride);
    EXPECT_EQ(computer.ReactionTimer(), 0) << "the possession change reached the controller";
    listener.Dispose();
    ASSERT_TRUE(run.RunUntil(
        [&] { return computer.StateMachine()->GetCurrentState() != LocalAIUserStates::GameModeOverride; }, 1.0))
        << "the override held without a game-mode behaviour";
    run.RunUntil([] { return false; }, 0.1);
    EXPECT_EQ(possession.ListenerCount() + 1, listenersBefore) << "its next state listens to possession again";
}

// Initialising the controller runs its machine, which enters Idle, and then forces Idle once more: by the
// end of the frame the team controllers initialise it in, Idle was entered twice and left once, and no
// other state was visited.
TEST(ComputerOpponentOnTheHost, InitialisingTheControllerEntersIdleTwice) {
    ComputerMatchRun run({});
    auto initialised = [&] {
        LocalClientManager* client = run.Match().Client();
        if (client == nullptr || client->TeamControllers().size() != 2)
            return false;
        for (TeamController* team : client->TeamControllers()) {
            auto* direct = dynamic_cast<AIDirectSoccerPlayerController*>(team->OutfieldController());
            if (direct == nullptr || direct->Computer() == nullptr)
                return false;
        }
        return true;
    };
    ASSERT_TRUE(run.RunUntil(initialised, 30));
    for (TeamController* team : Teams(run)) {
        LocalAIUserStateMachine& machine = *OutfieldComputer(*team).StateMachine();
        EXPECT_EQ(machine.GetCurrentState(), LocalAIUserStates::Idle);
        for (LocalAIUserStates state : {LocalAIUserStates::Idle, LocalAIUserStates::Defend, LocalAIUserStates::Attack,
                                        LocalAIUserStates::Move, LocalAIUserStates::GameModeOverride,
                                        LocalAIUserStates::Defend_Scoring, LocalAIUserStates::Attack_Scoring}) {
            SCOPED_TRACE(KeyName(state));
            EXPECT_EQ(machine.TimesEntered(state), state == LocalAIUserStates::Idle ? 2 : 0);
            EXPECT_EQ(machine.TimesExited(state), state == LocalAIUserStates::Idle ? 1 : 0);
        }
    }
}

}  // namespace
}  // namespace orvo::ai
