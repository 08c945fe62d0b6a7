// The per-tick input structures. They are a wire format: copied byte for byte into and out of the
// network input (little-endian, 4-byte aligned, padding zero). Writers zero the whole structure first.
// Everything in them came from a peer: the host sanitises a player's record before any rule reads it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/net/network_id.h"
#include "match/core/shared/enum_validator.h"
#include "match/core/shared/match_enums.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

namespace VectorExtensions {
bool IsValid(glm::vec2 v);
bool IsValid(glm::vec3 v);
}  // namespace VectorExtensions

/// The parameters of one input action; 32 bytes.
struct InputActionData {
    enum class SanitizeResult : std::int32_t { AlreadyClean = 0, Cleaned = 1, Failure = 2 };

    glm::vec3 ActionVector{0};    // the aim point of a shot, the direction or wall coordinate of a pass
    NetworkBehaviourID TargetId;  // structurally checked only: its user still resolves and checks it
    glm::vec2 RawInput{0};
    float Time = 0;  // seconds held when written (unscaled clock)

    /// Non-finite time or a malformed target: Failure, nothing changed. Non-finite vectors become zero.
    SanitizeResult Sanitize();
};

/// One footballer's or goalkeeper's input for one tick; 64 bytes.
struct PlayerInputData {
    glm::vec2 MovementDirection{0};
    float MovementMagnitude = 0;
    std::uint32_t Flags = 0;  // PlayerInputFlags
    InputActionName ActionName = InputActionName::None;
    std::uint8_t _padding1[3]{};
    InputActionState ActionState = InputActionState::None;
    std::uint8_t _padding2[3]{};
    InputActionData ActionData;
    std::uint8_t SoccerPlayerMarkTargetIndex = 0;  // passed on as sent: its reader bounds it
    std::uint8_t _padding3[3]{};
    SoccerPlayerLookAt LookAt = SoccerPlayerLookAt::SoccerBall;

    bool HasFlag(PlayerInputFlags flag) const { return (Flags & static_cast<std::uint32_t>(flag)) != 0; }
    /// Unit direction or zero, magnitude in [0, 1], declared flags, look-at and action only.
    void Sanitize();
    /// The stick part of Sanitize() (direction and magnitude): it depends on those two fields alone, and
    /// the rest of Sanitize() on the fields from Flags on.
    void SanitizeMovement();
    /// Drops the action: name and state None, action data zeroed.
    void ClearAction();
};

/// Where a player's record sits in the per-tick input: its side, whether it is the goalkeeper, its
/// footballer index. What TryGetPlayerInputData asks the player, asked once.
struct PlayerInputSlot {
    TeamSide Side = TeamSide::None;
    bool IsGoalkeeper = false;
    std::int32_t Index = -1;

    static PlayerInputSlot Of(const IReadOnlyBasePlayer& player) {
        return {player.TeamSide(), player.AsGoalKeeper() != nullptr, player.PlayerIndex()};
    }
};

/// One team's input for one tick; 320 bytes.
struct TeamInputData {
    PlayerInputData Player1InputData;
    PlayerInputData Player2InputData;
    PlayerInputData Player3InputData;
    PlayerInputData Player4InputData;
    PlayerInputData GoalkeeperInputData;

    /// A goalkeeper gets the goalkeeper's slot; index 0 to 3 its footballer slot; anything else an
    /// all-zero record and false.
    bool TryGetPlayerInputData(const IReadOnlyBasePlayer& player, PlayerInputData& data) const;
    /// The record TryGetPlayerInputData copies for a player in that slot, in place; null where it gives
    /// the all-zero record.
    const PlayerInputData* Find(const PlayerInputSlot& slot) const;
    /// Index 0 to 3 only; the goalkeeper's slot is written directly.
    bool TrySetPlayerInputData(std::int32_t index, const PlayerInputData& data);
    PlayerInputData* Slot(std::int32_t index);
    std::array<PlayerInputData*, 5> AllPlayers();
};

/// What a client sends each tick in a match against another person; 324 bytes.
struct MultiplayerInputData {
    ClientMatchStateName CurrentClientState = ClientMatchStateName::None;
    std::uint8_t _padding[3]{};
    orvo::TeamInputData TeamInputData;

    bool TryGetPlayerInputData(const IReadOnlyBasePlayer& player, PlayerInputData& data) const;
    /// A client match state that is not a declared value becomes None (the host acts on it).
    void SanitizeClientState();
};

/// What the phone sends each tick in single-player mode; 644 bytes.
struct SingleplayerInputData {
    ClientMatchStateName CurrentClientState = ClientMatchStateName::None;
    std::uint8_t _padding[3]{};
    TeamInputData HomeTeamInputData;
    TeamInputData AwayTeamInputData;

    /// The player's side picks the block; Both or None gives an all-zero record and false.
    bool TryGetPlayerInputData(const IReadOnlyBasePlayer& player, PlayerInputData& data) const;
    /// TryGetPlayerInputData's record in place; null for the all-zero one.
    const PlayerInputData* Find(const PlayerInputSlot& slot) const;
    void SanitizeClientState();
};

static_assert(sizeof(InputActionData) == 32);
static_assert(offsetof(InputActionData, ActionVector) == 0);
static_assert(offsetof(InputActionData, TargetId) == 12);
static_assert(offsetof(InputActionData, RawInput) == 20);
static_assert(offsetof(InputActionData, Time) == 28);
static_assert(sizeof(PlayerInputData) == 64);
static_assert(offsetof(PlayerInputData, MovementDirection) == 0);
static_assert(offsetof(PlayerInputData, MovementMagnitude) == 8);
static_assert(offsetof(PlayerInputData, Flags) == 12);
static_assert(offsetof(PlayerInputData, ActionName) == 16);
static_assert(offsetof(PlayerInputData, ActionState) == 20);
static_assert(offsetof(PlayerInputData, ActionData) == 24);
static_assert(offsetof(PlayerInputData, SoccerPlayerMarkTargetIndex) == 56);
static_assert(offsetof(PlayerInputData, LookAt) == 60);
static_assert(sizeof(TeamInputData) == 320);
static_assert(offsetof(TeamInputData, Player2InputData) == 64);
static_assert(offsetof(TeamInputData, Player3InputData) == 128);
static_assert(offsetof(TeamInputData, Player4InputData) == 192);
static_assert(offsetof(TeamInputData, GoalkeeperInputData) == 256);
static_assert(sizeof(MultiplayerInputData) == 324);
static_assert(offsetof(MultiplayerInputData, TeamInputData) == 4);
static_assert(sizeof(SingleplayerInputData) == 644);
static_assert(offsetof(SingleplayerInputData, HomeTeamInputData) == 4);
static_assert(offsetof(SingleplayerInputData, AwayTeamInputData) == 324);
static_assert(std::is_trivially_copyable_v<MultiplayerInputData> &&
              std::is_trivially_copyable_v<SingleplayerInputData>);

}  // namespace orvo
