// A dedicated host's report of its match: each participant's side of the result, and the services' answer
// to it over HTTP on loopback.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>

#include "foundation/serialization/serialization_facade.h"
#include "metagame/client/online/game_server_report.h"
#include "metagame/fixture/meta_fixture.h"
#include "services/services_server.h"

namespace orvo::test {
namespace {

// Builds a finished match in which only the home side has statistics (7 passes) and only the away
// side has trophies (40). The lopsided figures reveal whether a report mixes up the two sides.
GameplayResult ResultOf(int home, int away, GameplayResult::MatchOutcome outcome) {
    PlayerMatchStats homeStats;
    homeStats.MatchTrackerResults[static_cast<std::size_t>(MatchResultType::SuccessfulPasses)] = 7;
    GamePlayerProfileData homeProfile, awayProfile;
    homeProfile.UserID = "home-id";
    awayProfile.UserID = "away-id";
    awayProfile.LeagueTrophies = 40;
    struct MatchScore score;  // the match's type, not the fixture's helper of the same name
    score.HomeScore = home;
    score.AwayScore = away;
    return GameplayResult(score, homeStats, PlayerMatchStats{}, homeProfile, awayProfile, false, true,
                          GameplayResultType::Finish, outcome, {});
}

TEST(GameServerReport, EachParticipantHearsTheMatchFromItsOwnSide) {
    using Outcome = GameplayResult::MatchOutcome;
    struct Case {
        int home, away;
        Outcome outcome;
        PlayerEndMatchOutcome homeSees, awaySees;
    };
    // The outcome decides who won, not the goals: the last row is 0:1 with HomeWin, and the home
    // side still sees a victory.
    const Case cases[] = {
        {2, 1, Outcome::HomeWin, PlayerEndMatchOutcome::MyVictory, PlayerEndMatchOutcome::MyDefeat},
        {0, 3, Outcome::AwayWin, PlayerEndMatchOutcome::MyDefeat, PlayerEndMatchOutcome::MyVictory},
        {1, 1, Outcome::Draw, PlayerEndMatchOutcome::Draw, PlayerEndMatchOutcome::Draw},
        // A side that left concedes whatever the score.
        {0, 1, Outcome::HomeWin, PlayerEndMatchOutcome::MyVictory, PlayerEndMatchOutcome::MyDefeat},
    };
    for (const Case& c : cases) {
        const auto report = GameServerReport::MakeReport("match-1", ResultOf(c.home, c.away, c.outcome));
        ASSERT_TRUE(report.has_value());
        // Must hold before the two references below are taken, as they index both entries. The
        // home side comes first.
        ASSERT_EQ(report->Results.size(), 2u);
        const PlayerEndMatchStats& home = report->Results[0].Stats;
        const PlayerEndMatchStats& away = report->Results[1].Stats;
        EXPECT_EQ(report->MatchId, "match-1");
        EXPECT_EQ(report->Results[0].UserId, "home-id");
        EXPECT_EQ(report->Results[1].UserId, "away-id");
        EXPECT_EQ(home.Outcome, c.homeSees);
        EXPECT_EQ(away.Outcome, c.awaySees);
        EXPECT_EQ(home.MyGoalsScored, c.home);
        EXPECT_EQ(home.OpponentGoalsScored, c.away);
        // Goals are turned round for the away side: in the 2:1 row it reports 1 as its own.
        EXPECT_EQ(away.MyGoalsScored, c.away);
        EXPECT_EQ(home.NumberOfSuccessfulPasses, 7);
        EXPECT_EQ(away.NumberOfSuccessfulPasses, 0) << "a side without figures counts none";
        // The home entry carries its opponent's trophies, the 40 that ResultOf gave to the away
        // profile.
        EXPECT_EQ(home.OtherPlayerLeagueTrophies, 40);
    }
    // An undefined outcome yields an empty optional, so callers have to check the result before
    // they dereference it.
    EXPECT_FALSE(GameServerReport::MakeReport("match-1", ResultOf(0, 0, Outcome::Undefined)).has_value())
        << "a match without an outcome is not reported as played";
}

TEST(GameServerReport, TheServicesApplyAReportOnceAndOnlyUnderTheSecret) {
    // The process id keeps test runs at the same time out of each other's folders, and the removal
    // clears what an earlier process with the same id may have left.
    const auto data = std::filesystem::temp_directory_path() / ("report-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    ServicesServer::Options options;
    // Port 0 lets the system choose a free port; the real number is what Start returns, and the
    // URL is built from that.
    options.port = 0;
    options.echoPort = -1;
    options.meta.emplace();
    options.meta->dataFolder = data;
    options.meta->configs = MetaFixtureConfigs();
    options.meta->gameServerSecret = "report-secret";
    auto server = std::make_unique<ServicesServer>(options);
    const int port = server->Start();
    const std::string url = "http://127.0.0.1:" + std::to_string(port);

    httplib::Client http("127.0.0.1", port);
    const auto facade = SerializationFacade::Create();
    // Sends a record in the services' binary format and returns the raw body, which the caller
    // deserializes into the type it expects.
    auto post = [&](const std::string& path, const auto& record) {
        const ByteArray bytes = facade->Serialize(record);
        auto answer = http.Post(path, std::string(bytes.begin(), bytes.end()), "application/octet-stream");
        const auto* body = reinterpret_cast<const std::uint8_t*>(answer->body.data());
        return std::vector<std::uint8_t>(body, body + answer->body.size());
    };
    const std::string loginId = "6a1d7c2e-3b4f-4e5a-8c9d-0e1f2a3b4c5d";
    post("/resolveUser", ResolveUserRequest{loginId});
    LoginRequest login;
    login.LoginId = loginId;
    const auto signedIn = facade->Deserialize<LoginResponse>(post("/login", login));
    // The match is opened with the user id that the login returned, and the report below has to
    // name the same match and user.
    server->Meta()->OpenMatch("dedicated-7", {signedIn.UserId}, MatchAuthorityKind::DedicatedServer);

    GameplayResult result = ResultOf(2, 0, GameplayResult::MatchOutcome::HomeWin);
    // Replaces the fixed "home-id", which belongs to no account on this server.
    result.HomePlayerProfileData.UserID = signedIn.UserId;
    // Dereferenced without a check because a HomeWin result always gives a report; only the
    // undefined outcome was seen to give none.
    MatchResultReport report = *GameServerReport::MakeReport("dedicated-7", result);
    report.Results.resize(1);  // the other side is the computer here

    // The order of the three posts matters. The wrong secret goes first, and the success after it
    // shows that the rejected attempt did not use up the report; the third post is then the
    // duplicate, answered with 409.
    EXPECT_NE(GameServerReport::Post(url, "wrong-secret", report).find("answered 401"), std::string::npos);
    // The extra slash checks that a base address ending in one still reaches the right path.
    EXPECT_EQ(GameServerReport::Post(url + "/", "report-secret", report), "");
    EXPECT_NE(GameServerReport::Post(url, "report-secret", report).find("answered 409"), std::string::npos)
        << "a second report grants nothing";
    // Destroys the server so that the same address no longer answers; the short time limit below
    // keeps the failing post from holding up the test.
    server.reset();
    EXPECT_NE(GameServerReport::Post(url, "report-secret", report, std::chrono::seconds(2))
                  .find("could not be reached"),
              std::string::npos);
    // An address with an unsupported scheme gets its own message, different from that of a server
    // that cannot be reached.
    EXPECT_NE(GameServerReport::Post("ftp://x", "report-secret", report).find("cannot be used"),
              std::string::npos);
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace orvo::test
