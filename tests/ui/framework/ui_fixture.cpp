#include "ui_fixture.h"

namespace orvo::test {
ORVO_REGISTER(TestPanel) {}
}  // namespace orvo::test
