/*
 * Checks a configuration in two stages and gathers the problems as text instead of stopping at the
 * first. The first stage goes class by class, using Checker to look up the ids that records name
 * and to test items, dates and limits; findings go into one vector that Validate owns. Only if
 * that vector is still empty does the second stage build a real model with a new player at the
 * given time and try the default squad, the current season and the trophy road.
 */
#include "metagame/model/configs/config_validation.h"

#include <set>

#include "metagame/model/helpers/meta_helpers.h"
#include "metagame/model/queries/meta_game_model.h"

namespace orvo::ConfigValidation {
namespace {

// Holds two references and owns nothing, so the source and the vector must outlive it. Validate
// declares its vector before the checker and later returns that same vector.
class Checker {
public:
    Checker(const IConfigSource& configs, std::vector<std::string>& problems)
        : _configs(configs), _problems(problems) {}

    // Looks the id up, then casts, so a record of a class derived from T passes as well: asking
    // for ChallengeConfigBase accepts its subclasses. Both failures are reported here and give
    // null, so a caller that uses the result must test it but need not report again.
    template <typename T>
    std::shared_ptr<T> Record(const std::string& id, const std::string& where) {
        std::shared_ptr<IConfigEntity> entity;
        try {
            entity = _configs.GetEntity(id);
        } catch (const ConfigKeyNotFoundError&) {
            Problem(where + " names '" + id + "', which no record has");
            return nullptr;
        }
        auto record = std::dynamic_pointer_cast<T>(entity);
        if (record == nullptr) {
            // typeid applied to a reference to a polymorphic object gives its run-time class, so
            // the message names what the record really is and not the interface.
            const IConfigEntity& held = *entity;
            Problem(where + " names '" + id + "', a " + detail::ConfigClassName(typeid(held)) + ", not a " +
                    detail::ConfigClassName(typeid(T)));
        }
        return record;
    }

    /// An item id: something a reward can grant or a cost can take.
    void ItemRecord(const Item& item, const std::string& where) {
        std::shared_ptr<IConfigEntity> entity;
        try {
            entity = _configs.GetEntity(item.Id);
        } catch (const ConfigKeyNotFoundError&) {
            Problem(where + " names the item '" + item.Id + "', which no record has");
            return;
        }
        const IConfigEntity* e = entity.get();
        // The UnlockableContentConfig test also covers the classes derived from it, such as
        // pitches, avatars and banners. A new item class outside that family has to be added here,
        // or rewards that name it are reported.
        if (!dynamic_cast<const CurrencyConfig*>(e) && !dynamic_cast<const CharacterShardsConfig*>(e) &&
            !dynamic_cast<const CharacterConfig*>(e) && !dynamic_cast<const GachaBoxConfig*>(e) &&
            !dynamic_cast<const UnlockableContentConfig*>(e) &&
            !dynamic_cast<const CharacterSkinConfig*>(e)) {
            Problem(where + " names '" + item.Id + "', which is no item");
        }
        // Runs even when the class was refused, so one item can add two lines. Amounts of 0 and
        // below are reported; 1 is the smallest that passes.
        if (item.Amount <= 0) {
            Problem(where + " gives " + std::to_string(item.Amount) + " of '" + item.Id + "'");
        }
    }
    // An empty list adds no problem, so a package without a cost passes.
    void Items(const std::vector<Item>& items, const std::string& where) {
        for (const Item& item : items) {
            ItemRecord(item, where);
        }
    }
    // Only whether parsing throws matters; the parsed value is dropped. Exceptions other than
    // std::invalid_argument are not turned into problems here.
    void Date(const std::string& text, const std::string& where) {
        try {
            DateTimeHelper::StringToUTCDateTime(text);
        } catch (const std::invalid_argument&) {
            Problem(where + " is not a date: '" + text + "'");
        }
    }
    void Problem(std::string text) { _problems.push_back(std::move(text)); }

private:
    const IConfigSource& _configs;
    std::vector<std::string>& _problems;
};

// Builds the label that opens a problem line: class, space, id, dot, field. A CharacterConfig with
// id "c1" and field "Rarity" gives "CharacterConfig c1.Rarity".
std::string At(const IConfigEntity& record, const std::string& field) {
    return detail::ConfigClassName(typeid(record)) + " " + record.GetId() + "." + field;
}

}  // namespace

// Counts under the run-time class, so a PitchConfig is not also counted as an
// UnlockableContentConfig. A class with no records has no entry, not a zero.
std::map<std::string, int> CountByClass(const IConfigSource& configs) {
    std::map<std::string, int> counts;
    for (const auto& entity : configs.Entities()) {
        const IConfigEntity& held = *entity;
        ++counts[detail::ConfigClassName(typeid(held))];
    }
    return counts;
}

std::vector<std::string> Validate(const IConfigSource& configs, DateTime now) {
    std::vector<std::string> problems;
    Checker check(configs, problems);
    // Only presence is tested for these ids, not class. A source without records skips the test.
    for (const char* id :
         {"GameplayConfig", "SettingsConfig", "MatchResultXpConfig", "FTUEConfig", "MetaFTUE_Config",
          "DailyChallengesConfig", "InitialUserDataConfig", "PlayerLevelConfig_1"}) {
        if (!configs.Entities().empty()) {
            try {
                configs.GetEntity(id);
            } catch (const ConfigKeyNotFoundError&) {
                check.Problem(std::string("the record '") + id + "' the model reads is missing");
            }
        }
    }
    for (const auto& c : configs.GetAll<CharacterConfig>()) {
        check.Record<CharacterStatsConfig>(c->CharacterStatsId, At(*c, "CharacterStatsId"));
        auto upgrade =
            check.Record<CharacterUpgradeCostConfig>(c->CharacterUpgradeId, At(*c, "CharacterUpgradeId"));
        for (const std::string& id : c->GoalCelebrationOverrideIDs) {
            check.Record<GoalCelebrationOverrideConfig>(id, At(*c, "GoalCelebrationOverrideIDs"));
        }
        // The rarity is an enum, so its name serves as the record id: Epic needs a record called
        // "Epic".
        check.Record<CharacterRarityToTeamPointCostConfig>(EnumName(c->Rarity),
                                                           At(*c, "Rarity") + " (its team points)");
        // Null when the id was missing or of the wrong class, which Record has already reported.
        if (upgrade != nullptr) {
            for (const UpgradeLevelCostConfig& row : upgrade->UpgradeCostTable) {
                check.Items(row.BaseCost, At(*upgrade, "UpgradeCostTable.BaseCost"));
            }
        }
    }
    for (const auto& s : configs.GetAll<CharacterShardsConfig>()) {
        check.Record<CharacterConfig>(s->CharacterId, At(*s, "CharacterId"));
    }
    for (const auto& s : configs.GetAll<CharacterSkinConfig>()) {
        check.Record<CharacterConfig>(s->CharacterId, At(*s, "CharacterId"));
    }
    for (const auto& o : configs.GetAll<GoalCelebrationOverrideConfig>()) {
        check.Record<GoalCelebrationConfig>(o->OriginalCelebrationID, At(*o, "OriginalCelebrationID"));
    }
    for (const auto& c : configs.GetAll<FootballerCollectionConfig>()) {
        for (const std::string& id : c->FootballerIds) {
            check.Record<CharacterConfig>(id, At(*c, "FootballerIds"));
        }
        check.Items(c->Rewards.Rewards, At(*c, "Rewards"));
    }
    for (const auto& p : configs.GetAll<SquadPresetConfig>()) {
        for (const SquadMemberConfig& m : p->Preset.SoccerPlayerMemberConfigs) {
            check.Record<CharacterConfig>(m.SoccerPlayerId, At(*p, "SoccerPlayerMemberConfigs"));
        }
        // The goalkeeper is stored apart from the other squad members, so the loop above does not
        // reach this id.
        check.Record<CharacterConfig>(p->Preset.GoalkeeperConfig.SoccerPlayerId, At(*p, "GoalkeeperConfig"));
    }
    for (const auto& g : configs.GetAll<GameplayConfig>()) {
        check.Record<SquadPresetConfig>(g->DefaultTeamPreset, At(*g, "DefaultTeamPreset"));
        check.Record<SquadPresetConfig>(g->FTUEAwayTeamPreset, At(*g, "FTUEAwayTeamPreset"));
        if (g->MaxSoccerPlayersCount <= 0) {
            check.Problem(At(*g, "MaxSoccerPlayersCount") + " must be above 0");
        }
    }
    for (const auto& a : configs.GetAll<AIMatchUserConfig>()) {
        check.Record<SquadPresetConfig>(a->SquadPresetId, At(*a, "SquadPresetId"));
    }
    for (const auto& i : configs.GetAll<InitialUserDataConfig>()) {
        check.Items(i->StartingItems, At(*i, "StartingItems"));
    }
    for (const auto& c : configs.GetAll<CurrencyConfig>()) {
        if (c->MaxLimit <= 0) {
            check.Problem(At(*c, "MaxLimit") + " must be above 0");
        }
    }
    // Walks PlayerLevelConfig_1, _2 and so on; the first number without a record ends the walk, so
    // the ids must run without gaps.
    int expectedLevel = 1;
    // Below zero so that level 1 may require 0 XP.
    std::int32_t lastXp = -1;
    for (int level = 1;; ++level) {
        std::shared_ptr<IConfigEntity> entity;
        try {
            entity = configs.GetEntity("PlayerLevelConfig_" + std::to_string(level));
        } catch (const ConfigKeyNotFoundError&) {
            break;
        }
        auto record = std::dynamic_pointer_cast<PlayerLevelConfig>(entity);
        // The null test comes first and guards the two reads after it. lastXp moves only on a good
        // row: with totals 0, 100, 50, 80, level 3 fails against 100, and level 4 fails against
        // 100 too, although 80 is above 50.
        if (record == nullptr || record->PlayerLevel != expectedLevel || record->TotalXpRequired <= lastXp) {
            check.Problem("PlayerLevelConfig_" + std::to_string(level) + " must be level " +
                          std::to_string(level) + " with more XP than the level before");
        } else {
            check.Items(record->Rewards, At(*record, "Rewards"));
            lastXp = record->TotalXpRequired;
        }
        // Advances after a bad row as well, so one wrong level number does not shift the number
        // expected of later rows.
        ++expectedLevel;
    }
    for (const auto& r : configs.GetAll<SeasonTrophyRoadRewardsConfig>()) {
        for (const TrophyRoadRewardsConfig& reward : r->TrophyRoadRewards) {
            // The reward's own id goes into the label, because one season record holds many
            // rewards.
            check.Items(reward.Rewards, At(*r, "TrophyRoadRewards." + reward.Id));
        }
    }
    for (const auto& s : configs.GetAll<SeasonPassConfig>()) {
        for (const std::string& id : s->TrackItemsConfigIDs) {
            check.Record<PointsRewardTrackItem>(id, At(*s, "TrackItemsConfigIDs"));
        }
        check.Record<SeasonPassChallengesConfig>(s->ChallengesConfigID, At(*s, "ChallengesConfigID"));
        check.Record<SeasonTrophyRoadRewardsConfig>(s->TrophyRoadRewardId, At(*s, "TrophyRoadRewardId"));
        // Season dates go to the parser unconditionally, while shop packages may leave theirs
        // empty.
        check.Date(s->StartDateUTC, At(*s, "StartDateUTC"));
        check.Date(s->EndDateUTC, At(*s, "EndDateUTC"));
        // Matches anywhere in the id and is case-sensitive: "Season_1" passes, "season_1" does
        // not.
        if (s->Id.find("Season") == std::string::npos) {
            check.Problem(At(*s, "Id") + " must contain \"Season\"");
        }
    }
    for (const auto& t : configs.GetAll<PointsRewardTrackItem>()) {
        check.Items(t->FreeRewards.Rewards, At(*t, "FreeRewards"));
        check.Items(t->PaidRewards.Rewards, At(*t, "PaidRewards"));
    }
    for (const auto& c : configs.GetAll<SeasonPassChallengesConfig>()) {
        for (const std::string& id : c->ChallengeSetsConfigIds) {
            // The size is compared only when the set was found. With MaxChallengesPerSet 7, a set
            // of 6 ids is reported, and so is one of 8.
            if (auto set = check.Record<SeasonChallengeSetConfig>(id, At(*c, "ChallengeSetsConfigIds"));
                set != nullptr &&
                static_cast<int>(set->ChallengeConfigIds.size()) != c->MaxChallengesPerSet) {
                check.Problem(At(*set, "ChallengeConfigIds") + " must hold MaxChallengesPerSet (" +
                              std::to_string(c->MaxChallengesPerSet) + ") challenges");
            }
        }
    }
    // Follows a challenge to its rarity record and on to its reward record. The prefix picks the
    // season or daily family of rarity records, and the flag picks the matching reward class. An
    // unknown challenge ends it early, before the model is asked for its rarity.
    auto checkChallenge = [&](const std::string& id, const std::string& where, const std::string& prefix,
                              bool season) {
        if (check.Record<ChallengeConfigBase>(id, where) == nullptr) {
            return;
        }
        // configs is borrowed, so the shared pointer gets a deleter that does nothing; the model
        // is local and goes before the reference does. It gets no player data, as it is only asked
        // for a rarity.
        MetaGameModel model(std::shared_ptr<const IConfigSource>(&configs, [](const IConfigSource*) {}), {},
                            std::make_shared<FixedTimeContext>(now));
        const std::string rarity = prefix + EnumName(model.GetChallengeRarity(id));
        if (auto r = check.Record<ChallengeRarityConfig>(rarity, where + " (the rarity of " + id + ")")) {
            if (season) {
                check.Record<SeasonPassChallengesRewardsConfig>(r->ChallengeRewardId,
                                                                At(*r, "ChallengeRewardId"));
            } else {
                check.Record<DailyChallengesRewardsConfig>(r->ChallengeRewardId, At(*r, "ChallengeRewardId"));
            }
        }
    };
    for (const auto& s : configs.GetAll<SeasonChallengeSetConfig>()) {
        for (const std::string& id : s->ChallengeConfigIds) {
            checkChallenge(id, At(*s, "ChallengeConfigIds"), "SeasonPassChallengeConfig_", true);
        }
    }
    for (const auto& d : configs.GetAll<DailyChallengesConfig>()) {
        for (const std::string& id : d->ChallengeConfigIds) {
            checkChallenge(id, At(*d, "ChallengeConfigIds"), "DailyChallengeConfig_", false);
        }
    }
    for (const auto& r : configs.GetAll<SeasonPassChallengesRewardsConfig>()) {
        check.Items(r->Rewards, At(*r, "Rewards"));
    }
    for (const auto& r : configs.GetAll<DailyChallengesRewardsConfig>()) {
        check.Items(r->Rewards, At(*r, "Rewards"));
    }
    // Shop records form a chain from partition to sub-partition to package; each loop checks one
    // link, so a package is examined even if nothing lists it.
    for (const auto& p : configs.GetAll<ShopPartitionConfig>()) {
        for (const std::string& id : p->SubPartitionIds) {
            check.Record<ShopSubPartitionConfig>(id, At(*p, "SubPartitionIds"));
        }
        check.Items(p->ManualRefreshDealCost, At(*p, "ManualRefreshDealCost"));
    }
    for (const auto& s : configs.GetAll<ShopSubPartitionConfig>()) {
        for (const std::string& id : s->PackageIds) {
            check.Record<ShopPackageConfig>(id, At(*s, "PackageIds"));
        }
    }
    for (const auto& p : configs.GetAll<ShopPackageConfig>()) {
        check.Items(p->Cost, At(*p, "Cost"));
        check.Items(p->Items, At(*p, "Items"));
        // An empty date is accepted and never reaches the parser.
        if (!p->StartDateUTC.empty()) {
            check.Date(p->StartDateUTC, At(*p, "StartDateUTC"));
        }
        if (!p->EndDateUTC.empty()) {
            check.Date(p->EndDateUTC, At(*p, "EndDateUTC"));
        }
    }
    if (!problems.empty()) {
        return problems;  // the rest would only repeat what is missing
    }
    // A new player can be made, fields a valid team and finds a season.
    try {
        // Again a pointer that does not own, shared by the factory and the model, both of which
        // end with this block.
        auto shared = std::shared_ptr<const IConfigSource>(&configs, [](const IConfigSource*) {});
        MetaGameModel model(shared, InitialUserDataFactory(shared).CreateInitial("validation", now),
                            std::make_shared<FixedTimeContext>(now));
        const SquadData* squad = model.GetPlayerSquadAtIndex(0);
        std::string problem;
        // The null test must come first, since the next branch reads the squad. ValidateTeam
        // writes its reason into problem.
        if (squad == nullptr) {
            check.Problem("a new player has no squad");
        } else if (model.ValidateTeam(squad->SoccerPlayerIds, squad->GoalkeeperId, problem) !=
                   ValidateTeamResult::OK) {
            check.Problem("a new player's default squad is refused: " + problem);
        }
        if (model.GetCurrentSeasonPassConfig() == nullptr) {
            check.Problem("no season is running at " + now.ToIso8601());
        }
        // The result is dropped: the call is made to see whether ranking a player with 0 trophies
        // throws. Without trophy road records it is skipped.
        if (!configs.GetAll<TrophyRoadConfig>().empty()) {
            model.CalculateLeagueRankFromTrophyCount(0);
        }
    } catch (const std::exception& error) {
        // Catches for the whole block, so a throw from the season or trophy step is reported under
        // this wording too; the text of the exception tells which. Problems added before the throw
        // are kept.
        check.Problem(std::string("a new player cannot be made: ") + error.what());
    }
    return problems;
}

}  // namespace orvo::ConfigValidation
