// The computer team's direct controllers until the computer opponent's own exist: the controlled
// footballer runs for the ball and the goalkeeper holds its ground. Neither takes an action.
#pragma once
#include "match/control/team/direct_controllers.h"

namespace orvo {

class ChaseBallSoccerPlayerController : public DirectSoccerPlayerController {
public:
    void PopulateTeamInputData(TeamInputData& inputData) override;

    ORVO_TYPE(ChaseBallSoccerPlayerController, DirectSoccerPlayerController);
};

class IdleGoalkeeperController : public DirectGoalkeeperController {
public:
    void PopulateTeamInputData(TeamInputData&) override {}

    ORVO_TYPE(IdleGoalkeeperController, DirectGoalkeeperController);
};

}  // namespace orvo
