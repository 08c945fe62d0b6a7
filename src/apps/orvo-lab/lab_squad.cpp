/*
 * Registers both scripted behaviours as types without any content fields.
 */
#include "apps/orvo-lab/lab_squad.h"

namespace orvo::lab {

ORVO_REGISTER(DrillSquad) {}
ORVO_REGISTER(DrillSticks) {}

}  // namespace orvo::lab
