/*
 * Puts one footballer, built from the content's template, on a single-player runner and checks
 * what its animator, sounds, lean and head show for scripted input. Each test writes a record into
 * the shared input cache, mostly through SetStick, and then calls Step, so a changed stick has no
 * effect until the next frame runs. Step starts the clock's frame, updates the runner and then
 * advances the animator's clips, in that order. The clock, the playing field and the boundaries
 * are shared through static pointers that the fixture sets and clears around each test.
 */
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/net/network_runner.h"
#include "match/footballers/animation/player_animator.h"
#include "match/core/fake_players.h"
#include "match/footballers/footballer_fixture.h"
#include "match/core/shared/player_team.h"
#include "match/footballers/audio/soccer_audio_behaviour.h"
#include "match/footballers/player/soccer_player_look_at.h"

namespace orvo::footballertest {
namespace {

/// A person's team on this peer.
class OwnTeam : public NetworkBehaviour, public matchtest::FakeTeam, public IMPTeam {
public:
    bool IsHumanTeam() const override { return true; }
    ORVO_TYPE(OwnTeam, NetworkBehaviour);
};
ORVO_REGISTER(OwnTeam) {}

// Only a key until the fixture's constructor registers a factory under it, which has to happen
// before the team is spawned.
const NetworkPrefabRef kOwnTeam = NetworkPrefabRef::FromKey("Test/OwnTeam");

/// The footballer template from the content, alone on a single-player runner with a fixed stick.
class FootballerModelTest : public ::testing::Test {
protected:
    FootballerModelTest() {
        // The members are already built when this body runs, so their addresses can be handed out
        // here. They stay set for the whole test.
        Clock::SetMain(&clock);
        Content::Main().LoadLayers();
        GameplayMatchSystems::PlayingField = &field;
        GameplayMatchSystems::PlayerBoundaries = &bounds;
        prefab = NetworkPrefabTable::Global().RegisterTemplate("templates/match/Footballer");
        StartGameArgs args;
        args.gameMode = GameMode::Single;
        runner->StartGame(args);
        NetworkPrefabTable::Global().Register(kOwnTeam, [] {
            auto root = NetworkObject::MakeDetached("Team");
            root->GetComponent<NetworkObject>()->AddBehaviour<OwnTeam>();
            return root;
        });
        // The team comes first because the footballer's spawn callback below initialises it with
        // this pointer.
        team = runner->Spawn(kOwnTeam)->GetBehaviour<OwnTeam>();
        team->owner = runner->LocalPlayer();
        // The callback gives the footballer its input cache, team and stats as part of the spawn.
        // The identity rotation leaves it facing +z, which the stick directions in the tests rely
        // on.
        NetworkObject* object = runner->Spawn(prefab, glm::vec3(0), glm::quat(1, 0, 0, 0), runner->LocalPlayer(),
                                              [&](NetworkRunner&, NetworkObject& spawned) {
                                                  spawned.GetBehaviour<MPPlayerInput>()->SetUserInputCache(cache.get());
                                                  MPSoccerPlayerStats stats;
                                                  stats.SpeedBase = 50;
                                                  spawned.GetBehaviour<MPSoccerPlayer>()->Initialize(team, 0, stats, "Test");
                                              });
        player = object->GetBehaviour<MPSoccerPlayer>();
    }
    // The runner shuts down while the field, the boundaries and the clock can still be reached.
    // The pointers are cleared afterwards because they refer to members of this fixture and would
    // dangle in the next test.
    ~FootballerModelTest() override {
        runner->Shutdown();
        GameplayMatchSystems::PlayingField = nullptr;
        GameplayMatchSystems::PlayerBoundaries = nullptr;
        Clock::SetMain(nullptr);
    }
    // A frame is 1/60 s, so Step(60) is one second and Step(6) a tenth. The animator comes last,
    // so a state entered during the runner's update is already advanced in the same frame.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.BeginFrame(1.0 / 60);
            runner->Update(1.0f / 60);
            if (Animator* animator = player->Animator()->GetAnimator())
                animator->Step(1.0f / 60);  // a detached model: the test advances its clips
        }
    }
    // Replaces the whole record: a flag set earlier, such as a raised hand, is lost and only
    // IsSelected remains. A test that wants the computer to steer must clear the flags after each
    // call.
    void SetStick(glm::vec2 direction, float magnitude) {
        cache->input = PlayerInputData{};
        cache->input.MovementDirection = direction;
        cache->input.MovementMagnitude = magnitude;
        cache->input.Flags = static_cast<std::uint32_t>(PlayerInputFlags::IsSelected);
    }
    // Looks at layer 0 only. The raised hand is blended on layer 1 and does not change the answer.
    bool Playing(PlayerAnimationStates state) const {
        const SoccerPlayerAnimator& animator = *player->Animator();
        return animator.IsAnimatorInState(animator.GetCurrentAnimatorStateInfo(0), state);
    }

    Clock clock{Clock::Mode::Virtual};
    OpenPlayField field;
    BoxBoundaries bounds;
    // The footballer is given the bare pointer, so the cache has to outlive it. Members are
    // destroyed in reverse order, which releases the runner before the cache.
    std::shared_ptr<FixedInputCache> cache = std::make_shared<FixedInputCache>();
    std::shared_ptr<NetworkRunner> runner = std::make_shared<NetworkRunner>();
    NetworkPrefabRef prefab;
    MPSoccerPlayer* player = nullptr;
    OwnTeam* team = nullptr;
};

TEST_F(FootballerModelTest, TheModelFromTheTemplateReachesTheFootballerItsMovementAndItsLookAt) {
    // No frame has run yet: the animator, the ball transform and the Move state must be in place
    // as soon as the spawn returns.
    ASSERT_NE(player->Animator(), nullptr);
    EXPECT_NE(player->GetBallTransform(), nullptr);
    EXPECT_EQ(player->GetCurrentActionStateKey(), ActionStateKey::Move);
}

TEST_F(FootballerModelTest, ARunStartsFromRestTurnsBackwardsAndStopsWhenTheStickIsReleased) {
    SetStick({0, 1}, 1);  // ahead: the footballer faces +z
    Step(2);
    EXPECT_TRUE(Playing(PlayerAnimationStates::RunStart));
    Step(60);
    EXPECT_GT(player->Movement()->AnimSpeed(), 0.5f);

    SetStick({0, 0}, 0);
    Step(2);
    EXPECT_TRUE(Playing(PlayerAnimationStates::RunStop));

    // A second at rest lets the stop finish. The footballer ran straight ahead and still faces +z,
    // so a stick of {0, -1} asks for a half turn.
    Step(60);
    SetStick({0, -1}, 1);  // from rest, behind it
    Step(2);
    EXPECT_TRUE(Playing(PlayerAnimationStates::RunStartTurn));
}

TEST_F(FootballerModelTest, OnlyAFootballerAPersonSteersStartsARunFromRest) {
    for (const bool selected : {true, false}) {
        SetStick({0, 0}, 0);
        if (!selected)
            cache->input.Flags = 0;  // the computer steers it
        Step(30);  // at rest
        ASSERT_EQ(player->ControlState(), selected ? ControlState::Player : ControlState::AI);
        SetStick({0, 1}, 1);  // ahead: the footballer faces +z
        // SetStick has just selected the footballer again. Without this the second pass would test
        // a person's footballer twice.
        if (!selected)
            cache->input.Flags = 0;
        bool started = false;
        // Either start counts in any of the ten frames, so one that has already passed into the
        // run by the last frame is not missed.
        for (int frame = 0; frame < 10; ++frame) {
            Step();
            started = started || Playing(PlayerAnimationStates::RunStart) ||
                      Playing(PlayerAnimationStates::RunStartTurn);
        }
        EXPECT_EQ(started, selected) << (selected ? "a person's" : "the computer's");
        EXPECT_GT(player->Movement()->AnimSpeed(), 0.1f) << "either way it runs";
    }
}

TEST_F(FootballerModelTest, AStunThatIsEnteredPlaysItsSoundForEveryone) {
    auto* audio = player->GetSceneObject().GetComponent<MPSoccerPlayerAudioBehaviour>();
    ASSERT_NE(audio, nullptr);
    // The stick is left unset on purpose: a person taking the footballer over plays the switch
    // sound, and the stun's sound must be the first one written.
    Step(2);
    player->ReceiveStun(TackleStunData(1, {1, 0, 0}, 3, false, TackleType::Slide, 0, SoccerPlayerAudioName::TackleImpact));
    // The sound is written during the call itself; the next frame is what runs it.
    EXPECT_EQ(audio->WriteIndex(), 1);
    Step();
    EXPECT_EQ(audio->LastRun().Name, static_cast<std::int32_t>(SoccerPlayerAudioName::TackleImpact));
    EXPECT_TRUE(audio->LastRun().TargetPlayer.IsNone());
    player->ResetPlayer();
    Step();
    player->ReceiveStun(TackleStunData(1, {1, 0, 0}, 3, false, TackleType::Punch, 0, SoccerPlayerAudioName::None));
    EXPECT_EQ(audio->WriteIndex(), 1);  // no sound named: nothing written
}

TEST_F(FootballerModelTest, TheRaisedHandBlendsInAndOutOverItsDurationAndASwitchIsHeardByItsPerson) {
    auto* audio = player->GetSceneObject().GetComponent<MPSoccerPlayerAudioBehaviour>();
    SetStick({0, 0}, 0);  // selected: a person takes the footballer over
    Step();
    EXPECT_EQ(player->ControlState(), ControlState::Player);
    EXPECT_EQ(audio->LastRun().Name, static_cast<std::int32_t>(SoccerPlayerAudioName::Switch));
    EXPECT_EQ(audio->LastRun().TargetPlayer, runner->LocalPlayer());

    Animator& animator = *player->Animator()->GetAnimator();
    cache->input.Flags |= static_cast<std::uint32_t>(PlayerInputFlags::RaiseHand);
    Step(6);  // 0.1 s after the hand went up: half way
    EXPECT_TRUE(player->IsHandRaised());
    // The blend takes 0.2 s, so 6 frames of 1/60 s give 0.5. One frame is worth about 0.083, so
    // the tolerance allows for being one frame early or late. The 12 frames that follow go past
    // the end, where the weight must stop at exactly 1.
    EXPECT_NEAR(animator.GetLayerWeight(1), 0.5f, 0.1f);
    Step(12);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 1.0f);
    cache->input.Flags &= ~static_cast<std::uint32_t>(PlayerInputFlags::RaiseHand);
    Step(6);
    EXPECT_NEAR(animator.GetLayerWeight(1), 0.5f, 0.1f);
    Step(12);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.0f);
}

TEST_F(FootballerModelTest, TheLeanNeverExceedsItsLimit) {
    for (int turn = 0; turn < 8; ++turn) {
        // Each turn moves the stick by 1.7 radians, about 97°, to force sharp changes of
        // direction. Sine goes to x and cosine to y, so angle 0 is straight ahead.
        const float angle = turn * 1.7f;
        SetStick({std::sin(angle), std::cos(angle)}, 1);
        Step(20);
        EXPECT_LE(std::abs(player->Movement()->LeanAngle() * 0.3f), 30.0f);
    }
}

TEST_F(FootballerModelTest, TheRigFacesTheFootballersWayRolledIntoItsLean) {
    const Transform& rig = player->Animator()->GetTransform();
    ASSERT_EQ(rig.Parent(), &player->GetTransform());
    bool leaned = false;
    for (int turn = 0; turn < 8; ++turn) {
        const float angle = turn * 1.7f;
        SetStick({std::sin(angle), std::cos(angle)}, 1);
        for (int frame = 0; frame < 20; ++frame) {
            Step();
            if (Playing(PlayerAnimationStates::RunStart) || Playing(PlayerAnimationStates::RunStartTurn))
                continue;  // a run start faces the stick instead
            // The plain form: the body's facing, then the roll about the rig's forward axis.
            const float roll = -std::clamp(player->Movement()->LeanAngle() * 0.3f, -30.0f, 30.0f);
            // Remembers whether a roll of more than one degree was ever compared. Without it, a
            // rig that stays upright beside a lean of zero would pass.
            leaned = leaned || std::abs(roll) > 1;
            // The roll is on the right of the product, so it turns about the body's own forward
            // axis. The other order would roll about the world's z axis.
            const glm::quat expected =
                player->GetTransform().Rotation() * glm::angleAxis(glm::radians(roll), glm::vec3(0, 0, 1));
            const glm::quat shown = rig.Rotation();
            // Comparing the components also fixes the sign: a negated quaternion is the same
            // rotation but would fail here.
            for (int i = 0; i < 4; ++i)
                ASSERT_NEAR(shown[i], expected[i], 1e-6f) << "turn " << turn << " frame " << frame;
        }
    }
    EXPECT_TRUE(leaned);
}

TEST_F(FootballerModelTest, AFootballerWhoseTeamChangesHandsIsShownAsTheNewOwnersFromTheNextFrame) {
    field.openPlay = false;  // standing still, facing +z
    SetStick({1, 0}, 1);
    Step(4);  // this person steers it: the head turns after the stick
    const SoccerPlayerAnimator& animator = *player->Animator();
    EXPECT_TRUE(player->IsOwnedByLocalUserThisFrame());
    EXPECT_GT(animator.GetFloat(SoccerPlayerAnimationFloat::LookSide), 1.0f);

    team->owner = PlayerRef::None();
    EXPECT_TRUE(player->IsOwnedByLocalUserThisFrame()) << "the frame keeps the answer it began with";
    Step();
    EXPECT_FALSE(player->IsOwnedByLocalUserThisFrame());
    // Exactly zero after a single frame: the look drops at once and does not ease back.
    EXPECT_EQ(animator.GetFloat(SoccerPlayerAnimationFloat::LookSide),
              0.0f);  // someone else's: straight ahead
    team->owner = runner->LocalPlayer();
    Step();
    EXPECT_TRUE(player->IsOwnedByLocalUserThisFrame());
}

TEST_F(FootballerModelTest, TheControlledFootballersHeadFollowsTheStickAtMost720DegreesASecond) {
    auto* lookAt = player->GetSceneObject().GetComponent<MPSoccerPlayerLookAt>();
    ASSERT_NE(lookAt, nullptr);
    field.openPlay = false;  // standing still, facing +z
    SetStick({1, 0}, 1);
    Step(2);  // the footballer must first be steered by a person (its input is selected)
    const glm::vec3 before = lookAt->CurrentLookDirection();
    Step(1);
    const glm::vec3 after = lookAt->CurrentLookDirection();
    // Rounding can take the dot product of two unit vectors just outside [-1, 1], where acos gives
    // NaN, hence the clamp.
    const float turned = glm::degrees(std::acos(std::clamp(glm::dot(before, after), -1.0f, 1.0f)));
    // At 720° a second a frame allows 12°; the extra 0.01 covers rounding. A stick 90° to the side
    // needs more than seven such frames, so the head must still be moving in the third.
    EXPECT_LE(turned, 720.0f / 60 + 0.01f);
    EXPECT_GT(turned, 0.0f);
}

}  // namespace
}  // namespace orvo::footballertest
