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
#include "match/footballers/visuals/figure_wardrobe.h"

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

void DressFrontEndFigure(MeshRenderer& figure, const std::string& characterId, bool goalkeeper, int number) {
    // The wardrobe the match's own templates give, so a footballer looks alike in every menu and on the pitch.
    FigureOutfit outfit = FigureWardrobe::Shipped().OutfitFor(characterId, goalkeeper, true, 0);
    outfit.number = number;
    ApplyFigureOutfit(figure.PropertyBlock(), outfit);
}

int ShirtNumber(bool goalkeeper, std::int32_t playerIndex) {
    static constexpr int kOutfield[] = {10, 9, 7, 11, 8, 4, 6, 5};
    if (goalkeeper)
        return 1;
    const auto index = static_cast<std::size_t>(std::max<std::int32_t>(playerIndex, 0));
    return kOutfield[index % std::size(kOutfield)];
}

FigureWardrobe FootballerKit::Wardrobe() const {
    // This template's own kits and looks, so that figures outside the match dress alike.
    FigureWardrobe wardrobe;
    wardrobe.userKeeperKit = _userKeeperKit;
    wardrobe.opponentKeeperKit = _opponentKeeperKit;
    wardrobe.skinTones = _skinTones;
    wardrobe.hairColours = _hairColours;
    wardrobe.bootColours = _bootColours;
    return wardrobe;
}

KitColours FootballerKit::KitFor(bool userTeam) const {
    return Wardrobe().OutfitFor({}, _goalkeeper, userTeam, 0).kit;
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
    if (_player == nullptr)
        _player = GetSceneObject().GetComponent<MPBasePlayer>();  // found once: it lives as long as the figure's object
    const MPBasePlayer* player = _player;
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
    const FigureOutfit outfit = Wardrobe().OutfitFor(
        id.empty() ? fmt::format("index{}", player->PlayerIndex()) : id, _goalkeeper, user, player->PlayerIndex());
    ApplyFigureOutfit(figure->PropertyBlock(), outfit);
}

}  // namespace orvo
