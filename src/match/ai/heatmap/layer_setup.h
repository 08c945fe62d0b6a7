// Layer set-ups: settings assets that fill one static layer of the heat map, asked once per cell when the
// grid is built.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace orvo::ai {

class IHeatmap;
class IHeatmapField;

class BaseHeatmapLayerSetup : public Object {
public:
    /// Links the set-up to the heat map being built and to its field geometry (either may be null).
    void Initalize(IHeatmap* heatmap, const IHeatmapField* field = nullptr) {
        _heatmap = heatmap;
        _field = field;
    }
    /// The static value of cell (x, y) of a grid of maxX columns and maxY rows; `position` is its centre.
    virtual float GetSetupValue(int x, int y, int maxX, int maxY, const glm::vec3& position) = 0;

protected:
    IHeatmap* _heatmap = nullptr;
    const IHeatmapField* _field = nullptr;

    ORVO_TYPE(BaseHeatmapLayerSetup, Object);
};

/// `_BorderValue` in a band `_BorderX` columns wide at each end and `_BorderY` rows wide at each side, and
/// inside both goal areas; `_DefaultValue` elsewhere.
class BorderLayer : public BaseHeatmapLayerSetup {
public:
    float GetSetupValue(int x, int y, int maxX, int maxY, const glm::vec3& position) override;

    int _BorderX = 0;
    int _BorderY = 0;
    float _BorderValue = 0.0f;
    float _DefaultValue = 0.0f;

    ORVO_TYPE(BorderLayer, BaseHeatmapLayerSetup);
};

/// By column: `_SideHeat` at the ends, rising linearly to `_CenterHeat` across the middle band.
class CenterGradientLayer : public BaseHeatmapLayerSetup {
public:
    float GetSetupValue(int x, int y, int maxX, int maxY, const glm::vec3& position) override;

    float _CenterHeat = -0.3f;
    float _SideHeat = 0.3f;
    int _Center = 3;
    int _offset = 0;

    ORVO_TYPE(CenterGradientLayer, BaseHeatmapLayerSetup);
};

/// Values cycling in steps along the cell index: diagonal stripes.
class DiagonalLayer : public BaseHeatmapLayerSetup {
public:
    float GetSetupValue(int x, int y, int maxX, int maxY, const glm::vec3& position) override;

    int _DiagonalThickness = 5;
    float _StepValue = 0.1f;
    float _StartValue = -0.2f;

    ORVO_TYPE(DiagonalLayer, BaseHeatmapLayerSetup);
};

/// A linear ramp along the columns, 0 in the buffers.
class GradientLayer : public BaseHeatmapLayerSetup {
public:
    float GetSetupValue(int x, int y, int maxX, int maxY, const glm::vec3& position) override;

    float _LeftGradient = 0.0f;
    float _RightGradient = 0.0f;
    int _LeftBuffer = 0;
    int _RightBuffer = 0;

    ORVO_TYPE(GradientLayer, BaseHeatmapLayerSetup);
};

/// A band along the pitch's length between two fractions of its width, with values stepping away from it.
class LaneLayer : public BaseHeatmapLayerSetup {
public:
    float GetSetupValue(int x, int y, int maxX, int maxY, const glm::vec3& position) override;

    /// World z bounds of the lane, valid once a heat map using the set-up is built.
    float StartYVal() const { return _StartYVal; }
    float StopYVal() const { return _StopYVal; }

    float _StartY = 0.0f;  // fractions of the pitch's width from its minimum-z side
    float _StopY = 0.0f;
    float _ZoneValue = 0.0f;
    float _DefaultValue = 0.0f;
    float _StepValue = 0.0f;

private:
    int _StartIdxY = -1;
    int _StopIdxY = -1;
    float _StartYVal = 0.0f;
    float _StopYVal = 0.0f;

    ORVO_TYPE(LaneLayer, BaseHeatmapLayerSetup);
};

/// Random values in steps of `_StepValue` between `_MinHeat` and `_MaxHeat`, drawn once per cell.
class NoiseLayer : public BaseHeatmapLayerSetup {
public:
    float GetSetupValue(int x, int y, int maxX, int maxY, const glm::vec3& position) override;

    float _MinHeat = -0.25f;
    float _MaxHeat = 0.25f;
    float _StepValue = 0.1f;

    ORVO_TYPE(NoiseLayer, BaseHeatmapLayerSetup);
};

}  // namespace orvo::ai
