// A burst of flying reward icons: spawned over the spawn time, each flying its flight time, the end raised
// once after the last lands, and a burst stopped by its object's disabling gives every icon back silently.
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "ui/screens/home/reward_fly.h"

namespace orvo::test {
namespace {

class RewardBurstTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::SetMain(&clock);
        SceneManager::SetMain(&manager);
        scene = &manager.CreateScene("Burst");
        SceneObject& layer = *scene->CreateObject("FlyLayer").Get();
        auto& rect = layer.AddComponent<RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        tweener = &layer.AddComponent<UIRewardsVFXTweener>();
        source = &Rect("Origin", {640, 360}, {96, 96});
        target = &Rect("Counter", {1100, 680}, {48, 48});
        manager.RunStarts();
        tweener->Initialize();
        ended = tweener->OnTweenEnded().Subscribe([this] { ++ends; });
    }
    void TearDown() override {
        ended.Dispose();
        manager.Quit();
        SceneManager::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }
    RectTransform& Rect(const char* name, glm::vec2 at, glm::vec2 size) {
        SceneObject& object = *scene->CreateObject(name).Get();
        auto& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = at;
        rect.sizeDelta = size;
        return rect;
    }
    /// Runs frames of `step` seconds until `seconds` have passed since the burst began.
    void RunTo(double seconds, double step = 0.05) {
        while (elapsed + step / 2 < seconds) {
            clock.BeginFrame(step);
            manager.RunUpdates();
            elapsed += step;
        }
    }

    Clock clock{Clock::Mode::Virtual};
    SceneManager manager;
    Scene* scene = nullptr;
    UIRewardsVFXTweener* tweener = nullptr;
    RectTransform *source = nullptr, *target = nullptr;
    Disposable ended;
    int ends = 0;
    double elapsed = 0;
};

TEST_F(RewardBurstTest, IconsSpawnOverTheSpawnTimeAndTheEndComesOnceAfterTheLastFlight) {
    tweener->StartTweening(source, target);
    const std::pair<double, int> spawned[] = {{0.05, 2}, {0.25, 10}, {0.5, 20}};
    for (const auto& [at, count] : spawned) {
        RunTo(at);
        EXPECT_EQ(tweener->Spawned(), count) << at;
    }
    EXPECT_EQ(ends, 0);
    RunTo(1.4);
    EXPECT_GT(tweener->ActiveIcons(), 0);  // the last spawned are still in flight
    RunTo(1.5);
    EXPECT_EQ(tweener->ActiveIcons(), 0);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(tweener->IsTweening());
    RunTo(2.5);
    EXPECT_EQ(ends, 1);
}

TEST_F(RewardBurstTest, DisablingMidBurstReturnsEveryIconAndRaisesNoEnd) {
    tweener->StartTweening(source, target);
    RunTo(0.3);
    ASSERT_GT(tweener->ActiveIcons(), 0);
    tweener->GetSceneObject().SetActive(false);
    EXPECT_EQ(tweener->ActiveIcons(), 0);
    EXPECT_FALSE(tweener->IsTweening());
    for (const auto& child : tweener->GetSceneObject().Children())
        EXPECT_FALSE(child->IsActiveSelf()) << "an icon stayed out of the pool";
    RunTo(2);
    EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace orvo::test
