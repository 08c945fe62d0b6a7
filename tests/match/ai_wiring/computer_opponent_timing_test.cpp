// The computer's timed actions in a whole match over the real host, both sides on the computer: the
// goalkeeper's distribution and the attacker's charged shot.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "match/ai/opponent/ai_user_state_attack.h"
#include "match/ai_wiring/opponent_access.h"
#include "match/footballers/shooting/archetype_stats.h"

namespace orvo::ai {
namespace {

using namespace host_access;

// A goalkeeper that holds the ball, with its wait drawn as one second and nobody holding it back: the host
// receives the pass charge 0.7 s after the goalkeeper became the controlled player, the release at 1 s, and
// the ball leaves the goalkeeper.
TEST(ComputerOpponentOnTheHost, TheGoalkeeperChargesAtSevenTenthsAndPassesAtOneSecond) {
    int released = 0;
    for (std::uint32_t seed : {7u, 8u, 9u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ComputerMatchRun run({.length = 120, .seed = seed});
        ASSERT_TRUE(run.RunUntil([&] { return run.IsRunning(); }, 30));
        struct Keeper {
            const IReadOnlyGoalKeeper* goalkeeper = nullptr;
            double controlledAt = -1, chargedAt = -1, passedAt = -1;
        };
        std::map<TeamSide, Keeper> keepers;
        std::vector<Disposable> listeners;
        for (TeamController* team : Teams(run)) {
            AIUserGoalkeepeerController& keeper = KeeperComputer(*team);
            keeper._minWaitTime = keeper._maxWaitTime = 1.0f;
            keeper._waitForAIRetreatDist = 1000;
            Keeper& record = keepers[team->Side()];
            record.goalkeeper = team->Team()->Goalkeeper();
            auto isKeeper = [&record](const IReadOnlyBasePlayer* player) {
                return player != nullptr && player == static_cast<const IReadOnlyBasePlayer*>(record.goalkeeper);
            };
            listeners.push_back(team->ControlledPlayerChanged.Subscribe([&, isKeeper](const IReadOnlyBasePlayer* player) {
                if (isKeeper(player) && record.passedAt < 0) {
                    record.controlledAt = run.SimulatedSeconds();
                    record.chargedAt = -1;
                }
            }));
            listeners.push_back(team->PlayerStartAction.Subscribe(
                [&, isKeeper](const IReadOnlyBasePlayer& player, InputActionName action, const InputActionData&) {
                    if (isKeeper(&player) && action == InputActionName::Pass && record.passedAt < 0)
                        record.chargedAt = run.SimulatedSeconds();
                }));
            listeners.push_back(team->PlayerExecuteAction.Subscribe(
                [&, isKeeper](const IReadOnlyBasePlayer& player, InputActionName action, const InputActionData&) {
                    if (isKeeper(&player) && action == InputActionName::Pass && record.passedAt < 0)
                        record.passedAt = run.SimulatedSeconds();
                }));
        }
        auto passed = [&] {
            for (auto& [side, keeper] : keepers)
                if (keeper.passedAt >= 0)
                    return true;
            return false;
        };
        if (!run.RunUntil(passed, 110))
            continue;
        for (auto& [side, keeper] : keepers) {
            if (keeper.passedAt < 0)
                continue;
            SCOPED_TRACE(side == TeamSide::Home ? "home goalkeeper" : "away goalkeeper");
            ASSERT_GE(keeper.controlledAt, 0);
            ASSERT_GE(keeper.chargedAt, 0) << "released without a charge";
            EXPECT_NEAR(keeper.chargedAt - keeper.controlledAt, 0.7, 1.5 * kFrame);
            EXPECT_NEAR(keeper.passedAt - keeper.controlledAt, 1.0, 1.5 * kFrame);
            EXPECT_TRUE(run.RunUntil([&] { return !keeper.goalkeeper->HasPossession(); }, 2.0))
                << "the host kept the ball with the goalkeeper";
            ++released;
        }
        break;
    }
    EXPECT_GE(released, 1) << "no goalkeeper held and passed the ball in three matches";
}

// The attacking footballer's shot leaves in the first frame whose real time reaches the release time drawn
// when the charge began (the charge never outlasting his full charge time), or earlier only as the attack
// state is left (which releases a running charge); never later.
TEST(ComputerOpponentOnTheHost, AnAttackersShotIsFiredAtTheDrawnRealTimeOrAsTheAttackIsLeft) {
    int shots = 0, early = 0;
    for (std::uint32_t seed : {7u, 8u, 9u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ComputerMatchRun run({.length = 90, .seed = seed});
        ASSERT_TRUE(run.RunUntil([&] { return run.IsRunning(); }, 30));
        std::vector<Disposable> listeners;
        struct Side {
            AIUserSoccerPlayerController* computer = nullptr;
            LocalAIUserState_Attack* attack = nullptr;
            double chargeStartedAt = -1;
            bool leaving = false;
            bool Attacking() const { return computer->StateMachine()->GetCurrentState() == LocalAIUserStates::Attack; }
        };
        std::map<TeamSide, Side> sides;
        for (TeamController* team : Teams(run)) {
            AIUserSoccerPlayerController& computer = OutfieldComputer(*team);
            Side& side = sides[team->Side()];
            side.computer = &computer;
            side.attack = &dynamic_cast<LocalAIUserState_Attack&>(computer.StateMachine()->GetState(LocalAIUserStates::Attack));
            listeners.push_back(team->PlayerStartAction.Subscribe(
                [&](const IReadOnlyBasePlayer& player, InputActionName action, const InputActionData&) {
                    if (action == InputActionName::Shoot && player.AsGoalKeeper() == nullptr && side.Attacking())
                        side.chargeStartedAt = Clock::Main().RealTime();
                }));
            listeners.push_back(team->PlayerExecuteAction.Subscribe(
                [&](const IReadOnlyBasePlayer& player, InputActionName action, const InputActionData&) {
                    // The scoring states time their own shots.
                    if (action != InputActionName::Shoot || player.AsGoalKeeper() != nullptr || !side.Attacking())
                        return;
                    double now = Clock::Main().RealTime();
                    double release = side.attack->ReleaseChargeShotTime();
                    EXPECT_TRUE(side.attack->AlreadyShot());
                    EXPECT_LT(now - release, kFrame + 1e-9) << "fired a frame or more after the drawn time";
                    ASSERT_GE(side.chargeStartedAt, 0) << "fired without a charge";
                    side.chargeStartedAt = -1;
                    if (now < release) {
                        side.leaving = true;  // released early only as the state is left
                        ++early;
                        return;
                    }
                    EXPECT_GT(release, side.chargeStartedAt);
                    EXPECT_LE(release - side.chargeStartedAt,
                              player.AsSoccerPlayer()->ArchetypeStats().ShootTotalChargeTime + 1e-6);
                    ++shots;
                }));
        }
        run.RunUntil(
            [&] {
                for (auto& [key, side] : sides) {
                    if (side.leaving)
                        EXPECT_TRUE(!side.Attacking() || !side.computer->StateMachine()->IsRunning())
                            << "a shot left before its time while the attack went on";
                    side.leaving = false;
                }
                return shots >= 1;
            },
            80);
        if (shots >= 1)
            break;
    }
    // A charge begun beyond the nearest shooting distance is released the next frame, as the attack hands
    // over to a directed move: in a whole match few shots, if any, wait for their drawn time.
    EXPECT_GE(shots + early, 1) << "the attack fired no shot in three matches";
}

}  // namespace
}  // namespace orvo::ai
