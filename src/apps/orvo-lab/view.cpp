// orvo-lab view: loads a content scene (or one screen template on the user-interface stage), runs it for some
// frames off screen and writes the last frame as PNG.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "apps/orvo-lab/lab_command.h"
#include "apps/orvo-lab/picture_summary.h"
#include "apps/orvo-lab/view_screen.h"
#include "apps/orvo-lab/virtual_world.h"
#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/loc/localization_system.h"
#include "engine/platform/window.h"
#include "engine/render/graphics_device.h"
#include "engine/render/scene_rendering.h"
#include "engine/scene/engine_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "match/ai/heatmap/heatmap_layer.h"
#include "match/ai_wiring/computer_match.h"
#include "match/client/view/window_match.h"
#include "match/control/input/ui_mobile_joystick.h"
#include "match/presentation/view/match_presentation_hub.h"
#include "match/presentation/view/window_presentation.h"

namespace orvo::lab {
namespace {

struct ViewOptions {
    std::string scene;
    std::string out;
    int frames = 1;
    int width = 1280;
    int height = 720;
    // A scripted single-player match shown through its presentation, with frames saved at set moments.
    std::string matchScript;
    std::vector<std::pair<int, std::string>> shots;  // frame (1-based), file
    // The computer on both sides, with the heat map's debug tiles of these layers over the pitch.
    HeatmapLayer heatmapLayers = HeatmapLayer::None;
    // The computer on both sides without the tiles: a match that plays itself, for pictures of play.
    bool computer = false;
    // One screen template on the empty user-interface stage, and the object that has the selection.
    std::string screen;
    std::string select;
    std::vector<std::string> clicks;  // pressed in order, a few frames apart, before the picture
};

constexpr const char* kUsage =
    "usage: orvo-lab view --scene <name> [--frames N] [--width W] [--height H] --out <file.png>\n"
    "       orvo-lab view --screen <name> [--select <path>] [--click <path>]... [--frames N] [--width W] [--height H] --out "
    "<file.png>\n"
    "       orvo-lab view --match <script> --shot <frame>:<file.png> [--shot ...] [--width W] [--height H]\n"
    "                     [--heatmap <layers>] [--computer both]";

bool ParseCount(const std::string& text, int minimum, int& value) {
    int parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || parsed < minimum)
        return false;
    value = parsed;
    return true;
}

/// The options, or an error sentence.
std::variant<ViewOptions, std::string> ParseViewOptions(const std::vector<std::string>& arguments) {
    ViewOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (i + 1 >= arguments.size())
            return fmt::format("{} needs a value", name);
        const std::string& value = arguments[++i];
        if (name == "--scene") {
            options.scene = value;
        } else if (name == "--out") {
            options.out = value;
        } else if (name == "--frames") {
            if (!ParseCount(value, 1, options.frames))
                return fmt::format("--frames \"{}\" is not a count of 1 or more", value);
        } else if (name == "--width") {
            if (!ParseCount(value, 1, options.width))
                return fmt::format("--width \"{}\" is not a size in pixels", value);
        } else if (name == "--height") {
            if (!ParseCount(value, 1, options.height))
                return fmt::format("--height \"{}\" is not a size in pixels", value);
        } else if (name == "--screen") {
            options.screen = value;
        } else if (name == "--select") {
            options.select = value;
        } else if (name == "--click") {
            options.clicks.push_back(value);
        } else if (name == "--match") {
            options.matchScript = value;
        } else if (name == "--computer") {
            if (value != "both")
                return fmt::format("--computer \"{}\" is not \"both\"", value);
            options.computer = true;
        } else if (name == "--heatmap") {
            try {
                options.heatmapLayers = ai::ParseHeatmapLayers(value);
            } catch (const std::invalid_argument& error) {
                return std::string(error.what());
            }
        } else if (name == "--shot") {
            std::size_t colon = value.find(':');
            int frame = 0;
            if (colon == std::string::npos || colon + 1 >= value.size() ||
                !ParseCount(value.substr(0, colon), 1, frame))
                return fmt::format("--shot \"{}\" is not <frame>:<file.png>", value);
            options.shots.emplace_back(frame, value.substr(colon + 1));
            options.frames = std::max(options.frames, frame);
        } else {
            return fmt::format("unknown option \"{}\"", name);
        }
    }
    if (!options.matchScript.empty()) {
        if (options.shots.empty())
            return std::string("--match needs at least one --shot");
        if (options.scene.empty())
            options.scene = "Boot";
        return options;
    }
    if (!options.screen.empty()) {
        if (!options.scene.empty())
            return std::string("--screen and --scene cannot go together");
        options.scene = kScreenStage;
        options.frames = std::max(options.frames, 3);  // lists fill and layouts settle
    }
    if (options.scene.empty())
        return std::string("--scene or --screen is required");
    if (options.out.empty())
        return std::string("--out is required");
    return options;
}

/// Plays the scripted match at 30 frames a second until the last shot is taken.
int ViewMatch(EngineLoop& loop, SceneManager& scenes, const ViewOptions& options) {
    std::ifstream file(options.matchScript);
    if (!file) {
        std::fprintf(stderr, "orvo-lab view: the match script %s cannot be read\n",
                     options.matchScript.c_str());
        return 1;
    }
    std::stringstream script;
    script << file.rdbuf();
    WindowMatchOptions matchOptions;
    matchOptions.extraScript = script.str();
    loop.SetFixedDelta(1.0 / 30.0);
    std::unique_ptr<ai::ComputerMatch> computer;  // outlives the match's objects
    WindowMatch match(scenes, matchOptions);
    if (options.heatmapLayers != HeatmapLayer::None || options.computer) {
        computer = std::make_unique<ai::ComputerMatch>(
            ai::ComputerMatch::Options{.computerOnBothSides = true, .debugLayers = options.heatmapLayers});
        computer->Install(*match.Match().Client());
    }
    MatchPresentationHub* hub = ShowMatchThroughPresentation(match);
    bool shownPostMatch = false;
    for (int frame = 0; frame < options.frames && !loop.QuitRequested(); ++frame) {
        loop.Run(1);
        const auto& result = match.Match().Result();
        if (!shownPostMatch && result && result->GameplayResult != nullptr && hub != nullptr) {
            shownPostMatch = true;
            hub->ShowPostMatch(*result->GameplayResult);  // as the playing-field screen does
        }
    }
    if (match.Match().Result())
        std::printf("match ended:\n%s\n", FormatGameplayResult(*match.Match().Result()).c_str());
    return 0;
}

int View(const std::vector<std::string>& arguments) {
    auto parsed = ParseViewOptions(arguments);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "orvo-lab view: %s\n%s\n", error->c_str(), kUsage);
        return 2;
    }
    const ViewOptions& options = std::get<ViewOptions>(parsed);
    (void)TextRenderer::StaticType();      // texts in content need the text module registered
    (void)UIMobileJoystick::StaticType();  // and on-screen controls theirs
    // A virtual clock and a fixed seed: the same scene gives the same picture on every run.
    VirtualWorld world(1);
    Clock& clock = world.GetClock();
    Scheduler& scheduler = world.GetScheduler();
    SceneManager& scenes = world.Scenes();
    int status = 0;
    try {
        WindowOptions windowOptions;
        windowOptions.title = "orvo-lab view";
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        windowOptions.offscreen = true;
        windowOptions.vsync = false;
        windowOptions.targetFrameRate = 0;
        windowOptions.resizable = false;
        Window window(windowOptions);
        GraphicsDevice device;
        device.SetScreenSize(window.DrawableSize());
        Content& content = Content::Main();
        content.LoadLayers();
        content.InstallSceneSource(scenes);
        EngineLoop loop(scenes, clock, scheduler);
        std::int64_t framesDrawn = 0;
        Disposable render = loop.AddRenderHook([&] {
            CanvasDrawing::DrawFrame(device);
            ++framesDrawn;
            for (const auto& [frame, file] : options.shots) {
                if (frame == framesDrawn) {
                    Image picture = device.ReadPixels();
                    picture.SavePng(file);
                    std::printf("%s: frame %d of the match, %s\n", file.c_str(), frame,
                                FormatPictureSummary(SummarizePicture(picture)).c_str());
                }
            }
            // The last frame stays in the back buffer to be read.
            if (framesDrawn < options.frames)
                window.Swap();
        });
        loop.Start(options.scene);
        std::unique_ptr<ScreenSession> screenSession;
        std::shared_ptr<void> panelSession;  // a panel's player and manager, for as long as it is drawn
        if (!options.screen.empty()) {
            // A screen shows its texts in the startup locale (ORVO_LOCALE chooses another).
            Task<> texts = LocalizationSystem::Main().InitializeAsync();
            if (texts.IsCompleted())
                texts.Result();
            std::string error;
            auto path = FindScreenTemplate(options.screen, error);
            if (!path)
                throw std::runtime_error(error);
            panelSession = OpenPanelScreen(scenes, *path);
            if (!panelSession) {
                // A template that is not a panel (the gallery): its bars shown against an offline player.
                screenSession = std::make_unique<ScreenSession>(scenes, [&loop] { loop.RunFrame(); });
                if (SceneObject* screen = PlaceScreen(scenes, *path))
                    screenSession->Show(*screen);
            }
        }
        if (!options.matchScript.empty()) {
            int status = ViewMatch(loop, scenes, options);
            loop.Quit();
            return status;
        }
        for (const std::string& click : options.clicks) {
            loop.Run(options.frames / 2);
            ClickOnScreen(scenes, click);
        }
        if (!options.select.empty()) {
            loop.Run(options.frames - 1);
            SelectOnScreen(scenes, options.select);
            loop.Run(1);
        } else {
            loop.Run(options.frames);
        }
        Image picture = device.ReadPixels();
        picture.SavePng(options.out);
        loop.Quit();
        std::printf("%s: %d frame(s) of %s at %dx%d, %zu draw calls, %zu triangles in the last, %s\n",
                    options.out.c_str(), options.frames, options.scene.c_str(), options.width, options.height,
                    device.Stats().drawCalls / static_cast<std::size_t>(options.frames),
                    device.Stats().triangles / static_cast<std::size_t>(options.frames),
                    FormatPictureSummary(SummarizePicture(picture)).c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvo-lab view: %s\n", error.what());
        status = 1;
    }
    return status;
}

}  // namespace

ORVO_LAB_COMMAND("view", "render a content scene off screen to a PNG", View);

}  // namespace orvo::lab
