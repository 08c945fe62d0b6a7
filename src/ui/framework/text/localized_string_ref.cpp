#include "ui/framework/text/localized_string_ref.h"

#include "engine/ui/localized_label.h"

namespace orvo {

ORVO_REGISTER(LocalizedStringRef) {
    type.Field("table", &LocalizedStringRef::TableReference).Field("entry", &LocalizedStringRef::TableEntryReference);
}

void LocalizedStringRef::ApplyTo(LocalizedLabel& label) const {
    // The arguments first: a new entry renders at once, and must not render without them.
    label.SetArguments(Arguments);
    label.SetEntry(TableReference, TableEntryReference);
    label.RefreshString();
}

}  // namespace orvo
