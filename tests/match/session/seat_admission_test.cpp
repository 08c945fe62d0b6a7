// A match host admits a participant only with the seat ticket issued for that match and that user.
#include <gtest/gtest.h>

#include "engine/net/seat_ticket.h"
#include "match/session/runner/fusion_manager.h"
#include "match/session/runner/fusion_utils.h"

namespace orvo::test {
namespace {

bool Admits(FusionManager& fusion, const std::vector<std::uint8_t>& token) {
    NetworkRunner runner;
    NetworkConnectRequest request;
    fusion.OnConnectRequest(runner, request, token);
    return !request.IsRefused();
}

TEST(SeatAdmission, AUserIdNeedsTheTicketOfItsMatchAndUser) {
    const std::string key = SeatTicket::SessionKey("server-secret", "room-1");
    const std::string homeTicket = SeatTicket::Issue(key, "home");
    struct Case {
        std::string label;
        std::vector<std::uint8_t> token;
        bool admitted;
    };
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
    fusion.admittedUserIds = {"home", "away"};
    fusion.seatKey = key;
    for (const Case& c : cases)
        EXPECT_EQ(Admits(fusion, c.token), c.admitted) << c.label;

    FusionManager withoutTickets;
    withoutTickets.admittedUserIds = {"home", "away"};
    EXPECT_TRUE(Admits(withoutTickets, FusionUtils::EncodeConnectionToken("home")));
    EXPECT_EQ(FusionUtils::DecodeConnectionToken(FusionUtils::EncodeConnectionToken("home", homeTicket)),
              "home");
}

TEST(SeatAdmission, TicketsAreBoundToKeyAndUserAndRefuseMalformedKeys) {
    const std::string key = SeatTicket::SessionKey("server-secret", "room-1");
    EXPECT_EQ(key.size(), 64u);
    EXPECT_NE(key, SeatTicket::SessionKey("server-secret", "room-2"));
    EXPECT_EQ(SeatTicket::Issue(key, "home"), SeatTicket::Issue(key, "home"));
    EXPECT_NE(SeatTicket::Issue(key, "home"), key) << "a key never passes for a ticket";
    EXPECT_FALSE(SeatTicket::Verify(key, "home", key));
    EXPECT_FALSE(SeatTicket::Verify("not-a-key", "home", SeatTicket::Issue(key, "home")));
    EXPECT_THROW(SeatTicket::SessionKey("", "room-1"), std::invalid_argument);
    EXPECT_THROW(SeatTicket::Issue("short", "home"), std::invalid_argument);
}

}  // namespace
}  // namespace orvo::test
