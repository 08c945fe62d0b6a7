/*
 * Creates the computer behind each direct controller when the team controller initialises it, and
 * steps that computer at most once a frame. Initialisation runs the base class first, then checks
 * the configuration, then hands the new computer the match's view and context. The step can be
 * reached twice in a frame, so a frame stamp decides which call does the work.
 */
#include "match/ai_wiring/computer_controllers.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "match/ai_wiring/computer_match.h"

namespace orvo::ai {

ORVO_REGISTER(AIDirectSoccerPlayerController) {}
ORVO_REGISTER(AIDirectGoalkeeperController) {}

template <typename Computer>
void ComputerFrameStep<Computer>::Update() {
    // With no computer the call returns before the stamp, so a computer made later in the same
    // frame can still be stepped in it.
    std::int64_t frame = Clock::Main().FrameCount();
    if (!computer || updatedFrame == frame)
        return;
    updatedFrame = frame;
    // The heat map and graphs advance before the computer reads them.
    if (match != nullptr)
        match->Frame();
    computer->Update();
}

template struct ComputerFrameStep<AIUserSoccerPlayerController>;
template struct ComputerFrameStep<AIUserGoalkeepeerController>;

namespace {

// An unconfigured controller and a foreign team controller type both end in the same exception.
orvo::TeamController& ConfiguredTeam(orvo::ITeamController& teamController, bool configured, const char* who) {
    auto* team = dynamic_cast<orvo::TeamController*>(&teamController);
    if (!configured || team == nullptr)
        throw std::logic_error(fmt::format("The computer's {} controller is initialised before the computer match "
                                           "configured it, or by another team controller.",
                                           who));
    return *team;
}

}  // namespace

void AIDirectSoccerPlayerController::Initialize(orvo::ITeamController& teamController) {
    DirectSoccerPlayerController::Initialize(teamController);
    orvo::TeamController& team =
        ConfiguredTeam(teamController, _step.match != nullptr && _difficulty != nullptr, "outfield");
    _step.computer = std::make_unique<AIUserSoccerPlayerController>(*_difficulty);
    _step.match->FollowGameMode();
    // A controller without a team takes the home side's settings.
    TeamSide side = team.Team() != nullptr ? team.Team()->TeamSide() : TeamSide::Home;
    _step.computer->Initialize(_step.match->ViewOf(team), _step.match->Context(), _step.match->TeamDataOf(side));
}

void AIDirectSoccerPlayerController::OnDestroy() {
    _step.computer.reset();
    DirectSoccerPlayerController::OnDestroy();
}

void AIDirectGoalkeeperController::Initialize(orvo::ITeamController& teamController) {
    DirectGoalkeeperController::Initialize(teamController);
    orvo::TeamController& team = ConfiguredTeam(teamController, _step.match != nullptr, "goalkeeper");
    _step.computer = std::make_unique<AIUserGoalkeepeerController>();
    _step.computer->Initialize(_step.match->ViewOf(team), _step.match->Context());
}

void AIDirectGoalkeeperController::OnDestroy() {
    _step.computer.reset();
    DirectGoalkeeperController::OnDestroy();
}

}  // namespace orvo::ai
