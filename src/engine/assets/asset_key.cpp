/*
 * Gives a key's text by reference, or a printable form by value.
 */
#include "engine/assets/asset_key.h"

namespace orvo {

const std::string& AssetKey::Text() const {
    // Static, so that the returned reference stays valid after the call for a number key.
    static const std::string empty;
    const std::string* text = std::get_if<std::string>(&_value);
    return text != nullptr ? *text : empty;
}

std::string AssetKey::ToString() const {
    if (const std::string* text = std::get_if<std::string>(&_value)) {
        return *text;
    }
    return std::to_string(std::get<std::int64_t>(_value));
}

}  // namespace orvo
