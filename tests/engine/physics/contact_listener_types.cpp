#include "physics_fixture.h"

namespace orvo::test {

ORVO_REGISTER(ContactLog) {}

}  // namespace orvo::test
