// A small configuration (two footballers, a goalkeeper, a pitch, cosmetics, presets, a computer user) and a
// data model over one player, for the match set-up and the front-end pitch.
#pragma once
#include <gtest/gtest.h>

#include "foundation/configs/config_source.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/configs/general_configs.h"
#include "metagame/model/data/time_context.h"
#include "metagame/model/queries/meta_game_model.h"

namespace orvo::test {

// Provides the configuration, the player and the data model for the set-up tests. Record makes a
// configuration entry, sets its id and lets a callback fill the rest; HomeConfigs gathers such
// entries into one source, where they refer to each other by id. ReadOnlyDataModel joins a source,
// a user such as HomePlayer and a fixed clock into a snapshot. SetUser is the one way to replace
// that snapshot, since the match, sync and command calls do nothing.
template <typename T>
std::shared_ptr<T> Record(std::string id, std::function<void(T&)> fill = {}) {
    auto record = std::make_shared<T>();
    record->Id = std::move(id);
    // An empty std::function throws when called, so a record that needs nothing but its id skips
    // this.
    if (fill) {
        fill(*record);
    }
    return record;
}

// Each call builds a new source with new records. A caller that keeps a reference into it must
// also keep the returned pointer.
inline std::shared_ptr<const IConfigSource> HomeConfigs() {
    // Every field has its own offset from the base, and the bases 10, 20 and 30 lie ten apart, so
    // a number tells both row and field: 24 can only be Skill in the second row, and 39 only
    // Health in the third.
    auto stats = [](int base) {
        CharacterStats row;
        row.Attack = base, row.Speed = base + 1, row.Defence = base + 2, row.Pass = base + 3,
        row.Skill = base + 4;
        row.Diving = base + 5, row.Handling = base + 6, row.Passing = base + 7, row.Recovery = base + 8;
        row.Health = base + 9;
        return row;
    };
    // The first row of stats belongs to level 1 and the last to level 3; a footballer of level 4
    // has none.
    std::vector<std::shared_ptr<IConfigEntity>> records = {
        Record<CharacterStatsConfig>("stats",
                                     [&](auto& r) { r.CharacterStats = {stats(10), stats(20), stats(30)}; }),
        Record<CharacterConfig>("striker",
                                [](auto& r) {
                                    r.Type = PlayerType::Finisher;
                                    r.AbilityId = CharacterAbility::MeteorShot;
                                    r.CharacterStatsId = "stats";
                                    r.CharacterFrontendPrefabAddressableAssetName = "Striker_FE";
                                    // The order matters to the celebration test: an id without a
                                    // record comes first and the override of another celebration
                                    // second, so finding the one for "dance" means passing over
                                    // both.
                                    r.GoalCelebrationOverrideIDs = {"missing_override", "other_override",
                                                                    "striker_dance"};
                                }),
        Record<CharacterConfig>("keeper",
                                [](auto& r) {
                                    r.Type = PlayerType::GoalKeeper;
                                    r.CharacterStatsId = "stats";
                                    r.CharacterFrontendPrefabAddressableAssetName = "Keeper_FE";
                                }),
        Record<GoalCelebrationConfig>("dance", [](auto& r) { r.AnimationDuration = 4.0f; }),
        Record<GoalCelebrationConfig>("wave", [](auto& r) { r.AnimationDuration = 1.5f; }),
        Record<GoalCelebrationOverrideConfig>("other_override",
                                              [](auto& r) {
                                                  r.OriginalCelebrationID = "wave";
                                                  r.AnimationAssetID = "striker_wave";
                                              }),
        Record<GoalCelebrationOverrideConfig>("striker_dance",
                                              [](auto& r) {
                                                  r.OriginalCelebrationID = "dance";
                                                  r.AnimationAssetID = "striker_dance_anim";
                                              }),
        Record<PitchConfig>("pitch_home",
                            [](auto& r) {
                                // A pitch record names both halves, and the side a team plays on
                                // chooses between them; the skybox is the same for either.
                                r.HomeHalfPitchAddressableAssetName = "HomeStadium_Home";
                                r.AwayHalfPitchAddressableAssetName = "HomeStadium_Away";
                                r.HalfPitchSkyboxAddressableAssetName = "HomeSky";
                            }),
        Record<PitchConfig>("pitch_away",
                            [](auto& r) {
                                r.HomeHalfPitchAddressableAssetName = "Harbour_Home";
                                r.AwayHalfPitchAddressableAssetName = "Harbour_Away";
                                r.HalfPitchSkyboxAddressableAssetName = "HarbourSky";
                            }),
        Record<GoalExplosionConfig>(
            "boom", [](auto& r) { r.PositioningType = GoalExplosionPositioningType::Static; }),
        Record<PlayerAvatarConfig>("avatar_icon", [](auto& r) { r.IconAssetName = "Avatar_Icon"; }),
        Record<PlayerAvatarConfig>("avatar_model",
                                   [](auto& r) {
                                       // With this set the prefab name counts, and the icon name
                                       // below would show up in a test if it were taken instead.
                                       r.UsePrefab = true;
                                       r.PrefabAddressableAssetName = "Avatar_Model";
                                       r.IconAssetName = "unused";
                                   }),
        Record<PlayerBannerConfig>("banner", [](auto& r) { r.SmallPrefabAssetName = "Banner_Small"; }),
        Record<PlayerTitleConfig>("title_rookie", [](auto& r) { r.LocalizedTitleId = "Title_title_rookie"; }),
        Record<AIMatchUserConfig>("computer"),
        Record<SquadPresetConfig>("preset_default",
                                  [](auto& r) {
                                      // The levels and the celebration differ from what HomePlayer
                                      // owns (striker 2 with "dance", keeper 3), so a result shows
                                      // whether it came from the preset or from the player.
                                      r.Preset.SoccerPlayerMemberConfigs = {{"striker", 3, "wave"}};
                                      r.Preset.GoalkeeperConfig = {"keeper", 2, ""};
                                  }),
        Record<SquadPresetConfig>("preset_tutorial_away",
                                  [](auto& r) {
                                      r.Preset.SoccerPlayerMemberConfigs = {{"striker", 1, ""}};
                                      r.Preset.GoalkeeperConfig = {"keeper", 1, "dance"};
                                  }),
        Record<SquadPresetConfig>(
            "preset_stranger", [](auto& r) { r.Preset.SoccerPlayerMemberConfigs = {{"stranger", 1, ""}}; }),
        Record<GameplayConfig>("GameplayConfig",
                               [](auto& r) {
                                   // These are ids of preset records in this list; renaming a
                                   // preset means changing it here too.
                                   r.DefaultTeamPreset = "preset_default";
                                   r.FTUEAwayTeamPreset = "preset_tutorial_away";
                               }),
    };
    return std::make_shared<ConfigSource_FromEntities>(std::move(records));
}

/// A data model that only answers what the front end reads.
class ReadOnlyDataModel final : public IDataModel, public IDataModelOperations {
public:
    // The configs pointer is copied into its member, not moved, because the snapshot needs it
    // again. The fixed clock keeps what depends on time the same on every run.
    ReadOnlyDataModel(std::shared_ptr<const IConfigSource> configs, UserData user)
        : _configs(configs),
          _clock(std::make_shared<FixedTimeContext>(
              DateTime::FromParts(2026, 1, 5, 12, 0, 0, 0, DateTimeKind::Utc))),
          _current(std::make_shared<const MetaGameModel>(configs, std::move(user), _clock)) {}

    // Publishes a new snapshot and leaves the old one as it was, so a holder of the earlier one
    // keeps seeing the earlier user.
    void SetUser(UserData user) {
        _current.SetValue(std::make_shared<const MetaGameModel>(_configs, std::move(user), _clock));
    }

    MetaModelSnapshot Current() const override { return _current.Value(); }
    Observable<MetaModelSnapshot> Updates() const override { return _current.AsObservable(); }
    const IConfigSource& Configs() const override { return *_configs; }
    IDataModelOperations& Ops() override { return *this; }
    IAnalytics& Analytics() override { return _analytics; }
    bool HasConfigChanged() const override { return false; }
    void StartMatch(const std::string&, bool) override {}
    // This and the other coroutines finish without doing any work, so awaiting code goes on but
    // finds the snapshot unchanged.
    Task<> EndMatch(PlayerEndMatchStats, std::string, bool) override { co_return; }
    Task<> SyncUserData() override { co_return; }
    Task<> SetDataCollectionData(DataCollectionPopupResults) override { co_return; }
    const std::string& EnvironmentName() const override { return _name; }
    // Answers false to each command without looking at it, so code that relies on a command taking
    // effect can't be tested with this model.
    bool Run(std::shared_ptr<IModelCommand>) override { return false; }

private:
    std::shared_ptr<const IConfigSource> _configs;
    // Has to be declared before _current: members are initialised in this order, and the first
    // snapshot is built with the clock.
    std::shared_ptr<FixedTimeContext> _clock;
    ReactiveProperty<MetaModelSnapshot> _current;
    AnalyticsDummy _analytics;
    std::string _name = "Test";
};

/// A player who owns the striker (level 2, celebrating with "dance") and the keeper (level 3).
inline UserData HomePlayer() {
    UserData user;
    // Has to equal the id the set-up tests give their local user.
    user.UserId = "local-user";
    UserCharacterData striker;
    striker.Id = "striker";
    striker.Level = 2;
    striker.EquippedGoalCelebration = "dance";
    UserCharacterData keeper;
    keeper.Id = "keeper";
    keeper.Level = 3;
    user.CharactersData = {striker, keeper};
    SquadData squad;
    // Names a pitch record in HomeConfigs; nothing else in the squad is set.
    squad.ActivePitchId = "pitch_home";
    user.SquadData.Squads = {squad};
    return user;
}

}  // namespace orvo::test
