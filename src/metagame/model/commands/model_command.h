// A change of the meta game. Every operation builds one; the executor runs it on a copy of the model, so a
// refused command leaves nothing changed, and then hands it on to the server, which runs the same code.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/type_info.h"
#include "metagame/model/commands/command_authority.h"
#include "metagame/model/queries/meta_game_model.h"

namespace orvo {

/// An analytics event a command asks for; sent only once the command has been applied.
struct ModelAnalyticsEvent {
    std::string Name;
    std::map<std::string, std::string> Parameters;
    bool operator==(const ModelAnalyticsEvent&) const = default;
};

/// What a running command works on: its own copy of the model and the clock fixed for its run.
struct CommandContext {
    MetaGameModel& Model;
    std::vector<ModelAnalyticsEvent> Events;
    /// The keeper of the player's data (server or offline emulation); null on the client, whose copy only
    /// runs ahead of the server's.
    ICommandAuthority* Authority = nullptr;

    UserData& Data() { return Model.MutableUserData(); }
    DateTime Now() const { return Model.TimeContext().UtcNow(); }
    void Send(std::string name, std::map<std::string, std::string> parameters = {}) {
        Events.push_back({std::move(name), std::move(parameters)});
    }
};

struct IModelCommand {
    virtual ~IModelCommand() = default;
    /// Checks the command against the model and applies it; throws ModelCommandError with the refusal's
    /// text. Runs on a copy, so a throw part-way leaves the session's data untouched.
    virtual void Execute(CommandContext& context) const = 0;
    /// Whether the keeper of the data draws part of the outcome alone, so that the client's copy takes the
    /// server's after the command is acknowledged.
    virtual bool DrawnByAuthority() const { return false; }
    /// A developer's command (the debug clock and the like): a server applies it only when it was started
    /// for development.
    virtual bool DebugOnly() const { return false; }
    ORVO_STRUCT(IModelCommand)
};

/// Runs `command` on a copy of `model` at `now`; returns the changed copy and the events it asked for.
/// Throws what the command throws.
struct CommandOutcome {
    MetaGameModel Model;
    std::vector<ModelAnalyticsEvent> Events;
};
CommandOutcome RunCommand(const MetaGameModel& model, const IModelCommand& command, DateTime now,
                          ICommandAuthority* authority = nullptr);

}  // namespace orvo
