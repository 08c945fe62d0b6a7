// Where a footballer's input comes from when no cache is given: its owning user's object, as the runner
// knows it each tick, and the stats the host decodes once.
#include "match/footballers/player/player_input.h"
#include <cmath>
#include <cstring>

#include "match/footballers/abilities/ability_fixture.h"

namespace orvo::abilitytest {
namespace {

const NetworkPrefabRef kUser = NetworkPrefabRef::FromKey("Test/InputUser");
const NetworkPrefabRef kInPlaceUser = NetworkPrefabRef::FromKey("Test/InPlaceInputUser");

/// Answers with its own record, as the match's caches do, where the one above copies into the scratch.
class InPlaceUserInputCache : public AbilityInputCache {
public:
    const PlayerInputData* FindPlayerInputData(const IReadOnlyBasePlayer& player, const PlayerInputSlot&,
                                               PlayerInputData&) const override {
        static const PlayerInputData kNone{};
        auto found = inputs.find({player.TeamSide(), player.PlayerIndex()});
        return found != inputs.end() ? &found->second : &kNone;
    }
    ORVO_TYPE(InPlaceUserInputCache, AbilityInputCache);
};
ORVO_REGISTER(InPlaceUserInputCache) {}

class UserInputTest : public AbilityTest {
protected:
    UserInputTest() {
        NetworkPrefabTable::Global().Register(kUser, [] {
            auto root = NetworkObject::MakeDetached("InputUser");
            root->GetComponent<NetworkObject>()->AddBehaviour<AbilityInputCache>();
            return root;
        });
        NetworkPrefabTable::Global().Register(kInPlaceUser, [] {
            auto root = NetworkObject::MakeDetached("InPlaceInputUser");
            root->GetComponent<NetworkObject>()->AddBehaviour<InPlaceUserInputCache>();
            return root;
        });
        player = &SpawnPlain(TeamSide::Home, glm::vec3(0));
        input = player->GetSceneObject().GetComponent<MPPlayerInput>();
        input->SetUserInputCache(nullptr);  // from the owning user's object from now on
    }
    /// A user object whose cache gives the home footballer a stick of `magnitude`; `inPlace`, one whose
    /// cache answers with its own record instead of a copy.
    NetworkObject* SpawnUser(float magnitude, bool inPlace = false) {
        NetworkObject* user = runner->Spawn(inPlace ? kInPlaceUser : kUser);
        PlayerInputData data;
        data.MovementDirection = glm::vec2(1, 0);
        data.MovementMagnitude = magnitude;
        user->GetBehaviour<AbilityInputCache>()->inputs[{TeamSide::Home, 0}] = data;
        return user;
    }
    float Magnitude() {
        Step();
        return input->InputData().MovementMagnitude;
    }
    MPSoccerPlayer* player = nullptr;
    MPPlayerInput* input = nullptr;
};

TEST_F(UserInputTest, FollowsTheUsersObjectAsItIsReplacedAndLeaves) {
    NetworkObject* first = SpawnUser(0.25f);
    runner->SetPlayerObject(runner->LocalPlayer(), first);
    EXPECT_FLOAT_EQ(Magnitude(), 0.25f);

    // The peer comes back with a new object: its cache is read, not the remembered one.
    NetworkObject* second = SpawnUser(0.75f);
    runner->SetPlayerObject(runner->LocalPlayer(), second);
    runner->Despawn(*first);
    EXPECT_FLOAT_EQ(Magnitude(), 0.75f);

    // Gone altogether: the last input stays, and nothing is read through the despawned object.
    runner->SetPlayerObject(runner->LocalPlayer(), nullptr);
    runner->Despawn(*second);
    EXPECT_FLOAT_EQ(Magnitude(), 0.75f);

    NetworkObject* third = SpawnUser(0.5f);
    runner->SetPlayerObject(runner->LocalPlayer(), third);
    EXPECT_FLOAT_EQ(Magnitude(), 0.5f);

    // Handed between objects already spawned, with nothing spawned or despawned in between: each tick
    // reads the one the runner names now.
    NetworkObject* fourth = SpawnUser(0.125f);
    EXPECT_FLOAT_EQ(Magnitude(), 0.5f);
    runner->SetPlayerObject(runner->LocalPlayer(), fourth);
    EXPECT_FLOAT_EQ(Magnitude(), 0.125f);
    runner->SetPlayerObject(runner->LocalPlayer(), third);
    EXPECT_FLOAT_EQ(Magnitude(), 0.5f);

    // A given cache wins, and dropping it goes back to the user's object.
    input->SetUserInputCache(cache.get());
    EXPECT_FLOAT_EQ(Magnitude(), 0.0f);
    input->SetUserInputCache(nullptr);
    EXPECT_FLOAT_EQ(Magnitude(), 0.5f);
}

TEST_F(UserInputTest, EveryTicksRecordIsSanitisedWhetherRepeatedOrChanged) {
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "a cache answering in place" : "a cache copying its record");
        NetworkObject* user = SpawnUser(0, inPlace);
        runner->SetPlayerObject(runner->LocalPlayer(), user);
        PlayerInputData& sent = user->GetBehaviour<AbilityInputCache>()->inputs[{TeamSide::Home, 0}];
        const struct {
            glm::vec2 direction;
            float magnitude;
            glm::vec2 expectedDirection;
            float expectedMagnitude;
        } ticks[] = {
            {{3, 4}, 3, {0.6f, 0.8f}, 1},   {{3, 4}, 3, {0.6f, 0.8f}, 1},  // the same dirty record twice
            {{0, 2}, 0.5f, {0, 1}, 0.5f},   {{3, 4}, 3, {0.6f, 0.8f}, 1},  // changed, then back
            {{NAN, 1}, -1, {0, 0}, 0},      {{NAN, 1}, -1, {0, 0}, 0},
            {{0, 5}, 0.25f, {0, 1}, 0.25f}, {{5, 0}, 0.25f, {1, 0}, 0.25f},  // only the direction moves
            {{5, 0}, 2, {1, 0}, 1},                                          // only the magnitude moves
        };
        for (const auto& t : ticks) {
            sent.MovementDirection = t.direction;
            sent.MovementMagnitude = t.magnitude;
            Step();
            const PlayerInputData& got = input->InputData();
            EXPECT_FLOAT_EQ(got.MovementMagnitude, t.expectedMagnitude) << t.magnitude;
            EXPECT_FLOAT_EQ(got.MovementDirection.x, t.expectedDirection.x) << t.magnitude;
            EXPECT_FLOAT_EQ(got.MovementDirection.y, t.expectedDirection.y) << t.magnitude;
        }
    }
}

TEST_F(UserInputTest, AMovedStickKeepsTheRestOfTheRecordAsAFullSanitiseLeavesIt) {
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "a cache answering in place" : "a cache copying its record");
        NetworkObject* user = SpawnUser(0, inPlace);
        runner->SetPlayerObject(runner->LocalPlayer(), user);
        PlayerInputData& sent = user->GetBehaviour<AbilityInputCache>()->inputs[{TeamSide::Home, 0}];
        const auto bad = static_cast<InputActionName>(0x7f);
        const struct {
            glm::vec2 direction;
            std::uint32_t flags;
            InputActionName action;
            InputActionState state;
        } ticks[] = {
            {{1, 0}, 0xffffffffu, bad, InputActionState::Charging},  // a dirty rest: flags and action go
            {{0, 3}, 0xffffffffu, bad, InputActionState::Charging},  // only the stick moves: still gone
            {{3, 4}, 0, InputActionName::Pass, InputActionState::StartCharge},
            {{4, 3},
             0,
             InputActionName::Pass,
             InputActionState::StartCharge},  // the stick again, a clean rest
            {{NAN, 1}, 0, InputActionName::Pass, InputActionState::StartCharge},
            {{NAN, 1}, 0, bad, InputActionState::StartCharge},  // the rest alone changes
        };
        for (const auto& t : ticks) {
            sent.MovementDirection = t.direction;
            sent.MovementMagnitude = 0.5f;
            sent.Flags = t.flags;
            sent.ActionName = t.action;
            sent.ActionState = t.state;
            PlayerInputData expected = sent;
            expected.Sanitize();
            Step();
            EXPECT_EQ(std::memcmp(&input->InputData(), &expected, sizeof expected), 0) << t.direction.y;
        }
    }
}

TEST_F(UserInputTest, TheHostsStatsFollowAFreshInitialisation) {
    EXPECT_EQ(player->Stats().SpeedBase, 50);
    MPSoccerPlayerStats faster;
    faster.SpeedBase = 90;
    player->Initialize(home, 0, faster, "Test");
    EXPECT_EQ(player->Stats().SpeedBase, 90);
}

}  // namespace
}  // namespace orvo::abilitytest
