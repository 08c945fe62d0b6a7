/*
 * Runs particle systems and trails through the engine loop on a virtual clock, so that timing does
 * not depend on the machine. The fixture installs its clock and scheduler as the main ones, and
 * MakeBurst and RunSeconds set up and drive most cases. Some tests step frames, while others call
 * Simulate, which moves one system to a given time and leaves it paused. A fixed random seed makes
 * repeated runs comparable. Drawing is checked through the collected draw items, by counting
 * vertices and triangles.
 */
#include "engine/render/particles/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/render/particles/trail_renderer.h"
#include "engine/scene/engine_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest()
        : _clock(Clock::Mode::Virtual), _scheduler(&_clock), _loop(_scenes, _clock, _scheduler) {
        Clock::SetMain(&_clock);
        Scheduler::SetMain(&_scheduler);
        _loop.SetFixedDelta(1.0 / 60.0);
    }
    ~ParticleSystemTest() override {
        // The scenes quit while the main clock and scheduler are still installed. Both are then
        // unset, because the members they point to are about to be destroyed.
        _scenes.Quit();
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    /// A burst of `count` that lives `lifetime` seconds, from a fixed seed.
    ParticleSystem& MakeBurst(const std::string& name, int count, float lifetime,
                              SceneObject* parent = nullptr) {
        // A child is created in its parent's own scene; without a parent the scene manager chooses
        // where the object goes.
        SceneObject& object =
            parent ? *parent->GetScene()->CreateObject(name, parent) : *_scenes.CreateObject(name);
        auto& system = object.AddComponent<ParticleSystem>();
        system.SetRandomSeed(11);
        // With no steady emission the burst at time 0 is the sole source, so tests can expect
        // exactly `count` particles.
        system.SetEmissionRate(0);
        system.SetBursts({{0, count}});
        system.SetDuration(0.2f);
        system.SetStartLifetime(lifetime);
        return system;
    }

    void RunSeconds(double seconds) {
        // Counts frames at 60 a second. Adding 0.5 rounds to the nearest frame, so a product that
        // lands just under a whole number does not lose one: 0.05 gives 3 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            _loop.RunFrame();
    }

    // Members are built in this order and destroyed in reverse, so the clock exists before the
    // scheduler that takes its address, and the loop, which is given the other three, comes last.
    Clock _clock;
    Scheduler _scheduler;
    SceneManager _scenes;
    EngineLoop _loop;
};

TEST_F(ParticleSystemTest, ABurstPlaysOnActivationThenStopsAndCallsBackOnceItsLastParticleIsGone) {
    ParticleSystem& system = MakeBurst("Burst", 12, 0.5f);
    system.SetStopAction(ParticleStopAction::Callback);
    int stops = 0;
    Disposable listening = system.Stopped().Subscribe([&] { ++stops; });
    // Emission lasts 0.2 s and particles live 0.5 s. The checks fall at about 0.1 s (emitting),
    // 0.3 s (emission over, particles alive), 0.8 s (all gone, one callback) and 1.3 s (still one
    // callback).
    RunSeconds(0.1);
    EXPECT_EQ(system.ParticleCount(), 12u);
    EXPECT_TRUE(system.IsPlaying());
    RunSeconds(0.2);
    EXPECT_FALSE(system.IsPlaying());  // past its duration: no more emission
    EXPECT_TRUE(system.IsAlive());
    EXPECT_EQ(stops, 0);
    RunSeconds(0.5);
    EXPECT_EQ(system.ParticleCount(), 0u);
    EXPECT_EQ(stops, 1);
    RunSeconds(0.5);
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleSystemTest, StopActionsDisableOrDestroyTheirObject) {
    ParticleSystem& disabled = MakeBurst("Disabled", 3, 0.2f);
    disabled.SetStopAction(ParticleStopAction::Disable);
    ParticleSystem& destroyed = MakeBurst("Destroyed", 3, 0.2f);
    destroyed.SetStopAction(ParticleStopAction::Destroy);
    // The Ref reads as null once its object is destroyed. The plain reference `destroyed` must not
    // be used after the frames below.
    Ref<SceneObject> gone(&destroyed.GetSceneObject());
    RunSeconds(0.6);
    EXPECT_FALSE(disabled.GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(gone == nullptr);
}

TEST_F(ParticleSystemTest, EmissionRateBurstsAndLoopingOverTime) {
    ParticleSystem& system = MakeBurst("Fountain", 5, 10.0f);
    system.SetEmissionRate(20);
    system.SetDuration(1.0f);
    system.SetLooping(true);
    system.SetBursts({{0, 5}, {0.5f, 5}});
    // One second gives 20 particles from the rate and 5 from each of two bursts, 30 in all. The 10
    // s lifetime keeps any from expiring, and the tolerance allows for where the rate rounds.
    system.Simulate(1.0f);
    EXPECT_NEAR(static_cast<double>(system.ParticleCount()), 30.0, 1.0);
    // The final false carries on from the current time instead of restarting, so the second lap
    // adds another 30.
    system.Simulate(1.0f, true, false);  // a second lap: the bursts come again
    EXPECT_NEAR(static_cast<double>(system.ParticleCount()), 60.0, 2.0);
    EXPECT_TRUE(system.IsPaused());
}

TEST_F(ParticleSystemTest, SimulateFromARestartRepeatsExactlyAndPlayContinuesFromIt) {
    ParticleSystem& system = MakeBurst("Sparks", 20, 1.0f);
    system.SetGravityModifier(1.0f);
    system.SetDuration(1.0f);
    system.Simulate(0.3f);
    // Copied, since the second Simulate starts over and refills the system's own list.
    std::vector<Particle> first = system.Particles();
    system.Simulate(0.3f);
    ASSERT_EQ(system.Particles().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(system.Particles()[i].position, first[i].position);  // the same seed from time 0
    EXPECT_NEAR(system.Time(), 0.3f, 1e-5f);
    EXPECT_TRUE(system.IsPaused());
    glm::vec3 before = system.Particles()[0].position;
    RunSeconds(0.1);  // paused: nothing moves
    EXPECT_EQ(system.Particles()[0].position, before);
    // Play resumes at 0.3 s. Starting over would leave only 0.1 s of fall, and the velocity would
    // not be below the one recorded at 0.3 s. With a 1 s lifetime nothing has expired, so index 0
    // can be compared.
    system.Play();
    RunSeconds(0.1);
    EXPECT_LT(system.Particles()[0].velocity.y, first[0].velocity.y);  // gravity pulls down
}

TEST_F(ParticleSystemTest, StopClearAndPlayReachTheChildrenWhenAsked) {
    ParticleSystem& parent = MakeBurst("Parent", 4, 5.0f);
    ParticleSystem& child = MakeBurst("Child", 4, 5.0f, &parent.GetSceneObject());
    RunSeconds(0.1);
    // False limits the call to the parent. The child is still within its 0.2 s of emission and
    // keeps playing.
    parent.Stop(false);
    EXPECT_FALSE(parent.IsEmitting());
    EXPECT_TRUE(child.IsPlaying());
    parent.Clear(true);
    EXPECT_EQ(parent.ParticleCount() + child.ParticleCount(), 0u);
    parent.StopAndClear(true);
    EXPECT_FALSE(child.IsAlive(false));
    // Starting after StopAndClear goes back to time 0, so the burst fires again in both systems.
    parent.Play(true);
    RunSeconds(0.1);
    EXPECT_EQ(child.ParticleCount(), 4u);
    EXPECT_EQ(parent.ParticleCount(), 4u);
}

TEST_F(ParticleSystemTest, DrawsFourCornersPerParticleWithoutAGraphicsDevice) {
    ParticleSystem& system = MakeBurst("Drawn", 6, 1.0f);
    RunSeconds(0.05);
    std::vector<DrawItem> items;
    system.CollectDrawItems(items);
    ASSERT_EQ(items.size(), 1u);
    // Each of the 6 particles is a quad of 4 vertices and 2 triangles.
    EXPECT_EQ(items[0].mesh->VertexCount(), 24u);
    EXPECT_EQ(items[0].mesh->TriangleCount(), 12u);
    EXPECT_EQ(items[0].material->GetShader()->Name(), "Orvo/Particle");
    system.GetTransform().SetLocalScale(glm::vec3(0));  // a zero scale draws nothing
    // Emptied first, so that an empty list afterwards proves the zero-scaled system added nothing.
    items.clear();
    system.CollectDrawItems(items);
    EXPECT_TRUE(items.empty());
}

TEST_F(ParticleSystemTest, EachShapeEmitsWhereItShould) {
    for (ParticleShape shape : {ParticleShape::Sphere, ParticleShape::Hemisphere, ParticleShape::Cone,
                                ParticleShape::Circle, ParticleShape::Point}) {
        ParticleSystem& system = MakeBurst("Shape", 50, 1.0f);
        system.SetShape(shape);
        system.SetShapeRadius(2.0f);
        // A single frame emits the burst and leaves particles close to where they started, so
        // positions still show the shape. The 0.2 tolerances cover that one frame of travel.
        system.Simulate(1.0f / 60.0f);
        for (const Particle& particle : system.Particles()) {
            glm::vec3 direction = glm::normalize(particle.velocity);
            if (shape == ParticleShape::Hemisphere || shape == ParticleShape::Cone)
                EXPECT_GE(direction.y, -1e-4f);
            if (shape == ParticleShape::Circle) {
                EXPECT_NEAR(direction.y, 0.0f, 1e-4f);
                // Circle particles start on the rim, at radius 2 in the XZ plane, and not across
                // the disc.
                EXPECT_NEAR(glm::length(glm::vec2(particle.position.x, particle.position.z)), 2.0f, 0.2f);
            }
            if (shape == ParticleShape::Point)
                EXPECT_LT(glm::length(particle.position), 0.2f);
        }
    }
}

TEST_F(ParticleSystemTest, TrailsDropPointsAsTheObjectMovesForgetThemAndClear) {
    SceneObject& ball = *_scenes.CreateObject("Ball");
    auto& trail = ball.AddComponent<TrailRenderer>();
    trail.SetTime(0.5f);
    for (int i = 0; i < 10; ++i) {
        // The object moves before the frame runs, so each frame sees a new position and drops a
        // point. Ten frames take about 0.17 s, less than the 0.5 s a point lasts, so all ten
        // remain.
        ball.GetTransform().SetPosition({i * 0.5f, 0, 0});
        RunSeconds(1.0 / 60.0);
    }
    EXPECT_EQ(trail.Points().size(), 10u);
    std::vector<DrawItem> items;
    trail.CollectDrawItems(items);
    ASSERT_EQ(items.size(), 1u);
    // The strip has two vertices for each point, one per edge.
    EXPECT_EQ(items[0].mesh->VertexCount(), 20u);
    trail.SetWidthMultiplier(2);
    EXPECT_FLOAT_EQ(trail.WidthAt(0), 0.6f);
    RunSeconds(1.0);  // the ball stands still: every point expires but the newest is dropped again
    EXPECT_LE(trail.Points().size(), 1u);
    trail.Clear();
    EXPECT_TRUE(trail.Points().empty());
}

}  // namespace
}  // namespace orvo
