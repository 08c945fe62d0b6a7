// A reference into a text table: the table, the entry and the arguments of its pattern. Empty when it names
// no entry. Widgets hand it to a LocalizedLabel, which renders and follows the locale.
#pragma once
#include <string>
#include <vector>

#include "engine/core/type_info.h"
#include "engine/loc/text_format.h"

namespace orvo {

class LocalizedLabel;

struct LocalizedStringRef {
    std::string TableReference;
    std::string TableEntryReference;
    std::vector<FormatArgument> Arguments;

    LocalizedStringRef() = default;
    LocalizedStringRef(std::string table, std::string entry, std::vector<FormatArgument> arguments = {})
        : TableReference(std::move(table)), TableEntryReference(std::move(entry)), Arguments(std::move(arguments)) {}

    bool IsEmpty() const { return TableReference.empty() || TableEntryReference.empty(); }
    bool operator==(const LocalizedStringRef&) const = default;

    /// Puts the reference on the label (entry and arguments) and renders it; an empty reference shows nothing.
    void ApplyTo(LocalizedLabel& label) const;

    ORVO_STRUCT(LocalizedStringRef);
};

}  // namespace orvo
