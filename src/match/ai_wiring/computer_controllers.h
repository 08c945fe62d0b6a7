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
class TeamControllerView;

class AIDirectSoccerPlayerController : public DirectSoccerPlayerController {
public:
    /// `match` and `difficulty` must outlive this controller's match (ReleaseMatch).
    void Configure(ComputerMatch& match, AIUserDifficulty& difficulty) {
        _match = &match;
        _difficulty = &difficulty;
    }
    void Initialize(orvo::ITeamController& teamController) override;
    void PopulateTeamInputData(TeamInputData& inputData) override;
    void LateStep() override;
    void OnMatchComplete() override;
    AIUserSoccerPlayerController* Computer() const { return _computer.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Step();
    ComputerMatch* _match = nullptr;
    AIUserDifficulty* _difficulty = nullptr;
    std::unique_ptr<AIUserSoccerPlayerController> _computer;
    std::int64_t _updatedFrame = -1;

    ORVO_TYPE(AIDirectSoccerPlayerController, DirectSoccerPlayerController);
};

class AIDirectGoalkeeperController : public DirectGoalkeeperController {
public:
    void Configure(ComputerMatch& match) { _match = &match; }
    void Initialize(orvo::ITeamController& teamController) override;
    void PopulateTeamInputData(TeamInputData& inputData) override;
    void LateStep() override;
    void OnMatchComplete() override;
    AIUserGoalkeepeerController* Computer() const { return _computer.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Step();
    ComputerMatch* _match = nullptr;
    std::unique_ptr<AIUserGoalkeepeerController> _computer;
    std::int64_t _updatedFrame = -1;

    ORVO_TYPE(AIDirectGoalkeeperController, DirectGoalkeeperController);
};

}  // namespace orvo::ai
