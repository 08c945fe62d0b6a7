// The goalkeeper's charge bar and clearance marker, each rendered frame on a peer with a local player.
#include <vector>

#include "engine/net/network_runner.h"
#include "engine/scene/scene_object.h"
#include "match/ball/rules/gameplay_utils_passing.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/goalkeeper/goalkeeper.h"
#include "match/footballers/passing/ball_play_rules.h"
#include "match/footballers/presentation/charge_display.h"
#include "match/footballers/presentation/player_canvas.h"

namespace orvo {

namespace {
constexpr float kShortestDirection = 0.00001f;

glm::vec3 FlatUnit(glm::vec2 raw) {
    const glm::vec3 flat(raw.x, 0, raw.y);
    const float length = glm::length(flat);
    return length > kShortestDirection ? flat / length : glm::vec3(0);
}
}  // namespace

MPPlayerChargeUIManager* MPGoalkeeper::ChargeManager() const {
    return GetSceneObject().GetComponent<MPPlayerChargeUIManager>();
}

MPLobPassMarker* MPGoalkeeper::ClearBallMarker() const {
    return GetSceneObject().GetComponent<MPLobPassMarker>();
}

UIPlayerCanvas* MPGoalkeeper::PlayerCanvas() const {
    return GetSceneObject().GetComponent<UIPlayerCanvas>();
}

void MPGoalkeeper::UpdateClearBallMarker(const PlayerInputData& input) {
    MPLobPassMarker* marker = ClearBallMarker();
    if (marker == nullptr)
        return;
    const IGameplayUtilsPassing* rules = BallPlayRules::Passing;
    const IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    const glm::vec3 velocity = CalculateClearBallVelocity(input);
    const float speed = glm::length(velocity);
    glm::vec3 landing(0);
    float passTime = 0;
    std::vector<glm::vec3> bounces;
    if (rules != nullptr && speed > kShortestDirection &&
        rules->TryCalculateLobWallPassPosition(*this, velocity / speed, speed,
                                               locator != nullptr ? locator->GetBallPosition().y : 0, landing,
                                               passTime, bounces)) {
        marker->SetPosition(landing);
        marker->SetVisible(true);
    } else {
        marker->SetVisible(false);
    }
}

void MPGoalkeeper::RenderChargeDisplay() {
    if (Runner() == nullptr || !Runner()->IsPlayer())
        return;  // a windowless host shows nothing
    const bool holdsBall = HasPossession();  // nothing drawn here changes it
    const bool charging = _chargingActionName.Get() != InputActionName::None;
    // Without the ball and a charge the bar is reset and the marker hidden: after a frame that left both
    // so, with neither touched since, there is nothing to do.
    const std::uint64_t stamp = GetSceneObject().ComponentsStamp();
    if (!holdsBall && !charging && _displayRest.valid && _displayRest.stamp == stamp) {
        const MPPlayerChargeUIManager* bar = _displayRest.barPart;
        const MPLobPassMarker* marker = _displayRest.markerPart;
        if ((bar == nullptr || bar->Revision() == _displayRest.bar) &&
            (marker == nullptr || marker->Revision() == _displayRest.marker))
            return;
    }
    PlayerInputData input;
    const bool local = TryGetPlayerInputData(input);
    MPPlayerChargeUIManager* bar = ChargeManager();
    if (bar != nullptr) {
        if (!holdsBall) {
            bar->UpdateChargeBar(InputActionName::None, glm::vec3(0), glm::vec2(0), 0, false);
        } else if (local) {
            const glm::vec2 raw = input.ActionData.RawInput;
            bar->UpdateChargeBar(input.ActionName, FlatUnit(raw), raw, input.ActionData.Time,
                                 input.HasFlag(PlayerInputFlags::IsSelected));
        } else {
            const glm::vec3 c = _chargingVector;
            bar->UpdateChargeBar(_chargingActionName, glm::vec3(c.x, 0, c.y), glm::vec2(c.x, c.y),
                                 _chargingTime, ControlState() == ControlState::Player);
        }
        // A throw's bar fills over the full pass charge; a clearance keeps the bar's own full mark.
        bar->SetFullChargeTime(
            bar->ChargingAction() == InputActionName::Pass ? GlobalStats().TotalPassChargeTime : 0);
    }
    if (local && holdsBall && charging && input.ActionName == InputActionName::Clear)
        UpdateClearBallMarker(input);
    // After the frame's updates: no running charge, no marker on the keeper this person owns (an
    // already hidden one needs no owner lookup).
    MPLobPassMarker* marker = ClearBallMarker();
    if (marker != nullptr && !charging && marker->IsDrawn() && IsOwnedByLocalUser())
        marker->SetVisible(false);
    // At rest only when nothing shows: a marker still drawn (on a keeper another person owns) is looked
    // at again next frame.
    _displayRest.valid = !holdsBall && !charging && (bar == nullptr || !bar->IsChargeBarVisible()) &&
                         (marker == nullptr || !marker->IsDrawn());
    _displayRest.stamp = stamp;
    _displayRest.barPart = bar;
    _displayRest.markerPart = marker;
    _displayRest.bar = bar != nullptr ? bar->Revision() : 0;
    _displayRest.marker = marker != nullptr ? marker->Revision() : 0;
}

}  // namespace orvo
