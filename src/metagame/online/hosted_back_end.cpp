/*
 * Hands out sign-in credentials from memory, with one lasting entity id per back-end id and new
 * random tickets each time, while a flag refuses a sign-in started during another.
 */
#include "metagame/online/hosted_back_end.h"

#include <stdexcept>

#include "services/meta/meta_secrets.h"

namespace orvo {

Task<PlayFabCreds> HostedBackEndFake::LoginToPlayfabAsync(std::string backEndId) {
    if (backEndId.empty()) {
        throw std::invalid_argument("The hosted back end needs a back-end id to sign in.");
    }
    if (_signingIn) {
        throw std::logic_error("A sign-in to the hosted back end is already running.");
    }
    _signingIn = true;
    // A known back-end id keeps its first entity id, and the new random one is dropped.
    auto [entry, created] = _entityIds.try_emplace(backEndId, MetaSecrets::RandomHex(8));
    PlayFabCreds creds;
    creds.PlayFabId = backEndId;
    creds.EntityId = entry->second;
    creds.EntityType = "title_player_account";
    creds.SessionTicket = MetaSecrets::RandomHex(32);
    creds.EntityToken = MetaSecrets::RandomHex(32);
    creds.NetworkAuthToken = MetaSecrets::RandomHex(32);
    ++_signIns;
    _signingIn = false;
    co_return creds;
}

}  // namespace orvo
