/*
 * Lists enabled renderers process-wide and gathers their draw items for a frame. OnEnable appends
 * and OnDisable removes, so items are gathered in enable order, and a renderer enabled again moves
 * to the end. The layer names and masks here give the bits that renderers and cameras are matched
 * by.
 */
#include "engine/render/components/renderer.h"

namespace orvo {

ORVO_REGISTER(Renderer) {
    type.Field("sortingOrder", &Renderer::_sortingOrder)
        .Field("renderingLayerMask", &Renderer::_renderingLayerMask)
        .Field("useLightProbes", &Renderer::_useLightProbes);
}

namespace RenderingLayers {

// A name's position is its bit number, so reordering the list changes the meaning of stored masks.
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names{"Default",      "Characters",   "OutlinesWin",    "OutlinesLose",
                                                "OutlinesDraw", "CharactersUI", "CharacterReveal"};
    return names;
}

int NameToIndex(std::string_view name) {
    const auto& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    return -1;
}

// "OutlinesLose" has index 3 and gives 1 << 3 = 8. The unknown case is tested first because
// shifting by -1 is undefined.
std::uint32_t MaskOf(std::string_view name) {
    const int index = NameToIndex(name);
    return index < 0 ? 0u : 1u << (index % 32);
}

}  // namespace RenderingLayers

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    if (materialIndex == 0)
        _block = block;
}

// A slot other than 0 overwrites the caller's block with an empty one, so no earlier overrides
// linger in it.
void Renderer::GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const {
    block = materialIndex == 0 ? _block : MaterialPropertyBlock{};
}

namespace {
std::vector<Renderer*>& List() {
    // Never destroyed: objects a static owns may leave their scenes during exit() after it.
    static auto* list = new std::vector<Renderer*>();
    return *list;
}
}  // namespace

const std::vector<Renderer*>& Renderer::Listed() {
    return List();
}

void Renderer::OnEnable() {
    List().push_back(this);
}

void Renderer::OnDisable() {
    std::erase(List(), this);
}

std::vector<DrawItem> CollectSceneDrawItems() {
    std::vector<DrawItem> items;
    CollectSceneDrawItems(items);
    return items;
}

// The reserve assumes about one item per renderer; one may add none or several. CollectDrawItems
// must not enable or disable renderers, as that would change the list during this loop.
void CollectSceneDrawItems(std::vector<DrawItem>& items) {
    items.clear();
    items.reserve(List().size());
    for (Renderer* renderer : List()) {
        const std::size_t first = items.size();
        renderer->CollectDrawItems(items);
        // Stamps the mask on just the items this renderer added, so subclasses needn't fill it in.
        for (std::size_t i = first; i < items.size(); ++i)
            items[i].renderingLayers = renderer->RenderingLayerMask();
    }
}

}  // namespace orvo
