// Typed timeline signals: each receiver hears only the markers of its own type, raising its content-bound
// calls and its code listeners with the marker's value; a marker of another type, or an untyped one carrying
// the same kind of value, reaches it not. A bound call that cannot be made is logged and the others run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/animation/timeline_signals.h"
#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/scene/engine_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {
namespace {

class Heard : public Behaviour, public ITimelineNotificationReceiver {
public:
    void Text(const std::string& value) { heard.push_back("text " + value); }
    void Number(int value) { heard.push_back("number " + std::to_string(value)); }
    void OnNotify(PlayableDirector&, const TimelineSignal& signal) override { names.push_back(signal.name); }
    std::vector<std::string> heard, names;
    ORVO_TYPE(Heard, Behaviour);
};
ORVO_REGISTER(Heard) {
    type.Method("Text", &Heard::Text).Method("Number", &Heard::Number);
}

std::filesystem::path FixtureRoot() {
    const char* source = std::getenv("ORVO_SOURCE");
    return std::filesystem::path(source != nullptr ? source : ".") / "tests" / "engine" / "animation" / "fixtures";
}

TEST(TimelineSignals, EachReceiverHearsOnlyItsOwnTypeOfMarkerWithItsValue) {
    Clock clock{Clock::Mode::Virtual};
    Clock::SetMain(&clock);
    Scheduler scheduler{&clock};
    SceneManager manager;
    SceneManager::SetMain(&manager);
    EngineLoop loop{manager, clock, scheduler};
    loop.SetFixedDelta(0.05);
    Content content{FixtureRoot()};
    Content::SetMain(&content);
    {
        Ref<SceneObject> object = content.Instantiate("templates/TypedSignals");
        ASSERT_TRUE(object);
        auto* heard = object->GetComponent<Heard>();
        std::vector<bool> lit;
        object->GetComponent<BoolSignalReceiver>()
            ->ParameterReceived()
            .Subscribe(*heard, [&](const bool& value) { lit.push_back(value); })
            .AddTo(*object);
        std::vector<std::string> posed;
        object->GetComponent<StringSignalReceiver>()
            ->ParameterReceived()
            .Subscribe(*heard, [&](const std::string& value) { posed.push_back(value); })
            .AddTo(*object);

        object->GetComponent<PlayableDirector>()->Play();
        for (int i = 0; i < 12; ++i)
            loop.RunFrame();

        EXPECT_EQ(heard->names, (std::vector<std::string>{"Plain", "Pose", "Count", "Lit"}))
            << "every marker still reaches the plain receivers";
        EXPECT_EQ(heard->heard, (std::vector<std::string>{"text Jump", "number 7"}))
            << "the untyped string is no string emitter's; the missing method is skipped";
        EXPECT_EQ(posed, (std::vector<std::string>{"Jump"})) << "the code hears after the content's calls";
        EXPECT_EQ(lit, (std::vector<bool>{true})) << "a receiver bound in code alone";
    }
    manager.UnloadAll();
    SceneManager::SetMain(nullptr);
    Content::SetMain(nullptr);
    Clock::SetMain(nullptr);
}

}  // namespace
}  // namespace orvo
