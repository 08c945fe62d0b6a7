/*
 * Checks DecideBallContact against a table of contacts between the ball and a footballer, with no
 * match or physics running. Each row starts from the same plain facts for a ball state, changes
 * the few that matter to it, and names the expected outcome, pass sound and crowd reaction. One
 * loop runs the rows, which share nothing, so they can be reordered or extended freely.
 */
#include <gtest/gtest.h>

#include "match/ball/rules/ball_contact_rules.h"

namespace orvo {
namespace {

using O = BallContactOutcome;

TEST(BallContactRules, InterceptionTable) {
    // The three expectations are independent of each other. A pass that flies over a footballer is
    // ignored and still plays the sound, and a common shot that is blocked stirs the crowd without
    // it.
    struct Case {
        const char* name;
        BallContactFacts facts;
        O outcome;
        bool sound, crowd;
    };
    // The baseline is an outfield footballer touching the ball a full second after the kick, well
    // past the 0.1 second kick buffer. Rows that do not mention the buffer therefore cannot be
    // decided by it.
    auto facts = [](BallState state) {
        BallContactFacts f;
        f.State = state;
        f.IsOutfieldFootballer = true;
        f.SecondsSinceKick = 1;
        return f;
    };
    // Takes the facts by value, so a change made for one row cannot leak into another. The generic
    // parameter lets each row pass its own small lambda.
    auto with = [](BallContactFacts f, auto change) {
        change(f);
        return f;
    };
    // Limits are tested from both sides. The kicker is ignored at 0.099 seconds and may take the
    // ball at 0.1, so the buffer's end is already outside it; an opponent reaches a pass at a
    // height of 1.3 but not at 1.31, so that limit is still inside. Keep such pairs together when
    // a limit changes.
    const Case cases[] = {
        {"a loose ball is taken", facts(BallState::Idle), O::TryTake, true, false},
        {"a held ball is not", with(facts(BallState::Idle), [](auto& f) { f.BallHasOwner = true; }),
         O::Ignore, false, false},
        {"a goalkeeper never takes it by contact",
         with(facts(BallState::Idle), [](auto& f) { f.IsOutfieldFootballer = false; }), O::Ignore, false,
         false},
        {"the kicker within the kick buffer",
         with(facts(BallState::Idle), [](auto& f) { f.IsPreviousOwner = true, f.SecondsSinceKick = 0.099f; }),
         O::Ignore, false, false},
        {"the kicker at the buffer's end",
         with(facts(BallState::Idle), [](auto& f) { f.IsPreviousOwner = true, f.SecondsSinceKick = 0.1f; }),
         O::TryTake, true, false},
        {"an opponent cuts out a low pass",
         with(facts(BallState::Pass), [](auto& f) { f.HasPassingTarget = true, f.BallHeight = 1.3f; }),
         O::TryTake, true, false},
        {"a pass above the intercept height flies on",
         with(facts(BallState::Pass), [](auto& f) { f.HasPassingTarget = true, f.BallHeight = 1.31f; }),
         O::Ignore, true, false},
        {"the receiving side never takes a pass early",
         with(facts(BallState::Pass),
              [](auto& f) { f.HasPassingTarget = true, f.SameSideAsReceiver = true; }),
         O::Ignore, true, false},
        {"a pass without a receiver is anyone's", facts(BallState::Pass), O::TryTake, true, false},
        {"the shooter's team-mates let the shot pass",
         with(facts(BallState::Shot), [](auto& f) { f.SameSideAsPreviousOwner = true; }), O::Ignore, false,
         false},
        {"an opponent blocks a common shot", facts(BallState::Shot), O::TryTake, false, true},
        {"an awesome shot knocks him over",
         with(facts(BallState::Shot), [](auto& f) { f.ShotQuality = ShotTimingQuality::Awesome; }),
         O::Deflect, false, true},
        {"a goalkeeper-type footballer takes even an awesome shot",
         with(facts(BallState::Shot),
              [](auto& f) { f.ShotQuality = ShotTimingQuality::Awesome, f.IsGoalkeeperType = true; }),
         O::TryTake, false, false},
        {"a ball in the net with no owner", facts(BallState::Goal), O::TryTake, false, false},
        {"a through ball ignores contacts", facts(BallState::ThroughBall), O::Ignore, false, false},
        {"a magnet pull ignores contacts", facts(BallState::MagnetPass), O::Ignore, false, false},
        {"a collection ignores contacts", facts(BallState::Collection), O::Ignore, false, false},
        {"a tornado ignores contacts", facts(BallState::TornadoSpin), O::Ignore, false, false},
    };
    // EXPECT is used rather than ASSERT so that one wrong row does not hide the others, and the
    // row's name is printed because all of them fail on the same lines.
    for (const Case& c : cases) {
        BallContactDecision d = DecideBallContact(c.facts);
        EXPECT_EQ(d.Outcome, c.outcome) << c.name;
        EXPECT_EQ(d.PlayPassResultSound, c.sound) << c.name;
        EXPECT_EQ(d.CrowdBlockedShot, c.crowd) << c.name;
    }
}

}  // namespace
}  // namespace orvo
