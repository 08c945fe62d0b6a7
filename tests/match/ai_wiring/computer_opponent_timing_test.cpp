// The computer's timed actions in a whole match over the real host, both sides on the computer: the
// goalkeeper's distribution and the attacker's charged shot.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "match/ai/opponent/ai_user_state_attack.h"
#include "match/ai/settings/ai_user_difficulty.h"
#include "match/ai_wiring/opponent_access.h"
#include "match/core/match/soccer_ball.h"
#include "match/footballers/goalkeeper/goalkeeper.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shooting/archetype_stats.h"

namespace orvo::ai {
namespace {

using namespace host_access;

// A goalkeeper that holds the ball, with its wait drawn as one second and nobody holding it back: the host
// receives the pass charge 0.7 s after the goalkeeper became the controlled player and the release at 1 s. The
// ball then leaves him: at once when he stood ready to throw (in Move), else when the host's time limit on
// holding it forces the throw (the release was refused, and the controller does not ask again).
TEST(ComputerOpponentOnTheHost, TheGoalkeeperChargesAtSevenTenthsAndPassesAtOneSecond) {
    int released = 0;
    for (std::uint32_t seed : {7u, 8u, 9u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ComputerMatchRun run({.length = 120, .seed = seed});
        ASSERT_TRUE(run.RunUntil([&] { return run.IsRunning(); }, 30));
        struct Keeper {
            const IReadOnlyGoalKeeper* goalkeeper = nullptr;
            double controlledAt = -1, chargedAt = -1, passedAt = -1;
            ActionStateKey stateAtRelease = ActionStateKey::None;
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
                    if (isKeeper(&player) && action == InputActionName::Pass && record.passedAt < 0) {
                        record.passedAt = run.SimulatedSeconds();
                        record.stateAtRelease = record.goalkeeper->GetCurrentActionStateKey();
                    }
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
            const bool ready = keeper.stateAtRelease == ActionStateKey::Move;
            const double limit = ready ? 2.0 : dynamic_cast<const MPGoalkeeper&>(*keeper.goalkeeper).GlobalStats().PossessionTimeLimit + 1.0;
            EXPECT_TRUE(run.RunUntil([&] { return !keeper.goalkeeper->HasPossession(); }, limit))
                << "the host kept the ball with the goalkeeper " << limit << " s after the release in "
                << KeyName(keeper.stateAtRelease);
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
        const ISharedPlayingFieldLocator& locator = *OutfieldComputer(*Teams(run).front()).Data()->Match->locator;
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
                    const double startedAt = side.chargeStartedAt;
                    side.chargeStartedAt = -1;
                    if (now < release) {
                        side.leaving = true;  // released early only as the state is left
                        ++early;
                        return;
                    }
                    EXPECT_GT(release, startedAt);
                    EXPECT_LE(release - startedAt,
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
    // A charge begun anywhere in shooting range runs for its drawn time; only leaving the attack (losing the
    // ball) fires one earlier.
    EXPECT_GE(shots, 1) << "no shot in three matches waited for its drawn time (" << early
                        << " fired early as the attack was left)";
}

// Widens the nearest shooting distance of every difficulty point the computer's settings blend, for as long as
// it lives. The goal area reaches 5 m out from the goal, as far as the content's distance, so in play an outfield
// footballer is never inside that distance.
class NearestShootingDistance {
public:
    NearestShootingDistance(ComputerMatchRun& run, float distance) {
        for (TeamController* team : Teams(run))
            for (auto& point :
                 dynamic_cast<const AIUserDifficulty&>(*OutfieldComputer(*team).Data()->AIUserSettings)._difficultyPoints)
                if (point._difficulty != nullptr && _kept.emplace(point._difficulty.get(), point._difficulty->_shootNearestDistance).second)
                    point._difficulty->_shootNearestDistance = distance;
    }
    ~NearestShootingDistance() {
        for (auto& [settings, distance] : _kept)
            settings->_shootNearestDistance = distance;
    }
    NearestShootingDistance(const NearestShootingDistance&) = delete;
    NearestShootingDistance& operator=(const NearestShootingDistance&) = delete;

private:
    std::map<AIUserSettings*, float> _kept;
};

// A footballer who holds the ball for the attacking computer is put down 9 m in front of the goal he attacks,
// inside the nearest shooting distance (widened to 11 m) and far enough out that the goalkeeper does not come for
// the ball at once, with the other side's outfield footballers sent back to the halfway line: the attack charges
// and the host receives the shot in the first frame whose real time reaches the release time drawn when the
// charge began; a shot leaves earlier only as the attack is left.
TEST(ComputerOpponentOnTheHost, AnAttackerNearGoalFiresHisShotAtTheDrawnRealTime) {
    int onTime = 0;
    for (std::uint32_t seed : {7u, 8u, 9u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ComputerMatchRun run({.length = 120, .seed = seed});
        ASSERT_TRUE(run.RunUntil([&] { return run.IsRunning(); }, 30));
        NearestShootingDistance widened(run, 11.0f);
        std::vector<Disposable> listeners;
        struct Side {
            TeamController* team = nullptr;
            AIUserSoccerPlayerController* computer = nullptr;
            LocalAIUserState_Attack* attack = nullptr;
            const IReadOnlyBasePlayer* placed = nullptr;  // put near goal, his charge not begun or not fired yet
            double chargeStartedAt = -1, release = -1;
            bool leaving = false;
        };
        std::map<TeamSide, Side> sides;
        const ISharedPlayingFieldLocator& locator = *OutfieldComputer(*Teams(run).front()).Data()->Match->locator;
        bool failed = false;
        for (TeamController* team : Teams(run)) {
            Side& side = sides[team->Side()];
            side.team = team;
            side.computer = &OutfieldComputer(*team);
            side.attack = &dynamic_cast<LocalAIUserState_Attack&>(side.computer->StateMachine()->GetState(LocalAIUserStates::Attack));
            listeners.push_back(team->PlayerStartAction.Subscribe(
                [&](const IReadOnlyBasePlayer& player, InputActionName action, const InputActionData&) {
                    if (action == InputActionName::Shoot && &player == side.placed) {
                        side.chargeStartedAt = Clock::Main().RealTime();
                        side.release = side.attack->ReleaseChargeShotTime();
                    }
                }));
            listeners.push_back(team->PlayerExecuteAction.Subscribe(
                [&](const IReadOnlyBasePlayer& player, InputActionName action, const InputActionData&) {
                    if (action != InputActionName::Shoot || &player != side.placed || side.chargeStartedAt < 0)
                        return;
                    side.placed = nullptr;
                    const double now = Clock::Main().RealTime();
                    if (now < side.release) {
                        side.leaving = true;  // only as the attack is left (the ball lost), checked next frame
                        return;
                    }
                    EXPECT_LT(now - side.release, kFrame + 1e-9) << "fired a frame or more after the drawn time";
                    EXPECT_GT(side.release, side.chargeStartedAt);
                    EXPECT_LE(side.release - side.chargeStartedAt,
                              player.AsSoccerPlayer()->ArchetypeStats().ShootTotalChargeTime + 1e-6);
                    failed = failed || ::testing::Test::HasFailure();
                    ++onTime;
                }));
        }
        auto place = [](const IReadOnlyBasePlayer& footballer, glm::vec3 position) {
            auto& player = const_cast<MPSoccerPlayer&>(dynamic_cast<const MPSoccerPlayer&>(footballer));
            player.GetSceneObject().GetTransform().SetPosition(position);
        };
        run.RunUntil(
            [&] {
                const IReadOnlyBasePlayer* holder = locator.GetPlayerInPossession();
                for (auto& [key, side] : sides) {
                    if (side.leaving)
                        EXPECT_TRUE(side.computer->StateMachine()->GetCurrentState() != LocalAIUserStates::Attack ||
                                    !side.computer->StateMachine()->IsRunning())
                            << "a shot left before its time while the attack went on";
                    side.leaving = false;
                    if (side.placed != nullptr && holder != side.placed && side.attack->IsChargingShot() == false &&
                        side.chargeStartedAt < 0)
                        side.placed = nullptr;  // lost the ball before his charge began
                    const IReadOnlySoccerPlayer* controlled = side.computer->ControlledPlayer();
                    if (side.placed != nullptr || controlled == nullptr || holder != controlled ||
                        side.computer->StateMachine()->GetCurrentState() != LocalAIUserStates::Attack ||
                        side.attack->IsChargingShot() || side.attack->AlreadyShot())
                        continue;
                    const IReadOnlyGoal* goal = locator.GetOppositionGoal(key);
                    const float inward = goal->Position().x > 0 ? -1.0f : 1.0f;
                    const glm::vec3 spot = goal->Position() + glm::vec3(inward * 9.0f, 0, 0);
                    const glm::vec3 offset = locator.GetSoccerBall()->Position() - controlled->Position();
                    place(*controlled, spot);
                    const_cast<MPSoccerBall&>(dynamic_cast<const MPSoccerBall&>(*locator.GetSoccerBall()))
                        .SetPosition(spot + offset);
                    const TeamSide other = key == TeamSide::Home ? TeamSide::Away : TeamSide::Home;
                    const IReadOnlyTeam* defenders = sides[other].team->Team();
                    for (int i = 0; i < defenders->PlayerCount(); ++i)
                        if (const IReadOnlySoccerPlayer* defender = defenders->GetSoccerPlayer(i))
                            place(*defender, glm::vec3(0, 0, -6.0f + 4.0f * static_cast<float>(i)));
                    side.placed = controlled;
                    side.chargeStartedAt = -1;
                }
                return onTime >= 2 || failed;
            },
            100);
        if (onTime >= 2 || failed)
            break;
    }
    EXPECT_GE(onTime, 2) << "no attacker put near goal waited for his drawn release in three matches";
}

}  // namespace
}  // namespace orvo::ai
