// The offline server emulation judges what the server judges: match results, real-money goods, numbers,
// names and draws, each class as a table.
#include <climits>
#include <set>

#include "metagame/client/executors/command_executors.h"
#include "metagame/fixture/meta_fixture.h"
#include "metagame/model/rules/name_rules.h"

namespace orvo::test {
namespace {

/// An emulation over a fresh fixture player, with its clock the test moves.
struct Emulation {
    // The members initialize in declaration order, and the emulation's initializer reads this
    // pointer, so it must stay declared above it. Run serializes with the same facade the
    // emulation was given.
    std::shared_ptr<const ISerializationFacade> facade = SerializationFacade::Create();
    // The time stamped on each command that Run sends. It stands still unless Advance is called,
    // so two runs in a row carry the same time.
    DateTime now = MetaFixtureStart();
    InternalServerEmulation emulation{
        InitialUserDataFactory(MetaFixtureConfigs()).CreateInitial("emulated-user", MetaFixtureStart()),
        MetaFixtureConfigs(), facade};

    /// The refusal's text, empty when the command applied.
    std::string Run(std::shared_ptr<IModelCommand> command) {
        // The command travels as serialized bytes, not as the shared object, so the emulation
        // works on what it reads back. A refusal arrives as an exception whose text is returned;
        // anything that does not throw counts as applied.
        try {
            emulation.Execute(facade->Serialize(CommandBatchItem{now, std::move(command)}));
            return {};
        } catch (const std::exception& error) {
            return error.what();
        }
    }
    const UserData& Data() const { return emulation.GetUserData(); }
    void Advance(std::int64_t seconds) { now = DateTimeHelper::AddSeconds(now, seconds); }
};

/// Squad edits the client's model refuses, with the text it refuses them with.
std::vector<std::shared_ptr<IModelCommand>> RefusedSquadEdits() {
    using S = std::vector<std::string>;
    // Each row but the last bends a squad of fin_common, play_rare and keeper_common in one place:
    // the fifth has an empty keeper, the sixth names fin_common twice, the seventh changes only
    // the squad index.
    return {
        std::make_shared<Cmd_UpdateSquad>(0, S{"fin_common", "prot_epic"}, std::string("keeper_common")),
        std::make_shared<Cmd_UpdateSquad>(0, S{"fin_common", "keeper_common"}, std::string("keeper_common")),
        std::make_shared<Cmd_UpdateSquad>(0, S{"fin_common"}, std::string("keeper_common")),
        std::make_shared<Cmd_UpdateSquad>(0, S{"fin_common", "play_rare"}, std::string("fin_common")),
        std::make_shared<Cmd_UpdateSquad>(0, S{"fin_common", "play_rare"}, std::string()),
        std::make_shared<Cmd_UpdateSquad>(0, S{"fin_common", "fin_common"}, std::string("keeper_common")),
        std::make_shared<Cmd_UpdateSquad>(2, S{"fin_common", "play_rare"}, std::string("keeper_common")),
        std::make_shared<Cmd_UpdateActiveSquadIndex>(2),
    };
}

TEST(ServerEmulation, RefusesEverySquadEditTheClientRefusesWithTheSameText) {
    Emulation e;
    // A copy, because Data returns a reference into the emulation and would follow every later
    // change.
    const UserData before = e.Data();
    for (const auto& command : RefusedSquadEdits()) {
        // A new client for each edit keeps its refusal independent of earlier ones, while the
        // emulation is shared by the whole list.
        MetaFixture client;
        const std::string refusal = client.Refusal(*command);
        // If the client accepted an edit, the text would be empty and the comparison below could
        // pass with both sides applying it.
        ASSERT_FALSE(refusal.empty());
        EXPECT_EQ(e.Run(command), refusal);
    }
    EXPECT_EQ(e.Data().SquadData, before.SquadData);
}

TEST(ServerEmulation, MatchResultsAreBoundedAndCountedOnce) {
    Emulation e;
    struct Case {
        std::string name;
        std::shared_ptr<IModelCommand> command;
        std::int64_t secondsBefore;
        bool applied;
    };
    // The rows share one emulation and build on each other, so their order matters. The clock
    // moves 5 seconds once, before the m2 row, so the accepted end of m1 comes 5 seconds after its
    // start.
    const Case cases[] = {
        {"an end with no match started", std::make_shared<Cmd_EndMatch>("m1", MatchScore(2, 0)), 0, false},
        {"the start", std::make_shared<Cmd_StartMatch>("m1"), 0, true},
        {"an end for another match", std::make_shared<Cmd_EndMatch>("m2", MatchScore(2, 0)), 5, false},
        {"an end no minute can hold", std::make_shared<Cmd_EndMatch>("m1", MatchScore(500, 0, 5000)), 0,
         true},
        {"the same end again", std::make_shared<Cmd_EndMatch>("m1", MatchScore(500, 0, 5000)), 0, false},
        {"the same match started again", std::make_shared<Cmd_StartMatch>("m1"), 0, false},
    };
    const UserData before = e.Data();
    for (const Case& c : cases) {
        e.Advance(c.secondsBefore);
        EXPECT_EQ(e.Run(c.command).empty(), c.applied) << c.name;
    }
    // Three of the rows end m1, but only the one between the start and its repetition may count.
    EXPECT_EQ(e.Data().TotalMatches, before.TotalMatches + 1);
    // Counted as 6-0 with 60 passes: the first minute's most.
    int xp = 0;
    // The expected gain comes from a separate model over the data as it was before the match, fed
    // with the bounded score instead of the 500 goals and 5000 passes that were sent.
    for (const auto& line :
         MetaGameModel(MetaFixtureConfigs(), before, std::make_shared<FixedTimeContext>(DateTime{}))
             .CalculateXPGainFromMatchResult(MatchScore(6, 0, 60))) {
        // A negative line adds nothing: amounts of 30 and -10 would make 30, not 20.
        xp += std::max(line.XPAmount, 0);
    }
    // A player without an Xp entry counts as having 0, where at() would throw.
    const auto xpOf = [](const UserData& data) {
        auto found = data.Currencies.find("Xp");
        return found != data.Currencies.end() ? found->second : 0;
    };
    EXPECT_EQ(xpOf(e.Data()) - xpOf(before), xp);
}

TEST(ServerEmulation, RealMoneyGoodsNeedAReceiptItNeverHas) {
    Emulation e;
    // The store is built first because the purchases below name its partitions; a refused refresh
    // ends the test here.
    ASSERT_EQ(e.Run(std::make_shared<Cmd_RefreshShop>()), "");
    struct Case {
        std::shared_ptr<IModelCommand> command;
        std::string refusal;
    };
    // The full texts are compared, so a row refused for some other reason fails too. Only the last
    // row expects an empty text, meaning it is applied.
    const Case cases[] = {
        {std::make_shared<Cmd_ClaimIapPurchase>("iap_box", "tx-1", "any-token"),
         "The store purchase tx-1 has no receipt this server validated."},
        {std::make_shared<Cmd_ActivatePaidTrackPBPData>("Season_1"),
         "The paid track of Season_1 is granted only after a validated purchase."},
        {std::make_shared<Cmd_BuyShopPackage>(ShopPurchaseDataStruct{"pkg_box", "Shop_Daily"}),
         "The shop package pkg_box is sold by the store only, through a validated purchase!"},
        {std::make_shared<Cmd_BuyShopPackage>(ShopPurchaseDataStruct{"pkg_unpriced", "Shop_Featured"}),
         "The shop package pkg_unpriced has no price and is not free!"},
        {std::make_shared<Cmd_BuyShopPackage>(ShopPurchaseDataStruct{"pkg_free", "Shop_Featured"}), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(e.Run(c.command), c.refusal);
    }
    EXPECT_TRUE(e.Data().RewardsData.PendingGachas.empty());
    EXPECT_EQ(e.Data().Currencies.at("Gem"), 51) << "the free package, unpaid";
}

TEST(ServerEmulation, NumbersAndNamesAreCheckedAsTheServerChecksThem) {
    Emulation e;
    // The first row below ends m1, and an end without a started match would be refused before its
    // numbers mattered.
    ASSERT_EQ(e.Run(std::make_shared<Cmd_StartMatch>("m1")), "");
    e.Advance(180);
    PlayerEndMatchStats extreme = MatchScore(INT_MAX, INT_MIN, INT_MAX);
    // The outcome is overwritten with a bare number, yet a win is expected at the end, so the
    // result has to follow from the score and not from this field.
    extreme.Outcome = static_cast<PlayerEndMatchOutcome>(77);
    // The text serves both ends of the range: "Ada" has 3 characters and "Strikers United" has 15.
    // "heckler" has 7, so it passes the length rule and is refused for the word itself.
    const std::string tooShort = "A name is 4 to 10 characters long.";
    struct Case {
        std::shared_ptr<IModelCommand> command;
        std::string refusal;
    };
    const Case cases[] = {
        {std::make_shared<Cmd_EndMatch>("m1", extreme), ""},
        {std::make_shared<Cmd_UpdateFTUEProgress>("Step_A", INT_MIN),
         "A tutorial step's score is 0 to 100, not -2147483648!"},
        {std::make_shared<Cmd_UpdateAchievementProgress>("a", INT_MAX),
         "An achievement's progress is 0 to 100, not 2147483647!"},
        {std::make_shared<Cmd_UpdateActiveSquadIndex>(INT_MAX),
         "Attempting to update the active squad index to an invalid squad index!"},
        {std::make_shared<Cmd_AutoCompleteSeasonChallengeSet>(INT_MIN),
         "Attempting to auto-complete an unavailable season challenge set of index -2147483648."},
        {std::make_shared<Cmd_SetPlayerName>("Ada"), tooShort},
        {std::make_shared<Cmd_SetPlayerName>("Strikers United"), tooShort},
        {std::make_shared<Cmd_UpdateSquadName>(0, "heckler"), "The name is not acceptable: choose another."},
        {std::make_shared<Cmd_SetPlayerName>("Striker"), ""},
    };
    for (const Case& c : cases) {
        // Through a reference to the polymorphic base, typeid gives the actual command class,
        // which tells in a failure message which row went wrong.
        const IModelCommand& command = *c.command;
        EXPECT_EQ(e.Run(c.command), c.refusal) << typeid(command).name();
    }
    EXPECT_EQ(e.Data().TotalWins, 1) << "the score, read in bounds, is a victory";
    EXPECT_EQ(e.Data().ProfileData.UserName, "Striker");
    EXPECT_EQ(NameRules::LengthProblem("Ada"), tooShort) << "the client's check says the same";
}

TEST(ServerEmulation, GachaContentsAreNotTheSameFromOnePlayerToTheNext) {
    std::set<std::string> contents;
    // The factory arguments, the clock and the box are the same in every round. If the draw
    // followed from those alone, all ten strings would match and the set would hold one.
    for (int player = 0; player < 10; ++player) {
        Emulation e;
        // The same box with the same instance id in every player's data.
        UserData data = e.Data();
        data.RewardsData.PendingGachas.push_back({Item("box_common", 1), "gacha_1"});
        // Data gives only const access, so the box goes into a copy and a second emulation is
        // built over it; the first one just supplies data, facade and clock.
        InternalServerEmulation emulation(data, MetaFixtureConfigs(), e.facade);
        // Execute is called directly, without Run, so a refusal throws and fails the test instead
        // of passing as an empty draw.
        emulation.Execute(e.facade->Serialize(
            CommandBatchItem{e.now, std::make_shared<Cmd_ClaimGachaBoxRewards>("gacha_1")}));
        std::string drawn;
        for (const Item& item : emulation.GetUserData().RewardsData.UnviewedRewards) {
            drawn += item.Id + " ";
        }
        contents.insert(drawn);
    }
    // Only some difference is required, since two players may draw the same items by chance.
    EXPECT_GT(contents.size(), 1u);
}

}  // namespace
}  // namespace orvo::test

namespace orvo::test {
namespace {

TEST(ServerEmulation, AReceiptItValidatedGrantsOnceAndOnlyWithItsToken) {
    Emulation e;
    ASSERT_EQ(e.Run(std::make_shared<Cmd_RefreshShop>()), "");
    // No scheduler runs in this test, so the answer must be complete as soon as it is returned.
    // The lambda returns a value, which rules out the ASSERT macros inside it.
    auto validate = [&](IapReceipt receipt) {
        Task<IapValidationResponse> answer = e.emulation.ValidateReceipt(std::move(receipt));
        EXPECT_TRUE(answer.IsCompleted());
        return answer.Result();
    };
    struct Check {
        const char* what;
        IapReceipt receipt;
        bool valid;
    };
    // A good payload repeats the receipt's product and transaction. The first row's payload names
    // tx-other while its receipt says tx-1; the other two agree with themselves and fail on the
    // product or the empty transaction.
    const Check forged[] = {
        {"a payload the store did not sign", {"iap_box", "tx-1", "mock", "mock:iap_box:tx-other"}, false},
        {"a product no package sells", {"iap_nothing", "tx-1", "mock", "mock:iap_nothing:tx-1"}, false},
        {"no transaction", {"iap_box", "", "mock", "mock:iap_box:"}, false},
    };
    for (const Check& check : forged) {
        const IapValidationResponse answer = validate(check.receipt);
        EXPECT_EQ(answer.Valid, check.valid) << check.what;
        EXPECT_TRUE(answer.ValidationToken.empty()) << check.what;
    }
    // The rejected receipt for tx-1 above must not spoil the transaction: the proper one is still
    // accepted.
    const IapValidationResponse valid = validate({"iap_box", "tx-1", "mock", "mock:iap_box:tx-1"});
    ASSERT_TRUE(valid.Valid);
    ASSERT_FALSE(valid.ValidationToken.empty());
    const std::string refused = "The store purchase tx-1 has no receipt this server validated.";
    struct Case {
        const char* what;
        std::shared_ptr<IModelCommand> command;
        std::string refusal;
    };
    // The wrong token and the wrong product come before the right claim, which shows that a failed
    // attempt does not use up the token. The last row repeats the accepted claim and gets a
    // different text.
    const Case cases[] = {
        {"another token", std::make_shared<Cmd_ClaimIapPurchase>("iap_box", "tx-1", "made-up"), refused},
        {"another product", std::make_shared<Cmd_ClaimIapPurchase>("iap_other", "tx-1", valid.ValidationToken), refused},
        {"its own token", std::make_shared<Cmd_ClaimIapPurchase>("iap_box", "tx-1", valid.ValidationToken), ""},
        {"the same claim again", std::make_shared<Cmd_ClaimIapPurchase>("iap_box", "tx-1", valid.ValidationToken),
         "The store transaction tx-1 has already been claimed!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(e.Run(c.command), c.refusal) << c.what;
    }
    EXPECT_EQ(e.Data().RewardsData.PendingGachas.size(), 1u) << "one box, once";
    EXPECT_EQ(e.Data().IapTransactionIds, (std::vector<std::string>{"tx-1"}));
    // A receipt of a claimed transaction is no longer valid, under its product or another.
    EXPECT_FALSE(validate({"iap_box", "tx-1", "mock", "mock:iap_box:tx-1"}).Valid);
}

}  // namespace
}  // namespace orvo::test
