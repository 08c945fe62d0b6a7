// Which actions a footballer may start and use, and the pass type, pass speed and slide reach that follow
// from its stats: pure rules over a few facts about the footballer, so every reader answers alike.
// The rules never look at cooldowns: the action states' own entry rules refuse a state still cooling down.
#pragma once
#include "match/core/shared/match_enums.h"
#include "match/footballers/shared/soccer_player_global_stats.h"

namespace orvo {

struct CapabilityFacts {
    bool openPlay = false;      // the match is Running or in the tutorial
    bool holdsBall = false;
    bool receiving = false;     // in ReceivingPass and the ball's pass is aimed at it
    bool active = true;
    bool inOwnHalf = false;
    bool passDestinationInOwnHalf = true;  // of the pass it receives
    bool hasAbility = false;
};

namespace SoccerPlayerCapabilities {

inline bool CanPass(const CapabilityFacts& f) { return f.active && (f.holdsBall || f.receiving); }
inline bool CanStartPassCharge(const CapabilityFacts& f) { return f.active && f.holdsBall; }
/// Shooting only outside the own half; a receiver may shoot first time at a pass arriving outside it.
inline bool CanShoot(const CapabilityFacts& f) {
    return f.openPlay && ((f.holdsBall && !f.inOwnHalf) || (!f.holdsBall && f.receiving && !f.passDestinationInOwnHalf));
}
inline bool CanStartShotCharge(const CapabilityFacts& f) { return f.openPlay && f.holdsBall && !f.inOwnHalf; }
inline bool CanClearBall(const CapabilityFacts& f) { return f.openPlay && f.holdsBall && f.inOwnHalf; }
inline bool CanSlideTackle(const CapabilityFacts& f) { return f.openPlay && !f.holdsBall && !f.receiving; }
inline bool CanSkill(const CapabilityFacts& f) { return f.openPlay && f.holdsBall; }
inline bool CanPerformAbility(const CapabilityFacts& f) { return f.openPlay && f.hasAbility; }

/// May the input action start now; false for None and unknown actions.
bool CanStartAction(InputActionName action, const CapabilityFacts& facts);
/// May the held input action be used now.
bool CanUseAction(InputActionName action, const CapabilityFacts& facts);

/// Lob from TotalPassChargeTime + LobPassActivationTime held, Charged past ChargedPassChargeTime -
/// PassBufferTime, Normal below.
PassType GetPassType(float heldSeconds, const SoccerPlayerGlobalStats& stats);
/// The pass stat places the speed in the type's range; a missed pass always uses the missed range; a lob's
/// stick length scales it between LobPassSpeedMin and the stat's top speed.
float CalculatePassSpeed(PassType type, bool isMissedPass, float magnitude, float passStat,
                         const SoccerPlayerGlobalStats& stats);
float CalculateSlideTackleDuration(float defenceStat, const SoccerPlayerGlobalStats& stats);
/// The distance a slide covers: its duration times its speed.
float MaxTackleDistance(float defenceStat, const SoccerPlayerGlobalStats& stats);

}  // namespace SoccerPlayerCapabilities

}  // namespace orvo
