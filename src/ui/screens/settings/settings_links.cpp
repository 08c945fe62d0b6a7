/*
 * Builds mail links from encoded parts, passes links to the platform's opener and makes random
 * request ids.
 */
#include "ui/screens/settings/settings_links.h"

#include <fmt/format.h>

#include <random>

#include "engine/core/log.h"
#include "engine/platform/url_opener.h"

namespace orvo::SettingsLinks {

std::string PercentEncode(std::string_view text, std::string_view keep) {
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        // Bytes of 0x80 and above must be unsigned to give two hex digits: "é" in UTF-8 becomes
        // "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved || keep.find(c) != std::string_view::npos)
            encoded += c;
        else
            encoded += fmt::format("%{:02X}", byte);
    }
    return encoded;
}

// A subject of "A & B" becomes "A%20%26%20B", so its "&" cannot start another field.
std::string MailLink(std::string_view address, std::string_view subject, std::string_view body) {
    return "mailto:" + PercentEncode(address, "@") + "?subject=" + PercentEncode(subject) +
           "&body=" + PercentEncode(body);
}

bool Open(const std::string& url) {
    if (url.empty()) {
        Log::Warning("settings", "No link is configured for this button");
        return false;
    }
    return UrlOpener::Open(url);  // refuses every scheme but http, https and mailto
}

// Each thread has its own generator, so calls need no lock.
std::string NewRequestId() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<unsigned> nibble(0, 15);
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // The dash goes in before digits 8, 12, 16 and 20, giving 32 digits plus 4 dashes.
        if (i == 8 || i == 12 || i == 16 || i == 20)
            id += '-';
        unsigned value = nibble(generator);
        if (i == 12)
            value = 4;  // version 4: random
        else if (i == 16)
            value = 8 | (value & 3);  // the variant of RFC 4122
        // At digit 16 a drawn 6 becomes 8 | 2 = 10, written "a"; that place holds only 8, 9, a or
        // b.
        id += "0123456789abcdef"[value];
    }
    return id;
}

}  // namespace orvo::SettingsLinks
