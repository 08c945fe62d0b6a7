/*
 * Registers the record types with the type system, describing Id as a field, and gives each a wire
 * name.
 */
#include "foundation/configs/config_entity.h"

#include "foundation/serialization/wire_types.h"

namespace orvo {

ORVO_REGISTER(IConfigEntity) {}
ORVO_REGISTER(ConfigEntityBase) {
    type.Field("Id", &ConfigEntityBase::Id);
}

ORVO_WIRE_TYPE(IConfigEntity, "Qor.Configs.IConfigEntity", "Qor.Configs")
ORVO_WIRE_TYPE(ConfigEntityBase, "Qor.Configs.ConfigEntityBase", "Qor.Configs")

}  // namespace orvo
