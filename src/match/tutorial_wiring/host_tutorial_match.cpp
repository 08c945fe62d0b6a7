/*
 * Carries out the tutorial steps' requests on the running match, turning footballer ids, markers
 * and flags into calls on the teams, ball, controllers and presentation. The team, player, ball
 * and controller lookups run afresh on each call and give null when something is absent; the
 * methods built on them then do nothing or return a fallback. HostTutorialOpponent drives one
 * controller in the same way and asks the match for the positions and player objects it needs.
 */
#include "match/tutorial_wiring/host_tutorial_match.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scheduler.h"
#include "engine/net/network_runner.h"
#include "engine/scene/scene_object.h"
#include "match/ai/opponent/ai_user_controller.h"
#include "match/ai_wiring/computer_controllers.h"
#include "match/client/local_client_manager.h"
#include "match/control/shared/client_match_systems.h"
#include "match/control/team/team_controller.h"
#include "match/core/match/ftue_game_mode.h"
#include "match/core/match/soccer_ball.h"
#include "match/core/match/team.h"
#include "match/footballers/player/soccer_player.h"
#include "match/presentation/view/match_presentation_hub.h"

namespace orvo::ftue {

LocalClientManager* HostTutorialMatch::Client() {
    // Gives null both when there is no local client and when it is of another type, so callers
    // need just one check.
    return dynamic_cast<LocalClientManager*>(ClientMatchSystems::LocalClient);
}

FootballerId HostTutorialMatch::IdOf(const IReadOnlyBasePlayer* player) {
    if (player == nullptr)
        return FootballerId::None();
    // Goalkeepers are recognised before the index is read, because their id uses -1 rather than a
    // player index. Player does the reverse lookup.
    if (player->AsGoalKeeper() != nullptr)
        return FootballerId::Goalkeeper(player->TeamSide());
    return {player->TeamSide(), player->PlayerIndex()};
}

NetworkRunner* HostTutorialMatch::Runner() const {
    return _mode.Runner();
}

MPTeam* HostTutorialMatch::Team(TeamSide side) const {
    TeamManager* teams = _mode.Teams();
    // The side is checked first so that TeamSide::None, as in FootballerId::None(), never reaches
    // the team manager.
    return teams != nullptr && (side == TeamSide::Home || side == TeamSide::Away) ? teams->Team(side) : nullptr;
}

MPSoccerBall* HostTutorialMatch::Ball() const {
    return MPSoccerBall::Of(Runner());
}

MPBasePlayer* HostTutorialMatch::Player(FootballerId player) const {
    MPTeam* team = Team(player.Side);
    if (team == nullptr)
        return nullptr;
    // A negative index selects the goalkeeper: {Away, -1} gives the away side's goalkeeper object,
    // {Home, 2} the home footballer object for index 2.
    NetworkObject* object = player.IsGoalkeeper() ? team->GoalkeeperObject() : team->FootballerObject(player.Index);
    return object != nullptr ? object->GetBehaviour<MPBasePlayer>() : nullptr;
}

TeamController* HostTutorialMatch::TeamControllerOf(TeamSide side) const {
    LocalClientManager* client = Client();
    if (client == nullptr)
        return nullptr;
    for (TeamController* controller : client->TeamControllers())
        if (controller != nullptr && controller->Side() == side)
            return controller;
    return nullptr;
}

ai::AIUserSoccerPlayerController* HostTutorialMatch::OpponentComputer() const {
    TeamController* away = TeamControllerOf(TeamSide::Away);
    // The computer opponent is looked for only on the away side, behind its outfield controller; a
    // controller of another type yields null.
    auto* direct = away != nullptr ? dynamic_cast<ai::AIDirectSoccerPlayerController*>(away->OutfieldController())
                                   : nullptr;
    return direct != nullptr ? direct->Computer() : nullptr;
}

int HostTutorialMatch::OutfieldCount(TeamSide side) const {
    MPTeam* team = Team(side);
    return team != nullptr ? team->PlayerCount() : 0;
}

void HostTutorialMatch::SetActive(FootballerId player, bool active) {
    if (MPBasePlayer* found = Player(player))
        found->GetSceneObject().SetActive(active);
}

bool HostTutorialMatch::IsActive(FootballerId player) const {
    MPBasePlayer* found = Player(player);
    return found != nullptr && found->GetSceneObject().IsActiveInHierarchy();
}

void HostTutorialMatch::Place(FootballerId player, const Marker& marker) {
    MPBasePlayer* found = Player(player);
    if (found == nullptr)
        return;
    // Yaw turns the +Z forward axis about the up axis, so a yaw of 90 faces +X.
    const glm::quat rotation = glm::angleAxis(glm::radians(marker.Yaw), glm::vec3(0, 1, 0));
    found->GetTransform().SetPositionAndRotation(marker.Position, rotation);
    // The movement turns towards where it last aimed: it aims where the footballer now faces.
    if (auto* footballer = dynamic_cast<MPSoccerPlayer*>(found))
        footballer->StopMoving();
}

glm::vec3 HostTutorialMatch::Position(FootballerId player) const {
    MPBasePlayer* found = Player(player);
    return found != nullptr ? found->Position() : glm::vec3(0);
}

Marker HostTutorialMatch::GoalkeeperSpawn(TeamSide side) const {
    MPTeam* team = Team(side);
    if (team == nullptr)
        return {};
    const PlayerSpawnPoint& point = team->GoalKeeperSpawnPoint();
    // The inverse of the rotation in Place: a forward of (1, 0, 0) gives atan2(1, 0), a yaw of 90.
    // Only the heading survives, as a Marker cannot hold a tilt.
    const glm::vec3 forward = point.Rotation * glm::vec3(0, 0, 1);
    return {point.Position, glm::degrees(std::atan2(forward.x, forward.z))};
}

void HostTutorialMatch::TakePossession(FootballerId player) {
    MPBasePlayer* found = Player(player);
    MPSoccerBall* ball = Ball();
    if (found == nullptr || ball == nullptr)
        return;
    // A footballer who already has the ball keeps it as it is, without the ball being moved.
    if (found->HasPossession())
        return;
    // The ball is brought over before it is taken, so possession starts with both at the same spot
    // however far away the ball lay.
    ball->SetPosition(found->Position());
    found->TakePossession(*ball);
}

void HostTutorialMatch::ResetPlayer(FootballerId player) {
    MPBasePlayer* found = Player(player);
    if (found == nullptr)
        return;
    // The reset comes first so that the goalkeeper's placement below has the last word on its
    // position.
    found->ResetPlayer();
    // A goalkeeper goes back to its side's goalkeeper spot, wherever the match first made it.
    if (player.IsGoalkeeper())
        Place(player, GoalkeeperSpawn(player.Side));
}

FootballerId HostTutorialMatch::BallOwner() const {
    MPSoccerBall* ball = Ball();
    // A ball with no owner gives None as well, since IdOf accepts null.
    return ball != nullptr ? IdOf(ball->Owner()) : FootballerId::None();
}

glm::vec3 HostTutorialMatch::BallPosition() const {
    MPSoccerBall* ball = Ball();
    return ball != nullptr ? ball->Position() : glm::vec3(0);
}

FTUEBallState HostTutorialMatch::BallState() const {
    MPSoccerBall* ball = Ball();
    if (ball == nullptr)
        return FTUEBallState::Idle;
    switch (ball->GetState()) {
        case orvo::BallState::Possessed:
            return FTUEBallState::Owned;
        case orvo::BallState::Pass:
        case orvo::BallState::ThroughBall:
        case orvo::BallState::MagnetPass:
            return FTUEBallState::Pass;
        case orvo::BallState::Shot:
        // A goal still counts as a shot, so a caller polling the state doesn't see it drop to Idle
        // when the ball goes in.
        case orvo::BallState::Goal:
            return FTUEBallState::Shot;
        // Ball states not listed above read as Idle, the same answer as for no ball.
        default:
            return FTUEBallState::Idle;
    }
}

void HostTutorialMatch::ReleaseBall() {
    if (MPSoccerBall* ball = Ball())
        ball->SetOwner(nullptr, orvo::BallState::Idle);
}

void HostTutorialMatch::SetControlledPlayer(TeamSide side, FootballerId player) {
    TeamController* controller = TeamControllerOf(side);
    MPBasePlayer* found = Player(player);
    if (controller != nullptr && found != nullptr)
        controller->TrySetControlledPlayer(found);
}

bool HostTutorialMatch::CanControlledPlayerShoot() const {
    TeamController* controller = TeamControllerOf(TeamSide::Home);
    const IReadOnlyBasePlayer* controlled = controller != nullptr ? controller->ControlledPlayer() : nullptr;
    // A controlled player that is not a soccer player gives null here and so counts as unable to
    // shoot.
    const IReadOnlySoccerPlayer* footballer = controlled != nullptr ? controlled->AsSoccerPlayer() : nullptr;
    return footballer != nullptr && footballer->CanShoot();
}

bool HostTutorialMatch::IsInSkillMove(FootballerId player) const {
    MPBasePlayer* found = Player(player);
    return found != nullptr && found->GetCurrentActionStateKey() == ActionStateKey::Skill;
}

bool HostTutorialMatch::IsTackling(FootballerId player) const {
    MPBasePlayer* found = Player(player);
    return found != nullptr && found->GetCurrentActionStateKey() == ActionStateKey::Tackle;
}

void HostTutorialMatch::ResumeTutorialState() {
    if (MatchStatus* status = _mode.Status())
        status->SetState(MatchStateName::FTUE);
}

void HostTutorialMatch::SetScore(int home, int away) {
    _mode.SetFinalScore(home, away);
}

UIGameplay* HostTutorialMatch::Hud() const {
    LocalClientManager* client = Client();
    // Casting the address rather than the reference makes another kind of presentation give null
    // instead of throwing.
    auto* hub = client != nullptr ? dynamic_cast<MatchPresentationHub*>(&client->Presentation()) : nullptr;
    UIGameplay* hud = hub != nullptr ? hub->_uiGameplay.Get() : nullptr;
    // An inactive HUD counts as none, which sends PlayGoalAnnouncement to its timed fallback
    // instead of starting a routine on it.
    return hud != nullptr && hud->IsActiveAndEnabled() ? hud : nullptr;
}

void HostTutorialMatch::SetCrowd(bool present) {
    // Recorded before the client is looked up, so the requested value is kept even when there is
    // no client to act on it.
    _crowd = present;
    if (LocalClientManager* client = Client())
        present ? client->SpawnCrowd() : client->DespawnCrowd();
}

void HostTutorialMatch::SetCrowdAudioEnabled(bool enabled) {
    if (LocalClientManager* client = Client())
        client->SetCrowdAudioEnabled(enabled);
}

void HostTutorialMatch::SetPostMatchCamera(bool on) {
    // As with the crowd, the request is stored whether or not a client is there to apply it.
    _postMatchCamera = on;
    if (LocalClientManager* client = Client())
        client->Presentation().SetTutorialExitCamera(on);
}

void HostTutorialMatch::PlayGoalAnnouncement(bool, bool transitionScreen, std::function<void()> done) {
    // The HUD's own announcement: the home board with no scores, then the transition; the step goes on when
    // it ends. It runs on the HUD's object, so a HUD that goes with its match takes it along.
    if (UIGameplay* hud = Hud()) {
        // The lambda captures nothing on purpose. It is a temporary that is gone after this
        // statement while its coroutine lives on; parameters are kept in the coroutine frame, but
        // captures would dangle.
        hud->StartRoutine([](UIGameplay& hud, bool transition, std::function<void()> done) -> Task<> {
            co_await hud.PlayGoalAnnouncementRoutine(0, 0, TeamSide::Home, true, false, transition);
            if (done)
                done();
        }(*hud, transitionScreen, std::move(done)));
        // Without this return the fallback would start a second routine with a callback that has
        // already been moved from.
        return;
    }
    // A match shown without its HUD keeps the announcement's own length: the board, then the transition.
    _announcements.Start([](double seconds, std::function<void()> done) -> Task<> {
        // The callback comes only after the wait, so the step resumes at the same point as with a
        // HUD; without a transition screen only the board's seconds are waited.
        co_await Scheduler::Seconds(seconds);
        if (done)
            done();
    }(UIGameplay::kGoalBoardSeconds + (transitionScreen ? UIGameplay::kTransitionSeconds : 0.0), std::move(done)));
}

void HostTutorialMatch::SetInputPauseFlags(InputPauseFlag home, InputPauseFlag away) {
    _mode.SetInputPauseFlags(TeamSide::Home, home);
    _mode.SetInputPauseFlags(TeamSide::Away, away);
}

void HostTutorialMatch::InitAIUserController() {
    // Puts the computer in its override state; without an away computer opponent the call has no
    // effect.
    if (ai::AIUserSoccerPlayerController* computer = OpponentComputer())
        computer->SetState(ai::LocalAIUserStates::GameModeOverride);
}

// ---- the opponent ----

FootballerId HostTutorialOpponent::ControlledPlayer() const {
    return _controller != nullptr ? HostTutorialMatch::IdOf(_controller->ControlledPlayer()) : FootballerId::None();
}

void HostTutorialOpponent::UpdateMovementValues(glm::vec3 vector, float multiplier) {
    if (_controller != nullptr)
        _controller->UpdateMovementValues(ai::MovementData(vector, multiplier));
}

void HostTutorialOpponent::MoveTowards(glm::vec3 target) {
    // With no controlled player this is the origin, which does no harm because
    // UpdateMovementValues ignores the call when there is no controller.
    const glm::vec3 from = _match.Position(ControlledPlayer());
    // Movement input is two-dimensional: the pitch's X and Z go into x and y, and height is
    // dropped so it can't affect the distance.
    glm::vec3 to(target.x - from.x, target.z - from.z, 0);
    const float length = glm::length(to);
    // Close enough counts as arrived. Stopping here keeps the footballer from jittering around the
    // target and keeps the division below away from a zero length.
    if (length < 0.05f) {
        UpdateMovementValues(glm::vec3(0), 0);
        return;
    }
    // Normalised so that distance does not change speed: from (1, 0, 2) to (4, 0, 6) the offset is
    // (3, 4, 0), its length 5 and the direction (0.6, 0.8, 0).
    UpdateMovementValues(to / length, 1.0f);
}

void HostTutorialOpponent::StartTackleCharge() {
    if (_controller != nullptr)
        _controller->StartTackleCharge();
}

void HostTutorialOpponent::ExecuteTackle() {
    if (_controller != nullptr)
        _controller->ExecuteTackle();
}

void HostTutorialOpponent::StartShootCharge(glm::vec2 direction) {
    if (_controller != nullptr)
        _controller->StartShootCharge(direction);
}

void HostTutorialOpponent::ExecuteShoot(glm::vec2 direction) {
    if (_controller != nullptr)
        _controller->ExecuteShoot(direction);
}

void HostTutorialOpponent::ResetInput() {
    if (_controller != nullptr)
        _controller->ResetInput();
}

bool HostTutorialOpponent::IsInTackleBuildUp() const {
    // Going through the id turns the controller's player into the match's MPBasePlayer, whose
    // action state can be read. With no controller the id is None and the answer is false.
    MPBasePlayer* player = _match.Player(ControlledPlayer());
    return player != nullptr && player->GetCurrentActionStateKey() == ActionStateKey::TackleBuildUp;
}

bool HostTutorialOpponent::IsSlideTackleCoolingDown() const {
    MPBasePlayer* player = _match.Player(ControlledPlayer());
    const IReadOnlySoccerPlayer* footballer = player != nullptr ? player->AsSoccerPlayer() : nullptr;
    // A missing footballer reads as cooling down, so a caller waiting for the tackle to be ready
    // keeps waiting instead of trying one with nobody there.
    return footballer == nullptr || footballer->IsSlideTackleCoolingDown();
}

float HostTutorialOpponent::AwesomeShotMaxTiming() const {
    MPBasePlayer* player = _match.Player(ControlledPlayer());
    const IReadOnlySoccerPlayer* footballer = player != nullptr ? player->AsSoccerPlayer() : nullptr;
    // Zero stands for no footballer, so callers should not take it as a real timing.
    return footballer != nullptr ? footballer->GetAwesomeShotMaxTiming() : 0.0f;
}

bool HostTutorialOpponent::IsSkillInCooldown(FootballerId player) const {
    MPBasePlayer* found = _match.Player(player);
    const IReadOnlySoccerPlayer* footballer = found != nullptr ? found->AsSoccerPlayer() : nullptr;
    // Answers for whichever footballer is passed, not just the controlled one, and again treats a
    // missing one or a non-soccer player as not ready.
    return footballer == nullptr || footballer->IsSkillInCooldown();
}

}  // namespace orvo::ftue
