// Texts arrive from content, translations and servers: any bytes must parse, shape and lay out.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"

// Treats the input as rich text, checks its parsed runs against the stripped text, then lays them
// out and builds a mesh. A broken rule aborts, which marks the input as a finding; even an empty
// input must give at least one line. The style is built on the first call and reused by later
// ones.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvo;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<TextRun> runs = ParseRichText(text, Color::White());
    std::string joined;
    for (const TextRun& run : runs) {
        if (run.text.empty()) std::abort();  // runs are never empty
        joined += run.text;
    }
    if (joined != StripRichText(text)) std::abort();
    if (text.find('<') == std::string_view::npos && joined != text) std::abort();

    static TextStyle style = [] {
        TextStyle s;
        s.font = Font::Find(Fonts::Body);
        s.fontSize = 12;
        s.maxWidth = 200;
        return s;
    }();
    TextLayout layout = LayoutText(text, style);
    Mesh mesh;
    BuildTextMesh(layout, mesh);
    if (!mesh.Validate().empty() || layout.lineCount < 1) std::abort();
    return 0;
}
