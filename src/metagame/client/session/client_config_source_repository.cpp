/*
 * Loads the built-in configuration by handing one content's "Configs" folder to the shared loader;
 * the serializer plays no part here.
 */
#include "metagame/client/session/client_config_source_repository.h"

#include "engine/content/content.h"
#include "metagame/model/configs/config_loading.h"

namespace orvo {

std::shared_ptr<const IConfigSource> ClientConfigSourceRepository::LoadLocal(Content* content) const {
    return ConfigLoading::LoadSource(content != nullptr ? *content : Content::Main(), "Configs");
}

}  // namespace orvo
