// The outfield footballer's charge bar, receiving marker and the owning client's pass preview.
#include <vector>

#include "engine/net/network_runner.h"
#include "engine/scene/scene_object.h"
#include "match/ball/rules/gameplay_utils_passing.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/passing/ball_play_rules.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/presentation/charge_display.h"

namespace orvo {

namespace {
constexpr float kShortestDirection = 0.00001f;

glm::vec3 UnitOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > kShortestDirection ? v / length : glm::vec3(0);
}

/// Where a lob from `kicker` along `direction` at `speed` lands, by the match's passing rules.
bool TryLobLanding(const MPSoccerPlayer& kicker, glm::vec3 direction, float speed, glm::vec3& landing) {
    const IGameplayUtilsPassing* rules = BallPlayRules::Passing;
    const IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    if (rules == nullptr || glm::length(direction) <= kShortestDirection)
        return false;
    float passTime = 0;
    std::vector<glm::vec3> bounces;
    const float ballY = locator != nullptr ? locator->GetBallPosition().y : 0;
    return rules->TryCalculateLobWallPassPosition(kicker, direction, speed, ballY, landing, passTime,
                                                  bounces);
}

void ShowLanding(MPLobPassMarker& marker, bool lands, glm::vec3 landing) {
    if (lands)
        marker.SetPosition(landing);
    marker.SetVisible(lands);
}
}  // namespace

MPPlayerChargeUIManager* MPSoccerPlayer::ChargeManager() const {
    return GetSceneObject().GetComponent<MPPlayerChargeUIManager>();
}

MPLobPassMarker* MPSoccerPlayer::LobPassMarker() const {
    return GetSceneObject().GetComponent<MPLobPassMarker>();
}

UIPlayerCanvas* MPSoccerPlayer::PlayerCanvas() const {
    return GetSceneObject().GetComponent<UIPlayerCanvas>();
}

void MPSoccerPlayer::DisplayClearBallMarker(const PlayerInputData& input) {
    MPLobPassMarker* marker = LobPassMarker();
    if (marker == nullptr)
        return;
    glm::vec3 landing(0);
    const bool lands = TryLobLanding(*this, CalculateClearKickDir(input),
                                     CalculatePassSpeed(PassType::Lob, true, 1), landing);
    ShowLanding(*marker, lands, landing);
}

void MPSoccerPlayer::RenderOwnDisplay() {
    if (Runner() == nullptr || !Runner()->IsPlayer())
        return;  // a windowless host shows nothing
    PlayerInputData in;
    const bool local = IsOwnedByLocalUser() && TryGetPlayerInputData(in);
    MPPlayerChargeUIManager* bar = ChargeManager();
    if (bar != nullptr) {
        if (local) {
            const glm::vec2 raw = in.ActionData.RawInput;
            glm::vec3 direction(raw.x, 0, raw.y);
            if (in.ActionName == InputActionName::Clear)
                direction = UnitOrZero(direction);
            else if (in.ActionName == InputActionName::Shoot)
                direction = UnitOrZero(in.ActionData.ActionVector - Position());
            bar->UpdateChargeBar(in.ActionName, direction, raw, in.ActionData.Time,
                                 in.HasFlag(PlayerInputFlags::IsSelected));
        } else {
            const glm::vec3 c = _chargingVector;
            bar->UpdateChargeBar(_chargingActionName, glm::vec3(c.x, 0, c.y), glm::vec2(c.x, c.y),
                                 _chargingTime, ControlState() == orvo::ControlState::Player);
        }
        bar->UpdateReceivingBall(IsReceivingBall());
    }
    if (!local)
        return;
    // The owning client's pass preview, after the frame's updates.
    MPLobPassMarker* marker = LobPassMarker();
    switch (in.ActionName) {
        case InputActionName::None:
            if (marker != nullptr)
                marker->SetVisible(false);
            if (bar != nullptr)
                bar->SetWallPassValid(false);
            break;
        case InputActionName::Clear:
            DisplayClearBallMarker(in);
            break;
        case InputActionName::Pass: {
            if (bar != nullptr)
                bar->SetWallPassValid(false);  // the wall-pass line is not drawn yet
            if (marker == nullptr)
                break;
            if (GetPassType(in.ActionData.Time) != PassType::Lob) {
                marker->SetVisible(false);
                break;
            }
            const float speed = CalculatePassSpeed(PassType::Lob, false, GetRawInputMagnitude(in));
            glm::vec3 landing(0);
            ShowLanding(*marker, TryLobLanding(*this, CalculateLobPassDirection(in), speed, landing),
                        landing);
            break;
        }
        default:
            break;
    }
}

}  // namespace orvo
