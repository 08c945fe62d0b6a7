/*
 * Tests how a device's figures become a hardware tier, how the tier selects a named quality level,
 * and how frame rate and scene objects follow from the settings. A level change is announced
 * through a shared event, which the tier rules also react to. Quality settings, stored
 * preferences, the log listener and the device source are global state, so the fixture resets them
 * around each test. Device figures are supplied by the tests, which makes the results independent
 * of the machine.
 */
#include <gtest/gtest.h>

#include "assets/quality/debug_quality_manager.h"
#include "assets/quality/graphics_quality_manager.h"
#include "assets/quality/urp_tier.h"
#include "assets/support/frame_fixture.h"
#include "engine/core/log.h"
#include "engine/render/quality/quality_settings.h"

namespace orvo {
namespace {

struct TierCase {
    int cores;
    int ramMB;
    int vramMB;
    // Without a value the device reports no graphics name, which is a different case from an empty
    // name and is logged as 'null'.
    std::optional<std::string> gpu;
    HardwareTier expected;
};

TEST(HardwareTierTest, FollowsCoresMemoryAndKnownWeakDevices) {
    // The rows sit on both sides of the limits. Up to 4 cores, 3000 MB of memory or 512 MB of
    // graphics memory gives Performant. 5 cores, 3001 to 5999 MB or 513 to 999 MB gives Balanced.
    // The worst figure decides: 8 cores with 3000 MB is still Performant. The listed weak graphics
    // names override good figures, whatever their letter case.
    const std::vector<TierCase> cases = {
        {4, 8192, 2048, "Adreno 650", HardwareTier::Performant},
        {8, 8000, 2048, "ARM Mali-G72 MP3", HardwareTier::Performant},
        {8, 8000, 2048, "mALI-g72", HardwareTier::Performant},
        {8, 8000, 2048, "PowerVR Rogue", HardwareTier::Performant},
        {8, 8000, 2048, "Adreno 540", HardwareTier::Performant},
        {5, 8000, 2048, "Adreno 650", HardwareTier::Balanced},
        {6, 8000, 2048, "Adreno 650", HardwareTier::HighFidelity},
        {8, 5999, 4000, std::nullopt, HardwareTier::Balanced},
        {8, 3000, 4000, std::nullopt, HardwareTier::Performant},
        {8, 3001, 4000, std::nullopt, HardwareTier::Balanced},
        {8, 8000, 512, "", HardwareTier::Performant},
        {8, 8000, 513, "", HardwareTier::Balanced},
        {8, 8000, 999, "", HardwareTier::Balanced},
        {8, 8000, 1000, "", HardwareTier::HighFidelity},
    };
    for (const TierCase& c : cases) {
        // The values are given by position, so their order must match the members of
        // DeviceMetrics.
        DeviceMetrics device{c.cores, c.ramMB, c.vramMB, c.gpu};
        EXPECT_EQ(ChooseHardwareTier(device), c.expected)
            << c.cores << " cores, " << c.ramMB << " MB, " << c.vramMB << " MB graphics, "
            << c.gpu.value_or("null");
    }
}

class QualityTest : public testing::FrameFixture {
protected:
    QualityTest() {
        // Clears what an earlier test in the same process may have left, before the listener
        // starts to collect lines.
        QualitySettings::Reset();
        Pref::DeleteAll();
        Log::SetListener(
            [this](LogLevel, std::string_view, std::string_view message) { _lines.emplace_back(message); });
    }
    ~QualityTest() override {
        // The listener captures this, so it has to be gone before the fixture is destroyed.
        Log::SetListener(nullptr);
        DebugQualityManager::SetDeviceMetricsSource({});
        QualitySettings::Reset();
        Pref::DeleteAll();
    }

    // Compares whole lines, so a change in the wording or spacing of a message makes the test
    // fail.
    bool Logged(const std::string& text) const {
        return std::find(_lines.begin(), _lines.end(), text) != _lines.end();
    }

    std::vector<std::string> _lines;
};

TEST_F(QualityTest, StartAppliesTheLevelNamedAfterTheTierAndAnnouncesIt) {
    DebugQualityManager::SetDeviceMetricsSource([] { return DeviceMetrics{5, 8000, 2048, "Adreno 650"}; });
    std::vector<int> announced;
    // Subscribed before the component is added, so that the announcement made during its first
    // frame is not missed.
    Disposable listening =
        DebugQualityManager::OnQualityChanged().Subscribe([&](int index) { announced.push_back(index); });
    MakeObject("Quality").AddComponent<DebugQualityManager>();
    RunFrames(1);
    // 5 cores give Balanced, whose level "Android-Balanced" stands at index 1.
    EXPECT_EQ(QualitySettings::CurrentLevel(), 1);
    EXPECT_EQ(announced, std::vector<int>{1});
    EXPECT_TRUE(
        Logged("[DQM] Auto-tier chose -> 1 (Android-Balanced), tier=Balanced, cores=5, ramMB=8000, "
               "vramMB=2048, gpu='Adreno 650'"));
    EXPECT_TRUE(Logged("[DQM] Auto-tier applied -> quality=1 (Android-Balanced)"));
}

TEST_F(QualityTest, AMissingLevelNameKeepsTheCurrentLevelWithAWarning) {
    // Neither name belongs to a tier, so the lookup for the Performant tier of this 2-core device
    // finds nothing and level 1, set below, has to stay.
    QualitySettings::SetLevels({"Low", "High"});
    QualitySettings::SetQualityLevel(1);
    DebugQualityManager::SetDeviceMetricsSource([] { return DeviceMetrics{2, 2000, 256, std::nullopt}; });
    EXPECT_EQ(DebugQualityManager::ChooseHardwareTierQualityIndex(), 1);
    EXPECT_TRUE(Logged(
        "[DQM] Could not find quality named 'Android-Performant'. Falling back to current quality index."));
    EXPECT_TRUE(Logged(
        "[DQM] Auto-tier chose -> 1 (High), tier=Performant, cores=2, ramMB=2000, vramMB=256, gpu='null'"));
}

TEST_F(QualityTest, SetQualityLevelClampsAndAnnouncesTheClampedLevel) {
    DebugQualityManager::SetDeviceMetricsSource([] { return DeviceMetrics{8, 8000, 2048, ""}; });
    auto& manager = MakeObject("Quality").AddComponent<DebugQualityManager>();
    std::vector<int> announced;
    Disposable listening =
        DebugQualityManager::OnQualityChanged().Subscribe([&](int index) { announced.push_back(index); });
    // The levels run from 0 to 2, so -3 becomes 0 and 99 becomes 2. Listeners get the clamped
    // index, not the requested one. No frame is run here, so both announcements come from these
    // two calls.
    manager.SetQualityLevel(-3);
    EXPECT_EQ(manager.CurrentQualityIndex(), 0);
    manager.SetQualityLevel(99);
    EXPECT_EQ(manager.CurrentQualityIndex(), 2);
    EXPECT_EQ(manager.CurrentQualityName(), "Android-HighFidelity");
    EXPECT_EQ(announced, (std::vector<int>{0, 2}));
}

// One row of the table: what is stored before the manager starts, the frame rate it sets, and the
// setting it ends up with and stores.
struct FrameRateCase {
    std::optional<int> stored;
    int frameRate;
    GraphicsQualitySettings storedAfter;
};

TEST_F(QualityTest, TheGraphicsSettingSetsTheFrameRateWithoutVerticalSync) {
    const std::vector<FrameRateCase> cases = {
        {std::nullopt, 30, GraphicsQualitySettings::Medium},
        {0, 30, GraphicsQualitySettings::Medium},
        {1, 60, GraphicsQualitySettings::High},
        {7, 30, GraphicsQualitySettings::Medium},  // outside the enumeration: Medium
    };
    for (const FrameRateCase& c : cases) {
        SCOPED_TRACE(c.stored.value_or(-1));
        // Each case starts from empty preferences and default settings, or the value stored by the
        // previous case would be read again.
        Pref::DeleteAll();
        QualitySettings::Reset();
        if (c.stored)
            Pref::CreateInt(GraphicsQualityManager::_selectedGraphicsQuality, *c.stored).SetInt(*c.stored);
        SceneObject& object = MakeObject("Graphics");
        auto& manager = object.AddComponent<GraphicsQualityManager>();
        RunFrames(1);
        EXPECT_EQ(QualitySettings::TargetFrameRate(), c.frameRate);
        EXPECT_EQ(QualitySettings::VSyncCount(), 0);
        EXPECT_EQ(manager.CurrentGraphicQualitySettings(), c.storedAfter);
        // The default of -1 is no valid setting, so getting the expected value back proves that
        // the manager wrote it, even in the case where nothing was stored before.
        EXPECT_EQ(Pref::CreateInt(GraphicsQualityManager::_selectedGraphicsQuality, -1).GetInt(),
                  static_cast<int>(c.storedAfter));
        // Removes this case's manager and lets a frame pass, so that two of them do not work on
        // the same settings in the next case.
        _scenes.Destroy(object);
        RunFrames(1);
    }
}

TEST_F(QualityTest, AnUnknownSettingLeavesThePacingAndIsStoredAsMedium) {
    auto& manager = MakeObject("Graphics").AddComponent<GraphicsQualityManager>();
    RunFrames(1);
    manager.ChangeGraphicsQuality(GraphicsQualitySettings::High);
    // 5 is outside the enumeration. The 60 set by High stays in force, while the stored setting
    // becomes Medium, so the two differ here on purpose.
    manager.ChangeGraphicsQuality(static_cast<GraphicsQualitySettings>(5));
    EXPECT_EQ(QualitySettings::TargetFrameRate(), 60);
    EXPECT_EQ(manager.CurrentGraphicQualitySettings(), GraphicsQualitySettings::Medium);
}

TEST_F(QualityTest, TierRulesSwitchTargetsForTheTierInForce) {
    auto registry = std::make_shared<UrpTierRegistry>();
    registry->android_performant = std::make_shared<RenderPipelineAsset>();
    registry->android_balanced = std::make_shared<RenderPipelineAsset>();
    registry->android_highfidelity = std::make_shared<RenderPipelineAsset>();
    // No active asset of the registry's kind: the tier follows the quality level.
    for (auto [level, tier] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}}) {
        QualitySettings::SetQualityLevel(level);
        EXPECT_EQ(registry->ResolveTier(UrpHelper::GetActiveUrpAsset()), tier);
    }
    // An active asset from the registry takes precedence over the quality level: level 2 alone
    // would give tier 2, but the balanced asset gives 1.
    QualitySettings::SetRenderPipelineOverride(registry->android_balanced);
    QualitySettings::SetQualityLevel(2);
    EXPECT_EQ(registry->ResolveTier(UrpHelper::GetActiveUrpAsset()), 1);
    // Takes the override away again, so that the rules below follow the quality level.
    QualitySettings::SetRenderPipelineOverride(nullptr);

    SceneObject& grass = MakeObject("Detail Grass");
    SceneObject& crowd = MakeObject("Crowd");
    crowd.SetActive(false);
    SceneObject& host = MakeObject("Tier Switch");
    // Inactive while the component is added and filled, so the rules are not applied before
    // registry and items are set.
    host.SetActive(false);
    auto& rules = host.AddComponent<UrpTierDisable>();
    rules.registry = registry;
    // The mask names the tiers in which an object is switched off. At level 2 grass is not
    // affected, crowd with None is switched on although it was inactive, and the entry for the
    // host itself is passed over.
    rules.items = {{Ref<SceneObject>(&grass), TierMask::Performant | TierMask::Balanced},
                   {Ref<SceneObject>(&crowd), TierMask::None},
                   {Ref<SceneObject>(&host), TierMask::High}};
    QualitySettings::SetQualityLevel(2);
    host.SetActive(true);  // applies at once on enable
    EXPECT_TRUE(grass.IsActiveSelf());
    EXPECT_TRUE(crowd.IsActiveSelf());
    EXPECT_TRUE(host.IsActiveSelf());  // its own object is never switched

    // The frames run below also start this quality manager, which then picks a level itself. 4
    // cores lead to Performant, level 0, the same level the test sets, so the automatic choice
    // does not undo it.
    DebugQualityManager::SetDeviceMetricsSource([] { return DeviceMetrics{4, 2000, 256, ""}; });
    auto& quality = MakeObject("Quality").AddComponent<DebugQualityManager>();
    quality.SetQualityLevel(0);
    EXPECT_TRUE(grass.IsActiveSelf());  // deferred by one frame
    RunFrames(2);
    EXPECT_FALSE(grass.IsActiveSelf());
    // Without the delay the rules run within the announcement, so the grass is back before another
    // frame has passed.
    rules.deferApplyOneFrame = false;
    quality.SetQualityLevel(2);
    EXPECT_TRUE(grass.IsActiveSelf());
}

}  // namespace
}  // namespace orvo
