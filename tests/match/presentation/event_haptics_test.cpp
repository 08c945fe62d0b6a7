/*
 * Checks that match events are felt only when they concern the side this device controls. The
 * fixture gives each moment a configuration named after it, puts its own functions in place of the
 * side check and the playback, and then subscribes with Listen. Events invoked by the test append
 * the played names to one list, so a single comparison covers both which moments were felt and
 * their order.
 */
#include <gtest/gtest.h>

#include "match/control/shared/client_match_systems.h"
#include "match/core/shared/match_records.h"
#include "match/presentation/feedback/event_haptics.h"
#include "presentation_fakes.h"
#include "scene_fixture.h"

namespace orvo {
namespace {

/// A configuration told apart by its speaker name.
HapticsConfigGroup Named(const char* name) {
    HapticsConfigGroup config;
    config.audioConfig = AudioHapticsConfig{};
    config.audioConfig->speaker = name;
    return config;
}

class EventHapticsTest : public presentationtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        haptics = &Add<EventHaptics>("Haptics");
        haptics->ShotTakenConfig = Named("shot");
        haptics->AwesomeShotTakenConfig = Named("awesome");
        haptics->GoalScoredConfig = Named("goal");
        haptics->OpponentGoalScoredConfig = Named("conceded");
        haptics->TackleHitConfig = Named("tackle");
        haptics->OpponnetTackleHitConfig = Named("tackled");
        haptics->KickOffConfig = Named("kickoff");
        // Reads userSide at the time of the call, so a test can change sides after SetUp.
        haptics->controlledByLocalInput = [this](TeamSide side) { return side == userSide; };
        haptics->play = [this](int index, const HapticsConfigGroup& config) {
            EXPECT_EQ(index, 0);
            felt.push_back(config.audioConfig->speaker);
        };
        haptics->Listen(events);
    }
    IClientGameplayEvents events;
    EventHaptics* haptics = nullptr;
    TeamSide userSide = TeamSide::Home;
    std::vector<std::string> felt;
};

TEST_F(EventHapticsTest, OnlyThePersonsSideFeelsItsMoments) {
    presentationtest::FakePlayer mine, computer;
    computer.side = TeamSide::Away;
    ShotData shot;
    for (ShotTimingQuality quality : {ShotTimingQuality::Common, ShotTimingQuality::Weak, ShotTimingQuality::Miss,
                                      ShotTimingQuality::Awesome}) {
        // Each timing quality is tried without a player, so neither the normal nor the awesome
        // shot may play.
        shot.ShotQuality = quality;
        shot.Player = nullptr;
        events.ShotTakenEvent.Invoke(shot);  // nobody's shot: nothing
    }
    EXPECT_TRUE(felt.empty());
    events.PlayerReceivedTackleEvent.Invoke(&computer);  // the computer's footballer tackled: nothing
    events.PlayerReceivedTackleEvent.Invoke(&mine);
    events.BallEnteredGoalBoundsEvent.Invoke(TeamSide::Home, glm::vec3(0), &mine);
    userSide = TeamSide::Away;  // the same goal on the device playing the away side
    events.BallEnteredGoalBoundsEvent.Invoke(TeamSide::Home, glm::vec3(0), &mine);
    // The kick-off names the home side while the user is now away, and is felt all the same.
    events.KickOffEvent.Invoke(true, TeamSide::Home);
    EXPECT_EQ(felt, (std::vector<std::string>{"tackled", "goal", "conceded", "kickoff"}));
}

}  // namespace
}  // namespace orvo
