// How far a footballer may turn in one tick, with the quick answer for the turns well inside it.
#pragma once
#include <cmath>

namespace orvo {

/// Remembers the cosine of half the last limit asked about, so that a turn between two unit quaternions
/// whose |dot| clears it is known to be within the limit without the arc cosine (most turns: a footballer
/// steering a little each tick).
class TurnLimit {
public:
    /// True only when 2 acos(`absDot`), in degrees, is certainly at most `maxDegrees`: `absDot` (in [0, 1])
    /// clears cos(maxDegrees / 2) by a margin far above the rounding of the float angle. False says
    /// nothing: the caller works the angle out.
    bool SurelyWithin(float absDot, float maxDegrees) {
        if (!(maxDegrees > 0))
            return false;
        if (maxDegrees != _degrees) {
            _degrees = maxDegrees;
            // Past half a circle every turn fits (the float angle of a |dot| in [0, 1] is at most 180
            // and a few millionths): only a NaN is left to the caller.
            _threshold =
                maxDegrees > 181 ? -1.0 : std::cos(static_cast<double>(maxDegrees) * (kPi / 360.0)) + kMargin;
        }
        return static_cast<double>(absDot) >= _threshold;
    }

private:
    static constexpr double kPi = 3.14159265358979323846;
    // In cosine: at least 1e-5 radians of half-angle for limits up to 180 degrees, where the float angle is
    // off by less than 1e-6 degrees.
    static constexpr double kMargin = 1e-5;
    float _degrees = -1;  // never a limit asked about (those are above 0)
    double _threshold = 2;
};

}  // namespace orvo
