// The goalkeeper's charge bar and clearance marker, each rendered frame on a peer with a local player.
#include <vector>

#include "engine/net/network_runner.h"
#include "engine/scene/scene_object.h"
#include "match/ball/rules/gameplay_utils_passing.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/goalkeeper/goalkeeper.h"
#include "match/footballers/passing/ball_play_rules.h"
#include "match/footballers/presentation/charge_display.h"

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
    PlayerInputData input;
    const bool local = TryGetPlayerInputData(input);
    const bool holdsBall = HasPossession();  // nothing drawn here changes it
    if (MPPlayerChargeUIManager* bar = ChargeManager()) {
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
    const bool charging = _chargingActionName.Get() != InputActionName::None;
    if (local && holdsBall && charging && input.ActionName == InputActionName::Clear)
        UpdateClearBallMarker(input);
    // After the frame's updates: no running charge, no marker on the keeper this person owns (an
    // already hidden one needs no owner lookup).
    MPLobPassMarker* marker = ClearBallMarker();
    if (marker != nullptr && !charging && marker->IsDrawn() && IsOwnedByLocalUser())
        marker->SetVisible(false);
}

}  // namespace orvo
