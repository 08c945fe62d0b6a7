// A branch at rest is not laid out again, and whatever its layout reads is laid out at the next rebuild once
// it changes: an element's sizes, a label's text, a group's settings, a child shown or hidden, a part
// switched off, the group's own size. A value written over the layout every frame is still laid out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/ui/label.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/ui_geometry.h"
#include "ui_fixture.h"

namespace orvo {

/// A row that counts how often it places its children.
class CountingRow : public HorizontalLayoutGroup {
public:
    void SetLayout(int axis) override {
        ++placements;
        HorizontalLayoutGroup::SetLayout(axis);
    }
    int placements = 0;

    ORVO_TYPE(CountingRow, HorizontalLayoutGroup);
};
ORVO_REGISTER(CountingRow) {}

namespace {

class LayoutAtRestTest : public testing::UiFixture {
public:
    LayoutAtRestTest() {
        rowObject = &Object("Row", {0, 0}, {600, 80});
        row = &rowObject->AddComponent<CountingRow>();
        row->childControlWidth = true;
        row->childAlignment = TextAnchor::MiddleCenter;
        first = &Object("First", {0, 0}, {10, 40}, rowObject);
        firstElement = &first->AddComponent<LayoutElement>();
        firstElement->preferredWidth = 100;
        caption = &Object("Caption", {0, 0}, {10, 40}, rowObject).AddComponent<Label>();
        caption->SetText("GO");
        last = &Object("Last", {0, 0}, {10, 40}, rowObject);
        last->AddComponent<LayoutElement>().preferredWidth = 50;
    }
    void Rebuild(int times = 1) {
        for (int i = 0; i < times; ++i)
            LayoutRebuilder::Rebuild(canvas->GetSceneObject());
    }
    /// The last child's left edge from the row's.
    float LastX() {
        const UiRect r = UiGeometry::CanvasRect(*rowObject->GetComponent<RectTransform>());
        return UiGeometry::CanvasRect(*last->GetComponent<RectTransform>()).position.x - r.position.x;
    }
    float FirstWidth() { return UiGeometry::CanvasRect(*first->GetComponent<RectTransform>()).size.x; }

    SceneObject* rowObject = nullptr;
    CountingRow* row = nullptr;
    SceneObject* first = nullptr;
    LayoutElement* firstElement = nullptr;
    Label* caption = nullptr;
    SceneObject* last = nullptr;
};

TEST_F(LayoutAtRestTest, AtRestNothingIsPlacedAndEveryChangeIsLaidOutAtTheNextRebuild) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool(float before, float after)> placed;  // the last child's left edge
    };
    // In this order: each change keeps the ones before it.
    auto by = [](float delta) {
        return [delta](float before, float after) { return std::abs(after - before - delta) < 0.01f; };
    };
    const std::vector<Case> cases = {
        {"a label's text", [&] { caption->SetText("GOAL AGAIN"); },
         [](float before, float after) { return after > before + 1; }},
        {"the row's padding", [&] { row->padding.left = 30; }, by(15)},
        {"the row's own size", [&] { rowObject->GetComponent<RectTransform>()->sizeDelta.x = 800; }, by(100)},
        {"a child hidden", [&] { first->SetActive(false); }, by(-50)},
        {"a child shown again", [&] { first->SetActive(true); }, by(50)},
        {"an element switched off", [&] { firstElement->SetEnabled(false); }, by(-50)},
        {"an element switched on", [&] { firstElement->SetEnabled(true); }, by(50)},
        {"an element's preferred width", [&] { firstElement->preferredWidth = 140; }, by(20)},
        {"the row's spacing", [&] { row->spacing = 10; }, by(10)},
    };
    Rebuild(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int atRest = row->placements;
        Rebuild(3);
        EXPECT_EQ(row->placements, atRest) << "a branch at rest is not placed again";
        const float before = LastX();
        c.change();
        Rebuild();
        EXPECT_GT(row->placements, atRest);
        EXPECT_TRUE(c.placed(before, LastX())) << "from " << before << " to " << LastX();
        Rebuild(3);
    }
}

TEST_F(LayoutAtRestTest, AValueWrittenOverTheLayoutEveryFrameIsLaidOutEveryTime) {
    Rebuild(4);
    for (int frame = 0; frame < 5; ++frame) {
        first->GetComponent<RectTransform>()->sizeDelta.x = 10;  // the row controls the width
        Rebuild();
        EXPECT_FLOAT_EQ(FirstWidth(), 100) << "frame " << frame;
    }
}

}  // namespace
}  // namespace orvo
