// Text that came from a peer, a player or a server, made safe to print: it stays on one line and moves no
// terminal cursor, so that it cannot pass for the printer's own output.
#pragma once
#include <string>
#include <string_view>

namespace orvo {

/// `text` with every character that could start a line, move the cursor or reorder what follows written
/// as an escape: control characters as \n, \r, \t or \xNN, invalid UTF-8 bytes as \xNN, the line
/// separators and bidirectional controls as \u{NNNN}; a backslash as \\ and a double quote as \", so that
/// the result can stand between quotes. Other text, letters of any script included, stays as it is.
std::string PrintableText(std::string_view text);

/// PrintableText between double quotes.
std::string QuotedText(std::string_view text);

/// A log message's lines kept as lines of one entry: each line after the first is indented, and every other
/// character that PrintableText escapes is escaped, except the tab.
std::string LogSafeText(std::string_view text);

}  // namespace orvo
