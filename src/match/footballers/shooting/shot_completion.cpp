// The match side of the save rules: reading the situation of a shot off the running match, the kick of a
// shot, and the shot-taken and goal fan-outs.
#include "engine/net/network_runner.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/core/match/game_mode.h"
#include "match/footballers/goalkeeper/goalkeeper.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shooting/match_ball.h"
#include "match/footballers/shooting/save_rules.h"
#include "match/footballers/shooting/shot_types.h"

namespace orvo {

namespace {

// Null as soon as one link is missing: no locator, no opposing team, no goalkeeper on it, a
// shooter without a runner, or an id the runner cannot resolve. The team hands out a read-only
// view, so the goalkeeper that can be told to dive is looked up by the view's network id on the
// shooter's own runner.
MPGoalkeeper* OpposingGoalkeeper(const MPSoccerPlayer& shooter) {
    const IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    const IReadOnlyTeam* team = locator != nullptr ? locator->GetOppositionTeam(shooter.TeamSide()) : nullptr;
    const IReadOnlyGoalKeeper* view = team != nullptr ? team->Goalkeeper() : nullptr;
    MPGoalkeeper* keeper = nullptr;
    if (view == nullptr || shooter.Runner() == nullptr ||
        !shooter.Runner()->TryFindBehaviour(view->NetworkBehaviourID(), keeper))
        return nullptr;
    return keeper;
}

}  // namespace

SaveSituation MatchUtils::MakeSaveSituation(const MPGoalkeeper& goalkeeper, const IMatchBall& ball,
                                            const MPSoccerPlayer& shooter) {
    SaveSituation s;
    // A borrowed pointer, like ShooterTuning below, so the situation must not outlive the
    // goalkeeper's and shooter's tuning.
    s.GoalkeeperTuning = &goalkeeper.GlobalStats();
    s.GoalkeeperStats = goalkeeper.Stats();
    s.GoalkeeperTarget = goalkeeper.DetermineGoalkeeperTargetPosition();
    s.GoalkeeperInMove = goalkeeper.CanDive();
    s.TotalShotsFaced = goalkeeper.TotalShotsFaced();
    s.RecentShotsFaced = goalkeeper.RecentShotsFaced();
    const TeamSide side = goalkeeper.TeamSide();
    // Score and possession are counted as home minus away below, and the sign turns them into the
    // goalkeeper's view: at 1-3 an away goalkeeper gets -1 * (1 - 3) = 2, a home one -2.
    const float sign = side == TeamSide::Away ? -1.0f : 1.0f;
    // Without a game mode the automatic goal, the goal difference and the possession lead keep
    // their defaults: false, level and none.
    if (MPGameMode* mode = MPGameMode::Of(goalkeeper.Runner())) {
        s.GoalAutomaticallyScored = mode->IsGoalAutomaticallyScored();
        if (const IMatchStatus* status = mode->MatchStatus()) {
            const MatchScore score = status->MatchScore();
            s.GoalDifference = sign * static_cast<float>(score.HomeScore - score.AwayScore);
        }
        const IMPTeamMatchStats* home = nullptr;
        const IMPTeamMatchStats* away = nullptr;
        // Both lookups must succeed, since a lead worked out from one team's time alone would be
        // its whole holding time.
        if (mode->Tracker().TryGetTeamMatchStats(TeamSide::Home, home) &&
            mode->Tracker().TryGetTeamMatchStats(TeamSide::Away, away) && home != nullptr &&
            away != nullptr) {
            const auto held = static_cast<std::int32_t>(MatchResultType::BallHeldDuration);
            s.PossessionLead = sign * ((*home)[held] - (*away)[held]);
        }
    }
    s.ShooterTuning = &shooter.GlobalStats();
    s.ShootingStat = shooter.Stats().Shot();
    s.ShooterPosition = shooter.Position();
    const IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    // The goalkeeper's friendly goal is the one under attack. It stays at the origin when the
    // locator or the goal is missing.
    if (const IReadOnlyGoal* goal = locator != nullptr ? locator->GetFriendlyGoal(side) : nullptr)
        s.OppositionGoalPosition = goal->Position();
    s.BallPosition = ball.View().Position();
    // The ball is captured by reference and asked at the time of the call, so the situation must
    // be used while the ball exists and its shot is the one being judged.
    s.ShotAtX = [&ball](float x) {
        ShotCrossing crossing;
        crossing.Position = ball.GetShotDestinationAtX(x, crossing.Time);
        return crossing;
    };
    return s;
}

GoalkeeperSaveData MatchUtils::CalculateSaveData(const MPGoalkeeper& goalkeeper, const IMatchBall& ball,
                                                 const MPSoccerPlayer& shooter, const ShotData& shot) {
    return CalculateSaveData(MakeSaveSituation(goalkeeper, ball, shooter), shot);
}

void MatchUtils::PerformShot(MPSoccerPlayer& shooter, const ShotData& shot, AssignableShots& shotType) {
    IMatchBall* ball = IMatchBall::Current();
    if (ball == nullptr)
        return;
    // The ball gets its shot before the save is decided, because the decision reads the recorded
    // shot back through ShotAtX.
    ball->StartShot(shot, shotType);
    MPGoalkeeper* goalkeeper = OpposingGoalkeeper(shooter);
    if (goalkeeper == nullptr)
        return;  // nobody to save it: the shot flies to its end
    const GoalkeeperSaveData save = CalculateSaveData(*goalkeeper, *ball, shooter, shot);
    // Ball and goalkeeper are handed the same decision, so the outcome and the dive come from one
    // calculation.
    ball->MarkShotForSave(*goalkeeper, save);
    goalkeeper->PerformDive(save);
}

void MatchUtils::NotifyShotTaken(const ShotData& shot) {
    // The mode is reached through the shooter's runner, so a shot without a player, or with one
    // that is not a network behaviour, notifies nobody.
    const auto* shooter = dynamic_cast<const NetworkBehaviour*>(shot.Player);
    MPGameMode* mode = shooter != nullptr ? MPGameMode::Of(shooter->Runner()) : nullptr;
    // The second argument is true for every quality except Miss.
    if (mode != nullptr && mode->GameplayServerEvents() != nullptr)
        mode->GameplayServerEvents()->NotifyShotTaken(shot, shot.ShotQuality != ShotTimingQuality::Miss);
}

void MatchUtils::NotifyGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer* scorer,
                                  bool isAccidentalGoal) {
    IMatchBall* ball = IMatchBall::Current();
    const auto* ballBehaviour =
        ball != nullptr ? dynamic_cast<const NetworkBehaviour*>(&ball->View()) : nullptr;
    const auto* scorerBehaviour = dynamic_cast<const NetworkBehaviour*>(scorer);
    // The scorer's runner comes first. The ball's serves when there is no scorer, so such a goal
    // can still reach the game mode.
    NetworkRunner* runner = scorerBehaviour != nullptr ? scorerBehaviour->Runner()
                            : ballBehaviour != nullptr ? ballBehaviour->Runner()
                                                       : nullptr;
    MPGameMode* mode = MPGameMode::Of(runner);
    if (mode == nullptr || mode->GameplayServerEvents() == nullptr || mode->Status() == nullptr)
        return;
    if (isAccidentalGoal && !mode->IsAccidentalScoringAllowed())
        return;
    // The server events book it only in play (the score, the phase, the statistics, the mode, the server's
    // match states, which tell both teams); the ball then stays in the net.
    const MatchScore before = mode->Status()->MatchScore();
    mode->GameplayServerEvents()->NotifyGoalScored(scoringSide, scorer);
    // A changed score is the sign that the goal was booked. If the server events ignored it, the
    // score compares equal and the ball is not told.
    if (!(mode->Status()->MatchScore() == before) && ball != nullptr)
        ball->OnGoalScored(scoringSide);
}

}  // namespace orvo
