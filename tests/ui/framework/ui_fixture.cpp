/*
 * Registers the test panel type and its name field in one translation unit.
 */
#include "ui_fixture.h"

namespace orvo::test {
ORVO_REGISTER(TestPanel) { type.Field("name", &TestPanel::name); }
}  // namespace orvo::test
