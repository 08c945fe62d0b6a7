/*
 * Checks the input records that clients send: how bad values are cleaned, where each field sits in
 * the bytes, and how a player is matched to a slot. Cleaning works at two levels, as a bad
 * movement value is repaired alone while a bad part of an action can clear the action as a whole.
 * Lookups are tested both as copies and as pointers into the record. The last tests cover the enum
 * checks that tell declared raw values from undeclared ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "fake_players.h"
#include "match/core/shared/network_input.h"

namespace orvo {
namespace {

using matchtest::FakeGoalkeeper;
using matchtest::FakePlayer;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Builds an action that passes cleaning, with non-zero values throughout its data, so a test can
// spoil one part and then see whether the rest was cleared.
PlayerInputData WithAction(InputActionName name, InputActionState state) {
    PlayerInputData input{};
    input.ActionName = name;
    input.ActionState = state;
    input.ActionData.ActionVector = {1, 2, 3};
    input.ActionData.TargetId = {9, 1};
    input.ActionData.RawInput = {0.5f, 0.5f};
    input.ActionData.Time = 0.25f;
    return input;
}

TEST(PlayerInputDataSanitize, MovementMagnitudeFlagsAndLookAt) {
    struct Case {
        glm::vec2 direction;
        glm::vec2 expectedDirection;
        float magnitude;
        float expectedMagnitude;
        std::uint32_t flags;
        std::uint32_t expectedFlags;
        std::int32_t lookAt;
        SoccerPlayerLookAt expectedLookAt;
    };
    // Directions come out at unit length or zero: {3, 4} becomes {0.6, 0.8}, {1e-6, 0} is too
    // short and gives zero, and {1e-5, 1e-5} is just long enough to normalise. Magnitudes are held
    // to 0..1, but infinity becomes 0 rather than 1, as NaN does. Of the flags only the low four
    // bits survive, so 15 stays and 16 becomes 0. Look-at values 2 and -1 fall back to SoccerBall.
    const Case cases[] = {
        {{1e-6f, 0}, {0, 0}, kNaN, 0, 16, 0, 0, SoccerPlayerLookAt::SoccerBall},
        {{3, 4}, {0.6f, 0.8f}, 1.5f, 1, 15, 15, 1, SoccerPlayerLookAt::Direction},
        {{kNaN, 1}, {0, 0}, -0.2f, 0, 0x80000000u, 0, 2, SoccerPlayerLookAt::SoccerBall},
        {{kInf, 0}, {0, 0}, 0.5f, 0.5f, 1, 1, -1, SoccerPlayerLookAt::SoccerBall},
        // Very long but finite: still unit length (the squared length would overflow a float).
        {{3e38f, 3e38f}, {0.70710677f, 0.70710677f}, kInf, 0, 8, 8, 0, SoccerPlayerLookAt::SoccerBall},
        {{-3.4e38f, 2e30f}, {-1, 0}, 1, 1, 0, 0, 0, SoccerPlayerLookAt::SoccerBall},
        {{1e-5f, 1e-5f}, {0.70710677f, 0.70710677f}, 1, 1, 0, 0, 0, SoccerPlayerLookAt::SoccerBall},
    };
    for (const Case& c : cases) {
        PlayerInputData input{};
        input.MovementDirection = c.direction;
        input.MovementMagnitude = c.magnitude;
        input.Flags = c.flags;
        // The raw number is cast so that undeclared values reach Sanitize as they could from the
        // wire.
        input.LookAt = static_cast<SoccerPlayerLookAt>(c.lookAt);
        input.Sanitize();
        EXPECT_NEAR(input.MovementDirection.x, c.expectedDirection.x, 1e-6f);
        EXPECT_NEAR(input.MovementDirection.y, c.expectedDirection.y, 1e-6f);
        EXPECT_EQ(input.MovementMagnitude, c.expectedMagnitude);
        EXPECT_EQ(input.Flags, c.expectedFlags);
        EXPECT_EQ(input.LookAt, c.expectedLookAt);
    }
}

TEST(PlayerInputDataSanitize, ClearsTheWholeActionWhenAnyPartIsBad) {
    struct Case {
        const char* what;
        // Spoils a single part of an otherwise good action, so each row shows what that part alone
        // causes.
        std::function<void(PlayerInputData&)> spoil;
        bool kept;
    };
    // Object 0 with index 5 is a malformed target, while an all-zero target simply means none and
    // is kept. An infinite vector does not cost the action either, as it is repaired in place; a
    // time that is not finite cannot be repaired and clears everything.
    const std::vector<Case> cases = {
        {"clean", [](PlayerInputData&) {}, true},
        {"name 7", [](PlayerInputData& i) { i.ActionName = static_cast<InputActionName>(7); }, false},
        {"state 4", [](PlayerInputData& i) { i.ActionState = static_cast<InputActionState>(4); }, false},
        {"time infinite", [](PlayerInputData& i) { i.ActionData.Time = kInf; }, false},
        {"time NaN", [](PlayerInputData& i) { i.ActionData.Time = kNaN; }, false},
        {"target object 0, index 5", [](PlayerInputData& i) { i.ActionData.TargetId = {0, 5}; }, false},
        {"target index -1", [](PlayerInputData& i) { i.ActionData.TargetId = {9, -1}; }, false},
        {"no target", [](PlayerInputData& i) { i.ActionData.TargetId = {}; }, true},
        {"vector infinite", [](PlayerInputData& i) { i.ActionData.ActionVector.y = kInf; }, true},
    };
    for (const Case& c : cases) {
        PlayerInputData input = WithAction(InputActionName::Pass, InputActionState::Charging);
        input.SoccerPlayerMarkTargetIndex = 200;  // passed on as sent
        c.spoil(input);
        input.Sanitize();
        // Name and state are cleared together, so no state is left without an action to belong to.
        EXPECT_EQ(input.ActionName, c.kept ? InputActionName::Pass : InputActionName::None) << c.what;
        EXPECT_EQ(input.ActionState, c.kept ? InputActionState::Charging : InputActionState::None) << c.what;
        if (!c.kept) {
            // The byte comparison catches any leftover field, including the target and raw input
            // that were valid before.
            const InputActionData zero{};
            EXPECT_EQ(std::memcmp(&input.ActionData, &zero, sizeof zero), 0) << c.what;
        }
        EXPECT_EQ(input.SoccerPlayerMarkTargetIndex, 200) << c.what;
    }
}

TEST(InputActionDataSanitize, ReportsWhatItDid) {
    // One record runs through all the steps. Each Cleaned result leaves it good again, so the next
    // step starts with just the fault it adds.
    InputActionData data{};
    EXPECT_EQ(data.Sanitize(), InputActionData::SanitizeResult::AlreadyClean);
    data.ActionVector.x = kInf;
    EXPECT_EQ(data.Sanitize(), InputActionData::SanitizeResult::Cleaned);
    EXPECT_EQ(data.ActionVector, glm::vec3(0));
    data.RawInput.y = kNaN;
    EXPECT_EQ(data.Sanitize(), InputActionData::SanitizeResult::Cleaned);
    EXPECT_EQ(data.RawInput, glm::vec2(0));
    // With a bad time and a bad vector together, the time decides: the result is Failure and the
    // vector is not repaired.
    data.Time = kNaN;
    data.ActionVector.x = kInf;
    EXPECT_EQ(data.Sanitize(), InputActionData::SanitizeResult::Failure);
    EXPECT_TRUE(std::isinf(data.ActionVector.x));  // a failure changes nothing
}

TEST(NetworkInputLayout, IsTheWireFormat) {
    MultiplayerInputData input{};
    input.CurrentClientState = ClientMatchStateName::Running;
    input.TeamInputData.Player2InputData.MovementMagnitude = 1.0f;
    input.TeamInputData.GoalkeeperInputData.LookAt = SoccerPlayerLookAt::Direction;
    input.TeamInputData.Player1InputData.ActionData.TargetId = {0x01020304, 5};
    // 324 is 4 bytes for the client state and its padding, then five player records of 64 bytes:
    // four footballers and the goalkeeper.
    std::uint8_t bytes[324];
    std::memcpy(bytes, &input, sizeof bytes);
    // The state takes a single byte, and the three after it pad the player records to a 4-byte
    // boundary.
    EXPECT_EQ(bytes[0], 6);
    EXPECT_EQ(bytes[1] | bytes[2] | bytes[3], 0);
    float magnitude;
    // Skips the 4-byte head and player 1's 64 bytes, then the two floats of the movement
    // direction, to reach player 2's magnitude at 76.
    std::memcpy(&magnitude, bytes + 4 + 64 + 8, 4);
    EXPECT_EQ(magnitude, 1.0f);
    // The goalkeeper's record follows the four footballers, 256 bytes on, and its look-at sits at
    // offset 60.
    EXPECT_EQ(bytes[4 + 256 + 60], 1);
    EXPECT_EQ(bytes[4 + 24 + 12], 0x04);  // little-endian object id at the action data's offset 12
    EXPECT_EQ(bytes[4 + 24 + 16], 5);
}

TEST(NetworkInputLookup, PicksTheSlotOfThePlayer) {
    TeamInputData team{};
    // Each slot gets its own magnitude, 0.1 to 0.4, so the value read back tells which slot was
    // picked: index 2 gives 0.3.
    for (int i = 0; i < 4; ++i)
        team.Slot(i)->MovementMagnitude = 0.1f * static_cast<float>(i + 1);
    team.GoalkeeperInputData.MovementMagnitude = 0.9f;
    PlayerInputData data;
    EXPECT_TRUE(team.TryGetPlayerInputData(FakePlayer(TeamSide::Home, 2), data));
    EXPECT_FLOAT_EQ(data.MovementMagnitude, 0.3f);
    EXPECT_FALSE(team.TryGetPlayerInputData(FakePlayer(TeamSide::Home, 4), data));
    // A failed lookup zeroes the out parameter, so the 0.3 from the previous lookup cannot be
    // taken for this player's input.
    EXPECT_EQ(data.MovementMagnitude, 0.0f);
    EXPECT_TRUE(team.TryGetPlayerInputData(FakeGoalkeeper(TeamSide::Home, 7), data));  // whatever its index
    EXPECT_FLOAT_EQ(data.MovementMagnitude, 0.9f);
    // Index -1 is no way to reach the goalkeeper when writing by number; only the four footballer
    // slots are accepted. The data still holds the goalkeeper's 0.9, which the next call puts into
    // slot 3.
    EXPECT_FALSE(team.TrySetPlayerInputData(-1, data));
    EXPECT_TRUE(team.TrySetPlayerInputData(3, data));
    EXPECT_FLOAT_EQ(team.Player4InputData.MovementMagnitude, 0.9f);

    SingleplayerInputData single{};
    single.AwayTeamInputData.Player1InputData.MovementMagnitude = 0.5f;
    EXPECT_TRUE(single.TryGetPlayerInputData(FakePlayer(TeamSide::Away, 0), data));
    EXPECT_FLOAT_EQ(data.MovementMagnitude, 0.5f);
    // These sides name no single team, so there is no record to choose.
    for (TeamSide side : {TeamSide::Both, TeamSide::None}) {
        // A non-zero value is put in first so that the reset on failure can be seen.
        data.MovementMagnitude = 3;
        EXPECT_FALSE(single.TryGetPlayerInputData(FakePlayer(side, 0), data));
        EXPECT_EQ(data.MovementMagnitude, 0.0f);
    }
}

TEST(NetworkInputLookup, TheRecordInPlaceIsTheOneACopyGivesForEverySlot) {
    SingleplayerInputData single{};
    auto* bytes = reinterpret_cast<unsigned char*>(&single);
    for (std::size_t i = 0; i < sizeof single; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 1);  // every record different
    for (TeamSide side : {TeamSide::Home, TeamSide::Away, TeamSide::Both, TeamSide::None}) {
        // 0 to 3 are the footballer slots; -1, 4 and 7 fall outside them and must find nothing for
        // a footballer, while a goalkeeper is found whatever the index.
        for (int index : {-1, 0, 1, 2, 3, 4, 7}) {
            for (bool keeper : {false, true}) {
                const FakePlayer player(side, index);
                const FakeGoalkeeper goalkeeper(side, index);
                // Both branches are cast to the same base reference, so the conditional refers to
                // the chosen player itself and makes no copy.
                const IReadOnlyBasePlayer& asked = keeper
                                                       ? static_cast<const IReadOnlyBasePlayer&>(goalkeeper)
                                                       : static_cast<const IReadOnlyBasePlayer&>(player);
                PlayerInputData copied;
                const bool found = single.TryGetPlayerInputData(asked, copied);
                // Reduces the player to the key that Find needs, so the record can be reached by
                // pointer without copying it.
                const PlayerInputSlot slot = PlayerInputSlot::Of(asked);
                EXPECT_EQ(slot.IsGoalkeeper, keeper);
                const PlayerInputData* inPlace = single.Find(slot);
                // Both ways must agree on whether there is a record before their contents are
                // worth comparing.
                ASSERT_EQ(inPlace != nullptr, found)
                    << static_cast<int>(side) << " " << index << " " << keeper;
                const PlayerInputData zero{};
                // When nothing is found the copy must be all zeros, so a zero record stands in for
                // the null pointer. Comparing bytes is needed because the filled-in patterns may
                // include floats such as NaN that are unequal to themselves.
                EXPECT_EQ(std::memcmp(inPlace != nullptr ? inPlace : &zero, &copied, sizeof copied), 0)
                    << static_cast<int>(side) << " " << index << " " << keeper;
            }
        }
    }
}

TEST(NetworkInputClientState, AnUndeclaredStateBecomesNone) {
    // 0 to 12 are accepted as sent. 13 is the first value past the end, and 200 and 255 cover the
    // rest of the byte; these become 0.
    for (std::uint8_t raw : {0, 6, 12, 13, 200, 255}) {
        MultiplayerInputData input{};
        input.CurrentClientState = static_cast<ClientMatchStateName>(raw);
        input.SanitizeClientState();
        EXPECT_EQ(static_cast<int>(input.CurrentClientState), raw <= 12 ? raw : 0) << int(raw);
    }
}

TEST(MatchVocabulary, DeclaredValuesAreValidOnBothSidesOfTheSmallRange) {
    // 0..37, 1000..1007, 2000, 2001, 3000..3004: small values are answered from bits, large ones searched.
    const struct {
        std::int64_t raw;
        bool valid;
    } cases[] = {{-1, false},
                 {0, true},
                 {37, true},
                 {38, false},
                 {63, false},
                 {64, false},
                 {999, false},
                 {1000, true},
                 {1007, true},
                 {2001, true},
                 {3004, true},
                 {3005, false},
                 {std::int64_t{1} << 40, false}};
    // 63 and 64 straddle the end of a 64-bit word, where a lookup by bit has to stop. The last row
    // has all its low 32 bits zero, so narrowing it before the check would turn it into the valid
    // value 0.
    for (const auto& c : cases)
        EXPECT_EQ(EnumValidator<PlayerAnimationStates>::IsValidRaw(c.raw), c.valid) << c.raw;
    EXPECT_TRUE(EnumValidator<InputActionName>::IsValid(InputActionName::Ability));
    EXPECT_FALSE(EnumValidator<InputActionName>::IsValidRaw(7));
}

TEST(MatchVocabulary, FlagMasksAreUnsigned) {
    auto mask = HeatmapLayer::AwayP4Target | HeatmapLayer::Border;
    // The mask includes the top bit, so it is negative as a signed 32-bit number; the flag checks
    // below must work all the same.
    EXPECT_LT(static_cast<std::int32_t>(mask), 0);
    EXPECT_TRUE(HasAnyFlag(mask, HeatmapLayer::AwayP4Target));
    EXPECT_FALSE(HasAnyFlag(mask, HeatmapLayer::Ball));
    EXPECT_TRUE(EnumFlagsValidator<HeatmapLayer>::IsValid(mask));
    // The declared layers cover all 32 bits, so no 32-bit mask is invalid for this type.
    EXPECT_EQ(EnumFlagsValidator<HeatmapLayer>::Mask(), 0xFFFFFFFFull);
    // These two enums declare no zero, so a zero-initialised value of either does not pass as
    // valid.
    EXPECT_FALSE(EnumValidator<ShotTimingQuality>::IsValidRaw(0));
    EXPECT_FALSE(EnumValidator<ShotAnimation>::IsValidRaw(0));
    // A state is excluded when its flag is in the mask; other flags in the mask make no
    // difference.
    EXPECT_TRUE(IsExcludedBy(ActionStateKey::Stunned, ActionStateKey::Stunned | ActionStateKey::Recover));
    EXPECT_FALSE(IsExcludedBy(ActionStateKey::Move, ActionStateKey::Stunned));
    EXPECT_EQ(TypeInfoOf<PlayerAnimationStates>().EnumeratorName(3004), "QuickKickRunningStart");
}

/// Every declared value of T passes and every other raw value near them or at the ends of the range fails,
/// as a search of the declared list says.
template <typename T>
void ExpectValidatorAgreesWithTheDeclaredList() {
    // The set is sorted, so its first element is the smallest declared value, which a probe below
    // is built from.
    std::set<std::int64_t> declared;
    for (const EnumeratorInfo& e : TypeInfoOf<T>().Enumerators())
        declared.insert(e.value);
    // Must stop the test here, as an empty set has no first element to read.
    ASSERT_FALSE(declared.empty());
    // Subtracting 2^40 leaves the low 32 bits as they were, so this probe looks like a declared
    // value to a check that narrows first.
    std::vector<std::int64_t> probes{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                                     *declared.begin() - (std::int64_t{1} << 40), -1, 0};
    // Goes two either side of each value to catch ranges that are off by one. A neighbour may
    // itself be declared, which is why the expected answer comes from the set.
    for (std::int64_t value : declared)
        for (std::int64_t near = value - 2; near <= value + 2; ++near)
            probes.push_back(near);
    for (std::int64_t raw : probes)
        EXPECT_EQ(EnumValidator<T>::IsValidRaw(raw), declared.contains(raw)) << TypeInfoOf<T>().Name() << " " << raw;
}

TEST(NetworkInput, EnumValidatorsAcceptExactlyTheDeclaredValues) {
    ExpectValidatorAgreesWithTheDeclaredList<InputActionName>();         // a few values close together
    ExpectValidatorAgreesWithTheDeclaredList<InputActionState>();
    ExpectValidatorAgreesWithTheDeclaredList<PlayerAnimationStates>();  // values thousands apart
    ExpectValidatorAgreesWithTheDeclaredList<ShotTimingQuality>();
}

}  // namespace
}  // namespace orvo
