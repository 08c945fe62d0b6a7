/*
 * Gives the runner's enumerations fixed names for messages, through switches that list each
 * enumerator. The names are string literals, so a caller has nothing to free and can keep the
 * pointer.
 */
#include "engine/net/runner_types.h"

namespace orvo {

const char* GameModeName(GameMode mode) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new mode that has no name here.
    switch (mode) {
        case GameMode::Single:
            return "Single";
        case GameMode::Shared:
            return "Shared";
        case GameMode::Server:
            return "Server";
        case GameMode::Host:
            return "Host";
        case GameMode::Client:
            return "Client";
        case GameMode::AutoHostOrClient:
            return "AutoHostOrClient";
    }
    // Reached by a number cast to GameMode that matches no enumerator, such as 9; the result is
    // then still a printable string and not null.
    return "Unknown";
}

const char* ShutdownReasonName(ShutdownReason reason) {
    switch (reason) {
        case ShutdownReason::Ok:
            return "Ok";
        case ShutdownReason::Error:
            return "Error";
        case ShutdownReason::GameModeNotSupported:
            return "GameModeNotSupported";
        case ShutdownReason::AlreadyRunning:
            return "AlreadyRunning";
        case ShutdownReason::InvalidArguments:
            return "InvalidArguments";
        case ShutdownReason::ConnectionRefused:
            return "ConnectionRefused";
        case ShutdownReason::ConnectionTimeout:
            return "ConnectionTimeout";
        case ShutdownReason::DisconnectedByServer:
            return "DisconnectedByServer";
        case ShutdownReason::ServerShutdown:
            return "ServerShutdown";
    }
    return "Unknown";
}

const char* ConnectionTypeName(ConnectionType type) {
    switch (type) {
        case ConnectionType::None:
            return "None";
        case ConnectionType::Relayed:
            return "Relayed";
        case ConnectionType::Direct:
            return "Direct";
    }
    return "Unknown";
}

}  // namespace orvo
