// The settings asset that holds configuration records of any classes: what the built-in folder "Configs"
// is made of.
#pragma once
#include <memory>
#include <vector>

#include "foundation/configs/config_entity.h"

namespace orvo {

struct ConfigEntityListSOWrapAny {
    std::vector<std::shared_ptr<IConfigEntity>> Entities;

    const std::vector<std::shared_ptr<IConfigEntity>>& WrappedEntities() const { return Entities; }
    ORVO_STRUCT(ConfigEntityListSOWrapAny)
};

}  // namespace orvo
