// What goes wrong talking to the meta-game server, with every secret kept out of the texts.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvo {

/// The server no longer accepts this build: the player must update the game.
class SaveUpgradeRequiredException : public std::runtime_error {
public:
    SaveUpgradeRequiredException() : std::runtime_error("This build must be updated to play online.") {}
};

/// A request the server answered with a failure, or never answered. `Status` is 0 when there was no answer.
class MetagameServerError : public std::runtime_error {
public:
    MetagameServerError(int status, const std::string& message) : std::runtime_error(message), _status(status) {}
    int Status() const { return _status; }

private:
    int _status;
};

/// Replaces every occurrence of each secret in `text` by "<redacted>"; empty secrets are skipped. Used on every
/// text that may carry something the server or transport echoed.
std::string Redact(std::string text, const std::vector<std::string_view>& secrets);

}  // namespace orvo
