/*
 * Checks the emitter helpers against emitters that live in a scene and play through the mixer.
 * Tests build emitters with MakeEmitter, act on them through the Try calls or a crossfade, then
 * read back the event instance or the mixed signal. Failed calls are judged by their returned bool
 * and by the exception texts that Failures collects, in the order they arrived. The scene manager
 * is installed for the length of a test and cleared again before the audio layer goes down.
 */
#include "audio_layer_fixture.h"
#include "engine/scene/scene_manager.h"
#include "foundation/audio/studio_event_emitter_utils.h"

namespace orvo::testing {
namespace {

using Flag = StudioEventEmitterUtils::DataToCopyDuringCrossfade;
using Extensions = StudioEventEmitterExtensions;

class EmitterTest : public AudioLayerTest {
protected:
    // The base fixture comes up first and the layout is loaded last, once the manager is in place.
    // The event paths and ids used below count as valid only while their bank is loaded.
    void SetUp() override {
        AudioLayerTest::SetUp();
        SceneManager::SetMain(&_manager);
        LoadGameLayout();
    }
    // Undoes SetUp in reverse. The manager is a member of this fixture, so a main pointer left set
    // would dangle once the test object is gone.
    void TearDown() override {
        SceneManager::SetMain(nullptr);
        AudioLayerTest::TearDown();
    }

    // Takes a path or an id as text. Text that matches no event still gives a usable component,
    // only one without valid data. The local handle ends here, so the returned reference is good
    // only as long as the scene keeps the object.
    StudioEventEmitter& MakeEmitter(const std::string& event) {
        auto object = _scene.CreateObject("Emitter");
        auto& emitter = object->AddComponent<StudioEventEmitter>();
        emitter.SetEvent(event);
        return emitter;
    }

    /// Records what reaches the exception callback.
    struct Failures {
        std::vector<std::string> messages;
        // The callback captures this, so the Failures object has to outlive each call it is passed
        // to. The text is copied because the exception ends with the call.
        Extensions::ExceptionCallback Callback() {
            return [this](const std::exception& failure) { messages.push_back(failure.what()); };
        }
    };

    SceneManager _manager;
    // Bound to a scene made by _manager, so it must stay declared after it: members are
    // initialised in declaration order.
    Scene& _scene = _manager.CreateScene("Test");
};

TEST_F(EmitterTest, ValidDataNeedsALiveEmitterAndALoadedEvent) {
    StudioEventEmitter& byPath = MakeEmitter("event:/Menu");
    StudioEventEmitter& byId = MakeEmitter("00000000-0000-0000-0000-000000000002");
    StudioEventEmitter& unknownPath = MakeEmitter("event:/Nowhere");
    StudioEventEmitter& unknownId = MakeEmitter("00000000-0000-0000-0000-0000000000ff");
    StudioEventEmitter& none = MakeEmitter("");
    StudioEventEmitter& destroyed = MakeEmitter("event:/Menu");
    // Made while the emitter is still alive. After the flush the test reaches the emitter only
    // through this handle, no longer through the plain reference.
    Ref<StudioEventEmitter> destroyedRef(&destroyed);
    _manager.Destroy(destroyed.GetSceneObject());
    _manager.FlushDestroyed();

    EXPECT_TRUE(Extensions::HasValidData(&byPath));
    EXPECT_TRUE(Extensions::HasValidData(&byId));
    EXPECT_EQ(byId.GetEventReference().ToString(), "00000000-0000-0000-0000-000000000002");
    EXPECT_FALSE(Extensions::HasValidData(&unknownPath));
    // A path that matches no event leaves a null reference behind, not just one that fails the
    // check.
    EXPECT_TRUE(unknownPath.GetEventReference().IsNull());
    EXPECT_FALSE(Extensions::HasValidData(&unknownId));
    EXPECT_FALSE(Extensions::HasValidData(&none));
    EXPECT_FALSE(Extensions::HasValidData(destroyedRef));
    EXPECT_FALSE(Extensions::HasValidData(Ref<StudioEventEmitter>()));

    // byPath passed the same check a moment ago and has not been touched since, so validity must
    // follow the banks loaded now and cannot be a result remembered from SetEvent.
    _system.UnloadBank(_system.GetBank("Sounds"));
    EXPECT_FALSE(Extensions::HasValidData(&byPath)) << "its bank is gone";
}

TEST_F(EmitterTest, TryPlayStopAndPauseDriveTheEmitter) {
    StudioEventEmitter& emitter = MakeEmitter("event:/Menu");
    EXPECT_TRUE(Extensions::TryPlay(&emitter));
    EXPECT_TRUE(emitter.IsPlaying());
    EXPECT_NEAR(Mean(Settled()), 0.1f, 1e-5);
    EXPECT_TRUE(Extensions::TrySetPaused(&emitter, true));
    EXPECT_EQ(emitter.EventInstance().GetPaused(), true);
    // The pause is checked on the instance and in the sound. Playing gives a mean near 0.1,
    // whereas a pause must give a peak of exactly zero.
    EXPECT_EQ(Peak(Settled()), 0.0f);
    EXPECT_TRUE(Extensions::TrySetPaused(&emitter, false));
    EXPECT_TRUE(Extensions::TryStop(&emitter));
    EXPECT_FALSE(emitter.IsPlaying());
}

// Five failing calls leave three messages: one call has no callback, and the last one uses a
// callback of its own.
TEST_F(EmitterTest, FailuresGoToTheCallbackAndNeverThrow) {
    StudioEventEmitter& valid = MakeEmitter("event:/Menu");
    StudioEventEmitter& destroyed = MakeEmitter("event:/Menu");
    Ref<StudioEventEmitter> gone(&destroyed);
    _manager.Destroy(destroyed.GetSceneObject());
    _manager.FlushDestroyed();

    Failures failures;
    EXPECT_FALSE(Extensions::TryPlay(gone, failures.Callback()));
    EXPECT_FALSE(Extensions::TryPlay(gone)) << "without a callback it fails quietly";
    // The empty braces make a null action. The emitter is valid here, so the report can only be
    // about the action.
    EXPECT_FALSE(Extensions::TryPerformAction(&valid, {}, failures.Callback()));
    EXPECT_FALSE(Extensions::TryPerformAction(
        &valid, [](StudioEventEmitter&) { throw std::runtime_error("device lost"); }, failures.Callback()));
    // An exception thrown by the callback itself must not escape either; the call still just
    // returns false.
    EXPECT_FALSE(Extensions::TryPerformAction(
        &valid, [](StudioEventEmitter&) { throw std::runtime_error("device lost"); },
        [](const std::exception&) { throw std::logic_error("the callback fails too"); }));
    EXPECT_EQ(failures.messages,
              (std::vector<std::string>{"The provided eventEmitter has invalid data!",
                                        "The provided actionToPerform is null!", "device lost"}));
    EXPECT_FALSE(valid.IsPlaying());
}

TEST_F(EmitterTest, CrossfadeWithAllCarriesPauseVolumeAndPosition) {
    StudioEventEmitter& menu = MakeEmitter("event:/Menu");
    StudioEventEmitter& inGame = MakeEmitter("event:/InGame");
    menu.Play();
    // A quarter of a second of frames moves the timeline to 250 ms, the position expected at the
    // end. It is mixed before the pause is set, while the event is still running.
    _system.Mix(AudioSystem::kSampleRate / 4);
    menu.EventInstance().SetVolume(0.5f);
    menu.EventInstance().SetPaused(true);

    EXPECT_TRUE(StudioEventEmitterUtils::TryCrossfade(&menu, &inGame, Flag::All));
    EXPECT_FALSE(menu.IsPlaying());
    // Playing and paused are separate states: the new emitter counts as started even though it
    // takes over the pause.
    EXPECT_TRUE(inGame.IsPlaying());
    EXPECT_EQ(inGame.EventInstance().GetPaused(), true);
    EXPECT_EQ(inGame.EventInstance().GetVolume(), 0.5f);
    EXPECT_EQ(inGame.EventInstance().GetTimelinePosition(), 250);
}

TEST_F(EmitterTest, CrossfadeCopiesOnlyWhatIsAskedFor) {
    struct Case {
        Flag flags;
        bool paused;
        float volume;
        int position;
    };
    // The old emitter is paused at 0.5 after 250 ms; the new one's instance was left at 0.7.
    for (const Case& c : {Case{Flag::None, false, 0.7f, 0}, Case{Flag::IsPaused, true, 0.7f, 0},
                          Case{Flag::Volume, false, 0.5f, 0}, Case{Flag::TimelinePosition, false, 0.7f, 250},
                          Case{Flag::Volume | Flag::TimelinePosition, false, 0.5f, 250}}) {
        StudioEventEmitter& old = MakeEmitter("event:/Menu");
        StudioEventEmitter& next = MakeEmitter("event:/InGame");
        // Playing and stopping beforehand leaves an instance at 0.7, which differs from both full
        // volume and the old emitter's 0.5. A volume that was not copied therefore shows up as
        // 0.7.
        next.Play();
        next.EventInstance().SetVolume(0.7f);
        next.Stop();
        old.Play();
        old.EventInstance().SetTimelinePosition(250);
        old.EventInstance().SetVolume(0.5f);
        old.EventInstance().SetPaused(true);

        EXPECT_TRUE(StudioEventEmitterUtils::TryCrossfade(&old, &next, c.flags));
        // The flags are printed as a number so that a failure tells which case of the loop it
        // belongs to.
        EXPECT_EQ(next.EventInstance().GetPaused(), c.paused) << static_cast<int>(c.flags);
        EXPECT_EQ(next.EventInstance().GetVolume(), c.volume) << static_cast<int>(c.flags);
        EXPECT_EQ(next.EventInstance().GetTimelinePosition(), c.position) << static_cast<int>(c.flags);
        // Both are stopped so that nothing sounds on into the next case, which makes its own pair
        // of emitters.
        old.Stop();
        next.Stop();
    }
}

// The result speaks for the new emitter alone. Trouble with the old one reaches the callback but
// does not turn the result to false.
TEST_F(EmitterTest, CrossfadeFromAnInvalidEmitterReportsItAndStillPlaysTheNewOne) {
    StudioEventEmitter& invalid = MakeEmitter("event:/Nowhere");
    StudioEventEmitter& fresh = MakeEmitter("event:/InGame");
    Failures failures;
    EXPECT_TRUE(StudioEventEmitterUtils::TryCrossfade(&invalid, &fresh, Flag::None, failures.Callback()));
    EXPECT_EQ(failures.messages, (std::vector<std::string>{"The provided eventEmitter has invalid data!"}));
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_EQ(fresh.EventInstance().GetVolume(), 1.0f) << "a first instance plays at full volume";
    EXPECT_NEAR(Mean(Settled()), 0.1f, 1e-5);

    // The new emitter stood at 1.0 after the first crossfade. Asking for the volume of an emitter
    // that cannot be read writes 0 over it, and the call still returns true.
    EXPECT_TRUE(StudioEventEmitterUtils::TryCrossfade(&invalid, &fresh, Flag::Volume));
    EXPECT_EQ(fresh.EventInstance().GetVolume(), 0.0f) << "the carried volume was never read";

    // The roles are swapped here. A false result does not mean that nothing changed, because the
    // old emitter has been stopped by then.
    EXPECT_FALSE(StudioEventEmitterUtils::TryCrossfade(&fresh, &invalid, Flag::All));
    EXPECT_FALSE(fresh.IsPlaying()) << "the old one stops even when the new one cannot play";
}

TEST_F(EmitterTest, PlaysOnEnableWhenAuthoredSoAndStopsWhenDestroyed) {
    // Built outside the scene so that the field and the event are set before the component is
    // first enabled. Adding the object to the scene is what starts the sound.
    auto object = SceneObject::MakeDetached("Music");
    auto& emitter = object->AddComponent<StudioEventEmitter>();
    const FieldInfo* playOnEnable = emitter.GetType().FindField("playOnEnable");
    // An assertion rather than an expectation, since the next statement dereferences the field.
    ASSERT_NE(playOnEnable, nullptr);
    *static_cast<bool*>(playOnEnable->In(static_cast<void*>(&emitter))) = true;
    emitter.SetEvent("event:/Menu");
    _scene.AddRootObject(object);
    EXPECT_TRUE(emitter.IsPlaying());
    EXPECT_NEAR(Mean(Settled()), 0.1f, 1e-5);

    _manager.Destroy(*object);
    _manager.FlushDestroyed();
    // The emitter is gone after the flush, so the stop is heard on the mixer instead of asked of
    // the component.
    EXPECT_EQ(Peak(Settled()), 0.0f);
}

}  // namespace
}  // namespace orvo::testing
