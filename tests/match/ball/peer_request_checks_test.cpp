/*
 * Tests the checks applied to a requested pass or tackle: whether the target fits the acting
 * player, and whether a requested wall lies on the pitch. Targets are judged through fake teams,
 * and walls through a pair of optional coordinates that are adjusted in place.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "match/ball/fake_soccer_players.h"
#include "match/ball/rules/peer_request_checks.h"

namespace orvo {
namespace {

using balltest::FakeSoccerPlayer;
using balltest::FakeSoccerTeam;

TEST(PeerRequestChecks, PassAndTackleTargets) {
    FakeSoccerTeam home, away;
    away.side = TeamSide::Away;
    FakeSoccerPlayer passer, mate, opponent, stray;
    home.Add(passer);
    home.Add(mate);
    away.Add(opponent);
    stray.side = TeamSide::Home;  // claims the side but no team lists it
    EXPECT_TRUE(IsPassTargetValid(passer, &mate));
    EXPECT_FALSE(IsPassTargetValid(passer, &passer));
    EXPECT_FALSE(IsPassTargetValid(passer, &opponent));
    EXPECT_FALSE(IsPassTargetValid(passer, &stray));
    EXPECT_FALSE(IsPassTargetValid(passer, nullptr));
    // The side condition is the reverse of passing: an opponent is accepted and a team-mate
    // refused, while the player himself and null fail both checks.
    EXPECT_TRUE(IsTackleTargetValid(passer, &opponent));
    EXPECT_FALSE(IsTackleTargetValid(passer, &mate));
    EXPECT_FALSE(IsTackleTargetValid(passer, &passer));
    EXPECT_FALSE(IsTackleTargetValid(passer, nullptr));
}

TEST(PeerRequestChecks, WallsAreClampedToThePitch) {
    FieldBoundaries field;
    struct Case {
        std::optional<float> x, z;
        bool ok;
        std::optional<float> clampedX, clampedZ;
    };
    const float limitZ = field.GetMaximumBallZ(), limitX = field.MinX() + field.m_BallBufferX;
    const Case cases[] = {
        {std::nullopt, 5.0f, true, std::nullopt, 5.0f},
        {std::nullopt, 1e9f, true, std::nullopt, limitZ},
        {-1e9f, std::nullopt, true, limitX, std::nullopt},
        {std::nullopt, std::nanf(""), false, std::nullopt, std::nullopt},
        {3.0f, 3.0f, false, std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, false, std::nullopt, std::nullopt},
    };
    // The call rewrites its arguments, so each row works on copies. A refused request must also
    // come back with both walls empty, as {3, 3} does, while 1e9 on z is accepted and pulled in to
    // limitZ.
    for (const Case& c : cases) {
        std::optional<float> x = c.x, z = c.z;
        EXPECT_EQ(TryClampPassWall(field, x, z), c.ok);
        EXPECT_EQ(x, c.clampedX);
        EXPECT_EQ(z, c.clampedZ);
    }
}

}  // namespace
}  // namespace orvo
