// Drag and drop through the event system: the drag begins past the threshold, the release goes up on the
// pressed object, drops on what lies under it and ends the drag on the dragged object, in that order.
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace orvo {

/// Logs every pointer event it takes, with its object's name.
class DragProbe : public Behaviour,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerClickHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler,
                  public IDropHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData& event) override {
        Note("begin");
        if (handOver.Get())
            event.pointerDrag = handOver;  // a card handing its drag to a copy, say
    }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnDrop(PointerEventData& event) override {
        Note("drop(" + (event.pointerDrag.Get() ? event.pointerDrag->GetName() : std::string("none")) + ")");
    }
    std::vector<std::string>* log = nullptr;
    Ref<SceneObject> handOver;

private:
    void Note(const std::string& what) { log->push_back(GetSceneObject().GetName() + ":" + what); }
    ORVO_TYPE(DragProbe, Behaviour);
};
ORVO_REGISTER(DragProbe) {}

namespace {

class DragDropTest : public testing::UiFixture {
public:
    DragProbe& Probe(const std::string& name, glm::vec2 at) {
        auto& probe = Add<DragProbe>(name, at, {100, 100});
        probe.log = &log;
        return probe;
    }
    std::vector<std::string> log;
};

TEST_F(DragDropTest, ADragPastTheThresholdDropsOnTheTargetThenEnds) {
    Probe("Card", {-200, 0});
    Probe("Slot", {200, 0});
    Down({-200, 0});
    Move({-195, 0});  // inside the threshold: still a press
    EXPECT_EQ(log, std::vector<std::string>{"Card:down"});
    Move({0, 0});
    Move({200, 0});
    Up({200, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Card:down", "Card:begin", "Card:drag", "Card:drag", "Card:up",
                                             "Slot:drop(Card)", "Card:end"}));
}

TEST_F(DragDropTest, APressThatStaysInsideTheThresholdClicksAndNeverDrags) {
    Probe("Card", {0, 0});
    Down({0, 0});
    Move({4, 3});
    Up({4, 3});
    EXPECT_EQ(log, (std::vector<std::string>{"Card:down", "Card:up", "Card:click"}));
}

TEST_F(DragDropTest, ABeginDragHandlerMayHandTheDragToAnotherObject) {
    DragProbe& card = Probe("Card", {-200, 0});
    DragProbe& ghost = Probe("Ghost", {0, 300});
    card.handOver = Ref<SceneObject>(&ghost.GetSceneObject());
    Probe("Slot", {200, 0});
    Down({-200, 0});
    Move({200, 0});
    Up({200, 0});
    // The card hears its release as the drag leaves it; the copy drags, drops and ends.
    EXPECT_EQ(log, (std::vector<std::string>{"Card:down", "Card:begin", "Card:up", "Ghost:drag",
                                             "Slot:drop(Ghost)", "Ghost:end"}));
}

}  // namespace
}  // namespace orvo
