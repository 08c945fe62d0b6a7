// The front end's only door into the meta game: the current read-only model, its updates, and the operations
// that change it through commands.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/reactive.h"
#include "engine/core/task.h"
#include "foundation/lifetime/disposable_interface.h"
#include "metagame/client/executors/command_executors.h"
#include "metagame/client/services/offline_services.h"
#include "metagame/model/commands/commands.h"

namespace orvo {

// Named only through pointers in this header, so declarations are enough; code that calls into
// these types needs their full definitions.
class IPlatformSession;
class IPerformanceMonitor;
class IIapFacade;
class ILeaderboardFacade;

using MetaModelSnapshot = std::shared_ptr<const MetaGameModel>;

/// Every change of the meta game, one command each. A refused command changes nothing; the refusal goes to
/// the data model's error reporting, not to the caller.
class IDataModelOperations {
public:
    // An implementation supplies only Run. The helpers below are not virtual: each builds one
    // command and returns Run's answer, so a change to how Run applies or refuses commands reaches
    // all of them.
    virtual ~IDataModelOperations() = default;
    /// Applies the command locally, tells the updates, hands it to the server. False when it was refused.
    virtual bool Run(std::shared_ptr<IModelCommand> command) = 0;

    // Tutorial
    bool SkipToFinishFTUE() { return Run(std::make_shared<Cmd_SkipToFinishFTUE>()); }
    bool SkipToFinishMetaFTUE() { return Run(std::make_shared<Cmd_SkipToFinishMetaFTUE>()); }
    // The id is taken by reference and handed to the command's constructor, so the caller's string
    // is left as it was.
    bool NotifyMetaFTUEStepComplete(const std::string& id) {
        return Run(std::make_shared<Cmd_UpdateMetaFTUEStepComplete>(id));
    }
    bool NotifyMetaFTUESubStepComplete(const std::string& id) {
        return Run(std::make_shared<Cmd_UpdateMetaFTUESubStepComplete>(id));
    }
    // Id and score travel in one command, so they are accepted or refused together.
    bool UpdateFTUEProgress(const std::string& id, std::int32_t score) {
        return Run(std::make_shared<Cmd_UpdateFTUEProgress>(id, score));
    }
    bool NotifyFTUESubStepComplete(const std::string& id) {
        return Run(std::make_shared<Cmd_UpdateFTUESubStepComplete>(id));
    }
    bool NotifyFTUEComplete() { return Run(std::make_shared<Cmd_FTUEComplete>()); }
    bool NotifyFTUETaskSkipped(const std::string& id) {
        return Run(std::make_shared<Cmd_FTUETaskSkipped>(id));
    }
    // Squads
    bool UpdateSquad(int index, std::vector<std::string> ids, std::string goalkeeper) {
        // The list and the goalkeeper id are moved into the command. A caller that wants to try
        // again after a refusal must keep its own copies.
        return Run(std::make_shared<Cmd_UpdateSquad>(index, std::move(ids), std::move(goalkeeper)));
    }
    bool UpdateSquadName(int index, std::string name) {
        return Run(std::make_shared<Cmd_UpdateSquadName>(index, std::move(name)));
    }
    bool UpdateActiveSquadIndex(int index) {
        return Run(std::make_shared<Cmd_UpdateActiveSquadIndex>(index));
    }
    // An empty list still builds and runs a command; neither it nor a repeated id is filtered
    // here. The same holds for the other helpers that take a list of ids.
    bool UpdateSeenCharactersInBench(std::vector<std::string> ids) {
        return Run(std::make_shared<Cmd_UpdateSeenCharacterInBench>(std::move(ids)));
    }
    // Rewards
    bool ClaimGachaBoxRewards(std::string instanceId) {
        return Run(std::make_shared<Cmd_ClaimGachaBoxRewards>(std::move(instanceId)));
    }
    bool CompleteViewReward(std::vector<Item> items) {
        return Run(std::make_shared<Cmd_CompleteViewReward>(std::move(items)));
    }
    // Both arguments are strings, so the compiler will not notice a swap: the collection comes
    // first, then the reward.
    bool ClaimCollectionReward(std::string collectionId, std::string rewardId) {
        return Run(std::make_shared<Cmd_ClaimCollectionReward>(std::move(collectionId), std::move(rewardId)));
    }
    // Leagues
    bool SaveUserHasViewedSeasonEndLeagueData() {
        return Run(std::make_shared<Cmd_SaveUserHasViewedSeasonEndLeagueData>());
    }
    // Takes no target tier, so a caller can only ask for the upgrade and not choose where it
    // leads.
    bool UpgradePlayerLeagueTier() { return Run(std::make_shared<Cmd_UpgradePlayerLeagueTier>()); }
    bool AcquireLeagueRewards(std::vector<std::string> ids) {
        return Run(std::make_shared<Cmd_AcquireLeagueRewards>(std::move(ids)));
    }
    bool SaveViewedTrophyLeagueData() { return Run(std::make_shared<Cmd_SaveViewedTrophyLeagueData>()); }
    // Upgrades
    bool UpgradeCharacterLevel(std::string id) {
        // Names the character but no level, so the caller cannot ask for a particular one.
        return Run(std::make_shared<Cmd_UpgradeCharacterLevel>(std::move(id)));
    }
    bool UpgradePlayerLevel() { return Run(std::make_shared<Cmd_UpgradePlayerLevel>()); }
    // Shop
    bool BuyShopPackage(ShopPurchaseDataStruct purchase) {
        // The whole purchase description goes into the command as one value; nothing in it is
        // checked at this point.
        return Run(std::make_shared<Cmd_BuyShopPackage>(std::move(purchase)));
    }
    // Only the partition is named. The caller passes no price, so the cost cannot be set from
    // here.
    bool RefreshShopPartitionWithCost(std::string id) {
        return Run(std::make_shared<Cmd_RefreshShopPartitionWithCost>(std::move(id)));
    }
    bool UpdateSeenShopPackages(std::vector<std::string> ids) {
        return Run(std::make_shared<Cmd_UpdateSeenShopPackages>(std::move(ids)));
    }
    // Season pass
    bool AcquirePBPRewards(std::string configId, std::string rewardId) {
        // The pass's config id comes first, then the reward id; both are plain strings, so the
        // order matters.
        return Run(std::make_shared<Cmd_AcquirePBPRewards>(std::move(configId), std::move(rewardId)));
    }
    // Takes the same argument as ActivatePaidTrackPBPData but runs a different command, so one
    // does not stand in for the other.
    bool ActivateEnrollmentPBPData(std::string configId) {
        return Run(std::make_shared<Cmd_ActivateEnrollmentPBPData>(std::move(configId)));
    }
    bool ActivatePaidTrackPBPData(std::string configId) {
        return Run(std::make_shared<Cmd_ActivatePaidTrackPBPData>(std::move(configId)));
    }
    bool SaveViewedPBPUserData(std::string configId) {
        return Run(std::make_shared<Cmd_SaveViewedPBPUserData>(std::move(configId)));
    }
    // Challenges
    bool ClaimSeasonChallenge(std::string id) {
        return Run(std::make_shared<Cmd_ClaimSeasonChallenge>(std::move(id)));
    }
    // Picks the set by its index, unlike the claims around it, which go by a challenge id.
    bool AutoCompleteSeasonChallengeSet(int index) {
        return Run(std::make_shared<Cmd_AutoCompleteSeasonChallengeSet>(index));
    }
    bool ClaimDailyChallenge(std::string id) {
        return Run(std::make_shared<Cmd_ClaimDailyChallenge>(std::move(id)));
    }
    // Profile
    bool SetPlayerName(std::string name) { return Run(std::make_shared<Cmd_SetPlayerName>(std::move(name))); }
    bool SelectPlayerAvatar(std::string id) {
        return Run(std::make_shared<Cmd_SelectPlayerAvatar>(std::move(id)));
    }
    bool SelectPlayerBanner(std::string id) {
        return Run(std::make_shared<Cmd_SelectPlayerBanner>(std::move(id)));
    }
    bool SelectPlayerTitle(std::string id) {
        return Run(std::make_shared<Cmd_SelectPlayerTitle>(std::move(id)));
    }
    bool UpdateSeenPlayerAvatars(std::vector<std::string> ids) {
        return Run(std::make_shared<Cmd_UpdateSeenPlayerAvatars>(std::move(ids)));
    }
    bool UpdateSeenPlayerBanners(std::vector<std::string> ids) {
        return Run(std::make_shared<Cmd_UpdateSeenPlayerBanners>(std::move(ids)));
    }
    bool UpdateSeenPlayerTitles(std::vector<std::string> ids) {
        return Run(std::make_shared<Cmd_UpdateSeenPlayerTitles>(std::move(ids)));
    }
    // Customisation
    bool UpdateActivePitch(std::string id) {
        return Run(std::make_shared<Cmd_UpdateActivePitch>(std::move(id)));
    }
    // The squad is given by index, the explosion by id.
    bool EquipGoalExplosionToSquad(int index, std::string id) {
        return Run(std::make_shared<Cmd_EquipGoalExplosionToSquad>(index, std::move(id)));
    }
    // The character comes first and the celebration second, both as strings.
    bool EquipGoalCelebrationToCharacter(std::string characterId, std::string id) {
        return Run(
            std::make_shared<Cmd_EquipGoalCelebrationToCharacter>(std::move(characterId), std::move(id)));
    }
    // Same order as for celebrations: the character, then what it is to wear.
    bool EquipCharacterSkinToCharacter(std::string characterId, std::string skinId) {
        return Run(
            std::make_shared<Cmd_EquipCharacterSkinToCharacter>(std::move(characterId), std::move(skinId)));
    }
    bool UpdateSeenPitchesInBench(std::vector<std::string> ids) {
        return Run(std::make_shared<Cmd_UpdateSeenPitchesInBench>(std::move(ids)));
    }
    bool UpdateSeenGoalExplosionsInBench(std::vector<std::string> ids) {
        return Run(std::make_shared<Cmd_UpdateSeenGoalExplosionsInBench>(std::move(ids)));
    }
    bool UpdateSeenGoalCelebrationsInBench(std::vector<std::string> ids) {
        return Run(std::make_shared<Cmd_UpdateSeenGoalCelebrationsInBench>(std::move(ids)));
    }
    bool UpdateSeenCharacterSkinsInBench(std::vector<std::string> ids) {
        return Run(std::make_shared<Cmd_UpdateSeenCharacterSkinsInBench>(std::move(ids)));
    }
    // Other
    bool UpdatePlayerMapRebinding(std::string json) {
        // The JSON text is passed on as it stands; it is not parsed before it reaches the command.
        return Run(std::make_shared<Cmd_UpdatePlayerMapRebinding>(std::move(json)));
    }
    bool RegisterAccountDeletionAttempt(std::string id) {
        return Run(std::make_shared<Cmd_RegisterAccountDeletionAttempt>(std::move(id)));
    }
    // A debug switch, yet it goes through Run like any other change and can be refused in the same
    // way.
    bool DebugSetGameTimeEnabled(bool enabled) {
        return Run(std::make_shared<Cmd_DebugSetGameTimeEnabled>(enabled));
    }
    // Id and number go into the command unchanged; no range is enforced on `progress` here.
    bool UpdateAchievementProgress(std::string id, std::int32_t progress) {
        return Run(std::make_shared<Cmd_UpdateAchievementProgress>(std::move(id), progress));
    }
};

// What the front end holds: it reads through Current and Updates and changes things through Ops.
// The pure methods must be supplied by every implementation, while the optional services further
// down default to null, so a session without them need not override anything and callers must test
// for null.
class IDataModel {
public:
    virtual ~IDataModel() = default;
    // The returned pointer shares ownership, so a snapshot stays valid for as long as it is held,
    // even after a newer one has become current. Its contents are const; changes go through Ops.
    virtual MetaModelSnapshot Current() const = 0;
    /// A new subscriber hears the current model at once, then every change.
    virtual Observable<MetaModelSnapshot> Updates() const = 0;
    // A reference into the model, not to be kept beyond the model's life.
    virtual const IConfigSource& Configs() const = 0;
    virtual IDataModelOperations& Ops() = 0;
    virtual IAnalytics& Analytics() = 0;
    virtual bool HasConfigChanged() const = 0;
    virtual void StartMatch(const std::string& matchId, bool dedicatedServer) = 0;
    // Unlike StartMatch this returns a task that may finish after the call has returned, so the
    // stats and the match id are taken by value and do not depend on the caller's variables.
    virtual Task<> EndMatch(PlayerEndMatchStats stats, std::string matchId, bool dedicatedServer) = 0;
    virtual Task<> SyncUserData() = 0;
    virtual Task<> SetDataCollectionData(DataCollectionPopupResults results) = 0;
    // Returned by reference; copy it if it has to outlast the model.
    virtual const std::string& EnvironmentName() const = 0;
    /// The rewarded adverts' notices; null when the session has none.
    virtual std::shared_ptr<AdProviderMock> RewardedAds() const { return nullptr; }
    /// The check of names the player types; null when the session has none.
    virtual std::shared_ptr<IProfanityFilterFacade> ProfanityFilter() const { return nullptr; }
    /// The store purchases; null when the session has none.
    virtual std::shared_ptr<IIapFacade> Iap() const { return nullptr; }
    /// The platform the session runs on (its on-screen keyboard); null when the session has none.
    virtual IPlatformSession* Platform() const { return nullptr; }
    /// The session's matchmaking; null when the session has none.
    virtual std::shared_ptr<IMatchmakingFacade> Matchmaking() const { return nullptr; }
    /// The session's leaderboards; null when the session has none.
    virtual std::shared_ptr<ILeaderboardFacade> Leaderboards() const { return nullptr; }
};

/// The services a data model is made with, in the order a session passes them.
struct GameDataModelServices {
    // Required: GameDataModel::Analytics() dereferences it without a check. The struct is a plain
    // aggregate, so inserting or moving a field also shifts any positional initialiser.
    std::shared_ptr<IAnalytics> analytics;
    // May be null; the model hands it out as it is, and its callers read null as "none". The same
    // goes for the leaderboards, the profanity filter and the advert provider.
    std::shared_ptr<IMatchmakingFacade> matchmaking;
    std::shared_ptr<ILeaderboardFacade> leaderboards;
    std::shared_ptr<IProfanityFilterFacade> profanityFilter;
    // A factory and not a finished object, because the facade needs the data model, which does not
    // exist yet while this struct is being filled.
    std::function<std::shared_ptr<IIapFacade>(IDataModel&)> iapFacadeFactory;
    std::shared_ptr<ILeaderboardReporter> leaderboardReporter;
    // Not owned, unlike the shared pointers around it: whoever passes it must keep it alive for as
    // long as the model may hand it out.
    IPlatformSession* platform = nullptr;
    std::shared_ptr<IUserDataSyncProtocol> userDataSync;
    std::shared_ptr<IPerformanceMonitor> performanceMonitor;
    std::shared_ptr<AdProviderMock> adProvider;
    // May be left empty; the model then reports that the configuration has not changed.
    std::function<bool()> hasConfigChanged;
};

// The model and its operations in one object: Ops() returns this same instance, so every helper of
// IDataModelOperations ends in the Run declared here. Execute and Run differ in how a refusal
// comes out: Execute throws it, while Run returns false and the text goes to OperationFailed.
class GameDataModel final : public IDataModel, public IDataModelOperations, public IDisposable {
public:
    /// Builds the model, runs the start-session command, flushes and starts the end-of-frame housekeeping.
    static Task<std::shared_ptr<GameDataModel>> Create(
        std::string environmentName, std::shared_ptr<const IConfigSource> configs, UserData userData,
        std::shared_ptr<IRemoteCommandExecutor> remoteCommandExecutor,
        std::shared_ptr<ITimeContext> timeContext, GameDataModelServices services);

    // Reads the same property that Updates() observes, so polling and subscribing draw on one
    // source.
    MetaModelSnapshot Current() const override { return _current.Value(); }
    Observable<MetaModelSnapshot> Updates() const override { return _current.AsObservable(); }
    // Dereferenced unchecked, so the model must be made with a config source. The remote executor
    // and the time context below need the same.
    const IConfigSource& Configs() const override { return *_configs; }
    IDataModelOperations& Ops() override { return *this; }
    IAnalytics& Analytics() override { return *_services.analytics; }
    bool HasConfigChanged() const override {
        // Calling an empty std::function would throw std::bad_function_call, hence the test first.
        return _services.hasConfigChanged ? _services.hasConfigChanged() : false;
    }
    void StartMatch(const std::string& matchId, bool dedicatedServer) override;
    Task<> EndMatch(PlayerEndMatchStats stats, std::string matchId, bool dedicatedServer) override;
    Task<> SyncUserData() override;
    Task<> SetDataCollectionData(DataCollectionPopupResults results) override;
    const std::string& EnvironmentName() const override { return _environmentName; }
    bool Run(std::shared_ptr<IModelCommand> command) override;
    void Dispose() override;

    /// Runs the command; throws its refusal (what Run reports instead).
    void Execute(const std::shared_ptr<IModelCommand>& command);
    /// The housekeeping of one end of frame: store, league season, challenges.
    void Tick();
    /// Told the text of every refused operation.
    Event<const std::string&>& OperationFailed() { return _operationFailed; }
    ITimeContext& TimeContext() { return *_timeContext; }
    IRemoteCommandExecutor& RemoteExecutor() { return *_remote; }
    // Comes from the model's own member and not from the services, which hold only the factory for
    // it.
    std::shared_ptr<IIapFacade> Iap() const override { return _iap; }
    std::shared_ptr<IMatchmakingFacade> Matchmaking() const override { return _services.matchmaking; }
    std::shared_ptr<ILeaderboardFacade> Leaderboards() const override { return _services.leaderboards; }
    // A mutable reference to the live struct: replacing a service here shows at once in accessors
    // such as Matchmaking() and Analytics(). Replacing the purchase factory does not change Iap(),
    // which returns its own member.
    GameDataModelServices& Services() { return _services; }
    std::shared_ptr<AdProviderMock> RewardedAds() const override { return _services.adProvider; }
    std::shared_ptr<IProfanityFilterFacade> ProfanityFilter() const override { return _services.profanityFilter; }
    IPlatformSession* Platform() const override { return _services.platform; }
    /// Moves the meta-game clock by a debug offset; throws "Couldn't cast TimeContext to
    /// ITimeContextWithDebug" for a clock without one.
    void SetDebugTimeOffset(std::int64_t offsetTicks);

    // Create is the usual way in. A constructor cannot await anything, so an object made directly
    // has not been through the awaited part of the start-up that Create describes.
    GameDataModel(std::string environmentName, std::shared_ptr<const IConfigSource> configs,
                  UserData userData, std::shared_ptr<IRemoteCommandExecutor> remote,
                  std::shared_ptr<ITimeContext> timeContext, GameDataModelServices services);

private:
    std::string _environmentName;
    // Shared and const: the configs stay alive with the model, which cannot change them through
    // this pointer.
    std::shared_ptr<const IConfigSource> _configs;
    std::shared_ptr<IRemoteCommandExecutor> _remote;
    std::shared_ptr<ITimeContext> _timeContext;
    GameDataModelServices _services;
    // The single place where the current snapshot is kept. A change replaces the pointer, because
    // the model behind it is const.
    ReactiveProperty<MetaModelSnapshot> _current;
    std::shared_ptr<IIapFacade> _iap;
    // Private here but handed out by mutable reference through OperationFailed(), so listeners
    // subscribe to this very object.
    Event<const std::string&> _operationFailed;
    // Declared after the state above it, so on destruction this handle goes before the snapshot,
    // the services and the clock do.
    Disposable _tick;
    // Null until set. As a shared pointer it keeps the snapshot it names alive, so that snapshot's
    // address cannot be reused by a newer one while the two are compared.
    MetaModelSnapshot _failedHousekeeping;
    bool _syncing = false;
    bool _disposed = false;
};

}  // namespace orvo
