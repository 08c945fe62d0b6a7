// The hosted back end the game signs in to beside the meta-game server. It has no wire protocol of its own in
// this system: the session talks to it through this interface, and local runs and tests use the in-process
// fake.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/task.h"
#include "services/meta/meta_messages.h"

namespace orvo {

class IHostedBackEnd {
public:
    virtual ~IHostedBackEnd() = default;
    /// Signs in with the back-end id as the custom id, creating the account when missing. One sign-in at a
    /// time: a second while one runs fails.
    virtual Task<PlayFabCreds> LoginToPlayfabAsync(std::string backEndId) = 0;
};

/// Accounts in memory; every sign-in gives fresh random tickets.
class HostedBackEndFake final : public IHostedBackEnd {
public:
    Task<PlayFabCreds> LoginToPlayfabAsync(std::string backEndId) override;
    std::size_t AccountCount() const { return _entityIds.size(); }
    int SignInCount() const { return _signIns; }

private:
    std::map<std::string, std::string> _entityIds;
    bool _signingIn = false;
    int _signIns = 0;
};

}  // namespace orvo
