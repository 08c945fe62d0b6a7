// The match status and the ball's shot record as a client sees them: one host, one client over the
// in-process link.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "fake_shooter.h"
#include "match/ball/rules/gameplay_utils_tackling.h"
#include "match/core/gameplay/pausable_tick_timer.h"
#include "match/core/match/crowd_controller.h"
#include "match/core/match/match_status.h"
#include "match/core/match/soccer_ball.h"
#include "peer_pair.h"

namespace orvo {

/// A footballer the runner can find by its behaviour id.
class SpawnedShooter : public NetworkBehaviour, public matchtest::FakeShooter {
public:
    // Takes no arguments because AddComponent creates the component without any.
    SpawnedShooter() : FakeShooter({0, 0, 0}, {1, 0, 0}) {}
    // Gives the id the runner assigned, so a record made from this shooter can be resolved on
    // either peer. The return type needs its namespace, since inside the class the plain name
    // means this method.
    orvo::NetworkBehaviourID NetworkBehaviourID() const override { return Id(); }
    ORVO_TYPE(SpawnedShooter, NetworkBehaviour);
};
// The body is empty because the class declares no networked fields of its own.
ORVO_REGISTER(SpawnedShooter) {}

/// A user of a fixed side, as the crowd looks its peer's side up.
class SidedUser : public NetworkBehaviour, public IBaseUser {
public:
    // Fixed to Away, so the peer whose player object this is should hear the Away side's
    // reactions.
    TeamSide LocalTeamSide() const override { return TeamSide::Away; }
    // The crowd test needs nothing but the side, so the rest of the interface returns null or
    // false.
    const ITeamManager* TeamManager() const override { return nullptr; }
    const IMatchStatus* MatchStatus() const override { return nullptr; }
    const IMPTeamMatchStats* TeamMatchStats() const override { return nullptr; }
    const IReadOnlyGameMode* GameMode() const override { return nullptr; }
    ICameraShakeController* CameraShakeController() const override { return nullptr; }
    ICrowdController* CrowdController() const override { return nullptr; }
    bool HasRequestedDisconnect() const override { return false; }
    bool IsDisconnectedByServer() const override { return false; }
    void RequestDisconnect() override {}
    ORVO_TYPE(SidedUser, NetworkBehaviour);
};
ORVO_REGISTER(SidedUser) {}

namespace {

const NetworkPrefabRef kStatus = NetworkPrefabRef::FromKey("Test/MatchStatus");
const NetworkPrefabRef kShooter = NetworkPrefabRef::FromKey("Test/SpawnedShooter");
const NetworkPrefabRef kCrowd = NetworkPrefabRef::FromKey("Test/MPCrowdController");
const NetworkPrefabRef kUser = NetworkPrefabRef::FromKey("Test/SidedUser");

/// The pair with the records' templates registered, after the client joined.
struct HostAndClient : matchtest::PeerPair {
    // The base class has already started both runners here. The templates have to be registered
    // before a test's first Spawn, and the three frames let the client join, so its LocalPlayer()
    // can be used right away.
    HostAndClient() : PeerPair("records") {
        Register(kStatus, [](SceneObject& object) {
            object.AddComponent<PausableTickTimer>();
            object.AddComponent<MatchStatus>();
        });
        Register(kCrowd, [](SceneObject& object) { object.AddComponent<MPCrowdController>(); });
        Register(kUser, [](SceneObject& object) { object.AddComponent<SidedUser>(); });
        Register(kShooter, [](SceneObject& object) { object.AddComponent<SpawnedShooter>(); });
        Step(3);
    }
    // A plain function pointer is enough because the fillers capture nothing. The maker keeps its
    // own copy, so it stays usable after this call returns.
    static void Register(const NetworkPrefabRef& prefab, void (*fill)(SceneObject&)) {
        NetworkPrefabTable::Global().Register(prefab, [fill] {
            auto object = NetworkObject::MakeDetached("Record");
            fill(*object);
            return object;
        });
    }
};

/// What one peer's listeners heard, in order.
struct Heard {
    explicit Heard(IMatchStatus& status) {
        // The listeners hold this object's address and are not removed, so a Heard must stay where
        // it was built and outlive the last change that is reported.
        status.AddStateChanged([this](MatchStateName state) { states.push_back(state); });
        status.AddScoreChanged([this](MatchScore score) { scores.push_back(score); });
    }
    std::vector<MatchStateName> states;
    std::vector<MatchScore> scores;
};

TEST(MatchStatus, EveryPeerHearsEachScoredGoalAndPhaseOnceAndNoScoreSetOutright) {
    HostAndClient peers;
    auto* status = peers.host->Spawn(kStatus)->GetBehaviour<MatchStatus>();
    auto* scorer = peers.host->Spawn(kShooter)->GetBehaviour<SpawnedShooter>();
    // The client's copy exists only after the spawn has been replicated, and Seen returns null
    // until then.
    peers.Step(2);
    MatchStatus* seen = peers.Seen(*status);
    ASSERT_NE(seen, nullptr);
    // Both start listening before the first change, so the lists hold everything that each peer
    // reports.
    Heard onHost(*status), onClient(*seen);
    EXPECT_FALSE(status->HasGoalBeenScored());
    EXPECT_FALSE(seen->HasGoalBeenScored());

    status->SetState(MatchStateName::GoalScored);
    status->IncrementScore(TeamSide::Away, scorer);  // the scorer's own goal still counts for Away
    status->IncrementScore(TeamSide::None, scorer);  // no side: the last goal changes, no score does
    status->IncrementScore(TeamSide::Home, scorer);
    peers.Step(3);
    // Home comes first: the Away goal gives {0, 1}, the call without a side reports nothing, and
    // the Home goal gives {1, 1}.
    const std::vector<MatchScore> scored{{0, 1}, {1, 1}};
    EXPECT_EQ(onHost.states, std::vector<MatchStateName>{MatchStateName::GoalScored});
    EXPECT_EQ(onHost.scores, scored);
    EXPECT_EQ(onClient.states, std::vector<MatchStateName>{MatchStateName::GoalScored});
    EXPECT_EQ(onClient.scores, std::vector<MatchScore>{scored.back()});  // both goals land in one frame
    EXPECT_TRUE(seen->HasGoalBeenScored());
    // Each of the three calls replaced the last goal, so what arrives is the data of the final
    // one, for Home.
    EXPECT_EQ(seen->LastGoalScoredData(), (GoalScoredData{scorer->Id(), TeamSide::Home}));

    // Were these two client calls to take effect, its score would read {1, 2} and then {5, 5}. It
    // has to end at the host's {0, 0} instead.
    seen->IncrementScore(TeamSide::Away, scorer);  // a client writes nothing
    seen->SetScore({5, 5});
    status->SetScore({0, 0});
    peers.Step(3);
    EXPECT_EQ(seen->MatchScore(), (MatchScore{0, 0}));
    // Setting the score outright also clears the last goal, and the client learns of that through
    // replication.
    EXPECT_FALSE(seen->HasGoalBeenScored());
    EXPECT_FALSE(status->HasGoalBeenScored());
    // The lists are as long as before the reset: two scores on the host and one on the client. The
    // new score arrives, but it is not announced as a goal.
    EXPECT_EQ(onHost.scores, scored);
    EXPECT_EQ(onClient.scores.size(), 1u);
}

TEST(MatchStatus, AGoalWithoutAScorerStillReachesEveryPeersScoreboard) {
    HostAndClient peers;
    auto* status = peers.host->Spawn(kStatus)->GetBehaviour<MatchStatus>();
    peers.Step(2);
    MatchStatus* seen = peers.Seen(*status);
    ASSERT_NE(seen, nullptr);
    Heard onHost(*status), onClient(*seen);
    status->IncrementScore(TeamSide::Away, nullptr);  // a ball that went in with nobody behind it
    peers.Step(3);
    EXPECT_EQ(onHost.scores, (std::vector<MatchScore>{MatchScore{0, 1}}));
    EXPECT_EQ(onClient.scores, (std::vector<MatchScore>{MatchScore{0, 1}}));
    EXPECT_TRUE(seen->HasGoalBeenScored());
    // An empty scorer id does not mean that there was no goal, so code that wants to know must ask
    // HasGoalBeenScored.
    EXPECT_TRUE(seen->LastGoalScoredData().ScoringPlayer.IsNone());
}

TEST(MatchStatus, TheClockReadsZeroUntilStartedAndTheServerTextNamesBuildAndRegion) {
    struct Case {
        const char* build;
        const char* region;
        const char* text;
    };
    // A null stands for an unset variable and brings in the fallback words. In the last case the
    // build tag alone is 32 characters long and the text ends there, so the region is dropped.
    const Case cases[] = {{nullptr, nullptr, "n/a @NoRegion"},
                          {"b-1207", "eu-west", "b-1207 @eu-west"},
                          {"a-very-long-build-tag-0123456789", "eu", "a-very-long-build-tag-0123456789"}};
    for (const Case& c : cases) {
        // Environment variables belong to the whole process, so each case sets or clears both.
        // Otherwise the values of the case before would remain.
        for (auto [name, value] : {std::pair{"BUILD_TAG", c.build}, std::pair{"PF_REGION", c.region}}) {
            if (value != nullptr)
                ::setenv(name, value, 1);
            else
                ::unsetenv(name);
        }
        HostAndClient peers;
        auto* status = peers.host->Spawn(kStatus)->GetBehaviour<MatchStatus>();
        peers.Step(2);
        // Before Initialize there is no match length to count from, and the clock reads zero
        // rather than failing.
        EXPECT_EQ(status->RemainingMatchTime(), 0.0f);
        status->Initialize(90);
        EXPECT_NEAR(status->ElapsedMatchTime(), 0.0f, 1e-3f) << "paused until the kick-off";
        peers.Step(3);
        MatchStatus* seen = peers.Seen(*status);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->GameServerInfo(), c.text);
        // Three frames have passed since Initialize. A running clock would have lost 3/60 = 0.05
        // seconds, far more than the tolerance of 0.001.
        EXPECT_NEAR(seen->RemainingMatchTime(), 90.0f, 1e-3f);
    }
    ::unsetenv("BUILD_TAG");
    ::unsetenv("PF_REGION");
}

TEST(MPCrowdController, AClientHearsItsOwnSidesLatestReactionOncePerTick) {
    HostAndClient peers;
    auto* crowd = peers.host->Spawn(kCrowd)->GetBehaviour<MPCrowdController>();
    NetworkObject* user =
        peers.host->Spawn(kUser, glm::vec3(0), glm::quat(1, 0, 0, 0), peers.client->LocalPlayer());
    // Makes the user the client's player object, which is how the client's crowd controller gets
    // to its side, Away.
    peers.host->SetPlayerObject(peers.client->LocalPlayer(), user);
    peers.Step(2);
    MPCrowdController* seen = peers.Seen(*crowd);
    ASSERT_NE(seen, nullptr);
    std::vector<CrowdReactionTrigger> heard;
    int listener =
        seen->AddReactionTriggerRequested([&](CrowdReactionTrigger trigger) { heard.push_back(trigger); });

    matchtest::FakePlayer home(TeamSide::Home, 0), away(TeamSide::Away, 0);
    matchtest::FakeShooter homeShooter({0, 0, 0}, {1, 0, 0});
    // Goes to both sides, so it is the first reaction the client hears.
    crowd->OnMatchEnter();
    peers.Step(2);
    crowd->OnShotTaken(home);  // the home side's reaction: not the client's
    // Stepping between the calls puts them in different ticks. Without it a later reaction for the
    // same side would replace an earlier one before the client saw it.
    peers.Step(2);
    crowd->OnShotTaken(away);
    // The argument is the player whose shot was blocked, so that player's own side gets
    // OpponentBlockedShot.
    crowd->OnBlockedShot(away);  // the same tick: the later reaction replaces the earlier
    peers.Step(2);
    TacklePerformedData tackle{&home, &homeShooter, TackleType::Slide, TackleInteraction::FriendlyOffBall,
                               true,  true};
    crowd->OnTacklePerformed(tackle);  // between team-mates: no reaction
    // The interaction value stays as it was, so what sets the later, successful tackle apart from
    // the first one is the tackler's side.
    tackle.Tackler = &away;
    tackle.IsSuccess = false;
    crowd->OnTacklePerformed(tackle);  // missed: no reaction
    peers.Step(2);
    tackle.IsSuccess = true;
    crowd->OnTacklePerformed(tackle);
    // Requested in the same tick as the tackle above, so if it reached a side it would replace
    // that side's tackle reaction and the checks below would fail.
    crowd->RequestTriggerAudio(TeamSide::None, CrowdReactionTrigger::MatchExit);  // no side: nothing
    peers.Step(2);
    EXPECT_EQ(heard, (std::vector<CrowdReactionTrigger>{
                         CrowdReactionTrigger::MatchEnter, CrowdReactionTrigger::OpponentBlockedShot,
                         CrowdReactionTrigger::FriendlyPerformedSuccessfulTackle}));
    // One tackle writes a record for each side: friendly for the tackler's, opponent for the
    // other.
    EXPECT_EQ(crowd->TeamRecord(TeamSide::Home).Trigger,
              CrowdReactionTrigger::OpponentPerformedSuccessfulTackle);
    seen->RemoveReactionTriggerRequested(listener);
    crowd->OnMatchExit();
    peers.Step(2);
    // The exit reaction would have been the fourth entry, so a count of three shows that the
    // removed listener is no longer called.
    EXPECT_EQ(heard.size(), 3u);
    // A record belongs to one side, so asking for both at once is a programming error and throws.
    EXPECT_THROW((void)crowd->TeamRecord(TeamSide::Both), std::logic_error);
}

TEST(BallRecords, AShotRoundTripsThroughItsReplicatedRecord) {
    HostAndClient peers;
    auto* shooter = peers.host->Spawn(kShooter)->GetBehaviour<SpawnedShooter>();
    peers.Step(2);
    ShotData shot;
    shot.Player = shooter;
    // The fields get distinctive values, so one that is lost on the way would not match when
    // compared below.
    shot.shotDestination = {14, 0.5f, -1};
    shot.ShotQuality = ShotTimingQuality::Awesome;
    shot.Damage = 80;
    shot.Description = "curler";
    shot.UseDefaultShotFX = false;
    shot.PlayerForward = {0, 0, 1};
    shot.NormalizedCharge = 0.7f;

    const MPShotData record(shot);
    // The record keeps the shooter's id rather than a pointer, since each peer has its own object
    // for the same footballer.
    EXPECT_EQ(record.Player, shooter->Id());
    const IReadOnlySoccerPlayer* onClient = record.GetPlayer(peers.client.get());
    ASSERT_NE(onClient, nullptr);
    // The ids are compared, not the pointers, because this is the client's copy of the shooter.
    EXPECT_EQ(onClient->NetworkBehaviourID(), shooter->Id());
    ShotData back = record.ToShotData(peers.host.get());
    // Resolved through the host's runner, the id leads back to the very object the shot was made
    // from. The cast gives both sides the same pointer type.
    EXPECT_EQ(back.Player, static_cast<const IReadOnlySoccerPlayer*>(shooter));
    EXPECT_EQ(back.shotDestination, shot.shotDestination);
    EXPECT_EQ(back.ShotQuality, shot.ShotQuality);
    EXPECT_EQ(back.Damage, shot.Damage);
    EXPECT_EQ(back.PlayerForward, shot.PlayerForward);
    EXPECT_EQ(back.NormalizedCharge, shot.NormalizedCharge);
    EXPECT_EQ(back.Description, "");  // neither rides in the record
    EXPECT_TRUE(back.UseDefaultShotFX);

    shot.Player = nullptr;
    const MPShotData unowned(shot);
    EXPECT_TRUE(unowned.Player.IsNone());
    // With no shooter there is nothing to look up, so the conversion must give a null player with
    // a runner and without one.
    for (const NetworkRunner* runner :
         {static_cast<const NetworkRunner*>(peers.host.get()), static_cast<const NetworkRunner*>(nullptr)})
        EXPECT_EQ(unowned.ToShotData(runner).Player, nullptr);
    // This record does name a shooter, but without a runner the id cannot be resolved, and the
    // answer is null.
    EXPECT_EQ(record.GetPlayer(nullptr), nullptr);
}

TEST(BallRecords, APassRecordKeepsItsTimesAndWhetherItFliesHigh) {
    // The record stores one flag instead of the pass type: Charged and Lob both count as high,
    // Normal does not.
    const std::pair<PassType, bool> cases[] = {
        {PassType::Normal, false}, {PassType::Charged, true}, {PassType::Lob, true}};
    for (const auto& [type, lobbed] : cases) {
        PassData pass;
        // 125.25 and 0.75 have exact binary values, so the checks below can compare for equality
        // without a tolerance.
        pass.PassStartedTimeStamp = 125.25;
        pass.TotalPassTime = 0.75f;
        pass.PassType = type;
        const MPPassData record(pass);
        EXPECT_TRUE(record.IsCreated);
        EXPECT_EQ(record.PassStartedTimestamp, 125.25f);
        EXPECT_EQ(record.TotalPassTime, 0.75f);
        EXPECT_EQ(record.LobbedPass, lobbed) << static_cast<int>(type);
    }
    EXPECT_FALSE(MPPassData{}.IsCreated);  // the all-zero record: no pass
}

}  // namespace
}  // namespace orvo
