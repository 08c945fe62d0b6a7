/*
 * Runs a table of strings through PrintableText and LogSafeText and compares the escaped results.
 * LogSafeText keeps tabs, quotes and backslashes and indents the text after a newline, where
 * PrintableText escapes them.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/printable_text.h"

namespace orvo::test {
namespace {

TEST(PrintableText, EscapesWhatCouldEndALineOrMoveTheCursorAndKeepsLetters) {
    struct Case {
        std::string text;
        std::string printable;
        std::string logSafe;
    };
    // Malformed UTF-8 is escaped byte by byte, well-formed but invisible characters by code point.
    // The NUL row passes a length because a plain literal would end at the NUL.
    const Case cases[] = {
        {"Zoë 李", "Zoë 李", "Zoë 李"},
        {"a\nscore 9 - 0", "a\\nscore 9 - 0", "a\n    score 9 - 0"},
        {"cr\rtab\t", "cr\\rtab\\t", "cr\\rtab\t"},
        {"\x1b[2J\x7f", "\\x1B[2J\\x7F", "\\x1B[2J\\x7F"},
        {"say \"hi\" \\", "say \\\"hi\\\" \\\\", "say \"hi\" \\"},
        {"bad \xC3 \xC0\xAF \xED\xA0\x80", "bad \\xC3 \\xC0\\xAF \\xED\\xA0\\x80",
         "bad \\xC3 \\xC0\\xAF \\xED\\xA0\\x80"},
        {"\xE2\x80\xAE"
         "evil\xE2\x80\xA8"
         "x\xC2\x85",
         "\\u{202E}evil\\u{2028}x\\u{0085}", "\\u{202E}evil\\u{2028}x\\u{0085}"},
        {std::string("nul\0end", 7), "nul\\x00end", "nul\\x00end"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintableText(c.text), c.printable) << c.printable;
        EXPECT_EQ(LogSafeText(c.text), c.logSafe) << c.printable;
    }
    EXPECT_EQ(QuotedText("a\"b"), "\"a\\\"b\"");
}

}  // namespace
}  // namespace orvo::test
