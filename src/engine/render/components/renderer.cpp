#include "engine/render/components/renderer.h"

namespace orvo {

ORVO_REGISTER(Renderer) {
    type.Field("sortingOrder", &Renderer::_sortingOrder);
}

namespace {
std::vector<Renderer*>& List() {
    static std::vector<Renderer*> list;
    return list;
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

void CollectSceneDrawItems(std::vector<DrawItem>& items) {
    items.clear();
    items.reserve(List().size());
    for (Renderer* renderer : List())
        renderer->CollectDrawItems(items);
}

}  // namespace orvo
