// Where the client's configuration comes from: the records built into the game (offline), or the server's
// by hash (online, cached under "Config").
#pragma once
#include <memory>

#include "foundation/configs/config_source.h"
#include "foundation/serialization/serialization_facade.h"

namespace orvo {

class Content;

class ClientConfigSourceRepository {
public:
    explicit ClientConfigSourceRepository(std::shared_ptr<const ISerializationFacade> serializer)
        : _serializer(std::move(serializer)) {}

    /// Every record of the settings assets under the built-in folder "Configs" of `content` (the game's own
    /// when null); a duplicate id throws std::invalid_argument naming it.
    std::shared_ptr<const IConfigSource> LoadLocal(Content* content = nullptr) const;

private:
    std::shared_ptr<const ISerializationFacade> _serializer;
};

}  // namespace orvo
