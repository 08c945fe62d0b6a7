// The names every part of a match shares. The numeric values travel in the per-tick input and in
// networked state: they are fixed.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/type_info.h"

namespace orvo {

/// Bit operators for enumerations whose values are bits.
#define ORVO_FLAGS(E)                                                 \
    constexpr E operator|(E a, E b) {                                 \
        using U = std::make_unsigned_t<std::underlying_type_t<E>>;    \
        return static_cast<E>(static_cast<U>(a) | static_cast<U>(b)); \
    }                                                                 \
    constexpr E operator&(E a, E b) {                                 \
        using U = std::make_unsigned_t<std::underlying_type_t<E>>;    \
        return static_cast<E>(static_cast<U>(a) & static_cast<U>(b)); \
    }                                                                 \
    constexpr E operator~(E a) {                                      \
        using U = std::make_unsigned_t<std::underlying_type_t<E>>;    \
        return static_cast<E>(~static_cast<U>(a));                    \
    }                                                                 \
    constexpr E& operator|=(E& a, E b) {                              \
        return a = a | b;                                             \
    }                                                                 \
    constexpr E& operator&=(E& a, E b) {                              \
        return a = a & b;                                             \
    }                                                                 \
    constexpr bool HasAnyFlag(E value, E flags) {                     \
        using U = std::make_unsigned_t<std::underlying_type_t<E>>;    \
        return (static_cast<U>(value) & static_cast<U>(flags)) != 0;  \
    }

// Home and Away pick a block of the single-player input. Both and None pick none, so a lookup with
// them yields no record.
enum class TeamSide : std::int32_t { Home = 0, Away = 1, Both = 2, None = 3 };
ORVO_ENUM(TeamSide, Home, Away, Both, None)

enum class BallState : std::int32_t {
    Idle = 0,
    Possessed = 1,
    Pass = 2,
    Shot = 3,
    Goal = 4,
    ThroughBall = 5,
    Collection = 6,
    MagnetPass = 7,
    TornadoCollect = 8,
    TornadoSpin = 9,
};
// The list repeats the enumerators by name, here and below, so a new state has to be entered in
// both places.
ORVO_ENUM(BallState, Idle, Possessed, Pass, Shot, Goal, ThroughBall, Collection, MagnetPass, TornadoCollect,
          TornadoSpin)

/// The host's match phase.
enum class MatchStateName : std::int32_t {
    // Not interchangeable with ClientMatchStateName: Running is 6 in both, but Results is 7 here
    // and 9 there, so convert by name and not by cast.
    None = 0,
    MatchSetup = 1,
    MatchStart = 2,
    GoalScored = 3,
    SetupKickOff = 4,
    Kickoff = 5,
    Running = 6,
    Results = 7,
    FTUE = 8,
    EarlyEnd = 9,
};
ORVO_ENUM(MatchStateName, None, MatchSetup, MatchStart, GoalScored, SetupKickOff, Kickoff, Running, Results,
          FTUE, EarlyEnd)

/// A client's match phase; one byte of every input it sends.
enum class ClientMatchStateName : std::uint8_t {
    // Also the fallback when the host receives an undeclared byte: 13, one past the last value, is
    // turned into None by SanitizeClientState.
    None = 0,
    MatchSetup = 1,
    ReadyForMatchStart = 2,
    ExitMatchmakingScreen = 3,
    PreKickOff = 4,
    KickOff = 5,
    Running = 6,
    GoalCelebration = 7,
    SwipeTransition = 8,
    Results = 9,
    MatchEnd = 10,
    FTUE = 11,
    MatchSetupComplete = 12,
};
ORVO_ENUM(ClientMatchStateName, None, MatchSetup, ReadyForMatchStart, ExitMatchmakingScreen, PreKickOff,
          KickOff, Running, GoalCelebration, SwipeTransition, Results, MatchEnd, FTUE, MatchSetupComplete)

enum class InputActionName : std::uint8_t {
    // Stored as one byte at offset 16 of the player's record, followed by three padding bytes.
    // None is what a dropped action is reset to.
    None = 0,
    Tackle = 1,
    Clear = 2,
    Pass = 3,
    Shoot = 4,
    Skill = 5,
    Ability = 6
};
ORVO_ENUM(InputActionName, None, Tackle, Clear, Pass, Shoot, Skill, Ability)

enum class InputActionState : std::uint8_t { None = 0, StartCharge = 1, Charging = 2, Execute = 3 };
// Travels next to the action name and is validated with it: if either one is undeclared, both are
// reset to None.
ORVO_ENUM(InputActionState, None, StartCharge, Charging, Execute)

enum class PlayerInputFlags : std::uint32_t {
    // PlayerInputData holds these as a plain 32-bit word and not as this type. IsSelected with
    // RaiseHand is 1 + 4 = 5, and HasFlag tests a bit of that word.
    None = 0,
    IsSelected = 1,
    HasMarkTarget = 2,
    RaiseHand = 4,
    AIStrafe = 8
};
ORVO_ENUM(PlayerInputFlags, None, IsSelected, HasMarkTarget, RaiseHand, AIStrafe)
ORVO_FLAGS(PlayerInputFlags)

/// Which controls a footballer accepts.
enum class InputControlFlags : std::int32_t {
    // A new control needs the next free power of two, which is 2048. Movement with Pass is 1 + 8 =
    // 9; testing 9 against Shoot (16) gives 0, so HasAnyFlag is false.
    None = 0,
    Movement = 1,
    Switch = 2,
    Tackle = 4,
    Pass = 8,
    Shoot = 16,
    ClearBall = 32,
    SuperTactic = 64,
    Skill = 128,
    Ability = 256,
    ShootCharge = 512,
    PassCharge = 1024,
};
ORVO_ENUM(InputControlFlags, None, Movement, Switch, Tackle, Pass, Shoot, ClearBall, SuperTactic, Skill,
          Ability, ShootCharge, PassCharge)
ORVO_FLAGS(InputControlFlags)

/// Whose input a game mode holds.
enum class InputPauseFlag : std::int32_t { None = 0, ControlledPlayer = 1, GoalKeeper = 2, TeamMate = 4 };
// The values are bits, so several groups can be held at once: ControlledPlayer with TeamMate is 1
// + 4 = 5.
ORVO_ENUM(InputPauseFlag, None, ControlledPlayer, GoalKeeper, TeamMate)
ORVO_FLAGS(InputPauseFlag)

enum class SoccerPlayerLookAt : std::int32_t { SoccerBall = 0, Direction = 1 };
// SoccerBall is both the default and the value Sanitize falls back to when a record carries an
// undeclared number.
ORVO_ENUM(SoccerPlayerLookAt, SoccerBall, Direction)

enum class PassType : std::int32_t { Normal = 0, Charged = 1, Lob = 2 };
// PassData::LobbedPass is true for Charged as well as Lob, so testing for Lob alone is a narrower
// question.
ORVO_ENUM(PassType, Normal, Charged, Lob)

enum class PassReceiveType : std::int32_t { Ground = 0, Medium = 1, High = 2 };
ORVO_ENUM(PassReceiveType, Ground, Medium, High)

/// Who steers a footballer.
enum class ControlState : std::int32_t { Player = 0, AI = 1 };
ORVO_ENUM(ControlState, Player, AI)

enum class AbilityEnum : std::int32_t {
    NoAbility = 0,
    BruteCharge = 1,
    Magnetizer = 2,
    MeteorShot = 3,
    ThroughBall = 4,
    Tornado = 5,
};
ORVO_ENUM(AbilityEnum, NoAbility, BruteCharge, Magnetizer, MeteorShot, ThroughBall, Tornado)

enum class GameplayPlayerType : std::int32_t {
    Freestyler = 0,
    Finisher = 1,
    Protector = 2,
    Interceptor = 3,
    Playmaker = 4,
    GoalKeeper = 5,
    Captain = 6,
};
// GoalKeeper sits between the outfield types and Captain, so a comparison such as "below
// GoalKeeper" would leave Captain out.
ORVO_ENUM(GameplayPlayerType, Freestyler, Finisher, Protector, Interceptor, Playmaker, GoalKeeper, Captain)

/// Bits; there is no value 0, so a zeroed record holds no valid quality.
enum class ShotTimingQuality : std::int32_t { Weak = 1, Common = 2, Awesome = 4, Miss = 8 };
// Being bits, qualities can form a set: Weak with Awesome is 1 + 4 = 5. Masking that set with
// Common gives 0, which is no declared quality, so test membership with HasAnyFlag.
ORVO_ENUM(ShotTimingQuality, Weak, Common, Awesome, Miss)
ORVO_FLAGS(ShotTimingQuality)

enum class SaveOutcome : std::int32_t { Concede = 0, Catch = 1, Parry = 2, Miss = 3 };
// Miss is 3 here and 8 in ShotTimingQuality; the two enumerations share the name but not the
// number.
ORVO_ENUM(SaveOutcome, Concede, Catch, Parry, Miss)

/// No value 0.
enum class ShotAnimation : std::int32_t {
    CutIn = 1,
    OpenUp = 2,
    ScoopUp = 3,
    OutsideFoot = 4,
    Backheel = 5,
    Volley = 6,
    OverheadKick = 7,
    Header = 8,
};
// Numbered apart from PlayerAnimationStates, which also has Volley, Header and OverheadKick:
// Volley is 6 here and 11 there, so a cast between them picks another animation.
ORVO_ENUM(ShotAnimation, CutIn, OpenUp, ScoopUp, OutsideFoot, Backheel, Volley, OverheadKick, Header)

enum class PlayerDirection : std::int32_t { forward = 0, backward = 1, left = 2, right = 3 };
ORVO_ENUM(PlayerDirection, forward, backward, left, right)

enum class MarkerHighlightType : std::int32_t { Default = 0, Control = 1, Pass = 2, WallPass = 3 };
ORVO_ENUM(MarkerHighlightType, Default, Control, Pass, WallPass)

enum class CrowdReactionTrigger : std::int32_t {
    None = 0,
    MatchEnter = 1,
    MatchExit = 2,
    FriendlyPerformedSuccessfulTackle = 3,
    OpponentPerformedSuccessfulTackle = 4,
    FriendlyTookShot = 5,
    OpponentBlockedShot = 6,
};
ORVO_ENUM(CrowdReactionTrigger, None, MatchEnter, MatchExit, FriendlyPerformedSuccessfulTackle,
          OpponentPerformedSuccessfulTackle, FriendlyTookShot, OpponentBlockedShot)

/// One key per networked action state (bits; 32 is not used).
enum class ActionStateKey : std::int32_t {
    None = 0,
    Move = 1,
    Pass = 2,
    Dash = 4,
    Skill = 8,
    Tackle = 16,
    // Follows Tackle (16) directly. Closing the gap at 32 would shift this and every later key,
    // and the numbers are networked.
    Stunned = 64,
    Recover = 128,
    GoalScored = 256,
    ActivateSuperTactic = 512,
    Shot = 1024,
    Ability = 2048,
    TackleBuildUp = 4096,
    ShotBuildUp = 8192,
    ControlBall = 16384,
    FirstTimePassBuildUp = 32768,
    Dive = 65536,
    ReceivingPass = 131072,
    BruteCharge = 262144,
    BruteChargeHit = 524288,
    FirstTimeShotBuildUp = 1048576,
    // The highest bit in use, 1 << 21. The next key would be 4194304, which still leaves the sign
    // bit clear.
    KickClear = 2097152,
};
ORVO_ENUM(ActionStateKey, None, Move, Pass, Dash, Skill, Tackle, Stunned, Recover, GoalScored,
          ActivateSuperTactic, Shot, Ability, TackleBuildUp, ShotBuildUp, ControlBall, FirstTimePassBuildUp,
          Dive, ReceivingPass, BruteCharge, BruteChargeHit, FirstTimeShotBuildUp, KickClear)
ORVO_FLAGS(ActionStateKey)
/// A footballer whose key has no bit outside `mask` is skipped by queries that exclude `mask`.
constexpr bool IsExcludedBy(ActionStateKey key, ActionStateKey mask) {
    // True when clearing the mask's bits leaves nothing. For key Move with Pass (3) and mask Move
    // (1), 3 & ~1 is 2, so the footballer is kept; with mask 3 the result is 0 and it is skipped.
    // A key of None has no bits to leave over, so it counts as excluded by every mask, even an
    // empty one.
    return (key & ~mask) == ActionStateKey::None;
}

// The values are sparse: a run from 0 to 37, then blocks starting at 1000, 2000 and 3000. They
// cannot index an array directly, and a loop from first to last would pass through undeclared
// numbers.
enum class PlayerAnimationStates : std::int32_t {
    Move = 0,
    Sprint = 1,
    RunStop = 2,
    RunStart = 3,
    RunStartTurn = 4,
    KickR = 5,
    KickRotateLeft = 6,
    KickRotateRight = 7,
    KickBack = 8,
    RunKickBuildup = 9,
    StandKickBuildup = 10,
    Volley = 11,
    Header = 12,
    OverheadKick = 13,
    DribbleTurn = 14,
    DribbleTurnLeft = 15,
    DribbleTurnRight = 16,
    DribbleStop = 17,
    DribbleStart = 18,
    DribbleTrick1 = 19,
    DribbleTrick2 = 20,
    DribbleTrick3 = 21,
    DribbleTrick4 = 22,
    Skill_Back_1 = 23,
    Skill_Left_1 = 24,
    Skill_Right_1 = 25,
    ControlChest = 26,
    ControlFront = 27,
    ControlBack = 28,
    ControlRight = 29,
    ControlLeft = 30,
    SlideTackle = 31,
    StandTackle = 32,
    Stunned = 33,
    Stunned_Recover = 34,
    StunnedBig = 35,
    Celebrate = 36,
    Shooting = 37,
    // Each block has room to grow without renumbering its neighbours: the next value in this one
    // would be 1008.
    ST_MeteorShot = 1000,
    ST_Earthquake = 1001,
    ST_CoinDash = 1002,
    ST_Invincidribble = 1003,
    ST_Juiced = 1004,
    ST_MeteorBall = 1005,
    ST_VolleyShot = 1006,
    ST_CounterTactics = 1007,
    AbilityBruteCharge = 2000,
    AbilityBruteChargeHit = 2001,
    VolleyStart = 3000,
    HeaderStart = 3001,
    OverheadKickStart = 3002,
    QuickKickStart = 3003,
    QuickKickRunningStart = 3004,
};
// 53 enumerators: more than the enumerator macro takes, so described by hand in match_enums.cpp.
template <>
struct TypeOf<PlayerAnimationStates> {
    // The specialisation has to be visible wherever the type's description is asked for, which is
    // why it is declared beside the enumeration while its body lives in the source file.
    static const TypeInfo& Get();
};

/// One heat-map layer per bit. AwayP4Target is bit 31, the sign bit: combine and test masks as unsigned
/// bits (the operators below do).
enum class HeatmapLayer : std::int32_t {
    // The empty mask. As each layer is one bit, Ball with Defence is 8 + 32 = 40, and removing
    // Ball with & ~Ball leaves 32.
    None = 0,
    Border = 1 << 0,
    ToHomeGoal = 1 << 1,
    ToAwayGoal = 1 << 2,
    Ball = 1 << 3,
    BallOffset = 1 << 4,
    Defence = 1 << 5,
    Lane1 = 1 << 6,
    Lane2 = 1 << 7,
    Lane3 = 1 << 8,
    HomeP1 = 1 << 9,
    HomeP2 = 1 << 10,
    HomeP3 = 1 << 11,
    HomeP4 = 1 << 12,
    AwayP1 = 1 << 13,
    AwayP2 = 1 << 14,
    AwayP3 = 1 << 15,
    AwayP4 = 1 << 16,
    Noise1 = 1 << 17,
    Noise2 = 1 << 18,
    GoalKeeper = 1 << 19,
    NegaBall = 1 << 20,
    HomeWaitZone = 1 << 21,
    AwayWaitZone = 1 << 22,
    // Holds bit 23, so that the target layers after it keep their positions.
    Unused_1 = 1 << 23,
    HomeP1Target = 1 << 24,
    HomeP2Target = 1 << 25,
    HomeP3Target = 1 << 26,
    HomeP4Target = 1 << 27,
    AwayP1Target = 1 << 28,
    AwayP2Target = 1 << 29,
    AwayP3Target = 1 << 30,
    // 0x80000000 is 2147483648, one more than the signed type can hold, so the cast turns it into
    // -2147483648. A mask with this layer is therefore negative, and a test such as "greater than
    // 0" would take it for empty; HasAnyFlag compares unsigned bits with 0 and finds it.
    AwayP4Target = static_cast<std::int32_t>(0x80000000u),
};
// Lists the 32 layers, one for each bit of the word, which leaves no free bit for another. None is
// declared above but is not among the registered names.
ORVO_ENUM(HeatmapLayer, Border, ToHomeGoal, ToAwayGoal, Ball, BallOffset, Defence, Lane1, Lane2, Lane3,
          HomeP1, HomeP2, HomeP3, HomeP4, AwayP1, AwayP2, AwayP3, AwayP4, Noise1, Noise2, GoalKeeper,
          NegaBall, HomeWaitZone, AwayWaitZone, Unused_1, HomeP1Target, HomeP2Target, HomeP3Target,
          HomeP4Target, AwayP1Target, AwayP2Target, AwayP3Target, AwayP4Target)
ORVO_FLAGS(HeatmapLayer)

/// Flags naming the on-screen controls that can be highlighted (the tutorial points at them).
enum class UIInputHighlightElement : std::int32_t {
    // Not the same bits as InputControlFlags: Shoot is 2 here and 16 there, though Skill is 128 in
    // both. Translate between them name by name. The flag operators are not defined for this type,
    // so combining elements takes casts to the underlying integer.
    None = 0,
    Shoot = 2,
    Pass = 4,
    Switch = 8,
    Ability = 16,
    Tackle = 32,
    SuperTactic = 64,
    Skill = 128,
    Movement = 256,
    ClearBall = 512,
};

/// Ranks in which the engine runs match components each frame and tick, lower first; others run at 0.
namespace ExecutionOrder {
// Lowest of the ranks named here, yet a component left at the default 0 still runs before it.
constexpr int UserInputCache = 4;
// Input, state machine and movement take consecutive ranks, 5, 6 and 7, so within one pass each
// runs after the one before it. Swapping two of them would make the later stage work from the
// previous pass's result.
constexpr int SoccerPlayerInput = 5;
constexpr int SoccerPlayerStateMachine = 6;
constexpr int SoccerPlayerMovement = 7;
// Ranks 8 and 9 are free, so a component can be placed between movement and this one without
// renumbering.
constexpr int SoccerPlayer = 10;
// Far above the others, so it runs once all the ranks named above are done.
constexpr int ClientEventManager = 200;
}  // namespace ExecutionOrder

}  // namespace orvo
