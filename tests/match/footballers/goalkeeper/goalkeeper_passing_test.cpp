/*
 * Checks that a queued goalkeeper throw is released once, to a team mate or in a direction, when
 * the throw event comes. A recording sink stands in for the goalkeeper and the ball.
 */
#include <gtest/gtest.h>

#include <optional>

#include "match/footballers/goalkeeper/goalkeeper_passing.h"

namespace orvo {
namespace {

struct RecordingSink : IGoalkeeperThrowSink {
    bool hasBall = true;
    std::optional<glm::vec3> kicked;
    std::optional<std::pair<NetworkBehaviourID, float>> passed;
    GoalkeeperQueuedPassData* reentered = nullptr;  // raise the throw event again from inside the release

    bool GoalkeeperHasBall() const override { return hasBall; }
    // Can raise the event again from within the kick. The queue therefore has to be emptied before
    // the sink is called, or the two functions would call each other without end.
    void KickBall(glm::vec3 velocity) override {
        kicked = velocity;
        if (reentered)
            ReleaseQueuedThrow(*reentered, 99, *this);
    }
    bool PassTo(NetworkBehaviourID target, float speed) override {
        passed = {target, speed};
        return true;
    }
};

const NetworkBehaviourID kKeeper{7, 1};
const NetworkBehaviourID kMate{9, 0};

TEST(GoalkeeperPassing, ThrowsAreReleasedOnceAtTheEvent) {
    RecordingSink sink;
    GoalkeeperQueuedPassData queued;
    ReleaseQueuedThrow(queued, 15, sink);  // nothing queued
    EXPECT_FALSE(sink.kicked || sink.passed);

    // A throw at a target goes through PassTo with the speed given at the event, not one stored
    // when it was queued.
    queued = GoalkeeperQueuedPassData::ToTarget(kKeeper, kMate);
    ReleaseQueuedThrow(queued, 17.5f, sink);
    ASSERT_TRUE(sink.passed);
    EXPECT_EQ(sink.passed->first._objectId, 9u);
    EXPECT_FLOAT_EQ(sink.passed->second, 17.5f);
    EXPECT_FALSE(queued.IsCreated);

    queued = GoalkeeperQueuedPassData::IntoDirection(kKeeper, {0, 0, 0});
    sink.reentered = &queued;
    ReleaseQueuedThrow(queued, 20, sink);
    EXPECT_EQ(sink.kicked, glm::vec3(0));  // a zero direction leaves the ball still, and only once

    sink.kicked.reset();
    // The ball was lost before the event. Nothing is kicked, yet the throw is used up, so it
    // cannot go off later with another ball.
    sink.hasBall = false;
    queued = GoalkeeperQueuedPassData::IntoDirection(kKeeper, {1, 0, 0});
    ReleaseQueuedThrow(queued, 20, sink);
    EXPECT_FALSE(sink.kicked);
    EXPECT_FALSE(queued.IsCreated);
}

}  // namespace
}  // namespace orvo
