/*
 * Turns gameplay events into running totals per side and per footballer slot, and mirrors them
 * into networked statistics. The event methods find the side with SideOf, then book through Add
 * and AddSlot, which update the local total first and write it out if CanPublish allows.
 * Possession and control are booked as intervals: an event stores a start time, and a later event
 * or MatchEnded books the difference. SetPlayers must come before the events, because a slot books
 * nothing until the line-up gives it a footballer. Once MatchEnded has set `_ended`, further
 * events are ignored and GetMatchStats returns final figures.
 */
#include "match/core/match/match_tracker.h"

#include "match/core/field/gameplay_match_systems.h"
#include "match/core/match/match_relays.h"

#include <fmt/format.h>

#include <stdexcept>

namespace orvo {

// Index 0 is Home and 1 is Away. Other sides give null, which the callers use to drop events that
// belong to no team.
MPMatchTracker::Side* MPMatchTracker::SideOf(TeamSide side) {
    return side == TeamSide::Home ? &_sides[0] : side == TeamSide::Away ? &_sides[1] : nullptr;
}
const MPMatchTracker::Side* MPMatchTracker::SideOf(TeamSide side) const {
    return const_cast<MPMatchTracker*>(this)->SideOf(side);
}

// Statistics must be attached, spawned and under this peer's state authority before they are
// written; otherwise the figures are kept locally.
bool MPMatchTracker::CanPublish(const Side& side) {
    return side.networked != nullptr && side.networked->IsSpawned() && side.networked->HasStateAuthority();
}

namespace {
// Carries just the numbers. Character ids and levels travel separately through PublishPlayers.
MPCharacterMatchStats NetworkedFigures(const CharacterMatchStats& slot) {
    MPCharacterMatchStats figures;
    std::copy(slot.CharacterResults.begin(), slot.CharacterResults.end(), figures.Results.begin());
    return figures;
}
}  // namespace

// The total so far is written, not the increment, so the networked figure matches the local one
// even if earlier bookings were made before the statistics were attached.
void MPMatchTracker::Add(Side& side, MatchResultType figure, float amount) {
    float& value = side.team[static_cast<std::size_t>(figure)];
    value += amount;
    if (CanPublish(side))
        side.networked->Set(figure, value);
}

// Writes the slot's whole set of figures after a change to one of them. Indices at or past the
// side's player count are dropped like the goalkeeper's, so a side of three books nothing for
// index 3.
void MPMatchTracker::AddSlot(Side& side, std::int32_t index, CharacterMatchResultType figure, float amount) {
    if (index < 0 || index >= side.playerCount)  // a goalkeeper (-1) has no slot
        return;
    CharacterMatchStats& slot = side.slots[static_cast<std::size_t>(index)];
    slot[figure] += amount;
    if (CanPublish(side))
        side.networked->SetCharacterStatsStruct(index, NetworkedFigures(slot));
}

void MPMatchTracker::Publish(Side& side) {
    if (!CanPublish(side))
        return;
    PublishPlayers(side);
    for (std::size_t i = 0; i < side.team.size(); ++i)
        side.networked->Set(static_cast<MatchResultType>(i), side.team[i]);
    // Covers all four slots, including those without a footballer, whose figures are still at
    // their initial values.
    for (std::int32_t i = 0; i < SlotCount; ++i)
        side.networked->SetCharacterStatsStruct(i, NetworkedFigures(side.slots[static_cast<std::size_t>(i)]));
}

void MPMatchTracker::PublishPlayers(Side& side) {
    if (CanPublish(side))
        side.networked->SetPlayers(side.ids, side.levels);
}

// Brings the statistics up to date with everything booked so far. They should be spawned by now:
// Publish skips them otherwise, and later bookings write only the figures they touch.
void MPMatchTracker::AttachTeamMatchStats(MPTeamMatchStats* home, MPTeamMatchStats* away) {
    _sides[0].networked = home;
    _sides[1].networked = away;
    Publish(_sides[0]);
    Publish(_sides[1]);
}

// Must run before the statistics object is destroyed, since the sides hold plain pointers to it.
// Booking continues locally afterwards.
void MPMatchTracker::DetachTeamMatchStats(const MPTeamMatchStats* stats) {
    for (Side& side : _sides)
        if (side.networked == stats)
            side.networked = nullptr;
}

// Needs no state authority, unlike publishing, because this is for reading.
MPTeamMatchStats* MPMatchTracker::GetTeamMatchStats(TeamSide teamSide) const {
    const Side* side = SideOf(teamSide);
    return side != nullptr && side->networked != nullptr && side->networked->IsSpawned() ? side->networked
                                                                                           : nullptr;
}

bool MPMatchTracker::TryGetTeamMatchStats(TeamSide side, const IMPTeamMatchStats*& stats) const {
    stats = GetTeamMatchStats(side);
    return stats != nullptr;
}

void MPMatchTracker::SetPlayers(TeamSide teamSide, std::vector<std::string> ids,
                                std::vector<std::int32_t> levels) {
    Side* side = SideOf(teamSide);
    if (side == nullptr)
        throw std::invalid_argument("MPMatchTracker::SetPlayers: a line-up belongs to Home or Away");
    // Caps the count at the slots available: five ids give a count of 4, and the fifth
    // footballer's events then book no slot figures.
    side->playerCount = static_cast<int>(std::min<std::size_t>(ids.size(), SlotCount));
    for (int i = 0; i < side->playerCount; ++i) {
        side->slots[i].CharacterId = ids[i];
        // A level list shorter than the id list leaves the remaining footballers at level 0.
        side->slots[i].CharacterLevel = i < static_cast<int>(levels.size()) ? levels[i] : 0;
    }
    // Moved only after the loop above has read both lists.
    side->ids = std::move(ids);
    side->levels = std::move(levels);
    PublishPlayers(*side);
}

// Works on one open interval for the whole match. If a footballer gains the ball from nobody at 10
// s and loses it at 14 s, his side and his slot each get 4 s. A direct change from one owner to
// another closes the first interval and opens none for the new owner.
void MPMatchTracker::OnPossessionChanged(const IReadOnlyBasePlayer* prevPlayer, const IReadOnlyBasePlayer* newPlayer) {
    if (_ended)
        return;
    if (prevPlayer != nullptr) {
        // The side is the one stored when the interval opened. It is None if none is open, as
        // after a goalkeeper's possession, and then nothing is booked.
        if (Side* side = SideOf(_lastPossessedTeam)) {
            const float duration = Elapsed() - _lastPossessedElapsedTime;
            Add(*side, MatchResultType::BallHeldDuration, duration);
            AddSlot(*side, prevPlayer->PlayerIndex(), CharacterMatchResultType::BallHeldDuration, duration);
            _lastPossessedTeam = TeamSide::None;
            _lastPossessedIndex = -1;
        }
        return;
    }
    if (newPlayer != nullptr && newPlayer->PlayerType() != GameplayPlayerType::GoalKeeper &&
        SideOf(newPlayer->TeamSide()) != nullptr) {
        _lastPossessedTeam = newPlayer->TeamSide();
        _lastPossessedIndex = newPlayer->PlayerIndex();
        _lastPossessedElapsedTime = Elapsed();
    }
}

void MPMatchTracker::OnControlledPlayerChanged(const IReadOnlyBasePlayer& player) {
    Side* side = SideOf(player.TeamSide());
    if (_ended || side == nullptr || player.ControlState() != ControlState::Player || player.PlayerIndex() == -1)
        return;
    // The start time is replaced before booking, so the old duration has to be taken first. If
    // index 1 is steered from 20 s and index 3 takes over at 32 s, slot 1 gets 12 s and the
    // interval of index 3 starts at 32 s.
    const float now = Elapsed();
    const float duration = now - side->lastControlledElapsedTime;
    const std::int32_t previous = side->lastControlledIndex;
    side->lastControlledElapsedTime = now;
    side->lastControlledIndex = player.PlayerIndex();
    // The first footballer steered on a side has no predecessor to book for. The marker is -2
    // because -1 already means a goalkeeper.
    if (previous != IndexNotSet)
        AddSlot(*side, previous, CharacterMatchResultType::PossessedDuration, duration);
}

void MPMatchTracker::OnGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer* scorer) {
    Side* side = SideOf(scoringSide);
    if (side == nullptr || _ended)
        return;
    Add(*side, MatchResultType::TotalGoals);
    // An own goal is credited to the scoring side under the index of the player who put it in.
    if (scorer != nullptr)
        AddSlot(*side, scorer->PlayerIndex(), CharacterMatchResultType::GoalsScored);
}

// Counts the attempt for the team only. The passer's own total is booked in OnPassCompleted, so
// the team's total can run ahead of its slots while a pass is under way.
void MPMatchTracker::OnPassAttempted(const PassData& pass) {
    if (pass.Passer == nullptr || _ended)
        return;
    if (Side* side = SideOf(pass.Passer->TeamSide()))
        Add(*side, MatchResultType::TotalPasses);
}

void MPMatchTracker::OnPassCompleted(const IReadOnlyBasePlayer& passer, bool success) {
    Side* side = SideOf(passer.TeamSide());
    if (side == nullptr || _ended)
        return;
    // A failed pass adds 0 here but still adds 1 to the passer's TotalPasses below.
    Add(*side, MatchResultType::SuccessfulPasses, success ? 1.0f : 0.0f);
    AddSlot(*side, passer.PlayerIndex(), CharacterMatchResultType::TotalPasses);
    AddSlot(*side, passer.PlayerIndex(), CharacterMatchResultType::SuccessfulPasses, success ? 1.0f : 0.0f);
}

void MPMatchTracker::OnShotTaken(const ShotData& shot, bool onTarget) {
    if (shot.Player == nullptr || _ended)
        return;
    const IReadOnlyBasePlayer& shooter = *shot.Player;
    Side* side = SideOf(shooter.TeamSide());
    if (side == nullptr)
        return;
    // The sweet spot is independent of the target: an Awesome shot that misses adds to TotalShots
    // and SweetSpotShots but not to ShotsOnTarget.
    bool sweet = shot.ShotQuality == ShotTimingQuality::Awesome;
    Add(*side, MatchResultType::TotalShots);
    Add(*side, MatchResultType::ShotsOnTarget, onTarget ? 1.0f : 0.0f);
    Add(*side, MatchResultType::SweetSpotShots, sweet ? 1.0f : 0.0f);
    AddSlot(*side, shooter.PlayerIndex(), CharacterMatchResultType::TotalShots);
    AddSlot(*side, shooter.PlayerIndex(), CharacterMatchResultType::ShotsOnTarget, onTarget ? 1.0f : 0.0f);
    AddSlot(*side, shooter.PlayerIndex(), CharacterMatchResultType::SweetSpotShots, sweet ? 1.0f : 0.0f);
}

void MPMatchTracker::OnAbilityTriggered(const IReadOnlyBasePlayer& player) {
    Side* side = SideOf(player.TeamSide());
    if (side == nullptr || _ended)
        return;
    Add(*side, MatchResultType::AbilitiesTriggerTotalCount);
    AddSlot(*side, player.PlayerIndex(), CharacterMatchResultType::AbilityTriggerCount);
}

void MPMatchTracker::OnShotSaved(const IReadOnlyBasePlayer& goalkeeper) {
    Side* side = SideOf(goalkeeper.TeamSide());
    if (side == nullptr || _ended)
        return;
    Add(*side, MatchResultType::GoalsSaved);
}

bool MPMatchTracker::IsKnockOut(std::int32_t tackleType, bool byGoalkeeper) {
    constexpr std::int32_t kPunch = 2, kBruteCharge = 3, kBlockedShot = 6;
    // The range test relies on the four values from 3 to 6 being adjacent; a new tackle type
    // placed among them would count as a knock-out.
    return (tackleType >= kBruteCharge && tackleType <= kBlockedShot) || (tackleType == kPunch && byGoalkeeper);
}

void MPMatchTracker::OnTacklePerformed(const IReadOnlyBasePlayer& tackler, const IReadOnlyBasePlayer* target,
                                       bool isSuccess, bool isKnockOut) {
    if (_ended)
        return;
    float success = isSuccess ? 1.0f : 0.0f;
    // No early return when the tackler has no side, so the target's side can still book what it
    // received.
    if (Side* side = SideOf(tackler.TeamSide())) {
        Add(*side, MatchResultType::TotalTackles);
        Add(*side, MatchResultType::SuccessfulTackles, success);
        AddSlot(*side, tackler.PlayerIndex(), CharacterMatchResultType::TotalTackles);
        AddSlot(*side, tackler.PlayerIndex(), CharacterMatchResultType::SuccessfulTackles, success);
    }
    if (!isSuccess || target == nullptr)
        return;
    // One or the other: a knock-out does not also count as a tackle received.
    if (Side* side = SideOf(target->TeamSide()))
        Add(*side, isKnockOut ? MatchResultType::TotalKnockOuts : MatchResultType::TotalTacklesReceived);
}

void MPMatchTracker::OnSkillTriggered(const IReadOnlyBasePlayer& player, std::int32_t flickDirection,
                                      std::int32_t flickInputDirection) {
    Side* side = SideOf(player.TeamSide());
    if (side == nullptr || _ended)
        return;
    // Booked ahead of the index and direction checks, so a goalkeeper's skill move counts for the
    // side although it has no slot.
    Add(*side, MatchResultType::SkillsTriggerTotalCount);
    std::int32_t index = player.PlayerIndex();
    if (index < 0 || index >= side->playerCount)
        return;
    // Both directions are checked before either slot figure is booked, so a bad value cannot leave
    // one counted without the other.
    if (flickDirection < 0 || flickDirection > 3) {
        throw std::out_of_range(
            fmt::format("MPTeamMatchStats.OnSkillTriggered: FlickDirection {} Not in Switch", flickDirection));
    }
    if (flickInputDirection < 0 || flickInputDirection > 4) {
        throw std::out_of_range(fmt::format(
            "MPTeamMatchStats.OnSkillTriggered: FlickInputDirection {} Not in Switch", flickInputDirection));
    }
    auto first = static_cast<std::int32_t>(CharacterMatchResultType::SkillBackwardCount);
    auto firstInput = static_cast<std::int32_t>(CharacterMatchResultType::SkillInputUpCount);
    // The directions are offsets into the enum, so four flick figures must follow one another from
    // SkillBackwardCount and five stick figures from SkillInputUpCount. Flick 2 with stick 4 books
    // the third flick figure and the fifth stick figure.
    AddSlot(*side, index, static_cast<CharacterMatchResultType>(first + flickDirection));
    AddSlot(*side, index, static_cast<CharacterMatchResultType>(firstInput + flickInputDirection));
}

// Closes the intervals that no later event will close. If the ball has been held since 170 s and
// the match ends at 180 s, the last 10 s are booked here.
void MPMatchTracker::MatchEnded(bool) {
    if (_ended)
        return;
    if (Side* side = SideOf(_lastPossessedTeam)) {
        const float duration = Elapsed() - _lastPossessedElapsedTime;
        Add(*side, MatchResultType::BallHeldDuration, duration);
        // There is no previous owner to ask at this point, which is why the index was stored when
        // the interval opened.
        AddSlot(*side, _lastPossessedIndex, CharacterMatchResultType::BallHeldDuration, duration);
    }
    for (Side& side : _sides)
        if (side.lastControlledIndex != IndexNotSet)
            AddSlot(side, side.lastControlledIndex, CharacterMatchResultType::PossessedDuration,
                    Elapsed() - side.lastControlledElapsedTime);
    // Set before the crowd is told, so a call back into the tracker from there finds the match
    // already ended.
    _ended = true;
    IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    if (IGameplayCrowd* crowd = locator != nullptr ? locator->GetCrowd() : nullptr)
        crowd->OnMatchExit();
}

// Rebuilds the side's result on each call and returns a reference to it, so a later call for the
// same side overwrites what an earlier caller still holds.
const PlayerMatchStats& MPMatchTracker::GetMatchStats(TeamSide teamSide) const {
    const Side* side = SideOf(teamSide);
    if (side == nullptr)
        throw std::invalid_argument("MPMatchTracker::GetMatchStats: there are figures only for Home and Away");
    side->converted.MatchTrackerResults = side->team;
    // Only occupied slots are copied: a side of three yields three entries, in player index order.
    side->converted.CharacterResults.assign(side->slots.begin(), side->slots.begin() + side->playerCount);
    return side->converted;
}

}  // namespace orvo
