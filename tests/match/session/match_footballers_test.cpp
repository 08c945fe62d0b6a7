// Footballers on the host's pitch: both squads spawned from the line-up, placed for each kick-off and
// seen by the clients; and the tutorial match, which its own sequence ends.
#include "match/core/match/ftue_game_mode.h"
#include "match/core/match/game_mode.h"
#include "match/core/match/soccer_ball.h"
#include "match/footballers/goalkeeper/goalkeeper.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/player/soccer_player_movement.h"
#include "match_fixture.h"
#include "engine/render/image.h"
#include "engine/render/skinned_model.h"

namespace orvo {
namespace {

using namespace matchtest;

/// Whether the host's match is running within a second.
bool ReachesOpenPlay(MatchWorld& world) {
    // The wait is at most 60 seconds of virtual time. A status that is still null, because the
    // host has no game mode yet, counts as not running.
    return world.RunUntil(
        [&] {
            MatchStatus* status = world.HostStatus();
            return status != nullptr && status->MatchState() == MatchStateName::Running;
        },
        60);
}

// Null until the peer has its game mode and teams, so a wait can ask from the first frame on.
MPTeam* TeamOf(HeadlessMatch& peer, TeamSide side) {
    MPGameMode* mode = MPGameMode::Of(peer.Runner());
    return mode != nullptr && mode->Teams() != nullptr ? mode->Teams()->Team(side) : nullptr;
}

// The footballer must already be spawned, as the index is not checked here.
glm::vec3 At(MPTeam& team, std::int32_t index) {
    return team.FootballerObject(index)->GetSceneObject().GetTransform().Position();
}

/// The home side's pause flags, as the match flow sets them.
struct PauseFlags : MPGameMode {
    // Naming the member through the derived struct meets the access rule for protected members,
    // while the resulting pointer still belongs to MPGameMode. It therefore works on the real
    // mode, and no PauseFlags object is ever made.
    static Networked<InputPauseFlag>& Home(MPGameMode& mode) { return mode.*(&PauseFlags::HomePauseFlags); }
};

// Both counters are static and may already have been raised by earlier tests in the process, so
// they are read before the world exists and compared with those values rather than with zero. The
// two seconds after open play begins also cover reads that would come only once the match is under
// way.
TEST(MatchFootballers, TheHostPlaysItsFootballersWithoutReadingTheirFigureOrAnyPicture) {
    const std::size_t before = SkinnedModel::FilesRead();
    const std::size_t pictures = Image::Decoded();
    MatchWorld world;
    world.Add(GameMode::Single, "home-user", Script("length 20\nkickoff 0.5\n"));
    ASSERT_TRUE(ReachesOpenPlay(world));
    world.RunUntil([] { return false; }, 2.0);
    EXPECT_EQ(SkinnedModel::FilesRead(), before) << "a peer that draws nothing reads no model";
    EXPECT_EQ(Image::Decoded(), pictures) << "nor any texture";
}

// Writes the home side's flags directly and counts how many players report themselves paused. No
// step is taken between the changes, so an answer kept for the whole tick would show up as a stale
// count.
TEST(MatchFootballers, APauseOfASidesInputHoldsItsPlayersFromTheNextQuestionOn) {
    MatchWorld world;
    HeadlessMatch& host = world.Add(GameMode::Single, "home-user", Script("length 20\nkickoff 0.5\n"));
    ASSERT_TRUE(ReachesOpenPlay(world));
    MPGameMode* mode = MPGameMode::Of(host.Runner());
    ASSERT_NE(mode, nullptr);
    std::vector<MPBasePlayer*> home, away;
    for (TeamSide side : {TeamSide::Home, TeamSide::Away}) {
        MPTeam* team = TeamOf(host, side);
        ASSERT_NE(team, nullptr);
        auto& players = side == TeamSide::Home ? home : away;
        for (std::int32_t i = 0; i < 4; ++i)
            players.push_back(team->FootballerObject(i)->GetBehaviour<MPSoccerPlayer>());
        // The goalkeeper goes in last, which makes five players a side.
        players.push_back(team->GoalkeeperObject()->GetBehaviour<MPGoalkeeper>());
    }
    const auto paused = [](const std::vector<MPBasePlayer*>& players) {
        int count = 0;
        for (MPBasePlayer* player : players)
            count += player->IsInputPaused() ? 1 : 0;
        return count;
    };
    // Asked twice before and after each change within one tick: a remembered answer follows the flags.
    const InputPauseFlag all =
        InputPauseFlag::ControlledPlayer | InputPauseFlag::TeamMate | InputPauseFlag::GoalKeeper;
    // All three flags together hold the four footballers and the goalkeeper, 5. GoalKeeper alone
    // holds 1, and None holds nobody. The list ends on all three again so that the home side is
    // still paused for the ticks that follow.
    const struct {
        InputPauseFlag flags;
        int homePaused;
    } changes[] = {{all, 5}, {InputPauseFlag::GoalKeeper, 1}, {InputPauseFlag::None, 0}, {all, 5}};
    EXPECT_EQ(paused(home), 0);
    for (const auto& change : changes) {
        PauseFlags::Home(*mode) = change.flags;
        EXPECT_EQ(paused(home), change.homePaused);
        EXPECT_EQ(paused(home), change.homePaused);
        // Only the home flags were written, so the away count must stay 0 through every change.
        EXPECT_EQ(paused(away), 0);
    }
    // Held through the ticks: the home footballers stand with an empty stick.
    world.RunUntil([] { return false; }, 0.5);
    for (MPBasePlayer* player : home) {
        EXPECT_TRUE(player->IsInputPaused());
        EXPECT_EQ(player->PlayerInput()->InputData().MovementMagnitude, 0.0f);
        // The speed is checked only where the cast finds a soccer player; the other checks apply
        // to the goalkeeper too.
        if (auto* footballer = dynamic_cast<MPSoccerPlayer*>(player))
            EXPECT_EQ(footballer->Movement()->Speed(), 0.0f);
    }
    // Clearing the flags must free the players at once, with no step in between.
    PauseFlags::Home(*mode) = InputPauseFlag::None;
    EXPECT_EQ(paused(home), 0);
}

// The script's home goal gives the match a second kick-off, so each side is seen both taking one
// and waiting for one. The frame hook notes the positions and the ball's owner as each kick-off
// begins, and the checks on those notes come after the match has ended.
TEST(MatchFootballers, BothSquadsTakeTheirPointsForEachKickOff) {
    MatchWorld world;
    HeadlessMatch& host = world.Add(GameMode::Single, "home-user", Script("length 20\nkickoff 0.5\ngoal 5 home\n"));
    std::vector<std::pair<glm::vec3, glm::vec3>> finishers;  // home's and away's Finisher at each kick-off
    std::vector<const IReadOnlyBasePlayer*> takers;           // who holds the ball then
    world.onFrame = [&] {
        MatchStatus* status = world.HostStatus();
        // Lets through only the frame in which a kick-off began. The world stamps a new phase with
        // Now() just before this hook runs, so the two times are equal on that frame and differ on
        // every later frame of the same phase. Without this test each kick-off would be noted many
        // times over.
        if (status == nullptr || status->MatchState() != MatchStateName::Kickoff || world.phases.back().second != world.Now())
            return;
        finishers.emplace_back(At(*TeamOf(host, TeamSide::Home), 0), At(*TeamOf(host, TeamSide::Away), 0));
        takers.push_back(MPSoccerBall::Of(host.Runner())->Owner());
    };
    // The wait ends right after the frame of the first kick-off, while the players still stand on
    // their points. The exact position checks below depend on that.
    ASSERT_TRUE(world.RunUntil([&] { return finishers.size() == 1; }, 60));
    for (TeamSide side : {TeamSide::Home, TeamSide::Away}) {
        MPTeam* team = TeamOf(host, side);
        ASSERT_NE(team, nullptr);
        EXPECT_TRUE(team->ArePlayersSpawned());
        ASSERT_EQ(team->PlayerCount(), 4);
        for (std::int32_t i = 0; i < 4; ++i) {
            auto* footballer = team->FootballerObject(i)->GetBehaviour<MPSoccerPlayer>();
            ASSERT_NE(footballer, nullptr);
            EXPECT_EQ(footballer->TeamSide(), side);
            EXPECT_EQ(footballer->PlayerIndex(), i);
            EXPECT_EQ(footballer->Team(), team);
            EXPECT_EQ(team->GetSoccerPlayer(i), footballer);
        }
        auto* keeper = team->GoalkeeperObject()->GetBehaviour<MPGoalkeeper>();
        ASSERT_NE(keeper, nullptr);
        EXPECT_EQ(team->Goalkeeper(), keeper);
        EXPECT_EQ(keeper->TeamSide(), side);
        // The goalkeeper is outside the footballers' numbering of 0 to 3.
        EXPECT_EQ(keeper->PlayerIndex(), -1);
        EXPECT_EQ(keeper->GetSceneObject().GetTransform().Position(), team->GoalKeeperSpawnPoint().Position);
    }
    // The side's questions answer over the footballers on their points: home's Finisher is 1 from the spot.
    float distance = 0;
    MPTeam* home = TeamOf(host, TeamSide::Home);
    // Home's Finisher stands at (-1, 0, 0), so the nearest player to the centre is number 0 at a
    // distance of 1.
    EXPECT_EQ(home->GetNearestPlayer({0, 0, 0}, distance, nullptr, ActionStateKey::None, 100), home->GetSoccerPlayer(0));
    EXPECT_NEAR(distance, 1, 1e-4f);
    EXPECT_TRUE(home->DoesTeamPossessBall());
    EXPECT_FALSE(TeamOf(host, TeamSide::Away)->DoesTeamPossessBall());
    ASSERT_TRUE(world.RunToEnd());
    // One kick-off opens the match and one follows the scripted goal.
    ASSERT_EQ(finishers.size(), 2u);
    // Home kicks off first from the centre; after home's goal away does, and home's Finisher, with no
    // point of its own among points 1 to 4, takes the Freestyler's.
    EXPECT_EQ(finishers[0].first, glm::vec3(-1, 0, 0));
    EXPECT_EQ(finishers[0].second, glm::vec3(9, 0, -3));  // away skips its kick-off point
    EXPECT_EQ(finishers[1].second, glm::vec3(1, 0, 0));
    // The two sides' points mirror each other through the centre, with x and z negated: (9, 0, -3)
    // for away becomes (-9, 0, 3) for home, just as (-1, 0, 0) becomes (1, 0, 0).
    EXPECT_EQ(finishers[1].first, glm::vec3(-9, 0, 3));
    // The Finisher on the kicking side's kick-off point has the ball.
    ASSERT_EQ(takers.size(), 2u);
    ASSERT_NE(takers[0], nullptr);
    EXPECT_EQ(takers[0]->TeamSide(), TeamSide::Home);
    EXPECT_EQ(takers[0]->PlayerIndex(), 0);
    ASSERT_NE(takers[1], nullptr);
    EXPECT_EQ(takers[1]->TeamSide(), TeamSide::Away);
    EXPECT_EQ(takers[1]->PlayerIndex(), 0);
}

// Moves each goalkeeper away from his spot, resets him and compares at once, with no step in which
// he could move, so the match can be exact.
TEST(MatchFootballers, AResetGoalkeeperGoesBackToHisSidesSpotWhereverHeWasMadeOrStands) {
    MatchWorld world;
    HeadlessMatch& host = world.Add(GameMode::Single, "home-user", Script("length 20\nkickoff 0.5\n"));
    ASSERT_TRUE(ReachesOpenPlay(world));
    for (TeamSide side : {TeamSide::Home, TeamSide::Away}) {
        MPTeam* team = TeamOf(host, side);
        ASSERT_NE(team, nullptr);
        auto* keeper = team->GoalkeeperObject()->GetBehaviour<MPGoalkeeper>();
        ASSERT_NE(keeper, nullptr);
        const PlayerSpawnPoint& spot = team->GoalKeeperSpawnPoint();
        // If the spot were the origin, a reset that merely zeroed the position would pass
        // unnoticed.
        ASSERT_NE(spot.Position, glm::vec3(0)) << "the spot differs from where the team makes him";
        Transform& transform = keeper->GetSceneObject().GetTransform();
        // Both position and rotation are disturbed, the latter by one radian about the vertical
        // axis, so that the reset has to restore each of them.
        transform.SetPositionAndRotation({0, 0, 2}, glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
        keeper->ResetPlayer();
        EXPECT_EQ(transform.Position(), spot.Position);
        EXPECT_EQ(transform.Rotation(), spot.Rotation);
        EXPECT_EQ(keeper->GetCurrentActionStateKey(), ActionStateKey::Move);
    }
}

// The server is added first because the world takes its first peer as the host. It plays for no
// user, and the two clients bring the home and away users.
TEST(MatchFootballers, TheClientsSeeEveryFootballer) {
    MatchWorld world;
    HeadlessMatch& host = world.Add(GameMode::Server, "", Script("length 10\nkickoff 0.5\n"));
    HeadlessMatch& home = world.Add(GameMode::Client, "home-user", Script("length 10\nkickoff 0.5\n"));
    world.Add(GameMode::Client, "away-user", Script("length 10\nkickoff 0.5\n"));
    // The client's away side must be complete and the host's match running before positions can be
    // compared, since a footballer not yet replicated would be null.
    ASSERT_TRUE(world.RunUntil([&] {
        MPTeam* away = TeamOf(home, TeamSide::Away);
        return away != nullptr && away->PlayerCount() == 4 && away->GoalkeeperObject() != nullptr &&
               world.HostState() == ServerMatchStateName::MatchRunning;
    }, 60));
    EXPECT_TRUE(host.Fusion().IsSessionClosed());  // both users are in: no further peer may join
    MPTeam* shown = TeamOf(home, TeamSide::Away);
    MPTeam* real = TeamOf(host, TeamSide::Away);
    // The client's copies follow the host over the link, so they may trail a moving footballer
    // slightly; half a unit is allowed.
    for (std::int32_t i = 0; i < 4; ++i)
        EXPECT_NEAR(glm::distance(At(*shown, i), At(*real, i)), 0, 0.5f);
}

// A sequence that never ends by itself. It keeps the completion callback so that the test decides
// when the tutorial is over, and counts how often it was begun or cut short.
struct StepsOf : ITutorialSequence {
    void Begin(std::function<void()> onComplete) override {
        ++begun;
        done = std::move(onComplete);
    }
    void EarlyEnd() override { ++earlyEnds; }
    std::function<void()> done;
    int begun = 0, earlyEnds = 0;
};

// Passed to Add as its edit, so the mode is chosen before the peer is built.
void Tutorial(GameplayData& data) {
    data.MPGameModeName = MPGameModeName::FTUE;
}

TEST(MatchFootballers, TheTutorialMatchEndsWhenItsSequenceDoes) {
    MatchWorld world;
    HeadlessMatch& host = world.Add(GameMode::Single, "home-user", Script("length 20\n"), Tutorial);
    StepsOf steps;
    // The mode does not exist until the launch has got far enough, so the hook offers the sequence
    // every frame. Until then the cast yields null and nothing happens. Offering the same sequence
    // again must not begin it a second time.
    world.onFrame = [&] {
        if (auto* mode = dynamic_cast<MPFTUEGameMode*>(MPGameMode::Of(host.Runner())))
            mode->SetSequence(&steps);
    };
    ASSERT_TRUE(world.RunUntil([&] { return steps.begun == 1; }, 60));
    EXPECT_EQ(world.HostState(), ServerMatchStateName::FTUE);
    // Three seconds pass with no callback, to show that the match does not end on its own.
    world.RunUntil([] { return false; }, 3);
    EXPECT_FALSE(host.IsDone());  // the tutorial runs for as long as its steps
    steps.done();
    steps.done();  // a sequence that reports its end twice ends the match once
    ASSERT_TRUE(world.RunToEnd(30));
    EXPECT_EQ(host.Result()->GameplayResultValidity, GameplayResultValidity::Success);
    // A sequence that completed by itself must not also be told to end early.
    EXPECT_EQ(steps.earlyEnds, 0);
}

/// A sequence that records what the mode hands it.
struct WatchedSteps : StepsOf {
    // Returning true says that the flags were overridden; Movement is a value the test can
    // recognise when it asks through the mode.
    bool TryGetInputControlFlagOverride(InputControlFlags& flags) const override {
        flags = InputControlFlags::Movement;
        return true;
    }
    void FixedUpdateNetwork() override { ++ticks; }
    void OnShotTaken(const ShotData&) override { ++shots; }
    int ticks = 0, shots = 0;
};

TEST(MatchFootballers, TheTutorialModeHandsItsQuestionsAndHooksToItsSequenceAndHoldsInputsByFlag) {
    // The spawn hook makes the sequence when the host initialises the mode, with the match's tracker.
    WatchedSteps* steps = nullptr;
    // The hook is static and must be in place before the peer is added, since the host calls it
    // while initialising the mode.
    MPFTUEGameMode::SpawnHook = [&](MPFTUEGameMode&, std::shared_ptr<IFTUEProgressionTracking>) {
        auto made = std::make_unique<WatchedSteps>();
        // Ownership passes to the mode with the return value. The plain pointer kept here is only
        // for looking in and for calling the callback, and is valid only while the sequence
        // exists.
        steps = made.get();
        return std::unique_ptr<ITutorialSequence>(std::move(made));
    };
    // Clears the static hook even when a failed ASSERT leaves the test early. Otherwise it would
    // keep a reference to this test's local pointer and would hand later tutorial matches a
    // sequence. Being declared before the world, the guard runs after the world is gone.
    struct Unhook {
        ~Unhook() { MPFTUEGameMode::SpawnHook = nullptr; }
    } unhook;
    MatchWorld world;
    HeadlessMatch& host = world.Add(GameMode::Single, "home-user", Script("length 20\n"), Tutorial);
    // More than 30 counted ticks show that the mode passes its network updates on to the sequence.
    ASSERT_TRUE(world.RunUntil([&] { return steps != nullptr && steps->ticks > 30; }, 60));
    auto* mode = dynamic_cast<MPFTUEGameMode*>(MPGameMode::Of(host.Runner()));
    ASSERT_NE(mode, nullptr);
    InputControlFlags flags = InputControlFlags::None;
    EXPECT_TRUE(mode->TryGetInputControlFlagOverride(flags));
    EXPECT_EQ(flags, InputControlFlags::Movement);
    ASSERT_TRUE(world.RunUntil([&] { return steps->begun == 1; }, 30));
    EXPECT_EQ(world.HostState(), ServerMatchStateName::FTUE);
    // Called on the mode directly, so no real shot is needed to see the hook passed on.
    mode->OnShotTaken(ShotData{});
    EXPECT_EQ(steps->shots, 1);

    // Both sides first get both flags, then away loses GoalKeeper. Home must still hold the pair,
    // while away keeps ControlledPlayer alone, so clearing one flag on one side touches neither
    // the other flag nor the other side.
    mode->SetInputPauseFlagState(InputPauseFlag::ControlledPlayer | InputPauseFlag::GoalKeeper, true, TeamSide::Both);
    mode->SetInputPauseFlagState(InputPauseFlag::GoalKeeper, false, TeamSide::Away);
    EXPECT_TRUE(mode->GetInputPauseState(TeamSide::Home, InputPauseFlag::ControlledPlayer | InputPauseFlag::GoalKeeper));
    EXPECT_TRUE(mode->GetInputPauseState(TeamSide::Away, InputPauseFlag::ControlledPlayer));
    EXPECT_FALSE(mode->GetInputPauseState(TeamSide::Away, InputPauseFlag::GoalKeeper));
    mode->SetInputPauseFlagState(InputPauseFlag::ControlledPlayer, true, TeamSide::None);  // no side: nothing
    // The script has no goal, so the 1-0 checked at the end comes from this call, which is made
    // before the sequence reports its end.
    mode->SetFinalScore(1, 0);
    steps->done();
    ASSERT_TRUE(world.RunToEnd(30));
    EXPECT_EQ(host.Score(), (MatchScore{1, 0}));
}

// With no spawn hook and no sequence set, nothing could ever report completion, so the mode has to
// finish the match itself. It must still count as a success, and not as a match that failed.
TEST(MatchFootballers, ATutorialWithoutASequenceEndsAtOnce) {
    MatchWorld world;
    HeadlessMatch& alone = world.Add(GameMode::Single, "home-user", Script("length 20\n"), Tutorial);
    ASSERT_TRUE(world.RunToEnd(60));
    EXPECT_EQ(alone.Result()->GameplayResultValidity, GameplayResultValidity::Success);
}

}  // namespace
}  // namespace orvo
