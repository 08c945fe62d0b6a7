// Per-tick costs of a match's bodies: the physics step of ten footballers, the ball and two goals (and of a
// crowd piled in one place), and the animators of ten footballers playing a graph shaped like the
// footballer's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_manager.h"

namespace orvo {
namespace {

constexpr int kFootballers = 10;
constexpr float kTick = 1.0f / 60;
constexpr int kBystanders = 15;  // the other behaviours of a footballer or the ball, about as in a match

/// Counts contacts, as the match's own listeners would queue them.
class ContactCounter : public Behaviour, public ContactListener {
public:
    long contacts = 0;
    void OnTriggerEnter(Collider&) override { ++contacts; }
    void OnTriggerStay(Collider&) override { ++contacts; }
    void OnCollisionEnter(const Collision&) override { ++contacts; }
    void OnCollisionStay(const Collision&) override { ++contacts; }

    ORVO_TYPE(ContactCounter, Behaviour);
};

/// One of the many behaviours a match's footballer carries that hear no contacts.
class Bystander : public Behaviour {
    ORVO_TYPE(Bystander, Behaviour);
};

}  // namespace

ORVO_REGISTER(ContactCounter) {}
ORVO_REGISTER(Bystander) {}

namespace {

struct Pitch {
    SceneManager manager;
    Scene& scene = manager.CreateScene("Bench");
    std::vector<Transform*> footballers;
    Transform* ball = nullptr;

    Pitch() {
        for (int i = 0; i < kFootballers; ++i) {
            SceneObject& player = *scene.CreateObject("Footballer" + std::to_string(i)).Get();
            player.AddComponent<Rigidbody>();
            auto& body = player.AddComponent<CapsuleCollider>();
            body.SetRadius(0.35f);
            body.SetHeight(1.8f);
            body.SetCenter({0, 0.9f, 0});
            for (int k = 0; k < kBystanders; ++k) {
                player.AddComponent<Bystander>();
            }
            player.AddComponent<ContactCounter>();
            footballers.push_back(&player.GetTransform());
        }
        SceneObject& ballObject = *scene.CreateObject("Ball").Get();
        ballObject.AddComponent<Rigidbody>();
        ballObject.AddComponent<SphereCollider>().SetRadius(0.11f);
        auto& pickUp = ballObject.AddComponent<SphereCollider>();
        pickUp.SetRadius(1.2f);
        pickUp.SetTrigger(true);
        for (int k = 0; k < kBystanders; ++k) {
            ballObject.AddComponent<Bystander>();
        }
        ballObject.AddComponent<ContactCounter>();
        ball = &ballObject.GetTransform();
        for (float x : {-14.0f, 14.0f}) {
            SceneObject& goal = *scene.CreateObject("Goal").Get();
            goal.GetTransform().SetPosition({x, 1.0f, 0});
            goal.AddComponent<BoxCollider>().SetSize({1.0f, 2.0f, 5.0f});
        }
    }

    /// Footballers circle the ball in two groups, so that some pairs touch, stay and part each tick.
    void Move(int tick) {
        float t = static_cast<float>(tick) * kTick;
        ball->SetPosition({6.0f * std::sin(t * 0.5f), 0.11f, 3.0f * std::cos(t * 0.3f)});
        for (int i = 0; i < kFootballers; ++i) {
            float angle = t * 0.8f + static_cast<float>(i) * 0.628f;
            float reach = 0.6f + 2.5f * (0.5f + 0.5f * std::sin(t * 1.7f + static_cast<float>(i)));
            glm::vec3 around = ball->Position();
            footballers[i]->SetPosition({around.x + reach * std::cos(angle), 0, around.z + reach * std::sin(angle)});
        }
    }
};

void PhysicsStep(benchmark::State& state) {
    Pitch pitch;
    PhysicsWorld& world = PhysicsWorld::Of(pitch.manager);
    int tick = 0;
    for (auto _ : state) {
        pitch.Move(tick++);
        world.Step(kTick);
    }
    state.counters["contacts/tick"] = benchmark::Counter(
        static_cast<double>(pitch.ball->GetSceneObject().GetComponent<ContactCounter>()->contacts) / tick);
    PhysicsWorld::Release(pitch.manager);
}
BENCHMARK(PhysicsStep)->Unit(benchmark::kMicrosecond);

/// A crowd of colliders piled in one place (a careless spawn): the step's cost stays bounded by its caps
/// on contacts and tested pairs, whatever the crowd's size. Target: under 20 ms a step for 2,000 (about
/// two million touching pairs without the caps).
void PhysicsStepOfACrowd(benchmark::State& state) {
    SceneManager manager;
    Scene& scene = manager.CreateScene("Crowd");
    for (int i = 0; i < state.range(0); ++i) {
        scene.CreateObject("C" + std::to_string(i)).Get()->AddComponent<SphereCollider>().SetRadius(0.5f);
    }
    PhysicsWorld& world = PhysicsWorld::Of(manager);
    for (auto _ : state) {
        world.Step(kTick);
    }
    state.counters["contacts"] = static_cast<double>(world.ContactCount());
    PhysicsWorld::Release(manager);
}
BENCHMARK(PhysicsStepOfACrowd)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

struct Squad {
    SceneManager manager;
    Scene& scene = manager.CreateScene("Bench");
    Content content{ORVO_ANIMATION_FIXTURES};
    std::vector<Animator*> animators;

    Squad() {
        auto graph = content.LoadSettings<AnimatorController>("Animation/Footballer");
        if (!graph) {
            throw std::runtime_error("No Animation/Footballer graph below " + content.Root().string());
        }
        for (int i = 0; i < kFootballers; ++i) {
            Animator& animator = scene.CreateObject("Footballer")->AddComponent<Animator>();
            animator.SetController(graph);
            animator.SetUpdateMode(AnimatorUpdateMode::Manual);
            animators.push_back(&animator);
        }
    }
};

/// What the footballers' render and tick steps write each frame, then the animators' step.
void FootballerAnimators(benchmark::State& state) {
    Squad squad;
    const int speed = Animator::StringToHash("Speed");
    const int side = Animator::StringToHash("SpeedSide");
    const int playback = Animator::StringToHash("PlaybackSpeed");
    const int possession = Animator::StringToHash("HasPosession");
    const int shot = Animator::StringToHash("ShotStart");
    const int runStart = Animator::StringToHash("RunStart");
    int tick = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFootballers; ++i) {
            Animator& animator = *squad.animators[i];
            float phase = static_cast<float>(tick + i * 7);
            animator.SetFloat(speed, 0.5f + 0.5f * std::sin(phase * 0.05f));
            animator.SetFloat(side, std::cos(phase * 0.03f));
            animator.SetFloat(playback, 1.0f);
            animator.SetBool(possession, (tick / 90 + i) % 2 == 0);
            if ((tick + i * 13) % 120 == 0) {
                animator.SetTrigger(shot);
            }
            if ((tick + i * 17) % 150 == 0) {
                animator.Play(runStart);
            }
            benchmark::DoNotOptimize(animator.GetCurrentAnimatorStateInfo(0).shortNameHash);
            benchmark::DoNotOptimize(animator.IsInTransition(0));
            animator.Step(kTick);
        }
        ++tick;
    }
}
BENCHMARK(FootballerAnimators)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvo
