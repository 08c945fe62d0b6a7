/*
 * Runs tweens by hand: a local TweenRunner is ticked with chosen time steps, and the values passed
 * to the setters, the completions and the runner's active count are compared. Each tween is given
 * that runner when it is made, so nothing moves between ticks. One test lets a Scheduler and its
 * Clock do the ticking instead, to compare scaled with unscaled time. The teardown tests kill
 * tweens or drop their linked owner from inside a completion, while the runner is still in its
 * tick.
 */
#include <gtest/gtest.h>

#include "engine/core/scheduler.h"
#include "engine/tween/tween.h"

namespace orvo {
namespace {

TEST(Ease, EveryCurveRunsFromZeroToOne) {
    for (Ease ease : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
                      Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InBack,
                      Ease::OutBack, Ease::InOutBack, Ease::OutElastic, Ease::OutBounce}) {
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-5f) << static_cast<int>(ease);
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-5f) << static_cast<int>(ease);
        // Input past the end is held at 1, so a late tick can't carry a value beyond its target.
        EXPECT_EQ(Evaluate(ease, 2.0f), Evaluate(ease, 1.0f));
    }
    // At the middle, 0.5 * 0.5 = 0.25 going in, and 1 - 0.25 = 0.75 going out.
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots
}

TEST(Tween, UpdatesEachTickAndEndsExactlyOnItsTarget) {
    TweenRunner runner;
    std::vector<float> values;
    int completed = 0;
    auto tween = Tween::Float(
                     10.0f, 20.0f, 1.0f, [&](float v) { values.push_back(v); }, &runner)
                     ->OnComplete([&] { ++completed; });
    // From 10 to 20 in 1 s: 0.25 s gives 12.5 and 0.5 s gives 15. The third step reaches 1.25 s
    // and is cut to exactly 20; the fourth must add neither a value nor a second completion.
    runner.Tick(0.25f);
    runner.Tick(0.25f);
    runner.Tick(0.75f);  // past the end
    runner.Tick(0.25f);
    EXPECT_EQ(values, (std::vector<float>{12.5f, 15.0f, 20.0f}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST(Tween, WaitsOutItsDelayAndFollowsItsEase) {
    TweenRunner runner;
    float value = -1.0f;
    Tween::Float(
        0.0f, 1.0f, 1.0f, [&](float v) { value = v; }, &runner)
        ->SetDelay(0.5f)
        ->SetEase(Ease::InQuad);
    runner.Tick(0.4f);
    // Still the starting -1: during the delay the setter isn't called at all, not even with the
    // start value 0.
    EXPECT_EQ(value, -1.0f);
    runner.Tick(0.6f);  // 0.1 s of delay left, then 0.5 s of tween
    // The part of the tick left after the delay counts: half way in, InQuad gives 0.5 * 0.5 =
    // 0.25.
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST(Tween, PausesKillsAndCompletesOnRequest) {
    TweenRunner runner;
    float value = 0.0f;
    bool completed = false;
    auto tween = Tween::Float(
                     0.0f, 4.0f, 2.0f, [&](float v) { value = v; }, &runner)
                     ->OnComplete([&] { completed = true; });
    runner.Tick(0.5f);
    tween->Pause();
    runner.Tick(1.0f);
    // 0.5 s of 2 s is a quarter of the way to 4; the second spent paused adds nothing.
    EXPECT_FLOAT_EQ(value, 1.0f);
    tween->Play();
    // With true, the kill sets the end value and runs the completion at once. The plain Kill
    // further down does not run it.
    tween->Kill(true);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_TRUE(completed);

    completed = false;
    auto quiet = Tween::Float(
                     0.0f, 1.0f, 1.0f, [&](float v) { value = v; }, &runner)
                     ->OnComplete([&] { completed = true; });
    quiet->Kill();
    runner.Tick(2.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST(Tween, AZeroDurationCompletesOnTheFirstTick) {
    TweenRunner runner;
    float value = 0.0f;
    Tween::Float(0.0f, 3.0f, 0.0f, [&](float v) { value = v; }, &runner);
    // A step of 0 s is enough. Progress taken as elapsed over duration would be 0 / 0 here, which
    // never yields the end value.
    runner.Tick(0.0f);
    EXPECT_EQ(value, 3.0f);
}

TEST(Tween, ATweenStartedInACompletionRunsFromTheNextTick) {
    TweenRunner runner;
    std::vector<float> values;
    // A null setter is allowed: this tween serves only as a 0.1 s timer for its completion.
    Tween::Float(0.0f, 1.0f, 0.1f, nullptr, &runner)->OnComplete([&] {
        Tween::Float(5.0f, 6.0f, 1.0f, [&](float v) { values.push_back(v); }, &runner);
    });
    runner.Tick(0.5f);
    // The new tween must not get the 0.4 s left over from the tick that started it; its first step
    // is the next tick, 0.5 s, which gives 5.5.
    EXPECT_TRUE(values.empty());
    runner.Tick(0.5f);
    EXPECT_EQ(values, (std::vector<float>{5.5f}));
}

TEST(Tween, FollowsTheClockWhenAttachedScaledOrNot) {
    Clock clock;
    Scheduler scheduler(&clock);
    TweenRunner runner;
    // Held in a local for the whole test and declared after the runner and the scheduler, so it is
    // destroyed before either.
    Disposable attached = runner.AttachTo(scheduler);
    float scaled = 0.0f, unscaled = 0.0f;
    Tween::Float(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }, &runner);
    Tween::Float(0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; }, &runner)->SetUnscaled();
    clock.SetTimeScale(0.5f);
    clock.BeginFrame(0.5);
    // This is what ticks the runner. A frame of 0.5 s at time scale 0.5 moves the scaled tween by
    // 0.25 s and the unscaled one by the full 0.5 s.
    scheduler.RunFrameStart();
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

}  // namespace
}  // namespace orvo

namespace orvo {
namespace {

TEST(TweenTeardown, ACompletionMayKillEveryTweenOrDestroyWhatOthersPointAt) {
    struct Case {
        const char* label;
        bool killAll;  // else the completion destroys the owner the other tweens are linked to
    };
    for (const Case c : {Case{"kill all", true}, Case{"destroy the owner", false}}) {
        TweenRunner runner;
        auto owner = std::make_shared<Object>();
        int later = 0;
        // Due in the first tick, and added before the other three. They would take their first
        // value in that same tick if the completion didn't stop them.
        Tween::Float(0.0f, 1.0f, 0.1f, nullptr, &runner)->OnComplete([&] {
            if (c.killAll) {
                runner.KillAll();
            } else {
                owner->MarkDestroyed();
                owner.reset();
            }
        });
        for (int i = 0; i < 3; ++i) {
            // No handle kept: the runner alone owns them.
            Tween::Float(0.0f, 1.0f, 1.0f, [&](float) { ++later; }, &runner)->SetLink(*owner);
        }
        // The second tick shows that nothing stopped in the first one comes back.
        runner.Tick(0.5f);
        runner.Tick(0.5f);
        EXPECT_EQ(later, 0) << c.label;
        EXPECT_EQ(runner.ActiveCount(), 0u) << c.label;
    }
}

TEST(TweenTeardown, ALinkedTweenKeepsItsOwnerAliveWhileItsCallbacksRun) {
    TweenRunner runner;
    auto owner = std::make_shared<Object>();
    // Watches the owner without keeping it alive, so it tells whether the tween does.
    std::weak_ptr<Object> watched = owner;
    bool aliveInside = false;
    Tween::Float(0.0f, 1.0f, 0.1f, nullptr, &runner)->SetLink(*owner)->OnComplete([&] {
        owner.reset();  // the last outside reference goes
        aliveInside = !watched.expired();
    });
    runner.Tick(0.5f);
    EXPECT_TRUE(aliveInside);
    // The tween's hold must end with its callbacks, or the owner would outlive its last user.
    EXPECT_TRUE(watched.expired());
}

}  // namespace
}  // namespace orvo
