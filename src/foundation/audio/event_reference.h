// A reference to a sound event by its 128-bit id; the same bytes as the sound system's own id.
#pragma once
#include <string>

#include "engine/audio/audio_guid.h"

namespace orvo {

struct EventReference {
    AudioGuid Guid;

    EventReference() = default;
    EventReference(const AudioGuid& guid) : Guid(guid) {}
    operator AudioGuid() const { return Guid; }

    /// True when the id is all zero: no event.
    bool IsNull() const { return Guid.IsNull(); }
    std::string ToString() const { return Guid.ToString(); }

    friend bool operator==(const EventReference&, const EventReference&) = default;
};

static_assert(sizeof(EventReference) == 16);

}  // namespace orvo
