// The character's overlay: the possession flash and its fade, the brute-charge and skill glows, the
// shot-charge colours and what each may replace; the goalkeeper's flash when control comes to him.
#include "match/footballers/abilities/ability_fixture.h"

#include "engine/render/components/mesh_renderer.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "match/footballers/visuals/player_visuals.h"

namespace orvo::abilitytest {
namespace {

// Checks which overlay material lies on a character's mesh, at what opacity, and which visual
// state may replace which. Dress() gives a spawned player one mesh with distinct materials; the
// tests then set states directly, or hand over the ball or control and step the host. While a
// fixture lives, its locator is installed globally so that visuals can look up teams and settings.
// An overlay appears as a second material and is gone again once its fade has run out.
struct GoalkeeperVisualsKit {
    static constexpr const char* key = "Test/GoalkeeperVisualsFootballer";
    static void AddTo(NetworkObject& object) { object.AddBehaviour<MPGoalkeeperVisuals>(); }
};

/// Finds each side's test team; nothing else.
class TeamLocator : public IGameplayPlayingFieldLocator {
public:
    // Dereferences the settings, so the fixture has to fill them in before anything asks.
    const orvo::SoccerPlayerGlobalStats& SoccerPlayerGlobalStats() const override { return *stats; }
    glm::vec3 GetBallPosition() const override { return {}; }
    bool IsGoalSide(const IReadOnlyBasePlayer&) const override { return false; }
    const IReadOnlyGoal* GetFriendlyGoal(TeamSide) const override { return nullptr; }
    const IReadOnlyTeam* GetTeam(TeamSide side) const override {
        return side == TeamSide::Home ? home : away;
    }
    const IReadOnlyGoal* GetOppositionGoal(TeamSide) const override { return nullptr; }
    const IReadOnlyTeam* GetOppositionTeam(TeamSide side) const override {
        return side == TeamSide::Home ? away : home;
    }
    const IReadOnlySoccerBall* GetSoccerBall() const override { return nullptr; }
    const IReadOnlyBasePlayer* GetPlayerInPossession() const override { return nullptr; }
    const IReadOnlySoccerPlayer* GetDeepestPlayer(TeamSide) const override { return nullptr; }
    TeamSide GetOppositionSide(TeamSide side) const override {
        return side == TeamSide::Home ? TeamSide::Away : TeamSide::Home;
    }
    // Both teams are borrowed from the fixture, not owned, and are null until its constructor sets
    // them.
    const IReadOnlyTeam* home = nullptr;
    const IReadOnlyTeam* away = nullptr;
    std::shared_ptr<orvo::SoccerPlayerGlobalStats> stats;
};

class VisualsTest : public AbilityTest {
protected:
    VisualsTest() {
        locator.home = home;
        locator.away = away;
        locator.stats = stats;
        // Installed globally for the length of one test; the destructor clears it before the
        // locator member is destroyed, so the pointer does not outlive it.
        GameplayMatchSystems::PlayingFieldLocator = &locator;
        // Each material is a separate object, so comparing pointers is enough to tell which
        // overlay is shown.
        blue = Material::Create("Orvo/Unlit", "Blue");
        red = Material::Create("Orvo/Unlit", "Red");
        glow = Material::Create("Orvo/Unlit", "Glow");
        own = Material::Create("Orvo/Unlit", "Kit");
    }
    ~VisualsTest() override { GameplayMatchSystems::PlayingFieldLocator = nullptr; }

    /// One mesh under the player with its own material; the overlays set.
    template <typename TVisuals>
    TVisuals& Dress(MPSoccerPlayer& player) {
        auto body = SceneObject::MakeDetached("Body");
        body->SetParent(&player.GetSceneObject());
        auto& mesh = body->AddComponent<MeshRenderer>();
        // The mesh has its own material before the visuals take it over. MaterialsOf(0) therefore
        // has one entry at rest, and an overlay is found at index 1.
        mesh.SetSharedMaterial(own);
        // The component is dereferenced at once, so the player must have been spawned with
        // TVisuals.
        auto& visuals = *player.GetSceneObject().GetComponent<TVisuals>();
        visuals._overlayBlueMaterial = blue;
        visuals._overlayRedMaterial = red;
        visuals.SetCharacterMeshes({Ref<MeshRenderer>(&mesh)});
        return visuals;
    }
    // Rounds to the nearest tick: at 60 a second, 0.25 s gives 15 and 0.12 s gives 7.
    int Frames(float seconds) const { return static_cast<int>(std::round(seconds / runner->DeltaTime())); }

    TeamLocator locator;
    std::shared_ptr<Material> blue, red, glow, own;
};

TEST_F(VisualsTest, TheBallInDefaultFlashesForAQuarterSecondThenFadesOutInAnEighth) {
    MPSoccerPlayer& player = Spawn<BruteChargeKit>(TeamSide::Home, {0, 0, 0});
    auto& visuals = Dress<MPSoccerPlayerVisuals>(player);
    ball.GiveTo(player);
    Step(1);
    EXPECT_EQ(visuals.CurrentVisualState(), PlayerVisualState::PossessionFlash);
    ASSERT_EQ(visuals.MaterialsOf(0).size(), 2u);
    EXPECT_EQ(visuals.MaterialsOf(0)[1], blue);  // the local person's footballer
    EXPECT_EQ(visuals.Alpha(), 1);
    // With the first tick this makes 14 of the flash's 15, so the opacity is still full. The three
    // ticks that follow cross its end and land inside the fade.
    Step(Frames(0.25f) - 2);
    EXPECT_EQ(visuals.Alpha(), 1);
    Step(3);
    EXPECT_EQ(visuals.CurrentVisualState(), PlayerVisualState::Default);
    EXPECT_TRUE(visuals.IsFading());
    EXPECT_GT(visuals.Alpha(), 0);
    EXPECT_LT(visuals.Alpha(), 1);
    // Seven ticks of fade and one to spare, after which the overlay must be removed as well as
    // invisible.
    Step(Frames(0.12f) + 1);
    EXPECT_EQ(visuals.Alpha(), 0);
    EXPECT_EQ(visuals.MaterialsOf(0).size(), 1u);  // its own materials back
}

TEST_F(VisualsTest, TheGlowsTakeOverAndTheShotChargeColoursGiveWay) {
    MPSoccerPlayer& player = Spawn<BruteChargeKit>(TeamSide::Away, {0, 0, 0});
    auto& visuals = Dress<MPSoccerPlayerVisuals>(player);
    visuals._bruteChargeMaterial = glow;
    visuals.SetAllowShotChargeOverlay(true);

    // No tick runs in this test, so each check sees the direct effect of the call before it, and a
    // fade once begun stays under way.
    visuals.SetPlayerVisualState(PlayerVisualState::Skill);
    EXPECT_EQ(visuals.MaterialsOf(0)[1], red);  // not the local person's side
    visuals.SetOverlay(OverlayColor::Blue);     // never over a skill
    EXPECT_EQ(visuals.CurrentVisualState(), PlayerVisualState::Skill);

    visuals.SetPlayerVisualState(PlayerVisualState::BruteCharge);
    EXPECT_EQ(visuals.MaterialsOf(0)[1], glow);
    visuals.SetOverlay(OverlayColor::Red);  // replaces the glow
    EXPECT_EQ(visuals.CurrentVisualState(), PlayerVisualState::ShotChargeRed);
    visuals.SetAllowShotChargeOverlay(false);  // fades it
    EXPECT_EQ(visuals.CurrentVisualState(), PlayerVisualState::Default);
    EXPECT_TRUE(visuals.IsFading());

    visuals.SetPlayerVisualState(PlayerVisualState::BruteCharge);
    EXPECT_FALSE(visuals.IsFading());  // a new overlay interrupts the fade at full opacity
    EXPECT_EQ(visuals.Alpha(), 1);
    // Withdrawing permission affects the shot-charge colours; the charge's glow is not one of them
    // and stays.
    visuals.SetAllowShotChargeOverlay(false);
    EXPECT_EQ(visuals.CurrentVisualState(), PlayerVisualState::BruteCharge);  // nothing changes
    // Allowed again, so that the blue refused below is refused because of the flash and not for
    // lack of permission.
    visuals.SetAllowShotChargeOverlay(true);

    visuals.SetPlayerVisualState(PlayerVisualState::PossessionFlash);
    visuals.SetOverlay(OverlayColor::Blue);  // ignored while the flash runs
    EXPECT_EQ(visuals.CurrentVisualState(), PlayerVisualState::PossessionFlash);
    // Unlike a colour, None is not ignored during the flash.
    visuals.SetOverlay(OverlayColor::None);  // ends it early, with the fade
    EXPECT_EQ(visuals.CurrentVisualState(), PlayerVisualState::Default);
    EXPECT_TRUE(visuals.IsFading());
}

TEST_F(VisualsTest, NoFlashWhenTheBallArrivesDuringASkill) {
    MPSoccerPlayer& player = Spawn<BruteChargeKit>(TeamSide::Home, {0, 0, 0});
    auto& visuals = Dress<MPSoccerPlayerVisuals>(player);
    // The skill is set before the ball arrives, and two ticks then give a flash the chance to
    // appear wrongly.
    visuals.SetPlayerVisualState(PlayerVisualState::Skill);
    ball.GiveTo(player);
    Step(2);
    EXPECT_EQ(visuals.CurrentVisualState(), PlayerVisualState::Skill);
}

TEST_F(VisualsTest, ABallTakenOutsideOpenPlayFlashesOnceOpenPlayResumesAndAnOldOneNever) {
    MPSoccerPlayer& player = Spawn<BruteChargeKit>(TeamSide::Home, {0, 0, 0});
    auto& visuals = Dress<MPSoccerPlayerVisuals>(player);
    // Possession changes while open play is off, and the two ticks show that the flash is held
    // back rather than lost.
    field.openPlay = false;
    ball.GiveTo(player);
    Step(2);
    EXPECT_EQ(visuals.CurrentVisualState(), PlayerVisualState::Default) << "no flash outside open play";
    field.openPlay = true;
    Step(1);
    EXPECT_EQ(visuals.CurrentVisualState(), PlayerVisualState::PossessionFlash) << "the ball is news to it";
    // 0.37 s rounds to 22 ticks, and two more see the flash and its fade through.
    Step(Frames(0.25f + 0.12f) + 2);
    ASSERT_EQ(visuals.Alpha(), 0);
    // The ball is still held, so a second flash would show up in these extra ticks.
    Step(5);
    EXPECT_EQ(visuals.CurrentVisualState(), PlayerVisualState::Default) << "a ball held on is shown once";
}

TEST_F(VisualsTest, AGoalkeeperFlashesWhenControlComesBackToHim) {
    MPSoccerPlayer& keeper = Spawn<GoalkeeperVisualsKit>(TeamSide::Home, {-18, 0, 0});
    MPSoccerPlayer& other = SpawnPlain(TeamSide::Home, {0, 0, 0});
    auto& visuals = Dress<MPGoalkeeperVisuals>(keeper);
    // Set before the first tick, so the visuals see no change of control to react to.
    home->controlled = &keeper;  // controlled from the start: no flash yet
    Step(5);
    EXPECT_EQ(visuals.CurrentVisualState(), PlayerVisualState::Default);
    // Control has to be seen leaving him first; two ticks pass before it returns, and that return
    // is what sets off the flash.
    home->controlled = &other;
    Step(2);
    home->controlled = &keeper;
    Step(1);
    EXPECT_EQ(visuals.CurrentVisualState(), PlayerVisualState::PossessionFlash);
    Step(Frames(0.25f + 0.12f) + 2);
    EXPECT_EQ(visuals.CurrentVisualState(), PlayerVisualState::Default);
    EXPECT_EQ(visuals.Alpha(), 0);  // once: it stays controlled
}

}  // namespace
}  // namespace orvo::abilitytest
