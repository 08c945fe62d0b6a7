#include "match/footballers/presentation/player_canvas.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/scheduler.h"
#include "engine/net/network_runner.h"
#include "engine/scene/scene_object.h"
#include "match/core/shared/match_records.h"
#include "match/footballers/player/base_player.h"
#include "match/footballers/shooting/shot_damage_config.h"

namespace orvo {

ORVO_REGISTER(FxToDamageMapping) {
    type.Field("ShotQualityThreshold", &FxToDamageMapping::ShotQualityThreshold)
        .Field("UIElement", &FxToDamageMapping::UIElement);
}
ORVO_REGISTER(UIDamagePopup) {
    type.Field("m_DisplayForSec", &UIDamagePopup::m_DisplayForSec)
        .Field("m_FxToShotQuality", &UIDamagePopup::m_FxToShotQuality);
}
ORVO_REGISTER(UIPlayerCanvas) {
    type.Field("_damagePopup", &UIPlayerCanvas::_damagePopup)
        .Field("_shotTakenTimestamp", &UIPlayerCanvas::_shotTakenTimestamp)
        .Field("_shotTakenQuality", &UIPlayerCanvas::_shotTakenQuality);
}

// ---- the popup

void UIDamagePopup::Awake() {
    HideAll();
}

void UIDamagePopup::HideAll() {
    for (const FxToDamageMapping& mapping : m_FxToShotQuality)
        if (SceneObject* element = mapping.UIElement.Get())
            element->SetActive(false);
}

int UIDamagePopup::ChosenMapping(float shotQuality) const {
    int chosen = -1;
    for (std::size_t i = 0; i < m_FxToShotQuality.size(); ++i)
        if (m_FxToShotQuality[i].ShotQualityThreshold < shotQuality)
            chosen = static_cast<int>(i);
    return chosen;
}

void UIDamagePopup::Show(float shotQuality) {
    HideAll();
    const int chosen = ChosenMapping(shotQuality);
    if (chosen >= 0)
        if (SceneObject* element = m_FxToShotQuality[static_cast<std::size_t>(chosen)].UIElement.Get())
            element->SetActive(true);
    if (IsActiveAndEnabled())
        StartRoutine(ShowFor(chosen));
}

Task<> UIDamagePopup::ShowFor(int chosen) {
    const double milliseconds = std::trunc(static_cast<double>(m_DisplayForSec) * 1000.0);
    co_await Scheduler::Seconds(milliseconds / 1000.0);
    if (chosen >= 0 && chosen < static_cast<int>(m_FxToShotQuality.size()))
        if (SceneObject* element = m_FxToShotQuality[static_cast<std::size_t>(chosen)].UIElement.Get())
            element->SetActive(false);
}

// ---- the canvas

void UIPlayerCanvas::SetNameVisibility(bool isVisible, bool showStats) {
    _nameVisible = isVisible;
    _showStats = showStats;
}

void UIPlayerCanvas::SetPlayerNameLocalizedString(std::string name) {
    _name = std::move(name);
    _nameVisible = true;
}

void UIPlayerCanvas::OnShotTaken(const ShotData& shot) {
    if (_player == nullptr)
        _player = GetSceneObject().GetComponent<MPBasePlayer>();
    const MPBasePlayer* player = _player;
    // Only an outfield footballer's own perfectly timed shots.
    if (player == nullptr || player->AsSoccerPlayer() == nullptr || shot.ShotQuality != ShotTimingQuality::Awesome ||
        dynamic_cast<const IReadOnlyBasePlayer*>(shot.Player) != player)
        return;
    NetworkRunner* runner = Runner();
    if (runner == nullptr)
        throw std::logic_error("UIPlayerCanvas: _shotTakenTimestamp written before the canvas is spawned");
    Ref<ShotDamageConfig> config = ShotDamageConfig::Instance();
    _shotTakenTimestamp = runner->SimulationTime();
    _shotTakenQuality = config ? config->DamageShare(shot.Damage) : 0.0f;
}

void UIPlayerCanvas::Render() {
    NetworkRunner* runner = Runner();
    if (runner == nullptr || runner->IsResimulation())
        return;
    const float taken = _shotTakenTimestamp.Get();
    if (_lastShotTakenTimestamp < taken) {
        _lastShotTakenTimestamp = taken;
        if (UIDamagePopup* popup = _damagePopup.Get())
            popup->Show(_shotTakenQuality.Get());
    }
}

}  // namespace orvo
