// The links the settings open: web pages from the settings configuration and the account-deletion mail.
// Only http, https and mailto links are opened, handed to the platform's opener as one argument; the parts
// of a mail link are percent-encoded so that no character of a subject or body can add fields to it.
#pragma once
#include <string>
#include <string_view>

namespace orvo::SettingsLinks {

/// Every byte but the unreserved characters (letters, digits, "-._~") and those of `keep` as "%XX".
std::string PercentEncode(std::string_view text, std::string_view keep = {});

/// "mailto:" + address + "?subject=" + subject + "&body=" + body, each part percent-encoded (the address
/// keeps its "@").
std::string MailLink(std::string_view address, std::string_view subject, std::string_view body);

/// Opens an http, https or mailto link; anything else (or an empty link) is refused and logged. True when
/// the opener started.
bool Open(const std::string& url);

/// A new random request id: 36 characters, lower-case hexadecimal in groups of 8-4-4-4-12.
std::string NewRequestId();

}  // namespace orvo::SettingsLinks
