// A cell source and data source for a recycling list made from content alone: cells are copies of an
// inactive template cell, pooled when the list gives them back; each shown cell's label (the one at
// `textPath` inside the cell) reads `textFormat` with the row's number (index + 1). Code that fills
// cells itself listens to `onProvideData`.
#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/lists/loop_scroll_rect.h"

namespace orvo {

class LoopScrollCellPool : public Behaviour, public ILoopScrollPrefabSource, public ILoopScrollDataSource {
public:
    /// The list served; the one on this object when not set.
    Ref<LoopScrollRect> list;
    Ref<SceneObject> cellTemplate;
    /// Where pooled cells wait, inactive; the template's parent when not set.
    Ref<SceneObject> pool;
    std::string textPath;
    /// A format with one argument, the row's number: "Row {}".
    std::string textFormat = "{}";
    Event<SceneObject&, int> onProvideData;

    SceneObject* GetObject(int index) override;
    void ReturnObject(Transform& cell) override;
    void ProvideData(Transform& cell, int index) override;
    /// Cells made so far, shown or pooled.
    int CreatedCount() const { return _created; }
    int PooledCount() const { return static_cast<int>(_pooled.size()); }

protected:
    void Start() override;

private:
    std::vector<Ref<SceneObject>> _pooled;
    int _created = 0;

    ORVO_TYPE(LoopScrollCellPool, Behaviour);
};

}  // namespace orvo
