// Goal celebrations loaded once per id with fallbacks, the side camera by scorer, override clips and their
// restore; the post-match outcome, spots, lists and rendering-layer bits; the in-match buttons.
#include "engine/animation/animator.h"
#include "engine/core/scheduler.h"
#include "engine/render/components/mesh_renderer.h"
#include "match/control/shared/client_match_systems.h"
#include "match/presentation/camera/classic_camera_controller.h"
#include "match/presentation/celebration/goal_celebration_manager.h"
#include "match/presentation/postmatch/post_match_manager.h"
#include "match/presentation/presentation_fakes.h"
#include "match/presentation/scene_fixture.h"

namespace orvo::presentationtest {
namespace {

/// Celebration templates by id; every load is counted, and an unknown id loads nothing.
class TableSource : public ICelebrationSource {
public:
    std::map<std::string, std::shared_ptr<SceneObject>> templates;
    // Counted before the lookup, so a failed load is counted too. That is how the test sees that
    // an unknown id is asked for only once.
    std::map<std::string, int> loads;
    // Awaits nothing, so loading can finish within the call, as Load below requires. The pointer
    // returned shares the table's own template; it is not a copy.
    Task<std::shared_ptr<SceneObject>> LoadCelebration(const std::string& key) override {
        ++loads[key];
        auto found = templates.find(key);
        co_return found != templates.end() ? found->second : nullptr;
    }
};

// Keeps only the cameras passed to OnGoalCelebration, in order; the other calls are there to
// satisfy the interface.
struct CameraLog : IClassicCameraController {
    std::vector<VirtualCamera*> celebrationCameras;
    void OnMatchStarted() override {}
    void OnMatchFinished() override {}
    void OnWaitForKickOff() override {}
    void OnKickOff() override {}
    void OnGoalScored(TeamSide) override {}
    void OnGoalCelebration(VirtualCamera* camera) override { celebrationCameras.push_back(camera); }
    void DisableGoalScoredCamera() override {}
};

// No override and an empty override are different inputs: the default is nullopt, while one away
// footballer gets an empty string. As a parameter name, override is an ordinary identifier.
GameSoccerPlayerData Footballer(std::string celebration, std::optional<std::string> override = std::nullopt) {
    GameSoccerPlayerData player;
    player.GoalCelebrationData = GoalCelebrationGameData(std::move(celebration), 2, std::move(override));
    return player;
}

// Sets up templates, spots, models and team data, but loads nothing: a test calls Load first if it
// wants to play a celebration.
class CelebrationTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // "Unknown" is left out on purpose, though an away footballer asks for it below. The
        // own-goal and arms-raised ids belong to no footballer in the data.
        for (const char* id : {"Dance", "Slide", "GoalCelebration_OwnGoal", "GoalCelebration_ArmsRaised_01", "Keeper"})
            Template(id);
        manager_ = &Add<GoalCelebrationManager>("Celebrations");
        manager_->source = &source;
        manager_->cameras = &cameras;
        manager_->_celebrationHomeTransform = &Object("HomeSpot");
        manager_->_celebrationAwayTransform = &Object("AwaySpot");
        // Spot and stand get different positions, so a test can tell which of the two a
        // celebration was placed at.
        manager_->_celebrationAwayTransform->GetTransform().SetPosition({9, 0, 0});
        manager_->_footballerSpawnPointAwayTransform = &Object("AwayStand");
        manager_->_footballerSpawnPointAwayTransform->GetTransform().SetPosition({8, 0, 1});
        for (TeamSide side : {TeamSide::Home, TeamSide::Away}) {
            std::vector<Ref<SceneObject>> models;
            // Three models a side. They match three home footballers, or two away footballers and
            // a goalkeeper, whose model is the last.
            for (int i = 0; i < 3; ++i) {
                SceneObject& model = Object("Model");
                SceneObject& body = Object("Body", &model);
                Animator& animator = body.AddComponent<Animator>();
                (void)animator;
                Object("Mesh", &body).AddComponent<MeshRenderer>();
                // Models start hidden, so an active one later shows that the code under test
                // turned it on.
                model.SetActive(false);
                models.emplace_back(&model);
            }
            footballers.SetFootballersInTeam(side, models);
        }
        data.homeTeam.SoccerPlayers = {Footballer("Dance", "DanceOverride"), Footballer("Dance"), Footballer("Slide")};
        data.awayTeam.SoccerPlayers = {Footballer("Unknown"), Footballer("Dance", "")};
        data.awayTeam.Goalkeeper.GoalCelebrationData = GoalCelebrationGameData("Keeper", 2, std::nullopt);
    }
    void Template(const char* id) {
        SceneObject& root = Object(id);
        auto& component = root.AddComponent<GoalCelebrationComponent>();
        component._playableDirector = &root.AddComponent<CelebrationTimeline>();
        // Two clips on the one animation track, so a test can see that an override replaces them
        // both and that both come back in order.
        component._playableDirector->tracks = {{TimelineTrackKind::Animation, {{0, 1, "ClipA"}, {1, 1, "ClipB"}}}};
        component._leftCamera = &Object("Left", &root).AddComponent<VirtualCamera>();
        component._rightCamera = &Object("Right", &root).AddComponent<VirtualCamera>();
        root.SetActive(false);
        // Shares ownership with the scene, so the table hands out this same object for as long as
        // it holds it.
        source.templates[id] = std::static_pointer_cast<SceneObject>(root.shared_from_this());
    }
    void Load() {
        Task<> task = manager_->Initialize(data, &footballers);
        // A failed ASSERT leaves only Load, not the test that called it.
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }

    TableSource source;
    CameraLog cameras;
    presentation::LocalFootballerManager footballers;
    GameplayData data;
    GoalCelebrationManager* manager_ = nullptr;
};

TEST_F(CelebrationTest, EachCelebrationLoadsOnceAndMissingOnesFallBack) {
    Load();
    EXPECT_EQ(source.loads["Dance"], 1);  // shared by three footballers
    EXPECT_EQ(source.loads["GoalCelebration_OwnGoal"], 1);
    // A miss is remembered: one load, no retry.
    EXPECT_EQ(source.loads["Unknown"], 1);
    EXPECT_TRUE(manager_->HasCelebration("Keeper"));  // a goalkeeper's celebration is collected too
    EXPECT_FALSE(manager_->HasCelebration("Unknown"));
    EXPECT_TRUE(manager_->HasOverride("DanceOverride"));
    // The empty override of the second away footballer counts as none and is not registered.
    EXPECT_FALSE(manager_->HasOverride(""));

    FakePlayer scorer;
    scorer.side = TeamSide::Away;
    GoalCelebrationComponent* played = manager_->Play("Unknown", scorer, std::nullopt);
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->Id(), "GoalCelebration_ArmsRaised_01");  // the unknown cosmetic plays the default

    FakeKeeper keeper;
    keeper.side = TeamSide::Away;
    played = manager_->Play("Keeper", keeper, std::nullopt);
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->Id(), "Keeper");
    // The goalkeeper has no place in SoccerPlayers; its model is the last one in the team's list.
    EXPECT_EQ(played->CurrentSoccerPlayerObject(), footballers.GetFootballersInTeam(TeamSide::Away).back().Get());
}

TEST_F(CelebrationTest, TheScorersSideCameraAndSpotsAndOverrideClipsRestored) {
    Load();
    FakePlayer away;
    away.side = TeamSide::Away;
    GoalCelebrationComponent* played = manager_->Play("Dance", away, std::nullopt);
    ASSERT_NE(played, nullptr);
    // One play reports one camera.
    ASSERT_EQ(cameras.celebrationCameras.size(), 1u);
    EXPECT_EQ(cameras.celebrationCameras[0], played->_leftCamera.Get());  // Away: the left camera
    EXPECT_FALSE(played->_rightCamera->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(played->GetTransform().Position(), glm::vec3(8, 0, 1));  // where the model stands

    FakePlayer home;
    home.side = TeamSide::Home;
    // Slot 0 is the home footballer whose data carries DanceOverride.
    SceneObject* model = footballers.GetFootballersInTeam(TeamSide::Home)[0].Get();
    // The model's animator knows no state of that name: the celebration's own clips play.
    played = manager_->Play("Dance", home, std::optional<std::string>("DanceOverride"));
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(cameras.celebrationCameras.back(), played->_rightCamera.Get());
    EXPECT_EQ(played->_playableDirector->Track0Clips(), (std::vector<std::string>{"ClipA", "ClipB"}));
    EXPECT_EQ(played->CurrentSoccerPlayerObject(), model);

    // Hides the footballer's model and forgets the current celebration, so nothing stays on show.
    manager_->CleanupAndDisable();
    EXPECT_FALSE(model->IsActiveSelf());
    EXPECT_EQ(manager_->Current(), nullptr);
}

TEST_F(CelebrationTest, AnOverrideReplacesTrackZeroUntilTheNextStop) {
    Load();
    // The temporary scorer lives only until the end of this statement, while the component is used
    // to the end of the test.
    GoalCelebrationComponent& dance = *manager_->Play("Dance", FakePlayer{}, std::nullopt);
    SceneObject& model = *footballers.GetFootballersInTeam(TeamSide::Home)[1].Get();
    // Goes straight to the component and past the manager, which in the test above kept the
    // celebration's own clips because the animator knew no such state.
    dance.Play(model, TeamSide::Home, "MyMove", nullptr);
    EXPECT_EQ(dance._playableDirector->Track0Clips(), (std::vector<std::string>{"MyMove", "MyMove"}));
    // Stop is what restores the clips, so a celebration used again does not keep the last scorer's
    // move.
    dance.Stop();
    EXPECT_EQ(dance._playableDirector->Track0Clips(), (std::vector<std::string>{"ClipA", "ClipB"}));
    // An empty name means no override: the track keeps its own clips.
    dance.Play(model, TeamSide::Home, "", nullptr);
    EXPECT_EQ(dance._playableDirector->Track0Clips(), (std::vector<std::string>{"ClipA", "ClipB"}));
}

// Reuses the celebration fixture for its models only; these tests never call Load. The base SetUp
// must run first, since Initialize is given the footballers it fills.
class PostMatchTest : public CelebrationTest {
protected:
    void SetUp() override {
        CelebrationTest::SetUp();
        post = &Add<PostMatchManager>("PostMatch");
        // Two spots for three models, so the third has to go to the goalkeeper's position. Each
        // spot's x is its index, which tells them apart.
        for (int i = 0; i < 2; ++i) {
            SceneObject& spot = Object("Spot");
            spot.GetTransform().SetPosition({static_cast<float>(i), 0, 5});
            post->_footballerPositions.emplace_back(&spot);
        }
        post->_goalkeeperPosition = &Object("KeeperSpot");
        post->_goalkeeperPosition->GetTransform().SetPosition({0, 0, 9});
        post->Initialize(&footballers);
    }
    // The fixture adds no RenderingLayerMask itself, so ask for the mask only after
    // DisplayPostMatchCharacters. It is read from the mesh's object, two levels below the model.
    std::uint32_t MaskOf(SceneObject& model) {
        return model.GetComponentsInChildren<MeshRenderer>(true)[0]->GetSceneObject().GetComponent<RenderingLayerMask>()->mask;
    }
    PostMatchManager* post = nullptr;
};

TEST_F(PostMatchTest, TheOutcomePicksListsSpotsAndOutlines) {
    GameplayResult result({}, {}, {}, {}, {}, false, true, GameplayResultType::Finish,
                          GameplayResult::MatchOutcome::Draw, {});
    result.IsLocalTeamHome = true;
    result.goalsScoredHome = 0;
    result.goalsScoredAway = 0;  // 0-0 is a draw
    post->DisplayPostMatchCharacters(result);
    const auto& models = footballers.GetFootballersInTeam(TeamSide::Home);
    EXPECT_EQ(MaskOf(*models[0].Get()), post->LayerBit("Characters") | post->LayerBit("OutlinesDraw"));
    EXPECT_EQ(models[1]->GetTransform().Position(), glm::vec3(1, 0, 5));
    EXPECT_EQ(models[2]->GetTransform().Position(), glm::vec3(0, 0, 9));  // beyond the spots: the goalkeeper's
    EXPECT_TRUE(models[2]->IsActiveSelf());

    // The same result seen from the other side: 0-2 with the away team local is a win. The Draw
    // given to the constructor is still in place, so the outline follows the goals and the local
    // side.
    result.IsLocalTeamHome = false;
    result.goalsScoredAway = 2;
    post->DisplayPostMatchCharacters(result);
    EXPECT_EQ(MaskOf(*footballers.GetFootballersInTeam(TeamSide::Away)[0].Get()),
              post->LayerBit("Characters") | post->LayerBit("OutlinesWin"));

    EXPECT_EQ(post->LayerBit("NoSuchLayer"), 0u);  // no bit for a name that is not a layer
    // An unknown outline adds no bit, which leaves the characters' layer alone instead of an empty
    // mask.
    EXPECT_EQ(post->GetPostMatchMask("NoSuchLayer"), post->LayerBit("Characters"));
    // An empty list gives an empty name, and a single entry makes the random choice predictable.
    EXPECT_EQ(post->GetRandomAnimationFromList({}), "");
    EXPECT_EQ(post->GetRandomAnimationFromList({"Only"}), "Only");
}

// Needs no scene: the manager only turns match events into one show or hide signal.
TEST(UIGameplayManagerTest, ButtonsHideOnAGoalAndReturnForTheKickOffUntilDeInit) {
    IClientGameplayEvents events;
    UIGameplayManager manager;
    manager.Initialize(events);
    std::vector<bool> shown;
    Disposable listener = manager.ShowUIButtons.Subscribe([&](bool show) { shown.push_back(show); });
    events.GoalScoredMatchStateEvent.Invoke(TeamSide::Home, nullptr);
    events.ReadyForKickOffEvent.Invoke(TeamSide::Away);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    manager.DeInit();
    events.GoalScoredMatchStateEvent.Invoke(TeamSide::Home, nullptr);
    // The test's own listener is still subscribed, so the count staying at 2 means that the
    // manager no longer hears the goal.
    EXPECT_EQ(shown.size(), 2u);
}

}  // namespace
}  // namespace orvo::presentationtest
