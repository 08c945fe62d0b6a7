/*
 * Moves a text's rectangle along a looping path by keeping a distance travelled, the phase, and
 * turning it into an x position. Layout measures the widths and derives the path, PlacePhase fits
 * the phase into it, and Position advances the phase and writes x; they must run in that order,
 * because each uses the result of the one before. Update repeats the measuring each frame and goes
 * through all three again on a change, otherwise it just advances.
 */
#include "ui/screens/squad/reveal/character_reveal_tmp_scroller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace orvo {

ORVO_REGISTER(CharacterRevealTMPScroller) {
    type.Field("unitsPerSecond", &CharacterRevealTMPScroller::unitsPerSecond)
        .Field("scrollLeft", &CharacterRevealTMPScroller::scrollLeft)
        .Field("randomizeStart", &CharacterRevealTMPScroller::randomizeStart)
        .Field("useUnscaledTime", &CharacterRevealTMPScroller::useUnscaledTime)
        .Field("gap", &CharacterRevealTMPScroller::gap)
        .Field("modulation", &CharacterRevealTMPScroller::modulation)
        .Field("modulationAmplitude", &CharacterRevealTMPScroller::modulationAmplitude)
        .Field("modulationFrequencyHz", &CharacterRevealTMPScroller::modulationFrequencyHz)
        .Field("modulationRandomizePhase", &CharacterRevealTMPScroller::modulationRandomizePhase)
        .Field("allowReverseDirection", &CharacterRevealTMPScroller::allowReverseDirection)
        .Field("minSpeedMultiplier", &CharacterRevealTMPScroller::minSpeedMultiplier)
        .Field("modulationBias", &CharacterRevealTMPScroller::modulationBias)
        .Field("shapingExponent", &CharacterRevealTMPScroller::shapingExponent)
        .Field("useShaping", &CharacterRevealTMPScroller::useShaping)
        .Field("autoFixTMPSettings", &CharacterRevealTMPScroller::autoFixTMPSettings)
        .Field("forceCenterAnchorsAndPivot", &CharacterRevealTMPScroller::forceCenterAnchorsAndPivot);
}

namespace {

// The tolerance is a millionth of the larger width, so 0.001 at 1000 units. The tiny lower bound
// lets two zero widths count as equal; with a bound of 0 the strict comparison would fail and
// Update would lay out again each frame.
bool SameWidth(float a, float b) {
    const float larger = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::max(0.000001f * larger, 8 * std::numeric_limits<float>::min());
}

}  // namespace

float CharacterRevealTMPScroller::PerlinNoise(float x, float y) {
    // Ken Perlin's gradient noise over a fixed permutation, scaled from about [-1, 1] to [0, 1].
    static const std::array<int, 512> permutation = [] {
        std::array<int, 256> base{};
        for (int i = 0; i < 256; ++i)
            base[static_cast<std::size_t>(i)] = i;
        // A constant start value makes the shuffle, and so the noise, the same on each run.
        std::uint32_t state = 0x9E3779B9u;
        for (int i = 255; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            // The low bits of such a generator repeat after short cycles, so the index is taken
            // from the higher ones.
            std::swap(base[static_cast<std::size_t>(i)], base[(state >> 8) % static_cast<std::uint32_t>(i + 1)]);
        }
        // Doubled so that the corner lookups need no wrapping: the largest index is 255 + 255 + 1
        // = 511.
        std::array<int, 512> doubled{};
        for (std::size_t i = 0; i < 512; ++i)
            doubled[i] = base[i & 255];
        return doubled;
    }();
    // The slope of this curve is 0 at both 0 and 1, so neighbouring cells join without a kink.
    auto fade = [](float t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    auto grad = [](int hash, float dx, float dy) {
        switch (hash & 7) {
            case 0: return dx + dy;
            case 1: return -dx + dy;
            case 2: return dx - dy;
            case 3: return -dx - dy;
            case 4: return dx;
            case 5: return -dx;
            case 6: return dy;
            default: return -dy;
        }
    };
    const float fx = std::floor(x), fy = std::floor(y);
    // The mask also wraps negative cells, -1 becoming 255, and makes the noise repeat every 256
    // units.
    const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
    const float dx = x - fx, dy = y - fy;
    const auto p = [&](int i) { return permutation[static_cast<std::size_t>(i)]; };
    const int aa = p(p(xi) + yi), ab = p(p(xi) + yi + 1), ba = p(p(xi + 1) + yi), bb = p(p(xi + 1) + yi + 1);
    const float u = fade(dx), v = fade(dy);
    const float bottom = std::lerp(grad(aa, dx, dy), grad(ba, dx - 1, dy), u);
    const float top = std::lerp(grad(ab, dx, dy - 1), grad(bb, dx - 1, dy - 1), u);
    // At whole-number coordinates the contributing corner has zero offsets, so the result there is
    // exactly 0.5.
    return std::clamp(0.5f + 0.5f * std::lerp(bottom, top, v), 0.0f, 1.0f);
}

void CharacterRevealTMPScroller::Awake() {
    if (auto* label = GetSceneObject().GetComponent<Label>())
        _text = Ref<Label>(label);
    if (auto* rect = GetSceneObject().GetComponent<RectTransform>())
        _rect = Ref<RectTransform>(rect);
    if (SceneObject* parent = GetSceneObject().Parent())
        if (auto* viewport = parent->GetComponent<RectTransform>())
            _viewport = Ref<RectTransform>(viewport);
    // The path is built for a single line, whose full width Layout needs.
    if (autoFixTMPSettings && _text)
        _text->SetWrap(false);
    // Layout's formulas take x = 0 to mean the text's centre on the viewport's centre, which needs
    // these anchors and this pivot.
    if (forceCenterAnchorsAndPivot && _rect) {
        _rect->anchorMin.x = 0.5f;
        _rect->anchorMax.x = 0.5f;
        _rect->pivot.x = 0.5f;
    }
    // Separate offsets keep several scrollers from speeding up and slowing down together.
    if (modulationRandomizePhase) {
        _modPhase = Random::Main().Value() * 2 * std::numbers::pi_v<float>;
        _noiseSeed = {Random::Main().Value() * 1000, Random::Main().Value() * 1000};
    }
    _awake = true;
    Layout();
    PlacePhase(randomizeStart);
    Position(0);
}

void CharacterRevealTMPScroller::OnEnable() {
    if (!_awake)
        return;
    Layout();
    // Keeps the phase, so a text that is enabled again carries on from where it was.
    PlacePhase(false);
    Position(0);
}

float CharacterRevealTMPScroller::MeasureText() {
    if (!_text)
        return 0;
    const float width = _text->PreferredSize().x;
    return width > 0.0001f ? width : 0;
}

void CharacterRevealTMPScroller::Layout() {
    if (!_viewport)
        if (SceneObject* parent = GetSceneObject().Parent())
            if (auto* viewport = parent->GetComponent<RectTransform>())
                _viewport = Ref<RectTransform>(viewport);
    _viewportWidth = _viewport ? _viewport->Rect().Width() : 0;
    // The minimum of 1 keeps the path from shrinking to nothing for an empty text. Update applies
    // the same minimum, otherwise its comparison would report a change each frame.
    _contentWidth = std::max(MeasureText(), 1.0f);
    // For a viewport of 400, a text of 200 and a gap of 20, the centre runs from 320 to -300, a
    // path of 620. At 320 the text's left edge is at 220, 20 past the viewport's edge at 200; at
    // -300 its right edge touches -200.
    _rightStartX = gap + (_viewportWidth + _contentWidth) / 2;
    _leftEndX = -(_viewportWidth + _contentWidth) / 2;
    _pathLength = _rightStartX - _leftEndX;
    _lastViewportW = _viewportWidth;
    _lastContentW = _contentWidth;
    _lastText = _text ? _text->Text() : std::string();
}

void CharacterRevealTMPScroller::PlacePhase(bool randomize) {
    if (_pathLength < 0.0001f)
        _phase = 0;
    else if (randomize)
        _phase = Random::Main().Range(0.0f, _pathLength);
    else
        _phase = std::fmod(std::fmod(_phase, _pathLength) + _pathLength, _pathLength);
}

float CharacterRevealTMPScroller::SpeedFactor() const {
    float m = 1;
    if (modulation == ModulationType::None || modulationAmplitude <= 0 || modulationFrequencyHz <= 0)
        return m;
    // The curve runs on unscaled time whatever useUnscaledTime says, as that flag affects the
    // distance moved and not the modulation.
    const auto t = static_cast<float>(Clock::Main().UnscaledTime());
    float c = modulation == ModulationType::Sine
                  ? std::sin(t * modulationFrequencyHz * 2 * std::numbers::pi_v<float> + _modPhase)
                  : 2 * PerlinNoise(t * modulationFrequencyHz + _noiseSeed.x, _noiseSeed.y) - 1;
    if (useShaping) {
        // Bias pulls the curve towards one end without leaving [-1, 1]: with 0.5, a value of -1
        // moves to 0 and 1 stays put.
        if (modulationBias > 0)
            c += (1 - c) * std::min(modulationBias, 1.0f);
        else if (modulationBias < 0)
            c += (-1 - c) * std::min(-modulationBias, 1.0f);
        if (shapingExponent > 1)
            c = (c < 0 ? -1.0f : 1.0f) * std::pow(std::fabs(c), shapingExponent);
    }
    // A shaped value of 0.25 with amplitude 0.5 gives 1.125, so 60 units per second become 67.5.
    m = 1 + c * modulationAmplitude;
    if (allowReverseDirection) {
        // Factors close to zero are pushed out to the minimum on their own side, so the text does
        // not stall while it changes direction.
        if (std::fabs(m) < minSpeedMultiplier)
            m = m < 0 ? -minSpeedMultiplier : minSpeedMultiplier;
    } else {
        m = std::max(m, minSpeedMultiplier);
    }
    return m;
}

void CharacterRevealTMPScroller::Position(float dt) {
    if (_pathLength < 0.0001f || !_rect)
        return;
    _phase += std::max(dt, 0.0f) * SpeedFactor() * unitsPerSecond;
    // The jump back is out of sight, since both ends of the path lie outside the viewport. One
    // subtraction suffices for a step shorter than the path.
    if (_phase >= _pathLength)
        _phase -= _pathLength;
    float x;
    if (scrollLeft) {
        x = _rightStartX - _phase;
        if (x < _leftEndX)
            x += _pathLength;
    } else {
        x = _leftEndX + _phase;
        if (x > _rightStartX)
            x -= _pathLength;
    }
    _rect->anchoredPosition.x = x;
}

void CharacterRevealTMPScroller::RefreshNow(bool randomize) {
    Layout();
    PlacePhase(randomize);
    Position(0);
}

void CharacterRevealTMPScroller::Update() {
    const float viewport = _viewport ? _viewport->Rect().Width() : 0;
    const float content = std::max(MeasureText(), 1.0f);
    const std::string text = _text ? _text->Text() : std::string();
    if (!SameWidth(viewport, _lastViewportW) || !SameWidth(content, _lastContentW) || text != _lastText) {
        Layout();
        // Keeping the phase holds the leading edge still when the text grows. Scrolling left at
        // phase 100, a width going from 200 to 300 moves the centre from 220 to 270, and the left
        // edge stays at 120.
        PlacePhase(false);
        Position(0);
        return;
    }
    Position(useUnscaledTime ? Clock::Main().UnscaledDeltaTime() : Clock::Main().DeltaTime());
}

}  // namespace orvo
