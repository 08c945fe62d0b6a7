// What a footballer's figure wears outside the networked match (on the home pitch, on cards, in the
// line-ups before kick-off): the same kit and looks the match's footballer and goalkeeper templates give
// him, so that one footballer looks the same wherever he is drawn.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "match/footballers/visuals/footballer_kit.h"

namespace orvo {

class MaterialPropertyBlock;

/// Everything the figure shader is given for one footballer.
struct FigureOutfit {
    KitColours kit;
    Color skin = Color::White();
    Color hair = Color::White();
    Color boots = Color::White();
    int hairStyle = 0;
    int number = 0;

    bool operator==(const FigureOutfit&) const = default;
};

/// Writes an outfit on a figure renderer's property block.
void ApplyFigureOutfit(MaterialPropertyBlock& block, const FigureOutfit& outfit);

class FigureWardrobe {
public:
    /// The kits and looks of the shipped footballer and goalkeeper templates, read once; the built-in ones
    /// below when a template cannot be read.
    static const FigureWardrobe& Shipped();

    /// The outfit of `characterId` in his side's kit (the user's colours or the opponent's), with the shirt
    /// number of line-up place `playerIndex`.
    FigureOutfit OutfitFor(const std::string& characterId, bool goalkeeper, bool userTeam,
                           std::int32_t playerIndex) const;

    /// The built-in kits and looks.
    FigureWardrobe();

    KitColours userKeeperKit;
    KitColours opponentKeeperKit;
    std::vector<Color> skinTones;
    std::vector<Color> hairColours;
    std::vector<Color> bootColours;
};

}  // namespace orvo
