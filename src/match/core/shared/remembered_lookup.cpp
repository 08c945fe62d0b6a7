/*
 * Finds where a networked property lies in its behaviour's words by comparing its address with
 * each laid-out field's; without a match the offset stays -2.
 */
#include "match/core/shared/remembered_lookup.h"

namespace orvo {

void NetworkedWordsOf::Locate(const NetworkBehaviour& owner, const void* property) const {
    _offset = -2;
    const TypeInfo& type = owner.GetType();
    // Casting to void* gives the start of the most derived object, the address UpcastTo needs with
    // the runtime type.
    void* self = dynamic_cast<void*>(const_cast<NetworkBehaviour*>(&owner));
    for (const NetworkBehaviour::FieldLayout& layout : NetworkBehaviour::LayoutOf(type)) {
        void* declaring = type.UpcastTo(self, *layout.field->declaringType);
        if (declaring != nullptr && layout.field->wrapperAddress(declaring) == property) {
            _offset = static_cast<std::int32_t>(layout.offset);
            _count = layout.words;
            return;
        }
    }
}

}  // namespace orvo
