/*
 * Cuts secrets out of texts, one after another, by exact match.
 */
#include "metagame/client/online/online_errors.h"

namespace orvo {

std::string Redact(std::string text, const std::vector<std::string_view>& secrets) {
    for (std::string_view secret : secrets) {
        if (secret.empty()) {
            continue;
        }
        for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
            text.replace(at, secret.size(), "<redacted>");
            // Steps past the marker's 10 characters; otherwise a secret like "red" would match
            // inside it forever.
            at += 10;
        }
    }
    return text;
}

}  // namespace orvo
