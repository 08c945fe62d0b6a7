/*
 * Steers the controlled footballer straight at the ball on the ground plane, writing one player
 * input per call and nothing when no footballer is controlled.
 */
#include "match/control/team/computer_stand_in.h"

#include "match/control/shared/client_match_systems.h"

namespace orvo {

ORVO_REGISTER(ChaseBallSoccerPlayerController) {}
ORVO_REGISTER(IdleGoalkeeperController) {}

void ChaseBallSoccerPlayerController::PopulateTeamInputData(TeamInputData& inputData) {
    if (_controlledPlayer == nullptr)
        return;
    PlayerInputData input{};
    input.Flags = static_cast<std::uint32_t>(PlayerInputFlags::IsSelected);
    IClientPlayingFieldLocator* locator = client::MatchSystems::PlayingFieldLocator();
    const IReadOnlySoccerBall* ball = locator != nullptr ? locator->GetSoccerBall() : nullptr;
    // With possession or without a ball, the input still goes out as selected but standing still.
    if (ball != nullptr && !_controlledPlayer->HasPossession()) {
        glm::vec3 to = ball->Position() - _controlledPlayer->Position();
        glm::vec2 flat(to.x, to.z);
        float length = glm::length(flat);
        // Stopping within 0.2 avoids jitter on top of the ball. An offset of (3, 4) gives
        // direction (0.6, 0.8) at magnitude 1; at distance 0.5 the magnitude is 0.5.
        if (length > 0.2f) {
            input.MovementDirection = flat / length;
            input.MovementMagnitude = std::min(1.0f, length);
        }
    }
    inputData.TrySetPlayerInputData(_controlledPlayer->PlayerIndex(), input);
}

}  // namespace orvo
