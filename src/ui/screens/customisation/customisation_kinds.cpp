/*
 * Maps each customisation kind to the place where its records, configuration, rarity and equipped
 * id live in the model. Nothing is cached: every function reads the model it is given, so results
 * reflect the player's data at the time of the call. OrderedCustomisationIds ties the parts
 * together by taking the records of a kind, looking up configurations where rarity matters,
 * dropping what does not fit the footballer and sorting the rest. A new kind needs a case in each
 * switch here, and a place in OrderedByRarity and Fits if it has a rarity order or an owner.
 */
#include "ui/screens/customisation/customisation_kinds.h"

#include <algorithm>
#include <stdexcept>

#include "metagame/model/configs/character_configs.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/data/user_data.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/screens/squad/cards/ui_base_bench_loop_scroll_viewer.h"

namespace orvo {

namespace {

// Brings the bench items to the common record shape; their IsSeenInBench flag becomes IsSeen.
std::vector<CustomisationRecord> FromOwned(const std::vector<OwnedItemData>& items) {
    std::vector<CustomisationRecord> records;
    records.reserve(items.size());
    for (const OwnedItemData& item : items)
        records.push_back({item.Id, item.IsUnlocked, item.IsSeenInBench});
    return records;
}

std::vector<CustomisationRecord> FromProfile(const std::vector<ProfileItemData>& items) {
    std::vector<CustomisationRecord> records;
    records.reserve(items.size());
    for (const ProfileItemData& item : items)
        records.push_back({item.Id, item.IsUnlocked, item.IsSeen});
    return records;
}

// These words go into error messages. The switch has no default, so a compiler that warns about
// unhandled enum values can point out a new kind; a value outside the enum reads "item".
const char* KindName(CustomisationKind kind) {
    switch (kind) {
        case CustomisationKind::Pitch: return "pitch";
        case CustomisationKind::GoalExplosion: return "goal explosion";
        case CustomisationKind::GoalCelebration: return "goal celebration";
        case CustomisationKind::Skin: return "character skin";
        case CustomisationKind::Avatar: return "player avatar";
        case CustomisationKind::Banner: return "player banner";
        case CustomisationKind::Title: return "player title";
        case CustomisationKind::Shoes: return "character shoes";
    }
    return "item";
}

// This also decides whether OrderedCustomisationIds looks up a configuration at all. Pitches have
// a configured rarity but are not listed here, so their rows follow the unlocked flag and the
// model's order alone.
bool OrderedByRarity(CustomisationKind kind) {
    return kind == CustomisationKind::GoalExplosion || kind == CustomisationKind::GoalCelebration ||
           kind == CustomisationKind::Skin || kind == CustomisationKind::Shoes;
}

/// Whether a skin or a pair of boots is `characterId`'s (boots without a footballer fit every one); every
/// other kind belongs to nobody in particular.
bool Fits(const ConfigEntityBase& config, const std::string& characterId) {
    if (auto* skin = dynamic_cast<const CharacterSkinConfig*>(&config))
        return SameBenchId(skin->CharacterId, characterId);
    // An empty CharacterId is a wildcard for boots only. A skin's owner is compared as it stands,
    // so a skin without one does not become everybody's.
    if (auto* shoes = dynamic_cast<const CharacterShoesConfig*>(&config))
        return shoes->CharacterId.empty() || SameBenchId(shoes->CharacterId, characterId);
    return true;
}

/// Every configured pair of boots, locked and seen: nothing grants them yet.
std::vector<CustomisationRecord> ShoesRecords(const IReadMetaGameModel& model) {
    std::vector<CustomisationRecord> records;
    // Since every pair gets the same unlocked flag, rarity alone orders the boots list, with ties
    // in configuration order.
    for (const auto& shoes : model.Configs().GetAll<CharacterShoesConfig>())
        records.push_back({shoes->Id, false, true});
    return records;
}

}  // namespace

// The list is built anew on each call and holds copies, so changing a returned record does not
// change the player's data. A value outside the enum gives an empty list.
std::vector<CustomisationRecord> CustomisationRecords(const IReadMetaGameModel& model, CustomisationKind kind) {
    const UserData& user = model.GetUserData();
    switch (kind) {
        case CustomisationKind::Pitch: return FromOwned(user.PitchData.PitchDataList);
        case CustomisationKind::GoalExplosion: return FromOwned(user.GoalExplosionsData.GoalExplosionsList);
        case CustomisationKind::GoalCelebration: return FromOwned(user.GoalCelebrationsData.GoalCelebrationsList);
        case CustomisationKind::Skin: return FromOwned(user.CharacterSkinsData.CharacterSkinsDataList);
        case CustomisationKind::Avatar: return FromProfile(user.ProfileData.AvatarData.AvatarDataList);
        case CustomisationKind::Banner: return FromProfile(user.ProfileData.BannerData.BannerDataList);
        case CustomisationKind::Title: return FromProfile(user.ProfileData.TitleData.TitleDataList);
        case CustomisationKind::Shoes: return ShoesRecords(model);
    }
    return {};
}

std::optional<CustomisationRecord> FindCustomisationRecord(const IReadMetaGameModel& model, CustomisationKind kind,
                                                           const std::string& id) {
    // The loop runs over a temporary list of copies that lives until the loop ends, so moving the
    // match out takes nothing from the player's data. The first match wins. Each call copies the
    // whole list, which matters if it is used once per row.
    for (CustomisationRecord& record : CustomisationRecords(model, kind))
        if (SameBenchId(record.Id, id))
            return std::move(record);
    return std::nullopt;
}

std::shared_ptr<ConfigEntityBase> FindCustomisationConfig(const IReadMetaGameModel& model, CustomisationKind kind,
                                                          const std::string& id) {
    // The kind picks the configuration class to search. The result comes back as the base type, so
    // code that needs a field of the class casts it down again, as Fits and CustomisationRarity
    // do.
    switch (kind) {
        case CustomisationKind::Pitch: return model.Find<PitchConfig>(id);
        case CustomisationKind::GoalExplosion: return model.Find<GoalExplosionConfig>(id);
        case CustomisationKind::GoalCelebration: return model.Find<GoalCelebrationConfig>(id);
        case CustomisationKind::Skin: return model.Find<CharacterSkinConfig>(id);
        case CustomisationKind::Avatar: return model.Find<PlayerAvatarConfig>(id);
        case CustomisationKind::Banner: return model.Find<PlayerBannerConfig>(id);
        case CustomisationKind::Title: return model.Find<PlayerTitleConfig>(id);
        case CustomisationKind::Shoes: return model.Find<CharacterShoesConfig>(id);
    }
    return nullptr;
}

ContentRarity CustomisationRarity(const ConfigEntityBase& config) {
    // The class of the object decides, not a kind passed in, so the function works on any
    // configuration record. Avatars, banners and titles match none of the casts and end as Common.
    if (auto* pitch = dynamic_cast<const PitchConfig*>(&config))
        return pitch->Rarity;
    if (auto* explosion = dynamic_cast<const GoalExplosionConfig*>(&config))
        return explosion->Rarity;
    if (auto* celebration = dynamic_cast<const GoalCelebrationConfig*>(&config))
        return celebration->Rarity;
    if (auto* skin = dynamic_cast<const CharacterSkinConfig*>(&config))
        return skin->Rarity;
    if (auto* shoes = dynamic_cast<const CharacterShoesConfig*>(&config))
        return shoes->Rarity;
    return ContentRarity::Common;
}

std::string MissingRecordMessage(CustomisationKind kind, const std::string& id, bool fromList) {
    if (kind == CustomisationKind::Skin && fromList)
        return "No character skin found with ID: " + id;
    // The leading std::string is needed because two C strings cannot be joined with +. For Shoes
    // and the id "x" the text is "No character shoes found with ID: x".
    return std::string("No ") + KindName(kind) + " found with ID: " + id;
}

const SquadData* ActiveSquad(const IReadMetaGameModel& model) {
    return model.GetPlayerSquadAtIndex(model.GetUserData().SquadData.ActiveSquadIndex);
}

// The result points into the model's own character list. The caller does not own it and must not
// keep it across a change to that list, which could move the elements.
const UserCharacterData* FindUserCharacter(const IReadMetaGameModel& model, const std::string& id) {
    for (const UserCharacterData& character : model.GetUserData().CharactersData)
        if (SameBenchId(character.Id, id))
            return &character;
    return nullptr;
}

std::string EquippedCustomisationId(const IReadMetaGameModel& model, CustomisationKind kind,
                                    const std::string& targetCharacterId) {
    const UserProfileData& profile = model.GetUserData().ProfileData;
    // Kinds that share an owner share a case: the squad holds the pitch and the goal explosion,
    // the footballer the celebration and the skin. targetCharacterId is read for those last two
    // and ignored otherwise. The id is returned as stored, without a check that a record or
    // configuration exists for it.
    switch (kind) {
        case CustomisationKind::Pitch:
        case CustomisationKind::GoalExplosion: {
            const SquadData* squad = ActiveSquad(model);
            if (squad == nullptr)
                return {};
            return kind == CustomisationKind::Pitch ? squad->ActivePitchId : squad->GoalExplosionId;
        }
        case CustomisationKind::GoalCelebration:
        case CustomisationKind::Skin: {
            const UserCharacterData* character = FindUserCharacter(model, targetCharacterId);
            if (character == nullptr)
                return {};
            return kind == CustomisationKind::Skin ? character->SkinId : character->EquippedGoalCelebration;
        }
        case CustomisationKind::Avatar: return profile.AvatarData.ActiveAvatar;
        case CustomisationKind::Banner: return profile.BannerData.ActiveBanner;
        case CustomisationKind::Title: return profile.TitleData.ActiveTitle;
        case CustomisationKind::Shoes: return {};  // boots are shown, never worn
    }
    return {};
}

std::vector<std::string> OrderedCustomisationIds(const IReadMetaGameModel& model, CustomisationKind kind,
                                                 const std::string& targetCharacterId) {
    struct Row {
        CustomisationRecord record;
        ContentRarity rarity = ContentRarity::Common;
    };
    std::vector<Row> rows;
    for (CustomisationRecord& record : CustomisationRecords(model, kind)) {
        // The own-goal celebration is dropped before the configuration lookup, so it cannot cause
        // the exception below.
        if (kind == CustomisationKind::GoalCelebration && record.Id == OwnGoalCelebrationId)
            continue;
        // From here on `record` has been moved from, so the id must be read through row.record.
        Row row{std::move(record)};
        // Other kinds skip this block: their rows stay Common, no owner is checked, and an item
        // without a configuration is still listed instead of throwing.
        if (OrderedByRarity(kind)) {
            std::shared_ptr<ConfigEntityBase> config = FindCustomisationConfig(model, kind, row.record.Id);
            // One missing configuration fails the whole list. It has to be checked before Fits,
            // which needs the configuration to tell whose item it is.
            if (!config)
                throw std::runtime_error(std::string("No ") + KindName(kind) + " config found with ID: " + row.record.Id);
            if (!Fits(*config, targetCharacterId))
                continue;
            row.rarity = CustomisationRarity(*config);
        }
        rows.push_back(std::move(row));
    }
    // The unlocked flag outranks rarity. With a locked Common A, an unlocked Mythic B and an
    // unlocked Common C, the order is C, B, A. The sort must be stable, since rows equal in both
    // keep the model's order, and the comparison relies on the enum values of ContentRarity rising
    // from Common.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.record.IsUnlocked != b.record.IsUnlocked)
            return a.record.IsUnlocked;
        return a.rarity < b.rarity;
    });
    std::vector<std::string> ids;
    ids.reserve(rows.size());
    for (const Row& row : rows)
        ids.push_back(row.record.Id);
    return ids;
}

}  // namespace orvo
