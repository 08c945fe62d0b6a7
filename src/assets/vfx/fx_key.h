// The key of every visual effect; each value's name is also the asset key of its effect template.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvo {

enum class FXKey : std::int32_t {
    SelectedPlayer = 0,
    EmoteFatigue = 1,
    ShotDamage_Weak = 2,
    ShotDamage_Medium = 3,
    ShotDamage_Strong = 4,
    ShotScored = 5,
    ShotVariation_Blue = 6,
    ShotVariation_Red = 7,
    ShotVariation_Purple = 8,
    ShotCharge = 9,
    GameplayShootCharged = 10,
    GameplayShootOvercharged = 11,
    GameplayShootInitial = 12,
    GoalExplosion = 13,
    GoalHome = 14,
    GoalAway = 15,
    GoalScore = 16,
    GoalExplosion_RayBomb = 17,
    GoalExplosion_ElectricBlast = 18,
    GoalExplosion_Dust = 19,
    GoalExplosion_Electric = 20,
    GoalExplosion_Explosion_01 = 21,
    GoalExplosion_Explosion_02 = 22,
    GoalExplosion_FireClouds = 23,
    GoalExplosion_Fireworks_01 = 24,
    GoalExplosion_Fireworks_02 = 25,
    GoalExplosion_Molotov = 26,
    GoalExplosion_Magic = 27,
    GoalExplosion_Heart = 28,
    GoalExplosion_Bomb_01 = 29,
    GoalExplosion_RetroVibes_01 = 30,
    GoalExplosion_BlackHole_01 = 31,
    GoalExplosion_Nuke_01 = 32,
    GoalExplosion_IceExplosion_01 = 33,
    GoalExplosion_IceStorm_01 = 34,
    GoalExplosion_WindVortex = 35,
    GoalExplosion_StarBlast = 36,
    GoalExplosion_GroundBreaker = 37,
    GoalExplosion_MagicalBurn = 38,
    GoalExplosion_EnergyBeam = 39,
    GoalExplosion_TechnoPulse = 40,
    SuperTacticUseable = 41,
    EarthquakeShockwave = 42,
    EarthquakeContact = 43,
    ActivateInvincidribble = 44,
    Invincidribble = 45,
    InvincidribbleBall = 46,
    JuicedExplode = 47,
    JuicedArea = 48,
    JuicedDrain = 49,
    ActivateVolleyShot = 50,
    MeteorShotBall = 51,
    MeteorShotAnimBall = 52,
    MeteorShotKick = 53,
    MeteorBallAnimBackground = 54,
    MeteorBallAnimBall = 55,
    BruteCharge_Glow = 56,
    BruteCharge_Activated = 57,
    SlideTackle_Sprint = 58,
    SlideTackle_SprintAway = 59,
    SlideTackle_Slide = 60,
    SlideTackle_SlideAway = 61,
    SlideTackle_Impact = 62,
    SlideTackle_ImpactAway = 63,
    SlideTackle_Dodge_Blue = 64,
    SlideTackle_Dodge_Red = 65,
    Throughball_EndPointGreenMarker = 66,
    Throughball_EndImpact = 67,
    Throughball_KickImpact = 68,
    Throughball_BallTrail = 69,
    Magnetizer_Main = 70,
    Magnetizer_Dissolve = 71,
    Magnetizer_BallTrail = 72,
    TornadoRoulette_Main = 73,
    TornadoRoulette_Indicator = 74,
    TornadoRoulette_Dissolve = 75,
    TornadoRoulette_BallTrail = 76,
    TornadoRoulette_GroundArea = 77,
    BallHitBarrier = 78
};

inline constexpr int kFXKeyCount = 79;

/// Every value, in value order.
const std::array<FXKey, kFXKeyCount>& AllFXKeys();
/// The value's name ("GoalExplosion_Dust"); "FXKey(<n>)" for a number outside the enumeration.
std::string FXKeyName(FXKey key);
/// The value of an exact name; nothing for any other text.
std::optional<FXKey> ParseFXKey(std::string_view name);
/// A goal-explosion id as a key; `GoalExplosion_Dust` when the id names no value.
FXKey GoalExplosionKey(std::string_view id);

}  // namespace orvo
