// Opens web links in the desktop's browser.
#pragma once
#include <string>

namespace orvo::UrlOpener {

/// Whether the text is an absolute http or https link with a host and no blanks or control characters.
bool IsWebUrl(const std::string& url);

/// Whether the text is a "mailto:" link with an address and no blanks or control characters (its parts
/// percent-encoded).
bool IsMailtoUrl(const std::string& url);

/// Hands a web or mail link to the desktop's opener as one argument (never through a shell). Other schemes
/// and malformed links are refused with a logged reason. True when the opener started.
bool Open(const std::string& url);

/// The program started with the link as its only argument; "xdg-open" unless replaced (tests).
void SetOpenerProgram(std::string program);

}  // namespace orvo::UrlOpener
