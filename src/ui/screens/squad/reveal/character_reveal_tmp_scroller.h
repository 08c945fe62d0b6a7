// A line of text scrolling through its parent rectangle (the viewport, which clips it) as an endless
// marquee: it enters just past one edge (plus `gap`), leaves wholly past the other and comes round again.
// Its speed swings about `unitsPerSecond` by a sine or a noise curve. A change of the text or of either
// width lays it out again without a jump in speed.
#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Label;
class RectTransform;

enum class ModulationType { None = 0, Sine = 1, PerlinNoise = 2 };
ORVO_ENUM(ModulationType, None, Sine, PerlinNoise)

class CharacterRevealTMPScroller : public Behaviour {
public:
    /// Measures again, places the phase (at random when asked) and positions at once.
    void RefreshNow(bool randomize);
    /// Positions for a frame of `dt` seconds (0 only places it).
    void Position(float dt);
    float Phase() const { return _phase; }
    float PathLength() const { return _pathLength; }
    float RightStartX() const { return _rightStartX; }
    float LeftEndX() const { return _leftEndX; }
    /// 2D gradient noise in [0, 1].
    static float PerlinNoise(float x, float y);

    float unitsPerSecond = 60;
    bool scrollLeft = true;
    bool randomizeStart = true;
    bool useUnscaledTime = false;
    float gap = 0;
    ModulationType modulation = ModulationType::PerlinNoise;
    float modulationAmplitude = 0.5f;
    float modulationFrequencyHz = 0.25f;
    bool modulationRandomizePhase = true;
    bool allowReverseDirection = false;
    float minSpeedMultiplier = 0.1f;
    float modulationBias = 0;
    float shapingExponent = 2;
    bool useShaping = true;
    bool autoFixTMPSettings = true;
    bool forceCenterAnchorsAndPivot = true;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Layout();
    float MeasureText();
    void PlacePhase(bool randomize);
    float SpeedFactor() const;

    Ref<Label> _text;
    Ref<RectTransform> _rect, _viewport;
    float _viewportWidth = 0, _contentWidth = 1;
    float _rightStartX = 0, _leftEndX = 0, _pathLength = 0;
    float _phase = 0;
    std::string _lastText;
    float _lastViewportW = 0, _lastContentW = 0;
    float _modPhase = 0;
    glm::vec2 _noiseSeed{0};
    bool _awake = false;
    ORVO_TYPE(CharacterRevealTMPScroller, Behaviour);
};

}  // namespace orvo
