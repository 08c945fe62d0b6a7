// The deepest footballer of both sides towards a side's own goal: the lowest x for the home side, the
// highest for any other; the first met (home's list, then away's) keeps a tie, and a missing side is skipped.
#include <gtest/gtest.h>

#include "match/core/field/playing_field.h"
#include "team_fakes.h"

namespace orvo::controltest {
namespace {

TEST(DeepestPlayer, TheLowestOrHighestXOfBothSidesWinsAndTheFirstMetKeepsATie) {
    FakeTeam home(TeamSide::Home, 3, 1);
    FakeTeam away(TeamSide::Away, 2, 10);
    home[0].position.x = -2;
    home[1].position.x = 4;
    home[2].position.x = -2;  // ties with home 0, met later
    away[0].position.x = 4;   // ties with home 1, met later
    away[1].position.x = -7;
    FakeTeam empty(TeamSide::Away, 0, 20);
    struct Case {
        const char* what;
        const IReadOnlyTeam* home;
        const IReadOnlyTeam* away;
        TeamSide side;
        const IReadOnlySoccerPlayer* expected;
    };
    const Case cases[] = {
        {"home looks for the lowest x of both", &home, &away, TeamSide::Home, &away[1]},
        {"away looks for the highest x; home's is met first", &home, &away, TeamSide::Away, &home[1]},
        {"a tie within a side keeps its first", &home, nullptr, TeamSide::Home, &home[0]},
        {"a missing home side is skipped", nullptr, &away, TeamSide::Away, &away[0]},
        {"a side without footballers adds none", &empty, &away, TeamSide::Home, &away[1]},
        {"no side, nobody", nullptr, nullptr, TeamSide::Home, nullptr},
        {"no footballers, nobody", &empty, &empty, TeamSide::Away, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FindDeepestPlayer(c.home, c.away, c.side), c.expected);
    }
}

}  // namespace
}  // namespace orvo::controltest
