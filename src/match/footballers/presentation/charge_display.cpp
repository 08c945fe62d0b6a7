#include "match/footballers/presentation/charge_display.h"

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "match/footballers/player/base_player.h"
#include "match/footballers/shooting/shot_damage_config.h"

namespace orvo {

ORVO_REGISTER(MPPlayerChargeUIManager) {}
ORVO_REGISTER(MPLobPassMarker) {}
ORVO_REGISTER(UIPlayerCanvas) {}

namespace {
void ShowObject(SceneObject* object, bool visible) {
    if (object != nullptr && object->IsActiveSelf() != visible)
        object->SetActive(visible);
}

const MPBasePlayer* PlayerOf(const Component& component, const MPBasePlayer*& cached) {
    if (cached == nullptr)
        cached = component.GetSceneObject().GetComponent<MPBasePlayer>();
    return cached;
}
}  // namespace

const MPBasePlayer* MPPlayerChargeUIManager::Player() const {
    return PlayerOf(*this, _player);
}

// ---------------------------------------------------------------------------------------------- charge bar

void MPPlayerChargeUIManager::Reset() {
    _barVisible = false;
    _action = InputActionName::None;
    _chargeTime = 0;
    _direction = glm::vec3(0);
    _rawInput = glm::vec2(0);
    ShowObject(_chargeBarObject, false);
}

void MPPlayerChargeUIManager::UpdateChargeBar(InputActionName action, glm::vec3 direction, glm::vec2 rawInput,
                                              float chargeTime, bool isControlled) {
    if (Player() == nullptr || !Player()->IsOnLocalHumanTeam() || !isControlled ||
        action == InputActionName::None) {
        Reset();
        return;
    }
    if (action != _action || !_barVisible)
        ++_restarts;
    _action = action;
    _barVisible = true;
    _chargeTime = chargeTime;
    _direction = direction;
    _rawInput = rawInput;
    ShowObject(_chargeBarObject, true);
}

void MPPlayerChargeUIManager::UpdateReceivingBall(bool isReceivingShootablePass) {
    const bool show = isReceivingShootablePass && Player() != nullptr && Player()->IsOnLocalHumanTeam();
    _receivingMarkerVisible = show;
    ShowObject(_receivingMarkerObject, show);
}

// ---------------------------------------------------------------------------------------------- lob marker

void MPLobPassMarker::SetVisible(bool isVisible) {
    _visible = isVisible;
    ShowObject(_markerObject, isVisible);
}

void MPLobPassMarker::SetPosition(glm::vec3 position) {
    _position = position;
    if (_markerObject != nullptr)
        _markerObject->GetTransform().SetPosition(position);
}

// ---------------------------------------------------------------------------------------------- name plate

void UIPlayerCanvas::SetNameVisibility(bool isVisible, bool showStats) {
    _nameVisible = isVisible;
    _showStats = showStats;
}

void UIPlayerCanvas::SetPlayerNameLocalizedString(std::string name) {
    _name = std::move(name);
    _nameVisible = true;
}

void UIPlayerCanvas::OnShotTaken(const ShotData& shotData) {
    // Only an outfield footballer's shots carry a shooter; a goalkeeper's canvas never matches.
    const MPBasePlayer* player = PlayerOf(*this, _player);
    if (player == nullptr || shotData.ShotQuality != ShotTimingQuality::Awesome ||
        dynamic_cast<const IReadOnlyBasePlayer*>(shotData.Player) != player)
        return;
    Ref<ShotDamageConfig> config = ShotDamageConfig::Instance();
    if (!config)
        return;  // no settings, no popup
    _popupShare = config->DamageShare(shotData.Damage);
    _popupTime = Clock::Main().Time();
}

}  // namespace orvo
