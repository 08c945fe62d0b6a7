// What the person's footballer draws of its held action: the charge bar on its canvas over the
// footballer, the lob's landing ring with the ring under the team-mate who will take it, and the line of a
// wall pass or lob. Each drawn object must follow the state the display records.
#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/render/components/camera.h"
#include "foundation/logging/debug_switches.h"
#include "match/core/field/field_boundaries.h"
#include "match/core/field/peer_request_checks.h"
#include "match/footballers/ball_play_fixture.h"
#include "match/footballers/presentation/charge_display.h"
#include "match/footballers/presentation/wall_pass_preview.h"
#include "match/footballers/shooting/soccer_player_shoot.h"

namespace orvo::footballertest {
namespace {

/// The display components with the objects a footballer's template gives them to draw with.
struct Drawn {
    MPPlayerChargeUIManager* bar = nullptr;
    MPLobPassMarker* marker = nullptr;
    WallPassPreview* preview = nullptr;
    SceneObject* barObject = nullptr;
    RectTransform* frame = nullptr;
    UiImage* fill = nullptr;
    LineRenderer* landingRing = nullptr;
    LineRenderer* targetRing = nullptr;
    LineRenderer* line = nullptr;
};

SceneObject& Child(SceneObject& parent, const char* name) {
    std::shared_ptr<SceneObject> child = SceneObject::MakeDetached(name);
    child->SetParent(&parent, false);
    child->SetActive(false);  // as authored: hidden until shown
    return *child;
}

Drawn DrawnOn(MPSoccerPlayer& player) {
    SceneObject& root = player.GetSceneObject();
    Drawn d;
    d.bar = &root.AddComponent<MPPlayerChargeUIManager>();
    d.marker = &root.AddComponent<MPLobPassMarker>();
    d.preview = &root.AddComponent<WallPassPreview>();
    d.barObject = &Child(root, "ChargeBar");
    SceneObject& frame = Child(*d.barObject, "Frame");
    frame.SetActive(true);
    d.frame = &frame.AddComponent<RectTransform>();
    SceneObject& fill = Child(frame, "Fill");
    fill.SetActive(true);
    d.fill = &fill.AddComponent<UiImage>();
    d.landingRing = &Child(root, "LobMarker").AddComponent<LineRenderer>();
    d.targetRing = &Child(root, "LobTarget").AddComponent<LineRenderer>();
    d.line = &Child(root, "PassPreview").AddComponent<LineRenderer>();
    d.bar->_chargeBarObject = d.barObject;
    d.bar->_barFrame = d.frame;
    d.bar->_barFill = d.fill;
    d.marker->_markerObject = &d.landingRing->GetSceneObject();
    d.marker->_targetObject = &d.targetRing->GetSceneObject();
    d.preview->_line = d.line;
    return d;
}

bool Shown(const Component* c) {
    return c->GetSceneObject().IsActiveSelf();
}

class FeedbackDrawingTest : public BallPlayTest {
protected:
    FeedbackDrawingTest() {
        home->localHuman = true;
        home->owner = runner->LocalPlayer();
        stats->LobPassSpeedMin = stats->LobPassSpeedMax = 6;  // lands within the fixture's pitch
        stats->LobPassUpFactor = 1;
    }
    /// The person's footballer holding `action` for `held` seconds with the stick along `stick`.
    void Hold(MPSoccerPlayer& player, InputActionName action, float held, bool selected = true,
              NetworkBehaviourID target = {}, glm::vec3 actionVector = glm::vec3(0),
              glm::vec2 stick = {1, 0}) {
        Act(player, action, InputActionState::Charging, target, actionVector, held);
        Input(player).ActionData.RawInput = stick;
        Input(player).Flags = selected ? static_cast<std::uint32_t>(PlayerInputFlags::IsSelected) : 0;
    }
    void Release(MPSoccerPlayer& player) { Input(player).ClearAction(); }
    /// A frame of the clock with none of the footballers' updates: what the line does on its own.
    void BareFrame(const Drawn& d, float seconds) {
        Clock::Main().BeginFrame(seconds);
        d.preview->Advance(seconds);
    }
    /// The tick's frame, then long enough for the line to finish growing or shrinking.
    void StepAndSettle(const Drawn& d) {
        Step();
        d.preview->Advance(d.preview->_revealInDuration + 0.05f);
    }
};

TEST_F(FeedbackDrawingTest, TheBarFillsWithTheRecordedChargeAndSitsOverTheFootballer) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {0, 0, 0});
    const Drawn d = DrawnOn(player);
    Give(player);
    const float passFull = stats->TotalPassChargeTime + stats->LobPassActivationTime;
    ASSERT_GT(passFull, 0);
    enum class Full { Pass, AutoShot, BarsOwn };
    const struct {
        InputActionName action;
        float held;
        bool selected;
        bool visible;
        Full full;  // what fills the bar
    } rows[] = {
        {InputActionName::Pass, 0.5f * passFull, true, true, Full::Pass},
        {InputActionName::Pass, 3 * passFull, true, true, Full::Pass},
        {InputActionName::Shoot, 0.2f, true, true, Full::AutoShot},
        {InputActionName::Clear, 0.4f, true, true, Full::BarsOwn},
        {InputActionName::Clear, 0.4f, false, false, Full::BarsOwn},  // another footballer is controlled
        {InputActionName::None, 0, true, false, Full::BarsOwn},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "action " << static_cast<int>(row.action) << ", held " << row.held);
        Hold(player, row.action, row.held, row.selected, {}, glm::vec3(0, 0, 10));
        Step();
        EXPECT_EQ(d.bar->IsChargeBarVisible(), row.visible);
        EXPECT_EQ(d.barObject->IsActiveSelf(), row.visible);
        if (!row.visible)
            continue;
        const float full = row.full == Full::Pass       ? passFull
                           : row.full == Full::AutoShot ? player.Shooting()->AutoShotTiming()
                                                        : d.bar->_fullChargeSeconds;
        const float share = std::min(row.held / full, 1.0f);
        EXPECT_NEAR(d.bar->FillShare(), share, 1e-4f);
        EXPECT_EQ(d.fill->fillMethod, ImageFill::Horizontal);
        EXPECT_FLOAT_EQ(d.fill->fillAmount, share);
        EXPECT_EQ(d.fill->color, share >= 1 ? d.bar->_fullColor : d.bar->_fillColor);
    }

    // Placed through a camera behind and above the footballer: over his head on the canvas.
    Hold(player, InputActionName::Pass, 0.5f * passFull);
    Step();
    std::shared_ptr<SceneObject> eye = SceneObject::MakeDetached("Camera");
    Camera& camera = eye->AddComponent<Camera>();
    eye->GetTransform().SetPosition({0, 8, -12});
    eye->GetTransform().LookAt(player.Position());
    d.bar->PlaceBar(camera);
    const float scale = std::min(camera.PixelSize().x / 1280.0f, camera.PixelSize().y / 720.0f);
    const glm::vec3 head = camera.WorldToScreenPoint(player.Position() + glm::vec3(0, d.bar->_barHeight, 0));
    const glm::vec3 feet = camera.WorldToScreenPoint(player.Position());
    EXPECT_TRUE(d.bar->IsBarOnScreen());
    EXPECT_TRUE(d.frame->GetSceneObject().IsActiveSelf());
    EXPECT_NEAR(d.frame->anchoredPosition.x, head.x / scale + d.bar->_barOffset.x, 1e-3f);
    EXPECT_NEAR(d.frame->anchoredPosition.y, head.y / scale + d.bar->_barOffset.y, 1e-3f);
    EXPECT_GT(d.frame->anchoredPosition.y, feet.y / scale);
    EXPECT_EQ(d.frame->anchorMin, glm::vec2(0));

    // The footballer behind the camera: no bar where he is not.
    eye->GetTransform().LookAt(player.Position() + glm::vec3(0, 8, -30));
    d.bar->PlaceBar(camera);
    EXPECT_FALSE(d.bar->IsBarOnScreen());
    EXPECT_FALSE(d.frame->GetSceneObject().IsActiveSelf());
}

TEST_F(FeedbackDrawingTest, ABarWithoutAUsableFullMarkShowsFullInsteadOfDividingByNothing) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {0, 0, 0});
    const Drawn d = DrawnOn(player);
    Give(player);
    d.bar->_fullChargeSeconds = 0;
    Hold(player, InputActionName::Clear, 0.3f);
    Step();
    EXPECT_FLOAT_EQ(d.bar->FillShare(), 1);
    EXPECT_FLOAT_EQ(d.fill->fillAmount, 1);
}

TEST_F(FeedbackDrawingTest, ALobRingsItsLandingAndTheTeamMateNearestItUntilLetGo) {
    MPSoccerPlayer& passer = Add(TeamSide::Home, {0, 0, 0});
    MPSoccerPlayer& near = Add(TeamSide::Home, {5, 0, 1});
    MPSoccerPlayer& far = Add(TeamSide::Home, {-8, 0, 6});
    const Drawn d = DrawnOn(passer);
    Give(passer);
    Hold(passer, InputActionName::Pass, 1.5f);
    Step();
    ASSERT_TRUE(d.marker->IsVisible());
    const glm::vec3 landing = d.marker->Position();
    ASSERT_LT(glm::distance(near.Position(), landing), glm::distance(far.Position(), landing));

    // The landing ring: shown, flat on the pitch at the landing point, of the authored size.
    EXPECT_TRUE(Shown(d.landingRing));
    const glm::vec3 ringAt = d.landingRing->GetTransform().Position();
    EXPECT_NEAR(ringAt.x, landing.x, 1e-4f);
    EXPECT_NEAR(ringAt.z, landing.z, 1e-4f);
    EXPECT_FLOAT_EQ(ringAt.y, d.marker->_groundHeight);
    ASSERT_EQ(d.landingRing->Positions().size(), static_cast<std::size_t>(d.marker->_ringPoints));
    EXPECT_NEAR(glm::length(d.landingRing->Positions()[5]), d.marker->_markerRadius, 1e-4f);

    // The receiver: flagged with the landing point for his own run, and ringed where he stands.
    EXPECT_TRUE(near.IsLobPassTargetPlayer());
    EXPECT_FALSE(far.IsLobPassTargetPlayer());
    EXPECT_FALSE(passer.IsLobPassTargetPlayer());
    const auto [direction, distance] = near.GetLobPassDestinationInput();
    EXPECT_NEAR(
        distance,
        glm::distance(glm::vec2(near.Position().x, near.Position().z), glm::vec2(landing.x, landing.z)),
        1e-3f);
    ASSERT_TRUE(d.marker->HasTarget());
    EXPECT_TRUE(Shown(d.targetRing));
    EXPECT_NEAR(d.targetRing->GetTransform().Position().x, near.Position().x, 1e-4f);
    EXPECT_NEAR(d.targetRing->GetTransform().Position().z, near.Position().z, 1e-4f);
    EXPECT_NEAR(glm::length(d.targetRing->Positions()[5]), d.marker->_targetRadius, 1e-4f);

    // Aimed the other way the far team-mate takes over the mark.
    Hold(passer, InputActionName::Pass, 1.5f, true, {}, glm::vec3(0), {-1, 0.6f});
    Step();
    ASSERT_TRUE(d.marker->IsVisible());
    ASSERT_LT(glm::distance(far.Position(), d.marker->Position()),
              glm::distance(near.Position(), d.marker->Position()));
    EXPECT_TRUE(far.IsLobPassTargetPlayer());
    EXPECT_FALSE(near.IsLobPassTargetPlayer());
    EXPECT_NEAR(d.targetRing->GetTransform().Position().x, far.Position().x, 1e-4f);

    Release(passer);
    Step();
    EXPECT_FALSE(d.marker->IsVisible());
    EXPECT_FALSE(Shown(d.landingRing));
    EXPECT_FALSE(d.marker->HasTarget());
    EXPECT_FALSE(Shown(d.targetRing));
    EXPECT_FALSE(near.IsLobPassTargetPlayer());
    EXPECT_FALSE(far.IsLobPassTargetPlayer());

    // Held again, then no longer this person's footballer: the preview goes with the mark.
    Hold(passer, InputActionName::Pass, 1.5f);
    Step();
    ASSERT_TRUE(near.IsLobPassTargetPlayer());
    home->owner = PlayerRef::None();
    Step();
    EXPECT_FALSE(near.IsLobPassTargetPlayer());
    EXPECT_FALSE(Shown(d.landingRing));
    EXPECT_FALSE(Shown(d.targetRing));
    EXPECT_FALSE(Shown(d.line));
}

TEST_F(FeedbackDrawingTest, TheLineFollowsAWallPassOffItsWallALobsBouncesAndGoesOtherwise) {
    Ref<FieldBoundaries> field = FieldBoundaries::Instance();
    ASSERT_TRUE(field);
    MPSoccerPlayer& passer = Add(TeamSide::Home, {0, 0, 0});
    MPSoccerPlayer& mate = Add(TeamSide::Home, {6, 0, 3});
    MPSoccerPlayer& opponent = Add(TeamSide::Away, {4, 0, -3});
    const Drawn d = DrawnOn(passer);
    Give(passer);
    ball->friction = 3;                        // the wall-pass solution slows the ball as it rolls
    std::optional<float> xWall, zWall = 1e6f;  // far off the pitch: played off the side wall
    ASSERT_TRUE(TryClampPassWall(*field, xWall, zWall));
    const glm::vec3 offTheWall(0, 1e6f, 0);

    const struct {
        const char* what;
        NetworkBehaviourID target;
        glm::vec3 actionVector;
        float held;
        bool shown, valid;
        float lobSpeed = 6;
    } rows[] = {
        {"wall pass to a team-mate", mate.NetworkBehaviourID(), offTheWall, 0.05f, true, true},
        {"wall pass to an opponent", opponent.NetworkBehaviourID(), offTheWall, 0.05f, false, false},
        {"plain pass", mate.NetworkBehaviourID(), glm::vec3(0), 0.05f, false, false},
        {"lob that lands clear of the walls", {}, offTheWall, 1.5f, false, false},
        {"lob that bounces off the end wall", {}, offTheWall, 1.5f, true, false, 40},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        stats->LobPassSpeedMin = stats->LobPassSpeedMax = row.lobSpeed;
        Hold(passer, InputActionName::Pass, row.held, true, row.target, row.actionVector);
        StepAndSettle(d);
        EXPECT_EQ(d.preview->IsShown(), row.shown);
        EXPECT_EQ(d.preview->IsValidWallPass(), row.valid);
        EXPECT_EQ(d.bar->IsWallPassValid(), row.valid);
        EXPECT_EQ(Shown(d.line), row.shown);
        if (!row.shown)
            continue;
        const std::vector<glm::vec3>& route = d.preview->Route();
        ASSERT_GE(route.size(), 2u);
        // The line runs through every corner of the route in order (cut into short steps between them for
        // its fading tail), flat at the line's height.
        const std::vector<glm::vec3>& line = d.line->Positions();
        ASSERT_GE(line.size(), route.size());
        std::size_t corner = 0;
        for (const glm::vec3& point : line) {
            EXPECT_FLOAT_EQ(point.y, passer.Position().y + d.preview->_groundOffset);
            if (corner < route.size() && std::abs(point.x - route[corner].x) < 1e-4f &&
                std::abs(point.z - route[corner].z) < 1e-4f)
                ++corner;
        }
        EXPECT_EQ(corner, route.size());
        EXPECT_FLOAT_EQ(line.front().x, route.front().x);
        EXPECT_FLOAT_EQ(line.back().z, route.back().z);
        if (row.valid) {
            ASSERT_EQ(route.size(), 3u);  // feet, wall, receiver
            EXPECT_NEAR(route[1].z, *zWall, 1e-3f);
            EXPECT_LT(glm::distance(glm::vec2(route[2].x, route[2].z),
                                    glm::vec2(mate.Position().x, mate.Position().z)),
                      1.0f);
        } else {
            EXPECT_NEAR(route.back().x, d.marker->Position().x, 1e-4f);  // the lob's line ends at its ring
            EXPECT_NEAR(route.back().z, d.marker->Position().z, 1e-4f);
        }
    }
    Release(passer);
    StepAndSettle(d);
    EXPECT_FALSE(d.preview->IsShown());
    EXPECT_FALSE(Shown(d.line));

    // With "Enable Wall Pass Visuals" off in the debug menu the wall pass is still one, undrawn.
    struct NoWallPassLines final : IDebugEffectSwitches {
        bool EnableWallPassVisuals() const override { return false; }
    } switches;
    DebugSwitches::SetEffects(&switches);
    Hold(passer, InputActionName::Pass, 0.05f, true, mate.NetworkBehaviourID(), offTheWall);
    StepAndSettle(d);
    DebugSwitches::SetEffects(nullptr);
    EXPECT_TRUE(d.preview->IsValidWallPass());
    EXPECT_TRUE(d.bar->IsWallPassValid());
    EXPECT_FALSE(Shown(d.line));
    Release(passer);
    Step();
}

float DrawnLength(const LineRenderer& line) {
    float length = 0;
    const std::vector<glm::vec3>& points = line.Positions();
    for (std::size_t i = 1; i < points.size(); ++i)
        length += glm::distance(points[i - 1], points[i]);
    return length;
}

float RouteLength(const std::vector<glm::vec3>& route) {
    float length = 0;
    for (std::size_t i = 1; i < route.size(); ++i)
        length += glm::distance(route[i - 1], route[i]);
    return length;
}

// The line grows out of the passer over 0.2 s and shrinks back over 0.2 s: let go, refused, or simply no
// longer asked for (from the second frame without a call). A zero growing time draws it whole at once.
TEST_F(FeedbackDrawingTest, TheLineGrowsOutOfThePasserAndShrinksBackWhenNoLongerAskedFor) {
    Ref<FieldBoundaries> field = FieldBoundaries::Instance();
    ASSERT_TRUE(field);
    MPSoccerPlayer& passer = Add(TeamSide::Home, {0, 0, 0});
    MPSoccerPlayer& mate = Add(TeamSide::Home, {6, 0, 3});
    const Drawn d = DrawnOn(passer);
    Give(passer);
    ball->friction = 3;
    const glm::vec3 offTheWall(0, 1e6f, 0);
    const auto holdWallPass = [&] {
        Hold(passer, InputActionName::Pass, 0.05f, true, mate.NetworkBehaviourID(), offTheWall);
        Step();
    };
    const auto expectDrawn = [&](float share) {
        EXPECT_NEAR(d.preview->Reveal(), share, 1e-4f);
        EXPECT_EQ(Shown(d.line), share > 0);
        if (share > 0)
            EXPECT_NEAR(DrawnLength(*d.line), share * RouteLength(d.preview->Route()), 1e-3f);
    };

    holdWallPass();
    ASSERT_TRUE(d.preview->IsValidWallPass());
    // The start: 0.45 m in front of the passer's feet, on the plane over them.
    const glm::vec3 start = d.preview->Route().front();
    EXPECT_NEAR(start.x, passer.Position().x + 0.45f * passer.Forward().x, 1e-4f);
    EXPECT_NEAR(start.z, passer.Position().z + 0.45f * passer.Forward().z, 1e-4f);
    EXPECT_FLOAT_EQ(start.y, passer.Position().y + d.preview->_groundOffset);
    expectDrawn(0);
    const struct {
        const char* what;
        float seconds;
        bool bare;  // a frame in which the footballer does not ask for the line
        float share;
    } growing[] = {
        {"a quarter of the growing time", 0.05f, false, 0.25f},
        {"three quarters", 0.1f, false, 0.75f},
        {"past the end: whole", 0.1f, false, 1},
        {"one frame without a call changes nothing", 0.05f, true, 1},
        {"the second frame without one shrinks it", 0.05f, true, 0.75f},
        {"further", 0.1f, true, 0.25f},
        {"gone", 0.1f, true, 0},
    };
    for (const auto& row : growing) {
        SCOPED_TRACE(row.what);
        if (row.bare) {
            BareFrame(d, row.seconds);
        } else {
            holdWallPass();
            d.preview->Advance(row.seconds);
        }
        expectDrawn(row.share);
    }
    EXPECT_TRUE(d.preview->Route().empty()) << "the shrunk route is dropped";
    EXPECT_FALSE(d.preview->IsDrawn());

    // Let go half-way through growing: it shrinks from where it got to.
    holdWallPass();
    d.preview->Advance(0.1f);
    expectDrawn(0.5f);
    Release(passer);
    Step();
    EXPECT_FALSE(d.preview->IsShown());
    d.preview->Advance(0.05f);
    expectDrawn(0.25f);
    d.preview->Advance(0.05f);
    expectDrawn(0);

    // No growing time: whole within its first frame.
    d.preview->_revealInDuration = 0;
    holdWallPass();
    d.preview->Advance(1 / 60.0f);
    expectDrawn(1);
    EXPECT_LT(glm::distance(d.line->Positions().back(), d.preview->Route().back()), 1e-4f);
    Release(passer);
    Step();
}

}  // namespace
}  // namespace orvo::footballertest
