/*
 * Registers by name the fields that describe a knock-down, so the type system can handle the
 * record as a whole; the constructors play no part in it.
 */
#include "match/footballers/shared/tackle_stun_data.h"

namespace orvo {

ORVO_REGISTER(TackleStunData) {
    type.Field("StunDuration", &TackleStunData::StunDuration)
        .Field("StunDirection", &TackleStunData::StunDirection)
        .Field("StunSpeed", &TackleStunData::StunSpeed)
        .Field("BigStun", &TackleStunData::BigStun)
        .Field("StunDelay", &TackleStunData::StunDelay)
        .Field("TackleType", &TackleStunData::TackleType)
        .Field("AudioToPlay", &TackleStunData::AudioToPlay);
}

}  // namespace orvo
