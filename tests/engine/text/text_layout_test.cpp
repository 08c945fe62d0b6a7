/*
 * Checks text from font lookup through layout and mesh to drawn pixels. A style made of a font and
 * a size goes into LayoutText, and the quads, line count and size that come back are compared with
 * what the string must give. BuildTextMesh turns such quads into vertices, and TextBlock hands out
 * a mesh and a draw item for the text it was given. The last two tests draw a block on a graphics
 * device and count pixels, which shows wrong colours and flipped glyphs that layout numbers alone
 * can't.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <fstream>

#include "engine/render/gl_context.h"
#include "engine/text/text_layout.h"

namespace orvo {
namespace {

// Font::Find throws for an unknown face, so a missing font fails the test that asks for it before
// any layout runs.
TextStyle Style(const char* font, float size = 32) {
    TextStyle style;
    style.font = Font::Find(font);
    style.fontSize = size;
    return style;
}

TEST(Font, FindsTheGameFacesAndNamesMissingOnes) {
    EXPECT_EQ(Font::Find(Fonts::Heading)->FamilyName(), "Bebas Neue");
    EXPECT_EQ(Font::Find(Fonts::Body)->FamilyName(), "Lato");
    // Compares the returned handles, not the names: loading the face twice would give two fonts
    // with equal names and fail here.
    EXPECT_EQ(Font::Find(Fonts::Body), Font::Find(Fonts::Body)) << "loaded once";
    try {
        Font::Find("NoSuchFace");
        // Reached only when Find returns without throwing; an exception of another type slips past
        // the catch and fails the test too.
        FAIL();
    } catch (const FontError& error) {
        EXPECT_NE(std::string(error.what()).find("No font \"NoSuchFace\" in "), std::string::npos)
            << error.what();
    }
    EXPECT_THROW(Font::Load("/nonexistent.ttf"), FontError);
}

TEST(Font, RefusesAFileThatIsNoFont) {
    // The process id keeps test processes that run at the same time from writing and removing each
    // other's file.
    auto path = std::filesystem::temp_directory_path() / fmt::format("orvo-font-{}.ttf", ::getpid());
    {
        // The stream is a temporary, gone at the end of the statement; that flushes and closes the
        // file before Load opens it.
        std::ofstream(path) << "not a font";
    }
    try {
        Font::Load(path);
        FAIL();
    } catch (const FontError& error) {
        EXPECT_EQ(std::string(error.what()),
                  fmt::format("\"{}\" is not a font FreeType can read", path.string()));
    }
    std::filesystem::remove(path);
}

TEST(TextLayout, OneQuadPerVisibleGlyphWithTheRunColours) {
    TextStyle style = Style(Fonts::Body);
    TextLayout layout = LayoutText("Go <color=#FFD23F>Goal</color>", style);
    // "Go" gives 2 quads and "Goal" 4, the tag's own letters none. Since the space is skipped too,
    // quad 2 is the G of "Goal". The assert stops the test before the indexing below could run
    // past the end.
    ASSERT_EQ(layout.quads.size(), 6u) << "the space has no quad";
    EXPECT_EQ(layout.quads[0].color, Color::White());
    EXPECT_EQ(layout.quads[2].color, Color::Hex(0xFFD23F));
    EXPECT_EQ(layout.lineCount, 1);
    EXPECT_GT(layout.size.x, 50);
    EXPECT_LT(layout.size.x, 120);
    for (const GlyphQuad& quad : layout.quads) {
        EXPECT_LT(quad.max.y, 1) << "the box starts at y = 0 and runs down";
        EXPECT_GT(quad.min.y, -layout.size.y);
        // Strict on both axes: a visible glyph needs some area in the atlas, so equal or swapped
        // edges fail.
        EXPECT_LT(quad.uvMin.x, quad.uvMax.x);
        EXPECT_LT(quad.uvMin.y, quad.uvMax.y);
    }
}

TEST(TextLayout, TheMeshTakesAQuadsCornerColoursInPlaceOfItsColour) {
    TextLayout layout;
    GlyphQuad plain;
    plain.color = Color(1, 0, 0);
    GlyphQuad graded = plain;
    // The four corners differ from one another and from red, so a swapped corner or a leak of the
    // quad's own colour shows in the comparison.
    graded.cornerColors = std::array<Color, 4>{Color(0, 0, 1), Color(0, 1, 0), Color(1, 1, 0), Color(0, 1, 1)};
    layout.quads = {plain, graded};
    Mesh mesh{"Text"};
    BuildTextMesh(layout, mesh);
    const std::vector<Color> expected = {plain.color, plain.color, plain.color, plain.color, Color(0, 0, 1),
                                         Color(0, 1, 0), Color(1, 1, 0), Color(0, 1, 1)};
    EXPECT_EQ(mesh.Colors(), expected);  // bottom left, top left, top right, bottom right
}

TEST(TextLayout, WrapsAtSpacesAndBreaksAtNewlines) {
    TextStyle style = Style(Fonts::Body, 20);
    TextLayout one = LayoutText("one two three four", style);
    EXPECT_EQ(one.lineCount, 1);
    // Taken from the measured line, so the test holds whatever the font's metrics are: at 60 % of
    // the width the four words can't fit on one line but do fit on two.
    style.maxWidth = one.size.x * 0.6f;
    TextLayout wrapped = LayoutText("one two three four", style);
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.size.x, style.maxWidth);
    EXPECT_GT(wrapped.size.y, one.size.y);
    style.maxWidth = 1;
    EXPECT_EQ(LayoutText("one two", style).lineCount, 2) << "a word wider than the box still takes a line";
    style.maxWidth = 0;
    // The lines are a, b, an empty one and c: two newlines in a row still count the line between
    // them.
    EXPECT_EQ(LayoutText("a\nb\n\nc", style).lineCount, 4);
}

TEST(TextLayout, AlignmentMovesLinesAroundTheOrigin) {
    TextStyle style = Style(Fonts::Heading);
    auto leftmost = [](const TextLayout& layout) {
        float x = 1e9f;
        for (const GlyphQuad& q : layout.quads)
            x = std::min(x, q.min.x);
        return x;
    };
    TextLayout left = LayoutText("KICK OFF", style);
    style.alignment = TextAlignment::Center;
    TextLayout center = LayoutText("KICK OFF", style);
    style.alignment = TextAlignment::Right;
    TextLayout right = LayoutText("KICK OFF", style);
    EXPECT_NEAR(leftmost(center) - leftmost(left), -left.size.x / 2, 0.5f);
    EXPECT_NEAR(leftmost(right) - leftmost(left), -left.size.x, 0.5f);
}

TEST(TextLayout, SizeScalesWithTheFontSize) {
    TextLayout small = LayoutText("Orvo", Style(Fonts::Body, 16));
    TextLayout large = LayoutText("Orvo", Style(Fonts::Body, 48));
    // 48 / 16 = 3; the tolerance accepts ratios from 2.7 to 3.3.
    EXPECT_NEAR(large.size.x / small.size.x, 3, 0.3);
    // A default style has had no font set, which must throw and not pass for an empty text.
    EXPECT_THROW(LayoutText("x", TextStyle{}), FontError);
}

TEST(TextBlock, RebuildsOnlyAfterAChange) {
    TextBlock block;
    block.SetStyle(Style(Fonts::Body));
    block.SetText("Hi");
    // Read after GetMesh, so it is the version of the mesh built for "Hi": two glyphs of two
    // triangles each. Setting the same text again must leave it alone.
    auto version = block.GetMesh()->Version();
    EXPECT_EQ(block.GetMesh()->TriangleCount(), 4u);
    block.SetText("Hi");
    EXPECT_EQ(block.GetMesh()->Version(), version);
    block.SetText("Hey");
    EXPECT_GT(block.GetMesh()->Version(), version);
    DrawItem item = block.MakeDrawItem(glm::mat4(1));
    EXPECT_EQ(item.material->GetShader()->Name(), "Orvo/Text");
    // The quads' texture coordinates refer to the layout's atlas, so the material must sample that
    // very texture.
    EXPECT_EQ(item.material->GetTexture("_MainTex"), block.Layout().atlas->Texture());
}

using TextDrawTest = testing::GraphicsTest;

TEST_F(TextDrawTest, DrawsGlyphCoverageInTheRunColours) {
    auto target = std::make_shared<RenderTexture>(128, 48);
    TextBlock block;
    block.SetStyle(Style(Fonts::Heading, 40));
    block.SetText("<color=#FF0000>RED</color> <color=#00FF00>GO</color>");
    CameraView camera;
    camera.projection = Projection::Orthographic;
    // Half the target's height of 48, so one unit is one pixel. With the camera at (64, -24) the
    // view spans x from 0 to 128 and y from -48 to 0.
    camera.orthographicSize = 24;
    camera.background = Color::Black();
    camera.cameraToWorld = glm::translate(glm::mat4(1), {64, -24, -10});  // pixel units, box at the top left
    camera.target = target;
    DrawItem item = block.MakeDrawItem(glm::mat4(1));
    device->Render(camera, {&item, 1}, RenderSettings{}, nullptr);
    Image image = device->ReadPixels(target.get());
    int red = 0, green = 0, other = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            Color c = image.GetPixel(x, y);
            // Glyph edges are only partly covered: a pixel of red 0.5 lands in none of the three
            // counts. Neither run has any blue, so text left white would count as other.
            if (c.r > 0.9f && c.g < 0.1f)
                ++red;
            else if (c.g > 0.9f && c.r < 0.1f)
                ++green;
            else if (c.b > 0.05f)
                ++other;
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(green, 60);
    EXPECT_EQ(other, 0);
}

// A "T" drawn upright has its bar at the top: more coverage in its upper rows than in its lower ones.
TEST_F(TextDrawTest, GlyphsAreUpright) {
    auto target = std::make_shared<RenderTexture>(64, 64);
    TextBlock block;
    block.SetStyle(Style(Fonts::Heading, 60));
    block.SetText("T");
    CameraView camera;
    camera.projection = Projection::Orthographic;
    camera.orthographicSize = 32;
    camera.background = Color::Black();
    camera.cameraToWorld = glm::translate(glm::mat4(1), {32, -32, -10});
    camera.target = target;
    // The same pixel mapping for a 64 by 64 target, with the glyph moved 20 pixels in from the
    // left edge.
    DrawItem item = block.MakeDrawItem(glm::translate(glm::mat4(1), {20, 0, 0}));
    device->Render(camera, {&item, 1}, RenderSettings{}, nullptr);
    Image image = device->ReadPixels(target.get());
    auto rowCoverage = [&](int y) {
        int lit = 0;
        for (int x = 0; x < 64; ++x)
            lit += image.GetPixel(x, y).r > 0.5f;
        return lit;
    };
    // First and last row with any lit pixel, counted from the top of the image; -1 means none was
    // found.
    int top = -1, bottom = -1;
    for (int y = 0; y < 64; ++y) {
        if (rowCoverage(y) > 0) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    // Must stop the test here: with both rows still at -1, the reads below would ask for rows
    // outside the image.
    ASSERT_GE(top, 0) << "nothing drawn";
    // Two rows in from either end avoids the soft edges. The bar must be over twice as wide as the
    // stem, so a flipped T fails.
    EXPECT_GT(rowCoverage(top + 2), 2 * rowCoverage(bottom - 2));
}

}  // namespace
}  // namespace orvo
