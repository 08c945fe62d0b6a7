// What a footballer or goalkeeper shows of its own play to the person at this screen: the charge bar of
// the held action with its aim, the first-time shot marker while a shootable pass comes in, the landing
// marker of a lob or clearance with the team-mate who takes it, and the name plate. Pure presentation:
// nothing here is replicated, and a peer without a local player never drives it. Each records what it
// shows and draws it through the objects its template gives (a canvas bar, rings on the pitch); without
// them it only records.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/curve.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/render/components/line_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "match/core/shared/match_enums.h"
#include "match/core/shared/match_records.h"
#include "match/footballers/presentation/shot_line.h"

namespace orvo {

class Camera;
class MPBasePlayer;
class MPPassMarkerController;
class MPShotMarkerController;
class SceneObject;

/// `count` points of a flat ring of `radius` metres about the origin in the ground plane, the last one
/// closing it. Throws std::invalid_argument naming the count when it is outside 2..4096.
std::vector<glm::vec3> GroundRingPoints(int count, float radius);

class MPPlayerChargeUIManager : public Behaviour {
public:
    /// The footballer whose charge this shows: by default the one on the same object; a display without
    /// one shows nothing.
    void Init(const MPBasePlayer* player) {
        _player = player;
        ++_revision;
    }
    /// Each frame, for the held action. Shows nothing for a footballer not on the local human team or for
    /// no action; losing control resets it; a different action restarts the bar from empty.
    void UpdateChargeBar(InputActionName action, glm::vec3 direction, glm::vec2 rawInput, float chargeTime,
                         bool isControlled);
    /// Starts or stops the first-time shot marker.
    void UpdateReceivingBall(bool isReceivingShootablePass);
    /// Forwarded to the pass marker, which narrows while a wall pass is on.
    void SetWallPassValid(bool isValid);
    /// The charge that fills the bar for the held action, in seconds; zero or less (or not finite)
    /// falls back to `_fullChargeSeconds`.
    void SetFullChargeTime(float seconds);

    bool IsChargeBarVisible() const { return _barVisible; }
    InputActionName ChargingAction() const { return _action; }
    float ChargeTime() const { return _chargeTime; }
    glm::vec3 AimDirection() const { return _direction; }
    glm::vec2 RawInput() const { return _rawInput; }
    /// How often a bar started from empty (a new action, or control regained).
    int Restarts() const { return _restarts; }
    bool IsReceivingMarkerVisible() const { return _receivingMarkerVisible; }
    bool IsWallPassValid() const { return _wallPassValid; }
    /// The charge curve at `time` / `_totalChargeTime`, clamped to 0..1; 0 without a curve.
    float GetNormalizedProgress(float time) const;
    /// Whether this display started the footballer's pass-charge sound of the charge it shows.
    bool IsPassChargeSoundPlaying() const { return _audioPlaying; }
    /// The share of the bar that is filled (0..1) and the colour of the fill.
    float FillShare() const;
    Color FillColor() const;

    /// Moves the bar over the footballer as `camera` sees it and fills it; a footballer behind the
    /// camera hides the bar. Runs after each frame's updates through the main camera.
    void PlaceBar(const Camera& camera);
    /// Where the bar's frame sits on its canvas (canvas units, bottom-left origin) since it was last
    /// placed, and whether it is on screen.
    glm::vec2 BarCanvasPoint() const { return _barPoint; }
    bool IsBarOnScreen() const { return _barOnScreen; }
    /// Counts the calls that may have changed what the bar or the marker shows: a caller that saw
    /// everything hidden at one count knows it still is while the count stays.
    std::uint32_t Revision() const { return _revision; }

    /// The canvas with the bar, active while the bar shows; optional.
    Ref<SceneObject> _chargeBarObject;
    /// The bar's frame, moved over the footballer, and its horizontally filled image.
    Ref<RectTransform> _barFrame;
    Ref<UiImage> _barFill;
    /// Shown under the footballer while a shootable pass comes in; optional. A line renderer on it draws
    /// a ring of `_receivingMarkerRadius` metres.
    Ref<SceneObject> _receivingMarkerObject;
    float _receivingMarkerRadius = 0.8f;
    /// The pass marker along the aim of a pass or clearance, and the shot ring of a shot or of a shootable
    /// pass coming in; both optional.
    Ref<MPPassMarkerController> _passMarkerController;
    Ref<MPShotMarkerController> _shotMarkerController;
    /// The shot's predicted flight while a shot charges, and the arrow at its start; both optional.
    Ref<LineRenderer> _lineRenderer;
    Ref<Transform> _shootArrow;
    ShotLinePreview _shotLine;
    /// The charge's progress by the held time; past `kPassChargeSoundProgress` of it the footballer's
    /// pass-charge sound starts (an outfield footballer's for a pass, a goalkeeper's for whatever he
    /// charges), once a charge, and stops when the charge ends or turns into another action.
    AnimationCurve _chargeCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float _totalChargeTime = 1;
    static constexpr float kPassChargeSoundProgress = 0.2f;
    float _fullChargeSeconds = 1;       // the full bar when the action names no time of its own
    float _barHeight = 2.3f;            // metres above the footballer's feet
    glm::vec2 _barOffset{0, 10};        // canvas units from that point to the bar's lower edge
    Color _fillColor{1, 0.85f, 0.2f};   // while charging
    Color _fullColor{1, 0.35f, 0.15f};  // once the bar is full

protected:
    void LateUpdate() override;

private:
    void Reset();
    void DrawFill();
    void UpdatePassChargeSound(InputActionName action, float chargeTime);
    void PlayPassChargeSound(bool play);
    /// The markers of the action just started, and kept along its aim while it charges.
    void StartMarkers(InputActionName action, glm::vec3 direction, float chargeTime);
    void HideMarkers();
    void AimMarkers(glm::vec3 direction);
    void DrawShotLinePreview(glm::vec2 rawInput, float chargeTime);
    bool TryGetPassStat(float& stat) const;
    bool TryGetShotStat(float& stat) const;
    const MPBasePlayer* Player() const;

    mutable const MPBasePlayer* _player = nullptr;
    bool _barVisible = false;
    InputActionName _action = InputActionName::None;
    float _chargeTime = 0;
    glm::vec3 _direction{0};
    glm::vec2 _rawInput{0};
    int _restarts = 0;
    bool _receivingMarkerVisible = false;
    bool _wallPassValid = false;
    float _fullChargeTime = 0;
    glm::vec2 _barPoint{0};
    bool _barOnScreen = false;
    std::uint32_t _revision = 0;
    bool _audioPlaying = false;

    ORVO_TYPE(MPPlayerChargeUIManager, Behaviour);
};

/// The landing point of a lob or a clearance on the pitch, and the team-mate who will take the lob.
class MPLobPassMarker : public Behaviour {
public:
    void SetVisible(bool isVisible);
    void SetPosition(glm::vec3 position);
    bool IsVisible() const { return _visible; }
    glm::vec3 Position() const { return _position; }
    /// Marks the team-mate standing at `position` as the lob's receiver, or (false) nobody.
    void SetTarget(bool hasTarget, glm::vec3 position = glm::vec3(0));
    bool HasTarget() const { return _hasTarget; }
    /// Whether either ring is shown or its object is active: false means hiding both changes nothing.
    bool IsDrawn() const;
    glm::vec3 TargetPosition() const { return _targetPosition; }
    /// Counts the calls that may have changed what the rings show (see MPPlayerChargeUIManager).
    std::uint32_t Revision() const { return _revision; }

    /// The ring drawn at the landing point and the one under the receiver; optional. Each is a ring of
    /// `_ringPoints` points with its line renderer on the same object.
    Ref<SceneObject> _markerObject;
    Ref<SceneObject> _targetObject;
    float _markerRadius = 0.7f;  // metres
    float _targetRadius = 0.55f;
    int _ringPoints = 33;
    float _groundHeight = 0.03f;  // metres above the pitch, clear of its lines

private:
    void PlaceRing(SceneObject* ring, glm::vec3 position) const;

    bool _visible = false;
    glm::vec3 _position{0};
    bool _hasTarget = false;
    glm::vec3 _targetPosition{0};
    std::uint32_t _revision = 0;

    ORVO_TYPE(MPLobPassMarker, Behaviour);
};

}  // namespace orvo
