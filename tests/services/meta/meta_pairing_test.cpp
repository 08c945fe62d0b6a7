// Two players searching in one queue become one match: client-hosted, or on a dedicated game server the
// services start, with seat tickets only each participant holds and the host's key only the host holds.
#include <mutex>
#include <stdexcept>

#include "engine/net/seat_ticket.h"
#include "services/meta/meta_client_fixture.h"

namespace orvo::test {
namespace {

constexpr const char* kOtherLoginId = "1f8fad5b-d9cb-469f-a165-70867728950e";

class MetaPairingTest : public MetaServerTest {
protected:
    MetaServerOptions Options() override {
        MetaServerOptions options = MetaServerTest::Options();
        options.gameServerSecret = "game-server-secret";
        options.soloAfterPolls = 5;
        options.startGameServer = [this](const MatchInformation& match, const IConfigSource&) {
            std::lock_guard lock(mutex);
            started.push_back(match);
            if (failStart)
                throw std::runtime_error("the host's program is missing");
            return std::string("127.0.0.1:40123");
        };
        return options;
    }
    std::string Ticket(const std::string& token, const std::string& queue) {
        auto created = Post("/matchmaking/ticket", Bytes(MatchmakingRequest{queue, {}}), token);
        EXPECT_EQ(created->status, 200) << created->body;
        return Read<MatchmakingTicket>(created).TicketId;
    }
    httplib::Result Poll(const std::string& token, const std::string& ticket) {
        return Get("/matchmaking/ticket/" + ticket, token);
    }

    std::mutex mutex;
    std::vector<MatchInformation> started;
    bool failStart = false;
};

TEST_F(MetaPairingTest, TwoSearchesInAQueueBecomeOneMatchWithTicketsOnlyTheirPlayersHold) {
    struct Case {
        std::string queue;
        MultiplayerAuthority authority;
    };
    const Case cases[] = {{"local_no_server", MultiplayerAuthority::ClientHosted},
                          {"local", MultiplayerAuthority::DedicatedServer}};
    const LoginResponse first = SignIn(), second = SignIn(kOtherLoginId);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue);
        const std::string waiting = Ticket(first.SessionToken, c.queue);
        EXPECT_EQ(Read<MatchmakingTicket>(Poll(first.SessionToken, waiting)).Status, "WaitingForMatch")
            << "alone in the queue, the search waits";
        const std::string poller = Ticket(second.SessionToken, c.queue);
        const auto found = Read<MatchmakingTicket>(Poll(second.SessionToken, poller));
        ASSERT_TRUE(found.Match.has_value()) << "the second search finds the first";
        const auto other = Read<MatchmakingTicket>(Poll(first.SessionToken, waiting));
        ASSERT_TRUE(other.Match.has_value());
        const MatchInformation& home = *found.Match;  // the poller plays at home
        const MatchInformation& away = *other.Match;
        EXPECT_EQ(home.Authority, c.authority);
        EXPECT_EQ(home.MatchId, away.MatchId);
        EXPECT_EQ(home.Region, away.Region);
        EXPECT_EQ(home.HomeTeamUserId, second.UserId);
        EXPECT_EQ(away.HomeTeamUserId, second.UserId);
        EXPECT_EQ(home.LocalUser.UserId, second.UserId);
        EXPECT_EQ(home.OpponentUser.UserId, first.UserId);
        EXPECT_EQ(away.LocalUser.UserId, first.UserId);
        for (const MatchInformation* view : {&home, &away}) {
            EXPECT_TRUE(view->OpponentUser.PhotonAuthToken.empty() && view->OpponentUser.PlayFabId.empty())
                << "never the other player's credentials";
        }
        EXPECT_TRUE(home.Region.starts_with("127.0.0.1:") && home.Region.size() > 10)
            << "the region names where the match meets: " << home.Region;

        const std::string key = SeatTicket::SessionKey("game-server-secret", home.MatchId);
        const SeatTicket::TokenParts hosted = SeatTicket::SplitToken(home.LocalUser.PhotonAuthToken);
        EXPECT_TRUE(SeatTicket::Verify(key, second.UserId, hosted.ticket));
        EXPECT_TRUE(SeatTicket::Verify(key, first.UserId, away.LocalUser.PhotonAuthToken));
        EXPECT_EQ(away.LocalUser.PhotonAuthToken.find('/'), std::string::npos) << "the joiner has no key";
        if (c.authority == MultiplayerAuthority::ClientHosted) {
            EXPECT_EQ(hosted.sessionKey, key) << "the hosting player admits with the match's key";
            EXPECT_TRUE(Sync(first.SessionToken).OpenMatchId.empty()) << "each player starts it";
        } else {
            EXPECT_TRUE(hosted.sessionKey.empty()) << "on a dedicated server, no player holds the key";
            EXPECT_EQ(home.Region, "127.0.0.1:40123");
            ASSERT_EQ(started.size(), 1u);
            EXPECT_EQ(started[0].LocalUser.UserId, second.UserId) << "the host hears the home side first";
            EXPECT_EQ(started[0].OpponentUser.UserId, first.UserId);
            EXPECT_EQ(Sync(first.SessionToken).OpenMatchId, home.MatchId) << "open for both at once";
            EXPECT_EQ(Sync(second.SessionToken).OpenMatchId, home.MatchId);
        }
    }
}

TEST_F(MetaPairingTest, ASearchNeverPairsWithItsOwnPlayerAndAFailedStartKeepsBothWaiting) {
    const LoginResponse first = SignIn(), second = SignIn(kOtherLoginId);
    const std::string a = Ticket(first.SessionToken, "local"), b = Ticket(first.SessionToken, "local");
    EXPECT_EQ(Read<MatchmakingTicket>(Poll(first.SessionToken, b)).Status, "WaitingForMatch")
        << "two searches of one player are no pair";

    failStart = true;
    const std::string c = Ticket(second.SessionToken, "local");
    auto refused = Poll(second.SessionToken, c);
    EXPECT_EQ(refused->status, 503) << refused->body;
    EXPECT_EQ(Poll(first.SessionToken, a)->status, 503) << "both searches still wait, and each poll tries";

    failStart = false;
    const auto found = Read<MatchmakingTicket>(Poll(second.SessionToken, c));
    ASSERT_TRUE(found.Match.has_value()) << "the next poll tries again";
    EXPECT_EQ(found.Match->OpponentUser.UserId, first.UserId);
    // A search with nobody to meet plays the computer once its polls are spent.
    client->Delete(("/matchmaking/ticket/" + b).c_str(), Auth(first.SessionToken));
    const std::string lone = Ticket(second.SessionToken, "local");
    MatchmakingTicket last;
    for (int poll = 0; poll < 5; ++poll)
        last = Read<MatchmakingTicket>(Poll(second.SessionToken, lone));
    ASSERT_TRUE(last.Match.has_value());
    EXPECT_EQ(last.Match->Authority, MultiplayerAuthority::SinglePlayer);
    EXPECT_EQ(started.size(), 3u) << "the two failed starts and the one that worked";
}

}  // namespace
}  // namespace orvo::test
