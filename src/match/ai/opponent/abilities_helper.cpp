/*
 * Judges five abilities for an AI footballer in two ways: whether to use one now, and how much it
 * is worth as a score, each with a direction to use it in. Two entry points switch on the
 * ability's type and pass on to one function per ability. The yes-or-no functions test the
 * situation first and roll a chance last, while the scores replace the roll with settings curves
 * and multipliers. Each function clears the direction before anything else, and nothing is
 * remembered between calls.
 */
#include "match/ai/opponent/abilities_helper.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "match/ai/movement/heatmap_movement.h"
#include "match/ai/settings/i_ai_user_settings.h"
#include "match/ai/shared/ai_math.h"
#include "match/core/field/field_boundaries.h"
#include "match/core/shared/read_only_views.h"

namespace orvo::ai::AbilitiesHelper {

namespace {

using LocalSoccerAIStateUtils::PlanarDirection;

// Null means either that nobody holds the ball or that there is no locator; the callers treat both
// alike.
const IReadOnlyBasePlayer* Holder(const AbilityContext& match) {
    return match.locator != nullptr ? match.locator->GetPlayerInPossession() : nullptr;
}

TeamSide Opposite(TeamSide side) { return side == TeamSide::Home ? TeamSide::Away : TeamSide::Home; }

/// The inner edge (x + width) of a side's goal area.
float GoalAreaEdge(const AbilityContext& match, TeamSide side) {
    // A context without a field falls back to the shared boundaries.
    const FieldBoundaries& field = match.field != nullptr ? *match.field : FieldBoundaries::Get();
    FieldRect area = field.GetGoalAreaBoundaries(side);
    return area.x + area.width;
}

/// 1 − D / |E| with D = |E − x|, or a negative answer when D > |E| (also when E is 0).
float Closeness(float edge, float x, bool& inRange) {
    // With an edge at 40, x = 30 gives D = 10 and the answer 0.75, while x = -5 gives D = 45 and
    // is out of range. In range thus means between 0 and twice the edge.
    float distance = std::fabs(edge - x);
    float span = std::fabs(edge);
    // Callers must test inRange rather than the result, because 0 is also the valid answer at D =
    // |E|. The test on the span prevents a division by zero.
    inRange = span > 0 && distance <= span;
    return inRange ? 1.0f - distance / span : 0.0f;
}

// Home plays toward positive x and Away toward negative x. A teammate at exactly the same x is not
// ahead for either side.
bool IsAhead(TeamSide side, const IReadOnlyBasePlayer& teammate, const IReadOnlyBasePlayer& player) {
    return side == TeamSide::Home ? teammate.Position().x > player.Position().x
                                  : teammate.Position().x < player.Position().x;
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Spares the square root; callers compare the result with a squared reach.
float SquaredDistance(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

// The answer can depend on a chance roll, so asking twice in an unchanged situation may give two
// different answers. An ability without a case here is refused, with a zero direction.
bool CanUseAbility(const AbilityContext& match, const IReadOnlyAbility& ability, const IReadOnlySoccerPlayer& player,
                   const IAIUserSettings& settings, glm::vec2& direction) {
    direction = glm::vec2(0.0f);
    switch (ability.AbilityType()) {
        case AbilityEnum::BruteCharge: return CanUseBruteCharge(match, player, settings, direction);
        case AbilityEnum::Magnetizer: return CanUseMagnetizer(match, player, settings, direction);
        case AbilityEnum::MeteorShot: return CanUseMeteorShot(match, player, settings, direction);
        case AbilityEnum::ThroughBall: return CanUseThroughBall(match, player, settings, direction);
        case AbilityEnum::Tornado: return CanUseTornado(match, player, settings, direction);
        default: return false;
    }
}

// The brute charge, meteor shot and tornado scores are clamped to [0, 1]. The magnetizer and
// through ball scores are not, so their settings decide how they compare with the others. An
// ability without a case scores 0.
float GetAbilityScoring(const AbilityContext& match, const IReadOnlyAbility& ability,
                        const IReadOnlySoccerPlayer& player, const IAIUserSettings& settings, glm::vec2& direction) {
    direction = glm::vec2(0.0f);
    switch (ability.AbilityType()) {
        case AbilityEnum::BruteCharge: return GetBruteChargeScore(match, player, settings, direction);
        case AbilityEnum::Magnetizer: return GetMagnetizerScore(match, player, settings, direction);
        case AbilityEnum::MeteorShot: return GetMeteorShotScore(match, player, settings, direction);
        case AbilityEnum::ThroughBall: return GetThroughBallScore(match, player, settings, direction);
        case AbilityEnum::Tornado: return GetTornadoScore(match, player, settings, direction);
        default: return 0.0f;
    }
}

// Lists the forbidden states, so a state added to BallState counts as chaseable until it is named
// here. IsChasingUnreachableBall relies on this answer too.
bool CanChaseStrayBall(BallState state) {
    return state != BallState::MagnetPass && state != BallState::TornadoCollect && state != BallState::TornadoSpin;
}

bool CanUseBruteCharge(const AbilityContext& match, const IReadOnlySoccerPlayer& player,
                       const IAIUserSettings& settings, glm::vec2& direction) {
    direction = glm::vec2(0.0f);
    const IReadOnlyBasePlayer* holder = Holder(match);
    if (holder == nullptr || holder->TeamSide() == player.TeamSide()) {
        return false;
    }
    float reach = settings.BruteChargeActivateDist();
    // The distance is tested first, so no chance is rolled for a holder out of reach. A holder at
    // exactly the reach still qualifies: with a reach of 5, 25 > 25 is false.
    if (SquaredDistance(holder->Position(), player.Position()) > reach * reach ||
        !RollChance(settings.BruteChargeActivateChance())) {
        return false;
    }
    direction = PlanarDirection(player.Position(), holder->Position());
    return true;
}

// Reach is measured to the ball, not to its holder, because the ability also applies to a ball
// nobody holds.
bool CanUseMagnetizer(const AbilityContext& match, const IReadOnlySoccerPlayer& player,
                      const IAIUserSettings& settings, glm::vec2& direction) {
    direction = glm::vec2(0.0f);
    const IReadOnlySoccerBall* ball = match.locator != nullptr ? match.locator->GetSoccerBall() : nullptr;
    if (ball == nullptr) {
        return false;
    }
    float reach = settings.MagnetizerActivateDist();
    if (SquaredDistance(ball->Position(), player.Position()) > reach * reach) {
        return false;
    }
    const IReadOnlyBasePlayer* holder = Holder(match);
    // A free ball within reach is accepted without a roll, and the direction stays zero although
    // the answer is true.
    if (holder == nullptr) {
        return true;
    }
    // A holder on the player's own team ends the check before the roll.
    if (holder->TeamSide() == player.TeamSide() || !RollChance(settings.MagnetizerActivateChance())) {
        return false;
    }
    direction = PlanarDirection(player.Position(), ball->Position());
    return true;
}

bool CanUseMeteorShot(const AbilityContext& match, const IReadOnlySoccerPlayer& player,
                      const IAIUserSettings& settings, glm::vec2& direction) {
    direction = glm::vec2(0.0f);
    if (!player.HasPossession()) {
        return false;
    }
    bool inRange = false;
    // Measures how near the player is to the goal area of the other side; the curve turns that
    // into the chance to shoot.
    float closeness = Closeness(GoalAreaEdge(match, Opposite(player.TeamSide())), player.Position().x, inRange);
    if (!inRange || !RollChance(settings.MeteorShotChanceFromCurve(closeness))) {
        return false;
    }
    // The direction is a random point in the unit circle, so its length varies up to 1 and it does
    // not point at the goal.
    direction = Random::Main().InsideUnitCircle();
    return true;
}

bool CanUseThroughBall(const AbilityContext& match, const IReadOnlySoccerPlayer& player,
                       const IAIUserSettings& settings, glm::vec2& direction) {
    direction = glm::vec2(0.0f);
    const IReadOnlyTeam* team = player.Team();
    if (!player.HasPossession() || team == nullptr) {
        return false;
    }
    float tooClose = settings.ThroughBallActivateDist();
    const IReadOnlySoccerPlayer* chosen = nullptr;
    // Stops at the first teammate ahead, so the team's order decides who is chosen. Teammates
    // after that one are not examined, not even for being too close.
    for (int index = 0; index < team->PlayerCount() && chosen == nullptr; ++index) {
        const IReadOnlySoccerPlayer* teammate = team->GetSoccerPlayer(index);
        // The team's list may contain the player itself, whose distance of 0 would otherwise count
        // as too close and refuse the pass.
        if (teammate == nullptr || teammate == &player) {
            continue;
        }
        // One teammate nearer than the limit refuses the ability outright, even if that teammate
        // is behind. With a limit of 4, a teammate 3 away gives 9 < 16.
        if (SquaredDistance(teammate->Position(), player.Position()) < tooClose * tooClose) {
            return false;
        }
        if (IsAhead(player.TeamSide(), *teammate, player)) {
            chosen = teammate;
        }
    }
    if (chosen == nullptr || !RollChance(settings.ThroughBallActivateChance())) {
        return false;
    }
    direction = PlanarDirection(player.Position(), chosen->Position());
    return true;
}

bool CanUseTornado(const AbilityContext& match, const IReadOnlySoccerPlayer& player, const IAIUserSettings& settings,
                   glm::vec2& direction) {
    direction = glm::vec2(0.0f);
    const IReadOnlyBasePlayer* holder = Holder(match);
    if (holder == nullptr || holder->TeamSide() == player.TeamSide()) {
        return false;
    }
    bool inRange = false;
    // Uses the player's own goal area and the holder's position, the reverse of the meteor shot:
    // it measures how near the opposing holder has come to the goal being defended.
    float closeness = Closeness(GoalAreaEdge(match, player.TeamSide()), holder->Position().x, inRange);
    if (!inRange || !RollChance(settings.TornadoChanceFromCurve(closeness))) {
        return false;
    }
    direction = PlanarDirection(player.Position(), holder->Position());
    return true;
}

float GetBruteChargeScore(const AbilityContext& match, const IReadOnlySoccerPlayer& player,
                          const IAIUserSettings& settings, glm::vec2& direction) {
    direction = glm::vec2(0.0f);
    const IReadOnlyBasePlayer* holder = Holder(match);
    if (holder == nullptr || holder->TeamSide() == player.TeamSide()) {
        return 0.0f;
    }
    // Set before the distance test, so a score of 0 for a holder too far away still comes with a
    // direction.
    direction = PlanarDirection(player.Position(), holder->Position());
    float distance = glm::distance(player.Position(), holder->Position());
    float start = settings.BruteChargeScoringStartDist();
    // Refusing a start distance of 0 or less also protects the division below. With a start of 10
    // and a distance of 4 the curve is read at 1 - 0.4 = 0.6.
    if (distance > start || start <= 0) {
        return 0.0f;
    }
    return Clamp01(settings.BruteChargeDistScoreFromCurve(1.0f - distance / start) *
                   settings.BruteChargeScoreMultiplier());
}

float GetMagnetizerScore(const AbilityContext& match, const IReadOnlySoccerPlayer& player,
                         const IAIUserSettings& settings, glm::vec2& direction) {
    direction = glm::vec2(0.0f);
    const IReadOnlySoccerBall* ball = match.locator != nullptr ? match.locator->GetSoccerBall() : nullptr;
    if (ball == nullptr) {
        return 0.0f;
    }
    direction = PlanarDirection(player.Position(), ball->Position());
    float minDist = settings.MagnetizerScoringMinDist();
    float maxDist = settings.MagnetizerScoringMaxDist();
    // std::clamp needs its lower bound not to exceed its upper one, so the two settings are sorted
    // in case they are entered the wrong way round.
    float distance = std::clamp(glm::distance(ball->Position(), player.Position()), std::min(minDist, maxDist),
                                std::max(minDist, maxDist));
    // Runs from 0 at the minimum distance to 1 at the maximum: limits of 2 and 10 with a distance
    // of 4 give 0.25. It grows with distance, whereas the brute charge curve is read at a value
    // that grows with nearness. Equal limits give 0 instead of a division by zero.
    float t = maxDist != minDist ? (distance - minDist) / (maxDist - minDist) : 0.0f;
    float score = settings.MagnetizerDistScoreFromCurve(t);
    // A free ball keeps the curve's score, an opposing holder scales it by the possession
    // multiplier, and a holder on the own team makes it 0.
    if (const IReadOnlyBasePlayer* holder = Holder(match)) {
        if (holder->TeamSide() == player.TeamSide()) {
            return 0.0f;
        }
        score *= settings.MagnetizerScoringHasPossessionMultiplier();
    }
    return score * settings.MagnetizerScoreMultiplier();
}

float GetMeteorShotScore(const AbilityContext& match, const IReadOnlySoccerPlayer& player,
                         const IAIUserSettings& settings, glm::vec2& direction) {
    direction = glm::vec2(0.0f);
    if (!player.HasPossession()) {
        return 0.0f;
    }
    // Drawn before the range test, so a player in possession uses up random numbers even when the
    // score turns out to be 0.
    direction = Random::Main().InsideUnitCircle();
    bool inRange = false;
    float closeness = Closeness(GoalAreaEdge(match, Opposite(player.TeamSide())), player.Position().x, inRange);
    if (!inRange) {
        return 0.0f;
    }
    return Clamp01(settings.MeteorShotDistScoreFromCurve(closeness) * settings.MeteorShotScoreMultiplier());
}

float GetThroughBallScore(const AbilityContext& match, const IReadOnlySoccerPlayer& player,
                          const IAIUserSettings& settings, glm::vec2& direction) {
    direction = glm::vec2(0.0f);
    const IReadOnlyTeam* team = player.Team();
    // Unlike CanUseThroughBall, the score also needs the locator, from which it gets the opponents
    // and their goal.
    if (!player.HasPossession() || team == nullptr || match.locator == nullptr) {
        return 0.0f;
    }
    const IReadOnlyTeam* opponents = match.locator->GetOppositionTeam(player.TeamSide());
    const IReadOnlyGoal* goal = match.locator->GetOppositionGoal(player.TeamSide());
    float best = 0.0f;
    // Rates each teammate and keeps the best, where CanUseThroughBall settles for the first one
    // ahead. No teammate is ruled out here for being too close.
    for (int index = 0; index < team->PlayerCount(); ++index) {
        const IReadOnlySoccerPlayer* teammate = team->GetSoccerPlayer(index);
        if (teammate == nullptr || teammate == &player) {
            continue;
        }
        float rating = 0.0f;
        if (IsAhead(player.TeamSide(), *teammate, player)) {
            rating = settings.ThroughBallTeammateAheadScore();
            if (goal != nullptr) {
                glm::vec3 toGoal = goal->Position() - teammate->Position();
                float length = glm::length(toGoal);
                // The ray needs a unit direction; a teammate standing exactly on the goal's
                // position gets a zero one instead of a division by zero.
                Ray ray{teammate->Position(), length > 0 ? toGoal / length : glm::vec3(0.0f)};
                // Without an opposing team the line to the goal counts as open. With an ahead
                // score of 0.5 and a line score of 0.3, an open line rates 0.8 and a blocked one
                // 0.5.
                if (opponents == nullptr || !opponents->HasPlayerBlockingRaycast(ray, length, 1.0f)) {
                    rating += settings.ThroughballTeammateLOSScore();
                }
            }
        }
        // A teammate who is not ahead is rated 0 and cannot beat the starting value, so with
        // nobody ahead the score and the direction both stay zero. On a tie the earlier teammate
        // is kept.
        if (rating > best) {
            best = rating;
            direction = PlanarDirection(player.Position(), teammate->Position());
        }
    }
    return best;
}

float GetTornadoScore(const AbilityContext& match, const IReadOnlySoccerPlayer& player,
                      const IAIUserSettings& settings, glm::vec2& direction) {
    direction = glm::vec2(0.0f);
    const IReadOnlyBasePlayer* holder = Holder(match);
    if (holder == nullptr || holder->TeamSide() == player.TeamSide()) {
        return 0.0f;
    }
    // Points at the opposing holder even when the range test below makes the score 0, so a
    // direction alone does not mean the ability is worthwhile.
    direction = PlanarDirection(player.Position(), holder->Position());
    bool inRange = false;
    float closeness = Closeness(GoalAreaEdge(match, player.TeamSide()), holder->Position().x, inRange);
    if (!inRange) {
        return 0.0f;
    }
    // The same closeness as in CanUseTornado, read through the scoring curve instead of the chance
    // curve, so no chance is rolled.
    return Clamp01(settings.TornadoDistScoreFromCurve(closeness) * settings.TornadoScoreMultiplier());
}

}  // namespace orvo::ai::AbilitiesHelper
