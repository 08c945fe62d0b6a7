/*
 * Decides whether an input action may start or be used, and turns held time and stats into pass
 * type, pass speed and slide reach. Every function works from its arguments alone and keeps no
 * state, so calls need no order. The two switches differ on Pass and Shoot: starting needs the
 * ball, while use also admits a footballer about to receive it. The speed and slide functions
 * clamp the footballer's stat to 0..1 before interpolating between limits from the global stats.
 */
#include "match/footballers/player/soccer_player_capabilities.h"

#include <algorithm>

namespace orvo::SoccerPlayerCapabilities {
namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

bool CanStartAction(InputActionName action, const CapabilityFacts& facts) {
    switch (action) {
    case InputActionName::Tackle: return CanSlideTackle(facts);
    case InputActionName::Clear: return CanClearBall(facts);
    case InputActionName::Pass: return facts.active && facts.holdsBall;
    case InputActionName::Shoot: return CanStartShotCharge(facts);
    case InputActionName::Skill: return CanSkill(facts);
    case InputActionName::Ability: return CanPerformAbility(facts);
    default: return false;
    }
}

bool CanUseAction(InputActionName action, const CapabilityFacts& facts) {
    switch (action) {
    case InputActionName::Tackle: return CanSlideTackle(facts);
    case InputActionName::Clear: return CanClearBall(facts);
    case InputActionName::Pass: return CanPass(facts);
    case InputActionName::Shoot: return CanShoot(facts);
    case InputActionName::Skill: return CanSkill(facts);
    case InputActionName::Ability: return CanPerformAbility(facts);
    default: return false;
    }
}

PassType GetPassType(float heldSeconds, const SoccerPlayerGlobalStats& stats) {
    // Lob is tested first because a hold that long normally passes the Charged test too. With
    // charge times 1.0 and 0.5, a lob activation of 0.2 and a buffer of 0.1, 0.3 seconds gives
    // Normal, 0.8 Charged and 1.3 Lob.
    if (heldSeconds >= stats.TotalPassChargeTime + stats.LobPassActivationTime)
        return PassType::Lob;
    if (heldSeconds > stats.ChargedPassChargeTime - stats.PassBufferTime)
        return PassType::Charged;
    return PassType::Normal;
}

float CalculatePassSpeed(PassType type, bool isMissedPass, float magnitude, float passStat,
                         const SoccerPlayerGlobalStats& stats) {
    const float p = Clamp01(passStat);
    const float m = Clamp01(magnitude);
    // The missed range is the starting value, so it also serves a type that no case below handles.
    float low = stats.MissedPassSpeedMin, high = stats.MissedPassSpeedMax;
    if (!isMissedPass) {
        switch (type) {
        case PassType::Normal:
            low = stats.GroundPassSpeedMin;
            high = stats.GroundPassSpeedMax;
            break;
        case PassType::Charged:
            low = stats.ChargedPassSpeedMin;
            high = stats.ChargedPassSpeedMax;
            break;
        case PassType::Lob: {
            const float lowest = stats.LobPassSpeedMin;
            const float reach = lowest + (stats.LobPassSpeedMax - lowest) * Clamp01(stats.LobPassSpeedRangeAffected);
            const float top = reach + (stats.LobPassSpeedMax - reach) * p;
            // Equal ends make the final interpolation return this value, so the stat is not
            // applied twice. With limits 10 and 30, a share of 0.5, and stat and stick both 0.5,
            // reach is 20, top 25 and the speed 17.5.
            low = high = lowest + m * (top - lowest);
            break;
        }
        }
    }
    return low + p * (high - low);
}

float CalculateSlideTackleDuration(float defenceStat, const SoccerPlayerGlobalStats& stats) {
    return stats.SlideTackleMinDuration + (stats.SlideTackleMaxDuration - stats.SlideTackleMinDuration) * Clamp01(defenceStat);
}

float MaxTackleDistance(float defenceStat, const SoccerPlayerGlobalStats& stats) {
    // The stat raises both factors: with durations 0.4 to 0.8 and speeds 6 to 10, a stat of 0.5
    // gives 0.6 * 8 = 4.8.
    const float d = Clamp01(defenceStat);
    return CalculateSlideTackleDuration(d, stats) *
           (stats.SlideTackleMinSpeed + (stats.SlideTackleMaxSpeed - stats.SlideTackleMinSpeed) * d);
}

}  // namespace orvo::SoccerPlayerCapabilities
