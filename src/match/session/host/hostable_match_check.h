// What a dedicated host checks of a match's GameplayData before it listens: everything that would
// otherwise fail only once the players have joined.
#pragma once
#include <map>
#include <set>
#include <string>

#include "match/core/bridge/gameplay_data.h"

namespace orvo {

/// What the host's content can play.
struct HostableCatalog {
    /// Ability ids mapped to a footballer template (the goalkeeper's own id included).
    std::set<std::string, std::less<>> abilityIds;
    /// Character ids the content describes, and whether each is a goalkeeper.
    std::map<std::string, bool, std::less<>> characters;

    /// The abilities of AbilityIdPrefabMappings; the characters are the caller's to add.
    static HostableCatalog FromAbilityMappings();
};

/// Throws std::invalid_argument naming the member at fault ("homeTeam.SoccerPlayers[1].Character.AbilityId:
/// ..."): a mode a dedicated host cannot host (the tutorial), a team without footballers or goalkeeper, an
/// ability without a template, a character the content does not know or in the wrong place, a character id
/// longer than the networked state keeps, and authentication values other than a user name and token.
void CheckHostableGameplayData(const GameplayData& data, const HostableCatalog& catalog);

}  // namespace orvo
