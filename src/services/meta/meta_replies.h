// Shared by the meta-game server's route handlers: text answers and the decoding of a request's record.
#pragma once
#include <stdexcept>
#include <string>

#include "foundation/serialization/serialization_facade.h"
#include "services/meta/meta_game_server.h"

namespace orvo::MetaReplies {

inline constexpr const char* kText = "text/plain; charset=utf-8";

inline MetaReply Text(int status, std::string text) {
    MetaReply reply;
    reply.status = status;
    reply.contentType = kText;
    reply.body = std::move(text) + "\n";
    return reply;
}

/// A body that is not the record the route takes: answered 400 with this text.
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The request's body as a T; throws BadRequest naming the route and the record.
template <typename T>
T Decode(const ISerializationFacade& serializer, const MetaRequest& request, const char* recordName) {
    if (request.body.empty()) {
        throw BadRequest(request.method + " " + request.path + " takes a " + recordName +
                         "; the body is empty.");
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(request.body.data());
    try {
        return serializer.Deserialize<T>(std::span<const std::uint8_t>(bytes, request.body.size()));
    } catch (const std::exception& error) {
        throw BadRequest("The body of " + request.method + " " + request.path + " is not a " + recordName +
                         ": " + error.what());
    }
}

}  // namespace orvo::MetaReplies
