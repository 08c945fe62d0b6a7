// The visual modifiers: a skewed graphic's vertices slide by their offset from the anchor (the pivot, or the
// centre) each time the image builds its mesh, and not while the skew is disabled; the material drivers
// draw with a runtime copy while enabled and give the graphic its own back when disabled; a paint wipe
// takes a wipe copy of its base over the default shader; a stencil linker makes the graphics below it draw
// where the stencil holds its value, once.
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/ui_fixture.h"
#include "ui/framework/widgets/ui_masking_effects.h"
#include "ui/framework/widgets/ui_material_drivers.h"
#include "ui/framework/widgets/ui_skew_modifier.h"

namespace orvo::test {
namespace {

// Based on the engine's UiFixture, whose name differs from this folder's UIFixture only in case;
// it supplies the canvas, Widget and Frame used below.
class SkewTest : public orvo::testing::UiFixture {};

// A vertex moves sideways by skewX times its height above the anchor. On a banner 100 high with a
// skew of 0.5, the bottom pivot gives 0 and 50, the centre gives -25 and 25, and a pivot of 2 is
// clamped to the top edge, giving -50 and 0.
TEST_F(SkewTest, VerticesSlideByTheirOffsetFromTheAnchor) {
    struct Case {
        const char* what;
        float skewX;
        bool pivotAnchor;
        glm::vec2 pivot;
        float bottomShift, topShift;  // of the left edge, in canvas units
    };
    const std::vector<Case> cases = {
        {"no skew", 0, true, {0.5f, 0.5f}, 0, 0},
        {"about the bottom pivot", 0.5f, true, {0.5f, 0}, 0, 50},
        {"about the centre", 0.5f, false, {0.5f, 0}, -25, 25},
        {"a pivot outside is clamped", 0.5f, true, {0.5f, 2}, -50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& object = Widget("Banner", {0, 0}, {200, 100});
        object.GetComponent<RectTransform>()->pivot = c.pivot;
        auto& skew = object.AddComponent<UISkewModifier>();
        skew.skewX = c.skewX;
        skew.usePivotAsAnchor = c.pivotAnchor;
        Frame();
        // Called for its effect: collecting the draw items makes the image build its mesh, which
        // is when the skew is applied. The returned items are not needed.
        CanvasDrawing::CollectDrawItems(*canvas);
        const auto& positions = object.GetComponent<UiImage>()->GetMesh().Positions();
        ASSERT_GE(positions.size(), 4u);
        float minY = positions[0].y, maxY = positions[0].y;
        for (const auto& p : positions) {
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        // Finds the leftmost vertex of the bottom and of the top edge. Comparing floats exactly is
        // sound here because both limits were copied from these same positions.
        float bottomLeft = 1e9f, topLeft = 1e9f;
        for (const auto& p : positions) {
            if (p.y == minY)
                bottomLeft = std::min(bottomLeft, p.x);
            if (p.y == maxY)
                topLeft = std::min(topLeft, p.x);
        }
        // Takes the expected bottom shift back out. The check on the top edge alone proves only
        // the difference between the two shifts; the unskewed mesh below then confirms this edge
        // itself.
        const float left = bottomLeft - c.bottomShift;  // the unskewed left edge
        EXPECT_NEAR(topLeft - left, c.topShift, 1e-3);
        // The mesh has to be collected again after the switch, or the positions read would still
        // be the skewed ones.
        skew.SetEnabled(false);
        CanvasDrawing::CollectDrawItems(*canvas);
        for (const auto& p : object.GetComponent<UiImage>()->GetMesh().Positions())
            EXPECT_TRUE(p.x > left - 1e-3 && p.x < left + 200 + 1e-3) << p.x;  // back to a plain rectangle
        // Removes the banner so that the next case starts with its own widget and modifier.
        scenes.Destroy(object);
        Frame();
    }
}

class MaterialEffectsTest : public orvo::testing::UiFixture {
protected:
    /// A material of a shader registered under `shaderName` (never compiled here).
    static std::shared_ptr<Material> MaterialOf(const std::string& shaderName, const std::string& name) {
        // Shaders are registered process-wide and several tests ask for the same name, so a shader
        // that is already there is reused.
        if (!Shader::Find(shaderName))
            Shader::Register(std::make_shared<Shader>(shaderName, "void main() {}", "void main() {}"));
        // Each call makes a new material, so two of them can share a shader and still be told
        // apart by pointer.
        auto material = std::make_shared<Material>(Shader::Find(shaderName), name);
        return material;
    }
    // Finds an object's draw item by the address of its mesh; the object must have an image. The
    // counter goes down only on a match, so nth 1 skips the first item and returns the second. The
    // result points into the given vector, which must outlive it, and is null when there are too
    // few matches.
    const DrawItem* ItemOf(const std::vector<DrawItem>& items, const SceneObject& object, int nth = 0) {
        const Mesh* mesh = &object.GetComponent<UiImage>()->GetMesh();
        for (const DrawItem& item : items)
            if (item.mesh == mesh && nth-- == 0)
                return &item;
        return nullptr;
    }
};

TEST_F(MaterialEffectsTest, AGlintDrawsWithARuntimeCopyAndSwitchingItsAutoTriggerOffResetsTheProgress) {
    SceneObject& button = Widget("Play", {0, 0}, {300, 90});
    UiImage& image = *button.GetComponent<UiImage>();
    std::shared_ptr<Material> own = MaterialOf("shaders/ui/Glint", "Shine");
    // Set before the controller is added, so that it has a material of the graphic's own to copy
    // and later to give back.
    image.SetMaterial(own);
    auto& glint = button.AddComponent<UI_GlintController>();
    glint.progressProperty = "_Sweep";
    glint.CacheIDs();  // a renamed property is looked up again
    glint.progress = 0.3f;
    Frame();
    // Asserted first, because the checks that follow mean nothing if the image still draws with
    // the original.
    ASSERT_NE(image.GetMaterial(), own);
    EXPECT_EQ(image.GetMaterial()->Name(), "Shine (Runtime Glint)");
    EXPECT_EQ(glint.RenderingMaterial(), image.MaterialForRendering());
    EXPECT_FLOAT_EQ(image.GetMaterial()->GetFloat("_Sweep"), 0.3f);
    EXPECT_FLOAT_EQ(image.GetMaterial()->GetFloat("_Angle"), 45);
    EXPECT_FALSE(own->Has("_Sweep")) << "the graphic's own material is never written";

    // Two frames with the trigger on keep the progress at 0.3, switching it off sets it to 0, and
    // one more frame off leaves it at 0.
    const std::pair<bool, float> steps[] = {{true, 0.3f}, {true, 0.3f}, {false, 0}, {false, 0}};
    glint.progress = 0.3f;
    for (const auto& [autoTrigger, progressAfter] : steps) {
        glint.autoTrigger = autoTrigger;
        Frame();
        EXPECT_FLOAT_EQ(glint.progress, progressAfter) << "auto-trigger " << autoTrigger;
        EXPECT_FLOAT_EQ(image.GetMaterial()->GetFloat("_AutoTrigger"), autoTrigger ? 1.0f : 0.0f);
    }
    // No frame runs between the switch and the check: disabling gives the material back at once,
    // and enabling puts a runtime copy in place just as directly.
    glint.SetEnabled(false);
    EXPECT_EQ(image.GetMaterial(), own) << "its own material back";
    glint.SetEnabled(true);
    EXPECT_EQ(image.GetMaterial()->Name(), "Shine (Runtime Glint)");
}

TEST_F(MaterialEffectsTest, AHoverBlendsItsBobInOverItsFadeTimeAndLeavesAGraphicWithoutMaterialAlone) {
    SceneObject& card = Widget("Card", {0, 0}, {200, 300});
    UiImage& image = *card.GetComponent<UiImage>();
    auto& hover = card.AddComponent<UI_CharacterHover>();
    Frame();
    EXPECT_EQ(image.GetMaterial()->Name(), "UI (Runtime Hover)") << "the default's copy";
    // Without the clamp the first step below would reach 1.5 instead of 0.5.
    hover.enableBob = 3;  // clamped to 1
    hover.bobFadeTime = 0.5f;
    // Each frame closes the share of the remaining gap given by frame time over fade time, here
    // 0.25 / 0.5. The blend goes 0, 0.5, 0.75 and so nears its target ever more slowly; a linear
    // fade would already be at 1.
    Frame(0.25);
    EXPECT_NEAR(hover.bobBlend, 0.5f, 1e-4) << "half the gap in half the fade time";
    Frame(0.25);
    EXPECT_NEAR(hover.bobBlend, 0.75f, 1e-4);
    // The shader gets the blended value and not the switch itself.
    EXPECT_NEAR(image.GetMaterial()->GetFloat("_EnableBob"), 0.75f, 1e-4);
    // Zero fade time is a case of its own, since the share of the gap cannot be computed by
    // dividing by it.
    hover.bobFadeTime = 0;
    hover.enableBob = 0;
    Frame();
    EXPECT_EQ(hover.bobBlend, 0) << "no fade time: at once";
    hover.offsetUV = {0.1f, -0.2f};
    Frame();
    EXPECT_EQ(image.GetMaterial()->GetVector("_OffsetTexOffset"), glm::vec4(0.1f, -0.2f, 0, 0));
    hover.SetEnabled(false);
    // The image had no material of its own before, so it must end with none, rather than with the
    // default set as its own.
    EXPECT_FALSE(image.HasOwnMaterial()) << "back on the shared default";

    // Made with Object instead of Widget, so there is no image to drive; the component has to get
    // through a frame and report no material.
    SceneObject& bare = Object("No image", {0, 0}, {10, 10});
    auto& lonely = bare.AddComponent<UI_CharacterHover>();
    Frame();
    EXPECT_EQ(lonely.RenderingMaterial(), nullptr);
}

TEST_F(MaterialEffectsTest, APaintWipeOverTheDefaultShaderTakesACopyOfItsBaseAndWritesItsReveal) {
    SceneObject& banner = Widget("Banner", {0, 0}, {400, 120});
    UiImage& image = *banner.GetComponent<UiImage>();
    auto& wipe = banner.AddComponent<UI_PaintWipe>();
    // Kept in a variable so that the test can check later that the base was only copied from and
    // never written to.
    std::shared_ptr<Material> base = MaterialOf("shaders/ui/ThickPaintWipe", "Wipe");
    wipe.baseMaterial = base;
    Frame();
    ASSERT_EQ(image.GetMaterial()->GetShader(), base->GetShader()) << "a wipe copy over the default shader";
    EXPECT_EQ(image.GetMaterial()->Name(), "Wipe (Instance)");
    // Goes past 1 on purpose: the value must reach the material as it was given.
    wipe.SetRevealProgress(1.4f);
    wipe.direction = {0, 1};
    Frame();
    EXPECT_FLOAT_EQ(image.GetMaterial()->GetFloat("_Progress"), 1.4f) << "not clamped";
    EXPECT_EQ(image.GetMaterial()->GetVector("_Direction"), glm::vec4(0, 1, 0, 0));
    EXPECT_FALSE(base->Has("_Progress"));

    // The progress lives on the component and not in the material, so the fresh copy gets 1.4
    // again although the old copy is gone.
    image.SetMaterial(nullptr);  // someone put the default back: the next frame copies the base again
    Frame();
    EXPECT_EQ(image.GetMaterial()->Name(), "Wipe (Instance)");
    EXPECT_FLOAT_EQ(image.GetMaterial()->GetFloat("_Progress"), 1.4f);

    SceneObject& other = Widget("Other", {0, 200}, {100, 50});
    // Neither condition for a copy holds here: the image already has a material with another
    // shader, and the wipe has no base.
    other.GetComponent<UiImage>()->SetMaterial(MaterialOf("shaders/ui/Glint", "Shine"));
    other.AddComponent<UI_PaintWipe>().reveal = 0.5f;
    Frame();
    EXPECT_FALSE(other.GetComponent<UiImage>()->GetMaterial()->Has("_Progress"))
        << "without a wipe material to copy, nothing is written";
}

// The window writes 2 into the stencil and the graphics under the group draw only where that 2
// stands. The test sets no value on the linker, so the 2 it uses has to agree with the one the
// window writes.
TEST_F(MaterialEffectsTest, AStencilLinkerMakesTheGraphicsBelowDrawWhereTheStencilHoldsItsValueOnce) {
    SceneObject& window = Widget("Window", {0, 0}, {300, 300});
    // Cloned because the default material is shared, and writing stencil values into it would
    // change every image that uses it.
    std::shared_ptr<Material> writer = window.GetComponent<UiImage>()->DefaultMaterial()->Clone();
    writer->SetInt("_Stencil", 2);
    writer->SetInt("_StencilOp", 2);  // replace
    window.GetComponent<UiImage>()->SetMaterial(writer);
    SceneObject& group = Widget("Group", {0, 0}, {300, 300}, &window);
    SceneObject& face = Widget("Face", {0, 0}, {200, 200}, &group);
    SceneObject& hidden = Widget("Hidden", {0, 0}, {50, 50}, &group);
    // Deactivated before the linker is added, to show that inactive graphics are linked too and
    // are ready when they are switched on later.
    hidden.SetActive(false);
    auto& linker = group.AddComponent<UIStencilMaskLinker>();  // on the group's own image: not linked
    Frame();
    EXPECT_FALSE(group.GetComponent<UiImage>()->HasOwnMaterial());
    for (SceneObject* linked : {&face, &hidden}) {
        std::shared_ptr<Material> material = linked->GetComponent<UiImage>()->GetMaterial();
        EXPECT_EQ(material->Name(), "UI (StencilLocal)") << linked->GetName();
        EXPECT_EQ(material->GetFloat("_Stencil"), 2);
        // This comparison value comes back as StencilMode::Equal in the draw item checked below.
        EXPECT_EQ(material->GetFloat("_StencilComp"), 3);
    }
    // Kept to compare by pointer: a second copy could have the same name and values and still be
    // another material.
    std::shared_ptr<Material> first = face.GetComponent<UiImage>()->GetMaterial();
    linker.SetEnabled(false);
    linker.SetEnabled(true);
    EXPECT_EQ(face.GetComponent<UiImage>()->GetMaterial(), first) << "already linked: not copied again";

    std::vector<DrawItem> items = CanvasDrawing::CollectDrawItems(*canvas);
    const DrawItem* shape = ItemOf(items, window);
    const DrawItem* drawn = ItemOf(items, face);
    // The window's mesh is drawn twice, once to write its value before the branch and once to take
    // it away afterwards; index 1 picks the second.
    const DrawItem* closing = ItemOf(items, window, 1);
    ASSERT_TRUE(shape && drawn && closing);
    EXPECT_EQ(shape->stencil, StencilMode::Replace);
    EXPECT_EQ(shape->stencilRef, 2);
    EXPECT_EQ(drawn->stencil, StencilMode::Equal);
    EXPECT_EQ(drawn->stencilRef, 2);
    // The group's own image was not linked, so it draws without a stencil test although it lies
    // inside the window.
    EXPECT_EQ(ItemOf(items, group)->stencil, StencilMode::Off);
    EXPECT_EQ(closing->stencil, StencilMode::Replace) << "the value cleared after the branch";
    // Writing 0 over the same shape removes the 2, so graphics drawn after this branch do not find
    // it.
    EXPECT_EQ(closing->stencilRef, 0);
    EXPECT_FALSE(closing->stencilShow);
    // The order matters: if the clearing came before the face, the face would find no 2 and would
    // not be drawn.
    EXPECT_GT(closing->sortingOrder, drawn->sortingOrder);
}

}  // namespace
}  // namespace orvo::test
