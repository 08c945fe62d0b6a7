// The preferences file is read back from disk, where anything may have happened to it: decoding either
// gives values that encode and decode to themselves, or refuses with std::runtime_error.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/platform/prefs_store.h"

namespace {

bool SameValues(const std::map<std::string, orvo::PrefsStore::Value>& a,
                const std::map<std::string, orvo::PrefsStore::Value>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (const auto& [key, value] : a) {
        auto other = b.find(key);
        if (other == b.end() || other->second.index() != value.index()) {
            return false;
        }
        if (const float* f = std::get_if<float>(&value); f && std::isnan(*f)) {
            if (!std::isnan(std::get<float>(other->second))) {
                return false;
            }
        } else if (other->second != value) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, orvo::PrefsStore::Value> values;
    try {
        values = orvo::PrefsStore::Decode(text);
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (!SameValues(orvo::PrefsStore::Decode(orvo::PrefsStore::Encode(values)), values)) {
        std::abort();
    }
    return 0;
}
