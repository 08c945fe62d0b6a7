// Dresses a footballer's or goalkeeper's figure: the kit of his side from the team colour rules (shirt and
// socks in the primary colour, shorts in the secondary, trim and number in the tertiary), the goalkeeper in
// a kit of his own, and the skin, hair and boots his character id picks. The colours ride on the figure
// renderer's property block, so every footballer shares one mesh and one material. Nothing is networked and
// nothing is loaded.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/net/network_behaviour.h"
#include "engine/render/color.h"
#include "match/core/shared/match_enums.h"

namespace orvo {

class FigureWardrobe;
class MeshRenderer;
class MPBasePlayer;

struct KitColours {
    Color shirt = Color::White();
    Color shorts = Color::White();
    Color socks = Color::White();
    Color trim = Color::White();

    bool operator==(const KitColours&) const = default;
    ORVO_STRUCT(KitColours)
};

/// What a character id picks: indexes into the kit's lists, the same on every peer.
struct CharacterLook {
    std::size_t skin = 0, hair = 0, boots = 0;
    int hairStyle = 0;  // 0 none, 1 cap, 2 volume, 3 crest
};
/// From a stable hash of the id; a list of n entries gets an index below n (0 for an empty list).
CharacterLook LookOf(const std::string& characterId, std::size_t skins, std::size_t hairs, std::size_t boots);
/// The number on a footballer's back: 1 for a goalkeeper, else by his place in the line-up.
int ShirtNumber(bool goalkeeper, std::int32_t playerIndex);
/// Dresses a figure outside a match (the front end's stage, the menus): the player's own kit from the team
/// colour rules (a goalkeeper's dark kit), the skin, hair and boots the id picks, and the number.
void DressFrontEndFigure(MeshRenderer& figure, const std::string& characterId, bool goalkeeper, int number);

class FootballerKit : public NetworkBehaviour {
public:
    void Spawned() override { Apply(); }
    void Render() override;
    /// Writes the kit for the player's side and character now.
    void Apply();

    /// The kit this figure wears for that side (the user's or the opponent's).
    KitColours KitFor(bool userTeam) const;

    Ref<MeshRenderer> _figure;
    bool _goalkeeper = false;
    KitColours _userKeeperKit;
    KitColours _opponentKeeperKit;
    std::vector<Color> _skinTones;
    std::vector<Color> _hairColours;
    std::vector<Color> _bootColours;

private:
    /// Whether this figure wears the user's colours: his team is the local person's, or (with nobody local,
    /// as in a computer match) he plays at home.
    bool WearsUserColours(const MPBasePlayer& player) const;
    FigureWardrobe Wardrobe() const;

    const MPBasePlayer* _player = nullptr;  // the footballer on this object, once found
    // What the kit was last written for: it is written again only when one of these changed.
    bool _applied = false;
    bool _appliedUser = false;
    TeamSide _appliedSide = TeamSide::None;
    std::int32_t _appliedIndex = -1;

    ORVO_TYPE(FootballerKit, NetworkBehaviour);
};

}  // namespace orvo
