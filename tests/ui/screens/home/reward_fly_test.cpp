// The reward flights of the home screen over the shipped icon template: a burst of icons spawned over the
// spawn time from the pool, each flying its flight time, the end raised once after the last lands; a burst
// stopped by its object's disabling gives every icon back silently; the controller walks a list of rewards,
// skipping those without a counter, one burst after another; a single item with nothing to fly from refuses
// to show.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "assets/pool/pool_manager.h"
#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_icon.h"
#include "foundation/blackboard/blackboard.h"
#include "home_fixture.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/home/reward_fly.h"

namespace orvo::test {
namespace {

// The pool is looked up by prototype, so the tweener's prefab and the lookups in the tests must
// all use this one path.
constexpr const char* kIconTemplate = "templates/ui/framework/FlyingRewardIcon";

// Builds a small home screen: a UI manager, the icon pools, a fly layer holding the item and its
// tweener, one origin and two counters. Nothing runs by itself; tests advance it through RunTo.
class RewardFlyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the random draws repeat from run to run.
        Random::Seed(40);
        // The main clock and scene manager are set before any component is added, so that
        // components find this fixture's instances.
        Clock::SetMain(&clock);
        SceneManager::SetMain(&manager);
        scene = &manager.CreateScene("Flights");
        Object("UI").AddComponent<UIManager>();
        pools = &Object("Effects").AddComponent<PoolManager>();
        layer = &Rect("FlyLayer", {0, 0}, {0, 0});
        layer->anchorMax = {1, 1};
        // The geometry checks rest on these numbers: flights go from (640, 360) at size 96 to
        // (1100, 680) at size 48, a distance of about 560 units.
        source = &Rect("Origin", {640, 360}, {96, 96});
        coinCounter = &Rect("CoinCounter", {1100, 680}, {48, 48});
        xpCounter = &Rect("XpIcon", {300, 660}, {32, 32});
        SceneObject& item = Child(layer->GetSceneObject(), "SingleItem");
        SceneObject& tweenerObject = Child(item, "Tweener");
        tweener = &tweenerObject.AddComponent<UIRewardsVFXTweener>();
        tweener->_uiIconPrefab = Ref<UIIcon>(Content::Main().Prototype(kIconTemplate)->GetComponent<UIIcon>());
        manager.RunStarts();
        ended = tweener->OnTweenEnded().Subscribe([this] { ++ends; });
        // Keeps only warnings with this prefix, because the controller test compares the whole
        // list and an unrelated message would break it.
        Log::SetListener([this](LogLevel level, std::string_view, std::string_view message) {
            if (level == LogLevel::Warning && message.starts_with("[Rewards Flow]"))
                warnings.emplace_back(message);
        });
    }
    // The listener and the subscription capture this fixture, so they go first. Running motions
    // are killed before the manager takes down the objects they move, and the global pointers are
    // cleared last.
    void TearDown() override {
        Log::SetListener(nullptr);
        ended.Dispose();
        TweenRunner::Main().KillAll();
        manager.Quit();
        SceneManager::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }
    SceneObject& Object(const char* name) { return *scene->CreateObject(name).Get(); }
    // Anchors from 0 to 1 with no size delta stretch the child over its parent, so the item and
    // the tweener cover the same area as the fly layer.
    SceneObject& Child(SceneObject& parent, const char* name) {
        SceneObject& child = *scene->CreateObject(name, &parent).Get();
        auto& rect = child.AddComponent<RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        return child;
    }
    RectTransform& Rect(const char* name, glm::vec2 at, glm::vec2 size) {
        auto& rect = Object(name).AddComponent<RectTransform>();
        // With both anchors on one corner, `at` is a plain offset from that corner and `size` the
        // real size, with no share of the parent's size mixed in.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = at;
        rect.sizeDelta = size;
        return rect;
    }
    Ref<UIManager> Ui() { return UIManager::Instance(); }
    /// Runs frames of `step` seconds, motions included, until `seconds` have passed since the start.
    void RunTo(double seconds, double step = 0.05) {
        // `seconds` is a point in time since the fixture began, not a duration: RunTo(1.5) after
        // RunTo(1.4) runs two frames. The half step absorbs rounding in the summed steps, which
        // could otherwise add a frame.
        while (elapsed + step / 2 < seconds) {
            clock.BeginFrame(step);
            // Motions move before the components update, so an update sees the positions of its
            // own frame.
            TweenRunner::Main().Tick(static_cast<float>(step));
            manager.RunStarts();
            manager.RunUpdates();
            elapsed += step;
        }
    }
    // Counts the copies the pool has handed out. The pool must already exist, as it does once the
    // tweener is initialized.
    int IconsOut() { return pools->FindPool(Content::Main().Prototype(kIconTemplate))->CountUsedItems(); }

    Clock clock{Clock::Mode::Virtual};
    SceneManager manager;
    Scene* scene = nullptr;
    PoolManager* pools = nullptr;
    RectTransform *layer = nullptr, *source = nullptr, *coinCounter = nullptr, *xpCounter = nullptr;
    UIRewardsVFXTweener* tweener = nullptr;
    Disposable ended;
    int ends = 0;
    double elapsed = 0;
    std::vector<std::string> warnings;
};

TEST_F(RewardFlyTest, IconsSpawnFromThePoolOverTheSpawnTimeAndTheEndComesOnceAfterTheLastFlight) {
    tweener->Initialize();
    PoolManager::Pool* pool = pools->FindPool(Content::Main().Prototype(kIconTemplate));
    ASSERT_NE(pool, nullptr);
    // Initialize fills the pool for a full burst in advance, which is why the count is still 20
    // after the flights.
    EXPECT_EQ(pool->Count(), UIRewardsVFXTweener::_spawnAmount);
    tweener->SetAssetIcon("Icon_Gem_1");
    tweener->SetAssetIcon("");  // ignored
    EXPECT_EQ(tweener->AssetName(), "Icon_Gem_1");
    tweener->StartTweening(source, coinCounter);
    // Twenty icons over half a second make two per frame of 0.05 s: 2 after one frame, 10 after
    // five and 20 after ten.
    const std::pair<double, int> spawned[] = {{0.05, 2}, {0.25, 10}, {0.5, 20}};
    for (const auto& [at, count] : spawned) {
        RunTo(at);
        EXPECT_EQ(tweener->Spawned(), count) << at;
    }
    // Every icon in flight is a pooled copy under the tweener, between the origin's size and the counter's.
    ASSERT_EQ(tweener->ActiveIcons(), 20);
    for (const Ref<UIIcon>& icon : tweener->ActiveSprites()) {
        EXPECT_EQ(icon->GetSceneObject().Parent(), &tweener->GetSceneObject());
        EXPECT_TRUE(pools->IsPooledAndInUse(icon->GetSceneObject()));
        // The side shrinks from the origin's 96 to the counter's 48; the extra hundredth allows
        // for float error.
        const float side = UiGeometry::CanvasRect(*icon->GetSceneObject().GetComponent<RectTransform>()).size.x;
        EXPECT_LE(side, 96.01f);
        EXPECT_GE(side, 47.99f);
    }
    EXPECT_EQ(ends, 0);
    RunTo(1.4);
    // A flight lasts one second and its icon is taken away a frame after arriving. At 1.4 s the
    // pairs spawned at 0.4, 0.45 and 0.5 s are left, which makes six icons.
    ASSERT_EQ(tweener->ActiveIcons(), 6);  // the last three pairs spawned are still on their way
    for (const Ref<UIIcon>& icon : tweener->ActiveSprites()) {
        const glm::vec2 at = UiGeometry::PivotPosition(*icon->GetSceneObject().GetComponent<RectTransform>());
        EXPECT_GT(glm::distance(at, glm::vec2(640, 360)), 100.f);
    }
    RunTo(1.5);
    ASSERT_EQ(tweener->ActiveIcons(), 2);  // their flight time is over: they show on the counter
    for (const Ref<UIIcon>& icon : tweener->ActiveSprites()) {
        const auto& rect = *icon->GetSceneObject().GetComponent<RectTransform>();
        EXPECT_LT(glm::distance(UiGeometry::PivotPosition(rect), glm::vec2(1100, 680)), 0.5f);
        EXPECT_NEAR(UiGeometry::CanvasRect(rect).size.x, 48, 0.5f);
    }
    EXPECT_EQ(ends, 0);
    RunTo(1.6);
    EXPECT_EQ(tweener->ActiveIcons(), 0);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(tweener->IsTweening());
    EXPECT_EQ(IconsOut(), 0);
    EXPECT_EQ(pool->Count(), 20) << "a burst allocates no icons";
    // Runs well past the burst to catch an end raised a second time.
    RunTo(2.5);
    EXPECT_EQ(ends, 1);
}

// At 0.3 s icons are spawned and none has landed. Disabling must hand them all back within the
// call itself, since no frame runs before the checks, and must not look like a completed burst to
// listeners.
TEST_F(RewardFlyTest, DisablingMidBurstReturnsEveryIconAndRaisesNoEnd) {
    tweener->Initialize();
    tweener->StartTweening(source, coinCounter);
    RunTo(0.3);
    ASSERT_GT(tweener->ActiveIcons(), 0);
    ASSERT_EQ(IconsOut(), tweener->ActiveIcons());
    tweener->GetSceneObject().SetActive(false);
    EXPECT_EQ(tweener->ActiveIcons(), 0);
    EXPECT_FALSE(tweener->IsTweening());
    EXPECT_EQ(IconsOut(), 0);
    EXPECT_TRUE(tweener->GetSceneObject().Children().empty()) << "an icon stayed out of the pool";
    // Waking the object again must not resume the old burst; 2 s is beyond the 1.5 s a whole burst
    // takes.
    tweener->GetSceneObject().SetActive(true);
    RunTo(2);
    EXPECT_EQ(ends, 0);
}

TEST_F(RewardFlyTest, TheControllerSkipsAFootballerThenFliesTheCoinsAndThenTheXp) {
    ReadOnlyDataModel model(HomeConfigs(), UserData{});
    SceneObject& itemObject = *tweener->GetSceneObject().Parent();
    itemObject.SetActive(false);  // as the template has it: fields set before it wakes
    auto& item = itemObject.AddComponent<UIRewardsScreenSingleItemBehaviour>();
    item._showAnimationOnly = true;
    item._vfxTweener = Ref<UIRewardsVFXTweener>(tweener);
    auto& controller = layer->GetSceneObject().AddComponent<UIRewardsAnimationController>();
    controller._animationOriginPoint = Ref<RectTransform>(source);
    controller._UIRewardsScreenSingleItem = Ref<UIRewardsScreenSingleItemBehaviour>(&item);
    controller.Initialize(&model);
    std::vector<std::string> started;
    Disposable listening =
        controller.RewardAnimationStarted().Subscribe([&](const std::string& id) { started.push_back(id); });

    // The list is put on the board while the layer is inactive, because the controller picks it up
    // when the layer becomes active again.
    layer->GetSceneObject().SetActive(false);  // home is hidden while the rewards screen shows
    Blackboard& board = Ui()->GetBlackboard();
    // The counters are found through these board entries. The coins and the XP have one each; the
    // striker has none and is skipped with a warning.
    board.SetValue("HUDCoinIconTransform", Ref<SceneObject>(&coinCounter->GetSceneObject()));
    board.SetValue("HUDXpIconTransform", Ref<SceneObject>(&xpCounter->GetSceneObject()));
    board.SetValue(UIRewardsAnimationController::RewardListToAnimateKey,
                   std::vector<Item>{{"striker", 1}, {"Coin", 120}, {"Xp", 30}});
    layer->GetSceneObject().SetActive(true);  // the home screen shows

    // No frame has run since the layer was activated, so the skip and the first start both happen
    // during the activation.
    EXPECT_EQ(warnings, std::vector<std::string>{"[Rewards Flow] Skipping not supported reward: striker"});
    EXPECT_EQ(started, std::vector<std::string>{"Coin"});
    EXPECT_TRUE(itemObject.IsActiveSelf());
    EXPECT_EQ(tweener->AssetName(), "Icon_Coin_1");
    std::pair<std::string, float> duration;
    ASSERT_TRUE(board.TryGetValue(UIRewardsScreenSingleItemBehaviour::RewardAnimationDurationKey, duration));
    // 1.5 s is the half second of spawning plus the one-second flight of the last icons.
    EXPECT_EQ(duration, (std::pair<std::string, float>("Coin", 1.5f)));
    // At 1.5 s the last coins are on the counter but not yet returned, so their end has not been
    // raised. It comes within the next two frames and starts the XP in the same step.
    RunTo(1.5);
    EXPECT_EQ(started, std::vector<std::string>{"Coin"}) << "the XP waits for the coins to land";
    RunTo(1.6);
    EXPECT_EQ(started, (std::vector<std::string>{"Coin", "Xp"}));  // the home screen refreshes its XP bar now
    EXPECT_TRUE(itemObject.IsActiveSelf());
    EXPECT_EQ(tweener->AssetName(), "Icon_Xp");
    Ref<SceneObject> target;
    // The target entry is rewritten for each reward and now has to name the XP counter, not the
    // coins'.
    ASSERT_TRUE(board.TryGetValue(UIRewardsScreenSingleItemBehaviour::TargetImageTransformKey, target));
    EXPECT_EQ(target.Get(), &xpCounter->GetSceneObject());
    ASSERT_TRUE(board.TryGetValue(UIRewardsScreenSingleItemBehaviour::RewardAnimationDurationKey, duration));
    EXPECT_EQ(duration.first, "Xp");
    // The XP burst starts by 1.6 s and needs about 1.55 s, so everything is over before 3.3 s.
    RunTo(3.3);
    EXPECT_FALSE(itemObject.IsActiveSelf()) << "the end of the list leaves the item hidden";
    EXPECT_FALSE(controller.IsAnimating());
    EXPECT_EQ(IconsOut(), 0);

    // Leaving home drops the list: it flies once.
    layer->GetSceneObject().SetActive(false);
    // Hiding the layer removes the list from the board, so showing it again finds nothing to fly
    // and the two starts stay the only ones.
    EXPECT_FALSE(board.ContainsKey(UIRewardsAnimationController::RewardListToAnimateKey));
    layer->GetSceneObject().SetActive(true);
    EXPECT_EQ(started.size(), 2u);
}

TEST_F(RewardFlyTest, ASingleItemWithNeitherOriginNorIconRefusesToShow) {
    SceneObject& itemObject = *tweener->GetSceneObject().Parent();
    itemObject.SetActive(false);
    auto& item = itemObject.AddComponent<UIRewardsScreenSingleItemBehaviour>();
    item._vfxTweener = Ref<UIRewardsVFXTweener>(tweener);
    // The reward is set, so the refusal comes from the missing origin and icon, although the
    // message speaks of the reward.
    item.SetRewardItem(Item("Coin", 5));
    try {
        item.SetVisible(true);
        // Reached only if SetVisible returns normally, which makes a missing exception a test
        // failure.
        ADD_FAILURE() << "shown";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Attempting to show UIRewardsScreenSingleItem when rewardItem is null!");
    }
    EXPECT_FALSE(itemObject.IsActiveSelf());
}

}  // namespace
}  // namespace orvo::test
