// The base of everything a camera draws from the scene. An enabled renderer on an active object is listed;
// cameras ask the listed renderers for their draw items each frame.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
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
    /// The material slots the renderer draws with (one for a mesh renderer).
    virtual int MaterialCount() const { return 1; }
    /// The overrides of one material slot; slot 0 is the renderer's block. A slot outside the renderer's
    /// materials is ignored (setting) or reads empty (getting).
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
    void GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const;
    /// Whether any slot carries overrides.
    bool HasPropertyBlock() const { return !_block.IsEmpty(); }

    /// The rendering layers the renderer is on (bit n: rendering layer n, see RenderingLayers), tested
    /// against each camera's rendering layer mask.
    std::uint32_t RenderingLayerMask() const { return _renderingLayerMask; }
    void SetRenderingLayerMask(std::uint32_t mask) { _renderingLayerMask = mask; }
    /// Whether light probes tint the renderer (kept for content; the renderer draws with the scene's light).
    bool UsesLightProbes() const { return _useLightProbes; }
    void SetUsesLightProbes(bool use) { _useLightProbes = use; }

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
    std::uint32_t _renderingLayerMask = 1;
    bool _useLightProbes = true;

private:
    MaterialPropertyBlock _block;

    ORVO_TYPE(Renderer, Behaviour);
};

/// The rendering layers by name: "Default" 0, "Characters" 1, "OutlinesWin" 2, "OutlinesLose" 3,
/// "OutlinesDraw" 4, "CharactersUI" 5, "CharacterReveal" 6.
namespace RenderingLayers {
const std::vector<std::string>& Names();
/// The layer's index, -1 for a name that is none.
int NameToIndex(std::string_view name);
/// The single bit of the layer (its index taken modulo 32); 0 for a name that is none.
std::uint32_t MaskOf(std::string_view name);
}  // namespace RenderingLayers

/// Every listed renderer's items.
std::vector<DrawItem> CollectSceneDrawItems();
/// The same into `items`, which is emptied first (its storage is kept for the next frame).
void CollectSceneDrawItems(std::vector<DrawItem>& items);

}  // namespace orvo
