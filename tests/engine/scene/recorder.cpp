#include "engine/scene/recorder.h"

namespace orvo::test {
ORVO_REGISTER(Recorder) {}
}  // namespace orvo::test
