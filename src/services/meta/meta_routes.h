// Puts the meta-game server's routes on an HTTP server: every path but /content/ goes to it.
#pragma once

namespace httplib {
class Server;
}

namespace orvo {

class MetaGameServer;

void RegisterMetaRoutes(httplib::Server& server, MetaGameServer& meta);

}  // namespace orvo
