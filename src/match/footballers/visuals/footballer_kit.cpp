#include "match/footballers/visuals/footballer_kit.h"

#include <fmt/format.h>

#include <iterator>

#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "foundation/utils/small_utilities.h"
#include "match/core/match/game_mode.h"
#include "match/core/match/team.h"
#include "match/core/match/team_manager.h"
#include "match/footballers/player/base_player.h"

namespace orvo {

ORVO_REGISTER(KitColours) {
    type.Field("shirt", &KitColours::shirt)
        .Field("shorts", &KitColours::shorts)
        .Field("socks", &KitColours::socks)
        .Field("trim", &KitColours::trim);
}

ORVO_REGISTER(FootballerKit) {
    type.Field("_figure", &FootballerKit::_figure)
        .Field("_goalkeeper", &FootballerKit::_goalkeeper)
        .Field("_userKeeperKit", &FootballerKit::_userKeeperKit)
        .Field("_opponentKeeperKit", &FootballerKit::_opponentKeeperKit)
        .Field("_skinTones", &FootballerKit::_skinTones)
        .Field("_hairColours", &FootballerKit::_hairColours)
        .Field("_bootColours", &FootballerKit::_bootColours);
}

namespace {

std::uint64_t StableHash(const std::string& text) {  // FNV-1a: the same on every peer and build
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (unsigned char c : text)
        hash = (hash ^ c) * 0x100000001B3ull;
    return hash;
}

Color FromVec(glm::vec4 v) {
    return Color(v.x, v.y, v.z, v.w);
}

template <typename T>
const T& Pick(const std::vector<T>& list, std::size_t index, const T& fallback) {
    return index < list.size() ? list[index] : fallback;
}

}  // namespace

CharacterLook LookOf(const std::string& characterId, std::size_t skins, std::size_t hairs, std::size_t boots) {
    const std::uint64_t hash = StableHash(characterId);
    CharacterLook look;
    look.skin = skins > 0 ? hash % skins : 0;
    look.hair = hairs > 0 ? (hash >> 16) % hairs : 0;
    look.boots = boots > 0 ? (hash >> 32) % boots : 0;
    // Most wear a cap of hair; a few a tall style, a crest or none.
    static constexpr int kStyles[] = {1, 1, 2, 1, 3, 2, 1, 0};
    look.hairStyle = kStyles[(hash >> 48) % std::size(kStyles)];
    return look;
}

namespace {
const Color kFrontEndSkins[] = {Color(0.96f, 0.8f, 0.66f), Color(0.86f, 0.66f, 0.5f), Color(0.62f, 0.43f, 0.3f),
                                Color(0.42f, 0.28f, 0.2f)};
const Color kFrontEndHair[] = {Color(0.1f, 0.07f, 0.05f), Color(0.35f, 0.2f, 0.1f), Color(0.85f, 0.7f, 0.35f)};
const Color kFrontEndBoots[] = {Color(0.1f, 0.1f, 0.12f), Color(1, 0.3f, 0.55f), Color(0.2f, 0.85f, 1)};
}  // namespace

void DressFrontEndFigure(MeshRenderer& figure, const std::string& characterId, bool goalkeeper, int number) {
    const TeamColourUtils& colours = TeamColourUtils::Current();
    auto colour = [](glm::vec4 v) { return Color(v.x, v.y, v.z); };
    const CharacterLook look =
        LookOf(characterId, std::size(kFrontEndSkins), std::size(kFrontEndHair), std::size(kFrontEndBoots));
    MaterialPropertyBlock& block = figure.PropertyBlock();
    const Color shirt = goalkeeper ? Color(0.13f, 0.13f, 0.16f) : colour(colours.GetTeamPrimaryColor(true));
    block.SetColor("_ShirtColor", shirt);
    block.SetColor("_SocksColor", shirt);
    block.SetColor("_ShortsColor", colour(colours.GetTeamSecondaryColor(true)));
    block.SetColor("_TrimColor", colour(colours.GetTeamTertiaryColor(true)));
    block.SetColor("_SkinColor", kFrontEndSkins[look.skin]);
    block.SetColor("_HairColor", kFrontEndHair[look.hair]);
    block.SetColor("_BootsColor", kFrontEndBoots[look.boots]);
    block.SetFloat("_HairStyle", static_cast<float>(look.hairStyle));
    block.SetFloat("_Number", static_cast<float>(number));
}

int ShirtNumber(bool goalkeeper, std::int32_t playerIndex) {
    static constexpr int kOutfield[] = {10, 9, 7, 11, 8, 4, 6, 5};
    if (goalkeeper)
        return 1;
    const auto index = static_cast<std::size_t>(std::max<std::int32_t>(playerIndex, 0));
    return kOutfield[index % std::size(kOutfield)];
}

KitColours FootballerKit::KitFor(bool userTeam) const {
    if (_goalkeeper)
        return userTeam ? _userKeeperKit : _opponentKeeperKit;
    const TeamColourUtils& colours = TeamColourUtils::Current();
    KitColours kit;
    kit.shirt = FromVec(colours.GetTeamPrimaryColor(userTeam));
    kit.shorts = FromVec(colours.GetTeamSecondaryColor(userTeam));
    kit.socks = kit.shirt;
    kit.trim = FromVec(colours.GetTeamTertiaryColor(userTeam));
    return kit;
}

bool FootballerKit::WearsUserColours(const MPBasePlayer& player) const {
    if (player.IsOnLocalHumanTeam())
        return true;
    // The other side through this player's own match (a process may run several matches' peers at once).
    const MPGameMode* mode = MPGameMode::Of(player.Runner());
    const TeamSide otherSide = player.TeamSide() == TeamSide::Home ? TeamSide::Away : TeamSide::Home;
    const MPTeam* other = mode != nullptr && mode->Teams() != nullptr ? mode->Teams()->Team(otherSide) : nullptr;
    const bool otherIsLocal = other != nullptr && other->IsLocalHumanTeam();
    return !otherIsLocal && player.TeamSide() == TeamSide::Home;
}

void FootballerKit::Render() {
    Apply();
}

void FootballerKit::Apply() {
    MeshRenderer* figure = _figure.Get();
    const MPBasePlayer* player = GetSceneObject().GetComponent<MPBasePlayer>();
    if (figure == nullptr || player == nullptr)
        return;
    const bool user = WearsUserColours(*player);
    if (_applied && user == _appliedUser && player->TeamSide() == _appliedSide &&
        player->PlayerIndex() == _appliedIndex)
        return;
    _applied = true;
    _appliedUser = user;
    _appliedSide = player->TeamSide();
    _appliedIndex = player->PlayerIndex();
    const std::string id = player->CharacterId();
    const KitColours kit = KitFor(user);
    const CharacterLook look = LookOf(id.empty() ? fmt::format("index{}", player->PlayerIndex()) : id,
                                      _skinTones.size(), _hairColours.size(), _bootColours.size());
    MaterialPropertyBlock& block = figure->PropertyBlock();
    block.SetColor("_ShirtColor", kit.shirt);
    block.SetColor("_ShortsColor", kit.shorts);
    block.SetColor("_SocksColor", kit.socks);
    block.SetColor("_TrimColor", kit.trim);
    block.SetColor("_SkinColor", Pick(_skinTones, look.skin, Color(0.86f, 0.68f, 0.55f)));
    block.SetColor("_HairColor", Pick(_hairColours, look.hair, Color(0.15f, 0.1f, 0.07f)));
    block.SetColor("_BootsColor", Pick(_bootColours, look.boots, Color(0.1f, 0.1f, 0.12f)));
    block.SetFloat("_HairStyle", static_cast<float>(look.hairStyle));
    block.SetFloat("_Number", static_cast<float>(ShirtNumber(_goalkeeper, player->PlayerIndex())));
}

}  // namespace orvo
