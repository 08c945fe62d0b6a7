/*
 * Builds the colours, hair style and number of one footballer's figure and writes them to a
 * renderer's property block. The constructor fills in built-in kits and looks, and Shipped
 * replaces them with what the match templates provide. OutfitFor then combines a side's kit with
 * the look derived from the character id, and ApplyFigureOutfit passes the result to the shader.
 * Outfits are plain values, so a caller may change one, such as its number, between those two
 * steps.
 */
#include "match/footballers/visuals/figure_wardrobe.h"

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "foundation/utils/small_utilities.h"

namespace orvo {

namespace {

KitColours Kit(Color shirt, Color shorts, Color socks, Color trim) {
    KitColours kit;
    kit.shirt = shirt;
    kit.shorts = shorts;
    kit.socks = socks;
    kit.trim = trim;
    return kit;
}

// The bounds check covers an empty list as well: index 0 is not below size 0, so the fallback is
// returned.
Color Pick(const std::vector<Color>& list, std::size_t index, Color fallback) {
    return index < list.size() ? list[index] : fallback;
}

Color FromVec(glm::vec4 v) {
    return Color(v.x, v.y, v.z, v.w);
}

/// The FootballerKit of a match template, or null when the template cannot be read.
const FootballerKit* KitOfTemplate(const char* path) {
    try {
        static std::vector<std::shared_ptr<SceneObject>> kept;  // the prototypes outlive the wardrobe's reads
        std::shared_ptr<SceneObject> prototype = Content::Main().Prototype(path);
        if (!prototype)
            return nullptr;
        // The component returned below belongs to the prototype, so holding a reference here keeps
        // that raw pointer valid after this function returns.
        kept.push_back(prototype);
        return prototype->GetComponent<FootballerKit>();
    } catch (const std::exception& error) {
        Log::Warning("figures", "{}: {}; the built-in kits are worn", path, error.what());
        return nullptr;
    }
}

}  // namespace

// The property names must match those the figure's shader reads, and the two integers travel as
// floats.
void ApplyFigureOutfit(MaterialPropertyBlock& block, const FigureOutfit& outfit) {
    block.SetColor("_ShirtColor", outfit.kit.shirt);
    block.SetColor("_ShortsColor", outfit.kit.shorts);
    block.SetColor("_SocksColor", outfit.kit.socks);
    block.SetColor("_TrimColor", outfit.kit.trim);
    block.SetColor("_SkinColor", outfit.skin);
    block.SetColor("_HairColor", outfit.hair);
    block.SetColor("_BootsColor", outfit.boots);
    block.SetFloat("_HairStyle", static_cast<float>(outfit.hairStyle));
    block.SetFloat("_Number", static_cast<float>(outfit.number));
}

FigureWardrobe::FigureWardrobe()
    : userKeeperKit(Kit(Color(0.13f, 0.13f, 0.16f), Color(0.13f, 0.13f, 0.16f), Color(0.8f, 1, 0.2f),
                        Color(0.8f, 1, 0.2f))),
      opponentKeeperKit(Kit(Color(0.5f, 0.28f, 0.9f), Color(0.12f, 0.1f, 0.2f), Color(0.5f, 0.28f, 0.9f),
                            Color(0.95f, 0.95f, 1))),
      skinTones{Color(0.96f, 0.8f, 0.66f), Color(0.87f, 0.66f, 0.5f), Color(0.7f, 0.5f, 0.34f),
                Color(0.5f, 0.33f, 0.22f), Color(0.33f, 0.21f, 0.14f)},
      hairColours{Color(0.08f, 0.06f, 0.05f), Color(0.3f, 0.18f, 0.09f), Color(0.85f, 0.7f, 0.35f),
                  Color(0.55f, 0.22f, 0.08f), Color(0.15f, 0.12f, 0.1f)},
      bootColours{Color(0.1f, 0.1f, 0.12f), Color(0.98f, 0.98f, 1), Color(1, 0.3f, 0.55f), Color(0.2f, 0.85f, 1)} {}

const FigureWardrobe& FigureWardrobe::Shipped() {
    // A function-local static is initialised once, even with several threads calling, so later
    // changes to the templates are not picked up.
    static const FigureWardrobe wardrobe = [] {
        FigureWardrobe read;
        Content::Main().LoadLayers();  // the templates name their objects' layers
        if (const FootballerKit* outfield = KitOfTemplate("templates/match/Footballer")) {
            // Each list is replaced only when the template fills it, so a template that sets skin
            // tones alone keeps the built-in hair and boot colours.
            if (!outfield->_skinTones.empty())
                read.skinTones = outfield->_skinTones;
            if (!outfield->_hairColours.empty())
                read.hairColours = outfield->_hairColours;
            if (!outfield->_bootColours.empty())
                read.bootColours = outfield->_bootColours;
        }
        if (const FootballerKit* keeper = KitOfTemplate("templates/match/Goalkeeper")) {
            // The keeper kits have no such emptiness test: once the template is read, both are
            // taken as they are.
            read.userKeeperKit = keeper->_userKeeperKit;
            read.opponentKeeperKit = keeper->_opponentKeeperKit;
        }
        return read;
    }();
    return wardrobe;
}

FigureOutfit FigureWardrobe::OutfitFor(const std::string& characterId, bool goalkeeper, bool userTeam,
                                       std::int32_t playerIndex) const {
    FigureOutfit outfit;
    if (goalkeeper) {
        outfit.kit = userTeam ? userKeeperKit : opponentKeeperKit;
    } else {
        // Outfield colours are asked for on each call and not stored in the wardrobe, so an outfit
        // follows the team colours current when it is made.
        const TeamColourUtils& colours = TeamColourUtils::Current();
        outfit.kit.shirt = FromVec(colours.GetTeamPrimaryColor(userTeam));
        outfit.kit.shorts = FromVec(colours.GetTeamSecondaryColor(userTeam));
        outfit.kit.socks = outfit.kit.shirt;
        outfit.kit.trim = FromVec(colours.GetTeamTertiaryColor(userTeam));
    }
    // The list sizes go in so that the indexes come back in range: five skin tones give 0 to 4.
    // The fallback colours below are therefore worn only when a list is empty.
    const CharacterLook look = LookOf(characterId, skinTones.size(), hairColours.size(), bootColours.size());
    outfit.skin = Pick(skinTones, look.skin, Color(0.86f, 0.68f, 0.55f));
    outfit.hair = Pick(hairColours, look.hair, Color(0.15f, 0.1f, 0.07f));
    outfit.boots = Pick(bootColours, look.boots, Color(0.1f, 0.1f, 0.12f));
    outfit.hairStyle = look.hairStyle;
    outfit.number = ShirtNumber(goalkeeper, playerIndex);
    return outfit;
}

}  // namespace orvo
