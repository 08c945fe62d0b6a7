/*
 * Tests how a tackle is judged, first from the bare tables of tackle type against interaction,
 * then through the full calculation from two fake players. The second path derives the interaction
 * from the target's side, possession and state, and can overrule the table's success when the
 * target is in a skill move. Success and winning the ball are separate results, so one may hold
 * without the other.
 */
#include <gtest/gtest.h>

#include "match/ball/fake_soccer_players.h"
#include "match/ball/rules/gameplay_utils_tackling.h"

namespace orvo {
namespace {

using balltest::FakeSoccerPlayer;
using I = TackleInteraction;
using T = TackleType;

TEST(TacklingRules, SuccessAndBallWinTable) {
    struct Row {
        I interaction;
        // Per tackle type in enum order: Slide, SplashSlide, Punch, BruteCharge, Magnetizer, Tornado,
        // BlockedShot.
        bool success[7];
        // Flags are written as 0 and 1, and a row given as {} is all false, so tackles on
        // team-mates or stunned players neither succeed nor win the ball.
        bool win[7];
    };
    const Row table[] = {
        {I::OppositionOffBall, {1, 1, 1, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        {I::OppositionOnBall, {1, 0, 1, 1, 0, 0, 0}, {1, 1, 1, 1, 0, 0, 0}},
        {I::FriendlyOffBall, {}, {}},
        {I::FriendlyOnBall, {}, {}},
        {I::StunnedOpposition, {}, {}},
        {I::StunnedFriendly, {}, {}},
    };
    for (const Row& row : table)
        for (int t = 0; t < 7; ++t) {
            // The column index is cast straight to the tackle type, so the columns must follow the
            // enum's order and reordering it would shift the expectations.
            EXPECT_EQ(GameplayUtilsTackling::DetermineTackleSuccess(static_cast<T>(t), row.interaction),
                      row.success[t])
                << static_cast<int>(row.interaction) << " type " << t;
            EXPECT_EQ(GameplayUtilsTackling::DetermineTackleWinBall(static_cast<T>(t), row.interaction),
                      row.win[t])
                << static_cast<int>(row.interaction) << " type " << t;
        }
}

TEST(TacklingRules, InteractionAndOutcome) {
    FakeSoccerPlayer tackler, target;
    tackler.side = TeamSide::Home;
    struct Case {
        const char* name;
        TeamSide side;
        bool hasBall;
        ActionStateKey state;
        T type;
        I interaction;
        bool success, win;
    };
    // Being stunned takes precedence over possession: the stunned opponent has the ball, yet
    // counts as StunnedOpposition. A slide on a skilled opponent fails although the table allows
    // it, but still reports a win, and a punch ignores the skill move.
    const Case cases[] = {
        {"opponent on the ball", TeamSide::Away, true, ActionStateKey::Move, T::Slide, I::OppositionOnBall, 1,
         1},
        {"splash on the ball fails but would win", TeamSide::Away, true, ActionStateKey::Move, T::SplashSlide,
         I::OppositionOnBall, 0, 1},
        {"a skill move dodges a slide", TeamSide::Away, true, ActionStateKey::Skill, T::Slide,
         I::OppositionOnBall, 0, 1},
        {"a punch lands on a skill move", TeamSide::Away, true, ActionStateKey::Skill, T::Punch,
         I::OppositionOnBall, 1, 1},
        {"stunned opponent", TeamSide::Away, true, ActionStateKey::Stunned, T::Slide, I::StunnedOpposition, 0,
         0},
        {"team-mate off the ball", TeamSide::Home, false, ActionStateKey::Move, T::Slide, I::FriendlyOffBall,
         0, 0},
        {"team-mate on the ball", TeamSide::Home, true, ActionStateKey::Move, T::Punch, I::FriendlyOnBall, 0,
         0},
        {"stunned team-mate", TeamSide::Home, false, ActionStateKey::Stunned, T::Slide, I::StunnedFriendly, 0,
         0},
        {"opponent off the ball", TeamSide::Away, false, ActionStateKey::Move, T::BruteCharge,
         I::OppositionOffBall, 1, 0},
    };
    GameplayUtilsTackling rules;
    for (const Case& c : cases) {
        // One target serves all the rows, so side, possession and state are each set again to keep
        // the previous case from carrying over.
        target.side = c.side;
        target.hasBall = c.hasBall;
        target.state = c.state;
        TackleStunData stun;
        stun.TackleType = c.type;
        TacklePerformedData d = rules.CalculateTacklePerformedData(tackler, target, stun);
        EXPECT_EQ(d.InteractionType, c.interaction) << c.name;
        EXPECT_EQ(d.IsSuccess, c.success) << c.name;
        EXPECT_EQ(d.WinBall, c.win) << c.name;
        EXPECT_EQ(d.Tackler, &tackler);
        EXPECT_EQ(d.Target, &target);
    }
}

}  // namespace
}  // namespace orvo
