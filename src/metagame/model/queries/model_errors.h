// The failures of the meta-game model: a query asked of data that cannot answer it, or a command refused.
#pragma once
#include <stdexcept>

namespace orvo {

/// A query failed; the text is the one players' reports and tests quote.
class MetaGameModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A command refused by its validation; nothing was changed.
class ModelCommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace orvo
