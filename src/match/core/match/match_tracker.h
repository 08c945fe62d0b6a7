// The host's match statistics: per side the 14 team figures, per footballer slot the 20 character figures,
// booked from the gameplay events and read once after the match ended.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "match/core/bridge/gameplay_result.h"
#include "match/core/shared/match_records.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

class MPMatchTracker : public IMPMatchTracker {
public:
    static constexpr int SlotCount = 4;

    /// The line-up of a side: character ids and levels by player index (at most four are kept).
    void SetPlayers(TeamSide side, std::vector<std::string> ids, std::vector<std::int32_t> levels);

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
    /// Books the open possession interval; a side steered only by the computer is no error.
    void MatchEnded(bool isFTUE) override;
    bool HasMatchEnded() const { return _ended; }

    /// The figures of a side; one character entry per footballer slot the side has (up to four).
    const PlayerMatchStats& GetMatchStats(TeamSide side) const override;
    bool TryGetTeamMatchStats(TeamSide, const IMPTeamMatchStats*& stats) const override {
        stats = nullptr;
        return false;
    }

private:
    struct Side {
        std::array<float, static_cast<std::size_t>(MatchResultType::COUNT)> team{};
        std::array<CharacterMatchStats, SlotCount> slots;
        int playerCount = 0;
        mutable PlayerMatchStats converted;
    };
    Side* SideOf(TeamSide side);
    const Side* SideOf(TeamSide side) const;
    static void Add(Side& side, MatchResultType figure, float amount = 1);
    static void AddSlot(Side& side, std::int32_t index, CharacterMatchResultType figure, float amount = 1);

    std::array<Side, 2> _sides;
    bool _ended = false;
};

}  // namespace orvo
