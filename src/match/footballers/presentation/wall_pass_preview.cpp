/*
 * Turns a held pass into a line on the pitch and animates how much of it is drawn. UpdatePreview
 * gets the corners of the route from the passing rules and gives them to Hold, which flattens
 * them, cuts them into short steps and draws the share revealed so far. Advance, run from
 * LateUpdate, moves that share toward its target, keeps the line's start with the passer and lets
 * Drop clear up once nothing is left. UpdatePreview and Hide set the target and stamp the frame;
 * Advance reads the stamp to notice that the calls have stopped.
 */
#include "match/footballers/presentation/wall_pass_preview.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "foundation/logging/debug_switches.h"
#include "match/ball/rules/gameplay_utils_passing.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/passing/ball_play_rules.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

ORVO_REGISTER(WallPassPreview) {
    type.Field("_line", &WallPassPreview::_line)
        .Field("_groundOffset", &WallPassPreview::_groundOffset)
        .Field("_wallPassColor", &WallPassPreview::_wallPassColor)
        .Field("_lobColor", &WallPassPreview::_lobColor)
        .Field("_revealInDuration", &WallPassPreview::_revealInDuration)
        .Field("_revealOutDuration", &WallPassPreview::_revealOutDuration)
        .Field("_tailFadeFractionMin", &WallPassPreview::_tailFadeFractionMin)
        .Field("_tailFadeFractionMax", &WallPassPreview::_tailFadeFractionMax)
        .Field("_visualOriginLocalOffset", &WallPassPreview::_visualOriginLocalOffset)
        .Field("_gradientStartColor", &WallPassPreview::_gradientStartColor)
        .Field("_gradientEndColor", &WallPassPreview::_gradientEndColor);
}

namespace {
constexpr float kShortestDirection = 0.00001f;
constexpr float kShortestSegment = 0.000001f;
constexpr float kStep = 0.3f;  // metres between the points the line is cut into

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::int64_t CurrentFrame() {
    return Clock::Main().FrameCount();
}

// Share of the route per second: 0.2 s gives 5. A duration of zero or less gives 9999 instead of a
// division by zero, so the change is over in about a tenth of a millisecond.
float RevealRate(float duration) {
    return duration <= 0.0001f ? 9999.0f : 1.0f / duration;
}
}  // namespace

float WallPassPreview::PlaneHeight(const MPSoccerPlayer& passer) const {
    return passer.GetTransform().Position().y + _groundOffset;
}

// The offset turns with the passer, so 0.45 along z stays in front of him. The height is set last
// and replaces whatever the origin and the offset gave.
glm::vec3 WallPassPreview::LineStart(glm::vec3 visualOrigin, const MPSoccerPlayer& passer) const {
    glm::vec3 start = visualOrigin + passer.GetTransform().Rotation() * _visualOriginLocalOffset;
    start.y = PlaneHeight(passer);
    return start;
}

bool WallPassPreview::UpdatePreview(const PlayerInputData& input, glm::vec3 visualOrigin,
                                    const MPSoccerPlayer& passer, const MPSoccerPlayer* target, PassType type,
                                    std::optional<float> xWall, std::optional<float> zWall) {
    ++_revision;
    _lastUpdateFrame = CurrentFrame();
    const float y = PlaneHeight(passer);
    const glm::vec3 passOrigin(passer.Position().x, y, passer.Position().z);
    // The != lets through exactly one wall. With both or neither the lob branch is no way out
    // either, since it needs a null target, so the line shrinks.
    if (target != nullptr && xWall.has_value() != zWall.has_value() &&
        TryWallRoute(passOrigin, passer, *target, type, xWall, zWall)) {
        // Only the drawing is switched off here: the route is still held and the result is still
        // true.
        const IDebugEffectSwitches* debug = DebugSwitches::Effects();
        _drawLine = debug == nullptr || debug->EnableWallPassVisuals();  // the debug menu may switch it off
        _valid = true;
        Hold(_wallPassColor, passer, visualOrigin);
        return true;
    }
    if (target == nullptr && type == PassType::Lob && TryLobRoute(input, passer)) {
        _drawLine = true;
        _valid = false;
        Hold(_lobColor, passer, visualOrigin);
        return false;
    }
    // A route held before stays and shrinks away.
    _revealTarget01 = 0;
    _valid = false;
    return false;
}

// Writes _route only after every check has passed, so a refused wall pass leaves the corners held
// before untouched.
bool WallPassPreview::TryWallRoute(glm::vec3 passOrigin, const MPSoccerPlayer& passer,
                                   const MPSoccerPlayer& target, PassType type, std::optional<float> xWall,
                                   std::optional<float> zWall) {
    const IGameplayUtilsPassing* rules = BallPlayRules::Passing;
    if (rules == nullptr || &target == &passer || target.Team() != passer.Team())
        return false;
    // The speed the host kicks a wall pass of this charge at.
    const float speed =
        passer.CalculatePassSpeed(type == PassType::Charged ? PassType::Charged : PassType::Normal, false, 1);
    float passTime = 0;
    glm::vec3 destination(0), velocity(0), bounce(0);
    // The speed is tested before the rules are asked. Of their results, the velocity goes
    // unchecked because the route does not use it.
    if (!std::isfinite(speed) || speed <= 0 ||
        !rules->TryCalcaulateBouncePass(passOrigin, speed, target, xWall, zWall, passTime, destination,
                                        velocity, bounce) ||
        !std::isfinite(passTime) || passTime <= 0 || !IsFinite(destination) || !IsFinite(bounce))
        return false;
    _route = {passOrigin, bounce, destination};
    return true;
}

bool WallPassPreview::TryLobRoute(const PlayerInputData& input, const MPSoccerPlayer& passer) {
    const IGameplayUtilsPassing* rules = BallPlayRules::Passing;
    const glm::vec3 direction = passer.CalculateLobPassDirection(input);
    if (rules == nullptr || glm::length(direction) <= kShortestDirection)
        return false;
    const float speed =
        passer.CalculatePassSpeed(PassType::Lob, false, MPSoccerPlayer::GetRawInputMagnitude(input));
    const IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    glm::vec3 landing(0);
    float passTime = 0;
    std::vector<glm::vec3> bounces;
    if (!rules->TryCalculateLobWallPassPosition(passer, direction, speed,
                                                locator != nullptr ? locator->GetBallPosition().y : 0,
                                                landing, passTime, bounces) ||
        !IsFinite(landing))
        return false;
    _route.assign(1, passer.Position());
    // A bounce that is not finite is left out without refusing the whole lob; the count at the end
    // then sees only the corners kept.
    for (const glm::vec3& bounce : bounces)
        if (IsFinite(bounce))
            _route.push_back(bounce);
    _route.push_back(landing);
    return _route.size() > 2;  // a lob that touches no wall shows no line
}

// Expects _route to be filled, since it writes to front(); both Try methods give at least three
// corners when they return true. _drawLine must be set before the call, because the drawing at the
// end reads it.
void WallPassPreview::Hold(Color color, const MPSoccerPlayer& passer, glm::vec3 visualOrigin) {
    // Every corner on one plane over the passer's feet; the line starts a little in front of him.
    const float y = PlaneHeight(passer);
    for (glm::vec3& corner : _route)
        corner.y = y;
    // Replaced only now, after the rules have worked from the passer's own position: the shift in
    // front of him changes the line, not the calculated pass.
    _route.front() = LineStart(visualOrigin, passer);
    _cachedPasser = Ref<MPSoccerPlayer>(const_cast<MPSoccerPlayer*>(&passer));
    _cachedPassStat01 = passer.Stats().Pass();
    _hasCachedPath = true;
    _revealTarget01 = 1;
    BuildPath();
    if (LineRenderer* line = _line.Get()) {
        const float tail = PreviewTailFraction(_cachedPassStat01, _tailFadeFractionMin, _tailFadeFractionMax);
        // Tinted from the passer to the end, and spanning the drawn part: the tip fades as the line grows.
        const std::vector<GradientAlphaKey>& alpha = line->ColorGradient().alphaKeys;
        const std::vector<GradientColorKey>& colour = line->ColorGradient().colorKeys;
        // The sizes are tested first, so that alpha[1] and colour[1] exist when they are read.
        if (alpha.size() != 3 || alpha[1].time != 1 - tail || colour.size() != 2 ||
            colour[0].color != _gradientStartColor || colour[1].color != _gradientEndColor) {
            Gradient fade;  // only when it changes: a frame like the last one sets nothing
            fade.colorKeys = {{_gradientStartColor, 0}, {_gradientEndColor, 1}};
            // With the default fractions a stat of 0.5 gives a tail of 0.25: opaque up to 0.75 of
            // the drawn line, then fading to 0 at its tip.
            fade.alphaKeys = {{1, 0}, {1, 1 - tail}, {0, 1}};
            line->SetColorGradient(std::move(fade));
        }
        line->SetColor(color);
    }
    DrawRevealed();
}

void WallPassPreview::BuildPath() {
    _path.clear();
    _pathLength = 0;
    for (const glm::vec3& to : _route) {
        if (!_path.empty()) {
            // A copy, not a reference: the push_back calls below may move the vector's storage.
            const glm::vec3 from = _path.back();
            const float length = glm::distance(from, to);
            _pathLength += length;
            // A 1 m stretch gives 3 steps, so two points are added between its corners. The cap of
            // 64 makes the steps longer than kStep beyond about 19 m.
            const int steps = std::clamp(static_cast<int>(length / kStep), 1, 64);
            for (int k = 1; k < steps; ++k)
                _path.push_back(glm::mix(from, to, static_cast<float>(k) / steps));
        }
        _path.push_back(to);
    }
}

void WallPassPreview::RefreshOrigin() {
    const MPSoccerPlayer* passer = _cachedPasser.Get();
    if (passer == nullptr || _route.size() < 2)
        return;  // the passer is gone: the held line keeps shrinking where it was
    const Transform* anchor = passer->BottomVFXContainer();
    const glm::vec3 start = LineStart(anchor != nullptr ? anchor->Position() : passer->Position(), *passer);
    const glm::vec3 moved = start - _route.front();
    // A squared distance, so moves under about 0.3 mm do not rebuild the path.
    if (glm::dot(moved, moved) <= 1e-7f)
        return;
    _route.front() = start;
    BuildPath();
}

void WallPassPreview::DrawRevealed() {
    LineRenderer* line = _line.Get();
    if (line == nullptr)
        return;
    _drawn.clear();
    // Metres still to draw: a share of 0.5 on a 10 m path leaves 5. Whole steps use it up, and the
    // step in which it runs out is cut at that point.
    float left = _reveal01 * std::max(_pathLength, 0.0001f);
    if (!_path.empty() && _drawLine) {
        _drawn.push_back(_path.front());
        for (std::size_t i = 1; i < _path.size() && left > 0.0001f; ++i) {
            const float length = glm::distance(_path[i - 1], _path[i]);
            // Skipping these keeps near-duplicate points out and avoids dividing by a length close
            // to zero.
            if (length <= kShortestSegment)
                continue;
            if (left < length) {
                _drawn.push_back(glm::mix(_path[i - 1], _path[i], std::clamp(left / length, 0.0f, 1.0f)));
                break;
            }
            _drawn.push_back(_path[i]);
            left -= length;
        }
    }
    // One point makes no line. This is also the case at share 0, so a new route stays invisible
    // until Advance has run.
    if (_drawn.size() < 2) {
        line->AssignPositions({});
        line->GetSceneObject().SetActive(false);
        return;
    }
    line->AssignPositions(_drawn);
    line->GetSceneObject().SetActive(true);
}

void WallPassPreview::Advance(float deltaSeconds) {
    // A gap of one frame is allowed, so the request may come after this call within a frame.
    if (CurrentFrame() - _lastUpdateFrame > 1)
        _revealTarget01 = 0;  // the footballer stopped asking
    const float rate = RevealRate(_revealTarget01 > _reveal01 ? _revealInDuration : _revealOutDuration);
    // A frame of 0.02 s at a duration of 0.2 s moves the share by 0.1. A negative or non-finite
    // delta moves nothing.
    const float step = rate * std::max(std::isfinite(deltaSeconds) ? deltaSeconds : 0.0f, 0.0f);
    _reveal01 = _revealTarget01 > _reveal01 ? std::min(_reveal01 + step, _revealTarget01)
                                            : std::max(_reveal01 - step, _revealTarget01);
    if (_reveal01 > 0 && _hasCachedPath) {
        RefreshOrigin();
        DrawRevealed();
    } else if (_revealTarget01 <= 0) {
        Drop();
    }
}

void WallPassPreview::LateUpdate() {
    Advance(Clock::Main().DeltaTime());
}

// Runs on every idle frame too, so the renderer is touched only while its object is active.
void WallPassPreview::Drop() {
    if (LineRenderer* line = _line.Get(); line != nullptr && line->GetSceneObject().IsActiveSelf()) {
        line->AssignPositions({});
        line->GetSceneObject().SetActive(false);
    }
    if (_reveal01 <= 0 && _hasCachedPath) {
        _hasCachedPath = false;
        _valid = false;
        _route.clear();
        _path.clear();
        _cachedPasser = nullptr;
    }
}

bool WallPassPreview::IsDrawn() const {
    const LineRenderer* line = _line.Get();
    return _hasCachedPath || _reveal01 > 0 || (line != nullptr && line->GetSceneObject().IsActiveSelf());
}

// The corners stay readable through Route() until the share reaches 0, though IsShown turns false
// at once.
void WallPassPreview::Hide() {
    ++_revision;
    _revealTarget01 = 0;
    _lastUpdateFrame = CurrentFrame();
    _valid = false;
}

float PreviewTailFraction(float passStat01, float tailAtWorst, float tailAtBest) {
    // A stat that is not finite counts as 0, the worst passer.
    const float stat = std::isfinite(passStat01) ? std::clamp(passStat01, 0.0f, 1.0f) : 0.0f;
    return std::clamp(tailAtWorst + (tailAtBest - tailAtWorst) * stat, 0.0f, 1.0f);
}

// At s 0.9 with a tail of 0.25 the fade starts at 0.75, and 1 - 0.15 / 0.25 gives 0.4. A tail near
// zero returns early, before the division.
float PreviewAlpha(float s, float tail) {
    if (tail <= 0.0001f)
        return 1;
    const float fadeStart = 1 - tail;
    return s <= fadeStart ? 1.0f : std::clamp(1 - (s - fadeStart) / tail, 0.0f, 1.0f);
}

}  // namespace orvo
