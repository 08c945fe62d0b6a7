/*
 * Binds the data members of the test types to the names that content uses for them, one
 * registration block per type. Each name is spelled exactly like its member, and every data member
 * is listed, so a member added to one of these types needs a line here as well.
 */
#include "engine/content/content_types.h"

namespace orvo::test {

ORVO_REGISTER(Tuning) {
    type.Field("grip", &Tuning::grip).Field("teeth", &Tuning::teeth);
}
ORVO_REGISTER(PitchSize) {
    type.Field("length", &PitchSize::length).Field("width", &PitchSize::width);
}

ORVO_REGISTER(Spinner) {
    type.Field("speed", &Spinner::speed)
        .Field("label", &Spinner::label)
        .Field("axis", &Spinner::axis)
        .Field("mode", &Spinner::mode)
        .Field("partner", &Spinner::partner)
        .Field("hub", &Spinner::hub)
        .Field("target", &Spinner::target)
        .Field("counts", &Spinner::counts)
        .Field("tuning", &Spinner::tuning)
        .Field("small", &Spinner::small)
        .Field("prefab", &Spinner::prefab)
        .Field("wheelSettings", &Spinner::wheelSettings)
        .Field("pitch", &Spinner::pitch);
}

ORVO_REGISTER(WheelSettings) {
    type.Field("radius", &WheelSettings::radius)
        .Field("names", &WheelSettings::names)
        .Field("fallback", &WheelSettings::fallback);
}

}  // namespace orvo::test
