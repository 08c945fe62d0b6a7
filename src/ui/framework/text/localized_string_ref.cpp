/*
 * Registers the table and entry as fields, leaving the arguments to code, and puts a whole
 * reference on a label.
 */
#include "ui/framework/text/localized_string_ref.h"

#include "engine/ui/localized_label.h"

namespace orvo {

ORVO_REGISTER(LocalizedStringRef) {
    type.Field("table", &LocalizedStringRef::TableReference).Field("entry", &LocalizedStringRef::TableEntryReference);
}

void LocalizedStringRef::ApplyTo(LocalizedLabel& label) const {
    label.SetEntry(TableReference, TableEntryReference, Arguments);
    label.RefreshString();
}

}  // namespace orvo
