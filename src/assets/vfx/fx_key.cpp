/*
 * Converts effect keys to names and back through one table, where a name's position is its key's
 * number. FXKeyName indexes the table, ParseFXKey searches it, and GoalExplosionKey adds a default
 * to that search. AllFXKeys is built from the numbers alone, so it relies on the keys running from
 * 0 to kFXKeyCount - 1 without gaps.
 */
#include "assets/vfx/fx_key.h"

#include <fmt/format.h>

namespace orvo {

namespace {
// The order is the mapping: SelectedPlayer stands for key 0, EmoteFatigue for 1, so a name must be
// added or moved together with its enumerator. Too many names fail to compile, but too few do not:
// the remaining places would be empty.
constexpr std::array<std::string_view, kFXKeyCount> kNames = {
    "SelectedPlayer",
    "EmoteFatigue",
    "ShotDamage_Weak",
    "ShotDamage_Medium",
    "ShotDamage_Strong",
    "ShotScored",
    "ShotVariation_Blue",
    "ShotVariation_Red",
    "ShotVariation_Purple",
    "ShotCharge",
    "GameplayShootCharged",
    "GameplayShootOvercharged",
    "GameplayShootInitial",
    "GoalExplosion",
    "GoalHome",
    "GoalAway",
    "GoalScore",
    "GoalExplosion_RayBomb",
    "GoalExplosion_ElectricBlast",
    "GoalExplosion_Dust",
    "GoalExplosion_Electric",
    "GoalExplosion_Explosion_01",
    "GoalExplosion_Explosion_02",
    "GoalExplosion_FireClouds",
    "GoalExplosion_Fireworks_01",
    "GoalExplosion_Fireworks_02",
    "GoalExplosion_Molotov",
    "GoalExplosion_Magic",
    "GoalExplosion_Heart",
    "GoalExplosion_Bomb_01",
    "GoalExplosion_RetroVibes_01",
    "GoalExplosion_BlackHole_01",
    "GoalExplosion_Nuke_01",
    "GoalExplosion_IceExplosion_01",
    "GoalExplosion_IceStorm_01",
    "GoalExplosion_WindVortex",
    "GoalExplosion_StarBlast",
    "GoalExplosion_GroundBreaker",
    "GoalExplosion_MagicalBurn",
    "GoalExplosion_EnergyBeam",
    "GoalExplosion_TechnoPulse",
    "SuperTacticUseable",
    "EarthquakeShockwave",
    "EarthquakeContact",
    "ActivateInvincidribble",
    "Invincidribble",
    "InvincidribbleBall",
    "JuicedExplode",
    "JuicedArea",
    "JuicedDrain",
    "ActivateVolleyShot",
    "MeteorShotBall",
    "MeteorShotAnimBall",
    "MeteorShotKick",
    "MeteorBallAnimBackground",
    "MeteorBallAnimBall",
    "BruteCharge_Glow",
    "BruteCharge_Activated",
    "SlideTackle_Sprint",
    "SlideTackle_SprintAway",
    "SlideTackle_Slide",
    "SlideTackle_SlideAway",
    "SlideTackle_Impact",
    "SlideTackle_ImpactAway",
    "SlideTackle_Dodge_Blue",
    "SlideTackle_Dodge_Red",
    "Throughball_EndPointGreenMarker",
    "Throughball_EndImpact",
    "Throughball_KickImpact",
    "Throughball_BallTrail",
    "Magnetizer_Main",
    "Magnetizer_Dissolve",
    "Magnetizer_BallTrail",
    "TornadoRoulette_Main",
    "TornadoRoulette_Indicator",
    "TornadoRoulette_Dissolve",
    "TornadoRoulette_BallTrail",
    "TornadoRoulette_GroundArea",
    "BallHitBarrier",
};
}  // namespace

const std::array<FXKey, kFXKeyCount>& AllFXKeys() {
    // Filled by the lambda on the first call and kept, so the returned reference stays valid
    // between calls.
    static const std::array<FXKey, kFXKeyCount> keys = [] {
        std::array<FXKey, kFXKeyCount> all{};
        for (int i = 0; i < kFXKeyCount; ++i)
            all[static_cast<std::size_t>(i)] = static_cast<FXKey>(i);
        return all;
    }();
    return keys;
}

std::string FXKeyName(FXKey key) {
    auto index = static_cast<std::int32_t>(key);
    // An enum can hold a number outside the table through a cast; -1 gives "FXKey(-1)", which
    // ParseFXKey does not read back.
    if (index < 0 || index >= kFXKeyCount)
        return fmt::format("FXKey({})", index);
    return std::string(kNames[static_cast<std::size_t>(index)]);
}

std::optional<FXKey> ParseFXKey(std::string_view name) {
    // The match is exact and case-sensitive: "GoalHome" is found at index 14, "goalhome" gives
    // nothing.
    for (int i = 0; i < kFXKeyCount; ++i) {
        if (kNames[static_cast<std::size_t>(i)] == name)
            return static_cast<FXKey>(i);
    }
    return std::nullopt;
}

FXKey GoalExplosionKey(std::string_view id) {
    // The whole table is searched, not just the goal explosions: "ShotCharge" gives its own key,
    // and only an id without a match becomes the dust effect.
    return ParseFXKey(id).value_or(FXKey::GoalExplosion_Dust);
}

}  // namespace orvo
