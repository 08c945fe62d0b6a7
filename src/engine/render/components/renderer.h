// The base of everything a camera draws from the scene. An enabled renderer on an active object is listed;
// cameras ask the listed renderers for their draw items each frame.
#pragma once
#include <vector>

#include "engine/render/draw_item.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Renderer : public Behaviour {
public:
    /// Adds this renderer's items for the frame; the pointers must stay valid until the frame is drawn.
    virtual void CollectDrawItems(std::vector<DrawItem>& items) = 0;

    /// Overrides for this renderer alone; the shared material is left as it is.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    const MaterialPropertyBlock& GetPropertyBlock() const { return _block; }
    MaterialPropertyBlock& PropertyBlock() { return _block; }

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    /// Listed renderers in the order they were enabled.
    static const std::vector<Renderer*>& Listed();

protected:
    /// List and unlist the renderer; a subclass that overrides them calls these.
    void OnEnable() override;
    void OnDisable() override;
    /// The block for a draw item: null when empty, so that plain items batch.
    const MaterialPropertyBlock* BlockOrNull() const { return _block.IsEmpty() ? nullptr : &_block; }
    int _sortingOrder = 0;

private:
    MaterialPropertyBlock _block;

    ORVO_TYPE(Renderer, Behaviour);
};

/// Every listed renderer's items.
std::vector<DrawItem> CollectSceneDrawItems();
/// The same into `items`, which is emptied first (its storage is kept for the next frame).
void CollectSceneDrawItems(std::vector<DrawItem>& items);

}  // namespace orvo
