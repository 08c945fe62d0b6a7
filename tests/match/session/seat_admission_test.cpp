// A match host admits a participant only with the seat ticket issued for that match and that user.
#include <gtest/gtest.h>

#include "engine/net/seat_ticket.h"
#include "match/session/runner/fusion_manager.h"
#include "match/session/runner/fusion_utils.h"

namespace orvo::test {
namespace {

// The handler answers by refusing the request, so a request it leaves alone counts as admitted. A
// fresh runner and request for each call keep one case from affecting the next.
bool Admits(FusionManager& fusion, const std::vector<std::uint8_t>& token) {
    NetworkRunner runner;
    NetworkConnectRequest request;
    fusion.OnConnectRequest(runner, request, token);
    return !request.IsRefused();
}

// The right key, the right user and a place on the admitted list must all hold. Each refused case
// breaks one of these or alters the ticket's text.
TEST(SeatAdmission, AUserIdNeedsTheTicketOfItsMatchAndUser) {
    const std::string key = SeatTicket::SessionKey("server-secret", "room-1");
    const std::string homeTicket = SeatTicket::Issue(key, "home");
    struct Case {
        std::string label;
        std::vector<std::uint8_t> token;
        bool admitted;
    };
    // An id followed by a line break and nothing else: the separator alone must not pass for a
    // ticket.
    std::vector<std::uint8_t> trailingBreak = FusionUtils::EncodeConnectionToken("home");
    trailingBreak.push_back('\n');
    const Case cases[] = {
        {"its own ticket", FusionUtils::EncodeConnectionToken("home", homeTicket), true},
        {"no ticket", FusionUtils::EncodeConnectionToken("home"), false},
        {"the other player's ticket",
         FusionUtils::EncodeConnectionToken("home", SeatTicket::Issue(key, "away")), false},
        {"another match's ticket",
         FusionUtils::EncodeConnectionToken(
             "home", SeatTicket::Issue(SeatTicket::SessionKey("server-secret", "room-2"), "home")),
         false},
        {"another secret's ticket",
         FusionUtils::EncodeConnectionToken(
             "home", SeatTicket::Issue(SeatTicket::SessionKey("guessed-secret", "room-1"), "home")),
         false},
        {"a ticket in upper case",
         FusionUtils::EncodeConnectionToken("home",
                                            [&] {
                                                std::string upper = homeTicket;
                                                // The cast to unsigned char is needed because
                                                // toupper has undefined behaviour for negative
                                                // values. Tickets are compared exactly, so the
                                                // changed case is enough for refusal.
                                                for (char& c : upper)
                                                    c = static_cast<char>(
                                                        std::toupper(static_cast<unsigned char>(c)));
                                                return upper;
                                            }()),
         false},
        {"an empty ticket after the break", trailingBreak, false},
        {"a stranger's own ticket",
         FusionUtils::EncodeConnectionToken("stranger", SeatTicket::Issue(key, "stranger")), false},
    };
    FusionManager fusion;
    // The stranger's ticket is issued with the right key, so this list is what keeps that user
    // out.
    fusion.admittedUserIds = {"home", "away"};
    fusion.seatKey = key;
    for (const Case& c : cases)
        EXPECT_EQ(Admits(fusion, c.token), c.admitted) << c.label;

    // With no seat key set, an admitted id is enough and no ticket is asked for.
    FusionManager withoutTickets;
    withoutTickets.admittedUserIds = {"home", "away"};
    EXPECT_TRUE(Admits(withoutTickets, FusionUtils::EncodeConnectionToken("home")));
    // Decoding gives back the id alone, without the ticket that travelled beside it.
    EXPECT_EQ(FusionUtils::DecodeConnectionToken(FusionUtils::EncodeConnectionToken("home", homeTicket)),
              "home");
}

// A ticket depends only on its key and user, so issuing it twice gives the same text and a host
// can check it without a stored list. Verify answers false to a malformed key, while Issue and
// SessionKey throw on bad input.
TEST(SeatAdmission, TicketsAreBoundToKeyAndUserAndRefuseMalformedKeys) {
    const std::string key = SeatTicket::SessionKey("server-secret", "room-1");
    EXPECT_EQ(key.size(), 64u);
    EXPECT_NE(key, SeatTicket::SessionKey("server-secret", "room-2"));
    EXPECT_EQ(SeatTicket::Issue(key, "home"), SeatTicket::Issue(key, "home"));
    EXPECT_NE(SeatTicket::Issue(key, "home"), key) << "a key never passes for a ticket";
    // The key itself, presented as a ticket, must be refused.
    EXPECT_FALSE(SeatTicket::Verify(key, "home", key));
    EXPECT_FALSE(SeatTicket::Verify("not-a-key", "home", SeatTicket::Issue(key, "home")));
    EXPECT_THROW(SeatTicket::SessionKey("", "room-1"), std::invalid_argument);
    EXPECT_THROW(SeatTicket::Issue("short", "home"), std::invalid_argument);
}

// SettleClientHostedRole changes the data in place and returns the key, or an empty string when
// this participant was not handed one. Mode, remaining token and returned key are checked
// together, since a host's token must be split into all three.
TEST(SeatAdmission, AClientHostedMatchIsHostedByTheParticipantHandedTheKey) {
    const std::string key = SeatTicket::SessionKey("server-secret", "room-1");
    const std::string ticket = SeatTicket::Issue(key, "home");
    struct Case {
        std::string label;
        GameMode mode;
        std::optional<std::string> token;
        GameMode settled;
        std::string settledToken, key;
    };
    // The host's token combines ticket and key, and settles to Host with just the ticket left. In
    // the malformed case the token is emptied and the mode stays undecided, so its valid first
    // half is not used by itself.
    const Case cases[] = {
        {"the host's token", GameMode::AutoHostOrClient, SeatTicket::HostToken(ticket, key), GameMode::Host, ticket,
         key},
        {"a plain ticket joins", GameMode::AutoHostOrClient, ticket, GameMode::Client, ticket, ""},
        {"no token: whoever binds first hosts", GameMode::AutoHostOrClient, std::nullopt,
         GameMode::AutoHostOrClient, "", ""},
        {"a client of a dedicated host keeps its mode", GameMode::Client, ticket, GameMode::Client, ticket, ""},
        {"a malformed host token carries nothing", GameMode::AutoHostOrClient, ticket + "/short",
         GameMode::AutoHostOrClient, "", ""},
    };
    for (const Case& c : cases) {
        GameplayData data;
        data.FusionGameMode = c.mode;
        // Without a token the authentication values stay unset, so the call must cope with their
        // absence.
        if (c.token) {
            data.FusionAuthValues.emplace();
            data.FusionAuthValues->AddAuthParameter("token", *c.token);
        }
        EXPECT_EQ(FusionUtils::SettleClientHostedRole(data), c.key) << c.label;
        EXPECT_EQ(data.FusionGameMode, c.settled) << c.label;
        if (c.token)
            EXPECT_EQ(data.FusionAuthValues->parameters["token"], c.settledToken) << c.label << ": the key never travels";
    }
    EXPECT_THROW(SeatTicket::HostToken("not-a-ticket", key), std::invalid_argument);
}

// A region is taken as an address only if it is a host, a colon and a port from 1 to 65535;
// otherwise the arguments stay as they were.
TEST(SeatAdmission, AMatchMeetsWhereItsRegionNamesAHostAndPort) {
    struct Case {
        std::string region;
        bool applied;
        std::string address;
        std::uint16_t port;
    };
    // 65536 does not fit the 16-bit port and would wrap to 0 if it were simply narrowed. "40x"
    // shows that the port must be digits to its end, and the bracketed IPv6 form is not accepted.
    const Case cases[] = {
        {"127.0.0.1:40123", true, "127.0.0.1", 40123}, {"game-7.example:1", true, "game-7.example", 1},
        {"local", false, "10.0.0.9", 7}, {"127.0.0.1:0", false, "10.0.0.9", 7},
        {"127.0.0.1:65536", false, "10.0.0.9", 7}, {":40123", false, "10.0.0.9", 7},
        {"127.0.0.1:", false, "10.0.0.9", 7}, {"a b:40", false, "10.0.0.9", 7},
        {"127.0.0.1:40x", false, "10.0.0.9", 7}, {"[::1]:40", false, "10.0.0.9", 7},
    };
    for (const Case& c : cases) {
        StartGameArgs args;
        // Filled in beforehand, so a refused region that still wrote an address or a port would
        // show up below.
        args.address = "10.0.0.9";
        args.port = 7;
        EXPECT_EQ(FusionUtils::ApplyRegionAddress(c.region, args), c.applied) << c.region;
        EXPECT_EQ(args.address, c.address) << c.region;
        EXPECT_EQ(args.port, c.port) << c.region;
    }
}

}  // namespace
}  // namespace orvo::test
