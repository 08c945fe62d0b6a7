// A headless practice match between two computer sides over the fixture's plain footballers: each side has
// the computer opponent's controller, its goalkeeper controller and a teammate controller with a graph per
// footballer, exactly as the team controller wires them; a small kinematic stand-in for the host moves the
// footballers by their input and resolves passes, shots, tackles, saves, goals and kick-offs. It measures
// what the AI does, not how the real footballers play: the host's own match replaces it once team control
// and the footballers run headless.
#pragma once
#include <cstdio>
#include <string>

#include "engine/content/content.h"
#include "match/ai/heatmap/heat_point.h"
#include "match/ai/opponent/abilities_helper.h"
#include "match/ai/opponent/ai_goalkeeper_controller.h"
#include "match/ai/opponent/ai_user_controller.h"
#include "teammate_fixture.h"

namespace orvo::ai::testing {

// Plays a whole match in fixed ticks and counts what the two sides do. The constructor wires both
// sides and takes the first kick-off; Run then repeats Tick, which lets graphs and controllers
// decide, gathers both sides' input, applies it to footballers and keepers, moves a loose ball and
// samples positions. Apply and ApplyKeeper turn input into motion and kicks, while MoveBall
// settles goals, catches and pick-ups and goes back to KickOff after a goal. The order inside Tick
// matters, because later steps read the ball, chaser and positions left by earlier ones.
struct PracticeCounts {
    int kickOffs = 0;
    int passes = 0;
    int tackles = 0;
    int successfulTackles = 0;
    int shots = 0;
    int saves = 0;
    int goals[2] = {0, 0};
    // Sample adds one per attacker per tick, not per possession, so a long spell can add 120 a
    // second to the pair.
    long aheadSamples = 0;   // attackers of the side in possession ahead of the ball
    long behindSamples = 0;  // and behind it
    int strayChases = 0;     // loose balls the chosen chaser reached first
    // Executed actions by side, 0 for home. Apply counts an action before it checks possession, so
    // a pass ordered by a footballer who has just lost the ball is included; keepers' releases are
    // not.
    int actions[2] = {0, 0};
};

class PracticeMatch : public TeammateFixture {
public:
    static constexpr float kTick = 1.0f / 60.0f;
    static constexpr float kRunSpeed = 6.0f;
    static constexpr float kPassSpeed = 16.0f;
    static constexpr float kShotSpeed = 22.0f;
    // Wider than one tick of ball travel (16 / 60 = 0.27 m for a pass, 22 / 60 = 0.37 m for a
    // shot), so a ball heading straight at a footballer cannot skip over him between ticks.
    static constexpr float kPickUpRadius = 0.8f;

    explicit PracticeMatch(float difficulty, std::uint32_t seed = 7) : TeammateFixture(true) {
        random.SetSeed(seed);
        loop->SetFixedDelta(kTick);
        auto hard = MakeTestSettings();
        hard->_shootTryChance = 0.9f;
        hard->_passTryChance = 0.9f;
        settings->_shootTryChance = 0.3f;
        settings->_passTryChance = 0.5f;
        difficulty_.push_back(std::make_unique<AIUserDifficulty>());
        difficulty_.push_back(std::make_unique<AIUserDifficulty>());
        // Both sides get the same two points: a shoot chance of 0.3 and a pass chance of 0.5 at
        // difficulty 0, and 0.9 for both at difficulty 1.
        for (auto& d : difficulty_) {
            d->_difficultyPoints = {{0, settings}, {1, hard}};
        }
        // The order is a contract: AssignGraphsAndChaser hands out graphs_[i % 3], so footballers
        // 0 and 3 attack, 1 defends and 2 plays midfield, and Sample and Trace rely on 0 and 3
        // being the attackers.
        graphs_[0] = Content::Main().LoadSettings<BehaviourGraph>("Behaviour/AttackerBehaviour");
        graphs_[1] = Content::Main().LoadSettings<BehaviourGraph>("Behaviour/DefenderBehaviour");
        graphs_[2] = Content::Main().LoadSettings<BehaviourGraph>("Behaviour/MidfielderBehaviour");
        for (int s = 0; s < 2; ++s) {
            FakeTeamController& team = s == 0 ? homeController : awayController;
            computers_[s] = std::make_unique<AIUserSoccerPlayerController>(*difficulty_[s]);
            computers_[s]->Initialize(team, context, AITeamData{difficulty});
            keepers_[s].Initialize(team, context);
            // Subscribed before the first KickOff, which selects the taker. The callback captures
            // this, so the match must stay where it was constructed.
            switches_.push_back(team.ControlledPlayerChanged.Subscribe([this, s](const IReadOnlyBasePlayer* player) {
                for (int i = 0; i < 4; ++i) {
                    // True for everyone but the newly controlled footballer; a null player matches
                    // nobody, so all four go to the AI.
                    MateOf(s, i).SetAIState(player != Team(s).players[i]);
                }
            }));
        }
        for (int i = 0; i < 8; ++i) {
            FakeFootballer& f = *footballers[i];
            points_.push_back(&heat.AddTemplatePoint(kFootballerHeatPointTemplate, f.position, f.selfLayer));
            targetPoints_.push_back(
                &heat.AddTemplatePoint(kTargetHeatPointTemplate, targets[i]->Position(), mates[i]->TargetHeatmapLayer()));
        }
        KickOff(TeamSide::Home);
    }

    FakeTeam& Team(int s) { return s == 0 ? home : away; }
    // Mates lie home first, then away, four each: side 1, footballer 2 is mates[6]. The
    // footballers, targets and heat points share this order.
    TeamMateSoccerPlayerAIController& MateOf(int s, int i) { return *mates[s * 4 + i]; }
    const PracticeCounts& Counts() const { return counts_; }
    double SimulatedSeconds() const { return elapsed_; }
    AIUserSoccerPlayerController& Computer(int s) { return *computers_[s]; }

    /// Runs `seconds` of match time, one frame and one input poll per tick.
    void Run(double seconds) {
        // The end is measured from elapsed_, so successive calls continue the same match. Run(60)
        // makes 3600 ticks; zero or negative seconds make none.
        for (double end = elapsed_ + seconds; elapsed_ < end; elapsed_ += kTick) {
            Tick();
        }
    }

    /// One line per call: the ball, then each attacker's position and target (for looking into a run).
    std::string Trace() {
        std::string line = "ball " + Fmt(ball.Position()) + (ball.owner ? " held by " + std::to_string(ball.owner->PlayerIndex()) + (ball.owner->TeamSide() == TeamSide::Home ? "H" : "A") : " free");
        for (int s = 0; s < 2; ++s) {
            for (int i : {0, 3}) {
                line += " | " + std::to_string(i) + (s == 0 ? "H " : "A ") + Fmt(Team(s).players[i]->position) + " -> " + Fmt(MateOf(s, i).TargetPosition());
            }
        }
        return line;
    }
    static std::string Fmt(glm::vec3 v) {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f)", v.x, v.z);
        return buffer;
    }

    /// Distance each footballer has covered so far.
    float Covered(int index) const { return covered_[index]; }

private:
    void KickOff(TeamSide side) {
        for (int s = 0; s < 2; ++s) {
            for (int i = 0; i < 4; ++i) {
                // Both sides use the same pattern with x mirrored. Home stands at (-3, -2), (-7,
                // 4), (-7, -6) and (-11, 8) for i = 0 to 3, before the taker is moved to the
                // centre.
                Team(s).players[i]->position = glm::vec3((s == 0 ? -1.0f : 1.0f) * (3.0f + 4.0f * (i % 2) + 4.0f * (i / 2)),
                                                         0, (i % 2 == 0 ? -1.0f : 1.0f) * (2.0f + 2.0f * i));
                Team(s).players[i]->state = ActionStateKey::Move;
            }
        }
        int s = side == TeamSide::Home ? 0 : 1;
        FakeFootballer& taker = *Team(s).players[0];
        taker.position = glm::vec3(s == 0 ? -0.5f : 0.5f, 0, 0);
        (s == 0 ? homeController : awayController).TrySetControlledPlayer(&taker);
        openPlay = false;
        status.state = MatchStateName::Kickoff;
        // A goal event switches the teammates' graph agents off and this event switches them on
        // again, so it has to follow the goal event that MoveBall raises.
        events.WaitForKickOffEvent.Invoke(side);
        GiveBall(&taker);
        events.ReadyForKickOffEvent.Invoke(side);
        kickOffSide_ = side;
        ++counts_.kickOffs;
    }

    void Tick() {
        loop->RunFrame();  // the clock advances a tick and the agents run their graphs
        // Takes in the point positions written at the end of the previous tick, before the
        // controllers below make their decisions.
        heat.map.UpdateHeatmap();
        for (int s = 0; s < 2; ++s) {
            computers_[s]->Update();
            keepers_[s].Update();
            computers_[s]->LateUpdate();
            keepers_[s].LateUpdate();
            // Runs after the controllers' updates, so a change of controlled footballer made there
            // is reflected in this tick's graphs and chaser.
            AssignGraphsAndChaser(s);
        }
        // Both sides' input is complete before any of it is applied, so the away side does not
        // decide on positions the home side has already changed in this tick.
        TeamInputData input[2];
        for (int s = 0; s < 2; ++s) {
            for (int i = 0; i < 4; ++i) {
                // The controlled footballer's slot is left for the computer's controller, which
                // fills in the team input after the teammates.
                if (Team(s).players[i] != Team(s).controlled) {
                    MateOf(s, i).Think();
                    MateOf(s, i).GetSoccerPlayerInputData(*input[s].Slot(i));
                }
            }
            computers_[s]->PopulateTeamInputData(input[s]);
            keepers_[s].PopulateTeamInputData(input[s]);
        }
        for (int s = 0; s < 2; ++s) {
            for (int i = 0; i < 4; ++i) {
                Apply(*Team(s).players[i], *input[s].Slot(i));
            }
            ApplyKeeper(s == 0 ? homeKeeper : awayKeeper, input[s].GoalkeeperInputData);
        }
        MoveBall();
        Sample();
        for (int s = 0; s < 2; ++s) {
            // A loose ball the chosen chaser reaches, whoever then picks it up.
            if (chaser_[s] != nullptr && ball.owner == nullptr &&
                glm::distance(chaser_[s]->Position(), ball.position) < kPickUpRadius) {
                // Reached only while the ball is still loose after MoveBall, for example when the
                // chaser is stunned or the kick is less than 0.15 s old. A pick-up by the chaser
                // is counted in MoveBall instead.
                ++counts_.strayChases;
                chaser_[s] = nullptr;
            }
        }
        for (int i = 0; i < 8; ++i) {
            points_[i]->GetTransform().SetPosition(footballers[i]->position);
            targetPoints_[i]->GetTransform().SetPosition(targets[i]->Position());
        }
    }

    void AssignGraphsAndChaser(int s) {
        FakeTeam& team = Team(s);
        const IReadOnlyBasePlayer* nearest = nullptr;
        float best = 1e9f;
        // A pass with a receiver is not stray. MoveBall clears passTarget once the ball slows
        // below 1 m/s, which opens a missed pass to the chase.
        bool chase = ball.owner == nullptr && ball.passTarget == nullptr && AbilitiesHelper::CanChaseStrayBall(ball.state);
        for (int i = 0; i < 4; ++i) {
            FakeFootballer* p = team.players[i];
            bool controlled = p == team.controlled;
            MateOf(s, i).SetBehaviorTreeGraph(graphs_[i % 3]);
            // Repeated every tick without cost to the change count: setting the same graph, or
            // enabling an agent already on, is not a change.
            MateOf(s, i).EnableBehaviorTree(!controlled);
            // The controlled footballer cannot be the chaser, since his moves come from the
            // computer. The strict comparison gives a tie to the lower index.
            if (!controlled && DistSq(p->position, ball.position) < best) {
                best = DistSq(p->position, ball.position);
                nearest = p;
            }
        }
        for (int i = 0; i < 4; ++i) {
            // Sent to all four every tick, so the previous chaser loses the flag as soon as
            // another is nearest or the chase ends.
            MateOf(s, i).SetIsClosestToStrayBall(chase && team.players[i] == nearest);
        }
        chaser_[s] = chase ? nearest : nullptr;
    }

    // Returns null when no footballer has the id; the callers then aim along the raw input
    // instead.
    FakeFootballer* ById(NetworkBehaviourID id) {
        for (auto& p : footballers) {
            if (p->id == id) {
                return p.get();
            }
        }
        return nullptr;
    }

    void Apply(FakeFootballer& p, const PlayerInputData& in) {
        // A stunned footballer's input is dropped whole, including on the tick that returns him to
        // Move. The 0.8 s from a lost tackle lasts about 48 ticks, during which MoveBall also
        // passes him over for pick-ups.
        if (p.stunnedFor > 0) {
            p.stunnedFor -= kTick;
            p.state = p.stunnedFor > 0 ? ActionStateKey::Stunned : ActionStateKey::Move;
            return;
        }
        glm::vec2 dir = in.MovementDirection;
        float length = glm::length(dir);
        // Guards the division below. Direction and magnitude are separate: full magnitude gives 6
        // / 60 = 0.1 m a tick, or 0.08 m with the ball, however long the direction vector is.
        if (length > 1e-5f) {
            float speed = p.possession ? kRunSpeed * 0.8f : kRunSpeed;  // slower with the ball at his feet
            glm::vec3 step = glm::vec3(dir.x / length, 0, dir.y / length) * std::clamp(in.MovementMagnitude, 0.0f, 1.0f) *
                             speed * kTick;
            p.position = field.GetPositionWithinPlayerBoundaries(p.position + step);
            // Adds the step as ordered, even where the boundary held him back.
            covered_[p.index + (p.side == TeamSide::Away ? 4 : 0)] += glm::length(step);
            // A zero magnitude gives a zero step, which cannot be normalized, so he keeps his last
            // facing.
            if (glm::length(step) > 0) {
                p.forward = glm::normalize(step);
            }
        }
        // Set before the early return, so the flag also drops on ticks where the tackle input has
        // ended.
        p.chargingTackle = in.ActionName == InputActionName::Tackle && in.ActionState != InputActionState::Execute;
        if (in.ActionState != InputActionState::Execute) {
            return;
        }
        counts_.actions[p.side == TeamSide::Home ? 0 : 1]++;
        switch (in.ActionName) {
            case InputActionName::Pass:
                // Possession is checked again here because a footballer applied earlier in the
                // same tick may have taken the ball.
                if (p.possession) {
                    FakeFootballer* target = ById(in.ActionData.TargetId);
                    glm::vec3 aim = target != nullptr ? target->position
                                                      : p.position + glm::vec3(in.ActionData.RawInput.x, 0, in.ActionData.RawInput.y) * 10.0f;
                    Kick(p, aim, kPassSpeed, BallState::Pass, target);
                    ++counts_.passes;
                    StartPlay();
                }
                break;
            case InputActionName::Shoot:
                if (p.possession) {
                    const IReadOnlyGoal* goal = locator.GetOppositionGoal(p.side);
                    // The offset is at most 2.5 m to either side, inside the 3 m that MoveBall
                    // accepts as between the posts when the goal is centred on z = 0.
                    glm::vec3 aim = goal->Position() + glm::vec3(0, 0, std::clamp(in.ActionData.RawInput.y, -1.0f, 1.0f) * 2.5f);
                    Kick(p, aim, kShotSpeed, BallState::Shot, nullptr);
                    ++counts_.shots;
                }
                break;
            case InputActionName::Tackle: {
                ++counts_.tackles;
                p.state = ActionStateKey::Tackle;
                p.tackleFor = 0.5f;
                // A slide of up to MaxTackleDistance toward the carrier; it wins the ball when it ends within a
                // metre of him, six times in ten.
                FakeFootballer* carrier = dynamic_cast<FakeFootballer*>(const_cast<IReadOnlyBasePlayer*>(ball.owner));
                if (carrier != nullptr && carrier->side != p.side) {
                    glm::vec3 to = carrier->position - p.position;
                    // With a limit of 2 m, say, a carrier 2.5 m away leaves a gap of 0.5 m and the
                    // tackle may win; one 4 m away leaves 2 m and it fails. Within the limit the
                    // slide ends on the carrier's own spot.
                    float reach = std::min(glm::length(to), p.maxTackleDistance);
                    if (glm::length(to) > 1e-4f) {
                        p.position += to / glm::length(to) * reach;
                    }
                }
                // The draw comes last, so a tackle out of reach takes no number from the seeded
                // sequence; reordering the conditions would shift later draws.
                if (carrier != nullptr && carrier->side != p.side &&
                    glm::distance(carrier->position, p.position) <= 1.0f && random.Value() < 0.6f) {
                    ++counts_.successfulTackles;
                    carrier->stunnedFor = 0.8f;
                    GiveBall(&p);
                }
                break;
            }
            case InputActionName::Clear:
                if (p.possession) {
                    Kick(p, p.position + glm::vec3(in.ActionData.RawInput.x, 0, in.ActionData.RawInput.y) * 15.0f, kPassSpeed,
                         BallState::Pass, nullptr);
                }
                break;
            default: break;
        }
        if (p.tackleFor > 0 && (p.tackleFor -= kTick) <= 0) {
            p.state = ActionStateKey::Move;
        }
    }

    void ApplyKeeper(FakeKeeper& k, const PlayerInputData& in) {
        // Without the ball the keeper ignores his input and follows the ball's z at once, within
        // 2.5 m of the middle.
        if (!k.possession) {
            k.position.z = std::clamp(ball.Position().z, -2.5f, 2.5f);
            return;
        }
        // One timer serves both keepers because only one can hold the ball; the catch in MoveBall
        // resets it. After 3 s the ball goes out even without a pass order, straight upfield
        // toward the halfway line.
        keeperHeld_ += kTick;
        bool release = in.ActionName == InputActionName::Pass && in.ActionState == InputActionState::Execute;
        if (release || keeperHeld_ > 3.0f) {
            FakeFootballer* target = ById(in.ActionData.TargetId);
            glm::vec3 aim = target != nullptr ? target->position
                                              : k.position + glm::vec3(in.ActionData.RawInput.x, 0, in.ActionData.RawInput.y) * 12.0f;
            if (!release) {
                aim = glm::vec3(0, 0, k.position.z);
            }
            Kick(k, aim, kPassSpeed, BallState::Pass, target);
        }
    }

    void Kick(FakeBase& from, glm::vec3 aim, float speed, BallState state, FakeFootballer* target) {
        glm::vec3 start = from.position;
        // Frees the ball at the kicker's feet first; state and receiver are set afterwards, so
        // they describe the new kick.
        GiveBall(nullptr, start);
        glm::vec3 d = aim - start;
        d.y = 0;
        float length = glm::length(d);
        // Speed does not depend on distance, so the aim only gives a direction. An aim on the
        // kicker himself, as from a zero raw input, sends the ball along +x.
        ballVelocity_ = length > 1e-4f ? d / length * speed : glm::vec3(speed, 0, 0);
        ball.state = state;
        ball.passTarget = target;
        lastKicker_ = &from;
        kickAge_ = 0;
    }

    void StartPlay() {
        if (!openPlay) {
            openPlay = true;
            status.state = MatchStateName::Running;
        }
    }

    void MoveBall() {
        if (ball.owner != nullptr) {
            return;
        }
        kickAge_ += kTick;
        ball.position += ballVelocity_ * kTick;
        // The drag is per tick, so it depends on kTick. In a second a 16 m/s pass drops to about
        // 6.5 m/s, while a 22 m/s shot still does about 20.7.
        ballVelocity_ *= ball.state == BallState::Shot ? 0.999f : 0.985f;
        // A goal: across an end wall between the posts.
        if (std::abs(ball.position.x) >= 20 && std::abs(ball.position.z) < 3) {
            // Home attacks toward +x, so the end decides the scorer whoever touched the ball last.
            // Any loose ball counts, not only a shot, and the conceding side kicks off.
            int scorer = ball.position.x > 0 ? 0 : 1;
            ++counts_.goals[scorer];
            events.BallEnteredGoalBoundsEvent.Invoke(scorer == 0 ? TeamSide::Home : TeamSide::Away, ball.position,
                                                     nullptr);
            KickOff(scorer == 0 ? TeamSide::Away : TeamSide::Home);
            return;
        }
        // Walls bounce.
        if (std::abs(ball.position.x) > 20) {
            ball.position.x = std::copysign(20.0f, ball.position.x);
            ballVelocity_.x = -ballVelocity_.x * 0.6f;
        }
        if (std::abs(ball.position.z) > 12) {
            ball.position.z = std::copysign(12.0f, ball.position.z);
            ballVelocity_.z = -ballVelocity_.z * 0.6f;
        }
        if (glm::length(ballVelocity_) < 1.0f) {
            ball.state = BallState::Idle;
            ball.passTarget = nullptr;
        }
        // Keepers catch shots that come close to them.
        for (FakeKeeper* k : {&homeKeeper, &awayKeeper}) {
            // Drawn every tick in range. A shot crossing the full 2.4 m takes about six ticks, so
            // it is caught roughly one time in four (1 - 0.95^6 = 0.26).
            if (ball.state == BallState::Shot && glm::distance(k->position, ball.position) < 1.2f && random.Value() < 0.05f) {
                ++counts_.saves;
                keeperHeld_ = 0;
                GiveBall(k);
                return;
            }
        }
        // Holds for every footballer, not just the kicker, but not for the keepers' catch above. A
        // pass travels about 2.3 m in this time, well clear of the pick-up radius.
        if (kickAge_ < 0.15f) {
            return;  // leaves its kicker first
        }
        // The first in list order takes the ball, so home wins when both sides are in range on the
        // same tick.
        for (auto& p : footballers) {
            if (p->stunnedFor <= 0 && glm::distance(p->position, ball.position) < kPickUpRadius) {
                for (int s = 0; s < 2; ++s) {
                    if (chaser_[s] == p.get()) {
                        ++counts_.strayChases;
                        chaser_[s] = nullptr;
                    }
                }
                GiveBall(p.get());
                return;
            }
        }
    }

    /// Once a side has held the ball for a second and a half (time for its attackers to react), where its
    /// attackers stand against the ball.
    void Sample() {
        const IReadOnlyBasePlayer* owner = ball.owner;
        // A loose ball resets the clock too, so the 1.5 s starts again after each pass, even
        // between teammates.
        if (owner == nullptr || owner->TeamSide() != possessionSide_) {
            possessionSide_ = owner != nullptr ? owner->TeamSide() : TeamSide::None;
            possessionAge_ = 0;
        }
        possessionAge_ += kTick;
        if (owner == nullptr || !openPlay || possessionAge_ < 1.5f) {
            return;
        }
        int s = owner->TeamSide() == TeamSide::Home ? 0 : 1;
        float ahead = s == 0 ? 1.0f : -1.0f;
        for (int i = 0; i < 4; ++i) {
            FakeFootballer* p = Team(s).players[i];
            // The carrier is left out because he stands at the ball. An attacker exactly level
            // with it counts as behind.
            if (i % 3 != 0 || p == owner) {
                continue;  // attackers only: indices 0 and 3 run the attacker graph
            }
            (ahead * (p->position.x - ball.Position().x) > 0 ? counts_.aheadSamples : counts_.behindSamples)++;
        }
    }

    // Declared before computers_, which were built from these objects, so it is destroyed after
    // them.
    std::vector<std::unique_ptr<AIUserDifficulty>> difficulty_;
    std::shared_ptr<BehaviourGraph> graphs_[3];
    std::unique_ptr<AIUserSoccerPlayerController> computers_[2];
    AIUserGoalkeepeerController keepers_[2];
    std::vector<Disposable> switches_;
    std::vector<BaseHeatPoint*> points_;
    std::vector<BaseHeatPoint*> targetPoints_;
    // Chosen anew each tick by AssignGraphsAndChaser and cleared once counted, so one chase is not
    // counted twice within a tick.
    const IReadOnlyBasePlayer* chaser_[2] = {nullptr, nullptr};
    glm::vec3 ballVelocity_{0};
    FakeBase* lastKicker_ = nullptr;
    float kickAge_ = 0;
    float keeperHeld_ = 0;
    TeamSide kickOffSide_ = TeamSide::Home;
    TeamSide possessionSide_ = TeamSide::None;
    float possessionAge_ = 0;
    PracticeCounts counts_;
    double elapsed_ = 0;
    float covered_[8] = {};
};

}  // namespace orvo::ai::testing
