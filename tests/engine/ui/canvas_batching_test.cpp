// Merging a canvas's draw items: alike items that nothing drawn between them covers become one call, with
// their tints in the vertex colours; what overlaps keeps its order.
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_batching.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/label.h"
#include "engine/ui/masks.h"
#include "ui_fixture.h"

namespace orvo {
namespace {

class CanvasBatchingTest : public testing::UiFixture {};

TEST_F(CanvasBatchingTest, AlikeItemsMergeAndOverlapsKeepTheirOrder) {
    // Two buttons side by side, each an image under a label: images merge, labels merge, labels stay on top.
    for (float x : {-200.0f, 200.0f}) {
        SceneObject& button = Widget(fmt::format("Button{}", x), {x, 0}, {160, 60});
        button.GetComponent<UiImage>()->color = x < 0 ? Color(1, 0, 0) : Color(0, 0, 1);
        Object("Text", {0, 0}, {160, 60}, &button).AddComponent<Label>().SetText("GO");
    }
    Widget("Cover", {0, 0}, {800, 20});  // over both: it draws last
    std::vector<DrawItem> items = CanvasDrawing::CollectDrawItems(*canvas), merged;
    ASSERT_EQ(items.size(), 5u);
    CanvasBatcher batcher;
    batcher.Merge(items, merged);
    ASSERT_EQ(merged.size(), 3u);
    // Both images, tinted per vertex; of no sprite, so drawn as plain colour without a texture fetch.
    EXPECT_EQ(items[0].material, Graphic::QuadMaterial().get());
    EXPECT_EQ(merged[0].material, Graphic::ColorQuadMaterial().get());
    const auto& colors = merged[0].mesh->Colors();
    ASSERT_FALSE(colors.empty());
    EXPECT_EQ(colors.front(), Color(1, 0, 0));
    EXPECT_EQ(colors.back(), Color(0, 0, 1));
    EXPECT_EQ(merged[1].material, items[1].material);  // both labels
    EXPECT_EQ(merged[2].mesh, items[4].mesh);          // the cover on top, alone: it overlaps the labels
    EXPECT_LT(merged[1].sortingOrder, merged[2].sortingOrder);
}

TEST_F(CanvasBatchingTest, OnlyTheQuadMaterialOverAWhiteTextureDrawsAsPlainColour) {
    // what the image shows; whether it draws with the colour material (else it keeps its own)
    auto sprite = std::make_shared<Texture2D>(2, 2);
    auto ownMaterial = Material::Create("Orvo/Unlit", "Effect");
    struct Case {
        const char* what;
        std::shared_ptr<Texture> texture;
        std::shared_ptr<Material> material;
        bool plain;
    };
    for (const Case& c : {Case{"no sprite", nullptr, nullptr, true}, Case{"a sprite", sprite, nullptr, false},
                          Case{"its own material", nullptr, ownMaterial, false}}) {
        SCOPED_TRACE(c.what);
        SceneObject& image = Widget("Image", {0, 0}, {100, 100});
        UiImage& graphic = *image.GetComponent<UiImage>();
        if (c.texture)
            graphic.SetTexture(c.texture);
        if (c.material)
            graphic.SetMaterial(c.material);
        std::vector<DrawItem> items = CanvasDrawing::CollectDrawItems(*canvas), merged;
        ASSERT_EQ(items.size(), 1u);
        CanvasBatcher batcher;
        batcher.Merge(items, merged);
        ASSERT_EQ(merged.size(), 1u);
        EXPECT_EQ(merged[0].material, c.plain ? Graphic::ColorQuadMaterial().get() : items[0].material);
        EXPECT_EQ(merged[0].material->GetShader()->Name(),
                  c.plain ? "Orvo/Color" : items[0].material->GetShader()->Name());
        scenes.DestroyImmediately(image);
    }
}

TEST_F(CanvasBatchingTest, WhatBlendsNothingIsNotDrawnAndTextsNeedNoDepth) {
    // A screen-wide tap area of a transparent colour is hit by pointers but draws nothing; a mask's shape
    // draws even when hidden, for the stencil it opens; a label draws in order, without a depth test.
    Widget("TapArea", {0, 0}, {1280, 720}).GetComponent<UiImage>()->color = Color(0, 0, 0, 0);
    SceneObject& masked = Widget("Masked", {0, 0}, {200, 100});
    masked.GetComponent<UiImage>()->color = Color(1, 1, 1, 0);
    masked.AddComponent<Mask>().showMaskGraphic = false;
    Widget("Inside", {0, 0}, {100, 50}, &masked);
    Object("Text", {0, 0}, {160, 60}).AddComponent<Label>().SetText("GO");
    std::vector<DrawItem> items = CanvasDrawing::CollectDrawItems(*canvas);
    ASSERT_EQ(items.size(), 4u) << "the mask's shape, what it masks, its closing and the label";
    EXPECT_EQ(items[0].stencil, StencilMode::Increment);
    EXPECT_FALSE(items[0].stencilShow);
    ASSERT_NE(items[3].material, nullptr);
    EXPECT_FALSE(items[3].material->depthTest);
    EXPECT_FALSE(items[3].material->depthWrite);
}

TEST_F(CanvasBatchingTest, AnOpaqueBackdropOverTheWholeCanvasBecomesThePassClear) {
    // canvas size, colour, what is drawn over it: folded into the clear, or drawn as a quad
    struct Case {
        const char* what;
        glm::vec2 size;
        Color color;
        bool folded;
    };
    const glm::vec2 whole = canvas->Size();
    for (const Case& c :
         {Case{"opaque over the whole canvas", whole, Color(0.1f, 0.2f, 0.3f, 1), true},
          Case{"translucent", whole, Color(0.1f, 0.2f, 0.3f, 0.9f), false},
          Case{"not the whole canvas", whole - glm::vec2(40, 0), Color(0.1f, 0.2f, 0.3f, 1), false}}) {
        Ref<SceneObject> backdrop(&Widget("Backdrop", {0, 0}, c.size));
        backdrop->GetComponent<UiImage>()->color = c.color;
        Ref<SceneObject> button(&Widget("Button", {0, 0}, {160, 60}));
        CanvasDrawing::Pass pass = CanvasDrawing::CollectPass(*canvas);
        EXPECT_EQ(pass.clear.has_value(), c.folded) << c.what;
        EXPECT_EQ(pass.items.size(), c.folded ? 1u : 2u) << c.what;
        if (c.folded)
            EXPECT_EQ(*pass.clear, Color(0.1f, 0.2f, 0.3f, 1));
        Destroy(*backdrop);
        Destroy(*button);
        scenes.FlushDestroyed();
    }
}

TEST_F(CanvasBatchingTest, ATurnedBranchDrawsAboutItsPivotWithItsChildren) {
    // A frame turned a quarter about z, its picture with it; a sibling stays upright.
    SceneObject& frame = Widget("Frame", {100, 50}, {200, 100});
    Widget("Picture", {40, 0}, {40, 40}, &frame);
    Widget("Upright", {-300, 0}, {40, 40});
    frame.GetTransform().SetLocalEulerAngles({0, 0, 90});
    std::vector<DrawItem> items = CanvasDrawing::CollectDrawItems(*canvas);
    ASSERT_EQ(items.size(), 3u);
    const glm::vec2 centre = canvas->Size() * 0.5f;
    auto drawnAt = [](const DrawItem& item, glm::vec2 point) {
        return glm::vec2(item.objectToWorld * glm::vec4(point, 0, 1));
    };
    auto near = [](glm::vec2 a, glm::vec2 b) { return glm::distance(a, b) < 0.01f; };
    const glm::vec2 pivot = centre + glm::vec2(100, 50);
    EXPECT_TRUE(near(drawnAt(items[0], pivot), pivot)) << "the pivot stays where it is";
    const glm::vec2 picture = drawnAt(items[1], pivot + glm::vec2(40, 0));
    EXPECT_TRUE(near(picture, pivot + glm::vec2(0, 40)) || near(picture, pivot - glm::vec2(0, 40)))
        << "the child turns about its parent's pivot: " << picture.x << ", " << picture.y;
    EXPECT_EQ(items[2].objectToWorld, glm::mat4(1));
    frame.GetTransform().SetLocalEulerAngles({0, 0, 0});
    EXPECT_EQ(CanvasDrawing::CollectDrawItems(*canvas)[1].objectToWorld, glm::mat4(1)) << "upright again";
}

}  // namespace
}  // namespace orvo
