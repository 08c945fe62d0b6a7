/*
 * Checks how colours are parsed and packed, how materials store properties and pick a render
 * queue, and how shader stages are read from disk with their includes. The colour and material
 * cases work on values in memory, while the shader cases compare source text or the exact wording
 * of a ShaderError. The include case builds its own folder of small files and removes it
 * afterwards. The last case changes the working directory, the ORVO_CONTENT variable and the
 * description cache, all of which belong to the whole process, so it puts them back before it
 * asserts anything.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/material_description.h"
#include "engine/render/shader.h"

namespace orvo {
namespace {

TEST(Color, ParsesHtmlColours) {
    // Six digits give an opaque colour and eight carry alpha last, so "#00ff0080" has alpha 0x80,
    // which is 128 / 255. A missing '#', a wrong digit count, a non-hex digit or empty text gives
    // nullopt instead of a default colour.
    struct Case {
        const char* text;
        std::optional<Color> expected;
    } cases[] = {
        {"#FF0000", Color(1, 0, 0, 1)},
        {"#00ff0080", Color(0, 1, 0, 128 / 255.0f)},
        {"#101B3A", Color::Hex(0x101B3A)},
        {"FF0000", std::nullopt},
        {"#FF00", std::nullopt},
        {"#GG0000", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Color::ParseHtml(c.text), c.expected);
    }
}

TEST(Color, PacksToBytesWithClamping) {
    EXPECT_EQ(Color(1, 0, 0, 1).ToRgba8(), 0xFF0000FFu);
    // Red sits in the lowest byte and alpha in the highest, which the symmetric value above cannot
    // show. Here 2 clamps to 0xFF, -1 clamps to 0x00, 0.5 rounds from 127.5 up to 0x80, and alpha
    // is 0x00.
    EXPECT_EQ(Color(2, -1, 0.5f, 0).ToRgba8(), 0x008000FFu);
}

TEST(Material, HoldsNamedPropertiesOfEachKind) {
    auto material = Material::Create("Orvo/Lit", "Grass");
    EXPECT_EQ(material->GetMainColor(), Color::White()) << "a new material is white";
    material->SetColor("_Color", Color::Hex(0x2ECC71));
    material->SetFloat("_RimPower", 3);
    material->SetVector("_Direction", {1, 0, 0, 0});
    material->SetTexture("_MainTex", Texture2D::White());
    EXPECT_EQ(material->GetColor("_Color"), Color::Hex(0x2ECC71));
    EXPECT_EQ(material->GetFloat("_RimPower"), 3);
    EXPECT_EQ(material->GetVector("_Direction"), glm::vec4(1, 0, 0, 0));
    EXPECT_EQ(material->GetTexture("_MainTex"), Texture2D::White());
    EXPECT_EQ(material->GetFloat("_Color", -1), -1) << "a value of another kind reads as the fallback";
    EXPECT_EQ(material->GetFloat("_Missing", 7), 7);
}

TEST(Material, ACloneIsIndependent) {
    auto shared = Material::Create("Orvo/Unlit");
    // The keyword is on before the clone is taken, so turning it off in the copy would show up in
    // the original if the two shared their keywords. The shader is the one thing compared as
    // common to both.
    shared->EnableKeyword("ORVO_FOG");
    auto copy = shared->Clone();
    copy->SetMainColor(Color::Hex(0xFF4D5A));
    copy->DisableKeyword("ORVO_FOG");
    EXPECT_EQ(shared->GetMainColor(), Color::White());
    EXPECT_TRUE(shared->IsKeywordEnabled("ORVO_FOG"));
    EXPECT_FALSE(copy->IsKeywordEnabled("ORVO_FOG"));
    EXPECT_EQ(copy->GetShader(), shared->GetShader());
}

TEST(Material, QueueFollowsBlendUnlessSet) {
    auto material = Material::Create("Orvo/Unlit");
    // The queue is worked out at each call: a blend change moves it with no further step, and once
    // renderQueue is set it wins over the blend.
    EXPECT_EQ(material->EffectiveRenderQueue(), RenderQueue::Geometry);
    material->blend = BlendMode::Alpha;
    EXPECT_EQ(material->EffectiveRenderQueue(), RenderQueue::Transparent);
    material->renderQueue = RenderQueue::Overlay;
    EXPECT_EQ(material->EffectiveRenderQueue(), RenderQueue::Overlay);
}

TEST(Material, UnknownShaderIsAnErrorNamingIt) {
    try {
        Material::Create("Orvo/Nope");
        FAIL();
    } catch (const ShaderError& error) {
        EXPECT_STREQ(error.what(), "No shader is named \"Orvo/Nope\"");
    }
    // A null shader is refused by the constructor itself, with invalid_argument and not the
    // ShaderError of a failed lookup.
    EXPECT_THROW(Material(nullptr), std::invalid_argument);
}

TEST(Shader, LoadingMissingFilesNamesThem) {
    try {
        // The path has no extension; the loader adds one per stage. Neither stage exists here and
        // the message names the .vert file, so the vertex stage is reported first.
        Shader::LoadFromFiles("Custom", "/nonexistent/custom");
        FAIL();
    } catch (const ShaderError& error) {
        EXPECT_STREQ(error.what(), "Shader \"Custom\": source \"/nonexistent/custom.vert\" cannot be read");
    }
}

TEST(Shader, IncludesShareAStageAndBadIncludesAreNamed) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("orvo-shader-include-{}", ::getpid());
    std::filesystem::create_directories(folder / "parts");
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // shader is loaded, and writing an existing name replaces its content.
    auto write = [&](const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; };
    write("parts/quad.glsl", "void main() {}\n");
    // "quad.glsl" exists only in parts/, so this nested include resolves against the folder of the
    // file that contains it, not that of the stage.
    write("parts/outer.glsl", "// outer\n#include \"quad.glsl\"\n");
    write("loop.glsl", "#include \"loop.glsl\"\n");
    write("frag.frag", "out vec4 c;\n");
    // An include line is replaced by the file's text, even when indented, and leaves no blank line
    // behind. Names that climb out with ".." or are absolute are refused for their form:
    // escape.glsl is never written, yet the error is not "cannot be read".
    struct Case {
        const char* vertex;
        std::string expected;  // the vertex source, or the error's text
    } cases[] = {
        {"// a\n  #include \"parts/outer.glsl\"\nint b;\n", "// a\n// outer\nvoid main() {}\nint b;\n"},
        {"#include \"missing.glsl\"\n", "source \"" + (folder / "missing.glsl").string() + "\" cannot be read"},
        {"#include \"../escape.glsl\"\n", "includes \"../escape.glsl\", which is not a file of its folder"},
        {"#include \"/etc/hostname\"\n", "includes \"/etc/hostname\", which is not a file of its folder"},
        {"#include <quad.glsl>\n", "has an #include without a quoted name"},
        {"#include \"loop.glsl\"\n", "includes nest deeper than 8"},
    };
    for (const Case& c : cases) {
        write("frag.vert", c.vertex);
        // No flag says which outcome is due. A load that should have failed yields source that
        // differs from the expected message, and an unexpected error lacks the expected source
        // text, so either mix-up fails.
        try {
            auto shader = Shader::LoadFromFiles("Included", folder / "frag");
            EXPECT_EQ(shader->VertexSource(), c.expected) << c.vertex;
            EXPECT_EQ(shader->FragmentSource(), "out vec4 c;\n");
        } catch (const ShaderError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("Shader \"Included\""), std::string::npos);
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(Shader, TheUserInterfaceEffectsShareOneVertexStage) {
    const char* root = std::getenv("ORVO_CONTENT");
    const std::filesystem::path shaders = std::filesystem::path(root ? root : "content") / "shaders/ui";
    const std::string shared = Shader::LoadFromFiles("Glint", shaders / "Glint")->VertexSource();
    // Makes sure the reference text is a real vertex stage before the other effects are compared
    // with it.
    EXPECT_NE(shared.find("gl_Position"), std::string::npos);
    for (const char* name : {"CharacterHover", "ThickPaintWipe"})
        EXPECT_EQ(Shader::LoadFromFiles(name, shaders / name)->VertexSource(), shared) << name;
}

// A content shader is read from the game's content folder (beside the program unless ORVO_CONTENT says
// otherwise), not from a folder named after it in the directory the program was started in.
TEST(MaterialDescription, AContentShaderIsReadFromTheGamesContentWhereverTheProgramStarted) {
    const char* set = std::getenv("ORVO_CONTENT");
    // The value is copied because the pointer from getenv may no longer be valid once the
    // environment changes.
    const std::string saved = set != nullptr ? set : "";
    unsetenv("ORVO_CONTENT");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    // Without this, a result cached earlier could be returned and no file lookup would be tested.
    MaterialDescription::ClearCache();
    MaterialDescription description;
    description.shader = "shaders/flat_lit";
    std::shared_ptr<Material> built;
    std::string error;
    // The error is caught and kept so that the directory, variable and cache are restored first;
    // ASSERT_NE returns from the test on failure and would skip that work.
    try {
        built = description.Build();
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    std::filesystem::current_path(before);
    if (!saved.empty())
        setenv("ORVO_CONTENT", saved.c_str(), 1);
    MaterialDescription::ClearCache();
    ASSERT_NE(built, nullptr) << error;
    EXPECT_NE(built->GetShader()->VertexSource().find("gl_Position"), std::string::npos);
}

}  // namespace
}  // namespace orvo
