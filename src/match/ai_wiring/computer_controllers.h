// The computer side's direct controllers: team control's bases with the computer opponent's outfield and
// goalkeeper controllers inside. Each is configured by the ComputerMatch before the team controller
// initialises it; its late per-frame step runs the match's AI frame, then the computer's own update and late
// update (whose switching stands in for the base's automatic switch).
#pragma once
#include <memory>

#include "match/ai/opponent/ai_goalkeeper_controller.h"
#include "match/ai/opponent/ai_user_controller.h"
#include "match/control/team/direct_controllers.h"

namespace orvo::ai {

class ComputerMatch;

/// One computer controller driven once a frame: by the scene's Update when the team controller's object is
/// in a scene, else by the late step, which runs the update first.
template <typename Computer>
struct ComputerFrameStep {
    ComputerMatch* match = nullptr;
    std::unique_ptr<Computer> computer;
    std::int64_t updatedFrame = -1;

    void Update();
    void LateStep() {
        Update();
        if (computer)
            computer->LateUpdate();
    }
    void Populate(TeamInputData& inputData) {
        if (computer)
            computer->PopulateTeamInputData(inputData);
    }
    void Release() {
        computer.reset();
        match = nullptr;
    }
};

class AIDirectSoccerPlayerController : public DirectSoccerPlayerController {
public:
    /// `match` and `difficulty` must outlive this controller's match (ReleaseMatch).
    void Configure(ComputerMatch& match, AIUserDifficulty& difficulty) {
        _step.match = &match;
        _difficulty = &difficulty;
    }
    void Initialize(orvo::ITeamController& teamController) override;
    void PopulateTeamInputData(TeamInputData& inputData) override { _step.Populate(inputData); }
    void LateStep() override { _step.LateStep(); }
    AIUserSoccerPlayerController* Computer() const { return _step.computer.get(); }
    /// The computer match is going: the computer it made goes with it and this controller does nothing more.
    void ReleaseMatch() { _step.Release(); }

protected:
    void Update() override { _step.Update(); }
    void OnDestroy() override;

private:
    AIUserDifficulty* _difficulty = nullptr;
    ComputerFrameStep<AIUserSoccerPlayerController> _step;

    ORVO_TYPE(AIDirectSoccerPlayerController, DirectSoccerPlayerController);
};

class AIDirectGoalkeeperController : public DirectGoalkeeperController {
public:
    void Configure(ComputerMatch& match) { _step.match = &match; }
    void Initialize(orvo::ITeamController& teamController) override;
    void PopulateTeamInputData(TeamInputData& inputData) override { _step.Populate(inputData); }
    void LateStep() override { _step.LateStep(); }
    AIUserGoalkeepeerController* Computer() const { return _step.computer.get(); }
    void ReleaseMatch() { _step.Release(); }

protected:
    void Update() override { _step.Update(); }
    void OnDestroy() override;

private:
    ComputerFrameStep<AIUserGoalkeepeerController> _step;

    ORVO_TYPE(AIDirectGoalkeeperController, DirectGoalkeeperController);
};

}  // namespace orvo::ai
