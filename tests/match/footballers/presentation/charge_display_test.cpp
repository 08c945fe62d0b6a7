// The charge bar, the receiving marker and the lob and clearance landing markers of an outfield footballer
// on a host with a local player, and nothing of them on a dedicated server.
#include "match/footballers/presentation/charge_display.h"
#include "match/footballers/presentation/charge_markers.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_manager.h"
#include "match/footballers/ball_play_fixture.h"

namespace orvo::footballertest {
namespace {

// The display components of one footballer. Its scene object owns them, so the pointers are
// borrowed and `bar` is no longer valid once a destroyed bar has been flushed.
struct Display {
    MPPlayerChargeUIManager* bar = nullptr;
    MPLobPassMarker* marker = nullptr;
};

// Adds new components on each call and does not look for existing ones, so the tests call it once
// per footballer. A braced list is evaluated from left to right, so the bar is added before the
// marker.
Display DisplayOn(MPSoccerPlayer& player) {
    return {&player.GetSceneObject().AddComponent<MPPlayerChargeUIManager>(),
            &player.GetSceneObject().AddComponent<MPLobPassMarker>()};
}

class ChargeDisplayTest : public BallPlayTest {
protected:
    // The mode is a parameter so that the server fixture can share this set-up. Home becomes the
    // local person's team, which is what lets its bars show; an away footballer's bar stays hidden
    // in the tests below.
    explicit ChargeDisplayTest(GameMode mode = GameMode::Single) : BallPlayTest(mode) {
        home->localHuman = true;
        home->owner = runner->LocalPlayer();
        // With the minimum equal to the maximum, a lob leaves at the same speed however long it
        // was charged, so the landing point does not depend on the held time.
        stats->LobPassSpeedMin = stats->LobPassSpeedMax = 6;  // lands within the fixture's pitch
        stats->LobPassUpFactor = 1;
    }
    /// The person's footballer holding `action` for `held` seconds with the stick along +x.
    void Hold(MPSoccerPlayer& player, InputActionName action, float held, bool selected = true) {
        // The held time is written outright and not built up over frames, so a test reaches any
        // moment of a charge with a single Step. Calling Hold again with a longer time stands for
        // the same button still being down.
        Act(player, action, InputActionState::Charging, {}, glm::vec3(0), held);
        Input(player).ActionData.RawInput = {1, 0};
        // The flag says whether the person controls this footballer. Without it the charge is
        // still in the input, but the bar must not show it.
        Input(player).Flags = selected ? static_cast<std::uint32_t>(PlayerInputFlags::IsSelected) : 0;
    }
    // Ends the charge by clearing the action, without passing through Execute.
    void Release(MPSoccerPlayer& player) { Input(player).ClearAction(); }
};

class ServerChargeDisplayTest : public ChargeDisplayTest {
protected:
    // The same teams and stats, run as a dedicated server.
    ServerChargeDisplayTest() : ChargeDisplayTest(GameMode::Server) {}
};

TEST_F(ChargeDisplayTest, ThePersonsChargeShowsTheMarkerOfItsActionAndTheRingOfAShootablePassSurvivesAReset) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {0, 0, 0});
    Add(TeamSide::Away, {8, 0, 0});
    const Display mine = DisplayOn(player);
    SceneObject& root = player.GetSceneObject();
    auto& pass = root.AddComponent<MPPassMarkerController>();
    auto& shot = root.AddComponent<MPShotMarkerController>();
    // These objects belong to no scene, so the shared pointers here keep them alive while the
    // controllers refer to them.
    const std::shared_ptr<SceneObject> arrow = SceneObject::MakeDetached("Arrow"), ring = SceneObject::MakeDetached("Ring");
    pass._passMarkerObject = Ref<SceneObject>(arrow);
    shot._markerObject = Ref<SceneObject>(ring);
    // A new scene object starts active, so the ring is put into its hidden state before the first
    // check.
    shot.StopShotCharge();
    mine.bar->_passMarkerController = Ref<MPPassMarkerController>(&pass);
    mine.bar->_shotMarkerController = Ref<MPShotMarkerController>(&shot);

    Give(player);
    Hold(player, InputActionName::Pass, 0.2f);
    Step();
    EXPECT_TRUE(pass.IsVisible());
    EXPECT_FALSE(shot.IsVisible());
    // The mask's power follows the passing stat and not the held time: a stat of 0 gives 0.1 and a
    // stat of 1 gives 10.
    EXPECT_FLOAT_EQ(pass.MaskPower(), 0.1f + 9.9f * player.Stats().Pass());
    mine.bar->SetWallPassValid(true);
    Hold(player, InputActionName::Shoot, 0.1f);
    // Going from a pass to a shot without a release must swap the two markers within one frame.
    Step();
    EXPECT_FALSE(pass.IsVisible());
    EXPECT_TRUE(shot.IsVisible());
    Release(player);
    Step();
    EXPECT_FALSE(shot.IsVisible());

    mine.bar->UpdateReceivingBall(true);  // a shootable pass comes in
    EXPECT_TRUE(shot.IsVisible());
    mine.bar->UpdateChargeBar(InputActionName::None, glm::vec3(0), glm::vec2(0), 0, true);  // a reset
    EXPECT_TRUE(shot.IsVisible());
    // The ring now stands for the incoming pass. Resetting the charge left it alone, so it is the
    // end of the reception that has to hide it.
    mine.bar->UpdateReceivingBall(false);
    EXPECT_FALSE(shot.IsVisible());
}

// The pass-charge sound: it starts once a pass charge is past a fifth of its progress, runs on while the
// pass is held and stops when the charge turns into a shot or ends.
TEST_F(ChargeDisplayTest, APassChargePastAFifthStartsThePassChargeSoundUntilTheChargeEndsOrTurnsToAShot) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {0, 0, 0});
    Add(TeamSide::Away, {8, 0, 0});
    const Display mine = DisplayOn(player);
    EXPECT_FLOAT_EQ(mine.bar->GetNormalizedProgress(0.5f), 0.5f);
    // Progress is the held time in seconds, limited to 1, so a fifth of it is reached at 0.2 s.
    EXPECT_FLOAT_EQ(mine.bar->GetNormalizedProgress(3), 1);
    Give(player);
    struct Frame {
        InputActionName action;
        float held;
        bool playing;
    };
    // The frames run in order on one bar, so each expectation depends on those before it. At
    // exactly 0.2 s the sound is still off, since the charge must be past the fifth. The pass held
    // for 0.4 s after the shot shows that the sound can start again.
    const Frame frames[] = {
        {InputActionName::Pass, 0.1f, false}, {InputActionName::Pass, 0.2f, false},
        {InputActionName::Pass, 0.3f, true},  {InputActionName::Pass, 0.9f, true},
        {InputActionName::Shoot, 0.1f, false}, {InputActionName::Shoot, 0.5f, false},
        {InputActionName::Pass, 0.4f, true},   {InputActionName::None, 0, false},
    };
    for (const Frame& frame : frames) {
        if (frame.action == InputActionName::None)
            Release(player);
        else
            Hold(player, frame.action, frame.held);
        Step();
        EXPECT_EQ(mine.bar->IsPassChargeSoundPlaying(), frame.playing)
            << static_cast<int>(frame.action) << " held " << frame.held;
    }
}

// A shot ring drawn as a mesh takes the sweet spot's band: from 0.21 m out to 0.45 m for the weakest
// shooter and 0.57 m for the best.
TEST(ShotRing, TheRingMeshTakesTheSweetSpotBandOfTheShootingStat) {
    SceneManager scenes;
    SceneObject& object = *scenes.CreateObject("Ring").Get();
    auto& renderer = object.AddComponent<MeshRenderer>();
    auto& marker = object.AddComponent<MPShotMarkerController>();
    marker._markerObject = Ref<SceneObject>(&object);
    marker._markerRenderer = Ref<Renderer>(&renderer);
    // The outer radius grows in a straight line with the stat: 0.45 + 0.12 × 0.5 = 0.51. The
    // middle stat comes last so that the band has to shrink again, which a mesh kept from the stat
    // of 1 would not do.
    for (const auto& [stat, outer] : {std::pair{0.0f, 0.45f}, std::pair{1.0f, 0.57f}, std::pair{0.5f, 0.51f}}) {
        marker.StartShotCharge(stat);
        // Both start values lie outside the band, so the first vertex replaces them.
        float nearest = 10, farthest = 0;
        for (const glm::vec3& p : renderer.GetMesh()->Positions()) {
            // The ring lies flat, so its radius is measured in x and z and the height is left out.
            nearest = std::min(nearest, glm::length(glm::vec2(p.x, p.z)));
            farthest = std::max(farthest, glm::length(glm::vec2(p.x, p.z)));
        }
        EXPECT_NEAR(nearest, 0.21f, 1e-4f) << stat;
        EXPECT_NEAR(farthest, outer, 1e-4f) << stat;
        EXPECT_TRUE(marker.IsVisible());
    }
    scenes.UnloadAll();
}

TEST_F(ChargeDisplayTest, TheBarShowsThePersonsChargeRestartsOnANewActionAndGoesWithControl) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {0, 0, 0});
    MPSoccerPlayer& opponent = Add(TeamSide::Away, {8, 0, 0});
    const Display mine = DisplayOn(player);
    const Display theirs = DisplayOn(opponent);
    Give(player);
    Hold(player, InputActionName::Pass, 0.3f);
    // The opponent charges too, so its hidden bar is down to its team and not to a lack of input.
    Hold(opponent, InputActionName::Tackle, 0.3f);
    Step();
    EXPECT_TRUE(mine.bar->IsChargeBarVisible());
    EXPECT_EQ(mine.bar->ChargingAction(), InputActionName::Pass);
    EXPECT_FLOAT_EQ(mine.bar->ChargeTime(), 0.3f);
    EXPECT_EQ(mine.bar->AimDirection(), glm::vec3(1, 0, 0));
    // The first showing already counts as a restart. Changing from a pass to a clearance below
    // makes it two, although nothing was released in between.
    EXPECT_EQ(mine.bar->Restarts(), 1);
    EXPECT_FALSE(theirs.bar->IsChargeBarVisible());  // not the person's team

    Hold(player, InputActionName::Clear, 0.1f);
    Step();
    EXPECT_EQ(mine.bar->ChargingAction(), InputActionName::Clear);
    EXPECT_EQ(mine.bar->Restarts(), 2);

    Hold(player, InputActionName::Clear, 0.2f, false);  // control passed to another footballer
    Step();
    EXPECT_FALSE(mine.bar->IsChargeBarVisible());
    EXPECT_EQ(mine.bar->ChargingAction(), InputActionName::None);
}

TEST_F(ChargeDisplayTest, ABarAddedOrDestroyedBetweenFramesIsTheOneTheFootballerDrives) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {0, 0, 0});
    Give(player);
    Hold(player, InputActionName::Pass, 0.3f);
    Step();  // nothing to drive yet, and that answer is remembered
    EXPECT_EQ(player.ChargeManager(), nullptr);
    const Display first = DisplayOn(player);
    Step();
    // The earlier null was remembered, so adding a component has to make the footballer look
    // again. Otherwise this bar would never be driven.
    EXPECT_EQ(player.ChargeManager(), first.bar);
    EXPECT_EQ(player.LobPassMarker(), first.marker);
    EXPECT_TRUE(first.bar->IsChargeBarVisible());

    // A destroyed bar goes at the end of the frame, and a second one takes over from the next.
    auto& second = player.GetSceneObject().AddComponent<MPPlayerChargeUIManager>();
    // With two bars present, the one added first stays in use.
    EXPECT_EQ(player.ChargeManager(), first.bar);
    Destroy(*first.bar);
    EXPECT_EQ(player.ChargeManager(), first.bar);
    ManagerOf(player.GetSceneObject()).FlushDestroyed();  // the end of the frame
    // Asked before another frame runs: the lookup itself must notice that the remembered bar is
    // gone, or it would return a destroyed component. The marker was not destroyed and must still
    // be found.
    EXPECT_EQ(player.ChargeManager(), &second);
    Step();
    EXPECT_TRUE(second.IsChargeBarVisible());
    EXPECT_EQ(player.LobPassMarker(), first.marker);
}

TEST_F(ChargeDisplayTest, ALobShowsItsLandingAheadAndAShorterPassOrNoActionHidesIt) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {0, 0, 0});
    const Display display = DisplayOn(player);
    Give(player);
    Hold(player, InputActionName::Pass, 0.5f);  // a charged pass, not yet a lob
    Step();
    EXPECT_FALSE(display.marker->IsVisible());
    // Half a second is short of a full charge, which is reached at 1 s; 1.5 s is past it and aims
    // a lob.
    Hold(player, InputActionName::Pass, 1.5f);
    Step();
    ASSERT_TRUE(display.marker->IsVisible());
    EXPECT_GT(display.marker->Position().x, ball->position.x + 1);
    EXPECT_NEAR(display.marker->Position().z, ball->position.z, 1e-3f);  // straight along the stick
    EXPECT_FALSE(display.bar->IsWallPassValid());
    Release(player);
    Step();
    EXPECT_FALSE(display.marker->IsVisible());
}

TEST_F(ChargeDisplayTest, AHeldClearanceShowsWhereTheBallWouldLand) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {-10, 0, 0});
    const Display display = DisplayOn(player);
    Give(player);
    // A clearance shows its landing point after only 0.2 s, where a pass held for 0.5 s shows
    // none.
    Hold(player, InputActionName::Clear, 0.2f);
    Step();
    ASSERT_TRUE(display.marker->IsVisible());
    EXPECT_GT(display.marker->Position().x, player.Position().x);
    Release(player);
    Step();
    EXPECT_FALSE(display.marker->IsVisible());
}

TEST_F(ChargeDisplayTest, TheReceivingMarkerShowsOnlyWhileAPassIsOnItsWay) {
    MPSoccerPlayer& passer = Add(TeamSide::Home, {0, 0, 0});
    MPSoccerPlayer& mate = Add(TeamSide::Home, {6, 0, 0});
    const Display display = DisplayOn(mate);
    // The ring it draws under the receiver, as the template gives it.
    std::shared_ptr<SceneObject> ringObject = SceneObject::MakeDetached("ReceivingMarker");
    ringObject->SetParent(&mate.GetSceneObject(), false);
    // Hidden at first, so that finding it active later proves the bar switched it on.
    ringObject->SetActive(false);
    const LineRenderer& ring = ringObject->AddComponent<LineRenderer>();
    display.bar->_receivingMarkerObject = ringObject.get();
    Give(passer);
    Act(passer, InputActionName::Pass, InputActionState::Execute, mate.NetworkBehaviourID());
    Step();
    ASSERT_TRUE(mate.IsReceivingBall());
    EXPECT_TRUE(display.bar->IsReceivingMarkerVisible());
    EXPECT_TRUE(ringObject->IsActiveSelf());
    ASSERT_FALSE(ring.Positions().empty());
    // The points are relative to the ring's own object, so the length of the first one is the
    // radius.
    EXPECT_NEAR(glm::length(ring.Positions().front()), display.bar->_receivingMarkerRadius, 1e-4f);
    ASSERT_TRUE(StepUntil([&] { return mate.HasPossession(); }));
    // Possession has only just been gained; one more frame lets the display follow it.
    Step();
    EXPECT_FALSE(display.bar->IsReceivingMarkerVisible());
    EXPECT_FALSE(ringObject->IsActiveSelf());
}

TEST_F(ChargeDisplayTest, NothingHeldHidesRingsLeftShowingAndThenLeavesThemAlone) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {0, 0, 0});
    const Display display = DisplayOn(player);
    // Ring objects a template left active, and a wall-pass mark nothing has cleared.
    std::shared_ptr<SceneObject> landing = SceneObject::MakeDetached("LobMarker");
    std::shared_ptr<SceneObject> receiver = SceneObject::MakeDetached("LobTarget");
    for (const auto& ring : {landing, receiver}) {
        ring->SetParent(&player.GetSceneObject(), false);
        ring->AddComponent<LineRenderer>();
    }
    display.marker->_markerObject = landing.get();
    display.marker->_targetObject = receiver.get();
    display.bar->SetWallPassValid(true);
    // The marker counts as drawn although no lob was ever shown, because its rings are active.
    // That is what must make the first idle frame hide them.
    ASSERT_TRUE(display.marker->IsDrawn());
    Step();
    EXPECT_FALSE(landing->IsActiveSelf());
    EXPECT_FALSE(receiver->IsActiveSelf());
    EXPECT_FALSE(display.bar->IsWallPassValid());
    EXPECT_FALSE(display.marker->IsDrawn());

    // A lob shows and hides them again as before.
    Give(player);
    Hold(player, InputActionName::Pass, 1.5f);
    Step();
    EXPECT_TRUE(landing->IsActiveSelf());
    Release(player);
    Step();
    EXPECT_FALSE(landing->IsActiveSelf());
    EXPECT_FALSE(display.marker->IsDrawn());
}

TEST_F(ChargeDisplayTest, AFrameWithNothingToShowPutsRightWhatWasShownSinceTheLastOne) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {0, 0, 0});
    MPSoccerPlayer& opponent = Add(TeamSide::Away, {8, 0, 0});
    // The opponent is included because its bar refuses to show, yet its landing target and
    // wall-pass mark can still be set and must be cleared as well.
    for (MPSoccerPlayer* footballer : {&player, &opponent}) {
        const Display display = DisplayOn(*footballer);
        Step(2);  // nothing held: everything hidden, and frames like it change nothing
        EXPECT_FALSE(display.bar->IsChargeBarVisible());
        // Shown from elsewhere between two frames with nothing held.
        display.bar->UpdateChargeBar(InputActionName::Shoot, {1, 0, 0}, {1, 0}, 0.4f, true);
        display.marker->SetTarget(true, {3, 0, 0});
        ASSERT_EQ(display.bar->IsChargeBarVisible(), footballer == &player);  // only the person's team shows
        // The earlier idle frames have already hidden everything. This one must see that something
        // has changed since, and not skip its work because nothing is held.
        Step();
        EXPECT_FALSE(display.bar->IsChargeBarVisible());
        EXPECT_FALSE(display.marker->HasTarget());
        // Set by itself, with the bar and the target already hidden, so the mark alone must be
        // enough to bring on the clean-up.
        display.bar->SetWallPassValid(true);
        Step();
        EXPECT_FALSE(display.bar->IsWallPassValid());
    }
}

TEST_F(ServerChargeDisplayTest, ADedicatedServerShowsNoBarAndNoMarker) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {-10, 0, 0});
    const Display display = DisplayOn(player);
    Give(player);
    // The same hold that makes the landing marker appear on a host with a local player.
    Hold(player, InputActionName::Clear, 0.2f);
    Step(3);
    EXPECT_FALSE(display.bar->IsChargeBarVisible());
    // The bar could have been shown and hidden again within the three frames; a restart count of
    // zero rules that out.
    EXPECT_EQ(display.bar->Restarts(), 0);
    EXPECT_FALSE(display.marker->IsVisible());
}

}  // namespace
}  // namespace orvo::footballertest
