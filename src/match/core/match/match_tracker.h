// The host's match statistics: per side the 14 team figures, per footballer slot the 20 character figures,
// booked from the gameplay events and read once after the match ended. Each side's figures are also
// written into that side's networked statistics once attached, so every peer sees them while the match
// runs.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "match/core/bridge/gameplay_result.h"
#include "match/core/shared/match_records.h"
#include "match/core/shared/read_only_views.h"
#include "match/core/match/team_match_stats.h"

namespace orvo {

class MPMatchTracker : public IMPMatchTracker {
public:
    static constexpr int SlotCount = 4;

    /// The line-up of a side: character ids and levels by player index (at most four are kept).
    void SetPlayers(TeamSide side, std::vector<std::string> ids, std::vector<std::int32_t> levels);

    /// The match's elapsed seconds, which possession is timed by; 0 without a source.
    void SetElapsedTimeSource(std::function<float()> elapsedMatchTime) { _elapsed = std::move(elapsedMatchTime); }
    /// After every change of the ball's owner. A change from a previous owner closes the open possession
    /// interval, booked to its side under that owner's index; an interval opens only when the ball goes
    /// from nobody to an outfield footballer (a goalkeeper's possession is never timed).
    void OnPossessionChanged(const IReadOnlyBasePlayer* prevPlayer, const IReadOnlyBasePlayer* newPlayer);
    /// An outfield footballer's control state changed: one a person now steers closes its side's open
    /// controlled interval (booked as the previous footballer's PossessedDuration) and opens its own.
    /// Footballers steered by the computer, goalkeepers and players of no side are ignored.
    void OnControlledPlayerChanged(const IReadOnlyBasePlayer& player);
    void OnGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer* scorer);
    void OnPassAttempted(const PassData& pass);
    void OnPassCompleted(const IReadOnlyBasePlayer& passer, bool success);
    void OnShotTaken(const ShotData& shot, bool onTarget);
    void OnAbilityTriggered(const IReadOnlyBasePlayer& player);
    /// A save counts for the goalkeeper's side (a goalkeeper has no slot).
    void OnShotSaved(const IReadOnlyBasePlayer& goalkeeper);
    /// The tackler's side books the attempt and its success; when it succeeded the target's side books a
    /// tackle received or, for `isKnockOut`, a knock-out.
    void OnTacklePerformed(const IReadOnlyBasePlayer& tackler, const IReadOnlyBasePlayer* target, bool isSuccess,
                           bool isKnockOut);
    /// Knock-outs: a charge, a magnet, a tornado, a blocked shot, or a goalkeeper's punch (tackle type values
    /// 0 slide, 1 splash slide, 2 punch, 3 charge, 4 magnet, 5 tornado, 6 blocked shot).
    static bool IsKnockOut(std::int32_t tackleType, bool byGoalkeeper);
    /// A skill move by flick direction (0 to 3) and stick direction (0 to 4); other values throw
    /// std::out_of_range for a footballer with a slot, after the side's count was booked.
    void OnSkillTriggered(const IReadOnlyBasePlayer& player, std::int32_t flickDirection,
                          std::int32_t flickInputDirection);
    /// Books the open possession interval and each side's open controlled interval (once: a second call
    /// books nothing); a side no person ever steered books none and is no error.
    void MatchEnded(bool isFTUE) override;
    bool HasMatchEnded() const { return _ended; }

    /// The figures of a side; one character entry per footballer slot the side has (up to four).
    const PlayerMatchStats& GetMatchStats(TeamSide side) const override;
    /// The side's networked statistics once attached and spawned; false with null for any other side.
    bool TryGetTeamMatchStats(TeamSide side, const IMPTeamMatchStats*& stats) const override;
    /// The side's networked statistics, or null.
    MPTeamMatchStats* GetTeamMatchStats(TeamSide side) const;
    /// The networked statistics of each side (either may be null). On the state authority what is booked
    /// so far is written into them at once, and every later booking as it happens.
    void AttachTeamMatchStats(MPTeamMatchStats* home, MPTeamMatchStats* away);
    /// Forgets the networked statistics that are `stats` (they are going).
    void DetachTeamMatchStats(const MPTeamMatchStats* stats);

private:
    static constexpr std::int32_t IndexNotSet = -2;
    struct Side {
        std::array<float, static_cast<std::size_t>(MatchResultType::COUNT)> team{};
        std::array<CharacterMatchStats, SlotCount> slots;
        int playerCount = 0;
        mutable PlayerMatchStats converted;
        MPTeamMatchStats* networked = nullptr;
        std::vector<std::string> ids;
        std::vector<std::int32_t> levels;
        std::int32_t lastControlledIndex = IndexNotSet;
        float lastControlledElapsedTime = 0;
    };
    Side* SideOf(TeamSide side);
    const Side* SideOf(TeamSide side) const;
    static void Add(Side& side, MatchResultType figure, float amount = 1);
    static void AddSlot(Side& side, std::int32_t index, CharacterMatchResultType figure, float amount = 1);
    /// Writes the side's figures into its networked statistics, on the state authority only.
    static void Publish(Side& side);
    static void PublishPlayers(Side& side);
    static bool CanPublish(const Side& side);

    float Elapsed() const { return _elapsed ? _elapsed() : 0.0f; }

    std::array<Side, 2> _sides;
    bool _ended = false;
    std::function<float()> _elapsed;
    TeamSide _lastPossessedTeam = TeamSide::None;
    std::int32_t _lastPossessedIndex = IndexNotSet;
    float _lastPossessedElapsedTime = 0;
};

}  // namespace orvo
