// The looks every screen that draws footballers shares, set by the designers: each rarity's colours and
// each country's flag. Screens hold the asset and look an entry up by key; the first entry of a key wins.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/color.h"
#include "metagame/model/data/meta_enums.h"

namespace orvo {

struct CharacterRarityVisualData {
    ContentRarity CharacterRarity = ContentRarity::None;
    /// Card and tile backings.
    Color CharacterRarityColor{0, 1, 1, 1};
    Color CharacterRaritySubColor = Color::White();
    Color CharacterRarityLabelColor = Color::White();
    Color CharacterAccentColor = Color::White();
    ORVO_STRUCT(CharacterRarityVisualData)
};

class CharacterRarityVisualDataList : public Object {
public:
    const std::vector<CharacterRarityVisualData>& VisualDataList() const { return _visualDataList; }
    /// Throws "Unable to retrieve visual data for rarity {0}" for a rarity without an entry.
    const CharacterRarityVisualData& Get(ContentRarity rarity) const;

    std::vector<CharacterRarityVisualData> _visualDataList;
    ORVO_TYPE(CharacterRarityVisualDataList, Object);
};

struct CharacterCountryVisualData {
    orvo::CharacterCountry CharacterCountry = orvo::CharacterCountry::None;
    std::vector<Color> Colors;
    /// The flag's icon id.
    std::string IconAssetName;
    ORVO_STRUCT(CharacterCountryVisualData)
};

class CharacterCountryVisualDataList : public Object {
public:
    const std::vector<CharacterCountryVisualData>& VisualDataList() const { return _visualDataList; }
    /// Throws "Character Country {0} not found inside CharacterCountryVisualDataList!" without an entry.
    const CharacterCountryVisualData& Get(CharacterCountry country) const;

    std::vector<CharacterCountryVisualData> _visualDataList;
    ORVO_TYPE(CharacterCountryVisualDataList, Object);
};

struct CharacterAbilityVisualData {
    CharacterAbility Ability = CharacterAbility::NoAbility;
    /// The ability's icon id.
    std::string IconAssetName;
    ORVO_STRUCT(CharacterAbilityVisualData)
};

/// Each ability's icon.
class CharacterAbilityVisualDataList : public Object {
public:
    /// The entry of the ability; null without one.
    const CharacterAbilityVisualData* Find(CharacterAbility ability) const;

    std::vector<CharacterAbilityVisualData> _visualDataList;
    ORVO_TYPE(CharacterAbilityVisualDataList, Object);
};

}  // namespace orvo
