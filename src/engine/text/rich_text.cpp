/*
 * Turns marked-up text into coloured runs, and escapes or strips such markup. ParseRichText jumps
 * from one '<' to the next, appends the text between in the colour on top of a stack, and lets the
 * tag helpers decide whether a tag starts there. EscapeRichText depends on how the parser treats
 * noparse spans, so the two must change together.
 */
#include "engine/text/rich_text.h"

namespace orvo {

namespace {

/// The colour of an opening tag at the start of `text`, and the tag's length.
std::optional<std::pair<Color, std::size_t>> OpeningTag(std::string_view text) {
    constexpr std::string_view prefix = "<color=";
    if (text.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    // In "<color=#FF0000>" the '>' is at 14, so the value is the 7 characters from 7 on and the
    // tag's length is 15.
    std::size_t end = text.find('>');
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string_view value = text.substr(prefix.size(), end - prefix.size());
    // The size check keeps a lone quote, which is both front and back, from being trimmed to a
    // negative length.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    auto color = Color::ParseHtml(value);
    if (!color)
        return std::nullopt;
    return std::pair{*color, end + 1};
}

constexpr std::string_view kClosingTag = "</color>";
constexpr std::string_view kNoParse = "<noparse>";
constexpr std::string_view kNoParseEnd = "</noparse>";

/// The length of a spacing tag at the start of `text` ("<mspace=...>", "</mspace>"), which this renderer
/// accepts and does not apply; 0 for anything else.
std::size_t SpacingTag(std::string_view text) {
    if (text.substr(0, 8) != "<mspace=" && text.substr(0, 9) != "</mspace>")
        return 0;
    std::size_t end = text.find('>');
    return end == std::string_view::npos ? 0 : end + 1;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor) {
    std::vector<TextRun> runs;
    // The base colour stays at the bottom: a closing tag pops only when something lies above it,
    // so back() is valid throughout.
    std::vector<Color> stack{baseColor};
    auto append = [&](std::string_view piece) {
        if (piece.empty())
            return;
        // Compares colours, not tags, so "a<color=#FF0000></color>b" yields the single run "ab".
        if (!runs.empty() && runs.back().color == stack.back()) {
            runs.back().text += piece;
        } else {
            runs.push_back({std::string(piece), stack.back()});
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t tag = text.find('<', i);
        if (tag == std::string_view::npos) {
            append(text.substr(i));
            break;
        }
        append(text.substr(i, tag - i));
        std::string_view rest = text.substr(tag);
        if (rest.substr(0, kNoParse.size()) == kNoParse) {
            std::size_t end = rest.find(kNoParseEnd);
            // The end tag is searched for from the opening tag on, so end is at least 9 and the
            // subtraction cannot wrap. Without an end tag, npos takes the whole remainder.
            append(rest.substr(kNoParse.size(), end == std::string_view::npos ? end : end - kNoParse.size()));
            if (end == std::string_view::npos)
                break;
            i = tag + end + kNoParseEnd.size();
        } else if (std::size_t spacing = SpacingTag(rest)) {
            i = tag + spacing;
        } else if (auto opening = OpeningTag(rest)) {
            stack.push_back(opening->first);
            i = tag + opening->second;
        } else if (rest.substr(0, kClosingTag.size()) == kClosingTag && stack.size() > 1) {
            stack.pop_back();
            i = tag + kClosingTag.size();
        } else {
            // Only the '<' is consumed, so a real tag straight after it is still recognised, as in
            // "<<color=#FF0000>".
            append("<");
            i = tag + 1;
        }
    }
    return runs;
}

std::string EscapeRichText(std::string_view text) {
    std::string inner;
    for (std::size_t i = 0; i < text.size();) {
        // "a</noparse>b" becomes "<noparse>a</noparse></noparse><noparse>b</noparse>", which
        // parses back to the original text.
        if (text.substr(i, kNoParseEnd.size()) == kNoParseEnd) {
            // Ends the literal span, shows the closing tag as plain text (outside a span it is no tag),
            // and opens a new span.
            inner += kNoParseEnd;
            inner += kNoParseEnd;
            inner += kNoParse;
            i += kNoParseEnd.size();
        } else {
            inner += text[i++];
        }
    }
    return std::string(kNoParse) + inner + std::string(kNoParseEnd);
}

std::string StripRichText(std::string_view text) {
    std::string plain;
    // The base colour is arbitrary, as only the text is kept. Spacing and noparse tags disappear
    // too, while unrecognised tags remain.
    for (const TextRun& run : ParseRichText(text, Color::White()))
        plain += run.text;
    return plain;
}

}  // namespace orvo
