/*
 * Shows a footballer's charge as a bar above it, pass and shot markers, a shot line and the pass
 * charge sound, and draws the ground rings of a lob pass. UpdateChargeBar is the way in: it either
 * resets everything or stores the action, aim and time, starting the markers once when the action
 * changes and re-aiming them afterwards. LateUpdate then projects the footballer through the main
 * camera to place the bar. The shot marker is shared with UpdateReceivingBall, so each side checks
 * the other's state before stopping it.
 */
#include "match/footballers/presentation/charge_display.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/render/components/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "match/footballers/audio/soccer_audio_behaviour.h"
#include "match/footballers/goalkeeper/goalkeeper.h"
#include "match/footballers/player/base_player.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/presentation/charge_markers.h"

namespace orvo {

ORVO_REGISTER(MPPlayerChargeUIManager) {
    type.Field("_chargeBarObject", &MPPlayerChargeUIManager::_chargeBarObject)
        .Field("_barFrame", &MPPlayerChargeUIManager::_barFrame)
        .Field("_barFill", &MPPlayerChargeUIManager::_barFill)
        .Field("_receivingMarkerObject", &MPPlayerChargeUIManager::_receivingMarkerObject)
        .Field("_receivingMarkerRadius", &MPPlayerChargeUIManager::_receivingMarkerRadius)
        .Field("_fullChargeSeconds", &MPPlayerChargeUIManager::_fullChargeSeconds)
        .Field("_barHeight", &MPPlayerChargeUIManager::_barHeight)
        .Field("_barOffset", &MPPlayerChargeUIManager::_barOffset)
        .Field("_fillColor", &MPPlayerChargeUIManager::_fillColor)
        .Field("_fullColor", &MPPlayerChargeUIManager::_fullColor)
        .Field("_passMarkerController", &MPPlayerChargeUIManager::_passMarkerController)
        .Field("_shotMarkerController", &MPPlayerChargeUIManager::_shotMarkerController)
        .Field("_lineRenderer", &MPPlayerChargeUIManager::_lineRenderer)
        .Field("_shootArrow", &MPPlayerChargeUIManager::_shootArrow)
        .Field("_chargeCurve", &MPPlayerChargeUIManager::_chargeCurve)
        .Field("_totalChargeTime", &MPPlayerChargeUIManager::_totalChargeTime);
}
ORVO_REGISTER(MPLobPassMarker) {
    type.Field("_markerObject", &MPLobPassMarker::_markerObject)
        .Field("_targetObject", &MPLobPassMarker::_targetObject)
        .Field("_markerRadius", &MPLobPassMarker::_markerRadius)
        .Field("_targetRadius", &MPLobPassMarker::_targetRadius)
        .Field("_ringPoints", &MPLobPassMarker::_ringPoints)
        .Field("_groundHeight", &MPLobPassMarker::_groundHeight);
}

namespace {
constexpr int kMaxRingPoints = 4096;  // a content slip beyond this would only cost memory
// The last point repeats the first, so 41 points make 40 sides of 9 degrees.
constexpr int kReceivingRingPoints = 41;

void ShowObject(SceneObject* object, bool visible) {
    if (object != nullptr && object->IsActiveSelf() != visible)
        object->SetActive(visible);
}

const MPBasePlayer* PlayerOf(const Component& component, const MPBasePlayer*& cached) {
    // Only a found component is remembered; after a miss the next call searches again.
    if (cached == nullptr)
        cached = component.GetSceneObject().GetComponent<MPBasePlayer>();
    return cached;
}
}  // namespace

// The ring lies flat around the origin. With 5 points and radius 2 the steps are 90 degrees: (2,
// 0, 0), (0, 0, 2), (-2, 0, 0), (0, 0, -2) and the first again, to rounding.
std::vector<glm::vec3> GroundRingPoints(int count, float radius) {
    if (count < 2 || count > kMaxRingPoints) {
        throw std::invalid_argument(
            fmt::format("a ground ring of {} points: it needs 2 to {} points", count, kMaxRingPoints));
    }
    std::vector<glm::vec3> points(static_cast<std::size_t>(count));
    for (int i = 0; i + 1 < count; ++i) {
        const float angle = static_cast<float>(i) * 6.2831855f / static_cast<float>(count - 1);
        points[static_cast<std::size_t>(i)] = {radius * std::cos(angle), 0, radius * std::sin(angle)};
    }
    // Copied rather than computed, as the sine of a rounded full turn is not exactly zero and
    // would leave a small gap.
    points.back() = points.front();
    return points;
}

const MPBasePlayer* MPPlayerChargeUIManager::Player() const {
    return PlayerOf(*this, _player);
}

// ---------------------------------------------------------------------------------------------- charge bar

float MPPlayerChargeUIManager::GetNormalizedProgress(float time) const {
    if (_chargeCurve.keys.empty())
        return 0;
    // With a total of 2 seconds, 0.5 seconds held reads the curve at 0.25; a total of zero or less
    // reads it at 1 without dividing. The clamp below holds a curve that overshoots within 0 to 1.
    const float at = _totalChargeTime > 0 ? time / _totalChargeTime : 1.0f;
    return std::clamp(_chargeCurve.Evaluate(at), 0.0f, 1.0f);
}

void MPPlayerChargeUIManager::PlayPassChargeSound(bool play) {
    const MPBasePlayer* player = Player();
    if (player == nullptr || play == _audioPlaying)
        return;
    // The flag records the request even where the object has no audio component, so a missing
    // sound is not looked for again until the request changes.
    _audioPlaying = play;
    SceneObject& object = player->GetSceneObject();
    if (player->AsSoccerPlayer() != nullptr) {
        if (auto* audio = object.GetComponent<MPSoccerPlayerAudioBehaviour>())
            play ? audio->PlayAudio(SoccerPlayerAudioName::PassCharge)
                 : audio->StopAudio(SoccerPlayerAudioName::PassCharge);
    } else if (auto* audio = object.GetComponent<MPGoalkeeperAudio>()) {
        play ? audio->PlayAudio(GoalkeeperAudioName::PassCharge) : audio->StopAudio(GoalkeeperAudioName::PassCharge);
    }
}

void MPPlayerChargeUIManager::UpdatePassChargeSound(InputActionName action, float chargeTime) {
    const bool outfield = Player() != nullptr && Player()->AsSoccerPlayer() != nullptr;
    // A goalkeeper's charge counts as a pass whatever the action; an outfield footballer's only
    // while the action is Pass.
    const bool passing = !outfield || action == InputActionName::Pass;
    if (!passing) {
        PlayPassChargeSound(false);  // the charge turned into another action
        return;
    }
    // The flag is tested first, so the curve is read only until the sound has begun. Once begun,
    // it lasts until another kind of action or Reset stops it.
    if (!_audioPlaying && GetNormalizedProgress(chargeTime) > kPassChargeSoundProgress)
        PlayPassChargeSound(true);
}

// Runs on every call of UpdateChargeBar without a charge, so it has to bear repetition. The wall
// pass flag and the receiving flag stay as they are: both are set by their own methods.
void MPPlayerChargeUIManager::Reset() {
    ++_revision;
    PlayPassChargeSound(false);
    _barVisible = false;
    _action = InputActionName::None;
    _chargeTime = 0;
    _direction = glm::vec3(0);
    _rawInput = glm::vec2(0);
    _fullChargeTime = 0;
    ShowObject(_chargeBarObject.Get(), false);
    HideMarkers();
}

// The shot ring of a shootable pass coming in outlives a reset.
void MPPlayerChargeUIManager::HideMarkers() {
    if (LineRenderer* line = _lineRenderer.Get(); line != nullptr && !line->Positions().empty())
        line->SetPositions({});
    if (Transform* arrow = _shootArrow.Get())
        arrow->GetSceneObject().SetActive(false);
    if (MPPassMarkerController* pass = _passMarkerController.Get())
        pass->SetVisible(false);
    if (MPShotMarkerController* shot = _shotMarkerController.Get(); shot != nullptr && !_receivingMarkerVisible)
        shot->StopShotCharge();
}

bool MPPlayerChargeUIManager::TryGetPassStat(float& stat) const {
    if (const auto* outfield = dynamic_cast<const MPSoccerPlayer*>(Player())) {
        stat = outfield->Stats().Pass();
        return true;
    }
    if (const auto* keeper = dynamic_cast<const MPGoalkeeper*>(Player())) {
        stat = keeper->Stats().Passing();
        return true;
    }
    return false;
}

bool MPPlayerChargeUIManager::TryGetShotStat(float& stat) const {
    const auto* outfield = dynamic_cast<const MPSoccerPlayer*>(Player());
    // A goalkeeper has no shot stat here, so no shot ring is started for one.
    if (outfield != nullptr)
        stat = outfield->Stats().Shot();
    return outfield != nullptr;
}

void MPPlayerChargeUIManager::StartMarkers(InputActionName action, glm::vec3 direction, float chargeTime) {
    float stat = 0;
    if (action == InputActionName::Pass || action == InputActionName::Clear) {
        if (MPPassMarkerController* pass = _passMarkerController.Get(); pass != nullptr && TryGetPassStat(stat)) {
            pass->SetVisible(true);
            pass->SetNormalizedFootballerPassStat(stat);
            // Handed over again at each start, from the value SetWallPassValid remembered, so a
            // marker that was not there at the time still gets it.
            pass->SetWallPassValid(_wallPassValid);
        }
    } else if (action == InputActionName::Shoot) {
        if (MPShotMarkerController* shot = _shotMarkerController.Get(); shot != nullptr && TryGetShotStat(stat))
            shot->StartShotCharge(stat);
        DrawShotLinePreview({direction.x, direction.z}, chargeTime);
    }
    AimMarkers(direction);
}

void MPPlayerChargeUIManager::DrawShotLinePreview(glm::vec2 rawInput, float chargeTime) {
    const auto* shooter = dynamic_cast<const MPSoccerPlayer*>(Player());
    LineRenderer* line = _lineRenderer.Get();
    if (shooter != nullptr && line != nullptr)
        _shotLine.Draw(*shooter, rawInput, chargeTime, *line, _shootArrow.Get());
}

void MPPlayerChargeUIManager::AimMarkers(glm::vec3 direction) {
    MPPassMarkerController* pass = _passMarkerController.Get();
    if (pass == nullptr || !pass->IsVisible())
        return;
    // No aim: along the footballer's own forward.
    const MPBasePlayer* player = Player();
    pass->SetDirection(glm::dot(direction, direction) < 1e-10f && player != nullptr ? player->Forward() : direction);
}

void MPPlayerChargeUIManager::SetWallPassValid(bool isValid) {
    _wallPassValid = isValid;
    ++_revision;
    if (MPPassMarkerController* pass = _passMarkerController.Get())
        pass->SetWallPassValid(isValid);
}

void MPPlayerChargeUIManager::SetFullChargeTime(float seconds) {
    ++_revision;
    _fullChargeTime = seconds;
    DrawFill();
}

float MPPlayerChargeUIManager::FillShare() const {
    if (!_barVisible)
        return 0;
    // A time set for this charge wins over the configured one; zero, negative, infinite or NaN
    // falls back to the latter. With 2 seconds as full, 0.5 seconds held fills a quarter.
    float full = std::isfinite(_fullChargeTime) && _fullChargeTime > 0 ? _fullChargeTime : _fullChargeSeconds;
    if (!std::isfinite(full) || full <= 0)
        return 1;  // a content slip: any charge shows as full rather than dividing by nothing
    const float share = _chargeTime / full;
    // The clamp tops out at exactly 1, which FillColor compares against. A charge time that is not
    // finite shows an empty bar.
    return std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.0f;
}

Color MPPlayerChargeUIManager::FillColor() const {
    return FillShare() >= 1 ? _fullColor : _fillColor;
}

void MPPlayerChargeUIManager::DrawFill() {
    if (UiImage* fill = _barFill.Get()) {
        fill->fillMethod = ImageFill::Horizontal;
        fill->fillAmount = FillShare();
        fill->color = FillColor();
    }
}

void MPPlayerChargeUIManager::PlaceBar(const Camera& camera) {
    ++_revision;
    const MPBasePlayer* player = Player();
    if (!_barVisible || player == nullptr)
        return;
    const glm::vec3 screen = camera.WorldToScreenPoint(player->Position() + glm::vec3(0, _barHeight, 0));
    const glm::vec2 pixels = glm::vec2(camera.PixelSize());
    // The canvas lays 1280 x 720 units out inside the window; a canvas unit is this many pixels.
    const float scale = std::max(std::min(pixels.x / 1280.0f, pixels.y / 720.0f), 1e-6f);
    // A point behind the camera can still project to finite coordinates, so the depth has to be
    // positive as well.
    _barOnScreen = screen.z > 0 && std::isfinite(screen.x) && std::isfinite(screen.y);
    // A 1920 x 1080 window has a scale of 1.5, so the pixel (960, 540) becomes the canvas point
    // (640, 360) before the offset. The smaller of the two ratios counts, and the floor on the
    // scale keeps a window of no size from dividing by zero.
    _barPoint = glm::vec2(screen) / scale + _barOffset;
    if (RectTransform* frame = _barFrame.Get()) {
        // Anchoring at the canvas origin makes the anchored position an absolute canvas point; the
        // pivot centres the bar horizontally on it.
        frame->anchorMin = frame->anchorMax = glm::vec2(0);
        frame->pivot = {0.5f, 0};
        frame->anchoredPosition = _barPoint;
        ShowObject(&frame->GetSceneObject(), _barOnScreen);
    }
    DrawFill();
}

void MPPlayerChargeUIManager::LateUpdate() {
    if (!_barVisible)
        return;
    if (const Camera* camera = Camera::Main())
        PlaceBar(*camera);
}

void MPPlayerChargeUIManager::UpdateChargeBar(InputActionName action, glm::vec3 direction, glm::vec2 rawInput,
                                              float chargeTime, bool isControlled) {
    ++_revision;
    // The team lookup last: most frames hold no action.
    if (!isControlled || action == InputActionName::None || Player() == nullptr ||
        !Player()->IsOnLocalHumanTeam()) {
        Reset();
        return;
    }
    // Reset clears both values compared here, so the same action charged again counts as a new
    // start.
    const bool started = action != _action || !_barVisible;
    if (started) {
        ++_restarts;
        // The order matters: on a change from Pass to Shoot the old pass marker would stay up
        // without hiding, and hiding afterwards would take down the markers just started.
        HideMarkers();
        StartMarkers(action, direction, chargeTime);
    } else {
        AimMarkers(direction);
    }
    if (action == InputActionName::Shoot)
        DrawShotLinePreview(rawInput, chargeTime);
    UpdatePassChargeSound(action, chargeTime);
    _action = action;
    _barVisible = true;
    _chargeTime = chargeTime;
    _direction = direction;
    _rawInput = rawInput;
    ShowObject(_chargeBarObject.Get(), true);
    DrawFill();
}

void MPPlayerChargeUIManager::UpdateReceivingBall(bool isReceivingShootablePass) {
    ++_revision;
    const bool show = isReceivingShootablePass && Player() != nullptr && Player()->IsOnLocalHumanTeam();
    // During a shot charge the marker belongs to the charge, so only the flag below is updated.
    // Otherwise the ring is stopped only if the previous call left the receiving flag set, which
    // is why the flag is written after this block.
    if (MPShotMarkerController* shot = _shotMarkerController.Get(); shot != nullptr && _action != InputActionName::Shoot) {
        float stat = 0;
        if (show && !shot->IsVisible() && TryGetShotStat(stat))
            shot->StartShotCharge(stat);
        else if (!show && _receivingMarkerVisible)
            shot->StopShotCharge();
    }
    _receivingMarkerVisible = show;
    // The ring is filled once, while its line has no points; a later change of radius does not
    // redraw it.
    SceneObject* marker = _receivingMarkerObject.Get();
    if (auto* line = show && marker != nullptr ? marker->GetComponent<LineRenderer>() : nullptr;
        line != nullptr && line->Positions().empty())
        line->SetPositions(GroundRingPoints(kReceivingRingPoints, _receivingMarkerRadius));
    ShowObject(marker, show);
}

// ---------------------------------------------------------------------------------------------- lob marker

void MPLobPassMarker::PlaceRing(SceneObject* ring, glm::vec3 position) const {
    if (ring == nullptr)
        return;
    // Points are written once, sized by which of the two rings this is; afterwards only the
    // transform moves.
    if (auto* line = ring->GetComponent<LineRenderer>(); line != nullptr && line->Positions().empty())
        line->SetPositions(
            GroundRingPoints(_ringPoints, ring == _markerObject.Get() ? _markerRadius : _targetRadius));
    // Level on the pitch however the footballer carrying the marker leans or turns.
    ring->GetTransform().SetPositionAndRotation({position.x, _groundHeight, position.z},
                                                glm::quat(1, 0, 0, 0));
}

bool MPLobPassMarker::IsDrawn() const {
    // The objects' own active state is asked too, so one that is active without a call of the
    // setters still counts as drawn.
    const SceneObject* marker = _markerObject.Get();
    const SceneObject* target = _targetObject.Get();
    return _visible || _hasTarget || (marker != nullptr && marker->IsActiveSelf()) ||
           (target != nullptr && target->IsActiveSelf());
}

void MPLobPassMarker::SetVisible(bool isVisible) {
    ++_revision;
    _visible = isVisible;
    ShowObject(_markerObject.Get(), isVisible);
    if (isVisible)
        PlaceRing(_markerObject.Get(), _position);
}

void MPLobPassMarker::SetPosition(glm::vec3 position) {
    ++_revision;
    _position = position;
    PlaceRing(_markerObject.Get(), position);
}

void MPLobPassMarker::SetTarget(bool hasTarget, glm::vec3 position) {
    ++_revision;
    _hasTarget = hasTarget;
    // A cleared target forgets its position, while the hidden ring object stays where it was.
    _targetPosition = hasTarget ? position : glm::vec3(0);
    ShowObject(_targetObject.Get(), hasTarget);
    if (hasTarget)
        PlaceRing(_targetObject.Get(), position);
}

}  // namespace orvo
