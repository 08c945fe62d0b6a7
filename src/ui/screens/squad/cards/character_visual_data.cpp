/*
 * Registers the fields of the visual data lists and finds entries in them by key. Each lookup
 * walks its list from the front. A missing rarity or country throws, while a missing ability gives
 * null. What a lookup returns points into the list itself, so it must not be kept across a change
 * to that list.
 */
#include "ui/screens/squad/cards/character_visual_data.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace orvo {

// The accent colour is registered as "accentColor", without the characterRarity prefix of the
// other colours, so its name cannot be derived from its neighbours.
ORVO_REGISTER(CharacterRarityVisualData) {
    type.Field("characterRarity", &CharacterRarityVisualData::CharacterRarity)
        .Field("characterRarityColor", &CharacterRarityVisualData::CharacterRarityColor)
        .Field("characterRaritySubColor", &CharacterRarityVisualData::CharacterRaritySubColor)
        .Field("characterRarityLabelColor", &CharacterRarityVisualData::CharacterRarityLabelColor)
        .Field("accentColor", &CharacterRarityVisualData::CharacterAccentColor);
}
ORVO_REGISTER(CharacterRarityVisualDataList) {
    type.Field("visualDataList", &CharacterRarityVisualDataList::_visualDataList);
}
ORVO_REGISTER(CharacterCountryVisualData) {
    type.Field("characterCountry", &CharacterCountryVisualData::CharacterCountry)
        .Field("colors", &CharacterCountryVisualData::Colors)
        .Field("iconAssetName", &CharacterCountryVisualData::IconAssetName);
}
ORVO_REGISTER(CharacterCountryVisualDataList) {
    type.Field("visualDataList", &CharacterCountryVisualDataList::_visualDataList);
}

ORVO_REGISTER(CharacterAbilityVisualData) {
    type.Field("ability", &CharacterAbilityVisualData::Ability).Field("iconAssetName", &CharacterAbilityVisualData::IconAssetName);
}
ORVO_REGISTER(CharacterAbilityVisualDataList) {
    type.Field("visualDataList", &CharacterAbilityVisualDataList::_visualDataList);
}

// An ability may go without an entry, so callers have to check for null before reading the icon
// name.
const CharacterAbilityVisualData* CharacterAbilityVisualDataList::Find(CharacterAbility ability) const {
    for (const CharacterAbilityVisualData& entry : _visualDataList)
        if (entry.Ability == ability)
            return &entry;
    return nullptr;
}

// With entries for one rarity at places 1 and 3, the one at 1 is returned and the other is never
// reached. ContentRarity::None gets no special treatment: it throws too unless the list has an
// entry for it.
const CharacterRarityVisualData& CharacterRarityVisualDataList::Get(ContentRarity rarity) const {
    auto found = std::find_if(_visualDataList.begin(), _visualDataList.end(),
                              [&](const auto& entry) { return entry.CharacterRarity == rarity; });
    if (found == _visualDataList.end())
        throw std::runtime_error(fmt::format("Unable to retrieve visual data for rarity {}", EnumName(rarity)));
    return *found;
}

const CharacterCountryVisualData& CharacterCountryVisualDataList::Get(CharacterCountry country) const {
    auto found = std::find_if(_visualDataList.begin(), _visualDataList.end(),
                              [&](const auto& entry) { return entry.CharacterCountry == country; });
    // Checked before the dereference below, since the end iterator points at no entry. The message
    // names the country, which tells the designer which entry to add.
    if (found == _visualDataList.end())
        throw std::runtime_error(fmt::format("Character Country {} not found inside CharacterCountryVisualDataList!",
                                             EnumName(country)));
    return *found;
}

}  // namespace orvo
