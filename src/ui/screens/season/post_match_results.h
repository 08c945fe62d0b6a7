// What the post-match result pages compute: the statistics rows' values (possession as shares with a percent
// sign, whole numbers rounded halves to even), and the league rank bar of the match: where it starts and ends,
// and whether its animation ends in a promotion or a demotion. The bar's sequence runs a demotion once.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace orvo {

class IReadMetaGameModel;
struct TrophyRoadConfig;

/// A statistic as its row writes it: rounded to a whole number (halves to even), "%" when a share; not a
/// number is 0.
std::string FormatResultValue(float value, bool isShowPercent);
/// Both sides' shares of a duration in percent (NaN when neither side had any).
std::pair<float, float> ResultShares(float home, float away);

/// Fill of a rank's bar for a trophy count between the rank's requirement and the next rank's. Without a
/// next rank, or with one that needs no more trophies, the rank has no span: the bar is full.
float RankBarFill(const TrophyRoadConfig& rank, const TrophyRoadConfig* next, int trophies);

/// The rank bar of one match.
struct LeagueRankBar {
    bool shown = false;
    std::shared_ptr<TrophyRoadConfig> rank;      // the rank the bar is drawn in
    std::shared_ptr<TrophyRoadConfig> nextRank;  // and the one after it (null at the top)
    int rankTrophies = 0;       // the requirement of the rank the bar is drawn in
    int nextRankTrophies = 0;   // and of the next one (equal when there is none)
    bool hasSpan = false;       // false at the top rank
    float before = 0, after = 0;
};
/// The bar from the trophies before the match to those after it: shown when the rank had a next one or
/// trophies were lost; a loss at the top rank draws the bar of the rank reached.
LeagueRankBar MakeLeagueRankBar(const IReadMetaGameModel& model, int oldTrophies, int currentTrophies);

/// The bar's animation steps: fill from before to after, then a promotion when it filled, or a demotion
/// (once) when it emptied, which shows the bar full in the new rank and drains it to the new position.
class LeagueRankBarSequence {
public:
    enum class Next { None, Promotion, Demotion };
    explicit LeagueRankBarSequence(LeagueRankBar bar) : _bar(bar) {}
    const LeagueRankBar& Bar() const { return _bar; }
    /// What follows the end of the bar's animation.
    Next OnBarAnimationEnded();
    /// The demotion's bar: full in the new rank, draining to the trophies now. True when the rank (or
    /// its tier) dropped, so that the bar has a new rank to drain in.
    bool Demote(const IReadMetaGameModel& model, int oldTrophies, int currentTrophies);
    bool Demoted() const { return _demoted; }

private:
    LeagueRankBar _bar;
    bool _demoted = false;
};

}  // namespace orvo
