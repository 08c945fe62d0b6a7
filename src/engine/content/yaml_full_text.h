// The text under what the full YAML reader read. That reader lets some malformed text through (a quoted
// scalar not closed at the end of the file, lines of a scalar or flow collection not indented under their
// key, a comment without a space before it, commas without entries) and reads some scalars wrongly (block
// scalars ending at the end of the file, quoted scalars over several lines). The loader reads those scalars
// here and keeps the full reader's tree only where the text agrees with it. Content files are one document
// written in spaces: tabs, directives and document markers (but a leading "---") are refused on purpose.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvo::content_detail {

class FullReaderText {
public:
    /// `name` names the file in errors; both are kept by reference.
    FullReaderText(std::string_view text, const std::string& name);

    /// Refuses, naming the line, what content files never hold: a tab, a carriage return without a line
    /// break, a directive, a document end marker, a second document, or text after a leading "---".
    void CheckLines() const;

    /// The position of a node's own text, given where the full reader marks the node (at its anchor or tag
    /// when it has one); throws for a tag, which content does not use.
    std::size_t SkipProperties(std::size_t pos) const;
    char At(std::size_t pos) const { return pos < _text.size() ? _text[pos] : '\0'; }
    /// 0-based column and 1-based line of a position.
    int Column(std::size_t pos) const;
    int Line(std::size_t pos) const;
    /// Whether only spaces come before `pos` on its line.
    bool StartsLine(std::size_t pos) const;
    /// Whether a "?" and spaces come right before `pos` on its line.
    bool AfterExplicitKeyIndicator(std::size_t pos) const;
    /// The column of the first "-" at or after `pos`, past spaces, line breaks and comments; -1 when the next
    /// text is something else.
    int DashColumn(std::size_t pos) const;

    struct Scalar {
        std::string value;
        std::size_t end = 0;  // the position after its last character
    };
    /// `indent` is the column of the block collection a node is in (its keys' or dashes' column), -1 for the
    /// document's root node: every further line of a scalar or flow collection is indented more than it.
    /// The quoted scalar whose opening quote is at `pos`, its lines folded.
    Scalar Quoted(std::size_t pos, int indent) const;
    /// The literal or folded block scalar whose indicator is at `pos`.
    Scalar Block(std::size_t pos, int indent) const;
    /// The plain scalar in block context starting at `pos`, over the lines it runs on.
    Scalar Plain(std::size_t pos, int indent) const;
    /// Checks the flow collection whose opening bracket is at `pos` to its closing one; the position after.
    std::size_t Flow(std::size_t pos, int indent) const;
    /// Refuses anything but spaces, line breaks and comments from `end` on.
    void CheckNothingAfter(std::size_t end) const;

    [[noreturn]] void Fail(std::size_t pos, const std::string& what) const;

private:
    bool LineEnd(std::size_t pos) const;          // a line break, "\r\n" or the end
    std::size_t NextLine(std::size_t pos) const;  // the start of the line after the one `pos` is on
    /// Past spaces and comments to the end of the line: false when other text comes first.
    bool RestIsBlank(std::size_t& pos) const;
    /// Spaces, line breaks and comments inside a flow collection; every line with text indented more than
    /// `indent` (a closing bracket excepted).
    void FlowSpace(std::size_t& pos, int indent) const;
    std::size_t FlowPlainEnd(std::size_t pos) const;

    std::string_view _text;
    const std::string& _name;
    std::vector<std::size_t> _lineStarts;
};

}  // namespace orvo::content_detail
