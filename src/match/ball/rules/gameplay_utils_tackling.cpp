/*
 * Sorts a tackle by the sides, stun state and possession of the two footballers, then decides from
 * fixed rules whether it succeeds and whether it wins the ball. CalculateTacklePerformedData ties
 * the steps together: the interaction comes first because both later answers depend on it. Nothing
 * is stored between calls and neither footballer is changed; applying the result is up to the
 * caller.
 */
#include "match/ball/rules/gameplay_utils_tackling.h"

namespace orvo {

TackleInteraction GameplayUtilsTackling::DetermineTackleInteraction(const IReadOnlySoccerPlayer& receiver,
                                                                    const IReadOnlyBasePlayer& tackler) {
    bool same = receiver.TeamSide() == tackler.TeamSide();
    // Stun is tested before possession, so a stunned footballer on the ball still counts as
    // stunned. Both stunned kinds then fail the success and the ball rules below.
    if (receiver.GetCurrentActionStateKey() == ActionStateKey::Stunned)
        return same ? TackleInteraction::StunnedFriendly : TackleInteraction::StunnedOpposition;
    bool hasBall = receiver.HasPossession();
    if (same)
        return hasBall ? TackleInteraction::FriendlyOnBall : TackleInteraction::FriendlyOffBall;
    return hasBall ? TackleInteraction::OppositionOnBall : TackleInteraction::OppositionOffBall;
}

bool GameplayUtilsTackling::DetermineTackleSuccess(TackleType type, TackleInteraction interaction) {
    bool physical = type == TackleType::Slide || type == TackleType::Punch || type == TackleType::BruteCharge;
    // SplashSlide counts here but not against an opponent on the ball, where it only wins the
    // ball.
    if (interaction == TackleInteraction::OppositionOffBall)
        return physical || type == TackleType::SplashSlide;
    if (interaction == TackleInteraction::OppositionOnBall)
        return physical;
    // Friendly and stunned interactions end here, as would a newly added one until it gets its own
    // case.
    return false;
}

bool GameplayUtilsTackling::DetermineTackleWinBall(TackleType type, TackleInteraction interaction) {
    // Independent of success: a SplashSlide on an opponent with the ball gives IsSuccess false and
    // WinBall true.
    if (interaction != TackleInteraction::OppositionOnBall)
        return false;
    return type == TackleType::Slide || type == TackleType::SplashSlide || type == TackleType::Punch ||
           type == TackleType::BruteCharge;
}

bool TargetAcceptsTackle(const IReadOnlySoccerPlayer& target, TackleType type) {
    if (type == TackleType::Punch)
        return true;
    ActionStateKey state = target.GetCurrentActionStateKey();
    return state != ActionStateKey::Skill && state != ActionStateKey::BruteCharge;
}

TacklePerformedData GameplayUtilsTackling::CalculateTacklePerformedData(const IReadOnlyBasePlayer& tackler,
                                                                        const IReadOnlySoccerPlayer& target,
                                                                        const TackleStunData& stun) const {
    TacklePerformedData data;
    // Borrowed pointers: the record must not be kept longer than the two footballers exist.
    data.Tackler = &tackler;
    data.Target = &target;
    data.TackleType = stun.TackleType;
    data.InteractionType = DetermineTackleInteraction(target, tackler);
    data.IsSuccess = DetermineTackleSuccess(stun.TackleType, data.InteractionType) &&
                     TargetAcceptsTackle(target, stun.TackleType);
    data.WinBall = DetermineTackleWinBall(stun.TackleType, data.InteractionType);
    return data;
}

}  // namespace orvo
