// Feeds whole request bodies to the meta-game server, signed in, as its HTTP layer would hand them over.
// The first byte picks the route; its low bit says the rest is plain JSON to be gzipped first, so the
// fuzzer reaches the record decoders and not only the gzip check. Every answer must be a status the
// routes give for bad input: a 500 means a request escaped its decoder's checks.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/content/content.h"
#include "foundation/serialization/gzip.h"
#include "metagame/model/configs/config_loading.h"
#include "metagame/wire/meta_messages.h"
#include "services/meta/meta_game_server.h"

namespace {

using namespace orvo;

struct Harness {
    std::filesystem::path folder;
    std::unique_ptr<MetaGameServer> server;
    std::string token;

    Harness() {
        const char* home = std::getenv("ORVO_HOME");
        const char* source = std::getenv("ORVO_SOURCE");
        folder = std::filesystem::path(home != nullptr ? home : "/tmp") /
                 ("fuzz-meta-requests-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        Content content(std::filesystem::path(source != nullptr ? source : ".") / "tests/metagame/fixture");
        MetaServerOptions options;
        options.dataFolder = folder;
        options.configs = ConfigLoading::LoadSource(content, "Configs");
        options.outdatedBuildTags = {"old-build"};
        options.resolveUserPerMinute = 1 << 30;
        options.loginPerMinute = 1 << 30;
        server = std::make_unique<MetaGameServer>(options);
        LoginRequest login;
        login.LoginId = "0f8fad5b-d9cb-469f-a165-70867728950e";
        const ByteArray body = SerializationFacade::Create()->Serialize(login);
        MetaRequest request;
        request.method = "POST";
        request.path = "/login";
        request.body.assign(body.begin(), body.end());
        const MetaReply reply = server->Handle(request);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(reply.body.data());
        token = SerializationFacade::Create()
                    ->Deserialize<LoginResponse>(std::span(bytes, reply.body.size()))
                    .SessionToken;
    }
    ~Harness() { std::filesystem::remove_all(folder); }
};

constexpr const char* kPostRoutes[] = {"/resolveUser",        "/login",       "/commands", "/profanity",
                                       "/matchmaking/ticket", "/iap/validate"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static Harness harness;
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 1) != 0) {
        const std::vector<std::uint8_t> packed =
            Gzip::Compress(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
        body.assign(packed.begin(), packed.end());
    }
    MetaRequest request;
    request.remoteAddress = "127.0.0.1";
    request.authorization = "Bearer " + harness.token;
    const std::size_t route = (data[0] >> 1) % (std::size(kPostRoutes) + 2);
    if (route < std::size(kPostRoutes)) {
        request.method = "POST";
        request.path = kPostRoutes[route];
        request.body = std::move(body);
    } else {
        // The rest of the input as the path's last segment, unzipped.
        request.method = "GET";
        request.path = (route == std::size(kPostRoutes) ? "/config/" : "/matchmaking/ticket/") +
                       std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    }
    const MetaReply reply = harness.server->Handle(request);
    if (reply.status >= 500 || reply.status < 200) {
        std::fprintf(stderr, "%s %s answered %d: %s\n", request.method.c_str(), request.path.c_str(),
                     reply.status, reply.body.c_str());
        std::abort();
    }
    return 0;
}
