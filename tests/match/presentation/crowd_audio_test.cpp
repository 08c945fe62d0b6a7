// The supporters' sounds: each reaction plays its own sound, the applause after its delay, the ambient
// noise from the set-up (not in a tutorial) to the final whistle, and nothing while crowd audio is off.
#include <map>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "foundation/audio/audio_layer_fixture.h"
#include "foundation/audio/studio_event_emitter.h"
#include "match/control/shared/client_match_systems.h"
#include "match/core/shared/read_only_views.h"
#include "match/presentation/stadium/crowd_audio.h"
#include "match/presentation/stadium/crowd_controller.h"
#include "scene_fixture.h"

namespace orvo {
namespace {

// Keeps the subscribed listeners by id, so a test can count the subscriptions and raise a reaction
// by hand.
class FakeReactions : public ICrowdController {
public:
    int AddReactionTriggerRequested(std::function<void(CrowdReactionTrigger)> listener) override {
        // The counter is raised before use, so the first id is 1, and an id is not handed out
        // again after its listener is removed.
        listeners[++last] = std::move(listener);
        return last;
    }
    void RemoveReactionTriggerRequested(int listener) override { listeners.erase(listener); }
    void Raise(CrowdReactionTrigger trigger) {
        // The loop walks the live map, so a listener must not remove itself while it is being
        // called: erasing its entry would invalidate the iterator in use.
        for (auto& [id, listener] : listeners)
            listener(trigger);
    }
    std::map<int, std::function<void(CrowdReactionTrigger)>> listeners;
    int last = 0;
};

// Runs the real controller with five emitters on a virtual clock, so delays pass only when a test
// runs frames.
class CrowdAudioTest : public testing::AudioLayerTest {
protected:
    void SetUp() override {
        AudioLayerTest::SetUp();
        // The clock, scheduler and scene manager become the main ones before any object is created
        // or woken.
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        SceneManager::SetMain(&manager);
        std::string events;
        int id = 1;
        // Builds the body of a JSON array, with a comma before each event but the first; the ids
        // run from 1 for Ambience to 5 for Wince.
        for (const char* name : kSounds)
            events += (events.empty() ? "" : ",") + LoopingEvent(std::string("event:/Crowd/") + name, id++, "bus:/");
        // The events name "bus:/" as their bus, so the bank that declares it is loaded first.
        Load("Master", R"({"buses": ["bus:/"]})");
        Load("Crowd", R"({"events": [)" + events + "]}");
        SceneObject& root = *scene.CreateObject("Crowd Audio").Get();
        root.SetActive(false);  // wakes once its emitters are set, as a loaded scene's would
        audio = &root.AddComponent<CrowdAudioController>();
        // Pointers to the controller's own fields, in the order of kSounds: slot i receives the
        // emitter for sound i, so reordering one list alone would cross the sounds.
        Ref<StudioEventEmitter>* slots[] = {&audio->_ambientAudio, &audio->_applauseAudio, &audio->_disappointmentAudio,
                                            &audio->_exciteAudio, &audio->_winceAudio};
        for (int i = 0; i < 5; ++i) {
            // Each emitter sits on a child object named after its sound, and that object's name is
            // what Playing reports.
            auto& emitter = scene.CreateObject(kSounds[i], &root)->AddComponent<StudioEventEmitter>();
            emitter.SetEvent(std::string("event:/Crowd/") + kSounds[i]);
            *slots[i] = Ref<StudioEventEmitter>(&emitter);
        }
        root.SetActive(true);
    }
    void TearDown() override {
        // Quits while the main clock, scheduler and manager are still set, so code that runs as
        // the scene ends can reach them; they are then cleared in reverse order.
        manager.Quit();
        SceneManager::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
        AudioLayerTest::TearDown();
    }
    void Frames(int count, double seconds = 1.0 / 60) {
        presentationtest::RunFrames(clock, scheduler, manager, count, seconds);
    }
    /// The names of the sounds playing now, in the order of kSounds.
    std::vector<std::string> Playing() {
        std::vector<std::string> names;
        for (const Ref<StudioEventEmitter>& emitter : {audio->_ambientAudio, audio->_applauseAudio,
                                                       audio->_disappointmentAudio, audio->_exciteAudio,
                                                       audio->_winceAudio})
            if (emitter->IsPlaying())
                names.push_back(emitter->GetSceneObject().GetName());
        return names;
    }
    // Stops the emitters directly, without going through the controller, so the next check sees
    // only what starts after it.
    void StopAll() {
        for (Ref<StudioEventEmitter> emitter : {audio->_ambientAudio, audio->_applauseAudio, audio->_disappointmentAudio,
                                                audio->_exciteAudio, audio->_winceAudio})
            emitter->Stop();
    }

    static constexpr const char* kSounds[] = {"Ambience", "Applause", "Disappointment", "Excite", "Wince"};
    // The order of these members matters: the scheduler takes the clock's address and the scene
    // comes from the manager, so each must be built before its user and destroyed after it.
    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager manager;
    Scene& scene = manager.CreateScene("Stadium");
    CrowdAudioController* audio = nullptr;
};

TEST_F(CrowdAudioTest, EachReactionPlaysItsOwnSound) {
    using V = std::vector<std::string>;
    // The tackle and shot cases pass false and still expect a sound, which shows that the flag
    // does not silence reactions at this level. Exit, None and the out-of-range 99 must start
    // nothing.
    const struct {
        CrowdReactionTrigger trigger;
        bool enabled;
        V playing;
    } cases[] = {
        {CrowdReactionTrigger::OpponentPerformedSuccessfulTackle, false, V{"Wince"}},
        {CrowdReactionTrigger::FriendlyTookShot, false, V{"Excite"}},
        {CrowdReactionTrigger::OpponentBlockedShot, true, V{"Disappointment"}},
        {CrowdReactionTrigger::MatchEnter, true, V{"Ambience"}},
        {CrowdReactionTrigger::MatchEnter, false, V{}},  // the ambient noise alone reads the flag
        {CrowdReactionTrigger::MatchExit, true, V{}},
        {CrowdReactionTrigger::None, true, V{}},
        {static_cast<CrowdReactionTrigger>(99), true, V{}},
    };
    for (const auto& c : cases) {
        StopAll();
        audio->ProcessReactionTrigger(c.trigger, c.enabled);
        EXPECT_EQ(Playing(), c.playing) << static_cast<int>(c.trigger) << (c.enabled ? " enabled" : " disabled");
    }
}

TEST_F(CrowdAudioTest, ApplauseFollowsASuccessfulTackleAfterItsDelay) {
    audio->ProcessReactionTrigger(CrowdReactionTrigger::FriendlyPerformedSuccessfulTackle, false);
    // The delay is left at the controller's default, and the two checks bracket it: 12 frames of
    // 1/60 s are still silent, while by 16 frames the applause is playing.
    Frames(12);  // 0.2 s
    EXPECT_EQ(Playing(), std::vector<std::string>{});
    Frames(4);  // 0.27 s
    EXPECT_EQ(Playing(), std::vector<std::string>{"Applause"});

    // The applause from the first half is still on here; without this stop the last check would
    // pass even if nothing new started.
    StopAll();
    audio->_successfulTackleCrowdAudioDelay = 0;  // no delay: at once
    audio->ProcessReactionTrigger(CrowdReactionTrigger::FriendlyPerformedSuccessfulTackle, true);
    EXPECT_EQ(Playing(), std::vector<std::string>{"Applause"});
}

TEST_F(CrowdAudioTest, TheStadiumCrowdStartsTheNoiseAtSetUpStopsItAtTheEndAndDropsReactionsWhenOff) {
    auto& crowd = scene.CreateObject("Crowd")->AddComponent<CrowdController>();
    // From here reactions take the whole path: the fake raises them, the crowd controller hears
    // them and the audio controller picks the emitter.
    crowd._crowdAudioController = Ref<CrowdAudioController>(audio);
    IClientGameplayEvents events;
    FakeReactions reactions;
    crowd.RegisterGameplayEvents(&events, &reactions);
    crowd.RegisterGameplayEvents(&events, &reactions);  // again: never twice
    ASSERT_EQ(reactions.listeners.size(), 1u);

    events.MatchSetupCompleteEvent.Invoke(TeamSide::Home, true);  // a tutorial: no noise, no reactions
    EXPECT_FALSE(crowd.IsCrowdAudioEnabled);
    // The listener is still subscribed, and the audio controller would play this shot even with
    // the flag off, so the silence has to come from the crowd controller holding the reaction
    // back.
    reactions.Raise(CrowdReactionTrigger::FriendlyTookShot);
    EXPECT_EQ(Playing(), std::vector<std::string>{});
    crowd.IsCrowdAudioEnabled = true;  // as the tutorial turns it back on
    reactions.Raise(CrowdReactionTrigger::FriendlyTookShot);
    EXPECT_EQ(Playing(), std::vector<std::string>{"Excite"});

    // Clears the Excite sound, so the list after the set-up can hold the ambience alone.
    StopAll();
    events.MatchSetupCompleteEvent.Invoke(TeamSide::Away, false);
    EXPECT_TRUE(crowd.IsCrowdAudioEnabled);
    EXPECT_EQ(Playing(), std::vector<std::string>{"Ambience"});
    crowd.OnMatchComplete();  // no match status: the groups stay, the noise stops
    EXPECT_EQ(Playing(), std::vector<std::string>{});
    crowd.OnMatchComplete();  // stopped already: still nothing
    EXPECT_EQ(Playing(), std::vector<std::string>{});

    // The events and the fake are locals that die before TearDown quits the manager, so the
    // controller has to let go of them here.
    crowd.UnregisterGameplayEvents();
    EXPECT_TRUE(reactions.listeners.empty());
}

TEST_F(CrowdAudioTest, DestroyingTheControllerStopsEverySound) {
    audio->ProcessReactionTrigger(CrowdReactionTrigger::MatchEnter, true);
    audio->ProcessReactionTrigger(CrowdReactionTrigger::FriendlyTookShot, true);
    // The shot's sound joins the ambience instead of replacing it, so there are two sounds to
    // stop.
    ASSERT_EQ(Playing().size(), 2u);
    // Copies of the references, taken now because the controller must not be read once destroyed;
    // the emitters live on child objects and outlast the component.
    const Ref<StudioEventEmitter> ambient = audio->_ambientAudio, excite = audio->_exciteAudio;
    manager.Destroy(*audio);
    // Gives the destruction a frame to be carried out before the emitters are checked.
    Frames(1);
    EXPECT_FALSE(ambient->IsPlaying());
    EXPECT_FALSE(excite->IsPlaying());
}

}  // namespace
}  // namespace orvo
