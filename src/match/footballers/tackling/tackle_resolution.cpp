// The resolution of a tackle, shared by the slide, the brute charge and the goalkeeper.
#include "engine/net/network_runner.h"
#include "match/ball/rules/gameplay_utils_tackling.h"
#include "match/core/match/game_mode.h"
#include "match/core/match/gameplay_server_events.h"
#include "match/footballers/passing/ball_play_rules.h"
#include "match/footballers/player/base_player.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

// The rules object decides the outcome and this method only applies it: a success deals with the
// ball and stuns the target, a failure tells the target which tackle he avoided.
void MPBasePlayer::PerformTackle(MPSoccerPlayer& target, const TackleStunData& tackleStunData) {
    const IGameplayUtilsTackling* rules = BallPlayRules::Tackling;
    if (rules == nullptr)
        return;  // outside a match nothing decides a tackle
    const TacklePerformedData data = rules->CalculateTacklePerformedData(*this, target, tackleStunData);
    if (data.IsSuccess) {
        // Read once before anything changes, so the win and the knock-loose below act on the same
        // ball; null means the target holds none.
        IPossessableBall* ball = target.HeldBall();
        // Without a held ball even a winning result takes the other branch, where the success is
        // reported with null and nothing is released.
        if (data.WinBall && ball != nullptr) {
            OnSuccessfulTackle(ball, tackleStunData);
        } else {
            OnSuccessfulTackle(nullptr, tackleStunData);
            if (ball != nullptr)
                ball->SetOwner(nullptr, BallState::Idle);  // knocked loose
        }
        target.ReceiveStun(tackleStunData);
    } else {
        target.AvoidTackle(tackleStunData.TackleType, data.InteractionType);
    }
    // Reached for successful and avoided tackles alike, after their effects are applied.
    if (MPGameMode* mode = MPGameMode::Of(Runner());
        mode != nullptr && mode->GameplayServerEvents() != nullptr)
        mode->GameplayServerEvents()->NotifyTacklePerformed(data);
}

}  // namespace orvo
