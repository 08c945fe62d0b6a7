// orvo-lab sim: runs a scene headless under a virtual clock and prints what ran.
#include <cstdio>
#include <cstdlib>

#include "apps/orvo-lab/lab_behaviours.h"
#include "apps/orvo-lab/lab_command.h"
#include "apps/orvo-lab/virtual_world.h"
#include "apps/orvo-lab/sim_footballer.h"
#include "apps/orvo-lab/sim_peers.h"
#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/scene/engine_loop.h"

namespace orvo::lab {
namespace {

// These values stand for whichever options are left out, so a bare sim runs LabSim for 600 frames
// with seed 1.
struct SimOptions {
    std::string scene = "LabSim";
    std::int64_t frames = 600;
    std::uint32_t seed = 1;
};

// Takes name and value pairs; a repeated option keeps its last value. On a bad option it prints
// the reason itself, so the caller only has to turn the empty result into a status.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& arguments) {
    SimOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // This comes before the name is looked at, so an unknown option in last place is reported
        // as lacking a value.
        if (i + 1 >= arguments.size()) {
            std::fprintf(stderr, "sim: %s needs a value\n", name.c_str());
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        char* end = nullptr;
        if (name == "--scene") {
            options.scene = value;
        } else if (name == "--frames") {
            long long frames = std::strtoll(value.c_str(), &end, 10);
            if (*end != '\0' || frames < 0) {
                std::fprintf(stderr, "sim: --frames takes a whole number of frames, not \"%s\"\n",
                             value.c_str());
                return std::nullopt;
            }
            options.frames = frames;
        } else if (name == "--seed") {
            unsigned long seed = std::strtoul(value.c_str(), &end, 10);
            // strtoul does not refuse these cases by itself: it negates "-1" into a huge number
            // and reads empty text as 0. The upper bound matters where unsigned long is 64 bits
            // wide, since the cast below would otherwise drop the high bits.
            if (*end != '\0' || value.empty() || value[0] == '-' || seed > 0xFFFFFFFFul) {
                std::fprintf(stderr, "sim: --seed takes a whole number from 0 to 4294967295, not \"%s\"\n",
                             value.c_str());
                return std::nullopt;
            }
            options.seed = static_cast<std::uint32_t>(seed);
        } else {
            std::fprintf(stderr, "sim: unknown option %s (--scene NAME, --frames N, --seed S)\n",
                         name.c_str());
            return std::nullopt;
        }
    }
    return options;
}

int RunSim(const std::vector<std::string>& arguments) {
    // The two other modes are picked out before parsing because ParseSimOptions refuses any option
    // but its own three. Peers win when both modes are asked for.
    if (WantsPeers(arguments)) {
        return RunSimPeers(arguments);
    }
    if (WantsFootballer(arguments)) {
        return RunSimFootballer(arguments);
    }
    std::optional<SimOptions> options = ParseSimOptions(arguments);
    if (!options) {
        return 2;
    }
    VirtualWorld world(options->seed);
    Clock& clock = world.GetClock();
    Scheduler& scheduler = world.GetScheduler();
    SceneManager& scenes = world.Scenes();
    // The tally is reached through a function and outlives this call, so it is emptied to keep
    // earlier ticks out of the report.
    CallbackTally().clear();
    int status = 0;
    try {
        Content& content = Content::Main();
        content.LoadLayers();
        // The layers are loaded and the scene source installed before the loop starts, since Start
        // asks for the scene by name.
        content.InstallSceneSource(scenes);
        EngineLoop loop(scenes, clock, scheduler);
        loop.Start(options->scene);
        std::int64_t frames = loop.Run(options->frames);
        // Taken before Quit, so it tells how many behaviours were running at the end of the last
        // frame.
        std::size_t behaviours = scenes.StartedBehaviourCount();
        loop.Quit();
        // Read after Quit, so that callbacks made while quitting are in the printed rows too.
        const CallbackCounts& counts = scenes.Counts();
        std::printf("sim: scene %s, seed %u\n", options->scene.c_str(), options->seed);
        std::printf("  frames             %lld\n", static_cast<long long>(frames));
        std::printf("  game time          %.3f s\n", clock.Time());
        std::printf("  behaviours running %zu\n", behaviours);
        const std::pair<const char*, std::int64_t> rows[] = {
            {"Awake", counts.awake},           {"OnEnable", counts.onEnable},
            {"Start", counts.start},           {"Update", counts.update},
            {"LateUpdate", counts.lateUpdate}, {"OnDisable", counts.onDisable},
            {"OnDestroy", counts.onDestroy},   {"OnApplicationQuit", counts.onApplicationQuit},
        };
        for (const auto& [callback, count] : rows) {
            std::printf("  %-18s %lld\n", callback, static_cast<long long>(count));
        }
        // Looks the entry up with find, which adds nothing to the tally; a scene that ticked no
        // routine simply prints no such row.
        if (auto ticks = CallbackTally().find("RoutineTick"); ticks != CallbackTally().end()) {
            std::printf("  %-18s %lld\n", "routine ticks", static_cast<long long>(ticks->second));
        }
    } catch (const std::exception& error) {
        // A failure in loading, starting or running ends here with status 1, apart from the 2 used
        // for bad options.
        std::fprintf(stderr, "sim: %s\n", error.what());
        status = 1;
    }
    return status;
}

}  // namespace

ORVO_LAB_COMMAND("sim", "run a scene headless: --scene NAME --frames N [--seed S]; --peers 2; --footballer", RunSim);

}  // namespace orvo::lab
