/*
 * Pins down which analytics events leave the client, what parameters they carry and which services
 * receive them. The first three tests drive one client whose manager records what it is sent and
 * whose model callback reads the fixture at the moment of the call. The manager test works a level
 * lower, putting a routing table and consent settings in front of two recording sinks. The last
 * test runs two online sessions in a row, so consent, sinks, telemetry and the server's stored
 * data are checked together. Recorders keep what they heard, so a test clears them, compares
 * counts or looks at the last entry.
 */
#include "metagame/client/online/analytics_client.h"
#include "metagame/client/online/online_fixture.h"

namespace orvo::test {
namespace {

using Parameters = std::map<std::string, std::string>;

/// Hears every event the client sends, whatever the table says.
class EveryEvent final : public IAnalyticsManager {
public:
    void SendEvent(const std::string& name, const Parameters& parameters) override {
        events.push_back({name, parameters});
    }
    std::vector<RecordedAnalyticsEvent> events;
};

// The members depend on their order: flow is built from pauses, and client takes manager and flow,
// so each has to be declared above the one that uses it.
struct AnalyticsClientTest : ::testing::Test {
    MetaFixture f;
    std::shared_ptr<EveryEvent> manager = std::make_shared<EveryEvent>();
    std::shared_ptr<Subject<bool>> pauses = std::make_shared<Subject<bool>>();
    AppFlowObservable flow{pauses->AsObservable()};
    bool hasModel = true;
    AnalyticsClient client{manager,
                           [this]() -> MetaModelSnapshot {
                               // Builds a new model from f.model on each call, so changes made
                               // through f after the client was constructed show up in the next
                               // event. With hasModel cleared the callback returns null, which is
                               // how a later test takes the player's data away.
                               return hasModel ? std::make_shared<const MetaGameModel>(f.model) : nullptr;
                           },
                           flow, "1.2.3", "analytics-id"};
};

TEST_F(AnalyticsClientTest, EachEventCarriesExactlyItsNamedParameters) {
    // The figures differ from one another so that swapped parameters would show. Coin 700 is
    // expected back as SoftCurrencyBalance and GoldBalance, Gem 30 as HardCurrencyBalance and
    // GemBalance.
    f.Data().Currencies["Coin"] = 700;
    f.Data().Currencies["Gem"] = 30;
    // A count of 1 makes the login event go out as UserRegistration; the end of this test raises
    // it to 2 and expects UserLogin instead.
    f.Data().LoginsCount = 1;
    f.Data().ProfileData.Level = 4;
    f.Data().LeagueData.CurrentTrophyCount = 120;
    f.Data().LeagueData.CurrentLeagueTier = TrophyRoadLeagueTier::Iron;
    // This level is the 2 in the "fin_common:2" that the TeamEdit rows expect, since that call
    // passes only character ids.
    f.Character("fin_common").Level = 2;
    MatchInformation match;
    match.MatchId = "m-7";
    match.Region = "EastUs";
    match.Authority = MultiplayerAuthority::DedicatedServer;
    auto frameTimes = std::make_shared<MetricTrackerBucketData>();
    // A bucket size is written to the JSON as a fraction, 5.0, while the counts 90 and 3 stay
    // whole numbers.
    frameTimes->BucketSize = 5;
    frameTimes->BucketData = {{"0", 90}, {"1", 3}};
    MatchEndEventInfo end{match, "Standard", 120.0f, 2, 1, "HomeWin", {}, {}, true, {}, "Direct", "None"};
    // Three parallel lists, joined by position: the first entries give "fin_common:2:g1", the
    // second "play_rare:5:p3". The levels come from here and not from the player's characters,
    // which is why play_rare is 5 in MatchEnd but 2 in TeamEdit.
    end.HomeTeamInfo = {{"fin_common", "play_rare"}, {2, 5}, {"g1", "p3"}};
    end.PerformanceData["FrameTime"] = MetricData::Of(frameTimes);
    struct Case {
        // The lambdas hold references to the test's locals, such as match and end, so they may
        // only run while this test body is on the stack.
        std::function<void()> send;
        std::string name;  // empty: nothing is sent
        Parameters parameters;
    };
    // The rows that expect silence repeat a call with nothing to tell: the same screen on both
    // sides, the same squad index, the same team, or a total of zero matches.
    const std::vector<Case> cases = {
        {[&] { client.SendUserLoginEvent(); }, "UserRegistration", {{"LoginsCount", "1"}}},
        {[&] { client.SendSessionStartEvent({std::chrono::milliseconds(4321)}); },
         "SessionStart",
         {{"PlayerLevel", "4"},
          {"HardCurrencyBalance", "30"},
          {"SoftCurrencyBalance", "700"},
          {"CurrentLeague", "Iron"},
          {"CurrentLeagueTrophies", "120"},
          {"BootTime", "4321"}}},
        {[&] { client.SendScreenTransitionEvent("Screen", "UIHomeScreen", "UIShop"); },
         "ScreenTransition",
         {{"PanelType", "Screen"}, {"ScreenFrom", "UIHomeScreen"}, {"ScreenTo", "UIShop"}}},
        {[&] { client.SendScreenTransitionEvent("Screen", "UIShop", "UIShop"); }, "", {}},
        {[&] { client.SendSelectedSquadChangedEvent(0, 1); },
         "SelectedSquadChanged",
         {{"OldSquadIndex", "0"}, {"NewSquadIndex", "1"}}},
        {[&] { client.SendSelectedSquadChangedEvent(1, 1); }, "", {}},
        {[&] {
             // The old and the new team are both expanded from ids to id:level pairs, so the model
             // has to hold the characters named here.
             client.SendTeamEditEvent(1, {"fin_common"}, {"fin_common", "play_rare"});
         },
         "TeamEdit",
         {{"SquadIndex", "1"}, {"OldTeam", "fin_common:2"}, {"TeamDefinition", "fin_common:2,play_rare:2"}}},
        {[&] { client.SendTeamEditEvent(1, {"fin_common"}, {"fin_common"}); }, "", {}},
        {[&] {
             // The balances are the model's figures as they stand, not reduced by the cost: with
             // 700 Coin and a cost of 100, GoldBalance is still 700.
             client.SendCurrencySpendEvent({{"Coin", 100}, {"Gem", 5}}, "pkg_coins", "Shop");
         },
         "CurrencySpend",
         {{"GoldBalance", "700"},
          {"GemBalance", "30"},
          {"GoldCost", "100"},
          {"GemCost", "5"},
          {"ItemID", "pkg_coins"},
          {"TransactionType", "Shop"}}},
        {[&] { client.IapPurchaseInitiated("gems.small"); },
         "PurchaseInitiated",
         {{"ProductId", "gems.small"}}},
        {[&] { client.IapPurchaseProcessed("gems.small", "tx-1", "0.99", "EUR", true, 4); },
         "PurchaseProcessed",
         {{"ProductId", "gems.small"},
          {"TransactionId", "tx-1"},
          {"Price", "0.99"},
          {"Currency", "EUR"},
          {"Success", "true"},
          {"PurchaseStatus", "4"}}},
        {[&] { client.SendEffectsVolSettingChangedEvent(0.5f); }, "SetEffectsVolume", {{"Volume", "0.5"}}},
        {[&] { client.SendMusicVolSettingChangedEvent(1.0f); }, "SetMusicVolume", {{"Volume", "1"}}},
        {[&] { client.SendPitchBackgroundMusicSourceSettingChangedEvent("Stadium"); },
         "SetPitchBackgroundMusicSource",
         {{"Source", "Stadium"}}},
        {[&] { client.SendHapticsSettingChangedEvent(false); }, "SetHaptics", {{"Enabled", "false"}}},
        {[&] { client.SendGraphicsQualSettingChangedEvent(2.0f); }, "SetGraphicsQuality", {{"Quality", "2"}}},
        {[&] { client.SendLanguageSettingChangedEvent("German(de)"); },
         "SetLanguage",
         {{"Language", "German(de)"}}},
        {[&] { client.SendSettingsButtonClickedEvent("Credits"); },
         "ClickSettingsButton",
         {{"Button", "Credits"}}},
        {[&] {
             // Both durations are sent as whole milliseconds, so 5400 ms becomes "5400" and not
             // 5.4.
             client.SendMatchStartEvent(
                 {match, "Standard", std::chrono::milliseconds(5400), std::chrono::milliseconds(1250)});
         },
         "MatchStart",
         {{"MatchId", "m-7"},
          {"Region", "EastUs"},
          {"Authority", "DedicatedServer"},
          {"GameMode", "Standard"},
          {"MatchmakingTime", "5400"},
          {"IntoGameTime", "1250"}}},
        {[&] { client.SendMatchEndEvent(end); },
         "MatchEnd",
         {{"MatchId", "m-7"},
          {"Region", "EastUs"},
          {"Authority", "DedicatedServer"},
          {"GameMode", "Standard"},
          {"MatchLength", "120"},
          {"HomeGoals", "2"},
          {"AwayGoals", "1"},
          {"MatchOutcome", "HomeWin"},
          {"HomeTeamInfo", "fin_common:2:g1,play_rare:5:p3"},
          {"AwayTeamInfo", ""},
          {"IsLocalTeamHome", "true"},
          {"PerformanceData",
           R"({"FrameTime":{"$type":"Orvo.Core.PerformanceMonitor.MetricTrackerBucketData, )"
           R"(Orvo.Core.PerformanceMonitor","BucketSize":5.0,"BucketData":{"$type":)"
           R"("System.Collections.Generic.Dictionary`2[[System.String, mscorlib],)"
           R"([System.Int32, mscorlib]], mscorlib","0":90,"1":3}}})"},
          {"ConnectionType", "Direct"},
          {"ErrorCode", "None"}}},
        {[&] { client.TrySendTotalMatchesPlayedEvent(12); }, "TotalMatchesPlayed", {{"TotalMatches", "12"}}},
        {[&] { client.TrySendTotalMatchesPlayedEvent(0); }, "", {}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Adds the row's index to a failure message, because the assertions below are shared by
        // the whole table.
        SCOPED_TRACE(i);
        // Without this the size check would also count the events of earlier rows.
        manager->events.clear();
        cases[i].send();
        if (cases[i].name.empty()) {
            EXPECT_TRUE(manager->events.empty());
            continue;
        }
        // Has to be an ASSERT: the next lines index the first event, which would not exist if
        // nothing had been sent.
        ASSERT_EQ(manager->events.size(), 1u);
        EXPECT_EQ(manager->events[0].name, cases[i].name);
        // Compares whole maps, so an extra parameter fails the row just as an absent or altered
        // one does.
        EXPECT_EQ(manager->events[0].parameters, cases[i].parameters);
    }
    f.Data().LoginsCount = 2;
    manager->events.clear();
    client.SendUserLoginEvent();
    ASSERT_EQ(manager->events.size(), 1u);
    EXPECT_EQ(manager->events[0].name, "UserLogin");
    EXPECT_EQ(manager->events[0].parameters, (Parameters{{"LoginsCount", "2"}}));
}

TEST_F(AnalyticsClientTest, EventsThatNeedThePlayersDataNameWhatIsMissing) {
    // Turns a throw into its text, so that each expectation is a single comparison. A call that
    // returns normally yields "no error", which matches none of the expected texts.
    auto errorOf = [](const std::function<void()>& send) -> std::string {
        try {
            send();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "no error";
    };
    // Zero logins is an error of its own, distinct from having no user data, which is checked
    // further down with another text.
    f.Data().LoginsCount = 0;
    EXPECT_EQ(errorOf([&] { client.SendUserLoginEvent(); }),
              "UserLogin event called before user could login");
    // The two teams must differ here, because an unchanged team returns without sending and the
    // check on the characters might not show.
    f.Data().CharactersData.clear();
    EXPECT_EQ(errorOf([&] { client.SendTeamEditEvent(0, {"a"}, {"b"}); }),
              "TeamEdit event called with invalid CharactersData");
    // From here the callback returns null. TeamEdit reports this with the same text as an emptied
    // character list.
    hasModel = false;
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { client.SendUserLoginEvent(); }, "UserLogin event called with invalid UserData"},
        {[&] { client.SendSessionStartEvent({}); }, "SessionStart event called with invalid UserData"},
        {[&] { client.SendTeamEditEvent(0, {"a"}, {"b"}); },
         "TeamEdit event called with invalid CharactersData"},
        {[&] { client.SendCurrencySpendEvent({}, "x", "y"); },
         "CurrencySpend event called with invalid UserData"},
    };
    for (const auto& [send, text] : cases) {
        EXPECT_EQ(errorOf(send), text);
    }
    // The list is not cleared anywhere in this test, so this covers all the failed calls above:
    // each threw before anything reached the manager.
    EXPECT_TRUE(manager->events.empty());
}

TEST_F(AnalyticsClientTest, EveryPauseAndResumeEndsASessionUntilDisposed) {
    pauses->OnNext(true);
    pauses->OnNext(false);
    // One pause and one resume make two events, so both edges count, not only the pause.
    ASSERT_EQ(manager->events.size(), 2u);
    EXPECT_EQ(manager->events[0].name, "SessionEnd");
    // Disposing ends both paths, the pause subscription and direct calls: the count stays at 2
    // after one more of each.
    client.Dispose();
    pauses->OnNext(true);
    client.SendSettingsButtonClickedEvent("after");
    EXPECT_EQ(manager->events.size(), 2u);
}

TEST(AnalyticsManager, RoutesEachEventToTheServicesItsTableEntryNames) {
    auto game = std::make_shared<RecordingAnalyticsSink>();
    auto telemetry = std::make_shared<RecordingAnalyticsSink>();
    AnalyticsData table = AnalyticsData::FromConfigs(*MetaFixtureConfigs());
    // Stops the test if the table has another size, before its first entry is indexed.
    ASSERT_EQ(table.Events.size(), 4u);
    EXPECT_EQ(table.Events[0].Key, "UserRegistration");
    EXPECT_EQ(table.Events[0].ServicesToPushEventTo,
              (std::vector<std::string>{"GameAnalytics", "BackEndTelemetry"}));
    const AnalyticsSettings consent{true, true, false, true, false};
    // The map's keys must match the service names in the table's entries, since routing goes by
    // those strings.
    AnalyticsManager manager(table, "analytics-id", consent,
                             {{"GameAnalytics", game}, {"BackEndTelemetry", telemetry}});
    // No event has been sent yet, so the user id and the settings must have reached the sinks
    // during construction.
    EXPECT_EQ(game->UserId(), "analytics-id");
    EXPECT_EQ(telemetry->Settings(), consent);
    struct Case {
        const char* event;
        bool game, telemetry;
    };
    // The rows cover both services, telemetry alone, neither, and an event without a table entry,
    // which goes to the game sink alone.
    for (const Case& c : {Case{"UserLogin", true, true}, Case{"SessionEnd", false, true},
                          Case{"ClickSettingsButton", false, false}, Case{"NotInTheTable", true, false}}) {
        // The sinks keep the events of earlier rows, so each row is judged by the growth in their
        // counts: 1 if the service should hear the event, otherwise 0.
        const std::size_t gameBefore = game->Events().size(), telemetryBefore = telemetry->Events().size();
        manager.SendEvent(c.event, {{"K", "V"}});
        EXPECT_EQ(game->Events().size() - gameBefore, c.game ? 1u : 0u) << c.event;
        EXPECT_EQ(telemetry->Events().size() - telemetryBefore, c.telemetry ? 1u : 0u) << c.event;
    }
    // Game analytics switched off: it is not even started.
    auto off = std::make_shared<RecordingAnalyticsSink>();
    AnalyticsManager quiet(table, "analytics-id", AnalyticsSettings{}, {{"GameAnalytics", off}});
    // The first manager routes UserLogin to GameAnalytics, so the silence here is due to the
    // settings and not to the table.
    quiet.SendEvent("UserLogin", {});
    EXPECT_TRUE(off->Events().empty());
    EXPECT_TRUE(off->UserId().empty());
}

using OnlineAnalyticsTest = OnlineSessionTest;

TEST_F(OnlineAnalyticsTest, TheSessionAsksForConsentOnceAndReportsTheLogin) {
    int asked = 0;
    OnlineSessionOptions options = Options();
    // Counts its calls through a reference, and the same options start both sessions, so the count
    // spans the two.
    options.consentPopup = [&]() -> Task<DataCollectionPopupResults> {
        ++asked;
        co_return DataCollectionPopupResults{false, true, true, false, true};
    };
    session = Start(options);
    EXPECT_EQ(asked, 1);
    // Both services started under the analytics id (not the back-end id) with the player's answers.
    EXPECT_EQ(sink->UserId(), "analytics-test-id");
    EXPECT_NE(sink->UserId(), backEnd->LastBackEndId());
    EXPECT_EQ(sink->Settings(), (AnalyticsSettings{true, true, true, false, true}));
    ASSERT_FALSE(sink->Events().empty());
    EXPECT_EQ(sink->Events().back().name, "UserRegistration");
    EXPECT_EQ(sink->Events().back().parameters, (Parameters{{"LoginsCount", "1"}}));
    // The table sends the login to the back end's telemetry as well, under its namespace.
    ASSERT_FALSE(backEnd->TelemetryEvents().empty());
    EXPECT_EQ(backEnd->TelemetryEvents().back().first, "custom.orvo");
    EXPECT_EQ(backEnd->TelemetryEvents().back().second.name, "UserRegistration");
    // The answers reach the server, so the next session does not ask again.
    Pump([&] {
        const UserData data = ServerData();
        return data.DataCollectionData && data.DataCollectionData->HasReceivedConsentPopup;
    });
    EXPECT_EQ(ServerData().DataCollectionData->ConsentForAdStorage, true);
    session.handle->Dispose();

    session = Start(options);
    // Still 1: the second session took the settings checked below from the stored answers, without
    // the popup.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(sink->Settings(), (AnalyticsSettings{true, true, true, false, true}));
    // The server has now counted two logins, so the event is no longer a registration.
    EXPECT_EQ(sink->Events().back().name, "UserLogin");
    EXPECT_EQ(sink->Events().back().parameters, (Parameters{{"LoginsCount", "2"}}));
}

}  // namespace
}  // namespace orvo::test
