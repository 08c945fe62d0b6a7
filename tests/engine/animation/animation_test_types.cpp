/*
 * Registers the two fixture types, and HookLog's label as a field.
 */
#include "animator_fixture.h"

namespace orvo::test {

ORVO_REGISTER(EventLog) {}
ORVO_REGISTER(HookLog) { type.Field("label", &HookLog::label); }

}  // namespace orvo::test
