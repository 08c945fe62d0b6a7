#include "match/ai_wiring/computer_controllers.h"

#include "engine/core/clock.h"
#include "match/ai_wiring/computer_match.h"

namespace orvo::ai {

ORVO_REGISTER(AIDirectSoccerPlayerController) {}
ORVO_REGISTER(AIDirectGoalkeeperController) {}

namespace {

std::int64_t CurrentFrame() {
    return Clock::Main().FrameCount();
}

}  // namespace

void AIDirectSoccerPlayerController::Initialize(orvo::ITeamController& teamController) {
    DirectSoccerPlayerController::Initialize(teamController);
    auto* team = dynamic_cast<orvo::TeamController*>(&teamController);
    if (_match == nullptr || _difficulty == nullptr || team == nullptr) {
        throw std::logic_error("The computer's outfield controller is initialised before the computer match configured it.");
    }
    _computer = std::make_unique<AIUserSoccerPlayerController>(*_difficulty);
    TeamSide side = team->Team() != nullptr ? team->Team()->TeamSide() : TeamSide::Home;
    _computer->Initialize(_match->ViewOf(*team), _match->Context(), _match->TeamDataOf(side));
}

void AIDirectSoccerPlayerController::PopulateTeamInputData(TeamInputData& inputData) {
    if (_computer)
        _computer->PopulateTeamInputData(inputData);
}

void AIDirectSoccerPlayerController::Update() {
    if (_computer && _updatedFrame != CurrentFrame()) {
        _updatedFrame = CurrentFrame();
        if (_match != nullptr)
            _match->Frame();
        _computer->Update();
    }
}

void AIDirectSoccerPlayerController::LateStep() {
    // Without a scene nobody calls Update: the late step runs it first, once a frame.
    Update();
    if (_computer)
        _computer->LateUpdate();
}

void AIDirectSoccerPlayerController::OnMatchComplete() {
    DirectSoccerPlayerController::OnMatchComplete();
}

void AIDirectSoccerPlayerController::OnDestroy() {
    _computer.reset();
    DirectSoccerPlayerController::OnDestroy();
}

void AIDirectGoalkeeperController::Initialize(orvo::ITeamController& teamController) {
    DirectGoalkeeperController::Initialize(teamController);
    auto* team = dynamic_cast<orvo::TeamController*>(&teamController);
    if (_match == nullptr || team == nullptr) {
        throw std::logic_error("The computer's goalkeeper controller is initialised before the computer match configured it.");
    }
    _computer = std::make_unique<AIUserGoalkeepeerController>();
    _computer->Initialize(_match->ViewOf(*team), _match->Context());
}

void AIDirectGoalkeeperController::PopulateTeamInputData(TeamInputData& inputData) {
    if (_computer)
        _computer->PopulateTeamInputData(inputData);
}

void AIDirectGoalkeeperController::Update() {
    if (_computer && _updatedFrame != CurrentFrame()) {
        _updatedFrame = CurrentFrame();
        if (_match != nullptr)
            _match->Frame();
        _computer->Update();
    }
}

void AIDirectGoalkeeperController::LateStep() {
    Update();
    if (_computer)
        _computer->LateUpdate();
}

void AIDirectGoalkeeperController::OnMatchComplete() {
    DirectGoalkeeperController::OnMatchComplete();
}

void AIDirectGoalkeeperController::OnDestroy() {
    _computer.reset();
    DirectGoalkeeperController::OnDestroy();
}

}  // namespace orvo::ai
