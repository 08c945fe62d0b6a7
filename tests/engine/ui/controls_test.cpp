// Sliders, dropdowns, text fields, sliced images and a label's characters.
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/widgets/dropdown.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/toggle.h"
#include "ui_fixture.h"

namespace orvo {
namespace {

// Builds widgets in code on the fixture's canvas, drives them with presses, moves, wheel turns and
// typed text, and checks their values, callbacks, text and meshes. Positions are measured from the
// middle of the canvas with y upwards, so a 400-wide slider at zero runs from -200 to 200. The
// slider, dropdown and text field tests run a frame between building a widget and its first input.
// The label and image tests need none: they ask the component for its draw items and read the
// resulting mesh.
class ControlsTest : public testing::UiFixture {};

TEST_F(ControlsTest, ASliderFollowsPressesDragsAndMovesInWholeSteps) {
    SceneObject& root = Widget("Slider", {0, 0}, {400, 40});
    SceneObject& fill = Widget("Fill", {0, 0}, {0, 0}, &root);
    auto& slider = root.AddComponent<Slider>();
    slider.fillRect = Ref<RectTransform>(fill.GetComponent<RectTransform>());
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    std::vector<float> heard;
    Disposable listening = slider.onValueChanged.Subscribe([&](float v) { heard.push_back(v); });
    Frame();
    Down({100, 0});                // three quarters along
    EXPECT_EQ(slider.Value(), 8);  // 7.5 rounds to the even 8
    // The press at 100 lay (100 + 200) / 400 = 0.75 along the slider; the left edge at -200 is 0
    // along it.
    Move({-200, 0});
    EXPECT_EQ(slider.Value(), 0);
    Up({-200, 0});
    events->SetSelectedGameObject(&root);
    events->ProcessMove({1, 0});
    events->ProcessMove({1, 0});
    EXPECT_EQ(slider.Value(), 2);
    // The fill shows the value through its anchor: 2 of 10 puts anchorMax.x at 0.2.
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->anchorMax.x, 0.2f);
    // 99 is over the maximum and is held at 10; as this setter does not notify, no 10 turns up in
    // the heard values.
    slider.SetValueWithoutNotify(99);
    EXPECT_EQ(slider.Value(), 10);
    // The press, the drag and the two moves report once each; the release at the place of the last
    // drag adds no second 0.
    EXPECT_EQ(heard, (std::vector<float>{8, 0, 1, 2}));
}

class DropdownTest : public testing::UiFixture {
public:
    /// A dropdown with a list template holding one item: a toggle with a label.
    Dropdown& Make(glm::vec2 at = {0, 100}) {
        SceneObject& root = Widget("Dropdown", at, {300, 60});
        SceneObject& caption = Object("Caption", {0, 0}, {300, 60}, &root);
        caption.AddComponent<Label>();
        // The template's centre is 150 below the dropdown's and its top 50 below it. For a
        // dropdown at y 100 it runs from 50 down to -150, a gap of 20 under the dropdown's lower
        // edge at 70.
        SceneObject& templ = Widget("Template", {0, -150}, {300, 200}, &root);
        SceneObject& content = Object("Content", {0, 0}, {300, 50}, &templ);
        SceneObject& item = Widget("Item", {0, 0}, {300, 50}, &content);
        item.AddComponent<Toggle>();
        SceneObject& text = Object("Text", {0, 0}, {300, 50}, &item);
        auto& dropdown = root.AddComponent<Dropdown>();
        dropdown.listTemplate = Ref<RectTransform>(templ.GetComponent<RectTransform>());
        dropdown.captionText = Ref<Label>(&caption.AddComponent<Label>());
        dropdown.itemText = Ref<Label>(&text.AddComponent<Label>());
        dropdown.AddOptions({"English", "Deutsch", "Español"});
        // Subscribed after AddOptions, so nothing reported while the options go in is recorded.
        // The fixture holds the subscription because the tests need it after Make returns.
        subscription = dropdown.onValueChanged.Subscribe([this](int v) { heard.push_back(v); });
        Frame();
        return dropdown;
    }
    Disposable subscription;
    std::vector<int> heard;
};

TEST_F(DropdownTest, AClickOpensTheListAboveEverythingAndAChoiceClosesIt) {
    Dropdown& dropdown = Make();
    EXPECT_EQ(dropdown.captionText->Text(), "English");
    Tap({0, 100});
    ASSERT_TRUE(dropdown.IsExpanded());
    Canvas* listCanvas = dropdown.List()->GetComponent<Canvas>();
    EXPECT_TRUE(listCanvas->overrideSorting);
    EXPECT_EQ(listCanvas->sortingOrder, Dropdown::kListSortingOrder);
    EXPECT_EQ(Canvas::Active().back(), listCanvas);
    EXPECT_EQ(events->CurrentSelected()->GetName(), "Item 0: English");  // the chosen option has the focus
    Frame();
    Tap({0, -25});  // the second item: items stack down from the list's top (y 50)
    EXPECT_EQ(dropdown.Value(), 1);
    EXPECT_EQ(dropdown.captionText->Text(), "Deutsch");
    EXPECT_FALSE(dropdown.IsExpanded());
    // Closing hands the focus back to the dropdown, since the item that held it goes away with the
    // list.
    EXPECT_EQ(events->CurrentSelected(), &dropdown.GetSceneObject());
    // The blocker is looked for only after a frame, which lets destroyed objects leave the scene.
    Frame();
    EXPECT_EQ(scenes.Find("Blocker"), nullptr);

    Tap({0, 100});
    Frame();
    Tap({500, 300});  // on the blocker: closes without a choice
    EXPECT_FALSE(dropdown.IsExpanded());
    dropdown.SetValueWithoutNotify(2);
    EXPECT_EQ(dropdown.captionText->Text(), "Español");
    // Only the tapped choice is heard: closing through the blocker chooses nothing, and
    // SetValueWithoutNotify changes the caption silently.
    EXPECT_EQ(heard, std::vector<int>{1});
}

TEST_F(DropdownTest, NearTheBottomOfTheScreenTheListOpensUpwardsAndElsewhereDownwards) {
    struct Case {
        float y;
        bool upwards;
    };
    // Make measures y from the canvas centre, so the bottom edge is minus half the height. The
    // template's lower end is 250 under the dropdown's centre: at bottom + 60 it would be 190
    // below the edge, at bottom + 420 it is still 170 above it.
    const float bottom = -canvas->Size().y / 2;
    for (const Case& c : {Case{bottom + 60, true}, Case{100, false}, Case{bottom + 420, false}}) {
        SCOPED_TRACE(c.y);
        Dropdown& dropdown = Make({0, c.y});
        dropdown.Show();
        ASSERT_TRUE(dropdown.IsExpanded());
        const UiRect list = UiGeometry::CanvasRect(*dropdown.List()->GetComponent<RectTransform>());
        const UiRect self = UiGeometry::CanvasRect(*dropdown.GetSceneObject().GetComponent<RectTransform>());
        // CanvasRect measures from the canvas's lower edge, unlike the positions given to Make, so
        // 0 is the bottom of the screen.
        EXPECT_GE(list.position.y, 0) << "the whole list is on the screen";
        if (c.upwards)
            EXPECT_GE(list.position.y, self.position.y + self.size.y) << "above the dropdown";
        else
            EXPECT_LE(list.position.y + list.size.y, self.position.y) << "below the dropdown";
        // Closed before the next case, as the dropdowns of earlier cases stay in the scene.
        dropdown.Hide();
    }
}

TEST_F(DropdownTest, TheWheelScrollsALongOpenList) {
    // A list template that scrolls its content within a viewport, and more options than it shows.
    SceneObject& root = Widget("Long", {0, 200}, {300, 60});
    SceneObject& templ = Widget("Template", {0, 30}, {300, 200}, &root);
    SceneObject& viewport = Object("Viewport", {0, 0}, {300, 200}, &templ);
    SceneObject& content = Object("Content", {0, 0}, {300, 50}, &viewport);
    SceneObject& item = Widget("Item", {0, 0}, {300, 50}, &content);
    item.AddComponent<Toggle>();
    SceneObject& text = Object("Text", {0, 0}, {300, 50}, &item);
    auto& scroll = templ.AddComponent<ScrollRect>();
    scroll.content = Ref<RectTransform>(content.GetComponent<RectTransform>());
    scroll.viewport = Ref<RectTransform>(viewport.GetComponent<RectTransform>());
    scroll.horizontal = false;
    auto& dropdown = root.AddComponent<Dropdown>();
    dropdown.listTemplate = Ref<RectTransform>(templ.GetComponent<RectTransform>());
    dropdown.itemText = Ref<Label>(&text.AddComponent<Label>());
    // Ten items of 50 make 500 of content in a viewport of 200, so there is something to scroll.
    dropdown.AddOptions({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    templ.SetActive(false);
    Frame();
    dropdown.Show();
    ASSERT_TRUE(dropdown.IsExpanded());
    Frame();
    ScrollRect* listScroll = dropdown.List()->GetComponent<ScrollRect>();
    ASSERT_NE(listScroll, nullptr);
    // If the open list's scroll rect still pointed at the template's content, the wheel would move
    // that and the visible items would stand still.
    ASSERT_NE(listScroll->content.Get(), scroll.content.Get()) << "the open list scrolls its own content";
    const float before = listScroll->content->anchoredPosition.y;
    events->ProcessScroll(Screen({0, 30}), {0, -1});  // the wheel turned towards the player, over an item
    Frame();
    EXPECT_GT(listScroll->content->anchoredPosition.y, before) << "the list moved on to its later items";
}

TEST_F(ControlsTest, ATextFieldTakesTypedTextWithinItsLimitAndEndsItsEdit) {
    SceneObject& root = Widget("Field", {0, 0}, {300, 60});
    SceneObject& text = Object("Text", {0, 0}, {300, 60}, &root);
    auto& field = root.AddComponent<InputField>();
    field.textComponent = Ref<Label>(&text.AddComponent<Label>());
    field.characterLimit = 5;
    std::vector<std::string> ended, changed;
    Disposable a = field.onEndEdit.Subscribe([&](const std::string& t) { ended.push_back(t); });
    Disposable b = field.onValueChanged.Subscribe([&](const std::string& t) { changed.push_back(t); });
    Frame();
    // Had this x been kept, the limit of 5 would cut the text below to "xZoë<".
    field.AppendTyped("x");  // not focused: ignored
    Tap({0, 0});
    ASSERT_TRUE(field.IsFocused());
    // Without the line break six characters are left, and the limit of 5 cuts off the closing
    // bracket.
    field.AppendTyped("Zoë\n<b>");  // a line break is dropped; tags stay text
    EXPECT_EQ(field.Text(), "Zoë<b");
    // In UTF-8 the text is 6 bytes, as ë takes two, so counting bytes would fail here.
    EXPECT_EQ(InputField::CharacterCount(field.Text()), 5);
    field.Backspace();
    field.Backspace();
    EXPECT_EQ(field.Text(), "Zoë");  // whole characters, not bytes
    EXPECT_NE(field.textComponent->Text().find("Zoë"), std::string::npos);
    events->ProcessSubmit();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Zoë"});
    EXPECT_EQ(changed.back(), "Zoë");
    field.contentType = InputContentType::IntegerNumber;
    // The letter is dropped while the sign and the digits stay; the four characters left are
    // within the limit set above.
    field.SetText("-12a3");
    EXPECT_EQ(field.Text(), "-123");
}

TEST_F(ControlsTest, ALabelsCharactersCanBeCountedCutShortAndMoved) {
    auto& label = Object("Label", {0, 0}, {600, 80}).AddComponent<Label>();
    label.SetText("<color=#FF0000>GO</color> AL");
    ASSERT_EQ(label.CharacterCount(), 4);  // the tags and the space draw nothing
    float firstX = label.Character(0).min.x;
    EXPECT_LT(firstX, label.Character(3).min.x);
    EXPECT_THROW(label.Character(4), std::out_of_range);
    label.maxVisibleCharacters = 2;
    auto drawnHeight = [&](float lift) {
        // The modifier takes lift by value, as the label can hold it after this call has returned.
        // Each call replaces the modifier of the one before.
        label.SetCharacterModifier([lift](int index, GlyphQuad& quad) {
            quad.min.y += lift * index;
            quad.max.y += lift * index;
        });
        std::vector<DrawItem> items;
        label.CollectDrawItems({1, 0}, items);
        EXPECT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].mesh->Positions().size(), 8u);  // two characters of four corners
        float sum = 0;
        for (const glm::vec3& p : items[0].mesh->Positions())
            sum += p.y;
        return sum;
    };
    // Index 0 rises by 0 and index 1 by 10, so four corners add 40 to the sum. C++ may run the two
    // calls in either order, so a lift has to start from the laid-out quads and not from those of
    // the previous call.
    EXPECT_NEAR(drawnHeight(10) - drawnHeight(0), 4 * 10.0f, 1e-3);  // the second character's corners rose
}

TEST_F(ControlsTest, ASlicedImageKeepsItsBordersAndShrinksThemToFit) {
    auto& image = Object("Frame", {0, 0}, {200, 100}).AddComponent<UiImage>();
    auto texture = std::make_shared<Texture2D>(64, 64);
    image.SetSpriteTexture(texture);
    image.imageType = ImageType::Sliced;
    image.sliceBorder = {16, 16, 16, 16};
    image.sliceScale = 0.5f;
    std::vector<DrawItem> items;
    image.CollectDrawItems({1, 0}, items);
    const auto& p = image.GetMesh().Positions();
    const auto& uv = image.GetMesh().Uvs();
    // The borders cut the image into a grid of 4 by 4 vertices. Indices 0 to 3 run along one row,
    // so 0 to 1 spans the left border and 2 to 3 the right.
    ASSERT_EQ(p.size(), 16u);
    EXPECT_FLOAT_EQ(p[1].x - p[0].x, 8);  // a 16-pixel border at half scale
    // 16 of the texture's 64 pixels is 0.25: sliceScale changes the border's size on the canvas,
    // not the part of the sprite it shows.
    EXPECT_FLOAT_EQ(uv[1].x, 0.25f);      // and the sprite's quarter
    EXPECT_FLOAT_EQ(p[3].x - p[2].x, 8);
    image.fillCenter = false;
    image.CollectDrawItems({1, 0}, items);
    EXPECT_EQ(image.GetMesh().Indices().size(), 8u * 6);  // a frame: eight pieces round an empty middle
    image.GetSceneObject().GetComponent<RectTransform>()->sizeDelta = {10, 10};  // smaller than both borders
    image.CollectDrawItems({1, 0}, items);
    // Two borders of 8 need 16 and only 10 is there, so each shrinks to 5. The middle column and
    // row are then empty, which leaves four quads of six indices.
    EXPECT_FLOAT_EQ(image.GetMesh().Positions()[1].x - image.GetMesh().Positions()[0].x, 5);
    EXPECT_EQ(image.GetMesh().Indices().size(), 4u * 6);  // only the corners are left
}

}  // namespace
}  // namespace orvo
