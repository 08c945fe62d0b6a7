// What a footballer or goalkeeper shows of its own play to the person at this screen: the charge bar of
// the held action with its aim, the first-time shot marker while a shootable pass comes in, the landing
// marker of a lob or clearance, and the name plate. Pure presentation: nothing here is replicated, and a
// peer without a local player never drives it.
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/behaviour.h"
#include "match/core/shared/match_enums.h"
#include "match/core/shared/match_records.h"

namespace orvo {

class MPBasePlayer;
class SceneObject;

class MPPlayerChargeUIManager : public Behaviour {
public:
    /// The footballer whose charge this shows: by default the one on the same object; a display without
    /// one shows nothing.
    void Init(const MPBasePlayer* player) { _player = player; }
    /// Each frame, for the held action. Shows nothing for a footballer not on the local human team or for
    /// no action; losing control resets it; a different action restarts the bar from empty.
    void UpdateChargeBar(InputActionName action, glm::vec3 direction, glm::vec2 rawInput, float chargeTime,
                         bool isControlled);
    /// Starts or stops the first-time shot marker.
    void UpdateReceivingBall(bool isReceivingShootablePass);
    void SetWallPassValid(bool isValid) { _wallPassValid = isValid; }

    bool IsChargeBarVisible() const { return _barVisible; }
    InputActionName ChargingAction() const { return _action; }
    float ChargeTime() const { return _chargeTime; }
    glm::vec3 AimDirection() const { return _direction; }
    glm::vec2 RawInput() const { return _rawInput; }
    /// How often a bar started from empty (a new action, or control regained).
    int Restarts() const { return _restarts; }
    bool IsReceivingMarkerVisible() const { return _receivingMarkerVisible; }
    bool IsWallPassValid() const { return _wallPassValid; }

    /// Shown while the bar shows; optional.
    SceneObject* _chargeBarObject = nullptr;
    SceneObject* _receivingMarkerObject = nullptr;

private:
    void Reset();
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

    ORVO_TYPE(MPPlayerChargeUIManager, Behaviour);
};

/// The landing point of a lob or a clearance on the pitch.
class MPLobPassMarker : public Behaviour {
public:
    void SetVisible(bool isVisible);
    void SetPosition(glm::vec3 position);
    bool IsVisible() const { return _visible; }
    glm::vec3 Position() const { return _position; }

    /// The disc drawn at the landing point; optional.
    SceneObject* _markerObject = nullptr;

private:
    bool _visible = false;
    glm::vec3 _position{0};

    ORVO_TYPE(MPLobPassMarker, Behaviour);
};

/// The name plate over a footballer, with the damage popup of its Awesome shots.
class UIPlayerCanvas : public Behaviour {
public:
    /// By default the footballer on the same object.
    void Init(const MPBasePlayer* player) { _player = player; }
    void SetNameVisibility(bool isVisible, bool showStats);
    /// Sets and shows the name text.
    void SetPlayerNameLocalizedString(std::string name);
    /// For an Awesome shot of its own outfield footballer: the time and the damage share for the popup.
    void OnShotTaken(const ShotData& shotData);

    bool IsNameVisible() const { return _nameVisible; }
    bool ShowsStats() const { return _showStats; }
    const std::string& NameText() const { return _name; }
    /// The popup's share of a full-strength shot (0..1) and when it was taken (-1: never).
    float PopupDamageShare() const { return _popupShare; }
    double PopupTime() const { return _popupTime; }

private:
    mutable const MPBasePlayer* _player = nullptr;
    bool _nameVisible = false;
    bool _showStats = false;
    std::string _name;
    float _popupShare = 0;
    double _popupTime = -1;

    ORVO_TYPE(UIPlayerCanvas, Behaviour);
};

}  // namespace orvo
