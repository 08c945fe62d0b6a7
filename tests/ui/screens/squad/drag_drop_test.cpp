// Cards held still become drags that land on drop zones; a press that moves early scrolls the list instead.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "squad_world.h"
#include "ui/screens/squad/drag/drag_drop_object.h"

namespace orvo::squadtest {
namespace {

RectTransform& Rect(SceneObject& object, glm::vec2 position, glm::vec2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// A canvas with a scrolling list on the left, one card in its content and a drop zone on the
// right. The event handlers capture this, so a stage must stay where it was built and not be
// copied.
struct DragStage : SquadWorld {
    DragStage() {
        SceneObject& root = canvas->GetSceneObject();
        Ref<SceneObject> listObject = scenes.CreateObject("List");
        listObject->SetParent(&root, false);
        Rect(*listObject, {-300, 0}, {300, 600});
        listObject->AddComponent<UiImage>();
        Ref<SceneObject> content = scenes.CreateObject("Content");
        content->SetParent(listObject.Get(), false);
        // Twice as tall as the 600 of the viewport, so there is something to scroll.
        contentRect = &Rect(*content, {0, 0}, {300, 1200});
        list = &listObject->AddComponent<ScrollRect>();
        list->content = Ref<RectTransform>(contentRect);
        list->viewport = Ref<RectTransform>(listObject->GetComponent<RectTransform>());
        list->horizontal = false;
        // Without inertia the content moves only with the pointer and does not glide on after the
        // release.
        list->inertia = false;

        Ref<SceneObject> cardObject = scenes.CreateObject("Card");
        cardObject->SetParent(content.Get(), false);
        cardRect = &Rect(*cardObject, {0, 300}, {136, 176});
        cardObject->AddComponent<UiImage>();
        auto& cardCanvas = cardObject->AddComponent<Canvas>();
        auto& group = cardObject->AddComponent<CanvasGroup>();
        card = &cardObject->AddComponent<DragDropObject>();
        card->_draggableTarget = Ref<RectTransform>(cardRect);
        card->_canvas = Ref<Canvas>(&cardCanvas);
        // This is the card's CanvasGroup; its blocksRaycasts is off during a drag, so that the
        // pointer can reach the zone under the card.
        card->_graphicRaycaster = Ref<CanvasGroup>(&group);

        Ref<SceneObject> zoneObject = scenes.CreateObject("Zone");
        zoneObject->SetParent(&root, false);
        Rect(*zoneObject, {300, 0}, {200, 200});
        zoneObject->AddComponent<UiImage>();
        zone = &zoneObject->AddComponent<DropZone>();
        zone->_targetScaleOnPointerEnter = {1.2f, 1.2f, 1};
        Frames(1);

        subscriptions.Add(card->OnBeginDragEvent.Subscribe([this](DragDropObject*) { log.push_back("begin"); }));
        subscriptions.Add(card->OnEndDragEvent.Subscribe([this] { log.push_back("end"); }));
        subscriptions.Add(zone->OnDropEvent.Subscribe([this](DragDropObject* dropped) {
            log.push_back(dropped == card ? "drop" : "drop of another");
            // Copied inside the drop handler, because the test needs the card's place at that
            // moment and not at the end.
            placeAtDrop = cardRect->anchoredPosition;
            sizeAtDrop = cardRect->sizeDelta;
        }));
        subscriptions.Add(zone->OnPointerEnterEvent.Subscribe([this](DragDropObject*) { log.push_back("enter"); }));
    }
    ScrollRect* list = nullptr;
    RectTransform* contentRect = nullptr;
    RectTransform* cardRect = nullptr;
    DragDropObject* card = nullptr;
    DropZone* zone = nullptr;
    std::vector<std::string> log;
    // The start value of -1 matches neither the home place (0, 300) nor the size (136, 176), so a
    // drop that never came cannot pass.
    glm::vec2 placeAtDrop{-1}, sizeAtDrop{-1};
    // Declared last and so destroyed first: the handlers are gone before the log they write to.
    CompositeDisposable subscriptions;
};

TEST(CardDragAndDrop, AHeldCardGrowsComesForwardAndLandsOnAZoneBackInPlace) {
    DragStage stage;
    const glm::vec2 card = UiGeometry::PivotPosition(*stage.cardRect);
    // The zone sits 300 to the right of the canvas centre at (640, 360), so its middle is at (940,
    // 360).
    const glm::vec2 zone{640 + 300, 360};
    stage.Press(card);
    stage.Frames(30);  // 0.5 s, held still
    ASSERT_EQ(stage.log, std::vector<std::string>{"begin"});
    EXPECT_FLOAT_EQ(stage.cardRect->sizeDelta.x, 136 * 1.15f);
    EXPECT_TRUE(stage.card->_canvas->overrideSorting);
    EXPECT_EQ(stage.card->_canvas->sortingOrder, 1);
    EXPECT_FALSE(stage.card->_graphicRaycaster->blocksRaycasts) << "pointers reach what lies under the card";
    // Moves in fifths with a frame after each, so that the zone sees the pointer arrive and
    // reports enter before the release.
    for (int step = 1; step <= 5; ++step) {
        stage.MoveTo(card + (zone - card) * (step / 5.0f));
        stage.Frames(1);
    }
    EXPECT_NEAR(UiGeometry::PivotPosition(*stage.cardRect).x, zone.x, 1) << "the card follows the pointer";
    EXPECT_FLOAT_EQ(stage.zone->GetSceneObject().GetTransform().LocalScale().x, 1.2f);
    stage.Release(zone);
    stage.Frames(1);
    EXPECT_EQ(stage.log, (std::vector<std::string>{"begin", "enter", "drop", "end"}));
    EXPECT_EQ(stage.placeAtDrop, glm::vec2(0, 300)) << "back in place before the drop is told";
    EXPECT_EQ(stage.sizeAtDrop, glm::vec2(136, 176));
    EXPECT_FALSE(stage.card->_canvas->overrideSorting);
    EXPECT_TRUE(stage.card->_graphicRaycaster->blocksRaycasts);
    EXPECT_FLOAT_EQ(stage.zone->GetSceneObject().GetTransform().LocalScale().x, 1.0f);
}

TEST(CardDragAndDrop, ShortTapsStillHoldsAndEarlySwipesEachEndTheirOwnWay) {
    struct Case {
        const char* name;
        // Turned into frames at 60 a second: 0.2 gives 12, 0.5 gives 30 and 0.1 gives 6. The holds
        // of 30 start a drag, the shorter ones do not.
        double holdSeconds;  // before moving or letting go
        float swipe;         // units moved after the hold, upwards
        std::vector<std::string> log;
        bool listScrolled;
    };
    const Case cases[] = {
        {"a tap shorter than the hold", 0.2, 0, {}, false},
        {"a hold let go without moving", 0.5, 0, {"begin", "end"}, false},
        {"a swipe before the hold ends", 0.1, 120, {}, true},
        {"a drag let go away from any zone", 0.5, 120, {"begin", "end"}, false},
    };
    for (const Case& c : cases) {
        // A new stage for each case, so neither the log nor the scroll position carries over.
        DragStage stage;
        const glm::vec2 card = UiGeometry::PivotPosition(*stage.cardRect);
        stage.Press(card);
        stage.Frames(static_cast<int>(c.holdSeconds * 60));
        // A swipe of 120 goes in steps of 30; with no swipe the loop does not run and the card is
        // released where it was pressed.
        for (int step = 1; step <= 4 && c.swipe != 0; ++step) {
            stage.MoveTo(card + glm::vec2(0, c.swipe * step / 4));
            stage.Frames(1);
        }
        if (c.swipe != 0)
            stage.Frames(30);  // well past the hold time: a swipe handed to the list never turns into a drag
        stage.Release(card + glm::vec2(0, c.swipe));
        stage.Frames(1);
        EXPECT_EQ(stage.log, c.log) << c.name;
        EXPECT_EQ(stage.contentRect->anchoredPosition.y != 0, c.listScrolled) << c.name;
        // The card's position is relative to the content, so it stays (0, 300) even in the case
        // where the list has scrolled.
        EXPECT_EQ(stage.cardRect->anchoredPosition, glm::vec2(0, 300)) << c.name;
        EXPECT_EQ(stage.cardRect->sizeDelta, glm::vec2(136, 176)) << c.name;
    }
}

}  // namespace
}  // namespace orvo::squadtest
