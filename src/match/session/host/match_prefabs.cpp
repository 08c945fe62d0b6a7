/*
 * Gives the networked objects of a match their fixed references and the functions that build them.
 * Each accessor holds one reference made from a string key, and Register ties it to a builder that
 * returns a new detached object when called. The ball and the game mode's object come from content
 * templates where these are present and are put together in code otherwise. Footballer templates
 * are registered through AbilityIdPrefabMappings, in the same table.
 */
#include "match/session/host/match_prefabs.h"

#include <filesystem>
#include <stdexcept>

#include "engine/content/content.h"
#include "engine/core/type_info.h"

#include "match/core/gameplay/user_input_cache.h"
#include "match/core/match/ability_id_prefab_mappings.h"
#include "match/core/match/crowd_controller.h"
#include "match/core/match/ftue_game_mode.h"
#include "match/core/match/game_mode.h"
#include "match/core/match/soccer_ball.h"
#include "match/core/match/team.h"
#include "match/session/users/base_user.h"
#include "match/session/users/client_state_command_system.h"

namespace orvo::MatchPrefabs {

namespace {
constexpr const char* kBallTemplate = "templates/match/Ball";
// What the match as seen adds to the game mode's object (the camera shake): used where the program holds
// the presentation's behaviours, a bare object elsewhere. Every peer of a match must make the same choice.
constexpr const char* kGameModeServicesTemplate = "templates/presentation/GameModeServices";
constexpr const char* kCameraShakeType = "MPCameraShakeController";

// Paths are given without extension: "templates/match/Ball" is looked for as
// templates/match/Ball.yaml under the content root. The disk is asked on each call.
bool HasTemplate(const char* path) {
    return std::filesystem::exists(Content::Main().Root() / (std::string(path) + ".yaml"));
}
}  // namespace

// The function-local static is made on the first call and then shared, so the returned reference
// stays valid for the rest of the program. The other accessors work the same way.
const NetworkPrefabRef& ClassicGameMode() {
    static const NetworkPrefabRef prefab = NetworkPrefabRef::FromKey("Match/MPClassicGameMode");
    return prefab;
}
const NetworkPrefabRef& FtueGameMode() {
    static const NetworkPrefabRef prefab = NetworkPrefabRef::FromKey("Match/MPFTUEGameMode");
    return prefab;
}
const NetworkPrefabRef& SoccerBall() {
    static const NetworkPrefabRef prefab = NetworkPrefabRef::FromKey("Match/MPSoccerBall");
    return prefab;
}
const NetworkPrefabRef& StateCommandSystem() {
    static const NetworkPrefabRef prefab = NetworkPrefabRef::FromKey("Match/StateCommandSystem");
    return prefab;
}
const NetworkPrefabRef& MultiplayerUser() {
    static const NetworkPrefabRef prefab = NetworkPrefabRef::FromKey("Match/MultiplayerUser");
    return prefab;
}
const NetworkPrefabRef& SingleplayerUser() {
    static const NetworkPrefabRef prefab = NetworkPrefabRef::FromKey("Match/SingleplayerUser");
    return prefab;
}

void Register(NetworkPrefabTable& table, float matchLengthSeconds) {
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (!(matchLengthSeconds > 0))
        throw std::invalid_argument("the match length must be a positive number of seconds");
    // The game mode's object carries the match services beside the mode.
    auto gameMode = [matchLengthSeconds]<typename Mode>(const char* name) {
        // Captures by value, because the builder outlives this call. `name` is a bare pointer and
        // must outlive the table, which the string literals passed below do.
        return [matchLengthSeconds, name] {
            // Decided at each build, not at registration. Both the template file and the
            // registered camera shake type are needed; with either one absent the bare object is
            // used.
            bool services =
                HasTemplate(kGameModeServicesTemplate) && TypeRegistry::Get().Find(kCameraShakeType);
            auto root = services ? Content::Main().BuildTemplate(kGameModeServicesTemplate)
                                 : NetworkObject::MakeDetached(name);
            // Gives the object the same name whichever way it was made.
            root->SetName(name);
            root->AddComponent<Mode>().SetMatchLengthSeconds(matchLengthSeconds);
            root->AddComponent<TeamManager>();
            root->AddComponent<MatchStatus>();
            root->AddComponent<PausableTickTimer>();
            // Both components have the same type, so only their order tells home from away.
            root->AddComponent<MPTeamMatchStats>();  // home
            root->AddComponent<MPTeamMatchStats>();  // away
            root->AddComponent<MPCrowdController>();
            return root;
        };
    };
    // The mode appears in no argument and cannot be deduced, so the lambda's call operator is
    // named with its type spelled out.
    table.Register(ClassicGameMode(), gameMode.operator()<MPClassicGameMode>("MPClassicGameMode"));
    table.Register(FtueGameMode(), gameMode.operator()<MPFTUEGameMode>("MPFTUEGameMode"));
    // An object built from the template is returned as it is, so the template itself must carry
    // the ball's component.
    table.Register(SoccerBall(), [] {
        // The ball of the content, with its rules' settings and colliders; a bare ball without content.
        if (HasTemplate(kBallTemplate))
            return Content::Main().BuildTemplate(kBallTemplate);
        auto root = NetworkObject::MakeDetached("MPSoccerBall");
        root->AddComponent<MPSoccerBall>();
        return root;
    });
    table.Register(StateCommandSystem(), [] {
        auto root = NetworkObject::MakeDetached("StateCommandSystem");
        root->AddComponent<ClientStateCommandSystem>();
        return root;
    });
    table.Register(MultiplayerUser(), [] {
        auto root = NetworkObject::MakeDetached("MultiplayerUser");
        // The qualification is needed: inside this namespace the plain name means the accessor
        // function above, not the component. The same holds for SingleplayerUser below.
        root->AddComponent<orvo::MultiplayerUser>();
        root->AddComponent<MPMultiplayerUserInputCache>();  // the footballers read their team's input here
        return root;
    });
    table.Register(SingleplayerUser(), [] {
        auto root = NetworkObject::MakeDetached("SingleplayerUser");
        root->AddComponent<orvo::SingleplayerUser>();
        root->AddComponent<MPSinglePlayerUserInputCache>();
        return root;
    });
    AbilityIdPrefabMappings::Get().RegisterTemplates(table);
    // This reference belongs to TeamManager, so there is no accessor for it here.
    table.Register(TeamManager::TeamPrefab(), [] {
        auto root = NetworkObject::MakeDetached("MPTeam");
        root->AddComponent<MPTeam>();
        return root;
    });
}

}  // namespace orvo::MatchPrefabs
