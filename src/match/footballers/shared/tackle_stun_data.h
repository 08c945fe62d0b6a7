// What a successful tackle, punch or hit does to the footballer it knocks over.
#pragma once
#include "engine/core/type_info.h"
#include "match/footballers/shared/footballer_audio_names.h"

namespace orvo {

enum class TackleType : std::int32_t {
    Slide = 0,
    SplashSlide = 1,  // a footballer hit near the slide's target
    Punch = 2,
    BruteCharge = 3,
    Magnetizer = 4,
    Tornado = 5,
    BlockedShot = 6,
};
ORVO_ENUM(TackleType, Slide, SplashSlide, Punch, BruteCharge, Magnetizer, Tornado, BlockedShot)

struct TackleStunData {
    float StunDuration = 0;  // seconds
    glm::vec3 StunDirection{0};
    float StunSpeed = 0;  // units per second at the start of the knock-back
    bool BigStun = false;
    float StunDelay = 0;  // seconds before the knock-back starts
    orvo::TackleType TackleType = TackleType::Slide;
    SoccerPlayerAudioName AudioToPlay = SoccerPlayerAudioName::None;

    TackleStunData() = default;
    TackleStunData(float duration, glm::vec3 direction, float speed, bool bigStun, orvo::TackleType type,
                   float delay, SoccerPlayerAudioName sound)
        : StunDuration(duration),
          StunDirection(direction),
          StunSpeed(speed),
          BigStun(bigStun),
          StunDelay(delay),
          TackleType(type),
          AudioToPlay(sound) {}

    ORVO_STRUCT(TackleStunData);
};

}  // namespace orvo
