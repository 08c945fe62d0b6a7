/*
 * Registers the one field that lets an asset hold many records.
 */
#include "metagame/model/configs/config_list.h"

namespace orvo {

ORVO_REGISTER(ConfigEntityListSOWrapAny) {
    type.Field("Entities", &ConfigEntityListSOWrapAny::Entities);
}

}  // namespace orvo
