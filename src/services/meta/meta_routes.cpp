/*
 * Connects an httplib server to MetaGameServer::Handle: a matching request is copied into a
 * MetaRequest with the three headers it has fields for, and the MetaReply is copied back.
 */
#include "services/meta/meta_routes.h"

#include <httplib.h>

#include "services/meta/meta_game_server.h"

namespace orvo {

void RegisterMetaRoutes(httplib::Server& server, MetaGameServer& meta) {
    // The handlers keep a reference to `meta`, so it must outlive the server's use of them.
    auto handler = [&meta](const char* method) {
        return [&meta, method](const httplib::Request& request, httplib::Response& response) {
            MetaRequest ask;
            ask.method = method;
            ask.path = request.path;
            ask.body = request.body;
            ask.remoteAddress = request.remote_addr;
            ask.authorization = request.get_header_value("Authorization");
            ask.buildTag = request.get_header_value("X-Orvo-Build-Tag");
            ask.gameServerSecret = request.get_header_value("GAMESERVER_SECRET");
            MetaReply reply = meta.Handle(ask);
            response.status = reply.status;
            for (auto& [name, value] : reply.headers) {
                response.set_header(name, value);
            }
            response.set_content(std::move(reply.body), reply.contentType);
        };
    };
    // Leaves paths under /content/ unmatched here: "/content/a" is passed over, while "/content"
    // still reaches Handle.
    const char* pattern = R"(/(?!content/).*)";
    server.Get(pattern, handler("GET"));
    server.Post(pattern, handler("POST"));
    server.Delete(pattern, handler("DELETE"));
}

}  // namespace orvo
