/*
 * Reads the raw text of a YAML file alongside the full reader's tree, so that what the tree says
 * can be compared with what was written. CheckLines has to come first: the scanners after it treat
 * the space as the only blank and '\r' as part of a line break, which holds only once tabs and
 * lone carriage returns are refused. The caller then passes node positions to SkipProperties,
 * Quoted, Block, Plain or Flow, which return the offset where the node's text ends.
 * CheckNothingAfter takes the furthest of these offsets and refuses leftover text. Positions are
 * byte offsets, turned into lines and columns through the table of line starts built by the
 * constructor.
 */
#include "engine/content/yaml_full_text.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/content/content_place.h"
#include "engine/content/yaml_scalar_text.h"

namespace orvo::content_detail {
namespace {

bool FlowIndicator(char c) {
    return c == ',' || c == '[' || c == ']' || c == '{' || c == '}';
}

}  // namespace

// The table holds the offset after each '\n': "a\nb\n" gives 0, 2 and 4, so a text that ends in a
// line break has an empty last line starting at its size.
FullReaderText::FullReaderText(std::string_view text, const std::string& name) : _text(text), _name(name) {
    _lineStarts.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            _lineStarts.push_back(i + 1);
        }
    }
}

int FullReaderText::Line(std::size_t pos) const {
    return static_cast<int>(std::upper_bound(_lineStarts.begin(), _lineStarts.end(), pos) -
                            _lineStarts.begin());
}

// Columns count from 0, unlike lines, so that they compare directly with an `indent` of -1 for the
// top level, which a column of 0 already exceeds.
int FullReaderText::Column(std::size_t pos) const {
    return static_cast<int>(pos - _lineStarts[static_cast<std::size_t>(Line(pos) - 1)]);
}

void FullReaderText::Fail(std::size_t pos, const std::string& what) const {
    // Qualified because this member hides the namespace's function of the same name; unqualified,
    // the call would look only at the member.
    content_detail::Fail(Place{_name, {}, {}, Line(std::min(pos, _text.size()))}, what);
}

// The end of the text counts as a line end too, so scans that run until LineEnd stop there;
// callers that need a real line break also compare `pos` with the size.
bool FullReaderText::LineEnd(std::size_t pos) const {
    const char c = At(pos);
    return pos >= _text.size() || c == '\n' || (c == '\r' && At(pos + 1) == '\n');
}

std::size_t FullReaderText::NextLine(std::size_t pos) const {
    const std::size_t line = static_cast<std::size_t>(Line(pos));
    // Line numbers begin at 1, so the number of this line is also the index of the next one. On
    // the last line the result is the text's size, which is what ends the loops that step by line.
    return line < _lineStarts.size() ? _lineStarts[line] : _text.size();
}

// Moves `pos` whatever the answer: to the line end when true, to the first character that is
// neither space nor comment when false. Callers use that position to carry on or to report.
bool FullReaderText::RestIsBlank(std::size_t& pos) const {
    const std::size_t start = pos;
    while (At(pos) == ' ') {
        ++pos;
    }
    // A '#' opens a comment only at the start of a line or after a space. The character before
    // `pos` is looked at as well, since the caller may already have stepped over that space.
    if (At(pos) == '#' && (pos > start || pos == 0 || At(pos - 1) == ' ' || At(pos - 1) == '\n')) {
        while (!LineEnd(pos)) {
            ++pos;
        }
    }
    return LineEnd(pos);
}

void FullReaderText::CheckLines() const {
    bool content = false;
    for (std::size_t line = 0; line < _lineStarts.size(); ++line) {
        const std::size_t start = _lineStarts[line];
        std::size_t end = line + 1 < _lineStarts.size() ? _lineStarts[line + 1] - 1 : _text.size();
        // Only a '\r' directly before a '\n' is dropped. One at the very end of the text stays in
        // the line and is refused below.
        if (end > start && end < _text.size() && _text[end - 1] == '\r') {
            --end;
        }
        const std::string_view text = _text.substr(start, end - start);
        if (const std::size_t tab = text.find('\t'); tab != std::string_view::npos) {
            Fail(start, "a tab character: content files indent and separate with spaces");
        }
        if (text.find('\r') != std::string_view::npos) {
            Fail(start, "a carriage return without a line break");
        }
        for (const char c : text) {
            // The cast matters where char is signed: bytes of UTF-8 letters from 0x80 up would be
            // negative there and pass for control characters.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                Fail(start,
                     fmt::format("a control character (byte 0x{:02x})", static_cast<unsigned char>(c)));
            }
        }
        if (!text.empty() && text.front() == '%') {
            Fail(start, "a directive: content files hold none");
        }
        // "---" counts as a marker alone or before a space, while "---a" is ordinary text.
        const bool marker = text.size() >= 3 && (text.size() == 3 || text[3] == ' ');
        if (marker && text.substr(0, 3) == "...") {
            Fail(start, "a document end marker: a content file is one document");
        }
        if (marker && text.substr(0, 3) == "---") {
            if (content) {
                Fail(start, "a second YAML document: a content file holds one");
            }
            std::size_t after = start + 3;
            if (!RestIsBlank(after)) {
                Fail(start, "text after the document start marker on its line");
            }
            // The marker itself counts as content, so a second "---" is refused even when nothing
            // stands between the two. Comments and blank lines before the first do not count.
            content = true;
            continue;
        }
        const std::size_t first = text.find_first_not_of(' ');
        content = content || (first != std::string_view::npos && text[first] != '#');
    }
}

// Goes from a node's mark to the node's own first character. For "&a # note" with "  x" on the
// next line, it passes the name, the comment, the line break and the indentation, and returns the
// offset of x.
std::size_t FullReaderText::SkipProperties(std::size_t pos) const {
    while (At(pos) == '&' || At(pos) == '!') {
        if (At(pos) == '!') {
            Fail(pos, "a YAML tag: content files use none");
        }
        while (pos < _text.size() && At(pos) != ' ' && !LineEnd(pos) && !FlowIndicator(At(pos))) {
            ++pos;
        }
        for (;;) {  // separation: spaces, and line breaks with comments or blank lines between
            if (!RestIsBlank(pos)) {
                break;
            }
            if (pos >= _text.size()) {
                return pos;
            }
            pos = NextLine(pos);
        }
    }
    return pos;
}

bool FullReaderText::StartsLine(std::size_t pos) const {
    while (pos > 0 && _text[pos - 1] == ' ') {
        --pos;
    }
    return pos == 0 || _text[pos - 1] == '\n';
}

bool FullReaderText::AfterExplicitKeyIndicator(std::size_t pos) const {
    while (pos > 0 && _text[pos - 1] == ' ') {
        --pos;
    }
    return pos > 0 && _text[pos - 1] == '?';
}

// Finds the first dash at or after `pos`, passing blank and comment lines. The -1 for no dash lets
// the caller's max() fall back to the surrounding indent.
int FullReaderText::DashColumn(std::size_t pos) const {
    for (;;) {
        if (!RestIsBlank(pos)) {
            return At(pos) == '-' ? Column(pos) : -1;
        }
        if (pos >= _text.size()) {
            return -1;
        }
        pos = NextLine(pos);
    }
}

// Expects `pos` on the opening quote and returns the decoded value with the offset just past the
// closing one. An `indent` of -1 accepts continuation lines at any column.
FullReaderText::Scalar FullReaderText::Quoted(std::size_t pos, int indent) const {
    const char quote = At(pos);
    std::size_t i = pos + 1;
    std::string out;
    std::size_t kept = 0;  // the length of `out` that trailing spaces of a line are not trimmed from
    for (;;) {
        if (i >= _text.size()) {
            Fail(pos, "a quoted text is not closed");
        }
        const char c = _text[i];
        if (c == quote) {
            if (quote == '\'' && At(i + 1) == '\'') {
                out += '\'';
                kept = out.size();
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        bool escapedBreak = false;
        if (quote == '"' && c == '\\') {
            // LineEnd is also true at the end of the text, so the second test sends a final
            // backslash to ReadEscape instead of treating it as an escaped line break.
            if (!LineEnd(i + 1) || i + 1 >= _text.size()) {
                ++i;
                if (!ReadEscape(_text, i, out)) {
                    Fail(i, "an unknown escape in a double-quoted text");
                }
                // What an escape produced is kept even if it is a space, so the trimming at a line
                // break takes only spaces written plainly after it.
                kept = out.size();
                continue;
            }
            escapedBreak = true;  // the line break is not folded: the lines join without a space
            ++i;
        }
        if (!LineEnd(i)) {
            out += c;
            if (c != ' ') {
                kept = out.size();
            }
            ++i;
            continue;
        }
        if (!escapedBreak) {
            out.resize(std::max(kept, out.find_last_not_of(' ') == std::string::npos
                                          ? std::size_t{0}
                                          : out.find_last_not_of(' ') + 1));
        }
        // Folding: one line break becomes a space, each blank line after it a line break.
        int blank = 0;
        std::size_t next = NextLine(i);
        for (;;) {
            std::size_t text = next;
            while (At(text) == ' ') {
                ++text;
            }
            if (text >= _text.size()) {
                Fail(pos, "a quoted text is not closed");
            }
            if (LineEnd(text)) {
                ++blank;
                next = NextLine(text);
                continue;
            }
            if (Column(text) <= indent) {
                Fail(text, "a line of a quoted text must be indented more than its key or dash");
            }
            i = text;
            break;
        }
        // No blank line gives a space, two blank lines give two breaks, and an escaped break with
        // no blank line adds nothing.
        out += blank == 0 && !escapedBreak ? std::string(" ")
                                           : std::string(static_cast<std::size_t>(blank), '\n');
        kept = out.size();
    }
    const char after = At(i);
    if (!(i >= _text.size() || after == ' ' || LineEnd(i) || after == ':' || FlowIndicator(after))) {
        Fail(i, "text right after the closing quote of a quoted text");
    }
    return {std::move(out), i};
}

// Works in two passes: the first cuts the lines to the content's indentation and finds where the
// block ends, the second joins them by style and chomping. `indent` is the parent's column, which
// the text must exceed.
FullReaderText::Scalar FullReaderText::Block(std::size_t pos, int indent) const {
    const bool folded = At(pos) == '>';
    std::size_t i = pos + 1;
    char chomp = ' ';
    int explicitIndent = 0;
    // Two rounds accept the chomping sign and the indentation digit in either order, each at most
    // once: "|2-" and "|-2" mean the same.
    for (int k = 0; k < 2; ++k) {
        const char c = At(i);
        if ((c == '+' || c == '-') && chomp == ' ') {
            chomp = c;
            ++i;
        } else if (c >= '1' && c <= '9' && explicitIndent == 0) {
            explicitIndent = c - '0';
            ++i;
        }
    }
    if (At(i) == '#') {
        Fail(i, "a comment right after a block text's indicator needs a space before it");
    }
    if (!RestIsBlank(i)) {
        Fail(i, "text after a block text's indicator on its line");
    }
    struct Line {
        std::string_view text;  // past the content's indentation; empty for a blank line
        bool blank;
    };
    std::vector<Line> lines;
    // A digit counts from the parent's column: "|2" under indent 2 puts the content at column 4.
    // Otherwise -1 means not known yet, and the first line with text decides.
    int contentIndent = explicitIndent > 0 ? std::max(indent, -1) + explicitIndent : -1;
    if (explicitIndent > 0 && indent < 0) {
        contentIndent = explicitIndent - 1;
    }
    int widestBlank = 0;
    std::size_t end = i;  // after the last line of text
    std::size_t line = i >= _text.size() ? _text.size() : NextLine(i);
    while (line < _text.size()) {
        std::size_t lineEnd = line;
        while (!LineEnd(lineEnd)) {
            ++lineEnd;
        }
        std::size_t first = line;
        while (first < lineEnd && _text[first] == ' ') {
            ++first;
        }
        const int spaces = static_cast<int>(first - line);
        const bool blank = first == lineEnd;
        if (contentIndent < 0) {
            if (blank) {
                widestBlank = std::max(widestBlank, spaces);
                lines.push_back({{}, true});
                line = NextLine(line);
                continue;
            }
            // The first text is not inside the block, so the block is empty; blank lines gathered
            // so far still count for '+'.
            if (spaces <= indent) {
                break;
            }
            contentIndent = spaces;
            if (widestBlank > contentIndent) {
                Fail(line, "a blank line of a block text has more spaces than its first line of text");
            }
        }
        // A line of spaces wider than the content's indentation is text, not blank: with content
        // at column 2, a line of four spaces keeps two of them.
        if (blank && spaces <= contentIndent) {
            lines.push_back({{}, true});
        } else if (spaces < contentIndent) {
            break;
        } else {
            // A line stored here has at least one character left after the cut, which the front()
            // calls in the second pass rely on.
            lines.push_back({_text.substr(line + static_cast<std::size_t>(contentIndent),
                                          lineEnd - line - static_cast<std::size_t>(contentIndent)),
                             false});
            end = lineEnd;
        }
        line = NextLine(line);
    }
    // `last` becomes the index of the last line with text, or stays at the size when there is
    // none. For a, blank, b, blank, blank it is 2, leaving 2 trailing lines.
    std::size_t last = lines.size();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (!lines[k].blank) {
            last = k;
        }
    }
    std::string out;
    std::size_t trailing = lines.size();
    if (last < lines.size()) {
        trailing = lines.size() - last - 1;
        const Line* previous = nullptr;
        int blanks = 0;
        for (std::size_t k = 0; k <= last; ++k) {
            const Line& at = lines[k];
            if (at.blank) {
                ++blanks;
                continue;
            }
            if (previous == nullptr) {
                out.append(static_cast<std::size_t>(blanks), '\n');
            } else if (!folded || previous->text.front() == ' ' || at.text.front() == ' ') {
                // Literal style, and folded lines next to one that begins with a space, keep their
                // breaks: the one ending the previous line plus one for each blank line.
                out.append(static_cast<std::size_t>(blanks) + 1, '\n');
            } else {
                // Between two ordinary folded lines the first break is dropped when blank lines
                // follow: one blank line gives one break, none gives a space.
                out += blanks == 0 ? std::string(" ") : std::string(static_cast<std::size_t>(blanks), '\n');
            }
            out += at.text;
            previous = &at;
            blanks = 0;
        }
        // Without a sign the text ends in one break, with '-' in none. '+' adds the trailing blank
        // lines to that one, and is the only form that gives a block without text any content.
        if (chomp != '-') {
            out += '\n';
        }
    }
    if (chomp == '+') {
        out.append(trailing, '\n');
    }
    return {std::move(out), end};
}

// Rebuilds the scalar from the text by indentation, so the caller can refuse a node whose value in
// the tree differs. Only a part that ran to its line's end may continue on the next line; a key's
// colon or a comment ends the scalar.
FullReaderText::Scalar FullReaderText::Plain(std::size_t pos, int indent) const {
    enum class Stop { LineEnd, Key, Comment };
    // One line's part of the scalar: to ": ", " #" or the line's end, trailing spaces dropped.
    const auto segment = [this](std::size_t from, Stop& stop) {
        std::size_t end = from;
        std::size_t at = from;
        stop = Stop::LineEnd;
        while (!LineEnd(at)) {
            const char c = _text[at];
            // A colon ends the text only before a space or line end, so "a:b" is read whole and
            // "a: b" stops after a.
            if (c == ':' && (At(at + 1) == ' ' || LineEnd(at + 1))) {
                stop = Stop::Key;
                break;
            }
            if (c == '#' && at > from && _text[at - 1] == ' ') {
                stop = Stop::Comment;
                break;
            }
            ++at;
            if (c != ' ') {
                end = at;
            }
        }
        return end;
    };
    Stop stop = Stop::LineEnd;
    std::size_t end = segment(pos, stop);
    std::string out(_text.substr(pos, end - pos));
    while (stop == Stop::LineEnd && end < _text.size()) {
        int blank = 0;
        std::size_t line = NextLine(end);
        std::size_t first = line;
        for (;;) {
            first = line;
            while (At(first) == ' ') {
                ++first;
            }
            if (first >= _text.size() || !LineEnd(first)) {
                break;
            }
            ++blank;
            line = NextLine(first);
        }
        if (first >= _text.size() || At(first) == '#' || Column(first) <= indent) {
            break;
        }
        const std::size_t segmentEnd = segment(first, stop);
        if (stop == Stop::Key) {
            break;  // a key on its own line: the scalar ended before it
        }
        out += blank == 0 ? std::string(" ") : std::string(static_cast<std::size_t>(blank), '\n');
        out += _text.substr(first, segmentEnd - first);
        // Moved only once a line is accepted, so blank lines, or a following line that turns out
        // to be a key, stay outside the scalar.
        end = segmentEnd;
    }
    return {std::move(out), end};
}

// Moves `pos` to the next token of a flow collection, or to the end of the text, over spaces,
// comments and line breaks. A closing bracket may stand at any column; other tokens that begin a
// line must be past `indent`.
void FullReaderText::FlowSpace(std::size_t& pos, int indent) const {
    for (;;) {
        const char c = At(pos);
        if (c == ' ') {
            ++pos;
        } else if (c == '#') {
            if (pos > 0 && At(pos - 1) != ' ' && At(pos - 1) != '\n') {
                Fail(pos, "a comment needs a space before it");
            }
            while (!LineEnd(pos)) {
                ++pos;
            }
        } else if (pos < _text.size() && LineEnd(pos)) {
            pos = NextLine(pos);
            std::size_t first = pos;
            while (At(first) == ' ') {
                ++first;
            }
            const char next = At(first);
            if (first < _text.size() && !LineEnd(first) && next != '#' && next != ']' && next != '}' &&
                Column(first) <= indent) {
                Fail(first, "a line of a flow list or map must be indented more than its key or dash");
            }
            pos = first;
        } else {
            return;
        }
    }
}

// Needs `pos` inside an open bracket and not on a '#', since the comment test reads the character
// before. A colon stays in the text unless a space, line end or flow indicator follows it.
std::size_t FullReaderText::FlowPlainEnd(std::size_t pos) const {
    std::size_t end = pos;
    std::size_t at = pos;
    while (!LineEnd(at)) {
        const char c = _text[at];
        if (FlowIndicator(c) ||
            (c == ':' && (At(at + 1) == ' ' || LineEnd(at + 1) || FlowIndicator(At(at + 1))))) {
            break;
        }
        if (c == '#' && _text[at - 1] == ' ') {
            break;
        }
        ++at;
        if (c != ' ') {
            end = at;
        }
    }
    return end;
}

// Checks the punctuation of a whole flow collection without building values, and returns the
// offset past its last bracket. In "[a, b]" the bracket sets expectEntry, a clears it, the comma
// sets it, b clears it, and the closing bracket empties the stack.
std::size_t FullReaderText::Flow(std::size_t pos, int indent) const {
    struct Open {
        char close;
        bool expectEntry;  // after the opening bracket, a comma or a colon
        bool afterColon;
    };
    std::vector<Open> open;
    std::size_t i = pos;
    bool lastPlainLine = false;  // the last entry was a plain scalar that ended at a line's end
    for (;;) {
        const std::size_t before = i;
        FlowSpace(i, indent);
        const bool crossedLine = Line(i) != Line(before);
        if (i >= _text.size()) {
            Fail(pos, "a flow list or map is not closed");
        }
        const char c = _text[i];
        Open* top = open.empty() ? nullptr : &open.back();
        if (c == '[' || c == '{') {
            if (top != nullptr && !top->expectEntry) {
                Fail(i, "a comma is missing before this entry");
            }
            // The nested collection is itself the outer one's entry. This must be recorded before
            // the push, which may move the stack's elements and leave `top` dangling.
            if (top != nullptr) {
                top->expectEntry = false;
                top->afterColon = false;
            }
            open.push_back({c == '[' ? ']' : '}', true, false});
            ++i;
            lastPlainLine = false;
            continue;
        }
        if (c == ']' || c == '}') {
            if (top == nullptr || top->close != c) {
                Fail(i, std::string("a '") + c + "' that closes nothing open");
            }
            open.pop_back();
            ++i;
            if (open.empty()) {
                const char after = At(i);
                if (!(i >= _text.size() || after == ' ' || LineEnd(i) || after == ':' ||
                      FlowIndicator(after))) {
                    Fail(i, "text right after the end of a flow list or map");
                }
                return i;
            }
            // Back in the outer collection, an entry has just ended, so a comma, a colon or a
            // closing bracket must follow.
            open.back().expectEntry = false;
            open.back().afterColon = false;
            lastPlainLine = false;
            continue;
        }
        if (top == nullptr) {
            Fail(i, "a flow list or map expected");
        }
        if (c == ',') {
            // Refuses "[, a]" and "[a,, b]" but accepts "{a:, b: 1}", where the value after the
            // colon is empty. A comma before the closing bracket passes, because closing does not
            // look at expectEntry.
            if (top->expectEntry && !top->afterColon) {
                Fail(i, "a comma without an entry before it");
            }
            top->expectEntry = true;
            top->afterColon = false;
            ++i;
            lastPlainLine = false;
            continue;
        }
        // Directly after an entry a colon separates even without a space, as in {"a":1}. Where an
        // entry is expected, ":x" instead begins a plain text.
        if (c == ':' &&
            (At(i + 1) == ' ' || LineEnd(i + 1) || FlowIndicator(At(i + 1)) || !top->expectEntry)) {
            top->expectEntry = true;
            top->afterColon = true;
            ++i;
            lastPlainLine = false;
            continue;
        }
        if (c == '?' && (At(i + 1) == ' ' || LineEnd(i + 1))) {
            ++i;
            continue;
        }
        if (c == '&' || c == '!') {
            // expectEntry is left as it is, because the node after the anchor is still the entry
            // to come.
            i = SkipProperties(i);
            continue;
        }
        // In "[a" followed by " b]" on the next line, b belongs to the same scalar as a, so no
        // comma is asked for between them.
        const bool continues = lastPlainLine && crossedLine;  // a plain scalar running on over lines
        if (!top->expectEntry && !continues) {
            Fail(i, "a comma is missing before this entry");
        }
        top->expectEntry = false;
        top->afterColon = false;
        lastPlainLine = false;
        if (c == '"' || c == '\'') {
            i = Quoted(i, indent).end;
            continue;
        }
        if (c == '*') {
            while (i < _text.size() && At(i) != ' ' && !LineEnd(i) && !FlowIndicator(At(i))) {
                ++i;
            }
            continue;
        }
        const char next = At(i + 1);
        // Lets "-1" begin a plain text, while a '-' followed by a space, a line end or a flow
        // indicator is refused.
        const bool safeNext = i + 1 < _text.size() && next != ' ' && !LineEnd(i + 1) && !FlowIndicator(next);
        if (c == '|' || c == '>' || c == '%' || c == '@' || c == '`' ||
            ((c == '-' || c == '?' || c == ':') && !safeNext)) {
            Fail(i, std::string("a text in a flow list or map cannot begin with '") + c + "'");
        }
        i = FlowPlainEnd(i);
        std::size_t probe = i;
        while (At(probe) == ' ') {
            ++probe;
        }
        // A comment after the text leaves this false, so text on the next line then needs a comma
        // before it.
        lastPlainLine = LineEnd(probe);
    }
}

// Accepts only blank lines and comments from `end` on. The loop ends because NextLine gives the
// text's size on the last line.
void FullReaderText::CheckNothingAfter(std::size_t end) const {
    std::size_t pos = end;
    for (;;) {
        if (!RestIsBlank(pos)) {
            Fail(pos, "text after the end of the document's root node");
        }
        if (pos >= _text.size()) {
            return;
        }
        pos = NextLine(pos);
    }
}

}  // namespace orvo::content_detail
