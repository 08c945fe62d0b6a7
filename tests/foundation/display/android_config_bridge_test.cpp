/*
 * Drives AndroidConfigBridge with a virtual clock and hand-run frames to check when a
 * configuration notice turns into a size report. The fixture installs its own clock, scheduler and
 * scene manager as the main ones, creates the bridge and collects what its two events deliver. A
 * test sends a notice, changes the Screen size and runs frames one by one, so the delay can be
 * counted exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/scene/engine_loop.h"
#include "engine/scene/scene_object.h"
#include "foundation/display/android_config_bridge.h"

namespace orvo {
namespace {

class AndroidConfigBridgeTest : public ::testing::Test {
protected:
    // The main objects and the starting size of 1280x720 are in place before the bridge is
    // created, and the listeners are attached first so that no early event is missed. The closing
    // frame lets the bridge start before a test body runs.
    AndroidConfigBridgeTest() {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        SceneManager::SetMain(&scenes);
        scenes.CreateScene("Boot");
        Screen::SetSize({1280, 720});
        Log::SetListener([this](LogLevel, std::string_view, std::string_view message) {
            if (message == "Display Configuration Changed!") {
                ++logLines;
            }
        });
        sizeListener = AndroidConfigBridge::ScreenSizeChanged().Subscribe(
            [this](int width, int height) { sizes.emplace_back(width, height); });
        noticeListener = AndroidConfigBridge::AndroidConfigurationChanged().Subscribe([this] { ++notices; });
        AndroidConfigBridge::Boostrap(&scenes);
        loop.RunFrame();
    }
    // The log listener captures this, so it goes first. The loop quits while the main objects are
    // still set, and these are then cleared in reverse order.
    ~AndroidConfigBridgeTest() override {
        Log::SetListener(nullptr);
        loop.Quit();
        SceneManager::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    // Valid only while a bridge exists, since the instance is dereferenced unchecked.
    AndroidConfigBridge& Bridge() { return *AndroidConfigBridge::Instance(); }

    // Declaration order matters: the scheduler takes the clock's address and the loop is built
    // from all three, so each must exist before its user and be destroyed after it.
    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager scenes;
    EngineLoop loop{scenes, clock, scheduler};
    std::vector<glm::ivec2> sizes;
    int notices = 0;
    int logLines = 0;
    Disposable sizeListener, noticeListener;
};

TEST_F(AndroidConfigBridgeTest, ReportsANewSizeAfterTheNextFrameEndsAndOneMore) {
    ASSERT_NE(AndroidConfigBridge::Instance(), nullptr);
    EXPECT_NE(scenes.Find("AndroidConfigBridge"), nullptr);
    Bridge().OnAndroidConfigurationChanged("orientation");  // in the frame of the notice: frame 0
    EXPECT_EQ(notices, 1);
    Screen::SetSize({720, 1280});
    loop.RunFrame();  // frame 1: next frame, then its end
    EXPECT_TRUE(sizes.empty());
    loop.RunFrame();  // frame 2: one more frame, then the refresh
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], glm::ivec2(720, 1280));
    EXPECT_EQ(logLines, 1);
}

TEST_F(AndroidConfigBridgeTest, ABurstOfNoticesGivesOneReportAfterTheLast) {
    Bridge().OnAndroidConfigurationChanged("");
    Screen::SetSize({1000, 700});
    loop.RunFrame();
    // The second notice arrives one frame after the first, before the first one's two-frame wait
    // is over. Six frames leave time for a second report, if there were one, to show up.
    Bridge().OnAndroidConfigurationChanged("");
    for (int i = 0; i < 6; ++i) {
        loop.RunFrame();
    }
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(sizes, std::vector<glm::ivec2>{glm::ivec2(1000, 700)});
}

TEST_F(AndroidConfigBridgeTest, AnUnchangedSizeReportsNothing) {
    Bridge().OnAndroidConfigurationChanged("");
    for (int i = 0; i < 5; ++i) {
        loop.RunFrame();
    }
    EXPECT_EQ(notices, 1);
    // The size is still the 1280x720 set by the fixture, so the notice is passed on but no size
    // event or log line follows.
    EXPECT_TRUE(sizes.empty());
    EXPECT_EQ(logLines, 0);
}

TEST_F(AndroidConfigBridgeTest, ForceRefreshReportsAtOnce) {
    Screen::SetSize({2400, 1080});
    // No frame runs between this call and the check, so the report has to come from within the
    // call.
    AndroidConfigBridge::ForceRefresh();
    EXPECT_EQ(sizes, std::vector<glm::ivec2>{glm::ivec2(2400, 1080)});
}

TEST_F(AndroidConfigBridgeTest, ASecondBridgeRemovesItsOwnObject) {
    AndroidConfigBridge* first = AndroidConfigBridge::Instance();
    Ref<SceneObject> other = scenes.CreateObject("Other");
    other->AddComponent<AndroidConfigBridge>();
    // The removal is checked after a frame. A Ref to a destroyed object compares equal to null,
    // which is how its disappearance is seen.
    loop.RunFrame();
    EXPECT_TRUE(other == nullptr);
    EXPECT_EQ(AndroidConfigBridge::Instance(), first);
}

}  // namespace
}  // namespace orvo
