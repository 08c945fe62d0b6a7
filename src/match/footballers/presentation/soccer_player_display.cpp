// The outfield footballer's charge bar, receiving marker and the owning client's pass preview: the
// wall-pass or lob line, the lob's landing ring and the team-mate marked to take it.
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/clock.h"
#include "engine/net/network_runner.h"
#include "engine/scene/scene_object.h"
#include "match/ball/rules/gameplay_utils_passing.h"
#include "match/core/field/field_boundaries.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/core/field/peer_request_checks.h"
#include "match/footballers/passing/ball_play_rules.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/presentation/charge_display.h"
#include "match/footballers/presentation/player_canvas.h"
#include "match/footballers/presentation/wall_pass_preview.h"
#include "match/footballers/shooting/soccer_player_shoot.h"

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

/// The held seconds that fill the bar: a shot's automatic release, a pass's turn into a lob; zero leaves
/// the bar's own full mark.
float FullChargeTime(const MPSoccerPlayer& player, InputActionName action) {
    switch (action) {
        case InputActionName::Shoot:
            if (const MPSoccerPlayerShoot* shoot = player.Shooting())
                return shoot->AutoShotTiming();
            return 0;
        case InputActionName::Pass:
            return player.GlobalStats().TotalPassChargeTime + player.GlobalStats().LobPassActivationTime;
        default:
            return 0;
    }
}
}  // namespace

const MPSoccerPlayer::DisplayParts& MPSoccerPlayer::Parts() const {
    // Looked up again when a component was added or removed since, or one found was destroyed (a
    // destroyed one stays listed until the end of the frame).
    const SceneObject& object = GetSceneObject();
    DisplayParts& parts = _displayParts;
    const auto gone = [](const orvo::Object* part) { return part != nullptr && part->IsDestroyed(); };
    if (parts.stamp != object.ComponentsStamp() || gone(parts.bar) || gone(parts.marker) ||
        gone(parts.preview)) {
        parts.stamp = object.ComponentsStamp();
        parts.bar = object.GetComponent<MPPlayerChargeUIManager>();
        parts.marker = object.GetComponent<MPLobPassMarker>();
        parts.preview = object.GetComponent<WallPassPreview>();
    }
    return parts;
}

MPPlayerChargeUIManager* MPSoccerPlayer::ChargeManager() const {
    return Parts().bar;
}

MPLobPassMarker* MPSoccerPlayer::LobPassMarker() const {
    return Parts().marker;
}

UIPlayerCanvas* MPSoccerPlayer::PlayerCanvas() const {
    return GetSceneObject().GetComponent<UIPlayerCanvas>();
}

WallPassPreview* MPSoccerPlayer::PassPreview() const {
    return Parts().preview;
}

bool MPSoccerPlayer::IsOwnedByLocalUserThisFrame() const {
    const std::int64_t frame = Clock::Main().FrameCount();
    const std::int32_t tick = Runner() != nullptr ? Runner()->Tick() : -1;
    if (frame == 0 || frame != _ownerMemoFrame || tick != _ownerMemoTick) {
        _ownerMemo = IsOwnedByLocalUser();
        _ownerMemoFrame = frame;
        _ownerMemoTick = tick;
    }
    return _ownerMemo;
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

void MPSoccerPlayer::SetLobPassTarget(MPSoccerPlayer* target, glm::vec3 destination) {
    MPSoccerPlayer* old = FindFootballer(_lobPassTarget);
    if (old != nullptr && old != target)
        old->_isLobPassTargetPlayer = false;
    _lobPassTarget = target != nullptr ? target->NetworkBehaviourID() : orvo::NetworkBehaviourID::None();
    if (target != nullptr) {
        target->_isLobPassTargetPlayer = true;
        target->_lobPassDestination = destination;
    }
    if (MPLobPassMarker* marker = LobPassMarker())
        marker->SetTarget(target != nullptr, target != nullptr ? target->Position() : glm::vec3(0));
}

bool MPSoccerPlayer::IsPassPreviewShowing(const MPPlayerChargeUIManager* bar) const {
    const DisplayParts& parts = Parts();
    return !_lobPassTarget.IsNone() || (bar != nullptr && bar->IsWallPassValid()) ||
           (parts.marker != nullptr && parts.marker->IsDrawn()) ||
           (parts.preview != nullptr && parts.preview->IsDrawn());
}

void MPSoccerPlayer::HidePassPreview(MPPlayerChargeUIManager* bar) {
    if (MPLobPassMarker* marker = LobPassMarker())
        marker->SetVisible(false);
    if (WallPassPreview* preview = PassPreview())
        preview->Hide();
    if (bar != nullptr)
        bar->SetWallPassValid(false);
    SetLobPassTarget(nullptr, glm::vec3(0));
}

void MPSoccerPlayer::UpdatePassPreview(const PlayerInputData& in, MPPlayerChargeUIManager* bar) {
    std::optional<float> xWall, zWall;
    GetWallPassingData(glm::vec2(in.ActionData.ActionVector.x, in.ActionData.ActionVector.y), xWall, zWall);
    // The wall as the host will play it: kept on the pitch, or none when that cannot be done.
    if (Ref<FieldBoundaries> field = FieldBoundaries::Instance();
        !field || !TryClampPassWall(*field, xWall, zWall)) {
        xWall.reset();
        zWall.reset();
    }
    const PassType type = GetPassType(in.ActionData.Time);
    MPSoccerPlayer* target = nullptr;
    if (xWall || zWall) {
        if (in.ActionData.TargetId.IsNone() && type != PassType::Lob)
            return HidePassPreview(bar);
        if (type != PassType::Lob) {
            target = FindFootballer(in.ActionData.TargetId);
            // Only a team-mate can take a wall pass; the host refuses any other receiver the same way.
            if (target == nullptr || target == this || target->Team() != Team())
                return HidePassPreview(bar);
        }
    } else if (type != PassType::Lob) {
        return HidePassPreview(bar);
    }
    const Transform* anchor = BottomVFXContainer();
    const glm::vec3 origin = anchor != nullptr ? anchor->Position() : Position();
    WallPassPreview* preview = PassPreview();
    const bool valid =
        preview != nullptr && preview->UpdatePreview(in, origin, *this, target, type, xWall, zWall);
    if (bar != nullptr)
        bar->SetWallPassValid(valid);
    MPLobPassMarker* marker = LobPassMarker();
    if (type != PassType::Lob) {
        if (marker != nullptr)
            marker->SetVisible(false);
        SetLobPassTarget(nullptr, glm::vec3(0));
        return;
    }
    const float speed = CalculatePassSpeed(PassType::Lob, false, GetRawInputMagnitude(in));
    glm::vec3 landing(0);
    if (!TryLobLanding(*this, CalculateLobPassDirection(in), speed, landing)) {
        SetLobPassTarget(nullptr, glm::vec3(0));
        if (marker != nullptr)
            marker->SetVisible(false);
        return;
    }
    if (marker != nullptr)
        ShowLanding(*marker, true, landing);
    _lobPassDestination = landing;
    // The team-mate nearest the landing point, not this footballer and not a stunned one.
    const IReadOnlyTeam* team = Team();
    float nearest = 0;
    const IReadOnlySoccerPlayer* view =
        team != nullptr ? team->GetNearestPlayer(landing, nearest, this, ActionStateKey::Stunned,
                                                 std::numeric_limits<float>::infinity())
                        : nullptr;
    MPSoccerPlayer* receiver = view != nullptr ? FindFootballer(view->NetworkBehaviourID()) : nullptr;
    SetLobPassTarget(receiver != this ? receiver : nullptr, landing);
}

bool MPSoccerPlayer::DisplayStillAtRest() const {
    // The companions found at the rest's stamp: while the object's components keep it, each is still
    // alive (a destroyed one stays listed until the end of the frame), so no lookup is needed.
    const DisplayRest& rest = _displayRest;
    const DisplayParts& parts = _displayParts;
    return rest.valid && rest.stamp == GetSceneObject().ComponentsStamp() && rest.stamp == parts.stamp &&
           _lobPassTarget.IsNone() &&
           (parts.bar == nullptr || parts.bar->Revision() == rest.bar) &&
           (parts.marker == nullptr || parts.marker->Revision() == rest.marker) &&
           (parts.preview == nullptr || parts.preview->Revision() == rest.preview);
}

void MPSoccerPlayer::NoteDisplayRest(const DisplayParts& parts, bool idle) {
    const MPPlayerChargeUIManager* bar = parts.bar;
    _displayRest.valid = idle && (bar == nullptr || (!bar->IsChargeBarVisible() && !bar->IsReceivingMarkerVisible())) &&
                         !IsPassPreviewShowing(parts.bar);
    _displayRest.stamp = parts.stamp;
    _displayRest.bar = bar != nullptr ? bar->Revision() : 0;
    _displayRest.marker = parts.marker != nullptr ? parts.marker->Revision() : 0;
    _displayRest.preview = parts.preview != nullptr ? parts.preview->Revision() : 0;
}

void MPSoccerPlayer::RenderOwnDisplay() {
    if (Runner() == nullptr || !Runner()->IsPlayer())
        return;  // a windowless host shows nothing
    // This person's own footballer shows its input; ownership gives this peer the input to read.
    static const PlayerInputData kNoInput{};
    const bool local = IsOwnedByLocalUserThisFrame();
    const MPPlayerInput* source = local ? PlayerInput() : nullptr;
    const PlayerInputData& in = source != nullptr ? source->InputData() : kNoInput;
    // Nothing held to show: no action (another person's footballer also when nobody steers it). A frame
    // like that after one that left everything hidden, with no companion touched since and no pass
    // coming in, changes nothing.
    const bool idle = local ? in.ActionName == InputActionName::None
                            : _chargingActionName.Get() == InputActionName::None ||
                                  ControlState() != orvo::ControlState::Player;
    const bool receiving = IsReceivingBall();
    if (idle && !receiving && DisplayStillAtRest())
        return;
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
        bar->SetFullChargeTime(FullChargeTime(*this, bar->ChargingAction()));
        bar->UpdateReceivingBall(receiving);
    }
    if (!local) {
        // No longer this person's to preview: nothing stays drawn, and no team-mate keeps running to a
        // lob that will not be played.
        if (IsPassPreviewShowing(bar))
            HidePassPreview(bar);
    } else {
        // The owning client's pass preview, after the frame's updates.
        switch (in.ActionName) {
            case InputActionName::None:
                if (IsPassPreviewShowing(bar))  // hiding what already is hidden changes nothing
                    HidePassPreview(bar);
                break;
            case InputActionName::Clear:
                DisplayClearBallMarker(in);
                break;
            case InputActionName::Pass:
                UpdatePassPreview(in, bar);
                break;
            default:
                break;
        }
    }
    NoteDisplayRest(Parts(), idle);
}

}  // namespace orvo
