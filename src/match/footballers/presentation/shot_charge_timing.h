// How much of an incoming pass's flight the local owner's shot-charge ring skips for the round trip; the
// ring's progress and scale are the effect's own (assets/vfx/shot_charge_ring.h).
#pragma once
#include "assets/vfx/shot_charge_ring.h"

namespace orvo {

/// The pass duration the ring follows: for a pass to a footballer the local user owns, shortened by half the
/// round trip (seconds), but by at most `maxFraction` of the pass. A round trip that is not above 0 or not a
/// number leaves it whole.
float CompensatedPassTime(float totalPassTime, float roundTripSeconds, bool ownedByLocalUser,
                          float maxFraction = 0.5f);

}  // namespace orvo
