/*
 * Turns a disconnect reason into a fixed label spelled like its enumerator; the strings are
 * literals, so callers never free them.
 */
#include "engine/net/transport.h"

namespace orvo {

const char* DisconnectReasonName(DisconnectReason reason) {
    switch (reason) {
        case DisconnectReason::Unknown:
            return "Unknown";
        case DisconnectReason::Requested:
            return "Requested";
        case DisconnectReason::Timeout:
            return "Timeout";
        case DisconnectReason::Refused:
            return "Refused";
        case DisconnectReason::ServerShutdown:
            return "ServerShutdown";
        case DisconnectReason::Kicked:
            return "Kicked";
        case DisconnectReason::ConnectFailed:
            return "ConnectFailed";
        case DisconnectReason::ProtocolError:
            return "ProtocolError";
    }
    // Reached by a number outside the enumerators, say 42: the enum's fixed underlying type can
    // hold it.
    return "Unknown";
}

}  // namespace orvo
