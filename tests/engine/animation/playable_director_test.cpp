// The timeline player: markers delivered in time order with their parameters as play passes them, a seek
// that fires only the retroactive ones it jumps over, the end with each wrap mode, and a receiver that stops
// its own director.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/playable_director.h"
#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/scene/engine_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {
namespace {

// Writes down what the director delivers, as "name" or "name=value", and can stop the director
// from inside the delivery.
class Listener : public Behaviour, public ITimelineNotificationReceiver {
public:
    void OnNotify(PlayableDirector& origin, const TimelineSignal& signal) override {
        std::string heard = signal.name;
        // get_if answers null when the parameter holds another type, so at most one of the two
        // suffixes is added and a marker with neither a string nor an int is recorded by its name
        // alone.
        if (const auto* text = std::get_if<std::string>(&signal.parameter))
            heard += "=" + *text;
        if (const auto* number = std::get_if<std::int32_t>(&signal.parameter))
            heard += "=" + std::to_string(*number);
        heard_.push_back(heard);
        // The signal is recorded before the stop, so the one that ends play still counts. Stop
        // runs while the director is still delivering, which it must endure.
        if (signal.name == stopOn)
            origin.Stop();
    }
    std::vector<std::string> heard_;
    std::string stopOn;
    ORVO_TYPE(Listener, Behaviour);
};
ORVO_REGISTER(Listener) {}

std::shared_ptr<DirectorSignalMarker> Marker(float time, std::string name, bool retroactive = false) {
    auto marker = std::make_shared<DirectorSignalMarker>();
    marker->time = time;
    marker->signal = std::move(name);
    marker->retroactive = retroactive;
    return marker;
}

class PlayableDirectorTest : public ::testing::Test {
protected:
    PlayableDirectorTest() {
        Clock::SetMain(&clock);
        loop.SetFixedDelta(0.1);
    }
    ~PlayableDirectorTest() override {
        // The scenes go first, while the clock is still the main one and `stops` and the loop
        // still exist; the pointer is then cleared because the clock is destroyed with this
        // fixture.
        manager.UnloadAll();
        Clock::SetMain(nullptr);
    }
    PlayableDirector& Make(std::vector<std::shared_ptr<DirectorSignalMarker>> markers, DirectorWrapMode wrap) {
        Ref<SceneObject> object = manager.CreateObject("Timeline");
        listener = &object->AddComponent<Listener>();
        auto& director = object->AddComponent<PlayableDirector>();
        // Play begins only where a test asks for it, after the tracks and the wrap mode are in
        // place.
        director._playOnAwake = false;
        director._wrapMode = wrap;
        DirectorTrack track;
        track.name = "Signals";
        track.kind = DirectorTrackKind::Signal;
        track.markers = std::move(markers);
        director._tracks = {track};
        director.Stopped().Subscribe(director, [this](PlayableDirector&) { ++stops; }).AddTo(*object);
        return director;
    }
    // Runs ten frames to the second, which matches the fixed delta of 0.1 set above; change one
    // and the other must follow. Adding 0.5 rounds to the nearest frame, so 1.6 gives 16.5, cut to
    // 16.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i)
            loop.RunFrame();
    }

    // The order of these members matters: the scheduler points at the clock and the loop refers to
    // all three before it, so each must be built earlier and destroyed later than what uses it.
    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager manager;
    EngineLoop loop{manager, clock, scheduler};
    Listener* listener = nullptr;
    int stops = 0;
};

TEST_F(PlayableDirectorTest, MarkersArriveInTimeOrderWithTheirParametersAndTheEndStops) {
    auto named = Marker(0.5f, "Animate");
    named->parameter = DirectorParameterKind::String;
    named->stringValue = "LevelUp";
    auto counted = Marker(0.25f, "Count");
    counted->parameter = DirectorParameterKind::Int;
    counted->intValue = 3;
    // The markers are handed over as 0.5, 1.0, 0.25, so the order heard below has to come from
    // their times.
    PlayableDirector& director = Make({named, Marker(1.0f, "End"), counted}, DirectorWrapMode::None);
    director.Play();
    // Six frames reach 0.6: past the markers at 0.25 and 0.5, short of the one at 1.0.
    Seconds(0.6);
    EXPECT_EQ(listener->heard_, (std::vector<std::string>{"Count=3", "Animate=LevelUp"}));
    Seconds(1);
    EXPECT_EQ(listener->heard_.back(), "End");
    EXPECT_FALSE(director.IsPlaying());
    EXPECT_EQ(stops, 1);
}

TEST_F(PlayableDirectorTest, ASeekFiresOnlyTheRetroactiveMarkersItJumpsOver) {
    PlayableDirector& director =
        Make({Marker(0.5f, "Fade"), Marker(1.0f, "Materials", true), Marker(2.0f, "Complete", true)},
             DirectorWrapMode::Hold);
    director.Play();
    director.SetTime(director.Duration());
    EXPECT_TRUE(listener->heard_.empty()) << "nothing fires until evaluated";
    // Delivery happens here, not in SetTime. Fade at 0.5 was jumped over but is not retroactive,
    // so it is lost; the other two arrive in time order.
    director.Evaluate();
    EXPECT_EQ(listener->heard_, (std::vector<std::string>{"Materials", "Complete"}));
    Seconds(0.5);
    EXPECT_EQ(listener->heard_.size(), 2u) << "held at its end, nothing fires again";
    // Holding at the end is not stopping, so Stopped has not been raised.
    EXPECT_EQ(stops, 0);
}

TEST_F(PlayableDirectorTest, ALoopFiresEachPassAndAReceiverMayStopItsDirector) {
    // The beat lies between the frames at 0.1 and 0.2, so small rounding in the summed time cannot
    // move it to another frame.
    PlayableDirector& director = Make({Marker(0.15f, "Beat")}, DirectorWrapMode::Loop);
    director._duration = 0.5f;
    director.Play();
    Seconds(1.6);
    // Passes of 0.5 s put the beat at 0.15, 0.65 and 1.15; the next, at 1.65, is just beyond the
    // 1.6 s played.
    EXPECT_EQ(listener->heard_.size(), 3u);
    listener->stopOn = "Beat";
    Seconds(0.5);
    EXPECT_FALSE(director.IsPlaying());
    EXPECT_EQ(stops, 1);
    // The five further frames reach 2.1 and hold only the beat at 1.65, which is heard and then
    // stops play.
    EXPECT_EQ(listener->heard_.size(), 4u);
}

}  // namespace
}  // namespace orvo
