// The rich-text markup that texts carry: <color=#RRGGBB>...</color> (also #RRGGBBAA, and the value in
// quotes), nested; <noparse>...</noparse> shows what it holds as written; the spacing tag <mspace=...> is
// accepted and not applied. Anything else that looks like a tag stays as written.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"

namespace orvo {

struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

/// Runs in order, neighbours of one colour merged, no empty runs. An unclosed tag lasts to the end; a
/// closing tag without an open one is kept as text.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor);

/// `text` shown exactly as written inside rich text: a player's name cannot add or close tags.
std::string EscapeRichText(std::string_view text);

/// The text without its colour tags.
std::string StripRichText(std::string_view text);

}  // namespace orvo
