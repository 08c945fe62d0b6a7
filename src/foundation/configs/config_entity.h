// Configuration records: tunable data of many classes that share a text id.
#pragma once
#include <string>

#include "engine/core/type_info.h"

namespace orvo {

/// What every configuration record offers.
struct IConfigEntity {
    virtual ~IConfigEntity() = default;
    virtual const std::string& GetId() const = 0;

    ORVO_STRUCT(IConfigEntity)
};

/// The base of every configuration record class; on the wire its field is the member "Id".
struct ConfigEntityBase : IConfigEntity {
    std::string Id;

    const std::string& GetId() const override { return Id; }

    ORVO_STRUCT_DERIVED(ConfigEntityBase, IConfigEntity)
};

}  // namespace orvo
