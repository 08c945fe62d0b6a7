/*
 * Registers ScriptedInputs, the input cache whose entries the tests fill in.
 */
#include "host_play_fixture.h"

namespace orvo::hostplay {

ORVO_REGISTER(ScriptedInputs) {}

}  // namespace orvo::hostplay
