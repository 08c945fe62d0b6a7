/*
 * Checks how colour tags in a string become runs of text with one colour each, and how stripping
 * and escaping relate to that. Tags that are well formed vanish into the colouring, while
 * malformed, unknown or unmatched ones stay visible as text.
 */
#include <gtest/gtest.h>

#include "engine/text/rich_text.h"

namespace orvo {
namespace {

constexpr Color kWhite = Color::White();
const Color kRed = Color::Hex(0xFF0000);
const Color kGold = Color::Hex(0xFFD23F);

TEST(RichText, SplitsIntoColouredRuns) {
    // Nested colours return to the outer one when closed, an unclosed tag lasts to the end, and an
    // empty span yields no run. Eight digits add alpha: 80 in hex is 128, hence 128 / 255.
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    } cases[] = {
        {"plain", {{"plain", kWhite}}},
        {"a <color=#FF0000>red</color> b", {{"a ", kWhite}, {"red", kRed}, {" b", kWhite}}},
        {"<color=#FF0000>r<color=#FFD23F>g</color>r</color>", {{"r", kRed}, {"g", kGold}, {"r", kRed}}},
        {"<color=\"#FFD23F\">quoted</color>", {{"quoted", kGold}}},
        {"<color=#FF000080>half</color>", {{"half", Color(1, 0, 0, 128 / 255.0f)}}},
        {"<color=#FF0000>unclosed", {{"unclosed", kRed}}},
        {"stray</color> close", {{"stray</color> close", kWhite}}},
        {"<color=red>named</color>", {{"<color=red>named</color>", kWhite}}},
        {"<b>bold</b> 1 < 2", {{"<b>bold</b> 1 < 2", kWhite}}},
        {"<color=#FF0000></color>", {}},
        {"<color=#FF0000", {{"<color=#FF0000", kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseRichText(c.text, kWhite), c.runs);
    }
}

TEST(RichText, StripsTags) {
    EXPECT_EQ(StripRichText("Score <color=#FFD23F>3</color> - 1"), "Score 3 - 1");
}

TEST(RichText, EscapedTextShowsAsWrittenAndSpacingTagsAreAccepted) {
    // The second name contains a closing noparse tag, which must not end the escaping early.
    for (std::string name : {"<color=#FF0000>Red</color>", "a</noparse><color=#FF0000>b", "<<>>", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(StripRichText(EscapeRichText(name)), name);
        EXPECT_EQ(ParseRichText("<color=#00FF00>" + EscapeRichText(name) + "</color>", Color::White()).size(),
                  name.empty() ? 0u : 1u);
    }
    EXPECT_EQ(StripRichText("<mspace=0.65em>95"), "95");
}

}  // namespace
}  // namespace orvo
