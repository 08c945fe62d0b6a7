// Animator graphs, clips, curves and behaviour graphs as a careless author writes them, through the game's
// own loader and then run: each file must load or be refused with a ContentError that names it, and what
// loads must run without crashing, stalling or leaking.
//
// An input is one settings asset, written as settings/fuzz/F.yaml into a scratch content folder that also
// holds the animation and behaviour fixtures of the tests, so that it can refer to their clips and graphs.
// What it holds decides what runs: an animator graph drives an animator for a second with its parameters
// set and triggered; a clip plays in a graph of one state; a curve is evaluated across and beyond its keys;
// a behaviour graph runs on an agent for a few frames.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/curve.h"
#include "engine/behaviour/behaviour_graph.h"
#include "engine/behaviour/behaviour_graph_agent.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "../scratch_folder.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace {

namespace fs = std::filesystem;
using namespace orvo;

class ScratchRoot {
public:
    ScratchRoot() {
        _path = fuzzing::MakeScratchFolder("animation-fuzz");
        const char* source = std::getenv("ORVO_SOURCE");
        const fs::path tests = fs::path(source != nullptr ? source : ".") / "tests/engine";
        for (const fs::path& from : {tests / "animation/fixtures", tests / "behaviour/fixtures/good"}) {
            if (fs::is_directory(from / "settings")) {
                fs::copy(from / "settings", _path / "settings",
                         fs::copy_options::recursive | fs::copy_options::skip_existing);
            }
        }
        fs::create_directories(_path / "settings/fuzz");
    }
    ~ScratchRoot() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

[[noreturn]] void Fault(const char* what, const std::string& detail) {
    std::fprintf(stderr, "animation fuzz: %s: %s\n", what, detail.c_str());
    std::abort();
}

/// The asset as a T, null when it holds another type; a refusal of the file must name it.
template <typename T>
std::shared_ptr<T> LoadAs(Content& content, bool& refused) {
    if (refused)
        return nullptr;
    try {
        return content.LoadSettings<T>("fuzz/F");
    } catch (const ContentError& error) {
        const std::string_view text = error.what();
        if (text.find(".yaml") == std::string_view::npos)
            Fault("the error names no file", error.what());
        refused = text.find("holds a ") == std::string_view::npos;  // another type is no refusal
        return nullptr;
    } catch (const std::exception& error) {
        Fault("an exception other than ContentError escaped the loader", error.what());
    }
}

void Run(const std::shared_ptr<AnimatorController>& graph) {
    SceneManager scenes;
    Scene& scene = scenes.CreateScene("Fuzz");
    Animator& animator = scene.CreateObject("Animated").Get()->AddComponent<Animator>();
    animator.SetUpdateMode(AnimatorUpdateMode::Manual);
    try {
        animator.SetController(graph);
    } catch (const std::invalid_argument&) {
        return;  // the animator refuses it as the content check does
    }
    for (int frame = 0; frame < 60; ++frame) {
        for (const AnimatorParameter& parameter : graph->parameters) {
            switch (parameter.type) {
                case AnimatorParameterType::Float:
                    animator.SetFloat(parameter.name, frame % 3 - 1.0f);
                    break;
                case AnimatorParameterType::Int:
                    animator.SetInteger(parameter.name, frame % 5);
                    break;
                case AnimatorParameterType::Bool:
                    animator.SetBool(parameter.name, frame % 2 == 0);
                    break;
                case AnimatorParameterType::Trigger:
                    if (frame % 7 == 0)
                        animator.SetTrigger(parameter.name);
                    break;
            }
        }
        animator.Step(1.0f / 60);
    }
}

void Run(const std::shared_ptr<AnimationClip>& clip) {
    auto graph = std::make_shared<AnimatorController>();
    AnimatorLayer layer;
    layer.name = "Base";
    AnimatorState state;
    state.name = "Play";
    state.clip = clip;
    layer.states.push_back(state);
    graph->layers.push_back(layer);
    Run(graph);
}

void Run(const AnimationCurve& curve) {
    const float times[] = {-1e30f,
                           -1.0f,
                           0.0f,
                           0.5f,
                           1.0f,
                           1e30f,
                           std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    volatile float sink = 0.0f;
    for (float time : times)
        sink = sink + curve.Evaluate(time);
    for (const Keyframe& key : curve.keys) {
        sink = sink + curve.Evaluate(key.time) + curve.Evaluate(std::nextafter(key.time, 1e30f));
    }
    (void)curve.StartTime();
    (void)curve.EndTime();
}

void Run(const std::shared_ptr<BehaviourGraph>& graph) {
    SceneManager scenes;
    Scene& scene = scenes.CreateScene("Fuzz");
    auto& agent = scene.CreateObject("Agent").Get()->AddComponent<BehaviourGraphAgent>();
    try {
        agent.SetGraph(graph);
    } catch (const std::invalid_argument&) {
        return;
    }
    for (int frame = 0; frame < 30; ++frame) {
        scenes.RunStarts();
        scenes.RunUpdates();
        scenes.FlushDestroyed();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Log::SetMinimumLevel(LogLevel::Error);
        return true;
    }();
    (void)quiet;
    static const ScratchRoot root;
    {
        std::ofstream out(root.Path() / "settings/fuzz/F.yaml", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Content content(root.Path());
    bool refused = false;
    if (auto graph = LoadAs<AnimatorController>(content, refused))
        Run(graph);
    else if (auto clip = LoadAs<AnimationClip>(content, refused))
        Run(clip);
    else if (auto curve = LoadAs<AnimationCurve>(content, refused))
        Run(*curve);
    else if (auto behaviour = LoadAs<BehaviourGraph>(content, refused))
        Run(behaviour);
    content.UnloadSettings();
    return 0;
}
