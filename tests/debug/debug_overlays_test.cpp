// The FPS counter's text under the virtual clock, the memory figures' wording, and the log viewer: the copy
// it reads, its failure text, and the secrets it never shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "debug/build_info_presenter.h"
#include "debug/debug_elements.h"
#include "debug/debug_overlays.h"
#include "debug/log_redaction.h"
#include "debug/log_viewer.h"
#include "engine/core/clock.h"
#include "engine/platform/temp_folder.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/content/content.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace orvo {
namespace {

TEST(DebugFPSCounter, FramesOfASixtiethOfASecondReadSixtyFPS) {
    Clock clock{Clock::Mode::Virtual};
    Clock::SetMain(&clock);
    SceneManager scenes;
    SceneManager::SetMain(&scenes);
    scenes.CreateScene("Fps");
    Ref<SceneObject> object = scenes.CreateObject("FPS");
    auto& counter = object->AddComponent<DebugFPSCounterManager>();
    int rebuilt = 0;
    for (int frame = 0; frame < 40; ++frame) {
        clock.BeginFrame(1.0 / 60.0);
        if (counter.CountFrame(clock.UnscaledDeltaTime(), clock.RealTime(), clock.Time()))
            ++rebuilt;
    }
    EXPECT_EQ(rebuilt, 1);  // once per half second, not every frame
    EXPECT_EQ(counter.Text().substr(0, 10), "60.00 FPS ") << counter.Text();
    EXPECT_NE(counter.Text().find("\nused: "), std::string::npos);

    counter.ShowDebugText("first", 1);
    counter.ShowDebugText("second", 3);
    for (int frame = 0; frame < 150; ++frame) {  // 2.5 s: past the first's end, before the second's
        clock.BeginFrame(1.0 / 60.0);
        counter.CountFrame(clock.UnscaledDeltaTime(), clock.RealTime(), clock.Time());
    }
    EXPECT_NE(counter.Text().find("second"), std::string::npos) << counter.Text();
    scenes.UnloadAll();
    SceneManager::SetMain(nullptr);
    Clock::SetMain(nullptr);
}

TEST(DebugBuildInfo, TheOverlayShowsWhatIsReportedAndRefreshesOnlyOnChanges) {
    SceneManager scenes;
    SceneManager::SetMain(&scenes);
    scenes.CreateScene("Info");
    Ref<SceneObject> object = scenes.CreateObject("BuildInfo");
    Ref<SceneObject> panel = scenes.CreateObject("Panel");
    panel->SetActive(false);
    auto& info = object->AddComponent<DebugBuildInfoPresenter>();
    info.presenterUI = panel;
    ASSERT_EQ(DebugBuildInfo::Presenter(), &info);

    info.Toggle(true);
    info.SetEnvinronmentInfo("Offline");
    info.SetUserId("u-42");
    info.SetConfigHash("abc");  // shorter than the part shown: no cut past its end
    info.SetStatus("Boot/LoadingConfig");
    info.SetMMR(1200);
    EXPECT_TRUE(panel->IsActiveSelf()) << "a refresh keeps the overlay as its switch left it";
    EXPECT_NE(info.LineOne().find("Offline | user u-42 | config abc | mmr 1200"), std::string::npos)
        << info.LineOne();
    EXPECT_EQ(info.LineTwo(), "Boot/LoadingConfig");

    const int refreshes = info.Refreshes();
    info.SetMMR(1200);
    info.SetStatus("Boot/LoadingConfig");
    info.SetGameTimeOverride("");
    info.GameSessionSetServerInfo("");
    EXPECT_EQ(info.Refreshes(), refreshes) << "the same value again refreshes nothing";

    info.GameSessionShow("ROOM1", "<b>Rival</b>");
    info.GameSessionSetServerInfo("127.0.0.1:7777");
    info.SetNetworkRoundTrip(0.042);
    EXPECT_NE(info.LineTwo().find("room ROOM1 | vs <b>Rival</b> | 127.0.0.1:7777"), std::string::npos)
        << info.LineTwo();
    EXPECT_NE(info.LineTwo().find(" | rtt: .042"), std::string::npos) << info.LineTwo();
    info.GameSessionHide();
    EXPECT_EQ(info.LineTwo(), "Boot/LoadingConfig");
    info.GameSessionHide();  // without a match running: still cleared, nothing else happens
    EXPECT_EQ(info.LineTwo(), "Boot/LoadingConfig");

    scenes.UnloadAll();
    EXPECT_EQ(DebugBuildInfo::Presenter(), nullptr);
    SceneManager::SetMain(nullptr);
}

TEST(DebugBuildInfo, TheStripsTextStaysInsideItsBackgroundOnNarrowAndWideScreens) {
    SceneManager scenes;
    SceneManager::SetMain(&scenes);
    scenes.CreateScene("Info");
    Ref<SceneObject> overlays = Content::Main().Instantiate("templates/Debug/DebugOverlays", nullptr, &scenes);
    ASSERT_TRUE(overlays);
    auto* info = overlays->GetComponentInChildren<DebugBuildInfoPresenter>(true);
    ASSERT_NE(info, nullptr);
    info->Toggle(true);
    RectTransform* strip = info->presenterUI->GetComponent<RectTransform>();
    const float authored = strip->sizeDelta.x;
    // Within its own share of the strip, so that the two lines side by side never run into each other.
    const auto inside = [&](const Ref<Label>& label) {
        const RectTransform* rect = label->GetSceneObject().GetComponent<RectTransform>();
        const float share = rect->anchorMax.x - rect->anchorMin.x;
        return label->PreferredSize().x <= strip->sizeDelta.x * share + rect->sizeDelta.x + 0.5f;
    };
    struct Case {
        glm::vec2 screen;
        const char* status;
    };
    const std::string longStatus(160, 'x');
    const char* roomAndStatus = "Boot/PreparingShaders";  // after the room-based mode and its room
    for (const Case& c : {Case{{1280, 720}, "Boot/AllDone"}, Case{{1280, 720}, longStatus.c_str()},
                          Case{{2340, 1080}, longStatus.c_str()}, Case{{2340, 1080}, roomAndStatus}}) {
        SCOPED_TRACE(std::to_string(c.screen.x) + " " + std::string(c.status).substr(0, 12));
        overlays->GetComponent<Canvas>()->SetScreenSize(c.screen);
        info->SetEnvinronmentInfo("OfflineEnvironment-with-a-long-name");
        info->SetUserId("user-3f2a9c81-77d1-4c2e-9b0e-5a1d2c3b4e5f");
        info->SetStatus(c.status);
        if (c.status == roomAndStatus)
            info->SetGameMode("OnlineRoomBased; @room_dedicated_1");
        EXPECT_TRUE(inside(info->textL1)) << info->LineOne();
        EXPECT_TRUE(inside(info->textL2)) << info->LineTwo();
        EXPECT_GE(strip->sizeDelta.x, authored) << "never narrower than authored";
        EXPECT_LE(strip->anchoredPosition.x * 2 + strip->sizeDelta.x,
                  overlays->GetComponent<Canvas>()->Size().x + 0.5f)
            << "the strip stays on the screen";
    }
    scenes.UnloadAll();
    SceneManager::SetMain(nullptr);
}

TEST(DebugNumbers, MemoryAndSliderFiguresAreWrittenAsShown) {
    EXPECT_EQ(MemoryStats::PrettyMiB(1572864), "1.5 Mb");
    EXPECT_EQ(MemoryStats::PrettyMiB(0), "0.0 Mb");
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{2026, 0, "2,026"},   {1234567.891, 2, "1,234,567.89"}, {10, 2, "10.00"},
                 {-4500, 0, "-4,500"}, {999.996, 2, "1,000.00"},         {0, 0, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatGroupedNumber(c.value, c.decimals), c.text) << c.value;
}

TEST(LogRedaction, TokensTicketsAndLoginIdsNeverShow) {
    const std::string secrets[] = {"eyJhbGciOiJIUzI1NiJ9.abc.def", "TKT-88231-XYZ", "device-3f2a9c",
                                   "hunter2", "eyJzdWIiOiIxMiJ9"};
    const std::string lines[] = {
        "[Info] online: sessionToken=eyJhbGciOiJIUzI1NiJ9.abc.def issued",
        "{\"ticket\": \"TKT-88231-XYZ\", \"user\": 12}",
        "login with LoginId: device-3f2a9c (new player)",
        "POST /auth Authorization: Bearer eyJhbGciOiJIUzI1NiJ9.abc.def",
        "retry&password=hunter2&next=1",
        "Session_Token = 'x' and login_id=device-3f2a9c",
        // A web token under no key at all, as an answer's body may carry it.
        "answer {\"data\": [\"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMiJ9.c2lnbmF0dXJl\"]}",
    };
    for (const std::string& line : lines) {
        std::string shown = RedactSecrets(line);
        for (const std::string& secret : secrets)
            EXPECT_EQ(shown.find(secret), std::string::npos) << shown;
        EXPECT_NE(shown.find(kRedacted), std::string::npos) << shown;
    }
    // Lines without secrets, and the names of the keys, stay as they were.
    EXPECT_EQ(RedactSecrets("Orvo stopped after 3 frames\nuser 12 signed in\n"),
              "Orvo stopped after 3 frames\nuser 12 signed in\n");
    EXPECT_EQ(RedactSecrets("ticket=abc"), std::string("ticket=") + kRedacted);
    // A line longer than any log writes is cut, and what is left is still redacted.
    std::string huge = "token=" + std::string(100000, 'z');
    std::string shown = RedactSecrets(huge);
    EXPECT_LT(shown.size(), 9000u);
    EXPECT_EQ(shown.find("zzz"), std::string::npos);
}

TEST(FullscreenLogFileViewer, ShowsTheRecentLinesOfACopyWithTokensRedacted) {
    // A folder of its own: this test's other run (and other builds' runs) go on beside it.
    const orvo::testing::TempFolder temp;
    const std::filesystem::path& folder = temp.Path();
    std::filesystem::create_directories(folder / "logs");
    std::filesystem::path log = folder / "logs" / "orvo.log";
    {
        std::ofstream out(log);
        out << "[Info] boot: started\n[Info] online: accessToken=abcdef123456 user 7\n[Info] home: shown\n";
    }
    FullscreenLogFileViewer viewer;
    viewer.ReloadFile(log, folder / "cache");
    EXPECT_TRUE(std::filesystem::exists(folder / "cache" / "orvo.log"));
    EXPECT_NE(viewer.Content().find("[Info] home: shown"), std::string::npos);
    EXPECT_EQ(viewer.Content().find("abcdef123456"), std::string::npos);
    EXPECT_NE(viewer.Content().find(std::string("accessToken=") + kRedacted), std::string::npos);

    {
        std::ofstream out(log, std::ios::app);
        out << "[Info] shop: opened\n";
    }
    viewer.ReloadFile(log, folder / "cache");  // "Refresh": the same view rereads the file
    EXPECT_NE(viewer.Content().find("shop: opened"), std::string::npos);

    viewer.ReloadFile(folder / "logs" / "missing.log", folder / "cache");
    EXPECT_EQ(viewer.Content().rfind("Failed to read file:\n", 0), 0u) << viewer.Content();
}

}  // namespace
}  // namespace orvo
