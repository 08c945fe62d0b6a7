// The HUD's clock, scoreboard, goal announcement, latency bands and the escaped player name.
#include "engine/text/rich_text.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "match/client/client_event_manager.h"
#include "match/core/bridge/gameplay_data.h"
#include "match/core/shared/match_records.h"
#include "match/presentation/hud/ui_gameplay.h"
#include "match/presentation/scene_fixture.h"

namespace orvo::presentationtest {
namespace {

// A match status whose answers are plain fields, so a test sets the state, time and score directly
// instead of running a match.
class FakeStatus : public IMatchStatus {
public:
    MatchStateName state = MatchStateName::None;
    // The elapsed time is derived as length minus remaining: 120 - 120 = 0 at the start, and 70
    // once remaining is set to 50.
    float length = 120, remaining = 120;
    orvo::MatchScore score;
    GoalScoredData goal;
    std::map<int, ScoreChangedDelegate> listeners;

    orvo::MatchScore MatchScore() const override { return score; }
    float MatchLength() const override { return length; }
    float RemainingMatchTime() const override { return remaining; }
    float ElapsedMatchTime() const override { return length - remaining; }
    MatchStateName MatchState() const override { return state; }
    const GoalScoredData& LastGoalScoredData() const override { return goal; }
    GoalCelebrationGameData FindGoalCelebrationDataFromLastScoringPlayer(const GameplayData&) const override {
        return {};
    }
    bool HasGoalBeenScored() const override { return false; }
    int AddScoreChanged(ScoreChangedDelegate l) override {
        // The id is fixed at 1, so a test can call listeners[1] to announce a score. A second
        // subscriber would replace the first, and the entry holds a callable function only after
        // the HUD has subscribed.
        listeners[1] = std::move(l);
        return 1;
    }
    void RemoveScoreChanged(int id) override { listeners.erase(id); }
    // The callback is dropped, so changing the state field notifies nobody; the id differs from
    // the score listener's 1.
    int AddStateChanged(StateChangedDelegate) override { return 2; }
    void RemoveStateChanged(int) override {}
};

// Builds the HUD's objects by hand and wires the panels' references as a loaded scene would, then
// fills in the match data. Nothing is shown from that data until a test calls Initialize or drives
// a panel itself.
class HudTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        SceneObject& root = Object("HUD");
        hud = &root.AddComponent<UIGameplay>();
        SceneObject& infoObject = Object("Info", &root);
        info = &infoObject.AddComponent<UIMatchInfoPanel>();
        time = &Add<Label>("Time", &infoObject);
        runsOut = &Add<Label>("RunsOut", &infoObject);
        // A colour of its own, because the clock test recognises the runs-out look by comparing
        // the clock's colour with this label's.
        runsOut->color = Color(1, 0.2f, 0.2f);
        runsOut->GetSceneObject().SetActive(false);  // as authored: shown only in the final rush
        info->_textTime = time;
        info->_textTimeRunsOut = runsOut;
        info->_homeTeamScoreLocalizeStringEvent = &Score("HomeScore", infoObject);
        info->_awayTeamScoreLocalizeStringEvent = &Score("AwayScore", infoObject);
        SceneObject& details = Object("PlayerDetails", &infoObject);
        info->_playerDetails = &details.AddComponent<UIGameplayPlayerDetails>();
        info->_playerDetails->_nameLocStringEvent = &Score("Name", details);
        SceneObject& opponent = Object("OpponentDetails", &infoObject);
        info->_opponentDetails = &opponent.AddComponent<UIGameplayPlayerDetails>();
        info->_opponentDetails->_nameLocStringEvent = &Score("Name", opponent);
        hud->_uiMatchInfoPanel = info;

        SceneObject& announcementObject = Object("Announcement", &root);
        announcement = &announcementObject.AddComponent<UIGoalAnnouncement>();
        container = &Object("Container", &announcementObject);
        announcement->_goalAnnouncementContainer = container;
        announcement->_playerScoredObject = &Object("PlayerScored", container);
        announcement->_opponentScoredObject = &Object("OpponentScored", container);
        announcement->_playerScoreLocalizeStringEvent = &Score("PlayerScore", *container);
        announcement->_opponentScoreLocalizeStringEvent = &Score("OpponentScore", *container);
        hud->_uiGoalAnnouncementPanel = announcement;

        SceneObject& qualityObject = Object("Quality", &root);
        quality = &qualityObject.AddComponent<UIMatchQualityPanel>();
        quality->_pingIconMedium = &Add<UIMatchQualityIcon>("Medium", &qualityObject);
        quality->_pingIconPoor = &Add<UIMatchQualityIcon>("Poor", &qualityObject);
        quality->_connectionTypeIconPoor = &Add<UIMatchQualityIcon>("Relayed", &qualityObject);
        hud->_matchQualityPanel = quality;

        data.homeTeam.PlayerProfile.UserID = "home-user";
        // The local user's id matches the home team's, so Home Hero belongs in the player's
        // details and the away name in the opponent's.
        data.homeTeam.PlayerProfile.Name = "Home Hero";
        // A name containing markup, to show whether the panel escapes it.
        data.awayTeam.PlayerProfile.Name = "<color=#FF0000>Evil</color> twin";
        data.LocalUserId = "home-user";
    }
    // Puts a Label and a LocalizedLabel on one object; TextOf goes back from the second to the
    // first to read the text that is really displayed.
    LocalizedLabel& Score(const char* name, SceneObject& parent) {
        SceneObject& object = Object(name, &parent);
        object.AddComponent<Label>();
        return object.AddComponent<LocalizedLabel>();
    }
    std::string TextOf(const Ref<LocalizedLabel>& label) { return label->GetSceneObject().GetComponent<Label>()->Text(); }

    UIGameplay* hud = nullptr;
    UIMatchInfoPanel* info = nullptr;
    Label *time = nullptr, *runsOut = nullptr;
    UIGoalAnnouncement* announcement = nullptr;
    SceneObject* container = nullptr;
    UIMatchQualityPanel* quality = nullptr;
    GameplayData data;
    FakeStatus status;
};

TEST_F(HudTest, TheClockShowsTheLengthBeforeKickOffAndTurnsToTheRunsOutLook) {
    struct Case {
        MatchStateName state;
        float remaining;
        const char* text;
        bool runsOutColour, finalRush;
    };
    // Taken before the first update, as the clock's colour changes during the cases.
    Color normal = time->color;
    // Set-up shows the full length of 120 although 50 remain, and Results shows 0 although 55
    // remain. While running, 95.5 is rounded to 96. Both 10.4 and 10.0 read as 10, yet only 10.0
    // starts the final rush, so that limit is tested on the unrounded time. The colour has already
    // turned at 30.
    for (Case c : {Case{MatchStateName::MatchSetup, 50, "<mspace=0.65em>120", false, false},
                   Case{MatchStateName::Running, 95.5f, "<mspace=0.65em>96", false, false},
                   Case{MatchStateName::Running, 30, "<mspace=0.65em>30", true, false},
                   Case{MatchStateName::Running, 10.4f, "<mspace=0.65em>10", true, false},
                   Case{MatchStateName::GoalScored, 10.0f, "<mspace=0.65em>10", true, true},
                   Case{MatchStateName::Results, 55, "<mspace=0.65em>0", true, true}}) {
        SCOPED_TRACE(c.text);
        status.state = c.state;
        status.remaining = c.remaining;
        info->SetUITextTime(UIGameplay::ClockSeconds(status));
        EXPECT_EQ(time->Text(), c.text);
        // The opening mspace tag is 15 characters long, so substr(15) leaves just the digits, such
        // as "120".
        EXPECT_EQ(StripRichText(time->Text()), std::string(c.text).substr(15));
        EXPECT_EQ(time->color == runsOut->color, c.runsOutColour);
        EXPECT_EQ(runsOut->GetSceneObject().IsActiveSelf(), c.finalRush);
        if (!c.runsOutColour)
            EXPECT_EQ(time->color, normal);
    }
}

TEST_F(HudTest, InitializeShowsBothPlayersTheScoreAndHidesQualityInSinglePlayer) {
    status.score.HomeScore = 2;
    status.score.AwayScore = 1;
    // The score is set beforehand because Initialize must show it without waiting for a change.
    hud->Initialize(status, data, nullptr, nullptr, nullptr);
    EXPECT_EQ(TextOf(info->_homeTeamScoreLocalizeStringEvent), "2");
    EXPECT_EQ(TextOf(info->_awayTeamScoreLocalizeStringEvent), "1");
    EXPECT_FALSE(quality->GetSceneObject().IsActiveSelf());  // a single-player match has no match quality

    // The opponent's name is its own text: shown as written, never as markup.
    std::string shown = TextOf(info->_opponentDetails->_nameLocStringEvent);
    // Stripping removes markup but must give back the whole name with its tags. Had the name gone
    // in unescaped, only "Evil twin" would be left.
    EXPECT_EQ(StripRichText(shown), data.awayTeam.PlayerProfile.Name);
    // One run means one style throughout; a working colour tag would split the text into a red
    // "Evil" and a plain " twin".
    EXPECT_EQ(ParseRichText(shown, Color::White()).size(), 1u);
    EXPECT_EQ(StripRichText(TextOf(info->_playerDetails->_nameLocStringEvent)), "Home Hero");

    // Announces 3-1 the way a match status would, through the listener Initialize registered; the
    // status's own score still says 2-1, so the new number comes from the argument.
    status.listeners[1]({3, 1});
    EXPECT_EQ(TextOf(info->_homeTeamScoreLocalizeStringEvent), "3");
}

TEST_F(HudTest, AtTheFinalWhistleTheScoreboardStaysWithTheFinalScore) {
    hud->Initialize(status, data, nullptr, nullptr, nullptr);
    // Only the listener is told of 0-1, so the board must still hold this score when the match
    // completes.
    status.listeners[1]({0, 1});
    info->SetVisible(false);  // hidden by a goal's announcement just before the end
    hud->OnMatchComplete();
    EXPECT_TRUE(info->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(TextOf(info->_homeTeamScoreLocalizeStringEvent), "0");
    EXPECT_EQ(TextOf(info->_awayTeamScoreLocalizeStringEvent), "1");
}

TEST_F(HudTest, TheAnnouncementShowsOnlyTheScoringSidesBoard) {
    struct Case {
        bool player, opponent;
    };
    // The boards are checked only while one of them is wanted; with neither, it is enough that
    // their common container is off.
    for (Case c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        announcement->SetUIBoxBoardsVisible(c.player, c.opponent);
        EXPECT_EQ(container->IsActiveSelf(), c.player || c.opponent);
        if (c.player || c.opponent) {
            EXPECT_EQ(announcement->_playerScoredObject->IsActiveSelf(), c.player);
            EXPECT_EQ(announcement->_opponentScoredObject->IsActiveSelf(), c.opponent);
        }
    }
    announcement->SetUITextScores(MatchScore{1, 0});
    EXPECT_EQ(TextOf(announcement->_playerScoreLocalizeStringEvent), "1");
    // The overload taking two texts can blank the boards, which the check confirms by replacing
    // the "1" just shown.
    announcement->SetUITextScores(std::string(), std::string());
    EXPECT_EQ(TextOf(announcement->_playerScoreLocalizeStringEvent), "");
}

TEST_F(HudTest, LatencyBandsAndConnectionKind) {
    MatchQualityRelay relay;
    // The bands begin at 0.08 and 0.16, and a latency exactly on a limit belongs to the worse
    // band: 0.08 is already Medium and 0.16 already Poor.
    quality->UpdateUIStartMatch(&relay, 0.08f, 0.16f, 0.5f);
    auto shown = [](const Ref<UIMatchQualityIcon>& icon) { return icon->GetSceneObject().IsActiveSelf(); };
    struct Case {
        float latency;
        UIMatchQualityPanel::PingStatus status;
        bool medium, poor;
    };
    // The order of the cases matters, since icons are switched only when the status changes. The
    // first 0.05 finds the status already Good and leaves both icons on as created; the last 0.02
    // comes after Poor, so the return to Good turns both off.
    for (Case c : {Case{0.05f, UIMatchQualityPanel::PingStatus::Good, true, true},  // Good from the start: untouched
                   Case{0.08f, UIMatchQualityPanel::PingStatus::Medium, true, false},
                   Case{0.16f, UIMatchQualityPanel::PingStatus::Poor, false, true},
                   Case{0.02f, UIMatchQualityPanel::PingStatus::Good, false, false}}) {
        SCOPED_TRACE(c.latency);
        relay.SendCurrentLatencyUpdate(c.latency);
        EXPECT_EQ(quality->Ping(), c.status);
        EXPECT_EQ(shown(quality->_pingIconMedium), c.medium);
        EXPECT_EQ(shown(quality->_pingIconPoor), c.poor);
    }
    // A relayed connection counts as poor whatever the latency; going back to a direct one must
    // hide its icon again.
    relay.SendCurrentConnectionType(ConnectionType::Relayed);
    EXPECT_EQ(quality->Connection(), UIMatchQualityPanel::ConnectionTypeStatus::Poor);
    relay.SendCurrentConnectionType(ConnectionType::Direct);
    EXPECT_FALSE(shown(quality->_connectionTypeIconPoor));
}

}  // namespace
}  // namespace orvo::presentationtest
