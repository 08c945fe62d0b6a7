// The sounds of footballers and goalkeepers, by name (the values travel in the replicated audio ring).
#pragma once
#include <cstdint>

#include "engine/core/type_info.h"

namespace orvo {

// The number is what travels, so each one is written out: a name inserted in the middle cannot
// shift the others.
enum class SoccerPlayerAudioName : std::int32_t {
    None = 0,
    Pass = 1,
    PassCharge = 2,
    PassBlocked = 3,
    PassReceived = 4,
    ClearBall = 5,
    TacklePress = 6,
    TackleHold = 7,
    TackleSlide = 8,
    TackleImpact = 9,
    GoalScored = 10,
    Switch = 11,
    MeteorShot = 12,
    TornadoStun = 13,
};
// Repeats the enumerators by hand, so a new one has to be added in both places.
ORVO_ENUM(SoccerPlayerAudioName, None, Pass, PassCharge, PassBlocked, PassReceived, ClearBall, TacklePress,
          TackleHold, TackleSlide, TackleImpact, GoalScored, Switch, MeteorShot, TornadoStun)

enum class GoalkeeperAudioName : std::int32_t {
    // Numbered apart from the footballers' sounds: 1 is Parry here and Pass there, so a bare
    // number needs its enum.
    None = 0,
    Parry = 1,
    Catch = 2,
    PassCharge = 3,
    Pass = 4,
    ClearBall = 5,
};
ORVO_ENUM(GoalkeeperAudioName, None, Parry, Catch, PassCharge, Pass, ClearBall)

enum class SoccerAudioOperation : std::int32_t { None = 0, Play = 1, Stop = 2 };
ORVO_ENUM(SoccerAudioOperation, None, Play, Stop)

}  // namespace orvo
