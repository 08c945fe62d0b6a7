#include "match/core/shared/remembered_lookup.h"

namespace orvo {

std::span<const std::uint32_t> NetworkedWordsOf::Of(const NetworkBehaviour& owner,
                                                    const void* property) const {
    if (_offset == -1) {
        _offset = -2;
        const TypeInfo& type = owner.GetType();
        void* self = dynamic_cast<void*>(const_cast<NetworkBehaviour*>(&owner));
        for (const NetworkBehaviour::FieldLayout& layout : NetworkBehaviour::LayoutOf(type)) {
            void* declaring = type.UpcastTo(self, *layout.field->declaringType);
            if (declaring != nullptr && layout.field->wrapperAddress(declaring) == property) {
                _offset = static_cast<std::int32_t>(layout.offset);
                _count = layout.words;
                break;
            }
        }
    }
    std::span<const std::uint32_t> words = owner.StateWords();
    if (_offset < 0 || words.size() < static_cast<std::size_t>(_offset) + _count)
        return {};
    return words.subspan(static_cast<std::size_t>(_offset), _count);
}

}  // namespace orvo
