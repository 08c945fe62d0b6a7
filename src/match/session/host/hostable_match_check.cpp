/*
 * Refuses a match record a dedicated host could not play, throwing at the first fault found. The
 * mode is checked first, then the goalkeeper's mapping, both teams and the authentication values.
 * CheckTeam and CheckCharacter extend the member's path on the way down, so that Fail can name the
 * exact place. The catalog is only read, and its characters must be filled in beforehand, or each
 * character id is refused as unknown.
 */
#include "match/session/host/hostable_match_check.h"

#include <fmt/format.h>

#include <stdexcept>

#include "match/core/match/ability_id_prefab_mappings.h"

namespace orvo {

namespace {

/// The bytes of a character id the footballer's networked state keeps.
constexpr std::size_t kCharacterIdBytes = 32;

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw std::invalid_argument(fmt::format("{}: {}", path, what));
}

// Tests run from cheap to specific, and the first to fail decides the message. The length is in
// bytes: 32 pass, 33 do not, and a non-ASCII letter takes more than one.
void CheckCharacter(const std::string& path, const std::string& id, bool goalkeeper,
                    const HostableCatalog& catalog) {
    if (id.empty())
        Fail(path, "is missing");
    if (id.size() > kCharacterIdBytes)
        Fail(path, fmt::format("\"{}\" is longer than {} bytes", id, kCharacterIdBytes));
    auto known = catalog.characters.find(id);
    if (known == catalog.characters.end())
        Fail(path, fmt::format("\"{}\" is not a character of this content", id));
    // Fail throws, so `known` points at an entry here. The entry's flag must match the place the
    // character is used in, for keepers and footballers alike.
    if (known->second != goalkeeper)
        Fail(path, fmt::format("\"{}\" is {}", id, goalkeeper ? "not a goalkeeper" : "a goalkeeper"));
}

void CheckTeam(const std::string& side, const GameTeamData& team, const HostableCatalog& catalog) {
    if (team.SoccerPlayers.empty())
        Fail(side + ".SoccerPlayers", "is empty: a team needs at least one footballer");
    for (std::size_t i = 0; i < team.SoccerPlayers.size(); ++i) {
        const GameCharacterData& character = team.SoccerPlayers[i].Character;
        const std::string path = fmt::format("{}.SoccerPlayers[{}].Character", side, i);
        // The goalkeeper's ability is in the catalog, so it has to be ruled out for footballers
        // separately.
        if (character.AbilityId == AbilityIdPrefabMappings::GoalkeeperAbilityId ||
            !catalog.abilityIds.contains(character.AbilityId))
            Fail(path + ".AbilityId", fmt::format("\"{}\" is not an ability a footballer can be spawned with",
                                                  character.AbilityId));
        CheckCharacter(path + ".CharacterId", character.CharacterId, false, catalog);
    }
    CheckCharacter(side + ".Goalkeeper.Character.CharacterId", team.Goalkeeper.Character.CharacterId, true,
                   catalog);
}

}  // namespace

// Leaves `characters` empty.
HostableCatalog HostableCatalog::FromAbilityMappings() {
    HostableCatalog catalog;
    for (const AbilityIdPrefabMapping& mapping : AbilityIdPrefabMappings::Get()._mappings)
        catalog.abilityIds.insert(mapping.AbilityId);
    return catalog;
}

void CheckHostableGameplayData(const GameplayData& data, const HostableCatalog& catalog) {
    if (data.MPGameModeName != MPGameModeName::Classic)
        Fail("MPGameModeName", fmt::format("{} cannot be played on a dedicated host",
                                           data.MPGameModeName == MPGameModeName::FTUE
                                               ? "the tutorial (FTUE)"
                                               : std::to_string(static_cast<int>(data.MPGameModeName))));
    // Checked once for both teams. The fault lies in the content rather than in a member of the
    // record, hence the general path.
    if (!catalog.abilityIds.contains(AbilityIdPrefabMappings::GoalkeeperAbilityId))
        Fail("GameplayData", "the content maps no template to the goalkeeper");
    CheckTeam("homeTeam", data.homeTeam, catalog);
    CheckTeam("awayTeam", data.awayTeam, catalog);
    // Missing values pass, and so does an empty parameter list; only parameters that are present
    // are judged. The messages do not repeat a parameter's value.
    if (data.FusionAuthValues) {
        for (const auto& [key, value] : data.FusionAuthValues->parameters) {
            if (key != "username" && key != "token")
                Fail("FusionAuthValues", "holds a parameter other than username and token");
            if (value.empty())
                Fail("FusionAuthValues." + key, "is empty");
        }
    }
}

}  // namespace orvo
