/*
 * Answers the static heat of a single cell for each kind of layer set-up and registers the tunable
 * fields by name. The results follow from the cell's coordinates and the grid size, except that
 * the border also asks the linked field about goal areas and the noise draws a random number. The
 * lane alone keeps state between calls: it derives its row bounds when asked for cell (0, 0) and
 * reuses them for the other cells, so that cell has to come first in a build.
 */
#include "match/ai/heatmap/layer_setup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "match/ai/heatmap/i_heatmap.h"
#include "match/ai/shared/ai_math.h"

namespace orvo::ai {

ORVO_REGISTER(BaseHeatmapLayerSetup) {}
ORVO_REGISTER(BorderLayer) {
    type.Field("_BorderX", &BorderLayer::_BorderX)
        .Field("_BorderY", &BorderLayer::_BorderY)
        .Field("_BorderValue", &BorderLayer::_BorderValue)
        .Field("_DefaultValue", &BorderLayer::_DefaultValue);
}
ORVO_REGISTER(CenterGradientLayer) {
    type.Field("_CenterHeat", &CenterGradientLayer::_CenterHeat)
        .Field("_SideHeat", &CenterGradientLayer::_SideHeat)
        .Field("_Center", &CenterGradientLayer::_Center)
        .Field("_offset", &CenterGradientLayer::_offset);
}
ORVO_REGISTER(DiagonalLayer) {
    type.Field("_DiagonalThickness", &DiagonalLayer::_DiagonalThickness)
        .Field("_StepValue", &DiagonalLayer::_StepValue)
        .Field("_StartValue", &DiagonalLayer::_StartValue);
}
ORVO_REGISTER(GradientLayer) {
    type.Field("_LeftGradient", &GradientLayer::_LeftGradient)
        .Field("_RightGradient", &GradientLayer::_RightGradient)
        .Field("_LeftBuffer", &GradientLayer::_LeftBuffer)
        .Field("_RightBuffer", &GradientLayer::_RightBuffer);
}
// The lane's row and z bounds are left out of the registration because GetSetupValue derives them
// from these fields.
ORVO_REGISTER(LaneLayer) {
    type.Field("_StartY", &LaneLayer::_StartY)
        .Field("_StopY", &LaneLayer::_StopY)
        .Field("_ZoneValue", &LaneLayer::_ZoneValue)
        .Field("_DefaultValue", &LaneLayer::_DefaultValue)
        .Field("_StepValue", &LaneLayer::_StepValue);
}
ORVO_REGISTER(NoiseLayer) {
    type.Field("_MinHeat", &NoiseLayer::_MinHeat)
        .Field("_MaxHeat", &NoiseLayer::_MaxHeat)
        .Field("_StepValue", &NoiseLayer::_StepValue);
}

float BorderLayer::GetSetupValue(int x, int y, int maxX, int maxY, const glm::vec3& position) {
    // Counts the columns and rows between the cell and each edge. With _BorderX = 2 and 10
    // columns, x = 7 leaves 10 - 1 - 7 = 2 and is inside, while x = 8 leaves 1 and belongs to the
    // band.
    const bool inside =
        x >= _BorderX && maxX - 1 - x >= _BorderX && y >= _BorderY && maxY - 1 - y >= _BorderY;
    // Without a field no cell counts as goal area, so just the bands get the border value.
    const bool inGoalArea = _field != nullptr && _field->IsInGoalArea(position);
    return inside && !inGoalArea ? _DefaultValue : _BorderValue;
}

float CenterGradientLayer::GetSetupValue(int x, int /*y*/, int maxX, int /*maxY*/,
                                         const glm::vec3& /*position*/) {
    // Length of a ramp in columns. With 11 columns and _Center = 3 it is ceil(8 / 2) = 4, so
    // column 2 has t = 0.5 and, with the default heats, 0.3 + 0.5 × (-0.6) = 0.
    const int a = static_cast<int>(std::ceil((maxX - _Center) / 2.0f));
    if (a == 0) {
        // No ramp fits the grid (it is no wider than the centre band): the whole grid is the centre.
        return _CenterHeat;
    }
    // A positive offset moves the whole pattern toward lower columns, a negative one toward higher
    // columns.
    const int shifted = x + _offset;
    const float t = shifted < a ? static_cast<float>(shifted) / a : static_cast<float>(maxX - shifted) / a;
    return _SideHeat + std::min(t, 1.0f) * (_CenterHeat - _SideHeat);
}

float DiagonalLayer::GetSetupValue(int x, int y, int maxX, int /*maxY*/, const glm::vec3& /*position*/) {
    if (_DiagonalThickness < 1) {
        return _StartValue;  // no stripes without a thickness (and no division by zero)
    }
    // The index is widened before the multiplication so that it cannot overflow int. With 11
    // columns and the default fields, cell (3, 1) has index 14, 14 % 5 = 4, and the value -0.2 +
    // 0.4 = 0.2.
    const long long index = static_cast<long long>(x) + static_cast<long long>(y) * maxX;
    return _StartValue + _StepValue * static_cast<float>(index % _DiagonalThickness);
}

float GradientLayer::GetSetupValue(int x, int /*y*/, int maxX, int /*maxY*/, const glm::vec3& /*position*/) {
    if (x < _LeftBuffer || maxX - x < _RightBuffer) {
        return 0.0f;
    }
    // The ramp spans the whole grid and the buffers merely blank part of it. From -0.2 to 0.2 over
    // 11 columns, column 2 gets -0.12 even when it is the first one after the left buffer. A
    // single column uses t = 0 to avoid 0 / 0.
    const float t = maxX > 1 ? static_cast<float>(x) / static_cast<float>(maxX - 1) : 0.0f;
    return _LeftGradient + t * (_RightGradient - _LeftGradient);
}

float LaneLayer::GetSetupValue(int x, int y, int /*maxX*/, int maxY, const glm::vec3& /*position*/) {
    if (_StartY > _StopY) {
        return _DefaultValue;
    }
    if (x == 0 && y == 0) {
        // With fractions 0.25 and 0.5 and 10 rows the bounds are 2 and 5: rows 2 to 4 are the
        // lane, row 0 lies two steps away and so does row 7.
        _StartIdxY = static_cast<int>(std::floor(_StartY * maxY));
        _StopIdxY = static_cast<int>(std::floor(_StopY * maxY));
        const float width = _field != nullptr ? _field->PitchSize().y : 0.0f;
        // Puts z = 0 at the middle of the width: a fraction of 0.25 of a width of 40 becomes 10 -
        // 20 = -10.
        _StartYVal = _StartY * width - width / 2.0f;
        _StopYVal = _StopY * width - width / 2.0f;
    }
    if (y < _StartIdxY) {
        return _DefaultValue + _StepValue * static_cast<float>(_StartIdxY - y);
    }
    if (y < _StopIdxY) {
        return _ZoneValue;
    }
    return _DefaultValue + _StepValue * static_cast<float>(y - _StopIdxY);
}

float NoiseLayer::GetSetupValue(int /*x*/, int /*y*/, int /*maxX*/, int /*maxY*/,
                                const glm::vec3& /*position*/) {
    // Drawn before the step is checked, so each cell uses up one random number whatever the
    // settings are.
    const float u = Random::Main().Value();
    if (!(_StepValue != 0.0f)) {
        return _MinHeat;  // a step of 0 gives no levels to choose from
    }
    // Snaps the draw to a whole number of steps above _MinHeat. With the defaults, u = 0.62 gives
    // 0.31 / 0.1 = 3.1, rounded to 3, and the heat -0.25 + 0.3 = 0.05.
    return _MinHeat + _StepValue * static_cast<float>(RoundHalfEven(u * (_MaxHeat - _MinHeat) / _StepValue));
}

}  // namespace orvo::ai
