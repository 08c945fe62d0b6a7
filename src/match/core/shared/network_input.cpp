/*
 * Turns input records received from a peer into values the rules can use, and finds the record
 * that belongs to a player. Sanitising works in place from the outside in: movement, flags and
 * look-at are repaired one by one, while an action that cannot be repaired is dropped whole.
 * Lookup goes by side, then goalkeeper or footballer index, and comes in a copying and an in-place
 * form that have to agree on which slot a player gets.
 */
#include "match/core/shared/network_input.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orvo {

namespace VectorExtensions {
bool IsValid(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool IsValid(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace VectorExtensions

InputActionData::SanitizeResult InputActionData::Sanitize() {
    // Both Failure checks come before any write, which is what leaves the data unchanged on
    // failure.
    if (!std::isfinite(Time)) {
        return SanitizeResult::Failure;
    }
    // Having no target is acceptable; only an id that is neither valid nor none is malformed.
    if (!TargetId.IsValid() && !TargetId.IsNone()) {
        return SanitizeResult::Failure;
    }
    bool cleaned = false;
    // Noted in a flag instead of returned at once, because RawInput still has to be checked.
    if (!VectorExtensions::IsValid(ActionVector)) {
        ActionVector = glm::vec3(0);
        cleaned = true;
    }
    if (!VectorExtensions::IsValid(RawInput)) {
        RawInput = glm::vec2(0);
        return SanitizeResult::Cleaned;
    }
    return cleaned ? SanitizeResult::Cleaned : SanitizeResult::AlreadyClean;
}

void PlayerInputData::ClearAction() {
    ActionName = InputActionName::None;
    ActionState = InputActionState::None;
    std::memset(static_cast<void*>(&ActionData), 0, sizeof ActionData);
}

namespace {

/// The unit direction of `v`, or zero when it is not finite or not longer than 1e-5. A very long finite
/// vector is first scaled by its largest component, so that its squared length cannot overflow.
glm::vec2 NormalisedOrZero(glm::vec2 v) {
    if (!VectorExtensions::IsValid(v))
        return glm::vec2(0);
    // For (3, 4) the largest component is 4: scaled is (0.75, 1), its length 1.25, and the result
    // (0.6, 0.8). For (1e30, 0) squaring directly would overflow a float, but scaled is (1, 0).
    float largest = std::max(std::abs(v.x), std::abs(v.y));
    glm::vec2 scaled = largest > 1 ? v / largest : v;
    float length = glm::length(scaled);
    return length > 1e-5f ? scaled / length : glm::vec2(0);
}

}  // namespace

void PlayerInputData::SanitizeMovement() {
    MovementDirection = NormalisedOrZero(MovementDirection);
    // The finite test is needed because NaN fails both comparisons and would slip through. It also
    // sends positive infinity to 0 and not to 1.
    if (!std::isfinite(MovementMagnitude) || MovementMagnitude < 0) {
        MovementMagnitude = 0;
    } else if (MovementMagnitude > 1) {
        MovementMagnitude = 1;
    }
}

void PlayerInputData::Sanitize() {
    SanitizeMovement();
    // A rejected word is cleared as a whole, so its declared bits are lost too.
    if (!EnumFlagsValidator<PlayerInputFlags>::IsValidRaw(Flags)) {
        Flags = 0;
    }
    if (!EnumValidator<SoccerPlayerLookAt>::IsValid(LookAt)) {
        LookAt = SoccerPlayerLookAt::SoccerBall;
    }
    // The action's parameters are looked at only when name and state are both declared; otherwise
    // ClearAction zeroes them anyway.
    bool keep = EnumValidator<InputActionName>::IsValid(ActionName) &&
                EnumValidator<InputActionState>::IsValid(ActionState);
    if (keep) {
        keep = ActionData.Sanitize() != InputActionData::SanitizeResult::Failure;
    }
    if (!keep) {
        ClearAction();
    }
}

PlayerInputData* TeamInputData::Slot(std::int32_t index) {
    switch (index) {
        case 0:
            return &Player1InputData;
        case 1:
            return &Player2InputData;
        case 2:
            return &Player3InputData;
        case 3:
            return &Player4InputData;
        default:
            // Callers rely on null for any index outside 0 to 3, negative ones included.
            return nullptr;
    }
}

std::array<PlayerInputData*, 5> TeamInputData::AllPlayers() {
    return {&Player1InputData, &Player2InputData, &Player3InputData, &Player4InputData, &GoalkeeperInputData};
}

bool TeamInputData::TryGetPlayerInputData(const IReadOnlyBasePlayer& player, PlayerInputData& data) const {
    // Tested before the index, so a goalkeeper's own index never selects a footballer slot.
    if (player.AsGoalKeeper() != nullptr) {
        data = GoalkeeperInputData;
        return true;
    }
    // The cast only lets this const method share Slot; the record is read through a pointer to
    // const.
    const PlayerInputData* slot = const_cast<TeamInputData*>(this)->Slot(player.PlayerIndex());
    // Plain assignments, not one from a conditional: those copy the record byte by byte.
    if (slot != nullptr)
        data = *slot;
    else
        data = PlayerInputData{};
    return slot != nullptr;
}

const PlayerInputData* TeamInputData::Find(const PlayerInputSlot& slot) const {
    if (slot.IsGoalkeeper)
        return &GoalkeeperInputData;
    return const_cast<TeamInputData*>(this)->Slot(slot.Index);
}

bool TeamInputData::TrySetPlayerInputData(std::int32_t index, const PlayerInputData& data) {
    PlayerInputData* slot = Slot(index);
    // Index 4 is refused here, although AllPlayers has the goalkeeper at that position.
    if (slot == nullptr) {
        return false;
    }
    *slot = data;
    return true;
}

bool MultiplayerInputData::TryGetPlayerInputData(const IReadOnlyBasePlayer& player,
                                                 PlayerInputData& data) const {
    // The message holds a single team, so the player's side is not consulted.
    return TeamInputData.TryGetPlayerInputData(player, data);
}

void MultiplayerInputData::SanitizeClientState() {
    if (!EnumValidator<ClientMatchStateName>::IsValid(CurrentClientState)) {
        CurrentClientState = ClientMatchStateName::None;
    }
}

bool SingleplayerInputData::TryGetPlayerInputData(const IReadOnlyBasePlayer& player,
                                                  PlayerInputData& data) const {
    switch (player.TeamSide()) {
        case TeamSide::Home:
            return HomeTeamInputData.TryGetPlayerInputData(player, data);
        case TeamSide::Away:
            return AwayTeamInputData.TryGetPlayerInputData(player, data);
        default:
            // Overwrites the caller's record, so no earlier input lingers in it when the lookup
            // fails.
            data = PlayerInputData{};
            return false;
    }
}

const PlayerInputData* SingleplayerInputData::Find(const PlayerInputSlot& slot) const {
    // Has to choose the same block as TryGetPlayerInputData above; a change to one belongs in
    // both.
    switch (slot.Side) {
        case TeamSide::Home:
            return HomeTeamInputData.Find(slot);
        case TeamSide::Away:
            return AwayTeamInputData.Find(slot);
        default:
            return nullptr;
    }
}

void SingleplayerInputData::SanitizeClientState() {
    if (!EnumValidator<ClientMatchStateName>::IsValid(CurrentClientState)) {
        CurrentClientState = ClientMatchStateName::None;
    }
}

}  // namespace orvo
