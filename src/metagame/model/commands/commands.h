// Every command of the meta game. Members are what travels to the server; Execute is in the .cpp of its
// topic.
#pragma once
#include <string>
#include <vector>

#include "metagame/model/commands/model_command.h"

namespace orvo {

/// Counts the login and stamps it, keeping the one before.
struct Cmd_StartSession : IModelCommand {
    // Execute is const, so a command cannot assign to its own fields while it runs; what it
    // changes has to go through the context. The instance therefore still holds the input it was
    // built with after the call.
    void Execute(CommandContext& context) const override;
    // Takes the struct's own name first and its direct base second. When a struct is copied to
    // start a new command, change this first argument too, and add both an ORVO_REGISTER and an
    // ORVO_WIRE_TYPE entry in commands_registration.cpp.
    ORVO_STRUCT_DERIVED(Cmd_StartSession, IModelCommand)
};

/// The server counts the match as open until it ends.
struct Cmd_StartMatch : IModelCommand {
    std::string MatchId;
    // Declaring the constructor below suppresses the implicit default one, so it is asked for
    // explicitly. It gives a command with an empty MatchId, which can then be filled through the
    // registered member pointer.
    Cmd_StartMatch() = default;
    // Marked explicit so that a bare std::string never turns into a command by accident. The
    // argument is taken by value and moved on: a temporary's text is not copied, while a named
    // string is copied once, at the call.
    explicit Cmd_StartMatch(std::string matchId_) : MatchId(std::move(matchId_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_StartMatch, IModelCommand)
};

/// XP, coins, trophies, season points and challenge progress of a finished match.
struct Cmd_EndMatch : IModelCommand {
    // Same name and type as in Cmd_StartMatch, but the two structs share no state, so the sender
    // has to supply the id again when the match ends.
    std::string MatchId;
    // Held by value: the command owns its stats object and does not need the caller's to stay
    // alive until Execute runs.
    PlayerEndMatchStats Stats;
    Cmd_EndMatch() = default;
    // With two parameters and no explicit, a braced pair of id and stats can build this command
    // wherever a Cmd_EndMatch is expected.
    Cmd_EndMatch(std::string matchId_, PlayerEndMatchStats stats_)
        : MatchId(std::move(matchId_)), Stats(std::move(stats_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_EndMatch, IModelCommand)
};

/// Records the consent answers.
struct Cmd_SetDataCollection : IModelCommand {
    // The answers travel as one struct, so an answer added to that type needs no new member or
    // constructor argument here.
    DataCollectionPopupResults Results;
    Cmd_SetDataCollection() = default;
    explicit Cmd_SetDataCollection(DataCollectionPopupResults results_) : Results(std::move(results_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_SetDataCollection, IModelCommand)
};

/// Grants a validated store purchase once per transaction.
struct Cmd_ClaimIapPurchase : IModelCommand {
    /// The longest product or transaction id a claim records.
    static constexpr std::size_t MaxIdLength = 128;
    // MaxIdLength is not applied on construction. An id of 128 characters is within the limit and
    // one of 129 is over it, yet the command can hold either.
    std::string ProductId;
    std::string TransactionId;
    // The limit above is stated for the product and transaction ids only; do not assume that it
    // bounds the token as well.
    std::string ValidationToken;
    Cmd_ClaimIapPurchase() = default;
    // Three strings in a row: the compiler accepts them in any order, so callers must keep to
    // product, transaction, token.
    Cmd_ClaimIapPurchase(std::string productId_, std::string transactionId_, std::string validationToken_)
        : ProductId(std::move(productId_)),
          TransactionId(std::move(transactionId_)),
          ValidationToken(std::move(validationToken_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_ClaimIapPurchase, IModelCommand)
};

/// Raises an achievement's progress; 100 unlocks it.
struct Cmd_UpdateAchievementProgress : IModelCommand {
    std::string AchievementId;
    // The in-place 0 matters because the defaulted constructor would otherwise leave the integer
    // indeterminate.
    std::int32_t Progress = 0;
    Cmd_UpdateAchievementProgress() = default;
    // Stores the progress as given, without clamping: 40, 100 and 140 all reach Execute unchanged.
    // For an integer std::move is just a copy, unlike for the id beside it.
    Cmd_UpdateAchievementProgress(std::string achievementId_, std::int32_t progress_)
        : AchievementId(std::move(achievementId_)), Progress(std::move(progress_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpdateAchievementProgress, IModelCommand)
};

/// Rebuilds the store once its refresh time has come.
struct Cmd_RefreshShop : IModelCommand {
    // There is no time or force flag to send, so the sender can only ask; whether the refresh is
    // due has to be settled during Execute.
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_RefreshShop, IModelCommand)
};

/// Makes the tickets due since the last one, up to the currency's limit.
struct Cmd_GenerateTickets : IModelCommand {
    // Neither a ticket count nor a timestamp is carried, so the number due is worked out at
    // execution instead of being claimed by the sender.
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_GenerateTickets, IModelCommand)
};

/// Draws the day's challenges and adds newly unlocked season sets.
struct Cmd_RefreshChallenges : IModelCommand {
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_RefreshChallenges, IModelCommand)
};

/// Closes the past season's league record and enrols in the current one.
struct Cmd_UpdateLeagueSeason : IModelCommand {
    // No season id is sent, so both the past and the current season have to be determined while
    // the command runs.
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpdateLeagueSeason, IModelCommand)
};

// Has no StepId, unlike the step commands below, so it cannot be aimed at a single step.
struct Cmd_SkipToFinishFTUE : IModelCommand {
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_SkipToFinishFTUE, IModelCommand)
};

// Has the same empty shape as Cmd_SkipToFinishFTUE. With no fields to compare, only the type, and
// the wire name tied to it, tells the two apart.
struct Cmd_SkipToFinishMetaFTUE : IModelCommand {
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_SkipToFinishMetaFTUE, IModelCommand)
};

// Reports one step by id and nothing else; Cmd_UpdateFTUEProgress is the variant that sends a
// score along with the step.
struct Cmd_UpdateMetaFTUEStepComplete : IModelCommand {
    std::string StepId;
    Cmd_UpdateMetaFTUEStepComplete() = default;
    explicit Cmd_UpdateMetaFTUEStepComplete(std::string stepId_) : StepId(std::move(stepId_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpdateMetaFTUEStepComplete, IModelCommand)
};

struct Cmd_UpdateMetaFTUESubStepComplete : IModelCommand {
    // The field is called StepId here as well, although the type speaks of a sub-step. It is
    // registered under that name, so renaming it to match the type would also mean touching the
    // registration.
    std::string StepId;
    Cmd_UpdateMetaFTUESubStepComplete() = default;
    explicit Cmd_UpdateMetaFTUESubStepComplete(std::string stepId_) : StepId(std::move(stepId_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpdateMetaFTUESubStepComplete, IModelCommand)
};

// Step and score travel in one command, so Execute sees them together and never has to match up
// two messages.
struct Cmd_UpdateFTUEProgress : IModelCommand {
    std::string StepId;
    // A default-built command cannot be told from one that reports a score of 0, because no
    // separate flag says whether the score was set.
    std::int32_t Score = 0;
    Cmd_UpdateFTUEProgress() = default;
    Cmd_UpdateFTUEProgress(std::string stepId_, std::int32_t score_)
        : StepId(std::move(stepId_)), Score(std::move(score_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpdateFTUEProgress, IModelCommand)
};

// Carries no score, unlike Cmd_UpdateFTUEProgress, and no id of an enclosing step; the single
// string has to identify the sub-step.
struct Cmd_UpdateFTUESubStepComplete : IModelCommand {
    std::string StepId;
    Cmd_UpdateFTUESubStepComplete() = default;
    explicit Cmd_UpdateFTUESubStepComplete(std::string stepId_) : StepId(std::move(stepId_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpdateFTUESubStepComplete, IModelCommand)
};

// The arrival of the command is the whole message, as it has no fields that could say which step
// came last.
struct Cmd_FTUEComplete : IModelCommand {
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_FTUEComplete, IModelCommand)
};

// Names one step, where Cmd_SkipToFinishFTUE names none; the two are not interchangeable.
struct Cmd_FTUETaskSkipped : IModelCommand {
    std::string StepId;
    Cmd_FTUETaskSkipped() = default;
    explicit Cmd_FTUETaskSkipped(std::string stepId_) : StepId(std::move(stepId_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_FTUETaskSkipped, IModelCommand)
};

// Sends a squad's line-up as a unit: its index, the list of player ids and the goalkeeper. Since
// the goalkeeper has a field of its own, no position in the list has to be reserved for that id.
struct Cmd_UpdateSquad : IModelCommand {
    std::int32_t SquadIndex = 0;
    // The type sets no length and drops no duplicates: an empty list or a repeated id is stored as
    // given, in the caller's order.
    std::vector<std::string> SoccerPlayerIds;
    std::string GoalkeeperId;
    Cmd_UpdateSquad() = default;
    Cmd_UpdateSquad(std::int32_t squadIndex_, std::vector<std::string> soccerPlayerIds_,
                    std::string goalkeeperId_)
        : SquadIndex(std::move(squadIndex_)),
          SoccerPlayerIds(std::move(soccerPlayerIds_)),
          GoalkeeperId(std::move(goalkeeperId_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpdateSquad, IModelCommand)
};

// Kept apart from Cmd_UpdateSquad, so a rename does not resend the line-up and a line-up change
// does not resend the name.
struct Cmd_UpdateSquadName : IModelCommand {
    std::int32_t SquadIndex = 0;
    std::string SquadName;
    Cmd_UpdateSquadName() = default;
    Cmd_UpdateSquadName(std::int32_t squadIndex_, std::string squadName_)
        : SquadIndex(std::move(squadIndex_)), SquadName(std::move(squadName_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpdateSquadName, IModelCommand)
};

struct Cmd_UpdateActiveSquadIndex : IModelCommand {
    // 0 is both the default and an ordinary index value, so a forgotten argument looks like a
    // deliberate choice of index 0.
    std::int32_t SquadIndex = 0;
    Cmd_UpdateActiveSquadIndex() = default;
    // Without explicit, any integer could silently become a command where one is expected.
    explicit Cmd_UpdateActiveSquadIndex(std::int32_t squadIndex_) : SquadIndex(std::move(squadIndex_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpdateActiveSquadIndex, IModelCommand)
};

// Takes a list, so several characters can be reported by one command instead of one command each.
struct Cmd_UpdateSeenCharacterInBench : IModelCommand {
    std::vector<std::string> CharacterIds;
    Cmd_UpdateSeenCharacterInBench() = default;
    explicit Cmd_UpdateSeenCharacterInBench(std::vector<std::string> characterIds_)
        : CharacterIds(std::move(characterIds_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpdateSeenCharacterInBench, IModelCommand)
};

// Identifies the box by instance id only. The contents are not among the fields, so the sender
// does not state what was in it.
struct Cmd_ClaimGachaBoxRewards : IModelCommand {
    std::string InstanceId;
    Cmd_ClaimGachaBoxRewards() = default;
    explicit Cmd_ClaimGachaBoxRewards(std::string instanceId_) : InstanceId(std::move(instanceId_)) {}
    void Execute(CommandContext& context) const override;
    // The only command in this header that overrides this query; the others keep the base class's
    // answer. The result is a constant, so it depends on the command's type and not on which box
    // is claimed.
    bool DrawnByAuthority() const override { return true; }
    ORVO_STRUCT_DERIVED(Cmd_ClaimGachaBoxRewards, IModelCommand)
};

struct Cmd_CompleteViewReward : IModelCommand {
    // Whole Item values are carried here, whereas the claim commands around it send ids.
    std::vector<Item> Rewards;
    Cmd_CompleteViewReward() = default;
    explicit Cmd_CompleteViewReward(std::vector<Item> rewards_) : Rewards(std::move(rewards_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_CompleteViewReward, IModelCommand)
};

struct Cmd_ClaimCollectionReward : IModelCommand {
    std::string CollectionId;
    std::string RewardId;
    Cmd_ClaimCollectionReward() = default;
    // Both arguments are strings, so a swapped pair still compiles: the collection comes first,
    // then the reward within the call.
    Cmd_ClaimCollectionReward(std::string collectionId_, std::string rewardId_)
        : CollectionId(std::move(collectionId_)), RewardId(std::move(rewardId_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_ClaimCollectionReward, IModelCommand)
};

struct Cmd_SaveUserHasViewedSeasonEndLeagueData : IModelCommand {
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_SaveUserHasViewedSeasonEndLeagueData, IModelCommand)
};

// No target tier is carried, so the sender cannot pick one; the tier has to follow from the state
// that Execute works on.
struct Cmd_UpgradePlayerLeagueTier : IModelCommand {
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpgradePlayerLeagueTier, IModelCommand)
};

// Takes a list of reward ids, so one command can cover several rewards. A default-built one has an
// empty list.
struct Cmd_AcquireLeagueRewards : IModelCommand {
    std::vector<std::string> RewardIds;
    Cmd_AcquireLeagueRewards() = default;
    explicit Cmd_AcquireLeagueRewards(std::vector<std::string> rewardIds_)
        : RewardIds(std::move(rewardIds_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_AcquireLeagueRewards, IModelCommand)
};

struct Cmd_SaveViewedTrophyLeagueData : IModelCommand {
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_SaveViewedTrophyLeagueData, IModelCommand)
};

// Names the character but not a level, so a caller cannot ask for a particular level through this
// command.
struct Cmd_UpgradeCharacterLevel : IModelCommand {
    std::string CharacterId;
    Cmd_UpgradeCharacterLevel() = default;
    explicit Cmd_UpgradeCharacterLevel(std::string characterId_) : CharacterId(std::move(characterId_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpgradeCharacterLevel, IModelCommand)
};

// Without an id, unlike Cmd_UpgradeCharacterLevel: this one concerns the player, not a chosen
// character.
struct Cmd_UpgradePlayerLevel : IModelCommand {
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpgradePlayerLevel, IModelCommand)
};

struct Cmd_BuyShopPackage : IModelCommand {
    // The purchase details sit in one struct, which keeps this command's constructor and
    // registration unchanged when that struct gains a member.
    ShopPurchaseDataStruct Purchase;
    Cmd_BuyShopPackage() = default;
    explicit Cmd_BuyShopPackage(ShopPurchaseDataStruct purchase_) : Purchase(std::move(purchase_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_BuyShopPackage, IModelCommand)
};

// Limited to one partition by its id, where Cmd_RefreshShop has no fields at all. The cost is not
// sent, so it has to be looked up at execution.
struct Cmd_RefreshShopPartitionWithCost : IModelCommand {
    std::string PartitionId;
    Cmd_RefreshShopPartitionWithCost() = default;
    explicit Cmd_RefreshShopPartitionWithCost(std::string partitionId_)
        : PartitionId(std::move(partitionId_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_RefreshShopPartitionWithCost, IModelCommand)
};

struct Cmd_UpdateSeenShopPackages : IModelCommand {
    std::vector<std::string> PackageIds;
    Cmd_UpdateSeenShopPackages() = default;
    explicit Cmd_UpdateSeenShopPackages(std::vector<std::string> packageIds_)
        : PackageIds(std::move(packageIds_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpdateSeenShopPackages, IModelCommand)
};

// Despite the plural name it takes a single RewardId, unlike Cmd_AcquireLeagueRewards with its
// list; several rewards need several commands.
struct Cmd_AcquirePBPRewards : IModelCommand {
    std::string ConfigId;
    std::string RewardId;
    Cmd_AcquirePBPRewards() = default;
    Cmd_AcquirePBPRewards(std::string configId_, std::string rewardId_)
        : ConfigId(std::move(configId_)), RewardId(std::move(rewardId_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_AcquirePBPRewards, IModelCommand)
};

// This command and the two after it have the same shape, a lone ConfigId. Separate types keep
// enrollment, paid track and viewed state from being confused, since the field itself does not say
// which is meant.
struct Cmd_ActivateEnrollmentPBPData : IModelCommand {
    std::string ConfigId;
    Cmd_ActivateEnrollmentPBPData() = default;
    explicit Cmd_ActivateEnrollmentPBPData(std::string configId_) : ConfigId(std::move(configId_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_ActivateEnrollmentPBPData, IModelCommand)
};

struct Cmd_ActivatePaidTrackPBPData : IModelCommand {
    std::string ConfigId;
    Cmd_ActivatePaidTrackPBPData() = default;
    explicit Cmd_ActivatePaidTrackPBPData(std::string configId_) : ConfigId(std::move(configId_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_ActivatePaidTrackPBPData, IModelCommand)
};

struct Cmd_SaveViewedPBPUserData : IModelCommand {
    std::string ConfigId;
    Cmd_SaveViewedPBPUserData() = default;
    explicit Cmd_SaveViewedPBPUserData(std::string configId_) : ConfigId(std::move(configId_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_SaveViewedPBPUserData, IModelCommand)
};

struct Cmd_ClaimSeasonChallenge : IModelCommand {
    std::string InstanceId;
    Cmd_ClaimSeasonChallenge() = default;
    explicit Cmd_ClaimSeasonChallenge(std::string instanceId_) : InstanceId(std::move(instanceId_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_ClaimSeasonChallenge, IModelCommand)
};

// Addresses a set by index, while the claim commands on either side of it address one challenge by
// instance id.
struct Cmd_AutoCompleteSeasonChallengeSet : IModelCommand {
    std::int32_t ChallengeSetIndex = 0;
    Cmd_AutoCompleteSeasonChallengeSet() = default;
    explicit Cmd_AutoCompleteSeasonChallengeSet(std::int32_t challengeSetIndex_)
        : ChallengeSetIndex(std::move(challengeSetIndex_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_AutoCompleteSeasonChallengeSet, IModelCommand)
};

// Has the same field as Cmd_ClaimSeasonChallenge, so only the command type says which kind of
// challenge the InstanceId belongs to.
struct Cmd_ClaimDailyChallenge : IModelCommand {
    std::string InstanceId;
    Cmd_ClaimDailyChallenge() = default;
    explicit Cmd_ClaimDailyChallenge(std::string instanceId_) : InstanceId(std::move(instanceId_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_ClaimDailyChallenge, IModelCommand)
};

struct Cmd_SetPlayerName : IModelCommand {
    std::string NewUserName;
    Cmd_SetPlayerName() = default;
    // Stores the name as it comes, with no trimming or length check; even an empty name can be
    // held.
    explicit Cmd_SetPlayerName(std::string newUserName_) : NewUserName(std::move(newUserName_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_SetPlayerName, IModelCommand)
};

// The avatar, banner and title commands each carry a field called plain Id. The command type gives
// the id its meaning, so sending the right id in the wrong command still compiles.
struct Cmd_SelectPlayerAvatar : IModelCommand {
    std::string Id;
    Cmd_SelectPlayerAvatar() = default;
    explicit Cmd_SelectPlayerAvatar(std::string id_) : Id(std::move(id_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_SelectPlayerAvatar, IModelCommand)
};

struct Cmd_SelectPlayerBanner : IModelCommand {
    std::string Id;
    Cmd_SelectPlayerBanner() = default;
    explicit Cmd_SelectPlayerBanner(std::string id_) : Id(std::move(id_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_SelectPlayerBanner, IModelCommand)
};

struct Cmd_SelectPlayerTitle : IModelCommand {
    std::string Id;
    Cmd_SelectPlayerTitle() = default;
    explicit Cmd_SelectPlayerTitle(std::string id_) : Id(std::move(id_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_SelectPlayerTitle, IModelCommand)
};

// The three seen-lists for avatars, banners and titles are separate types of one shape, so each
// kind is reported by its own command.
struct Cmd_UpdateSeenPlayerAvatars : IModelCommand {
    std::vector<std::string> Ids;
    Cmd_UpdateSeenPlayerAvatars() = default;
    explicit Cmd_UpdateSeenPlayerAvatars(std::vector<std::string> ids_) : Ids(std::move(ids_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpdateSeenPlayerAvatars, IModelCommand)
};

struct Cmd_UpdateSeenPlayerBanners : IModelCommand {
    std::vector<std::string> Ids;
    Cmd_UpdateSeenPlayerBanners() = default;
    explicit Cmd_UpdateSeenPlayerBanners(std::vector<std::string> ids_) : Ids(std::move(ids_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpdateSeenPlayerBanners, IModelCommand)
};

struct Cmd_UpdateSeenPlayerTitles : IModelCommand {
    std::vector<std::string> Ids;
    Cmd_UpdateSeenPlayerTitles() = default;
    explicit Cmd_UpdateSeenPlayerTitles(std::vector<std::string> ids_) : Ids(std::move(ids_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpdateSeenPlayerTitles, IModelCommand)
};

// Has no squad index, so the pitch is not chosen per squad here, in contrast to the goal explosion
// below.
struct Cmd_UpdateActivePitch : IModelCommand {
    std::string PitchId;
    Cmd_UpdateActivePitch() = default;
    explicit Cmd_UpdateActivePitch(std::string pitchId_) : PitchId(std::move(pitchId_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpdateActivePitch, IModelCommand)
};

struct Cmd_EquipGoalExplosionToSquad : IModelCommand {
    std::int32_t SquadIndex = 0;
    std::string GoalExplosionId;
    Cmd_EquipGoalExplosionToSquad() = default;
    // The index and the id differ in type, so swapping these two arguments fails to compile,
    // unlike in the two equip commands that follow.
    Cmd_EquipGoalExplosionToSquad(std::int32_t squadIndex_, std::string goalExplosionId_)
        : SquadIndex(std::move(squadIndex_)), GoalExplosionId(std::move(goalExplosionId_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_EquipGoalExplosionToSquad, IModelCommand)
};

struct Cmd_EquipGoalCelebrationToCharacter : IModelCommand {
    std::string CharacterId;
    std::string GoalCelebrationId;
    Cmd_EquipGoalCelebrationToCharacter() = default;
    // Character first, then celebration. Both are strings, and a reversed call would compile and
    // send each id under the other's name.
    Cmd_EquipGoalCelebrationToCharacter(std::string characterId_, std::string goalCelebrationId_)
        : CharacterId(std::move(characterId_)), GoalCelebrationId(std::move(goalCelebrationId_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_EquipGoalCelebrationToCharacter, IModelCommand)
};

// Works per character, like the celebration command and unlike the goal explosion, which is
// equipped per squad.
struct Cmd_EquipCharacterSkinToCharacter : IModelCommand {
    std::string CharacterId;
    std::string CharacterSkinId;
    Cmd_EquipCharacterSkinToCharacter() = default;
    Cmd_EquipCharacterSkinToCharacter(std::string characterId_, std::string characterSkinId_)
        : CharacterId(std::move(characterId_)), CharacterSkinId(std::move(characterSkinId_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_EquipCharacterSkinToCharacter, IModelCommand)
};

// Here and in the three commands after it the list is called Ids, while
// Cmd_UpdateSeenCharacterInBench calls its list CharacterIds. The registered names differ in the
// same way, so one cannot be copied for the other unchanged.
struct Cmd_UpdateSeenPitchesInBench : IModelCommand {
    std::vector<std::string> Ids;
    Cmd_UpdateSeenPitchesInBench() = default;
    explicit Cmd_UpdateSeenPitchesInBench(std::vector<std::string> ids_) : Ids(std::move(ids_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpdateSeenPitchesInBench, IModelCommand)
};

struct Cmd_UpdateSeenGoalExplosionsInBench : IModelCommand {
    std::vector<std::string> Ids;
    Cmd_UpdateSeenGoalExplosionsInBench() = default;
    explicit Cmd_UpdateSeenGoalExplosionsInBench(std::vector<std::string> ids_) : Ids(std::move(ids_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpdateSeenGoalExplosionsInBench, IModelCommand)
};

struct Cmd_UpdateSeenGoalCelebrationsInBench : IModelCommand {
    std::vector<std::string> Ids;
    Cmd_UpdateSeenGoalCelebrationsInBench() = default;
    explicit Cmd_UpdateSeenGoalCelebrationsInBench(std::vector<std::string> ids_) : Ids(std::move(ids_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpdateSeenGoalCelebrationsInBench, IModelCommand)
};

struct Cmd_UpdateSeenCharacterSkinsInBench : IModelCommand {
    std::vector<std::string> Ids;
    Cmd_UpdateSeenCharacterSkinsInBench() = default;
    explicit Cmd_UpdateSeenCharacterSkinsInBench(std::vector<std::string> ids_) : Ids(std::move(ids_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpdateSeenCharacterSkinsInBench, IModelCommand)
};

struct Cmd_UpdatePlayerMapRebinding : IModelCommand {
    // The text is carried as one string and is not parsed on construction, so malformed JSON would
    // show up only when something reads it.
    std::string Json;
    Cmd_UpdatePlayerMapRebinding() = default;
    explicit Cmd_UpdatePlayerMapRebinding(std::string json_) : Json(std::move(json_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_UpdatePlayerMapRebinding, IModelCommand)
};

struct Cmd_RegisterAccountDeletionAttempt : IModelCommand {
    std::string RequestId;
    Cmd_RegisterAccountDeletionAttempt() = default;
    explicit Cmd_RegisterAccountDeletionAttempt(std::string requestId_) : RequestId(std::move(requestId_)) {}
    void Execute(CommandContext& context) const override;
    ORVO_STRUCT_DERIVED(Cmd_RegisterAccountDeletionAttempt, IModelCommand)
};

// Switches one way or the other by its flag, so a single command type serves for both enabling and
// disabling.
struct Cmd_DebugSetGameTimeEnabled : IModelCommand {
    bool Enabled = false;
    Cmd_DebugSetGameTimeEnabled() = default;
    // Explicit matters for a bool: numbers and pointers convert to it, and could otherwise become
    // a command unnoticed.
    explicit Cmd_DebugSetGameTimeEnabled(bool enabled_) : Enabled(std::move(enabled_)) {}
    void Execute(CommandContext& context) const override;
    // Marks the type as a whole, whatever Enabled holds, so switching off counts as debug-only
    // just like switching on. No other command in this header overrides this query.
    bool DebugOnly() const override { return true; }
    ORVO_STRUCT_DERIVED(Cmd_DebugSetGameTimeEnabled, IModelCommand)
};

}  // namespace orvo
