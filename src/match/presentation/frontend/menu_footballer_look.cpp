/*
 * Dresses a menu footballer by writing colours and numbers into his renderer's property block.
 * Apply combines the current team colours with a skin, hair and boots look derived from the
 * character id. It writes values as they stand at the call, so a changed id, number or team colour
 * shows only after another Apply.
 */
#include "match/presentation/frontend/menu_footballer_look.h"

#include <iterator>

#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "foundation/utils/small_utilities.h"
#include "match/footballers/visuals/footballer_kit.h"

namespace orvo {

ORVO_REGISTER(MenuFootballerLook) {
    type.Field("figure", &MenuFootballerLook::_figure)
        .Field("characterId", &MenuFootballerLook::_characterId)
        .Field("goalkeeper", &MenuFootballerLook::_goalkeeper)
        .Field("number", &MenuFootballerLook::_number);
}

namespace {
// LookOf is given the size of each palette, and its results index them unchecked, so they must
// stay below those sizes.
const Color kSkins[] = {Color(0.96f, 0.8f, 0.66f), Color(0.86f, 0.66f, 0.5f), Color(0.62f, 0.43f, 0.3f),
                        Color(0.42f, 0.28f, 0.2f)};
const Color kHair[] = {Color(0.1f, 0.07f, 0.05f), Color(0.35f, 0.2f, 0.1f), Color(0.85f, 0.7f, 0.35f)};
const Color kBoots[] = {Color(0.1f, 0.1f, 0.12f), Color(1, 0.3f, 0.55f), Color(0.2f, 0.85f, 1)};
}  // namespace

void MenuFootballerLook::Apply() {
    // An assigned figure wins over a renderer on this object; with neither, nothing is written.
    MeshRenderer* renderer = _figure ? _figure.Get() : GetSceneObject().GetComponent<MeshRenderer>();
    if (renderer == nullptr)
        return;
    const TeamColourUtils& colours = TeamColourUtils::Current();
    auto colour = [](glm::vec4 v) { return Color(v.x, v.y, v.z); };
    const CharacterLook look = LookOf(_characterId, std::size(kSkins), std::size(kHair), std::size(kBoots));
    MaterialPropertyBlock& block = renderer->PropertyBlock();
    // A goalkeeper's shirt and socks take a fixed dark colour, while his shorts and trim keep the
    // team's.
    const Color shirt = _goalkeeper ? Color(0.13f, 0.13f, 0.16f) : colour(colours.GetTeamPrimaryColor(true));
    block.SetColor("_ShirtColor", shirt);
    block.SetColor("_SocksColor", shirt);
    block.SetColor("_ShortsColor", colour(colours.GetTeamSecondaryColor(true)));
    block.SetColor("_TrimColor", colour(colours.GetTeamTertiaryColor(true)));
    block.SetColor("_SkinColor", kSkins[look.skin]);
    block.SetColor("_HairColor", kHair[look.hair]);
    block.SetColor("_BootsColor", kBoots[look.boots]);
    block.SetFloat("_HairStyle", static_cast<float>(look.hairStyle));
    block.SetFloat("_Number", static_cast<float>(_number));
}

}  // namespace orvo
